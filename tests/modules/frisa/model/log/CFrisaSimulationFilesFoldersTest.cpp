// How a run saves, as the global log echoes it under "## Files & Folders".
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "support/modules/frisa/CGlobalLogFixture.h"

namespace
{
// The fields after the line describe the whole state expected after the read, not just the setting
// the line names, so a line that spills over into another setting fails its case.
struct SFilesCase {
    const char *name;
    const char *line;
    qint64 saveEvery;
    bool overwrite;
    qint64 backups;
    const char *chimeraSave;
    const char *chimeraLoad;
    const char *wallSave;
    const char *wallLoad;
};

class CFrisaSimulationFilesFoldersTest : public CGlobalLogFixture, public ::testing::WithParamInterface<SFilesCase>
{
};

TEST_P(CFrisaSimulationFilesFoldersTest, StoresTheLinesSetting)
{
    const SFilesCase &c = GetParam();
    CSolver &solver = m_pSimulation->GetSolver();
    // The values set here differ from the defaults given as third argument: 7 against 100, false
    // against true and 4 against 1. A setting left alone can thus be told from one put back to its
    // default.
    solver.SetInt("Steps.SaveEvery", 7, 100);
    solver.SetBool("Steps.SaveOverwrite", false, true);
    solver.SetInt("Steps.BackupAmount", 4, 1);
    // With a load name in place, a line that saves must show that it leaves the load name as it
    // was.
    solver.SetString("Chimera.ChimeraLoad", "kept.chim", QString());
    CFrisaRunWriter run;
    run.Zone("z", {2, 2, 2}).Section("## Files & Folders", {c.line});
    ASSERT_TRUE(ReadRun(run));
    ASSERT_TRUE(m_pSimulation->ReadFilesAndFoldersSection());
    EXPECT_EQ(solver.GetInt("Steps.SaveEvery", 100), c.saveEvery);
    EXPECT_EQ(solver.GetBool("Steps.SaveOverwrite", true), c.overwrite);
    // The default 1 is passed again, so a removed value and a stored 1 look alike here: "# backup:
    // 1" passes either way.
    EXPECT_EQ(solver.GetInt("Steps.BackupAmount", 1), c.backups);
    EXPECT_EQ(solver.GetString("Chimera.ChimeraSave", QString()), QString(c.chimeraSave));
    EXPECT_EQ(solver.GetString("Chimera.ChimeraLoad", QString()), QString(c.chimeraLoad));
    EXPECT_EQ(solver.GetString("Chimera.WallDistanceSave", QString()), QString(c.wallSave));
    EXPECT_EQ(solver.GetString("Chimera.WallDistanceLoad", QString()), QString(c.wallLoad));
}

// What follows "->" is the file, colons included, so C:/runs/a.chim stays whole. The chimera label
// must match exactly and chimera.file is ignored, while wall.distance is also found inside
// gis.wall.distance.file. "save" before the arrow picks the save name; "read" or nothing picks the
// load name. Without a number, "save.every: often" leaves the 7 in place.
INSTANTIATE_TEST_SUITE_P(
    Lines, CFrisaSimulationFilesFoldersTest,
    ::testing::Values(
        SFilesCase{"SaveOverwriteDefaults", "# save.every.overwrite: 100 steps", 100, true, 4, "", "kept.chim", "", ""},
        SFilesCase{"SaveEvery50", "# save.every: 50", 50, false, 4, "", "kept.chim", "", ""},
        SFilesCase{"SaveNoNumber", "# save.every: often", 7, false, 4, "", "kept.chim", "", ""},
        SFilesCase{"SaveEmptyValue", "# save.every:", 7, false, 4, "", "kept.chim", "", ""},
        SFilesCase{"SaveWithoutDot", "# save: 50", 7, false, 4, "", "kept.chim", "", ""},
        SFilesCase{"Backup3", "# backup: keep 3", 7, false, 3, "", "kept.chim", "", ""},
        SFilesCase{"Backup1Removes", "# backup: 1", 7, false, 1, "", "kept.chim", "", ""},
        SFilesCase{"ChimeraSave", "# chimera: save -> run.chim", 7, false, 4, "run.chim", "kept.chim", "", ""},
        SFilesCase{"ChimeraLoad", "# chimera: read -> in.chim", 7, false, 4, "", "in.chim", "", ""},
        SFilesCase{"ChimeraWithoutArrow", "# chimera: save run.chim", 7, false, 4, "", "kept.chim", "", ""},
        SFilesCase{"ChimeraDriveLetterKept", "# chimera: save -> C:/runs/a.chim", 7, false, 4, "C:/runs/a.chim",
                   "kept.chim", "", ""},
        SFilesCase{"ChimeraLabelIsExact", "# chimera.file: save -> x.chim", 7, false, 4, "", "kept.chim", "", ""},
        SFilesCase{"WallDistanceContained", "# gis.wall.distance.file: save -> w.dist", 7, false, 4, "", "kept.chim",
                   "w.dist", ""},
        SFilesCase{"WallDistanceLoad", "# wall.distance: -> r.dist", 7, false, 4, "", "kept.chim", "", "r.dist"}),
    [](const ::testing::TestParamInfo<SFilesCase> &info) { return std::string(info.param.name); });
} // namespace
