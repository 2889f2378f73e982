// Result folders analysed by their files or by a run's echo file, the
// frames added later, and the grid imports of a run set-up.
#include "modules/kelvo/shared/model/CKelvoSimulation.h"

#include "core/items/CItem.h"
#include "data/managers/CGridManager.h"
#include "modules/kelvo/model/sources/KelvoImportBrowser.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"
#include "support/io/CDamagedCgnsZones.h"
#include "support/modules/kelvo/shared/CKelvoSourceScene.h"

#include <QDir>
#include <QFile>

#include <algorithm>

namespace
{
using Writer = CUnstructuredCgnsWriter;
constexpr int kVertex = 2;

// The zone is always named "wing", so every file built with it holds the same zone, and the frames
// of a series can be matched to the block made from the first one.
CCgnsWriter::SZone Flow(const std::vector<QByteArray> &boundaries)
{
    return Writer::WithField(Writer::FlowZone("wing", boundaries), "Pressure", kVertex);
}

class CKelvoSimulationAnalysisTest : public CKelvoSourceScene
{
protected:
    // A run folder: the echo text in input/case.echo and plot/flow.cgns
    // with the boundary conditions.
    QString WriteRun(const QString &name, const QByteArray &echo, const std::vector<QByteArray> &boundaries)
    {
        const QString run = Path(name);
        // The checks in this helper are EXPECT ones because a fatal googletest assertion returns
        // without a value, and this function has to return the folder.
        EXPECT_TRUE(QDir().mkpath(run + "/input") && QDir().mkpath(run + "/plot"));
        QFile file(run + "/input/case.echo");
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(echo);
        // Closing writes the buffered text to disk, so that the analysis reads a complete echo
        // file.
        file.close();
        EXPECT_TRUE(Writer::WriteZones(run + "/plot/flow.cgns", {Flow(boundaries)}));
        return run;
    }

    // Boundary-condition name to type of the first block.
    QMap<QString, qint64> BCTypes() const
    {
        QMap<QString, qint64> types;
        const QVector<CItem *> blocks = m_pSimulation->GetItemList(CUnsBlock::kItemType);
        // Without a block the map stays empty, so a test that reads it should check its size
        // before looking up names.
        if (blocks.isEmpty())
            return types;
        const auto *block = dynamic_cast<const CUnsBlock *>(blocks.first());
        // The map is keyed by name, and inserting a name again replaces its type. Two conditions
        // of one name therefore count once in the size of the result.
        for (const qint64 bcId : block->GetBCIds())
            types.insert(block->GetString(QString("BC.%1.Name").arg(bcId), QString()),
                         block->GetInt(QString("BC.%1.BCType").arg(bcId), 0));
        return types;
    }

