// The real window analyses a PLOT3D block; a surface made on its K = 1 face
// and dragged from the item panel onto a custom table becomes a coordinate
// line whose samples the table reads and whose point cloud the pane draws;
// the saved analysis state brings the line and the table back; closing the
// window empties the analysis. A custom table split off the 3D pane takes the
// surface dragged onto it as one row per sample and exports them to a file.
#include "gui/mainwindow/CMainWindow.h"

#include "analysis/CAnalyzeItemViewer.h"
#include "analysis/framework/charts/CChartView.h"
#include "analysis/framework/charts/CScatter2DChart.h"
#include "analysis/framework/charts/CScatter2DWidget.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/filters/CDataSourceDialog.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/tables/CTableItemWidget.h"
#include "analysis/sampling/CCoordinateLineDataFilter.h"
#include "core/items/CItem.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CTabWidget.h"
#include "gui/widgets/CTableWidget.h"
#include "gui/widgets/CTreeWidget.h"
#include "modules/ModuleTable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/analysis/AnalysisReset.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/DropGestures.h"
#include "support/gui/OpenPlot3DCase.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/view/CGLViewFixture.h"
#include "support/view/CPlot3DWindowScene.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QDrag>
#include <QFile>
#include <QGroupBox>
#include <QMenu>
#include <QTreeWidget>
#include <QWheelEvent>
#include <QLabel>
#include <QApplication>
#include <QMimeData>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QtCharts/QScatterSeries>
#include <QtCharts/QValueAxis>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
// Drives a real main window through one PLOT3D block and keeps what the tests share: the window,
// its 3D pane, the item panel and the surface on the K = 1 face. OpenBlock fills these fields and
// has to run first; DragBottom then turns the surface into drag data, which a test drops on an
// analysis item or on a widget. CountScenePixels, PatchCentres and ExpectMarkersAt check the
// rendered pixels, not just the objects' own state. The managers outlive a test, so TearDown
// empties them once the window is gone.
class CoordinateLineMainWindowTest : public CGLViewFixture
{
protected:
    // The application's modules, where the window and its item panels find them.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), ModuleTable()); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    // Runs even when a test stopped at a failed ASSERT, so it can't count on the window having
    // been closed. The window is destroyed before the managers are emptied, and the base fixture
    // is torn down last.
    void TearDown() override
    {
        // The chooser is static and would carry over into later tests; the test that drives the
        // coordinate dialog installs one.
        CAnalyzeItem::SetCoordinateChooser(nullptr);
        {
            // The test's folder is gone: the display files written at close are refused.
            CScriptedPromptService prompts;
            // The prompt service is in scope while the window is destroyed, so a message raised
            // then doesn't wait for a user. After a test that already reset the window this does
            // nothing.
            m_Window.reset();
        }
        ResetAnalysis();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        CGLViewFixture::TearDown();
    }

    // Counts the pixels that differ at all from the fixture's background, so zero means an empty
    // scene. The exact comparison needs a uniform background, which is why OpenBlock calls
    // UsePlainBackground.
    static int CountScenePixels(const QImage &image)
    {
        int count = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                count += image.pixelColor(x, y) != kBackground;
        return count;
    }

