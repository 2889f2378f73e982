// The icons a user meets in the running main window over a data set the test
// writes: the standard commands show the desktop theme's pictures (Undo and
// Redo told apart), every icon-only button shows a picture, and no button of
// the two top rows is a plain tile.
#include "gui/mainwindow/CMainWindow.h"

#include "gui/playback/CTimeDock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/panes/COglViewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCoreApplication>
#include <QIcon>
#include <QImage>
#include <QMenu>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

namespace
{
QImage Picture(const QIcon &icon)
{
    return icon.pixmap(24, 24).toImage().convertToFormat(QImage::Format_ARGB32);
}

// Whether the picture has any pixel that is not fully transparent.
bool ShowsSomething(const QIcon &icon)
{
    const QImage image = Picture(icon);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                return true;
    return false;
}

// Whether the picture is a filled tile: every pixel of the box around what
// it draws is opaque, and that box is large. The drawn placeholders of the
// icons were such tiles, told apart only by their colour.
bool IsTile(const QIcon &icon)
{
    const QImage image = icon.pixmap(32, 32).toImage().convertToFormat(QImage::Format_ARGB32);
    QRect drawn;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(image.pixel(x, y)) > 0)
                drawn |= QRect(x, y, 1, 1);
    if (drawn.width() < 20 || drawn.height() < 20)
        return false;
    for (int y = drawn.top(); y <= drawn.bottom(); ++y)
        for (int x = drawn.left(); x <= drawn.right(); ++x)
            if (qAlpha(image.pixel(x, y)) < 255)
                return false;
    return true;
}

class ThemeIconsMainWindowTest : public CPlot3DWindowFixture
{
protected:
    // The button a toolbar shows for the window's command of that text.
    QToolButton *ToolBarButton(const QString &text) const
    {
        for (QAction *action : m_Window->GetWindowActions()) {
            if (action->text() != text)
                continue;
            for (const QToolBar *toolBar : m_Window->findChildren<QToolBar *>())
                if (toolBar->actions().contains(action))
                    return qobject_cast<QToolButton *>(toolBar->widgetForAction(action));
        }
        return nullptr;
    }
};
} // namespace

TEST_F(ThemeIconsMainWindowTest, StandardCommandsShowTheThemesPicturesAndNoIconOnlyButtonIsBlank)
{
    ASSERT_NE(OpenWing(), nullptr);
    const struct
    {
        const char *text;
        const char *themeName;
    } commands[] = {
        {"Undo", "edit-undo"},       {"Redo", "edit-redo"},    {"Zoom To Fit", "zoom-fit-best"},
        {"Zoom In", "zoom-in"},      {"Zoom Out", "zoom-out"}, {"Save", "document-save"},
        {"Open...", "document-open"}, {"Delete", "edit-delete"},
        {"+90[deg] Rotation", "object-rotate-left"}, {"-90[deg] Rotation", "object-rotate-right"},
        {"Apply to children", "format-indent-more"}, {"Colormap", "applications-graphics"},
        {"Unify", "insert-link"}, {"Analyze Window", "x-office-spreadsheet"}, {"Toggle Masks", "changes-prevent"},
    };
    for (const auto &c : commands) {
        QToolButton *button = ToolBarButton(c.text);
        ASSERT_NE(button, nullptr) << c.text;
        EXPECT_TRUE(QIcon::hasThemeIcon(c.themeName)) << c.themeName;
        EXPECT_EQ(button->icon().name(), QString(c.themeName)) << c.text;
        EXPECT_EQ(Picture(button->icon()), Picture(QIcon::fromTheme(c.themeName))) << c.text;
    }
    EXPECT_NE(Picture(ToolBarButton("Undo")->icon()), Picture(ToolBarButton("Redo")->icon()));
    // The demotion button, which has no command of its own.
    QStringList demotion;
    for (const QToolButton *button : m_Window->findChildren<QToolButton *>()) {
        if (button->toolTip() == "Demotion")
            demotion.append(button->icon().name());
    }
    EXPECT_EQ(demotion, QStringList{"media-seek-forward"});

    // The time dock's transport and the pane's own buttons.
    auto *time = m_Window->findChild<CTimeDock *>();
    ASSERT_NE(time, nullptr);
    EXPECT_EQ(time->m_pPlayB->icon().name(), "media-playback-start");
    EXPECT_EQ(time->m_pPauseB->icon().name(), "media-playback-pause");
    auto *pane = m_Window->GetActiveViewer();
    ASSERT_NE(pane, nullptr);
    auto *maximize = pane->findChild<QPushButton *>("m_pExpandViewB");
    ASSERT_NE(maximize, nullptr);
    EXPECT_EQ(maximize->icon().name(), "view-fullscreen");
    QTest::mouseClick(maximize, Qt::LeftButton);
    EXPECT_EQ(maximize->icon().name(), "view-restore");
    QTest::mouseClick(maximize, Qt::LeftButton);

    // No button that shows only its icon is blank.
    int iconOnly = 0;
    for (QAbstractButton *button : m_Window->findChildren<QAbstractButton *>()) {
        const auto *tool = qobject_cast<QToolButton *>(button);
        const bool iconStyle = tool ? tool->toolButtonStyle() == Qt::ToolButtonIconOnly : button->text().isEmpty();
        if (!button->isVisible() || !iconStyle)
            continue;
        if (button->icon().isNull() && (!tool || !tool->defaultAction()))
            continue; // a bare arrow or frame control of the toolkit
        ++iconOnly;
        EXPECT_TRUE(ShowsSomething(button->icon()))
            << button->objectName().toStdString() << " " << button->toolTip().toStdString();
    }
    EXPECT_GT(iconOnly, 20);
    m_pView->makeCurrent();
}