    QStringList LogNames() const
    {
        QStringList names;
        for (const CItem *item : m_pSimulation->GetItemList(CKelvoSimulation::LogItemType))
            names.append(item->GetName(0));
        // Sorting makes the comparison independent of the order in which the simulation lists its
        // items.
        std::sort(names.begin(), names.end());
        return names;
    }
};

TEST_F(CKelvoSimulationAnalysisTest, EchoedBoundaryTypesDecideTheWalls)
{
    // The plot prefix is relative to the run folder, not to the input folder that holds the echo
    // file: ./plot/flow has to lead to plot/flow.cgns beside input. The three wall types differ in
    // wording and letter case, and f is given twice with opposite kinds.
    const QByteArray echo = "--plot\n -prefix ./plot/flow\n"
                            "--bc\n -name a\n -type NoSlipWall\n"
                            "--bc\n -name b\n -type Inviscid_Surface\n"
                            "--bc\n -name c\n -type adiabatic_wall\n"
                            "--bc\n -name d\n -type farfield\n"
                            "--bc\n -name e\n -type inlet\n"
                            "--bc\n -name f\n -type NoSlipWall\n"
                            "--bc\n -name f\n -type farfield\n";
    const QString run = WriteRun("run", echo, {"a", "b", "c", "d", "e", "f"});
    ASSERT_TRUE(m_pSimulation->AnalyzeFolder(run, true)) << Boxes().join("\n").toStdString();
    const QMap<QString, qint64> types = BCTypes();
    // A lookup of a name that is not in the map also yields 0, which is the value expected of a
    // wall. Only this size check makes sure that a, b and c were really imported.
    ASSERT_EQ(types.size(), 6);
    for (const char *wall : {"a", "b", "c"})
        EXPECT_EQ(types.value(wall), 0) << wall;
    // The later group of f decides.
    for (const char *other : {"d", "e", "f"})
        EXPECT_NE(types.value(other), 0) << other;
}

TEST_F(CKelvoSimulationAnalysisTest, EchoedLogsBecomeItemsAndTheWorkingFolderComesBack)
{
    // One run with its log files and what the analysis should make of it: the result of the call,
    // the sorted names of the log items, and the text of the box, which is empty where none may
    // appear.
    struct SCase
    {
        const char *label;
        QByteArray echo;
        QStringList logFiles;
        bool analysed;
        QStringList items;
        QString box;
    };
    // Without a name, each file that begins with the prefix gives an item called after it, so
    // forces_1.dat becomes forces_1 and other.dat is left out. Where the prefix is itself a file,
    // only that file counts: forces_1.dat.bak begins with the same text but adds nothing. A
    // missing log folder is tolerated, while a missing plot group fails the whole analysis and
    // leaves no log item, even though forces_1.dat exists.
    const SCase cases[] = {
        {"files beginning with the prefix",
         "--plot\n -prefix ./plot/flow\n--log\n -prefix ./log/forces\n",
         {"forces_1.dat", "forces_2.dat", "other.dat"},
         true,
         {"forces_1", "forces_2"},
         ""},
        {"a prefix naming a file, with a name",
         "--plot\n -prefix ./plot/flow\n--log\n -name Residuals\n -prefix ./log/forces_1.dat\n",
         {"forces_1.dat", "forces_1.dat.bak"},
         true,
         {"Residuals"},
         ""},
        {"a missing log folder", "--plot\n -prefix ./plot/flow\n--log\n -prefix ./none/forces\n", {}, true, {}, ""},
        {"no plot group",
         "--log\n -prefix ./log/forces\n",
         {"forces_1.dat"},
         false,
         {},
         "Analyze Error: Plot directory not found. Echo plot prefix: '', resolved to: ''"},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        // Each row needs a simulation of its own, or the log items of earlier rows would turn up
        // in LogNames().
        Renew();
        const QString run = WriteRun(c.label, c.echo, {"Wall"});
        for (const QString &log : c.logFiles) {
            ASSERT_TRUE(QDir().mkpath(run + "/log"));
            QFile file(run + "/log/" + log);
            // The file is left empty, so a log item depends on the name of the file and not on its
            // contents.
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        }
        // The prefixes in the echo are relative, but the process must end up in the folder it
        // started in. The last row checks this for a failed analysis too.
        const QString before = QDir::currentPath();
        const int shown = Boxes().size();
        EXPECT_EQ(m_pSimulation->AnalyzeEchoFile(run + "/input/case.echo"), c.analysed);
        EXPECT_EQ(QDir::currentPath(), before);
        EXPECT_EQ(LogNames(), c.items);
        // Only the boxes added since the count was taken are compared. Joining an empty list gives
        // an empty string, which matches the rows that expect no box.
        EXPECT_EQ(Boxes().mid(shown).join("\n"), c.box);
    }
}

TEST_F(CKelvoSimulationAnalysisTest, ATransientRunGetsItsLogItemsToo)
{
    const QString run = WriteRun("run", "--plot\n -prefix ./plot/flow\n--log\n -prefix ./log/forces\n", {"Wall"});
    // After the rename no plain flow.cgns is left, and the prefix leads to flow-t1 and flow-t2,
    // which makes the run a series of two time steps.
    ASSERT_TRUE(QFile::rename(run + "/plot/flow.cgns", run + "/plot/flow-t1.cgns"));
    ASSERT_TRUE(Writer::WriteZones(run + "/plot/flow-t2.cgns", {Flow({"Wall"})}));
    ASSERT_TRUE(QDir().mkpath(run + "/log"));
    QFile log(run + "/log/forces.dat");
    ASSERT_TRUE(log.open(QIODevice::WriteOnly));
    log.close();
    // The answer has to be in place before the call, because the question about the time steps
    // comes up while the analysis runs.
    m_pPrompts->Answer(int(QMessageBox::No));
    ASSERT_TRUE(m_pSimulation->AnalyzeEchoFile(run + "/input/case.echo")) << Boxes().join("\n").toStdString();
    EXPECT_EQ(m_pSimulation->GetTimeCount(), 2);
    // Only the first line of the question is compared, so the text below it may change without
    // breaking this test.
    EXPECT_EQ(m_pPrompts->Prompts().value(0).text.section('\n', 0, 0), "This simulation contains multiple time steps.");
    EXPECT_EQ(LogNames(), QStringList{"forces"});
}

TEST_F(CKelvoSimulationAnalysisTest, ADamagedZoneOfTheEchosOneResultIsRefusedWithItsReasonAndAddsNothing)
{
    const CDamagedCgnsZones::SDamaged damaged = CDamagedCgnsZones::Zones().front();
    const QString run = WriteRun("run", "--plot\n -prefix ./plot/flow\n", {"Wall"});
    // The readable file made by WriteRun() gives way to a damaged one of the same name, so the
    // echo still leads to exactly one result.
    ASSERT_TRUE(QFile::remove(run + "/plot/flow.cgns"));
    ASSERT_TRUE(damaged.write(run + "/plot/flow.cgns"));
    EXPECT_FALSE(m_pSimulation->AnalyzeEchoFile(run + "/input/case.echo"));
    const QStringList boxes = Boxes();
    // This has to be a fatal check, since the lines below read the first box and the list must not
    // be empty there.
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes.first().startsWith("Import CGNS Files Error: Could not read 'flow.cgns' - zone 'Box' cannot "
                                         "be read: "))
        << boxes.first().toStdString();
    EXPECT_TRUE(boxes.first().contains(damaged.reason)) << boxes.first().toStdString();
    // A refusal must not leave a half-made simulation behind: no block may remain from the zone
    // that failed.
    EXPECT_TRUE(m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType).isEmpty());
}

