// Tarno result folders read back (echo file, layout frames, CGNS files),
// the building steps they share, and the grid imports of a set-up.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"
#include "support/io/CDamagedCgnsZones.h"
#include "support/modules/tarno/CTarnoSourceScene.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace
{
using Writer = CUnstructuredCgnsWriter;
// Grid location given to WithField for the field of a zone; 2 is Vertex in the CGNS library's
// GridLocation_t.
constexpr int kVertex = 2;

// Adds a vertex field "T" to a plain flow zone. Folder analysis looks for files with a flow
// solution, so the tests that analyse folders build their zones here, while a bare grid import can
// do with Writer::FlowZone alone.
CCgnsWriter::SZone Flow(const QByteArray &name, const std::vector<QByteArray> &boundaries)
{
    return Writer::WithField(Writer::FlowZone(name, boundaries), "T", kVertex);
}

// Adds one helper to the shared scene. The simulation, its id, the queued prompt answers and the
// temporary folder used below all come from the base class.
class CTarnoSimulationAnalysisTest : public CTarnoSourceScene
{
protected:
    // The visible boundary faces of the view, as their boundary names.
    QStringList VisibleFaces() const
    {
        QStringList names;
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(kViewId, m_nSimulationId)) {
            // The cast gives null for any selectable of another class, so the null test has to
            // stay ahead of the IsVisible call in the condition below.
            const auto *face = dynamic_cast<const CUnstructuredBCSelectable *>(selectable);
            if (selectable->GetMask() != 2 || !face || !face->IsVisible(false))
                continue;
            // A face knows only its block's item id and a boundary index, so the name is read from
            // the block under "BC.<index>.Name". A face whose block is not found is listed as "?",
            // which makes a comparison fail instead of hiding the face.
            const CItem *block = m_pSimulation->FindItem(selectable->GetItemId(), -1);
            names.append(block ? block->GetString(QString("BC.%1.Name").arg(face->GetBCIndex()), QString())
                               : QString("?"));
        }
        // Sorted so that the expected lists don't depend on the order in which the manager holds
        // the faces.
        names.sort();
        return names;
    }
};
} // namespace

TEST_F(CTarnoSimulationAnalysisTest, ACgnsImportBuildsABlockPerZoneWithWallsByName)
{
    // These zones carry no field, so the import has to work from a grid alone. The returned path
    // is both the answer to the file prompt and the expected directory.
    const QString grid =
        WriteCgns("nozzle.run.cgns", {Writer::FlowZone("Z1", {"WALL_1", "symmetry"}),
                                      Writer::FlowZone("Z2", {"wall-2", "outlet"}), Writer::FlowZone("Z3", {"inlet"})});
    // The answer must be queued before the import, which asks for its file while it runs.
    m_pPrompts->Answer(grid);
    ASSERT_TRUE(Tarno().ImportCgns()) << Boxes().join('\n').toStdString();
    // Only the last suffix is dropped: "nozzle.run.cgns" becomes "nozzle.run", then "-Tarno" is
    // appended.
    EXPECT_EQ(m_pSimulation->GetName(), "nozzle.run-Tarno");
    // After a grid import the directory is the file itself; DirectoryFolder gives the folder that
    // holds it, and that folder is also what the preferences remember.
    EXPECT_EQ(Tarno().GetDirectory(), grid);
    EXPECT_EQ(Tarno().DirectoryFolder(), m_Folder.path());
    EXPECT_EQ(CPreferences::Instance().GetRecentDirectory(), m_Folder.path());
    // Type 0 marks a wall and 4 everything else. "WALL_1" and "wall-2" both count as walls, so the
    // name match ignores case.
    EXPECT_EQ(BlockBCs(),
              (QStringList{"Z1: WALL_1=0", "Z1: symmetry=4", "Z2: outlet=4", "Z2: wall-2=0", "Z3: inlet=4"}));
    QVector<qint64> subIds;
    for (const CItem *block : m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType))
        subIds.append(block->GetSubId());
    // Sub ids are the zone numbers, counted from 1.
    EXPECT_EQ(subIds, (QVector<qint64>{1, 2, 3}));
    EXPECT_EQ(m_pSimulation->GetTimeCount(), 0);
}

