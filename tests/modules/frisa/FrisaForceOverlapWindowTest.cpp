// Suggested force overlaps in the real main window: a grid of two blocks
// whose Kmin faces lie 1e-4 apart is imported, "Tools" > "Possible Force
// Overlap..." searches it, Create turns the suggestion into a force overlap
// that the item panel lists and opens in its dock on a double-click and the
// exported geometry file declares, and
// "Undo" takes it away again.
#include "support/gui/CModuleWindowFixture.h"

#include "gui/mainwindow/CMainWindow.h"
#include "gui/mainwindow/ProductVersion.h"
#include "gui/panels/CItemPanel.h"
#include "modules/frisa/docks/chimera/CForcingDataDock.h"
#include "modules/frisa/docks/chimera/CPossibleForceOverlapDock.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "support/io/CPlot3DWriter.h"
#include "support/modules/frisa/FrisaWindowSteps.h"

#include <QAction>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QTreeWidget>

namespace
{
// A 5 x 4 x 3 block of unit cells from (1, 1, 1), and a 5 x 2 x 3 block
// from (3, 2, 1 + 1e-4) with cells 0.5 deep along K: only the Kmin faces
// lie on one another, over I 3..5 and J 2..3 of the first block.
SPlot3DTestBlock Block(const IVector3D &dims, const DVector3D &origin, double kStep)
{
    SPlot3DTestBlock block;
    block.dims = dims;
    // One array each for X, Y and Z, made up front because the loops below append to them by
    // index.
    block.arrays.assign(3, {});
    for (qint64 k = 0; k < dims.k; ++k)
        for (qint64 j = 0; j < dims.j; ++j)
            for (qint64 i = 0; i < dims.i; ++i) {
                block.arrays[0].push_back(origin.x + double(i));
                block.arrays[1].push_back(origin.y + double(j));
                // Only K is scaled. The second block, from 1.0001 with a step of 0.5, has its K
                // layers at 1.0001, 1.5001 and 2.0001, so just the first one comes within 1e-3 of
                // a K layer of the first block.
                block.arrays[2].push_back(origin.z + kStep * double(k));
            }
    return block;
}

// Each test gets its own window, folder and grid file, so both import the blocks anew and start
// from the same undo history.
class FrisaForceOverlapWindowTest : public CModuleWindowFixture
{
protected:
    // Writes the two blocks to a grid file and imports it through the menu. Returns an empty list
    // when the menu entry is not found or the file can't be written, so callers check for two
    // zones before they use one.
    QVector<CZone *> ImportBlocks(const ISimulation &simulation)
    {
        // Kept in a member because the exported geometry file names the grid, and the comparison
        // with the expected file needs the same path.
        m_Grid = QDir(m_Folder.path()).filePath("stack.x");
        const std::vector<SPlot3DTestBlock> blocks{Block({5, 4, 3}, {1, 1, 1}, 1.0),
                                                   Block({5, 2, 3}, {3, 2, 1.0001}, 0.5)};
        QAction *import = ShownMenuPath(*m_Window, {"File", "Import", "Plot3D..."});
        if (!import || !CPlot3DWriter::WriteFile(m_Grid, CPlot3DWriter::SOptions{}, blocks))
            return {};
        // The answers are queued before the import is triggered, in the order it asks: first the
        // file, then the blocks, where rows 0 and 1 take both.
        CScriptedPromptService prompts;
        prompts.Answer(QStringList{m_Grid});
        prompts.Answer(QVariantMap{{QStringLiteral("rows"), QVariantList{0, 1}}});
        import->trigger();
        QCoreApplication::processEvents();
        QVector<CZone *> zones;
        for (CItem *item : simulation.GetItemList(CZone::kItemType))
            zones.append(dynamic_cast<CZone *>(item));
        return zones;
    }

    // No entry under the panel's force-overlap heading, none for a
    // suggestion's selectables, and a count-free heading.
    void ExpectNoForceOverlapListed(const CItemPanel &panel, const CFrisaSimulation &simulation)
    {
        // A panel without the heading passes too; if the heading is there, it must be childless
        // and its text must carry no count.
        if (const QTreeWidgetItem *heading = panel.FindHeading(CForcing::kCategory)) {
            EXPECT_EQ(heading->childCount(), 0);
            EXPECT_EQ(heading->text(0), "Force Overlap");
        }
        // Suggestions have ids of their own although they are not in the item list, so their
        // selectables are looked up by id and none may have an entry.
        for (const std::unique_ptr<CForcing> &candidate : simulation.GetForceOverlapCandidates()) {
            for (const ISelectable *selectable : CSelectableManager::Instance()->GetItemSelectables(
                     m_nViewId, simulation.GetSimulationId(), candidate->GetId(), -1))
                EXPECT_EQ(panel.FindCategoryEntry(selectable), nullptr);
        }
    }