    // The window with the block analysed; its view, the block's faces and a
    // surface on its K = 1 face, made by "Create surface" on the block
    // clicked in the item panel.
    void OpenBlock(const QTemporaryDir &root)
    {
        CPlot3DWindowScene scene;
        ASSERT_TRUE(scene.WriteStretchedBlock(root.path()));
        m_Window = std::make_unique<CMainWindow>();
        m_Window->resize(1280, 900);
        m_Window->show();
        m_pPane = m_Window->findChild<COglViewer *>();
        ASSERT_NE(m_pPane, nullptr);
        COpenGLDrawer *view = m_pPane->m_pDrawer;
        // Showing a window doesn't make its OpenGL view ready at once: the context is initialised
        // and the viewport sized while events run, and the later steps need both.
        ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
        UsePlainBackground();
        ASSERT_TRUE(OpenPlot3DCase(*m_Window, scene.grid, scene.q));
        const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(view->m_nViewId);
        ASSERT_NE(simulation, nullptr);
        const qint64 simulationId = simulation->GetSimulationId();
        const QVector<CItem *> blocks = simulation->GetItemList(0);
        ASSERT_EQ(blocks.size(), 1);
        // Kept so that a test can hide the faces and see what else is drawn.
        m_Faces = CSelectableManager::Instance()->GetItemSelectables(view->m_nViewId, simulationId,
                                                                     blocks[0]->GetId(), 8);
        m_pPanel = FindItemPanel(*m_Window, view->m_nViewId, simulationId);
        ASSERT_NE(m_pPanel, nullptr);
        // The action takes no argument and works on the selection, so the block has to be clicked
        // first.
        ASSERT_TRUE(ClickItemPanelEntries(*m_pPanel, {blocks[0]->GetMainSelectable(view->m_nViewId)}));
        QAction *createSurface = FindToolBarAction(*m_Window, "Create surface");
        ASSERT_NE(createSurface, nullptr);
        createSurface->trigger();
        // The new surface is found by its position, as the action returns no pointer: direction 2
        // is K when I, J, K count from 0, while the index along it counts from 1. With several
        // matches the last one is kept; with none the pointer stays null and the ASSERT below ends
        // the set-up.
        for (ISelectable *made : CSelectableManager::Instance()->GetSelectablesByMask(view->m_nViewId, simulationId,
                                                                                      1, false)) {
            const auto *surface = dynamic_cast<const CSurfaceSelectable *>(made);
            if (surface && surface->GetConstDirection() == 2 && surface->GetConstIndex(2) == 1)
                m_pBottom = surface;
        }
        ASSERT_NE(m_pBottom, nullptr);
    }

    // The surface clicked in the item panel and what dragging it carries.
    std::unique_ptr<QMimeData> DragBottom()
    {
        // The drag data is built from the panel's selection, so the click comes first. Null
        // reports a failed click; otherwise the caller owns the data and has to keep it alive
        // until the drop is done.
        if (!ClickItemPanelEntries(*m_pPanel, {m_pBottom}))
            return nullptr;
        return ItemPanelSelectionDrag(*m_pPanel);
    }

    // The centres, in widget pixels and from left to right, of the patches of
    // the colour inside the area.
    static QVector<QPointF> PatchCentres(const QImage &image, const QRect &area, const QColor &colour)
    {
        // Sums the differences of the three channels and allows 30, enough for slight blending at
        // a marker's edge. For the colour (32, 159, 223), a pixel (40, 165, 230) differs by 8 + 6
        // + 7 = 21 and matches; (143, 207, 239), half-way to white, differs by 111 + 48 + 16 = 175
        // and doesn't.
        auto matches = [&](int x, int y) {
            const QColor pixel = image.pixelColor(x, y);
            return std::abs(pixel.red() - colour.red()) + std::abs(pixel.green() - colour.green())
                       + std::abs(pixel.blue() - colour.blue())
                   <= 30;
        };
        // Clipping to the image keeps pixelColor and the index into the seen flags in range.
        const QRect inside = area & image.rect();
        // One flag per image pixel, stored row by row: in an image 600 wide, pixel (10, 2) has
        // index 2 * 600 + 10 = 1210.
        QVector<bool> seen(image.width() * image.height(), false);
        QVector<QPointF> centres;
        for (int y = inside.top(); y <= inside.bottom(); ++y)
            for (int x = inside.left(); x <= inside.right(); ++x) {
                if (seen[y * image.width() + x] || !matches(x, y))
                    continue;
                // Flood fill from the first unseen matching pixel, with a list used as a stack in
                // place of recursion, so a large patch can't exhaust the call stack.
                QVector<QPoint> open{{x, y}};
                seen[y * image.width() + x] = true;
                QPointF sum;
                int count = 0;
                while (!open.isEmpty()) {
                    const QPoint p = open.takeLast();
                    // A pixel's centre lies half a unit in from its corner. Two pixels at x = 10
                    // and 11 add 10.5 and 11.5, giving the centre 11, the edge they share.
                    sum += QPointF(p.x() + 0.5, p.y() + 0.5);
                    ++count;
                    // Just the four side neighbours are followed, so patches that touch at a
                    // corner stay separate.
                    for (const QPoint &n : {QPoint(p.x() + 1, p.y()), QPoint(p.x() - 1, p.y()),
                                            QPoint(p.x(), p.y() + 1), QPoint(p.x(), p.y() - 1)})
                        if (inside.contains(n) && !seen[n.y() * image.width() + n.x()] && matches(n.x(), n.y())) {
                            // Marked when it is put on the list, not when it is taken off;
                            // otherwise several neighbours could add the same pixel and it would
                            // weigh more than once in the mean.
                            seen[n.y() * image.width() + n.x()] = true;
                            open.append(n);
                        }
                }
                // The count is at least one, since the start pixel is in the list.
                centres.append(sum / count);
            }
        // The scan meets patches from top to bottom, so on a rising line the rightmost marker
        // comes first. Sorting by x gives the order in which ExpectMarkersAt pairs them, which is
        // why its values have to be passed in rising x.
        std::sort(centres.begin(), centres.end(), [](const QPointF &a, const QPointF &b) { return a.x() < b.x(); });
        return centres;
    }

