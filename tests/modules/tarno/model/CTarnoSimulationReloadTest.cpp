// A Tarno run read again: the frames written since the analysis added (with
// their own grids when the grid moves), the simulation rebuilt from its
// folder or the plot folder of its echo file, and a folder with nothing to
// load refused before anything is removed.
#include "modules/tarno/model/CTarnoSimulation.h"

#include "analysis/forces/CForceIntegrationDataFilter.h"
#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "data/managers/CGridManager.h"
#include "selection/CSelectableManager.h"
#include "support/analysis/AnalysisReset.h"
#include "support/modules/tarno/CTarnoSourceScene.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

namespace
{
using Writer = CUnstructuredCgnsWriter;
constexpr int kVertex = 2;

// One zone whose default boundaries tell the two sources of wall types apart: by name "Wall_top"
// is a wall (0) and "hot" is not (4), and an echo file can turn both round.
CCgnsWriter::SZone Flow(const std::vector<QByteArray> &boundaries = {"Wall_top", "hot"})
{
    return Writer::WithField(Writer::FlowZone("plate", boundaries), "T", kVertex);
}

// Adds helpers that write numbered frames, analyse a folder and read back what a reload may
// change: grid files, boundary types and the view's time.
class CTarnoSimulationReloadTest : public CTarnoSourceScene
{
protected:
    // Frames of the kind in the folder: "layout" frames "run.t<n>.fvlayout"
    // over "part.t<n>.cgns", or "series" files "run.t<n>.cgns".
    void WriteFrames(const QString &kind, const QString &folder, const QVector<int> &frames) const
    {
        for (const int frame : frames) {
            // The layout frames and the CGNS files they list have different stems, "run" and
            // "part", so a list of grid files shows which of the two was recorded. Any kind other
            // than "layout" writes a series.
            if (kind == "layout") {
                const QString cgns = WriteCgns(QString("%1/part.t%2.cgns").arg(folder).arg(frame), {Flow()});
                WriteLayout(QString("%1/run.t%2.fvlayout").arg(folder).arg(frame), {cgns});
            } else {
                WriteCgns(QString("%1/run.t%2.cgns").arg(folder).arg(frame), {Flow()});
            }
        }
    }

    // Analyses the folder, answering the moving-grid question.
    void Analyze(const QString &folder, bool moving)
    {
        // Queued before the analysis, which asks during its run. The folder must be absolute here,
        // while WriteFrames takes one relative to the scene's folder.
        m_pPrompts->Answer(int(moving ? QMessageBox::Yes : QMessageBox::No));
        ASSERT_TRUE(Tarno().AnalyzeResultFolder(folder)) << Boxes().join('\n').toStdString();
    }

    QStringList FirstBlockGridFiles() const
    {
        const QVector<CItem *> blocks = m_pSimulation->GetItemList(CKelvoSimulation::BlockItemType);
        // An empty list makes the caller's comparison fail, where first() on an empty vector would
        // be undefined.
        if (blocks.isEmpty())
            return {};
        QStringList names;
        for (const QString &file : CGridManager::Instance().GetGridFileNames(m_nSimulationId, blocks.first()->GetId()))
            names.append(QFileInfo(file).fileName());
        return names;
    }

    // The boundary conditions of the blocks as "name=type".
    QStringList BCTypes() const
    {
        QStringList types;
        // Keeps what follows the first ": ", so the types can be compared whatever the block is
        // called.
        for (const QString &entry : BlockBCs())
            types.append(entry.section(": ", 1));
        return types;
    }

    // The time of the simulation in the view that shows it.
    double ViewTime() const
    {
        CSimulationManager *manager = CSimulationManager::Instance();
        // Uses the first view that shows the simulation; with no such view, value(0) gives id 0.
        return manager->GetSimulationTime(manager->GetViewIds(m_nSimulationId).value(0), m_nSimulationId, true);
    }
};
} // namespace

