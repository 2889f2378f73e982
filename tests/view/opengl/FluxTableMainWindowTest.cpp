// Flux and force analysis in the running main window: a unit PLOT3D cube
// with R = 1 and RU = 1 opened through "Analyze...", a "Flux Integration"
// table and a "Force / Moment Distribution" chart split off the 3D pane,
// and three surfaces on faces of the cube, made through the item panel and
// the surface dock, dragged from the panel onto each.
#include "gui/mainwindow/CMainWindow.h"

#include "analysis/CAnalysisWindow.h"
#include "analysis/forces/CFluxDataFilter.h"
#include "analysis/forces/CForceDistributionDataFilter.h"
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/CAnalyzeItemWidget.h"
#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "gui/dialogs/CCheckList.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CSurfaceDataDock.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "gui/panels/CItemPanel.h"
#include "modules/ModuleTable.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSurfaceSelectable.h"
#include "support/WaitUntil.h"
#include "support/analysis/AnalysisReset.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/CTemporarySettings.h"
#include "support/gui/OpenPlot3DCase.h"
#include "support/gui/TModalDialogDriver.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/view/CGLViewFixture.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QLabel>
#include <QTreeWidgetItem>
#include <QPushButton>
#include <QTableWidget>
#include <QMenu>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtCharts/QChartView>
#include <QtCharts/QXYSeries>

#include <algorithm>
#include <cmath>
#include <memory>

namespace
{
class FluxTableMainWindowTest : public CGLViewFixture
{
protected:
    // The application's modules, where the window and its item panels find them.
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), ModuleTable()); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void TearDown() override
    {
        CAnalyzeItem::SetCoordinateChooser(nullptr);
        {
            // The test's folder is gone: the display files written at close are refused.
            CScriptedPromptService prompts;
            m_Window.reset();
        }
        ResetAnalysis();
        ResetSimulationManager();
        ResetVariableManager();
        CGridManager::Instance().Clear();
        CSolutionManager::Instance().Clear();
        CGLViewFixture::TearDown();
    }

    // A cube of one unit cell and its q file: R = 1, RU = 1, RV = RW = 0.
    static bool WriteCase(const QString &dir)
    {
        SPlot3DTestBlock grid;
        grid.dims = IVector3D{2, 2, 2};
        grid.arrays.assign(3, {});
        for (qint64 k = 0; k < 2; ++k)
            for (qint64 j = 0; j < 2; ++j)
                for (qint64 i = 0; i < 2; ++i) {
                    grid.arrays[0].push_back(double(i));
                    grid.arrays[1].push_back(double(j));
                    grid.arrays[2].push_back(double(k));
                }
        CPlot3DWriter::SOptions gridOptions;
        CPlot3DWriter::SOptions qOptions;
        qOptions.kind = CPlot3DWriter::KindQ;
        std::vector<SPlot3DTestBlock> q = CPlot3DWriter::MakeBlocks({{2, 2, 2}}, qOptions);
        const double values[] = {1.0, 1.0, 0.0, 0.0, 2.5};
        for (size_t a = 0; a < 5 && a < q[0].arrays.size(); ++a)
            q[0].arrays[a].assign(8, values[a]);
        return CPlot3DWriter::WriteFile(dir + "/cube.x", gridOptions, {grid})
            && CPlot3DWriter::WriteFile(dir + "/cube.q", qOptions, q);
    }

    // The analysis item of a pane split off the 3D pane for the type.
    CAnalyzeItem *Split(COglViewer *pane, int type)
    {
        pane->SlotUpdateTimeHistoryEnabled();
        QAction *split = pane->GetAnalysisAction(Qt::Horizontal, type);
        if (!split)
            return nullptr;
        split->trigger();
        const IAnalyzeItemViewer *viewer = m_Window->GetAnalysisViewers().value(m_Window->GetAnalysisViewers().size()
                                                                                - 1);
        return viewer ? CAnalyzeItemManager::Instance()->FindAnalyzeItem(viewer->m_nAnalyzeItemId) : nullptr;
    }

    // The entry of the analysis pane's "Split vertically" menu, under
    // "Analyze" and the submenu, as the user chooses it.
    CAnalyzeItem *SplitBelow(QWidget &pane, const QString &submenu, const QString &entry)
    {
        auto *button = pane.findChild<QToolButton *>("m_pSplitVB");
        QMenu *menu = button ? button->menu() : nullptr;
        for (QAction *analyze : menu ? menu->actions() : QList<QAction *>()) {
            if (!analyze->menu() || analyze->text() != "Analyze")
                continue;
            for (QAction *group : analyze->menu()->actions()) {
                if (!group->menu() || group->text() != submenu)
                    continue;
                for (QAction *action : group->menu()->actions()) {
                    if (action->text() == entry) {
                        action->trigger();
                        const IAnalyzeItemViewer *made = m_Window->GetAnalysisViewers().last();
                        return made == &pane ? nullptr
                                             : CAnalyzeItemManager::Instance()->FindAnalyzeItem(made->m_nAnalyzeItemId);
                    }
                }
            }
        }
        return nullptr;
    }

    CTemporarySettings m_Settings{CTemporarySettings::Preferences_e::Keep};
    std::unique_ptr<CMainWindow> m_Window;
};
} // namespace