TEST_F(ThemeIconsMainWindowTest, TheTopToolbarsAndTheCameraButtonsShowPicturesOfWhatTheyDo)
{
    ASSERT_NE(OpenWing(), nullptr);
    // Wide enough for the second row's toolbars to show their buttons.
    m_Window->resize(1280, 800);
    QCoreApplication::processEvents();
    const struct
    {
        const char *name;
        int leastFaces; // of buttons that differ
    } toolBars[] = {{"FileToolbar", 6},   {"EditToolbar", 6},   {"DisplayToolbar", 6}, {"ZoomToolbar", 6},
                    {"AlignToolbar", 6},  {"MirrorToolbar", 1}, {"AnalyzeToolbar", 5}, {"MaskToolbar", 1}};
    for (const auto &t : toolBars) {
        const char *name = t.name;
        const auto *toolBar = m_Window->findChild<QToolBar *>(name);
        ASSERT_NE(toolBar, nullptr) << name;
        QList<QImage> faces;
        QStringList toolTips;
        for (QAction *action : toolBar->actions()) {
            auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action));
            if (!button || !button->isVisible())
                continue;
            const std::string what = std::string(name) + " " + button->toolTip().toStdString();
            // The face and every entry of its menu, which the face may take on.
            QList<QIcon> icons{button->icon()};
            QList<QAction *> entries = button->actions();
            if (button->menu())
                entries += button->menu()->actions();
            for (const QAction *entry : entries) {
                if (!entry->icon().isNull())
                    icons.append(entry->icon());
            }
            for (const QIcon &icon : icons) {
                ASSERT_FALSE(icon.isNull()) << what;
                if (!icon.name().isEmpty())
                    EXPECT_TRUE(QIcon::hasThemeIcon(icon.name())) << what << " " << icon.name().toStdString();
                else
                    EXPECT_FALSE(IsTile(icon)) << what;
            }
            // Buttons of one tool tip (the browse buttons) do the same for other fields.
            if (toolTips.contains(button->toolTip()))
                continue;
            toolTips.append(button->toolTip());
            EXPECT_FALSE(faces.contains(Picture(button->icon()))) << what << " looks like another button";
            faces.append(Picture(button->icon()));
        }
        EXPECT_GE(faces.size(), t.leastFaces) << name;
    }
    m_pView->makeCurrent();
}
