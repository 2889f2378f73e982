// The icons a user meets in the running main window over a data set the test
// writes: the standard commands show the desktop theme's pictures (Undo and
// Redo told apart), every icon-only button shows a picture, no toolbar
// command is a plain tile, and the second row's commands show the theme's or
// their own drawn pictures of what they do, the mask buttons of the Frisa,
// Kelvo, Tarno and CGNS results too.
#include "gui/mainwindow/CMainWindow.h"

#include "gui/commands/CVariableCommands.h"
#include "gui/playback/CTimeDock.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/gui/CAnalysedRunWindowFixture.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/panes/COglViewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QHash>
#include <QIcon>
#include <QImage>
#include <QLabel>
#include <QMenu>
#include <QPair>
#include <QPushButton>
#include <QRect>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWidgetAction>

#include <vector>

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

// Whether the installed theme holds a file of that name, at a size or scalable.
bool ThemeHasFile(const QString &name)
{
    QDirIterator files("/usr/share/icons/" + QIcon::themeName(),
                       {name + ".png", name + ".svg", name + ".symbolic.png"}, QDir::Files,
                       QDirIterator::Subdirectories);
    return files.hasNext();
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
        {"Apply to children", "format-indent-more"},
        {"Unify", "insert-link"}, {"Analyze Window", "x-office-spreadsheet"},
        {"Toggle Masks", "edit-select-all-symbolic"},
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
        QStringList captions;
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
            // Buttons of one caption (the browse buttons) do the same for other fields.
            const QString caption = action->text().isEmpty() ? button->toolTip() : action->text();
            if (captions.contains(caption))
                continue;
            captions.append(caption);
            EXPECT_FALSE(faces.contains(Picture(button->icon()))) << what << " looks like another button";
            faces.append(Picture(button->icon()));
        }
        EXPECT_GE(faces.size(), t.leastFaces) << name;
    }
    m_pView->makeCurrent();
}