TEST_F(CTarnoSimulationReloadTest, NewFramesAreAddedWithTheirOwnGridsOnlyWhenTheGridMoves)
{
    // With a fixed grid the list stays at the first frame's file however many frames follow. With
    // a moving grid each new frame adds one: for layouts the first entry is the layout file and
    // the later ones are the CGNS parts, for a series they are the frame files themselves.
    const struct {
        const char *kind;
        bool moving;
        QStringList grids;
    } cases[] = {
        {"layout", false, {"run.t1.fvlayout"}},
        {"layout", true, {"run.t1.fvlayout", "part.t2.cgns", "part.t3.cgns", "part.t4.cgns"}},
        {"series", false, {"run.t1.cgns"}},
        {"series", true, {"run.t1.cgns", "run.t2.cgns", "run.t3.cgns", "run.t4.cgns"}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(QString("%1, moving %2").arg(c.kind).arg(c.moving).toStdString());
        Renew();
        const QString folder = QString("case%1").arg(n++);
        WriteFrames(c.kind, folder, {1, 2});
        Analyze(Path(folder), c.moving);
        ASSERT_EQ(Times(), (QVector<double>{1, 2}));
        // The analysis leaves the view at the first frame. The same check after the new frames
        // shows that adding them does not move it.
        ASSERT_EQ(ViewTime(), 1.0);

        WriteFrames(c.kind, folder, {3, 4});
        // Only frames 3 and 4 are new, and the return value tells whether anything was added. No
        // answer is queued for this call, so the choice made in the analysis has to be remembered.
        EXPECT_TRUE(Tarno().LoadNewTimeSteps());
        EXPECT_EQ(Times(), (QVector<double>{1, 2, 3, 4}));
        EXPECT_EQ(ViewTime(), 1.0);
        EXPECT_EQ(FirstBlockGridFiles(), c.grids);
        // Nothing newer than 4.
        EXPECT_FALSE(Tarno().LoadNewTimeSteps());
        EXPECT_EQ(Times(), (QVector<double>{1, 2, 3, 4}));
        // A rebuild keeps the answer too.
        ASSERT_TRUE(Tarno().Refresh()) << Boxes().join('\n').toStdString();
        EXPECT_EQ(Times(), (QVector<double>{1, 2, 3, 4}));
        // The same grid list as after the step-by-step load, so a rebuild from the folder and
        // adding frames one batch at a time must agree.
        EXPECT_EQ(FirstBlockGridFiles(), c.grids);
    }
}

TEST_F(CTarnoSimulationReloadTest, ARebuildTakesWhatTheFolderHoldsNow)
{
    // In the last row frame 1 lists no file. It still counts as time 1, but the grid has to come
    // from the next frame that has one, f.t2.
    const struct {
        const char *label;
        QStringList cgns;    // written in this order, a second apart
        QStringList layouts; // name, listed file
        QVector<double> times;
        QStringList grids;
    } cases[] = {
        {"the newer of two unnumbered files", {"a.cgns", "b.cgns"}, {}, {}, {"b.cgns"}},
        {"a lone numbered file as a series of one", {"run.t5.cgns"}, {}, {5}, {"run.t5.cgns"}},
        {"an empty layout frame is skipped",
         {"p1.cgns", "p2.cgns"},
         {"f.t1.fvlayout", "", "f.t2.fvlayout", "p2.cgns", "f.t3.fvlayout", "p1.cgns"},
         {1, 2, 3},
         {"f.t2.fvlayout"}},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Renew();
        const QString folder = Path(QString("case%1").arg(n++));
        // Modification times are set by hand, starting 100 seconds back and one second apart.
        // Files written in quick succession could otherwise share a time, and "the newer" would be
        // undecided.
        QDateTime stamp = QDateTime::currentDateTime().addSecs(-100);
        for (const QString &name : c.cgns) {
            QFile file(WriteCgns(QFileInfo(folder).fileName() + "/" + name, {Flow()}));
            // setFileTime works only on an open file.
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            ASSERT_TRUE(file.setFileTime(stamp, QFileDevice::FileModificationTime));
            stamp = stamp.addSecs(1);
        }
        for (int l = 0; l + 1 < c.layouts.size(); l += 2)
            WriteLayout(QFileInfo(folder).fileName() + "/" + c.layouts[l],
                        c.layouts[l + 1].isEmpty() ? QStringList() : QStringList{folder + "/" + c.layouts[l + 1]});
        // Nothing was analysed before, so the reload has just this directory to go by and must
        // build the blocks from it.
        m_pSimulation->SetDirectory(folder);
        ASSERT_TRUE(Tarno().ReloadResults());
        EXPECT_EQ(Times(), c.times);
        EXPECT_EQ(FirstBlockGridFiles(), c.grids);
        // No echo file here, so the types come from the boundary names.
        EXPECT_EQ(BCTypes(), (QStringList{"Wall_top=0", "hot=4"}));
        EXPECT_TRUE(LogNames().isEmpty());
        EXPECT_EQ(QDir::currentPath(), folder);
    }
}

TEST_F(CTarnoSimulationReloadTest, ADirectoryNamingAFileRebuildsFromItsFolderButAddsNoFrames)
{
    WriteFrames("series", "grid", {1, 2});
    // This is the state a grid import leaves behind: the directory names a file, not a folder.
    m_pSimulation->SetDirectory(Path("grid/run.t1.cgns"));
    // Adding frames needs a result folder and is refused with a message, whereas Refresh falls
    // back to the folder that holds the file and finds both frames.
    EXPECT_FALSE(Tarno().LoadNewTimeSteps());
    EXPECT_EQ(Boxes(),
              QStringList{QString("Reload: '%1' is a file, not a result folder.").arg(Path("grid/run.t1.cgns"))});
    EXPECT_TRUE(Tarno().Refresh()) << Boxes().join('\n').toStdString();
    EXPECT_EQ(Times(), (QVector<double>{1, 2}));
    // The zone in the files is called "plate", but the block takes the stem that the frame files
    // share.
    EXPECT_EQ(BlockNames(), QStringList{"run"});
}

TEST_F(CTarnoSimulationReloadTest, NothingToReloadIsRefusedWithItsReasonAndChangesNothing)
{
    // "." removes the run folder itself; any other value removes the files in it and leaves the
    // folder, which leads to a different message.
    const struct {
        const char *label;
        QString remove; // relative to the run folder
        QString reason; // %1 the run folder
    } cases[] = {
        {"the frames are gone", "*",
         "Reload: Nothing to reload: '%1' holds no layout frames and no CGNS files with Flow Solution."},
        {"the folder is gone", ".", "Reload: The result folder '%1' does not exist."},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Renew();
        const QString folder = Path(QString("case%1").arg(n++));
        WriteFrames("layout", QFileInfo(folder).fileName(), {1, 2});
        Analyze(folder, false);
        // Taken before the files are removed. The saved bytes must be equal afterwards, which
        // holds only if the refusal comes before the rebuild clears or changes anything.
        const QByteArray before = m_pSimulation->Save();
        const int items = m_pSimulation->GetItemCount();
        if (c.remove == ".") {
            ASSERT_TRUE(QDir(folder).removeRecursively());
        } else {
            for (const QString &name : QDir(folder).entryList(QDir::Files))
                ASSERT_TRUE(QFile::remove(folder + "/" + name));
        }
        const int shown = Boxes().size();
        EXPECT_FALSE(Tarno().Refresh());
        EXPECT_EQ(Boxes().mid(shown), QStringList{QString(c.reason).arg(folder)});
        EXPECT_EQ(m_pSimulation->GetItemCount(), items);
        EXPECT_EQ(Times(), (QVector<double>{1, 2}));
        EXPECT_EQ(m_pSimulation->Save(), before);
    }
}

TEST_F(CTarnoSimulationReloadTest, AnEchoAnalysedRunReloadsFromItsPlotFolderWithItsWallsAndLogs)
{
    // The types go against the names, so "Wall_top=4" and "hot=0" can only come from the echo. If
    // a reload lost the echo's walls, the two values would swap.
    WriteText("case/log/tarno.echo", "--plot\n -prefix ./plot/run\n"
                                     "--bc\n -name hot\n -type wall_temperature\n"
                                     "--bc\n -name Wall_top\n -type symmetry\n"
                                     "--log\n -prefix log/tarno\n");
    WriteText("case/log/tarno.res.dat", "# Iter   T\n      1  300\n");
    WriteFrames("series", "case/plot", {1, 2});
    Analyze(Path("case"), false);
    const QStringList bcs{"Wall_top=4", "hot=0"};
    ASSERT_EQ(BCTypes(), bcs);
    ASSERT_EQ(LogNames(), QStringList{"tarno.res"});
    // The echo's absolute path is stored with the simulation, where a later reload can find it.
    EXPECT_EQ(Tarno().GetString(QLatin1String(CTarnoSimulation::kEchoFileKey), QString()), Path("case/log/tarno.echo"));

    WriteFrames("series", "case/plot", {3});
    // Frames beside the echo's folder are no results of the run.
    WriteFrames("series", "case", {7});
    EXPECT_TRUE(Tarno().LoadNewTimeSteps());
    // Frame 3 of the plot folder is added, and frame 7, written straight into the run folder, must
    // not appear.
    EXPECT_EQ(Times(), (QVector<double>{1, 2, 3}));
    const int shown = Boxes().size();
    ASSERT_TRUE(Tarno().Refresh()) << Boxes().join('\n').toStdString();
    EXPECT_EQ(Boxes().size(), shown);
    EXPECT_EQ(Times(), (QVector<double>{1, 2, 3}));
    EXPECT_EQ(BCTypes(), bcs);
    EXPECT_EQ(LogNames(), QStringList{"tarno.res"});
    // Although the frames are read from case/plot, the directory remains the run folder.
    EXPECT_EQ(Tarno().GetDirectory(), Path("case"));

    // An echo that no longer names a plot folder refuses the reload.
    WriteText("case/log/tarno.echo", "--plot\n -prefix ./gone/run\n");
    EXPECT_FALSE(Tarno().Refresh());
    // The count in "shown" is still right, because the successful refresh above added no box. The
    // message gives the prefix as written and the folder it resolves to under the run folder.
    EXPECT_EQ(Boxes().mid(shown),
              QStringList{QString("Reload: Plot directory not found. Echo plot prefix: './gone/run', resolved to: '%1'")
                              .arg(Path("case/gone"))});
    // The rewritten echo has no log entry, yet the old log is still listed: the refused reload
    // must not have dropped it.
    EXPECT_EQ(LogNames(), QStringList{"tarno.res"});
}

TEST_F(CTarnoSimulationReloadTest, ARefreshKeepsTheCoordinateSurfacesAndDataFiltersOfEachView)
{
    WriteFrames("series", "run", {1, 2});
    Analyze(Path("run"), false);
    // The sources are analysed first, so the view is set up before the surface is created in it.
    ASSERT_TRUE(Tarno().AnalyzeSources(true, false));
    Tarno().CreateCoordinateSurface(kViewId, false);
    CSelectableManager *selectables = CSelectableManager::Instance();
    ASSERT_EQ(selectables->GetSelectablesByMask(kViewId, m_nSimulationId, 4, false).size(), 1);
    // Only the id is kept. After the refresh the filter is looked up again through the manager, so
    // the test doesn't lean on a pointer from before it.
    const qint64 filterId = (new CForceIntegrationDataFilter(m_nSimulationId, kViewId, true))->FilterId;
    ASSERT_TRUE(Tarno().Refresh()) << Boxes().join('\n').toStdString();
    // Still exactly one: the surface is neither lost nor created a second time.
    EXPECT_EQ(selectables->GetSelectablesByMask(kViewId, m_nSimulationId, 4, false).size(), 1);
    EXPECT_EQ(Times(), (QVector<double>{1, 2}));
    const CDataFilter *filter = CDataFilterManager::Instance()->FindDataFilter(filterId);
    ASSERT_NE(filter, nullptr);
    EXPECT_EQ(filter->SimulationId, m_nSimulationId);
    // Comes last, after the final use of the filter pointer.
    ResetAnalysis();
}
