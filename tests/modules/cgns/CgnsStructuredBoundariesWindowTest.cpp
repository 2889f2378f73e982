// The boundary conditions of a structured CGNS folder analysed in the real
// window: listed with their names and types, those that lie on no face of
// their zone left out and told, and a file one of whose conditions cannot
// be read refused, naming it.
#include "support/modules/cgns/CCgnsAnalyzeWindowFixture.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "gui/docks/CTerminalDockWidget.h"
#include "gui/panels/CItemPanel.h"
#include "io/cgns/file/CCgnsFile.h"
#include "modules/structured/model/CBlock.h"
#include "modules/structured/model/CCgnsStructSimulation.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "support/io/CHostileCgnsReasons.h"

#include <QPlainTextEdit>
#include <QTreeWidgetItem>

namespace
{
using Writer = CCgnsWriter;

class CgnsStructuredBoundariesWindowTest : public CCgnsAnalyzeWindowFixture
{
protected:
    // The folder analysed without a box; null when it is not.
    CCgnsStructSimulation *AnalyzeQuietly(const QString &folder)
    {
        CScriptedPromptService prompts;
        auto *simulation = dynamic_cast<CCgnsStructSimulation *>(Analyze(folder, prompts));
        EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
        return simulation;
    }

    // What Terminal Output shows.
    QString Told() const
    {
        auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
        return terminal == nullptr ? QString() : terminal->m_pTextBox->toPlainText();
    }
};
} // namespace

TEST_F(CgnsStructuredBoundariesWindowTest, StructuredBoundariesAreListedWithTheirNamesAndTypes)
{
    const QString folder = Folder("blocks");
    Writer::SZone first = FlowBlock({5, 4, 3}, {});
    Writer::SBoundaryCondition wing{"Wing", 4, 2, {1, 1, 1, 5, 4, 1}};
    wing.type = 22;
    first.boundaryConditions = {wing};
    Writer::SZone second = FlowBlock({3, 3, 2}, {10.0, 0.0, 0.0});
    // The face J = 3 as a list of its points, as other writers give it.
    Writer::SBoundaryCondition far{"Far", 2, 2, {}};
    far.type = 7;
    for (qint64 k = 1; k <= 2; ++k)
        for (qint64 i = 1; i <= 3; ++i)
            far.points.insert(far.points.end(), {i, 3, k});
    second.boundaryConditions = {far};
    ASSERT_TRUE(Writer::Write(folder + "/blocks.cgns", {Writer::MakeBase({first, second})}));

    CScriptedPromptService prompts;
    auto *simulation = dynamic_cast<CCgnsStructSimulation *>(Analyze(folder, prompts));
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    QStringList rows;
    for (CItem *block : blocks) {
        for (ISelectable *boundary : CSelectableManager::Instance()->GetItemSelectables(
                 m_View->m_nViewId, simulation->GetSimulationId(), block->GetId(), 128)) {
            const auto *shown = dynamic_cast<const CSelectable *>(boundary);
            ASSERT_NE(shown, nullptr);
            rows.append(shown->GetColumnText(0));
            QTreeWidgetItem *entry = panel->FindHierarchyEntry(boundary);
            if (entry == nullptr)
                entry = panel->FindCategoryEntry(boundary);
            ASSERT_NE(entry, nullptr) << shown->GetColumnText(0).toStdString();
            EXPECT_EQ(entry->text(0), shown->GetColumnText(0));
        }
    }
    EXPECT_EQ(rows, (QStringList{"Wing (Wall Viscous)", "Far (Farfield)"}));
    m_View->makeCurrent();
}