TEST_F(ThemeIconsMainWindowTest, EveryToolbarCommandShowsAPictureOfWhatItDoes)
{
    ASSERT_NE(OpenWing(), nullptr);
    m_Window->resize(1280, 800);
    QCoreApplication::processEvents();
    ASSERT_TRUE(ThemeHasFile("edit-undo"));
    ASSERT_FALSE(ThemeHasFile("no-such-icon"));

    // Each toolbar command the user may reach, overflowing ones included:
    // the face of its button and every entry of its menu.
    QList<QPair<std::string, QIcon>> shown;
    QHash<QString, QIcon> byText;
    for (const QToolBar *toolBar : m_Window->findChildren<QToolBar *>()) {
        for (QAction *action : toolBar->actions()) {
            auto *button = qobject_cast<QToolButton *>(toolBar->widgetForAction(action));
            if (!button || !action->isVisible() || (action->text().isEmpty() && action->icon().isNull() &&
                                                    button->toolTip().isEmpty()))
                continue; // not a button, or a command of another module
            const std::string where = toolBar->objectName().toStdString() + " " + button->toolTip().toStdString();
            shown.append({where, button->icon()});
            byText.insert(button->toolTip(), button->icon());
            QList<QAction *> entries = button->actions();
            if (button->menu())
                entries += button->menu()->actions();
            for (QAction *entry : entries) {
                if (entry->isSeparator() || qobject_cast<QWidgetAction *>(entry) || entry->icon().isNull())
                    continue; // a menu entry may show its text alone
                shown.append({where + " > " + entry->text().toStdString(), entry->icon()});
                byText.insert(entry->text(), entry->icon());
            }
        }
    }
    EXPECT_GT(shown.size(), 60);
    for (const auto &[where, icon] : shown) {
        ASSERT_FALSE(icon.isNull()) << where;
        EXPECT_TRUE(ShowsSomething(icon)) << where;
        EXPECT_FALSE(IsTile(icon)) << where;
        if (!icon.name().isEmpty()) {
            EXPECT_TRUE(QIcon::hasThemeIcon(icon.name())) << where << " " << icon.name().toStdString();
            EXPECT_TRUE(ThemeHasFile(icon.name())) << where << " " << icon.name().toStdString();
        }
    }

    // The second row's commands, and the module's masks in it.
    const struct
    {
        const char *text;
        const char *themeName; // empty: the drawn picture alone
        const char *drawn;
    } pictures[] = {
        {"Mirror Display", "object-flip-horizontal", ":/Icons/mirror.png"},
        {"Show / Hide Holes", "", ":/Icons/holes_show.png"},
        {"Show Holes", "", ":/Icons/holes_show.png"},
        {"Hide Holes", "", ":/Icons/holes_hide.png"},
        {"Set Display Method", "", ":/Icons/geometry.png"},
        {"Scalar", "", ":/Icons/scalar.png"},
        {"Colormap", "", ":/Icons/colormap.ico"},
        {"Unify", "insert-link", ":/Icons/unify.png"},
        {"Show / Hide Analyze Window", "x-office-spreadsheet", ":/Icons/analyzewindow.png"},
        {"Toggle Masks", "edit-select-all-symbolic", ":/Icons/mask.png"},
        {"Coordinate Surfaces", "", ":/Icons/coordinatesurface.png"},
        {"Blocks", "", ":/Icons/zone.ico"},
    };
    QStringList drawnFiles;
    QList<QImage> drawn;
    for (const auto &p : pictures) {
        ASSERT_TRUE(byText.contains(p.text)) << p.text;
        const QIcon icon = byText.value(p.text);
        EXPECT_EQ(icon.name(), QString(p.themeName)) << p.text;
        EXPECT_EQ(Picture(icon), Picture(*p.themeName ? QIcon::fromTheme(p.themeName) : QIcon(p.drawn))) << p.text;
        // The drawn picture stands in where a theme lacks the name.
        const QIcon own(p.drawn);
        EXPECT_FALSE(IsTile(own)) << p.drawn;
        if (drawnFiles.contains(p.drawn))
            continue;
        drawnFiles.append(p.drawn);
        EXPECT_FALSE(drawn.contains(Picture(own))) << p.drawn << " looks like another drawn picture";
        drawn.append(Picture(own));
    }

    // The local range pin and the threshold's picture beside its field.
    const QCheckBox *bind = m_Window->GetVariableCommands()->Widgets().bindLocal;
    ASSERT_NE(bind, nullptr);
    EXPECT_EQ(bind->text(), "Bind To Local");
    EXPECT_EQ(bind->icon().name(), "view-pin-symbolic");
    EXPECT_TRUE(ThemeHasFile("view-pin-symbolic"));
    EXPECT_FALSE(IsTile(QIcon(":/Icons/pin.png")));
    const auto *threshold = m_Window->findChild<QToolBar *>("ThresholdToolbar");
    ASSERT_NE(threshold, nullptr);
    QPixmap picture;
    for (const QLabel *label : threshold->findChildren<QLabel *>())
        if (!label->pixmap(Qt::ReturnByValue).isNull())
            picture = label->pixmap(Qt::ReturnByValue);
    ASSERT_FALSE(picture.isNull());
    const QIcon thresholdIcon(picture);
    EXPECT_TRUE(ShowsSomething(thresholdIcon));
    EXPECT_FALSE(IsTile(thresholdIcon));
    m_pView->makeCurrent();
}

namespace
{
// A mask button of a module's results and the picture it shows.
struct SMaskPicture
{
    const char *text;
    const char *themeName; // empty: the drawn picture alone
    const char *drawn;
};

struct SModuleMasks
{
    const SAnalysedRun &(*run)();
    std::vector<SMaskPicture> pictures;
};

class ModuleMaskIconsWindowTest : public CAnalysedRunWindowFixture, public ::testing::WithParamInterface<SModuleMasks>
{
};
} // namespace