TEST_F(CTarnoSimulationAnalysisTest, AStarCdImportNamesOneBlockAfterTheDeckWithItsRegionsInOrder)
{
    // The deck holds the awkward forms together. The two "inlet" lines give one boundary, " inlet"
    // keeps its leading space and stays a second one, and the VERT line and the lower-case "rdef"
    // line give none.
    const QString deck = WriteText("case.inp", "RDEF,1,WALL,inlet\nRDEF,2,WALL,inlet\nVERT,1\n"
                                               "RDEF,3,WALL, inlet\nrdef,4,WALL,lower\nRDEF,5,SYMP,Wall_side\n");
    m_pPrompts->Answer(deck);
    ASSERT_TRUE(Tarno().ImportStarCD()) << Boxes().join('\n').toStdString();
    // Every region gets type 4: neither WALL in the third column nor the name "Wall_side" makes a
    // wall here, unlike in the CGNS import.
    EXPECT_EQ(BlockBCs(), (QStringList{"case: inlet=4", "case:  inlet=4", "case: Wall_side=4"}));
    const QVector<CItem *> blocks = m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType);
    ASSERT_EQ(blocks.size(), 1);
    // The block's grid is the .vrt file beside the deck, named by swapping the suffix. This test
    // writes only case.inp, so the path is recorded without that file having to exist.
    EXPECT_EQ(blocks.first()->GetString("Grid.AbsoluteFileName", QString()), Path("case.vrt"));
}