TEST_F(CKelvoSimulationAnalysisTest, ALayoutListingNoCgnsFileIsRefusedByName)
{
    const QString run = WriteRun("run", "--plot\n -prefix ./plot/flow\n", {"Wall"});
    // The readable flow.cgns from WriteRun() is still in the folder. The refusal therefore shows
    // that a layout of the same prefix is taken before the CGNS file, and that the analysis does
    // not fall back to that file when the layout is of no use.
    QFile layout(run + "/plot/flow.fvlayout");
    ASSERT_TRUE(layout.open(QIODevice::WriteOnly));
    // The layout has its header line and one entry, but the entry is not a CGNS file, so the list
    // of files to import ends up empty.
    layout.write("FIELDVIEW LAYOUT 1\nnotes.txt\n");
    layout.close();
    EXPECT_FALSE(m_pSimulation->AnalyzeEchoFile(run + "/input/case.echo"));
    EXPECT_EQ(Boxes(), QStringList{QString("Analyze Error: No CGNS files referenced by %1")
                                       .arg(QDir(run + "/plot").absoluteFilePath("flow.fvlayout"))});
}

TEST_F(CKelvoSimulationAnalysisTest, ModeFilesBesideAnotherInputAskForTheBrowser)
{
    const QString folder = Path("modes");
    ASSERT_TRUE(QDir().mkpath(folder));
    // The three numbered mode files form one family, whose first file holds only a structural
    // point zone, and wing.cgns is a second, unrelated input. With two candidates the analysis
    // must refuse instead of picking one.
    ASSERT_TRUE(Writer::WriteZones(folder + "/m_mode1.cgns", {Writer::PointZone("STRUCT_wing", {{0, 0, 0}})}));
    ASSERT_TRUE(Writer::WriteZones(folder + "/m_mode2.cgns", {Flow({"Wall"})}));
    ASSERT_TRUE(Writer::WriteZones(folder + "/m_mode3.cgns", {Flow({"Wall"})}));
    ASSERT_TRUE(Writer::WriteZones(folder + "/wing.cgns", {Flow({"Wall"})}));
    EXPECT_FALSE(m_pSimulation->AnalyzeFolder(folder, true));
    EXPECT_EQ(Boxes(), QStringList{"Analyze Error: This folder contains multiple inputs. Select one file family in "
                                   "the import browser."});
    // The name and the working folder are already set when the choice is refused. In contrast to
    // AnalyzeEchoFile(), which returns to the earlier folder, AnalyzeFolder() leaves the process
    // in the analysed one.
    EXPECT_EQ(m_pSimulation->GetName(), "modes-Kelvo");
    EXPECT_EQ(QDir::currentPath(), QDir(folder).absolutePath());
    EXPECT_FALSE(m_pSimulation->AnalyzeFolder(Path("missing"), true));
    EXPECT_EQ(Boxes().value(1), "Analyze Error: Failed to open folder");
}

