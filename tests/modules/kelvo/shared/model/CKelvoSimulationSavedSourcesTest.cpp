// The saved source selections of a Kelvo simulation: invalid lists refused,
// moved sources found again beside the simulation file, and structural
// sources that are gone when the simulation opens.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "modules/kelvo/model/points/CAeroPointsItem.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QDir>
#include <QFile>

namespace
{
using Writer = CUnstructuredCgnsWriter;

using CKelvoSimulationSavedSourcesTest = CKelvoSourceScene;

TEST_F(CKelvoSimulationSavedSourcesTest, SavedListsOfUnequalLengthOrBadTimesAreRefused)
{
    struct SCase
    {
        const char *name;
        // The start of the settings' names, which also decides which restore method is called:
        // "Selected" leads to SelectedSourceFiles and RestoreSelectedSources().
        const char *family;
        QStringList times;
        const char *message;
    };
    // Three files each time, so two times are too few; a repeated time would put two files at one
    // frame.
    const QStringList files{Path("a.cgns"), Path("b.cgns"), Path("c.cgns")};
    const SCase cases[] = {
        {"selected, two times", "Selected", {"1", "2"}, "Invalid saved CGNS source selection."},
        {"selected, a letter", "Selected", {"1", "2x", "3"}, "Invalid saved CGNS source selection."},
        {"selected, a repeat", "Selected", {"1", "2", "1"}, "Invalid saved CGNS source selection."},
        {"structural, two times", "Structural", {"1", "2"}, "Invalid saved structural source list."},
        {"structural, a repeat", "Structural", {"1", "1", "3"}, "Invalid saved structural source times."},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString family = c.family;
        m_pSimulation->SetStringList(family + "SourceFiles", files, {});
        m_pSimulation->SetStringList(family + "SourceTimes", c.times, {});
        // The count before the call lets the test insist on exactly one new prompt.
        const int before = m_pPrompts->Prompts().size();
        EXPECT_FALSE(family == "Selected" ? m_pSimulation->RestoreSelectedSources()
                                          : m_pSimulation->RestoreStructuralSources(false));
        ASSERT_EQ(m_pPrompts->Prompts().size(), before + 1);
        EXPECT_EQ(Boxes().last(), QString("Analyze Error: ") + c.message);
        // A refused list stays in the simulation as it was saved; refusing it does not erase the
        // user's selection.
        EXPECT_EQ(m_pSimulation->GetStringList(family + "SourceFiles", {}), files);
        EXPECT_EQ(m_pSimulation->GetItemCount(), 0);
        // The files are emptied so that the list of one family is not still set while the other
        // family's cases run.
        m_pSimulation->SetStringList(family + "SourceFiles", {}, {});
    }
}

TEST_F(CKelvoSimulationSavedSourcesTest, MovedSelectedSourcesAreFoundBesideTheSimulationFile)
{
    QDir root(m_Folder.path());
    ASSERT_TRUE(root.mkpath("old/run"));
    const QString source = root.filePath("old/run/flow.t1.cgns");
    ASSERT_TRUE(Writer::WriteZones(source, {Writer::FlowZone("zone", {"Wall"})}));
    // The file path has to be set before the sources are saved, because the relative entries count
    // from its folder: old/run/flow.t1.cgns becomes run/flow.t1.cgns beside old/case.morva.
    m_pSimulation->SetFilePath(root.filePath("old/case.morva"));
    m_pSimulation->SetDirectory(root.filePath("old/run"));
    m_pSimulation->SaveSelectedSources({{1, source}}, false);
    EXPECT_EQ(m_pSimulation->GetStringList("SelectedSourceRelativeFiles", {}), QStringList{"run/flow.t1.cgns"});
    // The fallback is true, so the false can only come from what SaveSelectedSources stored.
    EXPECT_FALSE(m_pSimulation->GetBool("SelectedSourceMovingGrid", true));

    // The simulation file's folder and its sources move together: the saved absolute path no
    // longer exists, while run/flow.t1.cgns still fits beside the new file.
    ASSERT_TRUE(root.rename("old", "new"));
    // The new path has to be known before reading, since it is the base from which the relative
    // entries are tried.
    m_pSimulation->SetFilePath(root.filePath("new/case.morva"));
    QStringList missing;
    KelvoFrameMap sources;
    ASSERT_TRUE(m_pSimulation->ReadSelectedSources(&missing, sources));
    const QString moved = root.filePath("new/run/flow.t1.cgns");
    EXPECT_TRUE(missing.isEmpty());
    EXPECT_EQ(sources, (KelvoFrameMap{{1, moved}}));
    // Reading also stores what it found: the saved list now holds the new path and the directory
    // has moved from old/run to new/run.
    EXPECT_EQ(m_pSimulation->GetStringList("SelectedSourceFiles", {}), QStringList{moved});
    EXPECT_EQ(m_pSimulation->GetDirectory(), root.filePath("new/run"));
}

TEST_F(CKelvoSimulationSavedSourcesTest, GoneStructuralSourcesOpenTheItemsWithoutDataAndSaySoOnce)
{
    const QString source = WriteCgns("case.cgns", {Writer::FlowZone("cfd-wing-l", {"Wall", "inflow"}),
                                                    Writer::PointZone("STRUCT_Wing_L", {{0, 0, 0}})});
    m_pSimulation->SetFilePath(Path("case.morva"));
    ASSERT_TRUE(m_pSimulation->LoadCgnsSources({{0, source}}, false, {}));
    // The record is taken while the source exists, so it describes both items; only afterwards
    // does the file disappear.
    const QByteArray record = m_pSimulation->Save();
    ASSERT_TRUE(QFile::remove(source));

    Renew();
    m_pSimulation->SetFilePath(Path("case.morva"));
    ASSERT_TRUE(m_pSimulation->Load(record, -1));
    EXPECT_TRUE(Boxes().isEmpty()) << Boxes().join("\n").toStdString();
    // The whole list is compared, so a repeated text would fail; no box is shown either, because
    // opening goes on without the source.
    EXPECT_EQ(StatusTexts(), QStringList{QString("Structural CGNS sources are unavailable (%1). The saved items were "
                                                 "opened without grid or solution data.")
                                             .arg(source)});
    EXPECT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    EXPECT_EQ(m_pSimulation->GetItemList(CAeroPointsItem::kItemType).size(), 1);
    // The block and the points come from the record alone; times would need the frames, so there
    // are none.
    EXPECT_EQ(m_pSimulation->GetTimeCount(), 0);
}
} // namespace