TEST_F(CTarnoSimulationAnalysisTest, BlocksFollowTheZoneOrderAndBoundaryNamesSortWithTheirTypes)
{
    // The library lists zones by name: A is zone 1, B zone 2.
    const QString file = WriteCgns("two.cgns", {Flow("B", {"inlet", "Wall_top", "farfield"}), Flow("A", {"side"})});
    // An empty wall table leaves the choice to the names. An entry in the table beats the name:
    // "Wall_top" set to false gives 4 and "inlet" set to true gives 0, while "farfield" and
    // "side", which have no entry, fall back to their names and give 4.
    const struct {
        const char *label;
        KelvoWallMap walls;
        QStringList bcs;
    } cases[] = {
        {"walls by name", {}, {"A: side=4", "B: Wall_top=0", "B: farfield=4", "B: inlet=4"}},
        {"the wall table first",
         {{"Wall_top", false}, {"inlet", true}},
         {"A: side=4", "B: Wall_top=4", "B: farfield=4", "B: inlet=0"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // Each case needs a fresh simulation, since the lists below must hold the blocks of this
        // case alone.
        Renew();
        const QMap<qint64, qint64> blocks = Tarno().BuildBlocksFromGridFile(file, file, {}, c.walls);
        EXPECT_EQ(blocks.values(), (QList<qint64>{1, 2}));
        EXPECT_EQ(BlockNames(), (QStringList{"A", "B"}));
        EXPECT_EQ(BlockBCs(), c.bcs);
    }
    Renew();
    // With an empty zone name the block is named from the file's base name and the zone number. No
    // wing.cgns is written, so creating the block does not read the file.
    const qint64 id = Tarno().CreateZoneBlock(Path("wing.cgns"), 3, QString());
    ASSERT_NE(m_pSimulation->FindItem(id, -1), nullptr);
    EXPECT_EQ(m_pSimulation->FindItem(id, -1)->GetName(0), "wing_Zone3");
}

TEST_F(CTarnoSimulationAnalysisTest, ASeriesBuildsFromItsFirstFrameAndMovesViewsWithoutATime)
{
    KelvoFrameMap series;
    // Inserted out of order on purpose; the times and grid files below must still come out as 5,
    // 10, 20.
    for (const int frame : {20, 5, 10})
        series.insert(frame, WriteCgns(QString("flow.t%1.cgns").arg(frame), {Flow("wing", {"wall"})}));
    // A fixed grid keeps just the file of the earliest frame, 5. A moving grid records one file
    // per frame, in time order.
    const struct {
        bool moving;
        QStringList gridFiles;
    } cases[] = {
        {false, {series.value(5)}},
        {true, {series.value(5), series.value(10), series.value(20)}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.moving);
        Renew();
        const qint64 viewId = kViewId + 1;
        // Puts a second view at time -1, which stands for having no time yet. It must come after
        // Renew and before the load, because the load is what has to move the view to the first
        // frame, 5.0.
        CSimulationManager::Instance()->SetSimulationTime(viewId, m_nSimulationId, -1.0);
        ASSERT_TRUE(Tarno().LoadCgnsTimeSeries(series, c.moving, {}));
        EXPECT_EQ(Times(), (QVector<double>{5, 10, 20}));
        EXPECT_EQ(m_pSimulation->GetIterationBase(), 1);
        const QVector<CItem *> blocks = m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType);
        ASSERT_EQ(blocks.size(), 1);
        EXPECT_EQ(CGridManager::Instance().GetGridFileNames(m_nSimulationId, blocks.first()->GetId()), c.gridFiles);
        EXPECT_EQ(CSimulationManager::Instance()->GetSimulationTime(viewId, m_nSimulationId, true), 5.0);
    }
}

TEST_F(CTarnoSimulationAnalysisTest, LayoutFramesAreReadByNameAndRecordedAbsolutely)
{
    ASSERT_TRUE(QDir().mkpath(Path("run")));
    QStringList layouts;
    // Written in neither name nor time order. The empty entry gives "run.fvlayout", a frame
    // without a number.
    for (const char *frame : {"t10", "t2", ""}) {
        const QString stem = *frame ? QString("run.%1").arg(frame) : QString("run");
        const QString cgns = WriteCgns("run/" + stem + ".cgns", {Flow("Z1", {"wall"}), Flow("Z2", {"far"})});
        layouts.append(WriteLayout("run/" + stem + ".fvlayout", {cgns}));
    }
    // Names sort as text, so t10 comes before t2 here. The times checked further down are sorted
    // as numbers, 0, 2, 10, with the unnumbered frame as 0.
    EXPECT_EQ(CTarnoSimulation::LayoutFrames(Path("run")),
              (QStringList{Path("run/run.fvlayout"), Path("run/run.t10.fvlayout"), Path("run/run.t2.fvlayout")}));
    // Declines the moving-grid question, which the analysis asks when it finds more than one time
    // step.
    m_pPrompts->Answer(int(QMessageBox::No));
    ASSERT_TRUE(Tarno().AnalyzeResultFolder(Path("run"))) << Boxes().join('\n').toStdString();
    EXPECT_EQ(m_pSimulation->GetName(), "run-Tarno");
    // Just the first line of the prompt is compared, and value(0) gives an empty entry rather than
    // failing when nothing was asked.
    EXPECT_EQ(m_pPrompts->Prompts().value(0).text.section('\n', 0, 0),
              "This folder contains a transient simulation with multiple time steps.");
    EXPECT_EQ(Times(), (QVector<double>{0, 2, 10}));
    const QVector<CItem *> blocks = m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType);
    // One block for each of the two zones, not one for each zone in each of the three frames.
    ASSERT_EQ(blocks.size(), 2);
    EXPECT_EQ(blocks.first()->GetString("Grid.AbsoluteFileName", QString()), Path("run/run.fvlayout"));
    const QStringList labels =
        CSolutionManager::Instance().GetSolutionFileNames(m_nSimulationId, blocks.first()->GetId());
    // Without this check an empty list would pass the loop below without testing a single label.
    ASSERT_FALSE(labels.isEmpty());
    for (const QString &label : labels)
        EXPECT_TRUE(QFileInfo(label).isAbsolute()) << label.toStdString();
}