    // The chart drawn shows one marker, in its series' colour, at each point
    // where its axes place the value, and no other.
    static void ExpectMarkersAt(CScatter2DWidget *widget, const QVector<QPointF> &values)
    {
        // Pending resize and layout events are handled before the geometry is read; otherwise the
        // plot area and the grabbed picture could belong to different layouts.
        QCoreApplication::processEvents();
        const CScatter2DChart *chart = widget->Chart();
        const QtCharts::QScatterSeries *series = chart->MainSeries(0);
        ASSERT_NE(series, nullptr);
        const QtCharts::QValueAxis *x = chart->AxisX();
        const QtCharts::QValueAxis *y = chart->AxisY();
        const QRectF plot = chart->plotArea();
        const QGraphicsView *view = widget->ChartView();
        // The grabbed picture starts at the widget's corner, while the view's mapping ends in
        // viewport coordinates; this offset bridges the two.
        const QPointF offset = view->viewport()->mapTo(widget, QPoint(0, 0));
        // Goes from chart to scene, from scene to viewport, and from there to the widget.
        auto toWidget = [&](const QPointF &inChart) {
            return view->viewportTransform().map(chart->mapToScene(inChart)) + offset;
        };
        // Linear mapping by the axis ranges. With an x axis from -1.2 to 25.2, the value 3 lies at
        // (3 + 1.2) / 26.4 = 0.159 of the plot's width from the left. The y share is taken off the
        // bottom edge because pixel rows grow downwards.
        QVector<QPointF> expected;
        for (const QPointF &value : values)
            expected.append(toWidget({plot.left() + (value.x() - x->min()) / (x->max() - x->min()) * plot.width(),
                                      plot.bottom() - (value.y() - y->min()) / (y->max() - y->min()) * plot.height()}));
        // The search is confined to the plot, so the series' colour elsewhere in the widget, as in
        // a legend, isn't taken for a marker.
        const QRect area = QRectF(toWidget(plot.topLeft()), toWidget(plot.bottomRight())).toAlignedRect();
        const QVector<QPointF> found = PatchCentres(widget->grab().toImage(), area, series->color());
        // Fatal because the loop indexes both lists together. Markers that overlap merge into one
        // patch and fail here too, so the points have to be far enough apart on screen.
        ASSERT_EQ(found.size(), expected.size());
        for (int p = 0; p < found.size(); ++p) {
            // Leaves a pixel and a half for rounding and for edge pixels outside the colour
            // tolerance.
            EXPECT_NEAR(found[p].x(), expected[p].x(), 1.5) << p;
            EXPECT_NEAR(found[p].y(), expected[p].y(), 1.5) << p;
        }
    }