TEST_F(CKelvoSimulationAnalysisTest, AdditionalDataTakesTheFramesAfterTheLastTime)
{
    const QString folder = Path("series");
    ASSERT_TRUE(QDir().mkpath(folder));
    for (const char *name : {"flow-t12.cgns", "flow-t13.cgns", "flow-t20.cgns"})
        ASSERT_TRUE(Writer::WriteZones(folder + "/" + name, {Flow({"Wall"})}));
    // These three calls build by hand the state of a simulation that has loaded only frame 12: its
    // folder, the zones of that file, and one time.
    m_pSimulation->SetDirectory(folder);
    m_pSimulation->CreateZoneItems(folder + "/flow-t12.cgns", folder + "/flow-t12.cgns", {}, {});
    m_pSimulation->AddTime(12.0, 12);
    ASSERT_TRUE(m_pSimulation->LoadAdditionalTransientData());
    // Frame 12 is already present and must not be added again, so one time plus frames 13 and 20
    // makes three. The gap between 13 and 20 does not end the search.
    EXPECT_EQ(m_pSimulation->GetTimeCount(), 3);
    // Times are counted from 1, so index 2 is the first added frame and index 3 the last.
    EXPECT_DOUBLE_EQ(m_pSimulation->GetTimeAt(2), 13.0);
    EXPECT_DOUBLE_EQ(m_pSimulation->GetTimeAt(3), 20.0);
    // Nothing newer the second time.
    EXPECT_FALSE(m_pSimulation->LoadAdditionalTransientData());
    EXPECT_EQ(m_pSimulation->GetTimeCount(), 3);
}