TEST_P(ModuleMaskIconsWindowTest, TheMaskButtonsOfTheAnalysedRunShowPicturesOfWhatTheyMask)
{
    const SAnalysedRun &run = GetParam().run();
    ASSERT_TRUE(WriteRun(run));
    CScriptedPromptService prompts;
    ASSERT_NE(AnalyzeRun(run, prompts), nullptr) << prompts.Titles().join(", ").toStdString();
    m_Window->resize(1280, 800);
    QCoreApplication::processEvents();

    // Every mask button the run shows, overflowed ones included.
    const auto *masks = m_Window->findChild<QToolBar *>("MaskToolbar");
    ASSERT_NE(masks, nullptr);
    QHash<QString, QIcon> byText;
    QList<QImage> faces;
    for (QAction *action : masks->actions()) {
        auto *button = qobject_cast<QToolButton *>(masks->widgetForAction(action));
        if (!button || !action->isVisible() || action->text().isEmpty())
            continue; // a separator, or a category of another module
        const std::string what = action->text().toStdString();
        const QIcon icon = button->icon();
        ASSERT_FALSE(icon.isNull()) << what;
        EXPECT_TRUE(ShowsSomething(icon)) << what;
        EXPECT_FALSE(IsTile(icon)) << what;
        if (!icon.name().isEmpty()) {
            EXPECT_TRUE(ThemeHasFile(icon.name())) << what << " " << icon.name().toStdString();
        }
        byText.insert(action->text(), icon);
        faces.append(Picture(icon));
    }
    EXPECT_GT(byText.size(), 4) << run.module;

    for (const SMaskPicture &p : GetParam().pictures) {
        ASSERT_TRUE(byText.contains(p.text)) << run.module << " " << p.text;
        const QIcon icon = byText.value(p.text);
        EXPECT_EQ(icon.name(), QString(p.themeName)) << p.text;
        EXPECT_EQ(Picture(icon), Picture(*p.themeName ? QIcon::fromTheme(p.themeName) : QIcon(p.drawn))) << p.text;
        EXPECT_EQ(faces.count(Picture(icon)), 1) << p.text << " looks like another mask button";
        // The drawn picture stands in where a theme lacks the name.
        const QIcon own(p.drawn);
        EXPECT_TRUE(ShowsSomething(own)) << p.drawn;
        EXPECT_FALSE(IsTile(own)) << p.drawn;
    }
}

std::string MasksName(const ::testing::TestParamInfo<SModuleMasks> &info)
{
    return info.param.run().module;
}

INSTANTIATE_TEST_SUITE_P(
    Runs, ModuleMaskIconsWindowTest,
    ::testing::Values(SModuleMasks{FrisaRun,
                                   {{"Envelopes", "", ":/Icons/envelope.ico"},
                                    {"Phantoms", "", ":/Icons/phantom.png"},
                                    {"Bodies", "", ":/Icons/body.ico"},
                                    {"Formations", "", ":/Icons/formation.ico"},
                                    {"Force Overlap", "", ":/Icons/force.png"},
                                    {"Integrators", "", ":/Icons/integrator.png"},
                                    {"Warnings", "dialog-warning", ":/Icons/warning.png"},
                                    {"Errors", "dialog-error", ":/Icons/cancel.png"},
                                    {"Interpolation", "", ":/Icons/interp.jpeg"},
                                    {"Polygon Overlap", "", ":/Icons/overlap.png"},
                                    {"Log Files", "", ":/Icons/log.png"},
                                    {"ISO Surfaces", "", ":/Icons/multiphase.png"}}},
                      SModuleMasks{KelvoCase, {{"Structural Points", "", ":/Icons/nodes.png"}}},
                      SModuleMasks{TarnoRun, {{"Boundary Conditions", "", ":/Icons/boundary.ico"}}},
                      SModuleMasks{CgnsRun, {{"Convergence History", "", ":/Icons/plotter.png"}}}),
    MasksName);