TEST_F(CTarnoSimulationAnalysisTest, AnEchoFileLeadsToThePlotFolderWallsAndLogs)
{
    const QString run = Path("case");
    // The echo works against the names: "hot" is a wall by its type and gets 0, while "Wall_cold"
    // is a symmetry and gets 4. Zone Z2's "x" is not mentioned and gets 4.
    WriteText("case/log/tarno.echo", "--plot\n -prefix ./plot/tarno\n"
                                     "--bc\n -name hot\n -type wall_temperature\n"
                                     "--bc\n -name Wall_cold\n -type symmetry\n"
                                     "--log\n -prefix log/tarno\n");
    WriteText("case/log/tarno.res.dat", "");
    WriteText("case/log/tarno_hist.dat", "");
    WriteText("case/log/other.dat", "");
    const QString cgns = WriteCgns("case/plot/tarno.t1.cgns", {Flow("Z1", {"hot", "Wall_cold"}), Flow("Z2", {"x"})});
    WriteLayout("case/plot/tarno.t1.fvlayout", {cgns});
    // A folder of layout frames beside the echo's folder is not read.
    WriteLayout("case/other.fvlayout", {cgns});
    ASSERT_TRUE(QDir().mkpath(Path("elsewhere")));
    // Starts from an unrelated working directory, so the relative prefixes in the echo can't
    // resolve by luck. The analysis itself must move the working directory to the run folder.
    ASSERT_TRUE(QDir::setCurrent(Path("elsewhere")));
    ASSERT_TRUE(Tarno().AnalyzeResultFolder(run)) << Boxes().join('\n').toStdString();
    EXPECT_EQ(QDir::currentPath(), run);
    EXPECT_EQ(Times(), QVector<double>{1});
    EXPECT_EQ(BlockBCs(), (QStringList{"Z1: Wall_cold=4", "Z1: hot=0", "Z2: x=4"}));
    // The log prefix "log/tarno" takes both files that begin with it and leaves out other.dat.
    // Only ".dat" is cut, so "tarno.res.dat" becomes "tarno.res".
    EXPECT_EQ(LogNames(), (QStringList{"tarno.res", "tarno_hist"}));
    // The plot folder holds a layout frame and the CGNS file it lists; the layout frame is the one
    // recorded as the block's grid.
    EXPECT_EQ(m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType)
                  .first()
                  ->GetString("Grid.AbsoluteFileName", QString()),
              run + "/plot/tarno.t1.fvlayout");
    EXPECT_TRUE(Boxes().isEmpty());
}

TEST_F(CTarnoSimulationAnalysisTest, ADamagedZoneOfTheEchosOneResultIsRefusedWithItsReasonAndAddsNothing)
{
    // The sample brings its own writer and the reason expected in the message. The check below
    // also relies on its zone being called 'Box'.
    const CDamagedCgnsZones::SDamaged damaged = CDamagedCgnsZones::Zones().front();
    const QString run = Path("case");
    WriteText("case/log/t.echo", "--plot\n -prefix ./plot/t\n");
    ASSERT_TRUE(QDir().mkpath(Path("case/plot")));
    ASSERT_TRUE(damaged.write(Path("case/plot/t.cgns")));
    EXPECT_FALSE(Tarno().AnalyzeResultFolder(run));
    const QStringList boxes = Boxes();
    // Exactly one box, and the size is asserted first because the checks after it read
    // boxes.first().
    ASSERT_EQ(boxes.size(), 1) << boxes.join('\n').toStdString();
    EXPECT_TRUE(boxes.first().startsWith("Import CGNS Files Error: Could not read 't.cgns' - zone 'Box' cannot be "
                                         "read: "))
        << boxes.first().toStdString();
    EXPECT_TRUE(boxes.first().contains(damaged.reason)) << boxes.first().toStdString();
    EXPECT_TRUE(m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType).isEmpty());
}