    // Found among the window's children and owned by it, so it dangles once m_Window is reset.
    COglViewer *m_pPane = nullptr;
    QVector<ISelectable *> m_Faces;
    CItemPanel *m_pPanel = nullptr;
    // Null until OpenBlock finds the surface.
    const CSurfaceSelectable *m_pBottom = nullptr;
    // Declared before the window, hence set up before one is made and destroyed after it.
    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

// Works on the analysis items directly, without an analysis pane: drop, read the samples, draw
// them, save, change and restore, then close.
TEST_F(CoordinateLineMainWindowTest, ADroppedFaceSurfaceSamplesItsLineShowsItAndComesBackFromTheSavedState)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    OpenBlock(root);
    // A failed ASSERT inside OpenBlock returns only from OpenBlock, so the test has to stop itself
    // before using pointers that may be null.
    if (HasFatalFailure())
        return;
    COpenGLDrawer *view = m_pPane->m_pDrawer;
    const qint64 viewId = view->m_nViewId;
    const qint64 simulationId = m_pBottom->GetSimulationId();
    const std::unique_ptr<QMimeData> drag = DragBottom();
    ASSERT_NE(drag, nullptr);

    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    CDataFilterManager *filters = CDataFilterManager::Instance();
    // Type 0 makes a table; the chart tests below use type 4.
    CAnalyzeItem *table = items->CreateAnalyzeItem(0);
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(table->CanDropMimeData(drag.get()));
    table->DropMimeData(drag.get());
    ASSERT_EQ(table->DataSourceCount(), 1);
    auto *line = dynamic_cast<CCoordinateLineDataFilter *>(filters->FindDataFilter(table->DataSourceFilterId(0)));
    ASSERT_NE(line, nullptr);
    // Direction 0 is I, so the surface becomes a line along I, here at J = 2.
    EXPECT_EQ(line->GetPropertyInt("LineDirection", -1), 0);
    EXPECT_EQ(line->GetPropertyInt("JValue", -1), 2);
    EXPECT_EQ(table->DataSourceAt(0).ColumnData.value(0).value(0), -2);
    const qint64 density = CVariableManager::Instance()->FindByName(simulationId, "R", 1);
    EXPECT_EQ(line->AllColumnValues(-2, true), (QVector<double>{1, 2, 3, 4, 5}));
    // The samples are 3, 5, 7 and 9 apart, which adds up to 0, 3, 8, 15 and 24. The uneven steps
    // tell arc length from a mere sample count.
    EXPECT_EQ(line->AllColumnValues(-18, true), (QVector<double>{0, 3, 8, 15, 24}));
    EXPECT_EQ(line->AllColumnValues(density, true), (QVector<double>{121, 122, 123, 124, 125}));

    // With the block's faces and the surface hidden only the samples' point
    // cloud is drawn.
    const QVector<ISelectable *> hidden =
        m_Faces + CSelectableManager::Instance()->GetSelectablesByMask(viewId, simulationId, 1, false);
    // The list uses the same mask lookup as OpenBlock, so m_pBottom is among the hidden ones.
    for (ISelectable *shown : hidden)
        shown->SetVisible(false, false);
    // Requests a redraw and handles events before grabbing, so each call counts the present scene.
    auto render = [&] {
        CWidgetManager::Instance()->UpdateViews(viewId, true, false);
        QCoreApplication::processEvents();
        return CountScenePixels(view->grabFramebuffer());
    };
    // The empty baseline: without it, pixels counted after the line is shown could come from
    // something else.
    EXPECT_EQ(render(), 0);
    line->SetPropertyBool("IsVisible", true);
    ASSERT_NE(line->PointCloudSerial(), -1);
    EXPECT_TRUE(WaitUntil([&] { return render() > 0; }));

    // The saved analysis state puts the line and the table back as they were.
    const QByteArray filterState = filters->SaveState();
    const QByteArray itemState = items->SaveState();
    // Both objects are changed after saving, so the checks below can't pass unless the restore
    // really puts the old values back.
    line->SetPropertyInt("JValue", 3);
    table->SetName("Changed");
    // Filters come back before items, because a table's source refers to its filter by id.
    ASSERT_TRUE(filters->RestoreState(filterState, {viewId}, {viewId}, 1.7));
    ASSERT_TRUE(items->RestoreState(itemState, 1.7));
    // The comparison is by pointer: the restore has to keep the existing objects and add no second
    // copy, so line and table can still be used below.
    EXPECT_EQ(filters->DataFilters(), QVector<CDataFilter *>{line});
    EXPECT_EQ(items->AnalyzeItems(), QVector<CAnalyzeItem *>{table});
    EXPECT_EQ(line->GetPropertyInt("JValue", -1), 2);
    // The table is the one user; a restore that added a use without dropping the old one would
    // give 2.
    EXPECT_EQ(line->UseCount, 1);
    EXPECT_EQ(table->DataSourceFilterId(0), line->FilterId);
    EXPECT_EQ(table->DisplayName(), "Table: I [1 Items]");
    EXPECT_EQ(line->AllColumnValues(density, true), (QVector<double>{121, 122, 123, 124, 125}));

    // Closing keeps the display file as it is; the window goes with the
    // simulations.
    CScriptedPromptService closing;
    // Queued in advance, because close() asks its question and needs the reply before it returns.
    closing.Answer(int(QMessageBox::No));
    // OpenGL calls act on the current context, so the view's own is made current before the window
    // is taken down.
    view->makeCurrent();
    m_Window->close();
    EXPECT_EQ(closing.Titles(), QStringList{"Close Simulation"});
    m_Window.reset();
    // Objects given to deleteLater go when their deferred-delete event is handled; the null
    // receiver has that done for all of them now, before the managers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(items->AnalyzeItems().isEmpty());
    EXPECT_TRUE(filters->DataFilters().isEmpty());
}