// Names holding control characters (a line break, ESC) are listed and told
// with them escaped, as the message boxes show them: a line stays one line.
TEST_F(CgnsStructuredBoundariesWindowTest, ControlCharactersOfNamesAreShownEscaped)
{
    const QString folder = Folder("controls");
    const auto condition = [](const char *name, std::vector<qint64> points) {
        return Writer::SBoundaryCondition{name, CCgnsFile::kPointRange, CCgnsFile::kLocationVertex,
                                          std::move(points)};
    };
    Writer::SZone zone = Writer::Named(FlowBlock({10, 4, 3}, {}), "Hull");
    zone.boundaryConditions = {condition("wall\nside\x1b[31m", {1, 1, 1, 1, 4, 3}),
                               condition("cut\n2", {5, 1, 1, 5, 4, 3})};
    const QString file = folder + "/controls.cgns";
    ASSERT_TRUE(Writer::Write(file, {Writer::MakeBase({zone})}));

    CScriptedPromptService prompts;
    auto *simulation = dynamic_cast<CCgnsStructSimulation *>(Analyze(folder, prompts));
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    CItemPanel *panel = FindItemPanel(*m_Window, m_View->m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 1);
    const QVector<ISelectable *> boundaries = CSelectableManager::Instance()->GetItemSelectables(
        m_View->m_nViewId, simulation->GetSimulationId(), blocks[0]->GetId(), 128);
    ASSERT_EQ(boundaries.size(), 1);
    QTreeWidgetItem *entry = panel->FindHierarchyEntry(boundaries[0]);
    if (entry == nullptr)
        entry = panel->FindCategoryEntry(boundaries[0]);
    ASSERT_NE(entry, nullptr);
    EXPECT_TRUE(entry->text(0).startsWith("wall\\x0Aside\\x1B[31m")) << entry->text(0).toStdString();

    auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
    ASSERT_NE(terminal, nullptr);
    const QString told = terminal->m_pTextBox->toPlainText();
    EXPECT_EQ(told.split('\n').count(QString("Boundary conditions of zone 'Hull' in base 'Base' of %1 that lie on no "
                                            "face of the zone are left out: cut\\x0A2.")
                                        .arg(file)),
              1)
        << told.toStdString();
    m_View->makeCurrent();
}

TEST_F(CgnsStructuredBoundariesWindowTest, StructuredConditionsOffTheZonesFacesAreLeftOutAndToldOncePerZone)
{
    // A 40-point block with a wall at I = 1 and two conditions on the
    // plane I = 5 inside it; a second block with one beyond its nodes (the
    // file lists its zones by name).
    const QString folder = Folder("cut");
    const auto condition = [](const char *name, std::vector<qint64> points) {
        return Writer::SBoundaryCondition{name, CCgnsFile::kPointRange, CCgnsFile::kLocationVertex,
                                          std::move(points)};
    };
    Writer::SZone first = Writer::Named(FlowBlock({40, 4, 3}, {}), "Hull");
    first.boundaryConditions = {condition("wall", {1, 1, 1, 1, 4, 3}), condition("cut", {5, 1, 1, 5, 4, 3}),
                                condition("baffle", {5, 1, 1, 5, 4, 3})};
    Writer::SZone second = Writer::Named(FlowBlock({3, 3, 2}, {50.0, 0.0, 0.0}), "Tail");
    second.boundaryConditions = {condition("far", {4, 1, 1, 4, 3, 2})};
    const QString file = folder + "/cut.cgns";
    ASSERT_TRUE(Writer::Write(file, {Writer::MakeBase({first, second})}));

    CCgnsStructSimulation *simulation = AnalyzeQuietly(folder);
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    // Only the wall becomes a boundary of the blocks.
    const auto *withWall = dynamic_cast<const CBlock *>(blocks[0]);
    const auto *tail = dynamic_cast<const CBlock *>(blocks[1]);
    ASSERT_TRUE(withWall && tail);
    ASSERT_EQ(withWall->GetBoundarySurfaces().size(), 1);
    EXPECT_EQ(withWall->GetBoundarySurfaces()[0].conditionName, "wall");
    EXPECT_TRUE(tail->GetBoundarySurfaces().isEmpty());

    const QString told = Told();
    const QString firstLine = QString("Boundary conditions of zone 'Hull' in base 'Base' of %1 that lie on no face of "
                                      "the zone are left out: cut, baffle.")
                                  .arg(file);
    const QString secondLine =
        QString("Boundary conditions of zone 'Tail' in base 'Base' of %1 that lie on no face of the zone are left "
                "out: far.")
            .arg(file);
    EXPECT_EQ(told.count(firstLine), 1) << told.toStdString();
    EXPECT_EQ(told.count(secondLine), 1) << told.toStdString();
    EXPECT_EQ(told.count("that lie on no face"), 2) << told.toStdString();
}

