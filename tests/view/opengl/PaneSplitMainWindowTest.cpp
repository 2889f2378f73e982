// Splitting panes from their headline menus in the running main window: a
// split divides the pane it is made in, the panes beside it keep their
// room, and no pane is narrower than its headline.
#include "gui/mainwindow/CMainWindow.h"

#include "gui/docks/CDockWidget.h"
#include "gui/docks/CommonDocks.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/PaneSplitGestures.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CPlot3DWindowFixture.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAbstractButton>
#include <QAction>
#include <QColor>
#include <QCoreApplication>
#include <QDockWidget>
#include <QImage>
#include <QMenu>
#include <QApplication>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QSplitter>
#include <QTest>
#include <QToolButton>

#include <cstdlib>

namespace
{
class PaneSplitMainWindowTest : public CPlot3DWindowFixture
{
protected:
    static int Extent(const QWidget &widget, Qt::Orientation orientation)
    {
        return orientation == Qt::Horizontal ? widget.width() : widget.height();
    }
    // The headline's buttons that lie on top of another or reach past the
    // pane, by name.
    static QStringList CrowdedButtons(const QWidget &pane)
    {
        QStringList crowded;
        const auto *headline = pane.findChild<QWidget *>("m_pHeadlineFrame");
        if (!headline)
            return {"no headline"};
        QList<QWidget *> shown;
        for (QWidget *child : headline->findChildren<QWidget *>()) {
            if (child->isVisible() && (qobject_cast<QAbstractButton *>(child) || child->objectName() == "m_pViewName"))
                shown.append(child);
        }
        for (int a = 0; a < shown.size(); ++a) {
            const QRect rect(shown[a]->mapTo(&pane, QPoint(0, 0)), shown[a]->size());
            if (rect.right() >= pane.width())
                crowded.append(shown[a]->objectName() + " past the pane");
            for (int b = a + 1; b < shown.size(); ++b) {
                if (rect.intersects(QRect(shown[b]->mapTo(&pane, QPoint(0, 0)), shown[b]->size())))
                    crowded.append(shown[a]->objectName() + " over " + shown[b]->objectName());
            }
        }
        return crowded;
    }
    // A new main window of that size in place of the fixture's; its view
    // pane once drawable, else null.
    COglViewer *NewWindow(QSize size)
    {
        m_pView->makeCurrent();
        m_Window.reset();
        m_Window = std::make_unique<CMainWindow>(m_Registry.get());
        m_Window->resize(size);
        m_Window->show();
        COglViewer *view = m_Window->GetActiveViewer();
        if (!view)
            return nullptr;
        m_pView = view->m_pDrawer;
        return WaitUntil([view] { return view->m_pDrawer->isValid() && view->width() > 300; }) ? view : nullptr;
    }
    void CloseDocks() const
    {
        for (QDockWidget *dock : m_Window->findChildren<QDockWidget *>())
            dock->close();
        QCoreApplication::processEvents();
    }
    // The panes not wholly inside the view area, by class, and their extent.
    QStringList PanesPastTheViewArea() const
    {
        QStringList past;
        QWidget *area = m_Window->centralWidget();
        if (!area)
            return {"no view area"};
        QList<QWidget *> panes;
        for (COglViewer *pane : m_Window->findChildren<COglViewer *>())
            panes.append(pane);
        for (IAnalyzeItemViewer *pane : m_Window->findChildren<IAnalyzeItemViewer *>())
            panes.append(pane);
        for (const QWidget *pane : panes) {
            const QRect rect(pane->mapTo(area, QPoint(0, 0)), pane->size());
            if (pane->isVisible() && !area->rect().contains(rect))
                past.append(QString("%1 at %2..%3 of %4")
                                .arg(pane->metaObject()->className())
                                .arg(rect.left())
                                .arg(rect.right())
                                .arg(area->width()));
        }
        return past;
    }
    // "Split horizontally" > Instance, each time of the last pane made, at
    // most the times given; a split refused for want of room ends them.
    void SplitInstances(COglViewer &first, int splits) const
    {
        COglViewer *last = &first;
        for (int n = 0; n < splits; ++n) {
            CScriptedPromptService prompts;
            ASSERT_TRUE(ChooseSplitEntry(*last, "m_pSplitHB", "Instance"));
            for (int k = 0; k < 5; ++k)
                QCoreApplication::processEvents();
            if (prompts.Titles() == QStringList{"Split Window"})
                break;
            ASSERT_EQ(prompts.Titles(), QStringList());
            last = m_Window->findChildren<COglViewer *>().last();
        }
    }
    // "Split horizontally" > "Plot" > "Custom 2D" of the pane; the plot pane, or null.
    IAnalyzeItemViewer *SplitOffPlot(COglViewer &view) const
    {
        if (!ChooseSplit(view, "m_pSplitHB", "Plot", "Custom 2D"))
            return nullptr;
        QCoreApplication::processEvents();
        return AnalysisPane(0);
    }
    static int HeadlineWidth(const QWidget &pane)
    {
        return pane.findChild<QWidget *>("m_pHeadlineFrame")->minimumSizeHint().width();
    }
    IAnalyzeItemViewer *AnalysisPane(int index) const
    {
        const QList<IAnalyzeItemViewer *> panes = m_Window->findChildren<IAnalyzeItemViewer *>();
        return index < panes.size() ? panes[index] : nullptr;
    }
};
} // namespace

