// "Analyze..." > "CGNS" of an unstructured result, a surface of it dragged
// from the item panel onto a "Custom 2D" chart of the analysis window: the
// solution filter the drop makes shows its kind in the "Type" row of the
// window's "Properties", as the other filters do, and a line typed on a
// wall samples a cell-centred field with the values of the cells its
// samples lie on.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "analysis/CAnalysisWindow.h"
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"
#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/sampling/CSolutionDataFilter.h"
#include "data/variables/CVariableManager.h"
#include "gui/docks/CommonDocks.h"
#include "gui/docks/sections/CCoordinateSurfaceDataDock.h"
#include "gui/widgets/CLineEdit.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "support/analysis/AnalysisReset.h"
#include "support/io/CellFieldCgnsFiles.h"

#include <QLineEdit>
#include <QMimeData>
#include <QSpinBox>
#include <QTableWidget>
#include <QTest>

#include <cgnslib.h>

#include <algorithm>
#include <cmath>

namespace
{
// The face of the zone's "wall" section (from 0) whose polygon, in the
// plane z = 0, holds (x, y) inside; -1 for none.
qint64 WallFaceAt(const CCgnsWriter::SZone &zone, double x, double y)
{
    for (const CCgnsWriter::SSection &section : zone.sections) {
        const size_t corners = section.elementType == CGNS_ENUMV(TRI_3) ? 3 : 4;
        if (section.name != "wall")
            continue;
        for (size_t at = 0; at + corners <= section.connectivity.size(); at += corners) {
            int positive = 0;
            for (size_t k = 0; k < corners; ++k) {
                const DVector3D &a = zone.nodes.at(size_t(section.connectivity[at + k] - 1));
                const DVector3D &b = zone.nodes.at(size_t(section.connectivity[at + (k + 1) % corners] - 1));
                positive += (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x) > 0.0 ? 1 : 0;
            }
            if (positive == 0 || positive == int(corners))
                return qint64(at / corners);
        }
    }
    return -1;
}

// Every face of the zone's "wall" section (from 0) whose polygon, in the
// plane z = 0, holds (x, y) inside or on its border.
std::vector<qint64> WallFacesHolding(const CCgnsWriter::SZone &zone, double x, double y)
{
    std::vector<qint64> faces;
    for (const CCgnsWriter::SSection &section : zone.sections) {
        const size_t corners = section.elementType == CGNS_ENUMV(TRI_3) ? 3 : 4;
        if (section.name != "wall")
            continue;
        for (size_t at = 0; at + corners <= section.connectivity.size(); at += corners) {
            int positive = 0;
            int negative = 0;
            for (size_t k = 0; k < corners; ++k) {
                const DVector3D &a = zone.nodes.at(size_t(section.connectivity[at + k] - 1));
                const DVector3D &b = zone.nodes.at(size_t(section.connectivity[at + (k + 1) % corners] - 1));
                const double side = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                positive += side > 1e-9 ? 1 : 0;
                negative += side < -1e-9 ? 1 : 0;
            }
            if (positive == 0 || negative == 0)
                faces.push_back(qint64(at / corners));
        }
    }
    return faces;
}

class CgnsSolutionFilterWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    void TearDown() override
    {
        ResetAnalysis();
        CCgnsAnalyzeWindowFixture::TearDown();
    }