    // Gives null when no child has that type and object name.
    template <class T> T *Child(const QWidget &parent, const char *name)
    {
        return parent.findChild<T *>(QString::fromLatin1(name));
    }

    QTemporaryDir m_Folder;
    QString m_Grid;
};

TEST_F(FrisaForceOverlapWindowTest, ASearchedSuggestionBecomesAForceOverlapOfTheInputFile)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    const QVector<CZone *> zones = ImportBlocks(*simulation);
    ASSERT_EQ(zones.size(), 2);

    QAction *entry = ShownMenuPath(*m_Window, {"Tools", "Possible Force Overlap..."});
    ASSERT_NE(entry, nullptr);
    ASSERT_TRUE(entry->isEnabled());
    entry->trigger();
    QCoreApplication::processEvents();
    auto *dock = m_Window->findChild<CPossibleForceOverlapDock *>();
    ASSERT_NE(dock, nullptr);
    ASSERT_TRUE(dock->isVisible());
    auto *list = Child<QTreeWidget>(*dock, "m_pForcingList");
    ASSERT_NE(list, nullptr);

    // The empty distance field searches with its placeholder, 1e-3.
    CScriptedPromptService prompts;
    // Queued before the click, because the search asks for confirmation while it runs.
    prompts.Answer(int(QMessageBox::Yes));
    Child<QPushButton>(*dock, "m_pSearchB")->click();
    // This prompt service was made after the import, so its titles hold the search's question
    // alone.
    EXPECT_EQ(prompts.Titles(), QStringList{"Search Duration"});
    ASSERT_EQ(list->topLevelItemCount(), 1);
    EXPECT_EQ(list->topLevelItem(0)->text(0), zones[0]->GetDisplayName());
    EXPECT_EQ(list->topLevelItem(0)->text(1), zones[1]->GetDisplayName());
    // A suggestion is no item of the panel before Create.
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    // One suggestion exists at this point, so its selectables are looked up as well as the
    // heading.
    ExpectNoForceOverlapListed(*panel, *simulation);

    list->topLevelItem(0)->setSelected(true);
    auto *create = Child<QPushButton>(*dock, "m_pCreateB");
    ASSERT_TRUE(create->isEnabled());
    // Read right before the click so that the difference counts Create alone. It must be a single
    // step for the one Undo at the end to remove the force overlap and keep the zones.
    const int undoSteps = simulation->GetUndoCount();
    create->click();
    QCoreApplication::processEvents();
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_EQ(simulation->GetUndoCount(), undoSteps + 1);

    const QVector<CItem *> forcings = simulation->GetItemList(CForcing::kItemType);
    ASSERT_EQ(forcings.size(), 1);
    const auto *forcing = dynamic_cast<const CForcing *>(forcings.first());
    EXPECT_EQ(forcing->GetInt(QStringLiteral("OverlapMethod"), 2), 2);
    EXPECT_FALSE(forcing->GetBool(QStringLiteral("IsSuggest"), false));
    // Side 0 the smaller range: 3 x 2 nodes of the second block against 3 x 2 of the first keeps the order.
    EXPECT_EQ(forcing->GetSideZoneId(0), zones[0]->GetId());
    // Ranges are node indices from 1. The faces share X 3..5 and Y 2..3: in the first block, which
    // starts at (1, 1), that is I 3..5 and J 2..3; in the second, which starts at (3, 2), it is I
    // 1..3 and J 1..2. K is 1 on both sides, the Kmin faces.
    EXPECT_EQ(forcing->GetSideMin(0), (IVector3D{3, 2, 1}));
    EXPECT_EQ(forcing->GetSideMax(0), (IVector3D{5, 3, 1}));
    EXPECT_EQ(forcing->GetSideMin(1), (IVector3D{1, 1, 1}));
    EXPECT_EQ(forcing->GetSideMax(1), (IVector3D{3, 2, 1}));
    EXPECT_TRUE(zones[1]->GetDependedItemIds().contains(forcing->GetId()));