TEST_F(PaneSplitMainWindowTest, ASplitBesideAPlotDividesThePaneItIsMadeIn)
{
    const struct
    {
        const char *what;
        QSize window;
        const char *button; // of the 3-D pane's second split
        Qt::Orientation orientation;
    } cases[] = {
        {"table beside", {1200, 800}, "m_pSplitHB", Qt::Horizontal},
        {"table below", {1200, 800}, "m_pSplitVB", Qt::Vertical},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        COglViewer *view = NewWindow(c.window);
        ASSERT_NE(view, nullptr);
        // Three panes need more room than the docks leave.
        CloseDocks();

        IAnalyzeItemViewer *plot = SplitOffPlot(*view);
        ASSERT_NE(plot, nullptr);
        const int plotWidth = plot->width();
        const int viewExtent = Extent(*view, c.orientation);
        ASSERT_GT(plotWidth, 0);

        ASSERT_TRUE(ChooseSplit(*view, c.button, "Table", "Custom Table"));
        QCoreApplication::processEvents();
        IAnalyzeItemViewer *table = AnalysisPane(1);
        ASSERT_NE(table, nullptr);
        ASSERT_TRUE(WaitUntil([table] { return table->isVisible() && table->width() > 0; }));

        // The plot beside keeps its room when there is enough for both halves.
        const auto headline = HeadlineWidth;
        if (c.orientation == Qt::Vertical || viewExtent >= headline(*view) + headline(*table) + 10) {
            EXPECT_LE(std::abs(plot->width() - plotWidth), 2) << plot->width() << " was " << plotWidth;
            EXPECT_LE(std::abs(Extent(*view, c.orientation) - Extent(*table, c.orientation)), 8)
                << Extent(*view, c.orientation) << " and " << Extent(*table, c.orientation);
            EXPECT_GE(Extent(*view, c.orientation) + Extent(*table, c.orientation), viewExtent - 8);
        }
        for (QWidget *pane : {static_cast<QWidget *>(view), static_cast<QWidget *>(table),
                              static_cast<QWidget *>(plot)}) {
            EXPECT_GE(pane->width(), headline(*pane)) << pane->objectName().toStdString();
            EXPECT_EQ(CrowdedButtons(*pane).join(", ").toStdString(), "") << pane->objectName().toStdString();
        }
        EXPECT_EQ(PanesPastTheViewArea().join(", ").toStdString(), "");
    }
}