    // The surface selected in the item panel and dragged onto a new
    // "Custom 2D" chart, shown in the window's "Properties"; the filter
    // the drop makes, null when a step fails.
    CSolutionDataFilter *DropOnCustomChart(ISelectable *surface, qint64 simulationId,
                                           CScriptedPromptService &prompts)
    {
        CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulationId);
        if (panel == nullptr || !ClickItemPanelEntries(*panel, {surface}))
            return (ADD_FAILURE() << "the item panel has no entry of the surface", nullptr);
        const std::unique_ptr<QMimeData> drag = ItemPanelSelectionDrag(*panel);
        QAction *show = FindWindowCommand(*m_Window, "Analyze Window");
        if (drag == nullptr || show == nullptr)
            return (ADD_FAILURE() << "no drag from the item panel or no \"Analyze Window\" command", nullptr);
        show->trigger();
        m_Analysis =
            qobject_cast<CAnalysisWindow *>(CWidgetManager::Instance()->Find(CWidgetManager::AnalysisWindowType));
        QAction *custom = m_Analysis ? FindMenuAction(*m_Analysis, "Custom 2D") : nullptr;
        if (custom == nullptr)
            return (ADD_FAILURE() << "no \"Custom 2D\" command", nullptr);
        custom->trigger();
        m_Chart = CAnalyzeItemManager::Instance()->AnalyzeItems().first();
        // The chart asks for its two coordinates: the first two offered.
        prompts.SetOnPrompt([&prompts](const CScriptedPromptService::SPrompt &prompt) {
            if (prompt.kind == "list")
                prompts.Answer(QVariantMap{{"rows", QVariantList{0, 1}}});
        });
        if (m_Chart->GetType() != 4 || !m_Chart->CanDropMimeData(drag.get()))
            return (ADD_FAILURE() << "the chart takes no drop of the surface", nullptr);
        m_Chart->DropMimeData(drag.get());
        if (m_Chart->DataSourceCount() != 1)
            return (ADD_FAILURE() << "the drop made no data source", nullptr);
        emit m_Chart->SignalItemActivated(m_Chart->GetId());
        m_Analysis->PropertyDock()->DataSourceTable()->selectRow(0);
        return dynamic_cast<CSolutionDataFilter *>(
            CDataFilterManager::Instance()->FindDataFilter(m_Chart->DataSourceFilterId(0)));
    }

    // The simulation's boundary patch in the view; null for none.
    ISelectable *Wall(qint64 simulationId) const
    {
        for (ISelectable *selectable :
             CSelectableManager::Instance()->GetSelectableList(m_View->m_nViewId, simulationId))
            if (dynamic_cast<CUnstructuredBCSelectable *>(selectable))
                return selectable;
        return nullptr;
    }

    // The filter row's editor in the shown "Properties".
    CCustomDataWidget *FilterEditor(const QString &name)
    {
        return m_Analysis->PropertyDock()->Editor(CAnalyzeItemPropertyDock::FilterPack, name);
    }

    CAnalysisWindow *m_Analysis = nullptr;
    CAnalyzeItem *m_Chart = nullptr;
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
    ASSERT_NE(DropOnCustomChart(surfaces.first(), simulationId, prompts), nullptr);
    ASSERT_EQ(m_Analysis->PropertyDock()->ShownItemId(), m_Chart->GetId());
    CCustomDataWidget *type = FilterEditor("TypeText");
    ASSERT_NE(type, nullptr);
    ASSERT_FALSE(type->LineEdits().isEmpty());
    EXPECT_EQ(type->LineEdits().first()->text(), "Solution");
    m_View->makeCurrent();
}

TEST_F(CgnsSolutionFilterWindowTest, ALineOnAWallSamplesACellCentredFieldWithItsCellsValues)
{
    namespace Cells = CellFieldCgnsFiles;
    struct SCase
    {
        const char *name;
        CCgnsWriter::SZone zone;
        // Nodes along x of the zone's lattice; the line, on the wall (z = 0),
        // crosses no face's edge at a sample.
        int nodesAlongX;
        QString from;
        QString to;
    };
    // Pressure -500 .. 5000 over the cells, Temperature 300 + x + nodesAlongX * y
    // on the wall's nodes.
    const SCase cases[] = {
        {"four HEXA_8 cubes, QUAD_4 wall", Cells::WithFields(Cells::Hexahedra(4), true), 5, "0.1, 0.5, 0",
         "3.6, 0.5, 0"},
        {"2 x 2 x 2 cubes of TETRA_4, TRI_3 wall", Cells::WithFields(Cells::Tetrahedra(2), false), 3,
         "0.1, 0.3, 0", "1.8, 0.3, 0"},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> pressures;
        CScriptedPromptService prompts;
        ISimulation *simulation =
            AnalyzeCellZone(Folder(QStringLiteral("cells%1").arg(n++)), c.zone, pressures, prompts);
        ASSERT_NE(simulation, nullptr);
        const qint64 simulationId = simulation->GetSimulationId();
        ISelectable *wall = Wall(simulationId);
        ASSERT_NE(wall, nullptr);
        CSolutionDataFilter *filter = DropOnCustomChart(wall, simulationId, prompts);
        ASSERT_NE(filter, nullptr);

        // The line's end points and sample count typed in "Properties".
        const auto type = [this](const QString &row, const QString &text) {
            CCustomDataWidget *editor = FilterEditor(row);
            ASSERT_NE(editor, nullptr);
            QWidget *field = row == "NumSamples" ? static_cast<QWidget *>(editor->SpinBoxes().value(0))
                                                 : static_cast<QWidget *>(editor->LineEdits().value(0));
            ASSERT_NE(field, nullptr);
            field->setFocus();
            if (auto *spin = qobject_cast<QSpinBox *>(field))
                spin->selectAll();
            else
                static_cast<QLineEdit *>(field)->selectAll();
            QTest::keyClicks(field, text);
            QTest::keyClick(field, Qt::Key_Return);
        };
        type("Point1", c.from);
        type("Point2", c.to);
        type("NumSamples", "9");
        ASSERT_EQ(filter->SampleCount, 9);

        const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 2);
        const qint64 temperature = CVariableManager::Instance()->FindByName(simulationId, "Temperature", 1);
        ASSERT_NE(pressure, -1);
        ASSERT_NE(temperature, -1);
        const std::vector<size_t> owners = Cells::WallCells(c.zone);
        for (int sample = 0; sample < 9; ++sample) {
            const double x = filter->Value(sample, -5);
            const double y = filter->Value(sample, -6);
            SCOPED_TRACE("sample at " + std::to_string(x) + ", " + std::to_string(y));
            // Each sample has the value the library reads of the cell of the
            // wall face it lies on; the field at the nodes is still
            // interpolated.
            const qint64 face = WallFaceAt(c.zone, x, y);
            ASSERT_GE(face, 0);
            EXPECT_DOUBLE_EQ(filter->Value(sample, pressure), pressures.at(owners.at(size_t(face))));
            EXPECT_NEAR(filter->Value(sample, temperature), 300.0 + x + c.nodesAlongX * y, 1e-9);
        }
        ResetAnalysis();
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}

