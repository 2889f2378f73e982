// A time history of a series of unstructured CGNS files with a cell-centred
// field: "Time History" split off the 3D pane, a wall patch dragged onto it
// from the item panel and its nodes picked in the view. At every time each
// point has the value the library reads of the cell of the wall face it lies
// on (the first face holding it, in the patch's order), not the mean of the
// cells around it.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "analysis/framework/items/CAnalyzeItem.h"
#include "analysis/sampling/CTimeHistoryChart.h"
#include "analysis/sampling/CTimeHistoryDataFilter.h"
#include "analysis/sampling/CTimeHistoryWidget.h"
#include "data/variables/CVariableManager.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "support/analysis/AnalysisReset.h"
#include "support/gui/ChooseCommand.h"
#include "support/io/CellFieldCgnsFiles.h"
#include "support/view/FittedView.h"
#include "support/view/ViewInput.h"

#include <QComboBox>
#include <QMimeData>
#include <QPushButton>
#include <QTest>
#include <QtCharts/QLineSeries>

#include <cgnslib.h>

#include <map>

namespace
{
namespace Cells = CellFieldCgnsFiles;

struct SCase
{
    const char *name;
    // 2 x 2 x 2 cubes of TETRA_4 under a TRI_3 wall, or four HEXA_8 cubes
    // under a QUAD_4 one.
    CCgnsWriter::SZone (*zone)();
};

class CgnsCellFieldHistoryWindowTest : public CCgnsAnalyzeWindowFixture, public testing::WithParamInterface<SCase>
{
protected:
    void TearDown() override
    {
        ResetAnalysis();
        CCgnsAnalyzeWindowFixture::TearDown();
    }
};
} // namespace