namespace
{
TEST_F(CKelvoSimulationSavedSourcesTest, ASavedStructuralSelectionLoadsAgainWithItsWallLists)
{
    const QString source = WriteCgns("case.cgns", {Writer::FlowZone("cfd-wing-l", {"Wall", "inflow"}),
                                                    Writer::PointZone("STRUCT_Wing_L", {{0, 0, 0}})});
    // The map gives each boundary name a wall flag, and the load saves the names split into two
    // lists by that flag.
    ASSERT_TRUE(m_pSimulation->LoadCgnsSources({{0, source}}, false, {{"inflow", false}, {"Wall", true}}));
    EXPECT_EQ(m_pSimulation->GetStringList("StructuralSourceWallBCs", {}), QStringList{"Wall"});
    EXPECT_EQ(m_pSimulation->GetStringList("StructuralSourceNonWallBCs", {}), QStringList{"inflow"});

    // Reusing the items makes none and leaves the wall lists alone.
    m_pSimulation->SetStringList("StructuralSourceWallBCs", {"Wall", "inflow"}, {});
    // The times are dropped but the items stay, so the single time counted below must come from
    // the second load.
    m_pSimulation->ClearTimes();
    ASSERT_TRUE(m_pSimulation->LoadCgnsSources({{0, source}}, true, {}));
    // The two items are the block and its structural points; a load that did not reuse them would
    // end with four.
    EXPECT_EQ(m_pSimulation->GetItemCount(), 2);
    EXPECT_EQ(m_pSimulation->GetTimeCount(), 1);
    // The list edited by hand is still there, which leaves "inflow" in the wall list and in the
    // other one too.
    EXPECT_EQ(m_pSimulation->GetStringList("StructuralSourceWallBCs", {}), (QStringList{"Wall", "inflow"}));

    // Reloaded from scratch, a name in both lists is a wall.
    m_pSimulation->DeleteAllItems();
    m_pSimulation->ClearTimes();
    // With no items left, the restore has to make them from the saved files and wall lists.
    ASSERT_TRUE(m_pSimulation->RestoreStructuralSources(false)) << Boxes().join("\n").toStdString();
    const auto *block = dynamic_cast<const CUnsBlock *>(m_pSimulation->GetItemList(CUnsBlock::kItemType).value(0));
    ASSERT_NE(block, nullptr);
    // Each boundary has to read as type 0, so "inflow", which is named in both lists, gets the
    // same type as "Wall".
    for (const qint64 bcId : block->GetBCIds())
        EXPECT_EQ(block->GetInt(QString("BC.%1.BCType").arg(bcId), 0), 0) << bcId;
    EXPECT_EQ(m_pSimulation->GetItemList(CAeroPointsItem::kItemType).size(), 1);
}
} // namespace