TEST_F(CKelvoSimulationAnalysisTest, AdditionalFramesShowTheirOwnGridsOnlyWhenTheGridMoves)
{
    // With a static grid the block keeps the grid of the first frame alone. With a moving one each
    // frame adds its own: a layout series begins with the layout file itself and goes on with the
    // CGNS files that the later layouts list.
    const struct {
        const char *kind;
        bool moving;
        QStringList grids;
    } cases[] = {
        {"layout", false, {"flow-t1.fvlayout"}},
        {"layout", true, {"flow-t1.fvlayout", "part-t2.cgns", "part-t3.cgns"}},
        {"series", false, {"flow-t1.cgns"}},
        {"series", true, {"flow-t1.cgns", "flow-t2.cgns", "flow-t3.cgns"}},
    };
    // The counter gives each row a new folder, run0 to run3, so the frames of one row cannot be
    // found by the next.
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1, moving %2").arg(c.kind).arg(c.moving).toStdString());
        Renew();
        const QString folder = QString("run%1").arg(n++);
        const auto writeFrame = [&](int frame) {
            if (QString(c.kind) == "layout")
                WriteLayout(QString("%1/flow-t%2.fvlayout").arg(folder).arg(frame),
                            {WriteCgns(QString("%1/part-t%2.cgns").arg(folder).arg(frame), {Flow({"Wall"})})});
            else
                WriteCgns(QString("%1/flow-t%2.cgns").arg(folder).arg(frame), {Flow({"Wall"})});
        };
        writeFrame(1);
        writeFrame(2);
        // Yes stands for a moving grid and No for a static one. The question is answered only for
        // this first analysis, and the frame added later has to follow the same choice.
        m_pPrompts->Answer(int(c.moving ? QMessageBox::Yes : QMessageBox::No));
        ASSERT_TRUE(m_pSimulation->AnalyzeFolder(Path(folder), true)) << Boxes().join('\n').toStdString();
        ASSERT_EQ(m_pSimulation->GetTimeCount(), 2);

        // The third frame is written only after the analysis, so it can enter the simulation only
        // through the call for additional data.
        writeFrame(3);
        ASSERT_TRUE(m_pSimulation->LoadAdditionalTransientData());
        EXPECT_EQ(m_pSimulation->GetTimeCount(), 3);
        EXPECT_DOUBLE_EQ(m_pSimulation->GetTimeAt(3), 3.0);
        const QVector<CItem *> blocks = m_pSimulation->GetItemList(CUnsBlock::kItemType);
        ASSERT_EQ(blocks.size(), 1);
        QStringList grids;
        // The lists are compared with their order, so the grids must be registered from the first
        // frame to the last.
        for (const QString &file : CGridManager::Instance().GetGridFileNames(m_nSimulationId, blocks.first()->GetId()))
            grids.append(QFileInfo(file).fileName());
        EXPECT_EQ(grids, c.grids) << grids.join(", ").toStdString();
    }
}

TEST_F(CKelvoSimulationAnalysisTest, AGridImportedForARunHasNoFolderForMoreFrames)
{
    // The zone is written without a field, so the file is a pure grid and the import adds no time.
    const QString grid = WriteCgns("wing.grid.cgns", {Writer::FlowZone("wing", {"Wall"})});
    m_pPrompts->Answer(grid);
    ASSERT_TRUE(m_pSimulation->ImportCgns());
    EXPECT_EQ(m_pPrompts->Prompts().value(0).title, "Select CGNS File");
    // The directory of the simulation is the path of the grid file here, not a folder. That leaves
    // nothing to search for later frames, which is why the request for additional data below
    // returns false.
    EXPECT_EQ(m_pSimulation->GetDirectory(), grid);
    // Only the last suffix is removed for the name, so wing.grid.cgns gives wing.grid.
    EXPECT_EQ(m_pSimulation->GetName(), "wing.grid-Kelvo");
    EXPECT_EQ(m_pSimulation->GetItemList(CUnsBlock::kItemType).size(), 1);
    EXPECT_EQ(m_pSimulation->GetTimeCount(), 0);
    EXPECT_FALSE(m_pSimulation->LoadAdditionalTransientData());
    EXPECT_FALSE(m_pSimulation->ImportCgnsFile(Path("missing.cgns")));
    EXPECT_EQ(Boxes().last(), "Import CGNS Files Error: The selected file does not exist or is invalid.");
}

