// The boundary conditions of a structured CGNS folder analysed in the real
// window: listed with their names and types, and those that lie on no face
// of their zone left out and told.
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

#include <QPlainTextEdit>
#include <QTreeWidgetItem>

namespace
{
using Writer = CCgnsWriter;

class CgnsStructuredBoundariesWindowTest : public CCgnsAnalyzeWindowFixture
{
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

    CScriptedPromptService prompts;
    auto *simulation = dynamic_cast<CCgnsStructSimulation *>(Analyze(folder, prompts));
    ASSERT_NE(simulation, nullptr) << Boxes(prompts).join('\n').toStdString();
    EXPECT_TRUE(Boxes(prompts).isEmpty()) << Boxes(prompts).join('\n').toStdString();
    const QVector<CItem *> blocks = simulation->GetItemList(0);
    ASSERT_EQ(blocks.size(), 2);
    // Only the wall becomes a boundary of the blocks.
    const auto *withWall = dynamic_cast<const CBlock *>(blocks[0]);
    const auto *tail = dynamic_cast<const CBlock *>(blocks[1]);
    ASSERT_TRUE(withWall && tail);
    ASSERT_EQ(withWall->GetBoundarySurfaces().size(), 1);
    EXPECT_EQ(withWall->GetBoundarySurfaces()[0].conditionName, "wall");
    EXPECT_TRUE(tail->GetBoundarySurfaces().isEmpty());

    auto *terminal = dynamic_cast<CTerminalDockWidget *>(m_Window->GetCommonDock(CommonDock_e::Terminal));
    ASSERT_NE(terminal, nullptr);
    const QString told = terminal->m_pTextBox->toPlainText();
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