// With a coordinate surface across the wall, the wall dropped on the chart
// samples their crossing; a cell-centred field gives each sample the value
// of the cell of a wall face the sample lies on.
TEST_F(CgnsSolutionFilterWindowTest, TheCrossingOfAWallAndACoordinateSurfaceSamplesTheCellsOfItsFaces)
{
    namespace Cells = CellFieldCgnsFiles;
    struct SCase
    {
        const char *name;
        CCgnsWriter::SZone zone;
    };
    // The coordinate surface is x = 1.5, the middle of the zones: through
    // the middle QUAD_4 face alone, and across TRI_3 faces and their edges.
    const SCase cases[] = {
        {"three HEXA_8 cubes, QUAD_4 wall", Cells::WithFields(Cells::Hexahedra(3), true)},
        {"3 x 3 x 3 cubes of TETRA_4, TRI_3 wall", Cells::WithFields(Cells::Tetrahedra(3), false)},
    };
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<double> pressures;
        CScriptedPromptService prompts;
        ISimulation *simulation =
            AnalyzeCellZone(Folder(QStringLiteral("crossing%1").arg(n++)), c.zone, pressures, prompts);
        ASSERT_NE(simulation, nullptr);
        const qint64 simulationId = simulation->GetSimulationId();
        // The surface made over the zone selected in the item panel.
        const QVector<CItem *> blocks = simulation->GetItemList(CUnsBlock::kItemType);
        ASSERT_EQ(blocks.size(), 1);
        CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulationId);
        ASSERT_NE(panel, nullptr);
        ASSERT_TRUE(ClickItemPanelEntries(*panel, {blocks.first()->GetMainSelectable(m_View->m_nViewId)}));
        QAction *createSurface = FindToolBarAction(*m_Window, "Create coordinate surface");
        ASSERT_NE(createSurface, nullptr);
        createSurface->trigger();
        QCoreApplication::processEvents();
        // Moved to x = 1.5 in its dock, opened from its entry.
        const QVector<ISelectable *> surfaces =
            CSelectableManager::Instance()->GetSelectablesByMask(m_View->m_nViewId, simulationId, 4, false);
        ASSERT_EQ(surfaces.size(), 1);
        ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, surfaces.first()));
        auto *dock =
            qobject_cast<CCoordinateSurfaceDataDock *>(m_Window->GetCommonDock(CommonDock_e::CoordinateSurface));
        ASSERT_TRUE(dock != nullptr && dock->isVisible());
        TypeIntoField(*dock->m_pPlaneCurE, "1.5");
        QCoreApplication::processEvents();
        ISelectable *wall = Wall(simulationId);
        ASSERT_NE(wall, nullptr);
        CSolutionDataFilter *filter = DropOnCustomChart(wall, simulationId, prompts);
        ASSERT_NE(filter, nullptr);
        ASSERT_EQ(filter->GetPropertyInt("Type", 0), 1);
        ASSERT_GE(filter->SampleCount, 3);

        const qint64 pressure = CVariableManager::Instance()->FindByName(simulationId, "Pressure", 2);
        ASSERT_NE(pressure, -1);
        const std::vector<size_t> owners = Cells::WallCells(c.zone);
        for (int sample = 0; sample < filter->SampleCount; ++sample) {
            const double x = filter->Value(sample, -5);
            const double y = filter->Value(sample, -6);
            SCOPED_TRACE("sample at " + std::to_string(x) + ", " + std::to_string(y));
            EXPECT_DOUBLE_EQ(x, 1.5);
            const std::vector<qint64> faces = WallFacesHolding(c.zone, x, y);
            ASSERT_FALSE(faces.empty());
            const double value = filter->Value(sample, pressure);
            EXPECT_TRUE(std::any_of(faces.begin(), faces.end(),
                                    [&](qint64 face) { return value == pressures.at(owners.at(size_t(face))); }))
                << value;
        }
        ResetAnalysis();
        CSimulationManager::Instance()->DiscardSimulation(simulationId);
        QCoreApplication::processEvents();
    }
    m_View->makeCurrent();
}