// Takes the user's route instead of calling the item: a pane opened by its menu action, a drop on
// the widget and clicks on the export button.
TEST_F(CoordinateLineMainWindowTest, ACustomTablePaneTakesADraggedFaceSurfaceAndExportsItsRows)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    OpenBlock(root);
    if (HasFatalFailure())
        return;
    QAction *custom = nullptr;
    // More than one action may carry this text; the first found is kept.
    for (QAction *action : m_pPane->findChildren<QAction *>())
        if (action->text() == "Custom Table" && !custom)
            custom = action;
    ASSERT_NE(custom, nullptr);
    custom->trigger();
    auto *analysis = m_Window->findChild<CAnalyzeItemViewer *>();
    ASSERT_NE(analysis, nullptr);
    EXPECT_EQ(analysis->Title(), "Table: No Data [0 Items]");
    auto *label = analysis->findChild<QLabel *>("m_pViewName");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->text(), "Table: No Data [0 Items]");

    // The surface dragged from the item panel fills one row per sample.
    const std::unique_ptr<QMimeData> drag = DragBottom();
    ASSERT_NE(drag, nullptr);
    // The drop goes to the pane, which has to pass it to its item and refresh both title and
    // table.
    EXPECT_TRUE(DropDuringDrag(analysis, drag.get(), m_pPanel->GetCategoryTree()));
    auto *table = qobject_cast<CTableItemWidget *>(analysis->GetItemWidget());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->Table()->rowCount(), 5);
    EXPECT_EQ(analysis->Title(), "Table: I [1 Items]");
    QStringList is;
    for (int row = 0; row < table->Table()->rowCount(); ++row)
        is.append(table->Table()->item(row, 1)->text());
    EXPECT_EQ(is, (QStringList{"1", "2", "3", "4", "5"}));

    // "Export data to file" writes the item's text; an unwritable target is
    // reported and leaves the written file alone.
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(analysis->m_nAnalyzeItemId);
    ASSERT_NE(item, nullptr);
    const QString path = root.filePath("rows.txt");
    auto *exportButton = analysis->findChild<QPushButton *>("m_pExportB");
    ASSERT_NE(exportButton, nullptr);
    EXPECT_EQ(exportButton->toolTip(), "Export data to file");
    CScriptedPromptService prompts;
    prompts.Answer(QStringList{path});
    // This target lies below rows.txt, which by then is a file and not a folder, so opening it
    // fails whatever the user's rights.
    prompts.Answer(QStringList{path + "/inside.txt"});
    // The clicks use the queued answers in order: the first writes the file, the second meets the
    // target that can't be opened.
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QTest::mouseClick(exportButton, Qt::LeftButton);
    QFile written(path);
    ASSERT_TRUE(written.open(QIODevice::ReadOnly));
    // Read after both clicks, so it also shows that the failed export didn't touch the first file.
    EXPECT_EQ(QString::fromUtf8(written.readAll()), item->ExportData());
    // Two file questions and one error message, which comes last, at index 2.
    ASSERT_EQ(prompts.Prompts().size(), 3);
    EXPECT_EQ(prompts.Prompts().at(2).kind, "critical");
    EXPECT_EQ(prompts.Prompts().at(2).text, "Failed to open the selected file for writing");

    CScriptedPromptService closing;
    closing.Answer(int(QMessageBox::No));
    m_pPane->m_pDrawer->makeCurrent();
    m_Window->close();
}

