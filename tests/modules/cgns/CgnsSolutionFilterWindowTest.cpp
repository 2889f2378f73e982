// "Analyze..." > "CGNS" of an unstructured result, a coordinate surface
// made on it and dragged from the item panel onto a "Custom 2D" chart of
// the analysis window: the solution filter the drop makes shows its kind
// in the "Type" row of the window's "Properties", as the other filters do.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "analysis/CAnalysisWindow.h"
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/sampling/CSolutionDataFilter.h"
#include "selection/CSelectableManager.h"
#include "support/analysis/AnalysisReset.h"

#include <QLineEdit>
#include <QMimeData>
#include <QTableWidget>

namespace
{
class CgnsSolutionFilterWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    void TearDown() override
    {
        ResetAnalysis();
        CCgnsAnalyzeWindowFixture::TearDown();
    }
};
} // namespace

TEST_F(CgnsSolutionFilterWindowTest, TheSolutionFiltersTypeRowShowsItsKind)
{
    using Uns = CUnstructuredCgnsWriter;
    const QString folder = Folder("box");
    ASSERT_TRUE(Uns::Write(folder + "/box.cgns", Uns::WithField(Uns::FlowZone("Box", {"Wall", "far"}), "Pressure", 2)));
    CScriptedPromptService prompts;
    ISimulation *simulation = Analyze(folder, prompts);
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    const qint64 simulationId = simulation->GetSimulationId();
    const qint64 viewId = m_View->m_nViewId;

    QAction *createSurface = FindToolBarAction(*m_Window, "Create coordinate surface");
    ASSERT_NE(createSurface, nullptr);
    createSurface->trigger();
    const QVector<ISelectable *> surfaces =
        CSelectableManager::Instance()->GetSelectablesByMask(viewId, simulationId, 4, false);
    ASSERT_EQ(surfaces.size(), 1);
    CItemPanel *panel = FindItemPanel(*m_Window, viewId, simulationId);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {surfaces.first()}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);

    QAction *show = FindWindowCommand(*m_Window, "Analyze Window");
    ASSERT_NE(show, nullptr);
    show->trigger();
    auto *analysis =
        qobject_cast<CAnalysisWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::AnalysisWindowType));
    ASSERT_NE(analysis, nullptr);
    QAction *custom = FindMenuAction(*analysis, "Custom 2D");
    ASSERT_NE(custom, nullptr);
    custom->trigger();
    CAnalyzeItem *chart = CAnalyzeItemManager::Instance()->AnalyzeItems().first();
    ASSERT_EQ(chart->GetType(), 4);
    // The chart asks for its two coordinates: the first two offered.
    prompts.SetOnPrompt([&prompts](const CScriptedPromptService::SPrompt &prompt) {
        if (prompt.kind == "list")
            prompts.Answer(QVariantMap{{"rows", QVariantList{0, 1}}});
    });
    ASSERT_TRUE(chart->CanDropMimeData(drag.get()));
    chart->DropMimeData(drag.get());
    ASSERT_EQ(chart->DataSourceCount(), 1);
    ASSERT_NE(dynamic_cast<CSolutionDataFilter *>(
                  CDataFilterManager::Instance()->FindDataFilter(chart->DataSourceFilterId(0))),
              nullptr);

    emit chart->SignalItemActivated(chart->GetId());
    CAnalyzeItemPropertyDock *dock = analysis->PropertyDock();
    ASSERT_EQ(dock->ShownItemId(), chart->GetId());
    dock->DataSourceTable()->selectRow(0);
    CCustomDataWidget *type = dock->Editor(CAnalyzeItemPropertyDock::FilterPack, "TypeText");
    ASSERT_NE(type, nullptr);
    ASSERT_FALSE(type->LineEdits().isEmpty());
    EXPECT_EQ(type->LineEdits().first()->text(), "Solution");
    m_View->makeCurrent();
}
