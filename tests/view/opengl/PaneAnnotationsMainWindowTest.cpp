// The legends and the corner axes of a four-block CGNS result in the
// running main window's view panes: each pane lays them out from its own
// size, after every split, close and resize, so that no title, label or bar
// lies on another, on the pane's headline or on the axes; a legend the user
// drags in a pane stays there; a screenshot scales them with the image.
#include "core/preferences/CPreferences.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/simulation/ISimulation.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "gui/playback/CScreenshotDialog.h"
#include "support/ClearApplicationExit.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/PaneSplitGestures.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/view/CCgnsBlocksWindowFixture.h"
#include "support/view/OverprintedLegends.h"
#include "support/view/ViewInput.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QHash>
#include <QImage>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>

#include <cmath>

namespace
{
// Where a pane painted a legend, by its title.
using PaneLayout = QHash<QString, QRect>;

class PaneAnnotationsMainWindowTest : public CCgnsBlocksWindowFixture
{
protected:
    void SetUp() override
    {
        CCgnsBlocksWindowFixture::SetUp();
        if (SetUpStopped())
            return;
        CPreferences::Instance().Set(PreferenceKey::ShowAxes, true);
        CPreferences::Instance().UpdateCachedValues();
    }

    // The four blocks, each coloured by its own field, seen from Y+, the
    // simulation's legend shown through the colormap dialog: four bars. The
    // docks closed to leave room for five panes.
    void ShowFourBars()
    {
        ISimulation *simulation = OpenBlocksEachByItsField(4);
        ASSERT_NE(simulation, nullptr);
        ASSERT_TRUE(Choose("Y Positive"));
        ASSERT_TRUE(Choose("Select All"));
        ShowLegendInColormapDialog();
        for (QDockWidget *dock : m_Window->findChildren<QDockWidget *>())
            dock->close();
        Settle();
    }

    void Settle() const
    {
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
    }

    QList<COglViewer *> Panes() const { return m_Window->findChildren<COglViewer *>(); }

    // The pane made by Split horizontally > Instance of the pane; null when
    // none was made.
    COglViewer *SplitInstance(COglViewer &pane)
    {
        const QList<COglViewer *> before = Panes();
        CScriptedPromptService prompts;
        if (!ChooseSplitEntry(pane, "m_pSplitHB", "Instance"))
            return nullptr;
        Settle();
        EXPECT_EQ(prompts.Titles(), QStringList());
        for (COglViewer *made : Panes()) {
            if (!before.contains(made))
                return WaitUntil([made] { return made->m_pDrawer->isValid(); }) ? made : nullptr;
        }
        return nullptr;
    }

    // Every pane painted, in turn and once more, as the window repaints
    // them; each pane's last frame.
    QHash<const COglViewer *, QImage> RenderPanes()
    {
        QHash<const COglViewer *, QImage> frames;
        for (int round = 0; round < 2; ++round) {
            for (COglViewer *pane : Panes())
                frames.insert(pane, Render(pane->m_pDrawer));
        }
        return frames;
    }

    static PaneLayout LayoutOf(const COglViewer &pane)
    {
        PaneLayout layout;
        for (const COpenGLDrawer::SPaintedLegend &painted : pane.m_pDrawer->GetPaintedLegends())
            layout.insert(PaintedLegendTitle(painted), painted.layout.backgroundRect);
        return layout;
    }