// A split that would lay a pane narrower than its headline is refused with
// one box; one that the docks can make room for makes them give way. Every
// pane stays whole inside the view area.
TEST_F(PaneSplitMainWindowTest, ASplitWithoutRoomIsRefusedAndTheDocksGiveWayForOneWithRoom)
{
    const struct
    {
        const char *what;
        QSize window;
        int refusedAt; // the split refused: 0 the plot, 1 the table
    } cases[] = {
        {"a table beside a plot with the docks open", {1200, 800}, 1},
        {"a plot in a narrow window", {760, 600}, 0},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        COglViewer *view = NewWindow(c.window);
        ASSERT_NE(view, nullptr);
        const struct
        {
            const char *submenu;
            const char *entry;
        } splits[] = {{"Plot", "Custom 2D"}, {"Table", "Flux Integration"}};
        for (int n = 0; n < 2; ++n) {
            SCOPED_TRACE(splits[n].entry);
            const int panes = int(m_Window->findChildren<IAnalyzeItemViewer *>().size());
            CScriptedPromptService prompts;
            ASSERT_TRUE(ChooseSplit(*view, "m_pSplitHB", splits[n].submenu, splits[n].entry));
            for (int k = 0; k < 5; ++k)
                QCoreApplication::processEvents();
            const bool refused = n == c.refusedAt;
            EXPECT_EQ(prompts.Titles(), refused ? QStringList{"Split Window"} : QStringList());
            EXPECT_EQ(int(m_Window->findChildren<IAnalyzeItemViewer *>().size()), panes + (refused ? 0 : 1));
            EXPECT_EQ(PanesPastTheViewArea().join(", ").toStdString(), "");
            if (refused)
                break;
        }
    }
}

// Each split button's picture shows the panes its split gives: "Split
// vertically" two panes one above the other, "Split horizontally" two side
// by side.
TEST_F(PaneSplitMainWindowTest, SplitButtonsShowThePanesTheirSplitGives)
{
    COglViewer *view = m_Window->GetActiveViewer();
    ASSERT_NE(view, nullptr);
    const struct
    {
        const char *button;
        bool dividerAcross; // the divider runs left to right: panes stacked
    } cases[] = {{"m_pSplitVB", true}, {"m_pSplitHB", false}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button);
        auto *button = view->findChild<QToolButton *>(c.button);
        ASSERT_NE(button, nullptr);
        const QImage picture = button->icon().pixmap(32, 32).toImage();
        ASSERT_FALSE(picture.isNull());
        // The divider is the picture's blue: its extent tells its direction.
        QRect divider;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x) {
                const QColor colour = picture.pixelColor(x, y);
                if (colour.alpha() > 128 && colour.blue() > 150 && colour.red() < 100)
                    divider |= QRect(x, y, 1, 1);
            }
        }
        ASSERT_FALSE(divider.isEmpty());
        EXPECT_EQ(divider.width() > divider.height(), c.dividerAcross) << divider.width() << "x" << divider.height();
    }
}

// A pane made by Instance or Copy turns about the model's centre, as the pane
// it is made from does, not about the origin.
TEST_F(PaneSplitMainWindowTest, ANewInstanceOrCopyPaneTurnsAboutTheSamePoint)
{
    for (const QString entry : {"Instance", "Copy"}) {
        SCOPED_TRACE(entry.toStdString());
        COglViewer *view = NewWindow({1200, 800});
        ASSERT_NE(view, nullptr);
        ASSERT_NE(OpenWing(), nullptr);
        const DVector3D centre = view->m_pDrawer->m_RotationPoint;
        ASSERT_GT(std::abs(centre.x) + std::abs(centre.y) + std::abs(centre.z), 1e-3) << "the wing lies about the origin";

        auto *splitButton = view->findChild<QToolButton *>("m_pSplitHB");
        ASSERT_NE(splitButton, nullptr);
        QAction *chosen = nullptr;
        for (QAction *action : splitButton->menu()->actions()) {
            if (action->text() == entry)
                chosen = action;
        }
        ASSERT_NE(chosen, nullptr);
        chosen->trigger();
        QCoreApplication::processEvents();
        const QList<COglViewer *> panes = m_Window->findChildren<COglViewer *>();
        ASSERT_EQ(panes.size(), 2);
        const COglViewer *made = panes[0] == view ? panes[1] : panes[0];
        const DVector3D point = made->m_pDrawer->m_RotationPoint;
        EXPECT_NEAR(point.x, centre.x, 1e-9);
        EXPECT_NEAR(point.y, centre.y, 1e-9);
        EXPECT_NEAR(point.z, centre.z, 1e-9);
    }
}