// Uses a chart item whose widget is shown on its own, outside a pane, and answers the axis
// question through the prompt service.
TEST_F(CoordinateLineMainWindowTest, ACustom2DChartTakesTheDroppedFaceSurfaceAndPlotsItsLineAgainstTheArcLength)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    OpenBlock(root);
    if (HasFatalFailure())
        return;
    COpenGLDrawer *view = m_pPane->m_pDrawer;
    const CSurfaceSelectable *bottom = m_pBottom;
    const qint64 density = CVariableManager::Instance()->FindByName(bottom->GetSimulationId(), "R", 1);

    // The chart asks for its X and Y: "R (arc length)" against the density.
    // The grid's X, Y and Z are offered once, as the line's coordinates.
    CScriptedPromptService prompts;
    QStringList offered;
    // The rows are looked up by text when the question arrives, so the test doesn't depend on
    // their positions; X goes first, then Y. The options of the first list are kept for the check
    // on duplicates.
    prompts.SetOnPrompt([&prompts, &offered](const CScriptedPromptService::SPrompt &prompt) {
        if (prompt.kind == "list" && offered.isEmpty())
            offered = prompt.options;
        if (prompt.kind == "list")
            prompts.Answer(QVariantMap{{"rows", QVariantList{prompt.options.indexOf("R (arc length)"),
                                                             prompt.options.indexOf("R")}}});
    });
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    CAnalyzeItem *chart = items->CreateAnalyzeItem(4);
    ASSERT_NE(chart, nullptr);
    // The chart comes with a work table, reached by the linked id.
    CAnalyzeItem *table = items->FindAnalyzeItem(chart->LinkedItemId());
    ASSERT_NE(table, nullptr);
    auto *widget = qobject_cast<CScatter2DWidget *>(chart->Widget(1));
    ASSERT_NE(widget, nullptr);
    widget->resize(600, 400);
    widget->show();
    chart->RefreshWidgetOnce(1);
    const std::unique_ptr<QMimeData> drag = DragBottom();
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(chart->CanDropMimeData(drag.get()));
    chart->DropMimeData(drag.get());
    ASSERT_EQ(chart->DataSourceCount(), 1);
    EXPECT_EQ(chart->DataSourceAt(0).ColumnData.value(0), (QVector<qint64>{-18, density}));
    for (const char *name : {"X", "Y", "Z", "R (arc length)", "R"})
        EXPECT_EQ(offered.count(name), 1) << name << ": " << offered.join(", ").toStdString();

    // The line moved to another K plane no longer goes by the face's name.
    CDataFilter *line = CDataFilterManager::Instance()->FindDataFilter(chart->DataSourceAt(0).FilterId);
    ASSERT_NE(line, nullptr);
    const QString faceName = line->DisplayName();
    EXPECT_TRUE(faceName.startsWith("Block 1 K")) << faceName.toStdString();
    // Moves the line off the face its name stands for; the name then gives the plane itself, and
    // the chart's source has to follow.
    line->SetPropertyInt("KValue", 2);
    EXPECT_TRUE(line->DisplayName().endsWith("K=2")) << line->DisplayName().toStdString();
    EXPECT_EQ(chart->DataSourceAt(0).GetPropertyString("Name", ""), line->DisplayName());
    // Back on the face, since the points checked next belong to K = 1.
    line->SetPropertyInt("KValue", 1);

    const QtCharts::QScatterSeries *points = widget->Chart()->MainSeries(0);
    ASSERT_NE(points, nullptr);
    QVector<double> arc;
    for (const QPointF &point : points->points())
        arc.append(point.x());
    EXPECT_EQ(arc, (QVector<double>{0, 3, 8, 15, 24}));
    EXPECT_EQ(points->at(4).y(), 125.0);
    // The axis adds 5 % of the data's span at each end: 24 * 0.05 = 1.2, so 0 to 24 becomes -1.2
    // to 25.2.
    EXPECT_DOUBLE_EQ(widget->Chart()->AxisX()->min(), -1.2);
    EXPECT_DOUBLE_EQ(widget->Chart()->AxisX()->max(), 25.2);

    // The work table reads the same source; a middle click refits after a zoom.
    ASSERT_EQ(table->DataSourceCount(), 1);
    EXPECT_EQ(table->DataSourceAt(0).ColumnData.value(0), (QVector<qint64>{-18, density}));
    // A range set on the axis flows back into the chart's properties, where the next line reads
    // it.
    widget->Chart()->AxisX()->setRange(5, 10);
    EXPECT_DOUBLE_EQ(chart->GetPropertyDouble("XMin", 0), 5.0);
    QTest::mouseClick(widget->ChartView()->viewport(), Qt::MiddleButton);
    EXPECT_DOUBLE_EQ(widget->Chart()->AxisX()->min(), -1.2);
    EXPECT_EQ(widget->Chart()->title(), "R vs. R (arc length)");

    // Closing the simulation ("Close") takes its line, and its names, off the chart.
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    ASSERT_NE(tabs, nullptr);
    // The callback replies to list questions alone, so it is removed and the reply to the close
    // question is queued before the signal goes out.
    prompts.SetOnPrompt(nullptr);
    prompts.Answer(1);
    // Emitted directly in place of a click on the tab's close button; 0 is the first tab.
    emit tabs->tabCloseRequested(0);
    QCoreApplication::processEvents();
    EXPECT_EQ(chart->DataSourceCount(), 0);
    // With no source left the title falls back to the plain axis letters.
    EXPECT_EQ(widget->Chart()->title(), "Y vs. X");
    widget->hide();
    view->makeCurrent();
}