    // What the pane painted wrongly, each told: a legend missing or not
    // painted, overprinted (OverprintedLegends) or on the headline or the
    // corner axes; axis labels at the pane's edge, under the headline or on
    // each other.
    static QStringList Overprinted(const COglViewer &pane, const QImage &frame)
    {
        const COpenGLDrawer &view = *pane.m_pDrawer;
        const auto *headlineFrame = pane.findChild<QWidget *>("m_pHeadlineFrame");
        if (!headlineFrame)
            return {"no headline"};
        // The headline lies over the view's top, both in the pane.
        const QRect headline = QRect(headlineFrame->mapTo(&pane, QPoint(0, 0)), headlineFrame->size())
                                   .translated(-view.mapTo(&pane, QPoint(0, 0)));
        const COpenGLDrawer::SPaintedAxes &axes = view.GetPaintedCornerAxes();
        QStringList faults = OverprintedLegends(view, {headline, axes.whole});
        if (axes.labels.size() != 3)
            faults.append("no corner axes");
        const QVector<COpenGLDrawer::SPaintedLegend> &legends = view.GetPaintedLegends();
        if (legends.size() != 4)
            faults.append(QString("%1 legends").arg(legends.size()));
        for (const COpenGLDrawer::SPaintedLegend &painted : legends) {
            if (frame.pixelColor(painted.layout.colorbarRect.center()) == kBackground)
                faults.append(PaintedLegendTitle(painted) + ": its bar not painted");
        }
        static const char *const axisNames[] = {"X", "Y", "Z"};
        for (int k = 0; k < axes.labels.size(); ++k) {
            const QRect &label = axes.labels[k];
            if (!view.rect().adjusted(1, 1, -1, -1).contains(label))
                faults.append(QString("axis label %1 at the pane's edge").arg(axisNames[k]));
            if (label.intersects(headline))
                faults.append(QString("axis label %1 under the headline").arg(axisNames[k]));
            for (int j = k + 1; j < axes.labels.size(); ++j) {
                if (label.intersects(axes.labels[j]))
                    faults.append(QString("axis labels %1 and %2 on each other").arg(axisNames[k], axisNames[j]));
            }
        }
        return faults;
    }

    // No pane overprints anything after the step; panes of one size lay
    // them out alike unless the user dragged one.
    void ExpectTidy(const char *step, bool alike = true)
    {
        SCOPED_TRACE(step);
        const QHash<const COglViewer *, QImage> frames = RenderPanes();
        for (const COglViewer *pane : Panes()) {
            EXPECT_EQ(Overprinted(*pane, frames.value(pane)).join(", ").toStdString(), "")
                << "pane " << pane->m_nViewIndex << " of " << pane->m_pDrawer->width() << " x "
                << pane->m_pDrawer->height();
        }
        // Whichever is active.
        for (const COglViewer *pane : alike ? Panes() : QList<COglViewer *>()) {
            for (const COglViewer *other : Panes()) {
                if (pane != other && pane->m_pDrawer->size() == other->m_pDrawer->size()) {
                    EXPECT_EQ(LayoutOf(*pane), LayoutOf(*other)) << pane->m_nViewIndex << " " << other->m_nViewIndex;
                }
            }
        }
    }

    // Resizes the window by the width and lets the panes follow.
    void ResizeWindowBy(int width)
    {
        const QSize before = m_Window->size();
        m_Window->resize(before.width() + width, before.height());
        WaitUntil([this, before] { return m_Window->size() != before; });
        Settle();
    }