// A plot or table split off a 3-D pane starts below the headline that lies
// over its pane, so no chart title or column header is hidden under it.
TEST_F(PaneSplitMainWindowTest, AnAnalysisPaneShowsItsItemBelowTheHeadline)
{
    const struct
    {
        const char *submenu;
        const char *entry;
    } cases[] = {{"Plot", "Custom 2D"}, {"Table", "Custom Table"}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.entry);
        COglViewer *view = NewWindow({1200, 800});
        ASSERT_NE(view, nullptr);
        ASSERT_TRUE(ChooseSplit(*view, "m_pSplitHB", c.submenu, c.entry));
        QCoreApplication::processEvents();
        IAnalyzeItemViewer *pane = AnalysisPane(0);
        ASSERT_NE(pane, nullptr);
        ASSERT_TRUE(WaitUntil([pane] { return pane->isVisible() && pane->GetItemWidget(); }));
        QCoreApplication::processEvents();
        const auto *headline = pane->findChild<QWidget *>("m_pHeadlineFrame");
        ASSERT_NE(headline, nullptr);
        const int headlineBottom = headline->mapTo(pane, QPoint(0, headline->height())).y();
        QWidget *item = pane->GetItemWidget();
        const QList<QWidget *> parts = item->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
        ASSERT_FALSE(parts.isEmpty());
        for (const QWidget *part : parts) {
            if (part->isVisible()) {
                EXPECT_GE(part->mapTo(pane, QPoint(0, 0)).y(), headlineBottom) << part->objectName().toStdString();
            }
        }
    }
}

// Panes split off by Instance, then a dock opened beside them (Create >
// Extreme Point): where it cannot take its place without squeezing a pane
// below its headline, as beside panes split until the refusal, it opens
// floating or tabbed; where the item panel can give it room, the panel gives
// way. Every pane keeps its headline, and once the dock closes the item
// panel has the width it had before it opened.
TEST_F(PaneSplitMainWindowTest, ADockOpenedBesideNarrowPanesLeavesThemTheirHeadlines)
{
    // The dock's least width is about 530 px, the item panel's 260 px.
    const struct
    {
        const char *what;
        int width; // of the window
        int splits; // at most: a refused split ends them
        bool floats;
    } cases[] = {
        {"panes split until the refusal", 1200, 12, true},
        {"two panes", 1200, 1, true},
        {"one pane that needs some of the item panel's room", 1120, 0, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        COglViewer *view = NewWindow({c.width, 800});
        ASSERT_NE(view, nullptr);
        ASSERT_NE(OpenWing(), nullptr);
        ASSERT_NO_FATAL_FAILURE(SplitInstances(*view, c.splits));
        const QList<COglViewer *> panes = m_Window->findChildren<COglViewer *>();
        auto *itemPanel = m_Window->findChild<QDockWidget *>("m_pSimulationItemPanel");
        ASSERT_NE(itemPanel, nullptr);
        ASSERT_TRUE(itemPanel->isVisible());
        const int panelWidth = itemPanel->width();

        QAction *create = ShownMenuPath(*m_Window, {"Create", "Extreme Point"});
        ASSERT_NE(create, nullptr);
        create->trigger();
        for (int k = 0; k < 10; ++k)
            QCoreApplication::processEvents();
        QDockWidget *dock = m_Window->GetCommonDock(CommonDock_e::Extreme);
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isVisible());
        EXPECT_EQ(dock->isFloating() || !m_Window->tabifiedDockWidgets(dock).isEmpty(), c.floats);
        if (!c.floats) {
            EXPECT_LT(itemPanel->width(), panelWidth);
        }
        for (COglViewer *pane : panes) {
            const int headline = pane->findChild<QWidget *>("m_pHeadlineFrame")->minimumSizeHint().width();
            EXPECT_GE(pane->width(), headline) << pane->m_nPaneNumber;
            EXPECT_EQ(CrowdedButtons(*pane).join(", ").toStdString(), "") << pane->m_nPaneNumber;
        }
        EXPECT_EQ(PanesPastTheViewArea().join(", ").toStdString(), "");

        dock->close();
        for (int k = 0; k < 10; ++k)
            QCoreApplication::processEvents();
        EXPECT_LE(std::abs(itemPanel->width() - panelWidth), 2) << itemPanel->width() << " was " << panelWidth;
    }
}

// The panes made by Instance splits of the newest pane, side by side or
// stacked, and closed again one by one back to one pane.
struct SInstanceSplits
{
    const char *name;
    const char *button;
};

class InstancePanesMainWindowTest : public PaneSplitMainWindowTest,
                                    public ::testing::WithParamInterface<SInstanceSplits>
{
};