TEST_F(FluxTableMainWindowTest, FaceSurfacesDroppedOnAFluxTableGiveTheirAreaAndFluxAndADistributionChartFivePointsEach)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    ASSERT_TRUE(WriteCase(root.path()));
    m_Window = std::make_unique<CMainWindow>();
    m_Window->resize(1280, 900);
    m_Window->show();
    COglViewer *pane = m_Window->GetViewer();
    ASSERT_NE(pane, nullptr);
    COpenGLDrawer *view = pane->m_pDrawer;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
    ASSERT_TRUE(OpenPlot3DCase(*m_Window, root.filePath("cube.x"), root.filePath("cube.q")));
    ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(view->m_nViewId);
    ASSERT_NE(simulation, nullptr);
    const qint64 simulationId = simulation->GetSimulationId();
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 1);
    // Surfaces on Imin, Imax and Kmin: each made by "Create surface" on the
    // block clicked in the item panel, on the default face Kmin, and the
    // first two turned to their I face in the surface dock; then the three
    // clicked in the panel and dragged from it.
    CItemPanel *panel = FindItemPanel(*m_Window, view->m_nViewId, simulationId);
    ASSERT_NE(panel, nullptr);
    QAction *createSurface = FindToolBarAction(*m_Window, "Create surface");
    ASSERT_NE(createSurface, nullptr);
    auto *surfaceDock = dynamic_cast<CSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::Surface));
    ASSERT_NE(surfaceDock, nullptr);
    QVector<const ISelectable *> surfaces;
    for (int iIndex : {1, 2, 0}) {
        ASSERT_TRUE(ClickItemPanelEntries(*panel, {blocks[0]->GetMainSelectable(view->m_nViewId)}));
        createSurface->trigger();
        CSurfaceSelectable *surface = surfaceDock->FindSurface();
        ASSERT_NE(surface, nullptr);
        ASSERT_FALSE(surfaces.contains(surface));
        if (iIndex > 0) {
            surfaceDock->m_pConstDirectionCB->setCurrentIndex(0);
            surfaceDock->m_pConstValueE->setValue(iIndex);
            EXPECT_EQ(surface->GetConstDirection(), 0);
            EXPECT_EQ(surface->GetConstIndex(0), iIndex);
        }
        surfaces.append(surface);
    }
    ASSERT_TRUE(ClickItemPanelEntries(*panel, surfaces));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);
    // The views prepare the surfaces, whose boxes the distribution needs.
    CWidgetManager::Instance()->UpdateViews(view->m_nViewId, true, false);
    view->grabFramebuffer();

    CAnalyzeItem *table = Split(pane, 1);
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->GetType(), 1);
    ASSERT_TRUE(table->CanDropMimeData(drag.get()));
    table->DropMimeData(drag.get());
    ASSERT_EQ(table->DataSourceCount(), 1);
    auto *flux = dynamic_cast<CFluxDataFilter *>(
        CDataFilterManager::Instance()->FindDataFilter(table->DataSourceFilterId(0)));
    ASSERT_NE(flux, nullptr);
    ASSERT_EQ(flux->SampleCount, 3);

    // "Select Data" in the analysis window's "Properties": R, RU, RV, RW.
    QAction *show = nullptr;
    for (QAction *action : m_Window->GetWindowActions())
        if (action->text() == "Analyze Window")
            show = action;
    ASSERT_NE(show, nullptr);
    show->trigger();
    auto *analysis =
        qobject_cast<CAnalysisWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::AnalysisWindowType));
    ASSERT_NE(analysis, nullptr);
    emit table->SignalItemActivated(table->GetId());
    CAnalyzeItemPropertyDock *dock = analysis->PropertyDock();
    ASSERT_EQ(dock->ShownItemId(), table->GetId());
    if (dock->DataSourceTable()->rowCount() > 0)
        dock->DataSourceTable()->selectRow(0);
    CCustomDataWidget *select = dock->Editor(CAnalyzeItemPropertyDock::FilterPack, "SelectData");
    ASSERT_NE(select, nullptr);
    ASSERT_NE(select->IconButton(), nullptr);
    const QVector<qint64> ids = CVariableManager::Instance()->CollectSimulationVariables(simulationId, false);
    QVariantList rows;
    for (const char *name : {"R", "RU", "RV", "RW"})
        rows.append(ids.indexOf(CVariableManager::Instance()->FindByName(simulationId, name, 1)));
    {
        CScriptedPromptService prompts;
        prompts.Answer(QVariantMap{{"rows", rows}});
        select->IconButton()->click();
        EXPECT_EQ(prompts.Titles(), QStringList{"Select flux coordinates"});
    }
    EXPECT_EQ(flux->GetPropertyString("Scalar", ""), "R");
    EXPECT_EQ(flux->GetPropertyString("W", ""), "RW");
    // Only the surfaces on I faces are crossed by (RU, RV, RW) = (1, 0, 0);
    // the samples stand in the order the panel's drag lists the surfaces.
    QVector<double> fluxes;
    for (int s = 0; s < 3; ++s) {
        EXPECT_NEAR(flux->Value(s, CFluxDataFilter::AreaColumn), 1.0, 1e-12) << s;
        fluxes.append(std::fabs(flux->Value(s, CFluxDataFilter::FluxColumn)));
    }
    std::sort(fluxes.begin(), fluxes.end());
    for (int s = 0; s < 3; ++s)
        EXPECT_NEAR(fluxes[s], s > 0 ? 1.0 : 0.0, 1e-12) << s;

    // "Evaluated Items" lists the block's faces and the surfaces in a check
    // list, the three evaluated surfaces ticked; without the one on Kmin the
    // table evaluates the two on I faces.
    CCustomDataWidget *evaluated = dock->Editor(CAnalyzeItemPropertyDock::FilterPack, "EvaluatedItems");
    ASSERT_NE(evaluated, nullptr);
    ASSERT_NE(evaluated->IconButton(), nullptr);
    {
        QString title, headline;
        QStringList ticked;
        TModalDialogDriver<CCheckList> untick([&](CCheckList *list) {
            title = list->windowTitle();
            headline = list->findChild<QLabel *>("m_pHeadlineT")->text();
            for (QTreeWidgetItem *entry : list->GetEntryItems()) {
                if (entry->checkState(0) != Qt::Checked)
                    continue;
                ticked.append(entry->text(1));
                if (entry->text(1) == "K")
                    entry->setCheckState(0, Qt::Unchecked);
            }
            list->findChild<QPushButton *>("m_pOKB")->click();
        });
        evaluated->IconButton()->click();
        EXPECT_TRUE(untick.Driven());
        EXPECT_EQ(title, "Evaluated Items");
        EXPECT_EQ(headline, "Selected examined items");
        ticked.sort();
        EXPECT_EQ(ticked, (QStringList{"I", "I", "K"}));
    }
    ASSERT_EQ(flux->SampleCount, 2);
    EXPECT_EQ(flux->GetPropertyString("EvaluatedItems", ""), "2");
    for (int s = 0; s < 2; ++s)
        EXPECT_NEAR(std::fabs(flux->Value(s, CFluxDataFilter::FluxColumn)), 1.0, 1e-12) << s;

    // The chart asks once for X and the total force, then draws each surface.
    int asked = 0;
    CAnalyzeItem::SetCoordinateChooser([&asked](const CDataFilter *, bool, const QString &, qint64,
                                               const QVector<qint64> &) {
        ++asked;
        return QVector<qint64>{-6, 3};
    });
    // Below the table: a third pane in the row leaves no room for the docks.
    CAnalyzeItem *chart = SplitBelow(*m_Window->GetAnalysisViewers().last(), "Plot", "Force / Moment Distribution");
    ASSERT_NE(chart, nullptr);
    EXPECT_EQ(chart->GetType(), 5);
    chart->DropMimeData(drag.get());
    EXPECT_EQ(asked, 1);
    ASSERT_EQ(chart->DataSourceCount(), 3);
    for (int i = 0; i < 3; ++i) {
        const CDataFilter *segments = CDataFilterManager::Instance()->FindDataFilter(chart->DataSourceFilterId(i));
        ASSERT_NE(segments, nullptr);
        EXPECT_EQ(segments->GetPropertyInt("RemainingSamples", -1), 5) << i;
    }
    CAnalyzeItemWidget *widget = chart->Widget(0);
    ASSERT_NE(widget, nullptr);
    auto *chartView = widget->findChild<QtCharts::QChartView *>();
    ASSERT_NE(chartView, nullptr);
    // Besides the curves the chart may hold an empty series of its own.
    QVector<int> drawn;
    for (QtCharts::QAbstractSeries *series : chartView->chart()->series())
        if (auto *points = qobject_cast<QtCharts::QXYSeries *>(series))
            if (points->count() > 0)
                drawn.append(points->count());
    EXPECT_EQ(drawn, (QVector<int>{5, 5, 5}));
    view->makeCurrent();
}