    // Drags the legend of the title in the pane by the offset, pressing on
    // its colour bar, as the user does; false when the pane shows none.
    static bool DragLegend(COglViewer &pane, const QString &title, const QPoint &offset)
    {
        COpenGLDrawer *view = pane.m_pDrawer;
        for (const COpenGLDrawer::SPaintedLegend &painted : view->GetPaintedLegends()) {
            if (PaintedLegendTitle(painted) != title)
                continue;
            const QPoint from = painted.layout.colorbarRect.center();
            SendMouse(view, QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
            SendMouse(view, QEvent::MouseMove, from + offset / 2, Qt::NoButton, Qt::LeftButton);
            SendMouse(view, QEvent::MouseMove, from + offset, Qt::NoButton, Qt::LeftButton);
            SendMouse(view, QEvent::MouseButtonRelease, from + offset, Qt::LeftButton, Qt::NoButton);
            QCoreApplication::processEvents();
            return true;
        }
        return false;
    }
};
} // namespace

// Split horizontally > Instance four times, each of the newest pane, then a
// Table pane beside, window resizes, and the panes closed back to one:
// after every step every pane lays the four bars out from its own size, and
// the one wide pane left lays them out as it did at first.
TEST_F(PaneAnnotationsMainWindowTest, EveryPaneLaysOutItsLegendsFromItsOwnSize)
{
    ShowFourBars();
    ExpectTidy("one pane");
    RenderPanes();
    COglViewer *first = m_Window->GetActiveViewer();
    ASSERT_NE(first, nullptr);
    const PaneLayout wide = LayoutOf(*first);
    ASSERT_EQ(wide.size(), 4);

    QList<COglViewer *> made{first};
    for (int n = 1; n <= 4; ++n) {
        COglViewer *pane = SplitInstance(*made.last());
        ASSERT_NE(pane, nullptr) << n;
        made.append(pane);
        ExpectTidy(qPrintable(QString("%1 panes").arg(n + 1)));
    }
    ResizeWindowBy(-120);
    ExpectTidy("the window narrower");
    ResizeWindowBy(120);
    ExpectTidy("the window wide again");
    while (made.size() > 1) {
        ASSERT_TRUE(ClickPaneClose(*made.takeLast()));
        Settle();
        ExpectTidy(qPrintable(QString("closed back to %1 panes").arg(made.size())));
    }
    RenderPanes();
    EXPECT_EQ(LayoutOf(*first), wide);

    // A table beside it, and the table closed.
    ASSERT_TRUE(ChooseSplit(*first, "m_pSplitHB", "Table", "Flux Integration"));
    Settle();
    ExpectTidy("beside a table");
    const QList<IAnalyzeItemViewer *> tables = m_Window->findChildren<IAnalyzeItemViewer *>();
    ASSERT_EQ(tables.size(), 1);
    IAnalyzeItemViewer *table = tables.first();
    CScriptedPromptService answers;
    answers.Answer(int(QMessageBox::Yes));
    ASSERT_TRUE(ClickPaneClose(*table));
    Settle();
    ExpectTidy("the table closed");
    RenderPanes();
    EXPECT_EQ(LayoutOf(*first), wide);

    // Narrower and wide again, the one pane left.
    ResizeWindowBy(-500);
    ExpectTidy("one narrow pane");
    ResizeWindowBy(500);
    RenderPanes();
    EXPECT_EQ(LayoutOf(*first), wide);
    m_pView->makeCurrent();
}

// A legend dragged in one of two panes of the view stays where it was
// dropped there, the active pane's too, and moves in no other pane; the
// others make way in the pane it is dropped in.
TEST_F(PaneAnnotationsMainWindowTest, ALegendDraggedInAPaneStaysWhereItWasDroppedThere)
{
    ShowFourBars();
    COglViewer *source = m_Window->GetActiveViewer();
    ASSERT_NE(source, nullptr);
    COglViewer *active = SplitInstance(*source);
    ASSERT_NE(active, nullptr);
    ASSERT_TRUE(active->m_bActive);
    RenderPanes();
    const PaneLayout before = LayoutOf(*source);
    ASSERT_EQ(LayoutOf(*active), before);

    const QPoint down(0, 300), left(-150, 150);
    ASSERT_TRUE(DragLegend(*source, "RU", down));
    ASSERT_TRUE(DragLegend(*active, "RV", left));
    ExpectTidy("a legend dragged in each pane", false);
    EXPECT_EQ(LayoutOf(*source).value("RU"), before.value("RU").translated(down));
    EXPECT_EQ(LayoutOf(*active).value("RV"), before.value("RV").translated(left));
    EXPECT_EQ(LayoutOf(*active).value("R"), before.value("R"));
    EXPECT_EQ(LayoutOf(*source).value("R"), before.value("R"));

    // Another drag in the first pane leaves both drops where they were.
    const QPoint right(60, 360);
    ASSERT_TRUE(DragLegend(*source, "R", right));
    ExpectTidy("a second drag in the first pane", false);
    EXPECT_EQ(LayoutOf(*source).value("RU"), before.value("RU").translated(down));
    EXPECT_EQ(LayoutOf(*source).value("R"), before.value("R").translated(right));
    EXPECT_EQ(LayoutOf(*active).value("RV"), before.value("RV").translated(left));
    EXPECT_EQ(LayoutOf(*active).value("R"), before.value("R"));

    // A window a little narrower keeps them too.
    ResizeWindowBy(-40);
    ExpectTidy("the window narrower", false);
    EXPECT_EQ(LayoutOf(*source).value("RU"), before.value("RU").translated(down));
    EXPECT_EQ(LayoutOf(*active).value("RV"), before.value("RV").translated(left));
    m_pView->makeCurrent();
}

// A legend dragged up to the pane's top is dropped below the headline band,
// which the layout keeps clear along the whole top, straight above where it
// was; it stays there through a resize as any drop does.
TEST_F(PaneAnnotationsMainWindowTest, ALegendDraggedUpwardsIsDroppedBelowTheHeadline)
{
    ShowFourBars();
    COglViewer *pane = m_Window->GetActiveViewer();
    ASSERT_NE(pane, nullptr);
    const auto *headline = pane->findChild<QWidget *>("m_pHeadlineFrame");
    ASSERT_NE(headline, nullptr);
    RenderPanes();
    const PaneLayout before = LayoutOf(*pane);
    // The legend under the headline's left part, and one right of it.
    for (const char *title : {"R", "RV"}) {
        SCOPED_TRACE(title);
        ASSERT_TRUE(before.contains(title));
        const QRect from = before.value(title);
        // Pressed on its bar, released two pixels below the pane's top.
        int bar = -1;
        for (const COpenGLDrawer::SPaintedLegend &painted : pane->m_pDrawer->GetPaintedLegends()) {
            if (PaintedLegendTitle(painted) == title)
                bar = painted.layout.colorbarRect.center().y();
        }
        ASSERT_GT(bar, 2);
        ASSERT_TRUE(DragLegend(*pane, title, QPoint(0, 2 - bar)));
        ExpectTidy("dragged upwards", false);
        const QRect dropped = LayoutOf(*pane).value(title);
        EXPECT_EQ(dropped.left(), from.left());
        EXPECT_GE(dropped.top(), headline->height());
        EXPECT_LE(dropped.top(), from.top());
        ResizeWindowBy(-40);
        ExpectTidy("the window narrower", false);
        EXPECT_EQ(LayoutOf(*pane).value(title), dropped);
        ResizeWindowBy(40);
    }
    m_pView->makeCurrent();
}

// The corner axes show their three labels inside the pane, apart, in each
// aligned view, in a wide pane and in narrow ones.
TEST_F(PaneAnnotationsMainWindowTest, TheCornerAxesShowEveryLabelInEveryAlignedView)
{
    ShowFourBars();
    COglViewer *first = m_Window->GetActiveViewer();
    ASSERT_NE(first, nullptr);
    for (const bool narrow : {false, true}) {
        if (narrow) {
            COglViewer *pane = SplitInstance(*first);
            ASSERT_NE(pane, nullptr);
            ASSERT_NE(SplitInstance(*pane), nullptr);
        }
        for (const char *view :
             {"X Positive", "X Negative", "Y Positive", "Y Negative", "Z Positive", "Z Negative"}) {
            ASSERT_TRUE(Choose(view));
            ExpectTidy(qPrintable(QString("%1, %2").arg(view, narrow ? "narrow panes" : "one pane")));
        }
    }
    m_pView->makeCurrent();
}

// File > Export > Screenshot at 2444 pixels wide, of the entire window and
// of the active view, of two panes of the view: each pane's legends and
// corner axes are drawn at the image's scale.
TEST_F(PaneAnnotationsMainWindowTest, AScreenshotScalesTheLegendsAndTheAxesWithTheImage)
{
    ShowFourBars();
    ASSERT_NE(SplitInstance(*m_Window->GetActiveViewer()), nullptr);
    const QHash<const COglViewer *, QImage> screens = RenderPanes();
    const QColor axes = CPreferences::Instance().Cached.AxesColor;
    // The extent of the pixels of the axes' colour in the rectangle.
    const auto inked = [axes](const QImage &image, const QRect &area) {
        QRect ink;
        for (int y = std::max(0, area.top()); y <= std::min(image.height() - 1, area.bottom()); ++y)
            for (int x = std::max(0, area.left()); x <= std::min(image.width() - 1, area.right()); ++x) {
                const QColor c = image.pixelColor(x, y);
                if (std::abs(c.red() - axes.red()) + std::abs(c.green() - axes.green()) +
                        std::abs(c.blue() - axes.blue()) < 120)
                    ink = ink.united(QRect(x, y, 1, 1));
            }
        return ink;
    };
    const auto scaled = [](const QRect &rect, double g) {
        return QRect(QPoint(int(std::lround(rect.left() * g)), int(std::lround(rect.top() * g))),
                     QPoint(int(std::lround(rect.right() * g)), int(std::lround(rect.bottom() * g))));
    };
    for (const int target : {0, 1}) {
        SCOPED_TRACE(target == 0 ? "Entire Window" : "Active View");
        const QString path = QDir(m_Root.path()).filePath(QString("shot%1").arg(target));
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{path});
        const TModalDialogDriver<CScreenshotDialog> driver([target](CScreenshotDialog *dialog) {
            dialog->m_pScreenshotTargetCB->setCurrentIndex(target);
            dialog->m_pImageWidthE->setValue(2444);
            dialog->m_pSaveImageB->click();
            dialog->m_pCloseB->click();
        });
        ClearApplicationExit();
        ASSERT_TRUE(Choose("Screenshot"));
        const QImage shot(path + ".png");
        ASSERT_EQ(shot.width(), 2444);
        for (const COglViewer *pane : Panes()) {
            if (target == 1 && !pane->m_bActive)
                continue;
            const COpenGLDrawer *view = pane->m_pDrawer;
            const double g = target == 1 ? 2444.0 / view->width() : 2444.0 / m_Window->width();
            const QPoint corner = target == 1 ? QPoint(0, 0) : view->mapTo(m_Window.get(), QPoint(0, 0));
            const QImage image =
                shot.copy(scaled(QRect(corner, view->size()), g)).convertToFormat(QImage::Format_RGB32);
            const QImage screen = screens.value(pane).convertToFormat(QImage::Format_RGB32);
            // Each bar, made smaller again, is the bar on screen.
            for (const COpenGLDrawer::SPaintedLegend &painted : view->GetPaintedLegends()) {
                const QRect bar = painted.layout.colorbarRect;
                const QImage down =
                    image.copy(scaled(bar, g)).scaled(bar.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
                int differing = 0;
                for (int y = 1; y + 1 < bar.height(); ++y)
                    for (int x = 1; x + 1 < bar.width(); ++x) {
                        const QColor a = down.pixelColor(x, y), b = screen.pixelColor(bar.left() + x, bar.top() + y);
                        differing += std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) +
                                         std::abs(a.blue() - b.blue()) > 60;
                    }
                EXPECT_LT(differing, bar.width() * bar.height() / 10) << qPrintable(PaintedLegendTitle(painted));
            }
            // The axes reach as far, times the scale.
            const QRect whole = view->GetPaintedCornerAxes().whole;
            ASSERT_FALSE(whole.isEmpty());
            const QRect onScreen = inked(screen, whole);
            const QRect inImage = inked(image, scaled(whole, g).adjusted(-4, -4, 4, 4));
            EXPECT_NEAR(inImage.width(), onScreen.width() * g, 0.1 * onScreen.width() * g);
            EXPECT_NEAR(inImage.height(), onScreen.height() * g, 0.1 * onScreen.height() * g);
        }
    }
    m_pView->makeCurrent();
}