// A condition at KFaceCenter names faces by their face indices: (1, 1, 1)
// to (2, 2, 1) on a block of 3 x 3 x 2 nodes is the whole face K = 1. A
// point list that fills no index range is left out and told.
TEST_F(CgnsStructuredBoundariesWindowTest, FaceIndicesNameFacesAndScatteredListsAreTold)
{
    const QString folder = Folder("faces");
    Writer::SZone block = Writer::Named(FlowBlock({3, 3, 2}, {}), "Cube");
    block.boundaryConditions = {
        Writer::SBoundaryCondition{"Floor", CCgnsFile::kPointRange, CCgnsFile::kLocationKFaceCenter,
                                   {1, 1, 1, 2, 2, 1}},
        Writer::SBoundaryCondition{"Corners", CCgnsFile::kPointList, CCgnsFile::kLocationVertex, {1, 1, 1, 3, 3, 2}}};
    const QString file = folder + "/faces.cgns";
    ASSERT_TRUE(Writer::Write(file, {Writer::MakeBase({block})}));

    CCgnsStructSimulation *simulation = AnalyzeQuietly(folder);
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 1);
    const auto *cube = dynamic_cast<const CBlock *>(blocks[0]);
    ASSERT_NE(cube, nullptr);
    ASSERT_EQ(cube->GetBoundarySurfaces().size(), 1);
    const BlockFaceBoundary &floor = cube->GetBoundarySurfaces()[0];
    EXPECT_EQ(floor.conditionName, "Floor");
    EXPECT_EQ(std::vector<qint64>({floor.iMin, floor.jMin, floor.kMin, floor.iMax, floor.jMax, floor.kMax}),
              (std::vector<qint64>{1, 1, 1, 3, 3, 1}));

    const QString told = Told();
    EXPECT_EQ(told.count(QString("Boundary conditions of zone 'Cube' in base 'Base' of %1 whose point lists fill no "
                                 "index range of the zone are left out: Corners.")
                             .arg(file)),
              1)
        << told.toStdString();
    m_View->makeCurrent();
}

// A structured file one of whose conditions (its node, GridLocation, point
// set or points) or coordinates cannot be read as the file defines it is
// refused in the Analyze's one box, naming the node and its fault as the
// unstructured readers name it; nothing is made, so no other condition
// takes its faces.
TEST_F(CgnsStructuredBoundariesWindowTest, BlocksWhoseConditionsCannotBeReadAreRefusedNamingTheFault)
{
    int n = 0;
    std::vector<CDamagedCgnsZones::SDamaged> blocks = CHostileCgnsReasons::Blocks();
    for (const CDamagedCgnsZones::SDamaged &read : CHostileCgnsReasons::BlockReads())
        blocks.push_back(read);
    for (const CDamagedCgnsZones::SDamaged &c : blocks) {
        SCOPED_TRACE(c.name);
        const QString folder = Folder(QStringLiteral("block%1").arg(++n));
        ASSERT_TRUE(c.write(folder + "/box.cgns"));
        CScriptedPromptService prompts;
        EXPECT_EQ(Analyze(folder, prompts), nullptr);
        const QStringList boxes = Boxes(prompts);
        ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
        EXPECT_TRUE(boxes.first().startsWith("critical CGNS (Structured): Could not read 'box.cgns' - "))
            << boxes.first().toStdString();
        EXPECT_EQ(boxes.first().count(c.reason), 1) << boxes.first().toStdString();
        EXPECT_TRUE(CSimulationManager::Instance()->GetSimulationIdsOfView(m_View->m_nViewId).isEmpty());
    }
    m_View->makeCurrent();
}

// A GridLocation kept under another label is no location, as the CGNS
// library reads it: "Wall" is a condition at the vertices of the face
// J = 1, beside "Ilo" and "Ihi".
TEST_F(CgnsStructuredBoundariesWindowTest, AGridLocationOfAnotherLabelLeavesItsConditionAtTheVertices)
{
    const QString folder = Folder("relabelled");
    ASSERT_TRUE(CHostileCgnsReasons::WriteRelabelledBlockLocation(folder + "/box.cgns"));
    CCgnsStructSimulation *simulation = AnalyzeQuietly(folder);
    ASSERT_NE(simulation, nullptr);
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 1);
    QStringList rows;
    for (ISelectable *boundary : CSelectableManager::Instance()->GetItemSelectables(
             m_View->m_nViewId, simulation->GetSimulationId(), blocks[0]->GetId(), 128)) {
        const auto *shown = dynamic_cast<const CSelectable *>(boundary);
        ASSERT_NE(shown, nullptr);
        rows.append(shown->GetColumnText(0));
    }
    EXPECT_EQ(rows, (QStringList{"Ilo (Inflow)", "Ihi (Outflow)", "Wall (Wall)"}));
    const auto *block = dynamic_cast<const CBlock *>(blocks[0]);
    ASSERT_NE(block, nullptr);
    ASSERT_EQ(block->GetBoundarySurfaces().size(), 3);
    EXPECT_EQ(block->GetBoundarySurfaces()[2].face, 2);
    m_View->makeCurrent();
}