TEST_F(CTarnoSimulationAnalysisTest, FoldersThatCannotBeReadSayWhy)
{
    // Each row sets up one run folder and the single message it must produce. An empty box text
    // means that the analysis must succeed. The unreadable files are expected in name order,
    // 'empty.cgns' before 'notes.cgns', although they are written the other way round.
    const struct {
        const char *label;
        QStringList texts; // name, content
        QStringList cgns;
        QString box; // %1 the run folder, %2 the folder beside it
        // The log names expected afterwards. In the last row "../outside/log/res" is dropped
        // without a message, so "res.1" must be missing and only "res" remains.
        QStringList logs;
    } cases[] = {
        {"two unnumbered results",
         {},
         {"a.cgns", "b.cgns"},
         "Analyze Error: Failed to analyze simulation. No fvlayout files found and multiple CGNS files (2) with Flow "
         "Solution exist in '%1'. Cannot determine which to use.",
         {}},
        {"three unnumbered results are all counted",
         {},
         {"a.cgns", "b.cgns", "c.cgns"},
         "Analyze Error: Failed to analyze simulation. No fvlayout files found and multiple CGNS files (3) with Flow "
         "Solution exist in '%1'. Cannot determine which to use.",
         {}},
        {"nothing to read",
         {},
         {},
         "Analyze Error: Failed to analyze simulation. No fvlayout files found and no CGNS files with non-empty Flow "
         "Solution in '%1'",
         {}},
        {"CGNS files that do not read are named with their reasons",
         {"notes.cgns", "flow solution of the wing\n", "empty.cgns", ""},
         {},
         "Analyze Error: Failed to analyze simulation. No fvlayout files found and no CGNS files with non-empty Flow "
         "Solution in '%1'; these CGNS files cannot be read:\n'empty.cgns' - the file is empty, not a CGNS file\n"
         "'notes.cgns' - not a CGNS file: it has neither the ADF nor the HDF5 signature",
         {}},
        {"two unnumbered results by the echo",
         {"log/t.echo", "--plot\n -prefix ./plot/t\n"},
         {"plot/a.cgns", "plot/b.cgns"},
         "Analyze Error: Failed to analyze simulation. Multiple CGNS files (2) with Flow Solution exist in '%1/plot'. "
         "Cannot determine which to use.",
         {}},
        {"three unnumbered results by the echo are all counted",
         {"log/t.echo", "--plot\n -prefix ./plot/t\n"},
         {"plot/a.cgns", "plot/b.cgns", "plot/c.cgns"},
         "Analyze Error: Failed to analyze simulation. Multiple CGNS files (3) with Flow Solution exist in '%1/plot'. "
         "Cannot determine which to use.",
         {}},
        {"a plot prefix out of the run folder",
         {"log/t.echo", "--plot\n -prefix ../outside/plot/t\n"},
         {"../outside/plot/a.cgns"},
         "Analyze Error: The plot directory '%2/plot' of the echo file lies outside the run folder '%1'.",
         {}},
        {"a log prefix out of the run folder is skipped",
         {"log/t.echo", "--plot\n -prefix ./plot/t\n--log\n -prefix ../outside/log/res\n--log\n -prefix log/res\n",
          "log/res.dat", "", "../outside/log/res.1.dat", ""},
         {"plot/a.cgns"},
         "",
         {"res"}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Renew();
        const QString folder = Path(QString("case%1/run").arg(n++));
        ASSERT_TRUE(QDir().mkpath(folder));
        // n has already moved on, so n - 1 names the same folder as above: "case0/run/" for the
        // first row. The writers take paths relative to the scene's folder, the analysis an
        // absolute one.
        const QString prefix = QString("case%1/run/").arg(n - 1);
        // Walks the list in pairs of name and content.
        for (int t = 0; t + 1 < c.texts.size(); t += 2)
            WriteText(prefix + c.texts[t], c.texts[t + 1].toUtf8());
        for (const QString &name : c.cgns)
            WriteCgns(prefix + name, {Flow("wing", {"wall"})});
        // Remembers how many boxes there were, so that only those of this case are compared.
        const int shown = Boxes().size();
        EXPECT_EQ(Tarno().AnalyzeResultFolder(folder), c.box.isEmpty());
        // cleanPath folds the "..", so ".../case6/run/../outside" becomes ".../case6/outside", the
        // form used in the message.
        const QString box = QString(c.box).replace("%1", folder).replace("%2", QDir::cleanPath(folder + "/../outside"));
        EXPECT_EQ(Boxes().mid(shown).join('\n').toStdString(), box.toStdString());
        EXPECT_EQ(LogNames(), c.logs);
    }
}

TEST_F(CTarnoSimulationAnalysisTest, TheDisplayAfterAnalysisShowsOnlyWallFaces)
{
    const QString file = WriteCgns("flow.cgns", {Flow("wing", {"Wall_top", "farfield", "inlet"})});
    ASSERT_TRUE(Tarno().AnalyzeResultFolder(m_Folder.path())) << Boxes().join('\n').toStdString();
    // A single file without a frame number is a steady result and leaves the time list empty.
    EXPECT_EQ(Times(), QVector<double>{});
    // VisibleFaces reads the view's selectables, so the sources are analysed before it is called.
    // Of the three boundaries only the one typed as a wall may be visible.
    ASSERT_TRUE(Tarno().AnalyzeSources(true, true));
    EXPECT_EQ(VisibleFaces(), QStringList{"Wall_top"});
    EXPECT_EQ(QDir::currentPath(), m_Folder.path());
    (void)file;
}