    // Listed in the simulation's items.
    ASSERT_NE(forcing->GetMainSelectable(m_nViewId), nullptr);
    EXPECT_NE(panel->FindCategoryEntry(forcing->GetMainSelectable(m_nViewId)), nullptr);
    ASSERT_TRUE(DoubleClickItemPanelEntry(*panel, forcing->GetMainSelectable(m_nViewId)));
    auto *forcingDock = m_Window->findChild<CForcingDataDock *>();
    ASSERT_NE(forcingDock, nullptr);
    EXPECT_TRUE(forcingDock->isVisible());
    // The two name buttons follow the side order, side 0 first.
    EXPECT_EQ(Child<QToolButton>(*forcingDock, "m_pName1TB")->text(), zones[0]->GetDisplayName());
    EXPECT_EQ(Child<QToolButton>(*forcingDock, "m_pName2TB")->text(), zones[1]->GetDisplayName());
    EXPECT_EQ(Child<QComboBox>(*forcingDock, "m_pOverlapMethodCB")->currentText(), "Project");

    const QString path = QDir(m_Folder.path()).filePath("case");
    // Goes to the same prompt service as the search, whose answer is already used up. The path is
    // a base name: the geometry file gets "_geometry" appended.
    prompts.Answer(QStringList{path});
    QAction *export_ = ShownMenuPath(*m_Window, {"File", "Export", "Input File..."});
    ASSERT_NE(export_, nullptr);
    export_->trigger();
    QCoreApplication::processEvents();
    // The version and the temporary grid path vary between builds and runs, so the expected file
    // holds placeholders for them.
    ExpectInputFileLines(path + "_geometry", QStringLiteral(MORVA_TEST_DATA_DIR "/frisa/force_overlap_geometry"),
                         {{"<version>", QLatin1String(kProductVersion)}, {"<grid>", m_Grid}});

    QAction *undo = WindowAction(*m_Window, QStringLiteral("Undo"));
    ASSERT_NE(undo, nullptr);
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(simulation->GetItemList(CForcing::kItemType).isEmpty());
    // The import is an undo step of its own, so the zones outlive this Undo.
    EXPECT_EQ(simulation->GetItemList(CZone::kItemType).size(), 2);
}

} // namespace

TEST_F(FrisaForceOverlapWindowTest, SuggestionsOfZonesThatAnUndoTookAwayLeaveTheDock)
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(NewSimulation("Frisa"));
    ASSERT_NE(simulation, nullptr);
    ASSERT_EQ(ImportBlocks(*simulation).size(), 2);
    QAction *entry = ShownMenuPath(*m_Window, {"Tools", "Possible Force Overlap..."});
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    QCoreApplication::processEvents();
    auto *dock = m_Window->findChild<CPossibleForceOverlapDock *>();
    ASSERT_NE(dock, nullptr);
    auto *list = Child<QTreeWidget>(*dock, "m_pForcingList");
    CScriptedPromptService prompts;
    prompts.Answer(int(QMessageBox::Yes));
    Child<QPushButton>(*dock, "m_pSearchB")->click();
    ASSERT_EQ(list->topLevelItemCount(), 1);
    ASSERT_EQ(simulation->GetForceOverlapCandidates().size(), 1u);
    // Taken before the undo, because the simulation owns the suggestion and destroys it along with
    // the zones; afterwards only the id can be used to look for leftover selectables.
    const qint64 candidateId = simulation->GetForceOverlapCandidates().front()->GetId();

    // The import's undo takes the zones, and with them the suggestion.
    QAction *undo = WindowAction(*m_Window, QStringLiteral("Undo"));
    ASSERT_NE(undo, nullptr);
    // The search adds no undo step, so the last step is still the import.
    undo->trigger();
    QCoreApplication::processEvents();
    EXPECT_TRUE(simulation->GetItemList(CZone::kItemType).isEmpty());
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(simulation->GetForceOverlapCandidates().empty());
    EXPECT_TRUE(CSelectableManager::Instance()
                    ->GetItemSelectables(-1, simulation->GetSimulationId(), candidateId, -1)
                    .isEmpty());
    CItemPanel *panel = FindItemPanel(*m_Window, m_nViewId, simulation->GetSimulationId());
    ASSERT_NE(panel, nullptr);
    // No suggestions are left to loop over, so this checks the heading.
    ExpectNoForceOverlapListed(*panel, *simulation);
    // With the list empty there is no row to create from.
    EXPECT_FALSE(Child<QPushButton>(*dock, "m_pCreateB")->isEnabled());
}