// Runs the full route in panes: split twice, drop through the real dialog, compare pixels and
// table rows, then swap, zoom and refit.
TEST_F(CoordinateLineMainWindowTest, ACustom2DPaneSplitOffAnAnalysisPaneDrawsTheDraggedFaceSurfaceAndSwapsToItsWorkTable)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    OpenBlock(root);
    if (HasFatalFailure())
        return;
    m_Window->resize(1280, 900);
    const qint64 density = CVariableManager::Instance()->FindByName(m_pBottom->GetSimulationId(), "R", 1);

    // The 3D pane splits off a table pane, whose own headline splits off the chart.
    QAction *tableEntry = ButtonMenuEntry(m_pPane->findChild<QToolButton *>("m_pSplitHB"), {"Table", "Custom Table"});
    ASSERT_NE(tableEntry, nullptr);
    tableEntry->trigger();
    ASSERT_EQ(m_Window->GetAnalysisViewers().size(), 1);
    auto *tablePane = dynamic_cast<CAnalyzeItemViewer *>(m_Window->GetAnalysisViewers().first());
    ASSERT_NE(tablePane, nullptr);
    QAction *chartEntry =
        ButtonMenuEntry(tablePane->findChild<QToolButton *>("m_pSplitVB"), {"Analyze", "Plot", "Custom 2D"});
    ASSERT_NE(chartEntry, nullptr);
    chartEntry->trigger();
    ASSERT_EQ(m_Window->GetAnalysisViewers().size(), 2);
    // New viewers are expected at the end of the list, so the last one is the pane just split off.
    auto *pane = dynamic_cast<CAnalyzeItemViewer *>(m_Window->GetAnalysisViewers().last());
    ASSERT_NE(pane, nullptr);
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    CAnalyzeItem *chart = items->FindAnalyzeItem(pane->m_nAnalyzeItemId);
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetType(), 4);
    auto *widget = qobject_cast<CScatter2DWidget *>(pane->GetItemWidget());
    ASSERT_NE(widget, nullptr);
    // isHidden tells whether the button itself is hidden, and isn't misled by a parent that isn't
    // on screen yet.
    ASSERT_FALSE(pane->SwapButton()->isHidden());
    EXPECT_TRUE(pane->SwapButton()->isEnabled());
    // Maximised, the chart has the whole view area.
    auto *maximise = pane->findChild<QPushButton *>("m_pExpandViewB");
    ASSERT_NE(maximise, nullptr);
    // Gives the markers room, as ExpectMarkersAt needs them apart.
    QTest::mouseClick(maximise, Qt::LeftButton);
    QCoreApplication::processEvents();
    ASSERT_TRUE(widget->isVisible());

    // The surface dragged onto the plot; the dialog takes X "R (arc length)" and Y the density.
    CAnalyzeItem::SetCoordinateChooser([](const CDataFilter *filter, bool bothAxes, const QString &title,
                                          qint64 itemId, const QVector<qint64> &preset) {
        // Hands the question to the real dialog, where the previous test scripted a list; TearDown
        // removes this chooser.
        return CDataSourceDialog::Choose(filter->FilterId, bothAxes, title, itemId, preset);
    });
    QString dialogTitle;
    QStringList axes;
    // Set up before the drop, because the dialog is modal and holds up the drop until it closes.
    // The driver acts inside that wait and copies what it reads into locals for the checks
    // afterwards.
    const TModalDialogDriver<CDataSourceDialog> driver([&](CDataSourceDialog *dialog) {
        dialogTitle = dialog->windowTitle();
        EXPECT_TRUE(PickTreeRow(dialog->DataTree(), "R (arc length)"));
        EXPECT_TRUE(PickTreeRow(dialog->DataTreeY(), "R"));
        // Read after the picks, since the group titles name the chosen variables.
        axes = QStringList{dialog->PrimaryGroup()->title(), dialog->SecondaryGroup()->title()};
        if (auto *ok = dialog->findChild<QPushButton *>("m_pOKB"))
            ok->click();
    });
    CChartView *chartView = widget->ChartView();
    // The plot's centre in viewport pixels, used for the drop, the wheel step and the refitting
    // click.
    const QPoint inPlot =
        chartView->mapFromScene(widget->Chart()->mapToScene(widget->Chart()->plotArea().center()));
    const std::unique_ptr<QMimeData> drag = DragBottom();
    ASSERT_NE(drag, nullptr);
    EXPECT_TRUE(DropDuringDrag(chartView->viewport(), drag.get(), m_pPanel->GetCategoryTree(), inPlot));
    EXPECT_TRUE(driver.Driven());
    EXPECT_EQ(dialogTitle, "Select data coordinates");
    EXPECT_EQ(axes, (QStringList{"X: R (arc length)", "Y: R"}));
    ASSERT_EQ(chart->DataSourceCount(), 1);
    EXPECT_EQ(chart->DataSourceAt(0).ColumnData.value(0), (QVector<qint64>{-18, density}));

    // Five markers where the axes put R 0, 3, 8, 15, 24 against f 121 to 125.
    const QVector<QPointF> line{{0, 121}, {3, 122}, {8, 123}, {15, 124}, {24, 125}};
    const QtCharts::QScatterSeries *points = widget->Chart()->MainSeries(0);
    ASSERT_NE(points, nullptr);
    // Exact comparison, order included: the table's rows are matched against the same points
    // later.
    EXPECT_EQ(points->points().toVector(), line);
    ExpectMarkersAt(widget, line);

    // The swap button shows the work table, one row per point in the same order; again, the chart.
    const qint64 tableId = chart->LinkedItemId();
    QTest::mouseClick(pane->SwapButton(), Qt::LeftButton);
    // The swap changes which item the pane shows, not the pane itself.
    EXPECT_EQ(pane->m_nAnalyzeItemId, tableId);
    auto *table = qobject_cast<CTableItemWidget *>(pane->GetItemWidget());
    ASSERT_NE(table, nullptr);
    EXPECT_TRUE(table->isVisible());
    // The chart's widget is hidden, not destroyed: the second swap has to bring back the same
    // pointer.
    EXPECT_FALSE(widget->isVisible());
    EXPECT_EQ(pane->Title(), "Work Table: " + chart->DisplayName());
    QStringList headers;
    for (int c = 0; c < table->Table()->columnCount(); ++c)
        headers.append(table->Table()->horizontalHeaderItem(c)->text());
    // Columns are found by header, so the check doesn't depend on their order; indexOf gives -1
    // for a missing one, which mustn't reach item().
    const int arcColumn = headers.indexOf("R (arc length)");
    const int densityColumn = headers.indexOf("R");
    ASSERT_GE(arcColumn, 0);
    ASSERT_GE(densityColumn, 0);
    QVector<QPointF> rows;
    for (int row = 0; row < table->Table()->rowCount(); ++row)
        rows.append({table->Table()->item(row, arcColumn)->text().toDouble(),
                     table->Table()->item(row, densityColumn)->text().toDouble()});
    EXPECT_EQ(rows, points->points().toVector());
    QTest::mouseClick(pane->SwapButton(), Qt::LeftButton);
    EXPECT_EQ(pane->m_nAnalyzeItemId, chart->GetId());
    ASSERT_EQ(pane->GetItemWidget(), widget);
    EXPECT_TRUE(widget->isVisible());

    // A wheel step over the plot zooms in; a middle click there refits the axes to the points.
    QWheelEvent wheel(inPlot, chartView->viewport()->mapToGlobal(inPlot), QPoint(), QPoint(0, 120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers at once, so the new range can be read on the next lines. The angle delta
    // of 120 is one notch of a common wheel.
    QCoreApplication::sendEvent(chartView->viewport(), &wheel);
    const QtCharts::QValueAxis *x = widget->Chart()->AxisX();
    const QtCharts::QValueAxis *y = widget->Chart()->AxisY();
    // One step leaves 90 % of the span: 26.4 * 0.9 = 23.76.
    EXPECT_NEAR(x->max() - x->min(), 26.4 * 0.9, 1e-6);
    QTest::mouseClick(chartView->viewport(), Qt::MiddleButton, Qt::NoModifier, inPlot);
    EXPECT_NEAR(x->min(), -1.2, 1e-9);
    EXPECT_NEAR(x->max(), 25.2, 1e-9);
    // The same 5 % margin on Y: 121 to 125 spans 4, so 0.2 is added at each end.
    EXPECT_NEAR(y->min(), 120.8, 1e-9);
    EXPECT_NEAR(y->max(), 125.2, 1e-9);
    // Checked in pixels again, to show that the refit reached the picture as well as the axis
    // values.
    ExpectMarkersAt(widget, line);
    m_pPane->m_pDrawer->makeCurrent();
}