TEST_F(CKelvoSimulationAnalysisTest, AStarCdDeckNamesItsRegionsOnce)
{
    const QString deck = Path("wing.fine.inp");
    QFile file(deck);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Only the upper-case RDEF lines at the start of a line count. INLET appears twice and is
    // expected as one region; the CDEF line and the indented lower-case rdef line give none, so
    // INLET and WALL1 remain.
    file.write("TITLE\nRDEF,1,INLET\nRDEF,2,WALL1\nCDEF,3,OTHER\nRDEF,3,INLET\n rdef,4,LOWER\n");
    file.close();
    m_pPrompts->Answer(deck);
    ASSERT_TRUE(m_pSimulation->ImportStarCD());
    const QVector<CItem *> blocks = m_pSimulation->GetItemList(CUnsBlock::kItemType);
    ASSERT_EQ(blocks.size(), 1);
    // The block name ends at the first dot, giving wing, while the grid file swaps only the last
    // suffix, giving wing.fine.vrt. That .vrt file is not written here, so the import must manage
    // without it.
    EXPECT_EQ(blocks.first()->GetName(0), "wing");
    EXPECT_EQ(blocks.first()->GetString("Grid.AbsoluteFileName", QString()), Path("wing.fine.vrt"));
    EXPECT_EQ(BCTypes(), (QMap<QString, qint64>{{"INLET", 4}, {"WALL1", 4}}));

    m_pPrompts->Answer(Path("missing.inp"));
    EXPECT_FALSE(m_pSimulation->ImportStarCD());
    EXPECT_EQ(Boxes().last(), "Import PLOX: Failed to open the selected file");
}
} // namespace

namespace
{
TEST_F(CKelvoSimulationAnalysisTest, ABrowserSelectionImportsItsFilesAndIsStored)
{
    struct SCase {
        const char *label;
        QStringList files;
        QString pattern;
        QString toolTipInput;
        qint64 times;
        int questions;
    };
    // A single file has no pattern, appears in the tool tip under its own name and asks nothing. A
    // family shows its pattern, adds one time per file and raises one question.
    const SCase cases[] = {
        {"one file", {"single.cgns"}, "", "single.cgns", 0, 0},
        {"a family", {"fam_1.cgns", "fam_2.cgns"}, "fam_<N>.cgns", "fam_<N>.cgns", 2, 1},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.label);
        Renew();
        const QString folder = Path(c.label);
        ASSERT_TRUE(QDir().mkpath(folder));
        SKelvoSourceSelection selection;
        selection.folder = folder;
        selection.familyPattern = c.pattern;
        for (int n = 0; n < c.files.size(); ++n) {
            const QString path = folder + "/" + c.files[n];
            ASSERT_TRUE(Writer::WriteZones(path, {Flow({"Wall"})}));
            // A lone file goes in under frame 0. The files of a family are numbered from 1, so
            // fam_1.cgns becomes frame 1 and fam_2.cgns frame 2.
            selection.frames.insert(c.files.size() == 1 ? 0 : n + 1, path);
        }
        // A family left from an earlier choice is stored first, so the row with the single file
        // shows that an empty pattern replaces it.
        m_pSimulation->SetString("CgnsSelectedFamily", "old<N>.cgns", QString());
        const int asked = m_pPrompts->Prompts().size();
        if (c.questions > 0)
            m_pPrompts->Answer(int(QMessageBox::No));
        ASSERT_TRUE(m_pSimulation->ImportSourceSelection(selection)) << Boxes().join("\n").toStdString();
        EXPECT_EQ(m_pPrompts->Prompts().size() - asked, c.questions);
        EXPECT_EQ(m_pSimulation->GetString("CgnsSelectedFamily", QString()), c.pattern);
        EXPECT_EQ(m_pSimulation->GetString("ToolTip", QString()), folder + "\nInput: " + c.toolTipInput);
        EXPECT_EQ(m_pSimulation->GetName(), QString(c.label) + "-Kelvo");
        EXPECT_EQ(m_pSimulation->GetTimeCount(), c.times);
        EXPECT_EQ(m_pSimulation->GetStringList("SelectedSourceFiles", {}).size(), c.files.size());
        // The default is true, so false can come only from a value that the import has stored.
        EXPECT_FALSE(m_pSimulation->GetBool("SelectedSourceMovingGrid", true));
    }
    // A selection without frames has to be refused with a message, not imported as an empty
    // simulation.
    EXPECT_FALSE(m_pSimulation->ImportSourceSelection(SKelvoSourceSelection()));
    EXPECT_EQ(Boxes().last(), "Analyze Error: No CGNS input selected.");
}
} // namespace