// Every pane an Instance split makes, also from a pane made so, and every
// pane a split or a close lays out anew shows the scene as wide as the pane
// it comes from: panes as wide show the model as large, and the pane closed
// back to the whole area shows it as it was fitted there.
TEST_P(InstancePanesMainWindowTest, EveryPaneKeepsTheSceneWidthThroughSplitsAndCloses)
{
    COglViewer *view = NewWindow({1200, 900});
    ASSERT_NE(view, nullptr);
    ASSERT_NE(OpenWing(), nullptr);
    CloseDocks();
    const double sceneWidth = view->m_pDrawer->GetWindow().Width();
    const int firstWidth = view->m_pDrawer->width();
    const auto expectSceneWidth = [this, sceneWidth](const char *step) {
        SCOPED_TRACE(step);
        for (const COglViewer *pane : m_Window->findChildren<COglViewer *>()) {
            const SViewWindow window = pane->m_pDrawer->GetWindow();
            EXPECT_NEAR(window.Width(), sceneWidth, sceneWidth * 0.01) << pane->m_nViewIndex;
            // Square pixels.
            EXPECT_NEAR(window.Height() / pane->m_pDrawer->height(), window.Width() / pane->m_pDrawer->width(),
                        window.Width() / pane->m_pDrawer->width() * 0.01)
                << pane->m_nViewIndex;
        }
    };
    QList<COglViewer *> made{view};
    for (int n = 0; n < 4; ++n) {
        SCOPED_TRACE(n);
        const QList<COglViewer *> before = m_Window->findChildren<COglViewer *>();
        CScriptedPromptService prompts;
        ASSERT_TRUE(ChooseSplitEntry(*made.last(), GetParam().button, "Instance"));
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        ASSERT_EQ(prompts.Titles(), QStringList());
        for (COglViewer *pane : m_Window->findChildren<COglViewer *>()) {
            if (!before.contains(pane))
                made.append(pane);
        }
        ASSERT_EQ(made.size(), n + 2);
        COglViewer *pane = made.last();
        ASSERT_TRUE(WaitUntil([pane] { return pane->m_pDrawer->isValid() && pane->m_pDrawer->height() > 0; }));
        QCoreApplication::processEvents();
        expectSceneWidth("split");
    }
    while (made.size() > 1) {
        SCOPED_TRACE(made.size());
        ASSERT_TRUE(ClickPaneClose(*made.takeLast()));
        for (int k = 0; k < 5; ++k)
            QCoreApplication::processEvents();
        expectSceneWidth("closed");
    }
    EXPECT_EQ(view->m_pDrawer->width(), firstWidth);
}