TEST_P(CgnsCellFieldHistoryWindowTest, APointOnAWallFollowsTheValueOfItsFacesCellThroughTheSeries)
{
    using SZone = CCgnsWriter::SZone;
    const SCase &c = GetParam();
    // Three times, the cells' pressures moved by 100 from one to the next;
    // the middle one is looked up as a blend weighing its neighbour 0.
    std::vector<SZone> times;
    for (const double shift : {0.0, 100.0, 200.0})
        times.push_back(Cells::WithFields(c.zone(), false, shift));
    const SZone &zone = times.front();
    std::vector<std::vector<double>> pressures;
    CScriptedPromptService prompts;
    ISimulation *simulation = AnalyzeCellSeries(Folder("history"), times, pressures, prompts);
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(simulation->GetTimeCount(), 3);
    const qint64 simulationId = simulation->GetSimulationId();
    const qint64 viewId = m_View->m_nViewId;

    // "Time History" split off the 3D pane of a window wide enough for both;
    // the wall dragged onto it.
    m_Window->resize(1280, 900);
    QCoreApplication::processEvents();
    COglViewer *pane = m_Window->GetViewer();
    pane->SlotUpdateTimeHistoryEnabled();
    QAction *split = pane->GetAnalysisAction(Qt::Horizontal, 6);
    ASSERT_NE(split, nullptr);
    ASSERT_TRUE(split->isEnabled());
    split->trigger();
    ASSERT_EQ(m_Window->GetAnalysisViewers().size(), 1) << Boxes(prompts).join('\n').toStdString();
    auto *widget = qobject_cast<CTimeHistoryWidget *>(m_Window->GetAnalysisViewers().first()->GetItemWidget());
    ASSERT_NE(widget, nullptr);
    ISelectable *wall = nullptr;
    for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(viewId, simulationId))
        if (dynamic_cast<CUnstructuredBCSelectable *>(selectable))
            wall = selectable;
    ASSERT_NE(wall, nullptr);
    CItemPanel *panel = FindItemPanel(*m_Window, viewId, simulationId);
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(ClickItemPanelEntries(*panel, {wall}));
    const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
    ASSERT_NE(drag, nullptr);
    ASSERT_TRUE(widget->Item()->CanDropMimeData(drag.get()));
    widget->Item()->DropMimeData(drag.get());
    CTimeHistoryDataFilter *filter = widget->TimeHistoryFilter();
    ASSERT_NE(filter, nullptr);
    ASSERT_EQ(filter->SampleCount, 3);
    const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 2);
    ASSERT_NE(pressure, -1);
    const int pressureIndex =
        CVariableManager::Instance()->CollectSimulationVariables(simulationId, false).indexOf(pressure);
    ASSERT_GE(pressureIndex, 0);
    widget->ScalarCombo()->setCurrentIndex(pressureIndex);
    ASSERT_EQ(filter->SelectedScalar(), pressure);

    // The zone fitted into the narrowed 3D pane.
    ASSERT_TRUE(ChooseCommand(*m_Window, "Reset View"));
    ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
    ASSERT_TRUE(PointsOutsideView(*m_View, QVector<DVector3D>(zone.nodes.begin(), zone.nodes.end())).isEmpty());

    // The cell of the first wall face holding each wall node.
    const std::vector<size_t> owners = Cells::WallCells(zone);
    std::map<qint64, size_t> firstFaceCell;
    for (const CCgnsWriter::SSection &section : zone.sections) {
        const size_t corners = section.elementType == CGNS_ENUMV(TRI_3) ? 3 : 4;
        for (size_t at = 0; section.name == "wall" && at + corners <= section.connectivity.size(); at += corners)
            for (size_t k = 0; k < corners; ++k)
                firstFaceCell.emplace(section.connectivity[at + k], owners.at(at / corners));
    }
    // The mean of the cells around each node, at the first time.
    std::map<qint64, std::pair<double, int>> around;
    const std::vector<std::vector<qint64>> cells = Cells::Cells(zone);
    for (size_t e = 0; e < cells.size(); ++e)
        for (const qint64 node : cells[e]) {
            around[node].first += pressures.front().at(e);
            ++around[node].second;
        }
    // Each wall node picked after "Add Point".
    std::vector<size_t> pickedCells;
    int meansApart = 0;
    for (const auto &[node, cell] : firstFaceCell) {
        meansApart += around[node].first / around[node].second != pressures.front().at(cell);
        const DVector3D &at = zone.nodes.at(size_t(node - 1));
        SCOPED_TRACE("wall node " + std::to_string(node));
        ASSERT_TRUE(WaitUntil([&] { return Render(m_View) > 0; }));
        const QPoint pixel = m_View->ProjectToWidget(at);
        SendMouse(m_View, QEvent::MouseMove, pixel, Qt::NoButton, Qt::NoButton);
        m_View->ProbeAtCursor();
        const DVector3D &probed = m_View->GetProbePosition();
        ASSERT_TRUE(m_View->IsProbeFound() && probed.x == at.x && probed.y == at.y && probed.z == at.z);
        QTest::mouseClick(widget->AddPointButton(), Qt::LeftButton);
        ASSERT_TRUE(filter->IsPickPending());
        QTest::mouseClick(m_View, Qt::LeftButton, Qt::NoModifier, pixel);
        ASSERT_FALSE(filter->IsPickPending());
        pickedCells.push_back(cell);
    }
    // Where the node mean differs from the face's cell, it is not read.
    EXPECT_GT(meansApart, 0);
    ASSERT_EQ(filter->Points().size(), int(pickedCells.size()));
    ASSERT_EQ(widget->Chart()->Series().size(), int(pickedCells.size()));
    for (size_t p = 0; p < pickedCells.size(); ++p) {
        QVector<double> x;
        QVector<double> y;
        filter->GetSeries(qint64(p), x, y);
        QtCharts::QLineSeries *series = widget->Chart()->Series().at(int(p));
        ASSERT_EQ(series->count(), 3);
        for (int t = 0; t < 3; ++t) {
            EXPECT_DOUBLE_EQ(y.value(t), pressures[size_t(t)].at(pickedCells[p])) << "point " << p << " time " << t;
            EXPECT_DOUBLE_EQ(series->at(t).y(), y.value(t));
        }
    }
    m_View->makeCurrent();
}

INSTANTIATE_TEST_SUITE_P(Walls, CgnsCellFieldHistoryWindowTest,
                         testing::Values(SCase{"Tetra4", [] { return Cells::Tetrahedra(2); }},
                                         SCase{"Hexa8", [] { return Cells::Hexahedra(4); }}),
                         [](const testing::TestParamInfo<SCase> &info) { return std::string(info.param.name); });