namespace
{
// Drags the handle of the splitter by mouse to the global x, as a user
// does, and lets the panes follow.
void DragHandle(QSplitterHandle &handle, int globalX)
{
    const QPoint start(handle.width() / 2, handle.height() / 2);
    QTest::mousePress(&handle, Qt::LeftButton, Qt::NoModifier, start);
    const QPoint startGlobal = handle.mapToGlobal(start);
    for (const int x : {(startGlobal.x() + globalX) / 2, globalX}) {
        const QPoint global(x, startGlobal.y());
        QMouseEvent move(QEvent::MouseMove, handle.mapFromGlobal(global), global, Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(&handle, &move);
    }
    const QPoint end(globalX, startGlobal.y());
    QMouseEvent release(QEvent::MouseButtonRelease, handle.mapFromGlobal(end), end, Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(&handle, &release);
    for (int k = 0; k < 5; ++k)
        QCoreApplication::processEvents();
}
} // namespace

// The splitter between a 3-D pane and a plot pane dragged by mouse past
// either side leaves both panes at least their headline's width.
TEST_F(PaneSplitMainWindowTest, ASplitterDraggedPastAPaneLeavesItItsHeadline)
{
    COglViewer *view = NewWindow({1200, 800});
    ASSERT_NE(view, nullptr);
    CloseDocks();
    IAnalyzeItemViewer *plot = SplitOffPlot(*view);
    ASSERT_NE(plot, nullptr);
    ASSERT_TRUE(WaitUntil([plot] { return plot->isVisible() && plot->width() > 0; }));
    QSplitter *holder = qobject_cast<QSplitter *>(plot->parentWidget());
    while (holder && holder->count() < 2)
        holder = qobject_cast<QSplitter *>(holder->parentWidget());
    ASSERT_NE(holder, nullptr);
    QSplitterHandle *handle = holder->handle(1);
    ASSERT_NE(handle, nullptr);
    const auto headline = HeadlineWidth;
    const QRect area(holder->mapToGlobal(QPoint(0, 0)), holder->size());
    const struct
    {
        const char *what;
        int globalX;
    } drags[] = {
        {"past the plot", area.right() + 100},
        {"past the 3-D pane", area.left() - 100},
    };
    for (const auto &drag : drags) {
        SCOPED_TRACE(drag.what);
        DragHandle(*handle, drag.globalX);
        // Each pane is laid in its half of the splitter, which keeps its headline's width.
        const QList<int> sizes = holder->sizes();
        ASSERT_EQ(sizes.size(), 2);
        const QWidget *panes[] = {view, plot};
        for (int half = 0; half < 2; ++half) {
            SCOPED_TRACE(panes[half]->metaObject()->className());
            EXPECT_TRUE(holder->widget(half)->isAncestorOf(panes[half]));
            EXPECT_GE(sizes[half], headline(*panes[half]));
            EXPECT_GE(holder->widget(half)->width(), headline(*panes[half]));
        }
    }
}

// The Streamline dock floated for want of room, beside narrow panes or in a
// small window, and open when the program closed, is docked after the
// program has started again with room: while the window is made and when
// it next opens.
TEST_F(PaneSplitMainWindowTest, ADockFloatedForWantOfRoomDocksAgainAfterARestart)
{
    const struct
    {
        const char *what;
        QSize before;
        int splits; // at most: a refused split ends them
        QSize after;
    } cases[] = {
        {"panes split until the refusal", {1200, 800}, 12, {1200, 800}},
        {"a small window", {700, 600}, 0, {1400, 900}},
    };
    const auto openStreamline = [this]() -> QDockWidget * {
        QAction *create = ShownMenuPath(*m_Window, {"Create", "Streamline"});
        if (!create)
            return nullptr;
        create->trigger();
        for (int k = 0; k < 10; ++k)
            QCoreApplication::processEvents();
        QDockWidget *dock = m_Window->GetCommonDock(CommonDock_e::Streamline);
        return dock && dock->isVisible() ? dock : nullptr;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        COglViewer *view = NewWindow(c.before);
        ASSERT_NE(view, nullptr);
        ASSERT_NE(OpenWing(), nullptr);
        ASSERT_NO_FATAL_FAILURE(SplitInstances(*view, c.splits));
        QDockWidget *dock = openStreamline();
        ASSERT_NE(dock, nullptr);
        ASSERT_TRUE(dock->isFloating());

        // Closed with the dock open and floating, started again in one pane.
        {
            CScriptedPromptService prompts;
            for (int n = 0; n < 4; ++n)
                prompts.Answer(1); // "Close"
            m_pView->makeCurrent();
            ASSERT_TRUE(m_Window->close()) << prompts.Titles().join(", ").toStdString();
        }
        view = NewWindow(c.after);
        ASSERT_NE(view, nullptr);
        dock = m_Window->GetCommonDock(CommonDock_e::Streamline);
        ASSERT_NE(dock, nullptr);
        EXPECT_FALSE(dock->isVisible() && dock->isFloating());
        ASSERT_NE(OpenWing(), nullptr);
        ASSERT_EQ(m_Window->findChildren<COglViewer *>().size(), 1);
        EXPECT_GE(view->width(), 600);
        dock = openStreamline();
        ASSERT_NE(dock, nullptr);
        EXPECT_FALSE(dock->isFloating());
        EXPECT_EQ(m_Window->dockWidgetArea(dock), Qt::RightDockWidgetArea);
        CloseDocks();
    }
}

INSTANTIATE_TEST_SUITE_P(Splits, InstancePanesMainWindowTest,
                         ::testing::Values(SInstanceSplits{"SideBySide", "m_pSplitHB"},
                                           SInstanceSplits{"Stacked", "m_pSplitVB"}),
                         [](const ::testing::TestParamInfo<SInstanceSplits> &info) { return info.param.name; });
