/*
 * Saves grids, mostly built in memory, as PLOT3D files and compares the bytes on disk with those
 * of a separate test writer, with words worked out by hand, or with an earlier file that a failed
 * save has to leave alone. Most tests go through the fixture's Save, which builds a task, runs it
 * to its end and hands back its status, after which they read the file again. The last two tests
 * reach the task through CGridIO and through its progress dialog instead.
 */
#include "io/gridio/CSaveGridTask.h"

#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/CGridSinglePrecision.h"
#include "data/memory/CMemoryManager.h"
#include "data/task/CTaskManager.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/gridio/CGridIO.h"

#include "support/CFileSizeLimit.h"
#include "support/data/CScriptedTaskProgress.h"
#include "support/data/GridBuilders.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/ManyZoneCgnsFiles.h"
#include "support/io/Plot3DTestOptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QPointer>

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>

namespace
{
// Indices start at 1, so the divisor is at least 3 and z at most 1/3. The three formulas differ,
// so swapped axes or a shifted node show: node (2, 1, 1) is 0.21, sqrt(3), 0.25.
DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{0.1 * i + 0.01 * j, std::sqrt(double(j + 2 * k)), 1.0 / (i + j + k)};
}

// A block filled directly, in either precision; a hook may watch the writer
// release the coordinates after each grid.
template <typename Storage>
class TFilledGrid : public Storage
{
public:
    explicit TFilledGrid(const IVector3D &dims) { FillGrid(*this, dims, Place); }

    void ReleaseCoordinates() override
    {
        Storage::ReleaseCoordinates();
        // The hook is optional, and calling an empty std::function would throw
        // std::bad_function_call.
        if (onRelease)
            onRelease();
    }

    std::function<void()> onRelease;
};
using CDoubleGrid = TFilledGrid<CGridDoublePrecision>;
using CSingleGrid = TFilledGrid<CGridSinglePrecision>;

// The file the test writer makes of the same nodes, iblank 1 everywhere.
QByteArray ExpectedFile(quint32 code, const std::vector<IGrid *> &grids)
{
    const CPlot3DWriter::SOptions options = Plot3DGridOptions(code);
    std::vector<SPlot3DTestBlock> blocks;
    for (IGrid *grid : grids) {
        SPlot3DTestBlock block;
        block.dims = grid->GetNodeDims();
        block.arrays.resize(options.threeD ? 3 : 2);
        for (qint64 n = 0; n < grid->GetNodeCount(); ++n) {
            const DVector3D p = grid->GetNode(n);
            block.arrays[0].push_back(p.x);
            block.arrays[1].push_back(p.y);
            if (options.threeD)
                block.arrays[2].push_back(p.z);
            block.iblank.push_back(1);
        }
        blocks.push_back(block);
    }
    return CPlot3DWriter::Write(options, blocks);
}

// Rounded through a volatile float: GCC 12.2's vectorizer at -O2 and -O3
// drops a plain double-float-double round trip of adjacent members.
double ToSingle(double value)
{
    volatile float single = static_cast<float>(value);
    return single;
}

// A node as a file of the code keeps it.
DVector3D AsStored(const DVector3D &p, const SGridCodeTraits &traits)
{
    // A 2-D file has no z, so it reads back as 0 even where the grid held another value: node (1,
    // 1, 1) has z = 1/3 in memory and 0 here.
    const double z = traits.threeD ? p.z : 0.0;
    if (traits.doublePrecision)
        return DVector3D{p.x, p.y, z};
    return DVector3D{ToSingle(p.x), ToSingle(p.y), ToSingle(z)};
}

QByteArray ReadAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class SaveGridTaskTest : public ::testing::Test
{
protected:
    // Empty starts and ends save each grid whole; otherwise they hold the first and the last node
    // to write, 1-based and both included. RunNow returns the final status, so the file can be
    // read as soon as Save returns.
    TaskStatus_e Save(quint32 code, const std::vector<IGrid *> &grids, const std::vector<IVector3D> &starts = {},
                      const std::vector<IVector3D> &ends = {}, const QString &name = QStringLiteral("out.x"))
    {
        auto *task = new CSaveGridTask(nullptr, m_Files.Path(name), code, grids, starts, ends);
        // Set before the run because a grid's release hook calls Abort on it while RunNow is still
        // working.
        m_pTask = task;
        const TaskStatus_e status = task->RunNow();
        CTaskManager::Instance()->Unregister(task);
        return status;
    }

    QString Path(const QString &name = QStringLiteral("out.x")) const { return m_Files.Path(name); }

    CPlot3DTestDir m_Files;
    CSaveGridTask *m_pTask = nullptr;
};

// Every binary layout is written as the code names it and reads back
// through the PLOT3D reader as the grids that were saved, whatever the
// grids' own precision.
TEST_F(SaveGridTaskTest, EveryBinaryCodeReadsBackAsSaved)
{
    for (quint32 code = GridCodeFirstPlot3D; code <= GridCodeLastPlot3D; ++code) {
        const SGridCodeTraits traits = GridCodeTraits(code);
        if (traits.formatted)
            continue;
        for (const bool singleGrids : {false, true}) {
            SCOPED_TRACE(code);
            SCOPED_TRACE(singleGrids ? "single-precision grids" : "double-precision grids");
            const qint64 nk = traits.threeD ? 3 : 1;
            std::vector<std::unique_ptr<IGrid>> owned;
            const auto add = [&](const IVector3D &dims) {
                if (singleGrids)
                    owned.push_back(std::make_unique<CSingleGrid>(dims));
                else
                    owned.push_back(std::make_unique<CDoubleGrid>(dims));
            };
            // Sizes that fit no other layout, so detection names the code.
            add(IVector3D{5, 3, nk});
            // A second block of another shape shows a wrong block order or offset; a single-grid
            // code would refuse it.
            if (traits.multiGrid)
                add(IVector3D{2, 5, nk});
            std::vector<IGrid *> grids;
            for (const auto &grid : owned)
                grids.push_back(grid.get());

            const QString name = QStringLiteral("grid%1.x").arg(code);
            ASSERT_EQ(Save(code, grids, {}, {}, name), TaskStatus_Succeeded);
            // The expected bytes are made from the grids after the save, so this also needs
            // directly filled nodes to outlast the writer's release of the coordinates.
            EXPECT_EQ(ReadAll(Path(name)), ExpectedFile(code, grids));
            ASSERT_EQ(DetectGridFileType(Path(name), true, false), code);

            CGridIO reader;
            for (size_t b = 0; b < grids.size(); ++b) {
                std::unique_ptr<CGrid> back;
                // The receiving storage follows the precision of the file, not of the saved grids:
                // singles saved under a double code come back into doubles.
                if (traits.doublePrecision)
                    back = std::make_unique<CGridDoublePrecision>();
                else
                    back = std::make_unique<CGridSinglePrecision>();
                back->Init(Path(name), qint64(b), grids[b]->GetNodeDims(), IVector3D{1, 1, 1}, true);
                ASSERT_EQ(reader.LoadPlot3DGrid(*back), 0) << b;
                for (qint64 n = 0; n < grids[b]->GetNodeCount(); ++n) {
                    const DVector3D expected = AsStored(grids[b]->GetNode(n), traits);
                    ASSERT_EQ(back->GetNode(n), expected) << b << " " << n;
                }
            }
        }
    }
}

// Takes i 2 to 4, j 1 to 3 and k 1 out of a 5 x 4 x 2 grid, which is 3 x 3 x 1 = 9 nodes or 27
// coordinates, and checks the words at their byte offsets.
TEST_F(SaveGridTaskTest, SubRangeWritesItsNodesInIndexOrder)
{
    CDoubleGrid grid(IVector3D{5, 4, 2});
    ASSERT_EQ(Save(7, {&grid}, {IVector3D{2, 1, 1}}, {IVector3D{4, 3, 1}}), TaskStatus_Succeeded);
    // Code 7: single grid, single precision, markers, 3-D.
    const QByteArray bytes = ReadAll(Path());
    const auto word = [&bytes](int at) { return *reinterpret_cast<const qint32 *>(bytes.constData() + at); };
    const auto real = [&bytes](int at) { return *reinterpret_cast<const float *>(bytes.constData() + at); };
    // The dimensions record is 4 + 12 + 4 = 20 bytes, and the coordinates follow between their own
    // two markers, 4 + 108 + 4, so 136 bytes in all.
    ASSERT_EQ(bytes.size(), 4 + 12 + 4 + 4 + 27 * 4 + 4);
    EXPECT_EQ(word(0), 12);
    EXPECT_EQ(word(4), 3);
    EXPECT_EQ(word(8), 3);
    EXPECT_EQ(word(12), 1);
    EXPECT_EQ(word(20), 27 * 4);
    int at = 24;
    // The coordinates lie in whole arrays, x then y then z, with i running fastest: x starts at
    // byte 24, y at 60 and z at 96.
    for (int axis = 0; axis < 3; ++axis) {
        for (qint64 j = 1; j <= 3; ++j) {
            for (qint64 i = 2; i <= 4; ++i, at += 4) {
                const DVector3D p = Place(i, j, 1);
                EXPECT_EQ(real(at), float(axis == 0 ? p.x : axis == 1 ? p.y : p.z)) << axis << i << j;
            }
        }
    }
}

TEST_F(SaveGridTaskTest, EmptyListWritesACountOfZero)
{
    // Code 2 wraps the count in markers (4, 0, 4) and adds an empty dimensions record (0, 0), 20
    // bytes in all; code 4 has no markers, so just the count's 4 bytes remain.
    const struct
    {
        quint32 code;
        std::vector<qint32> words;
    } cases[] = {{2, {4, 0, 4, 0, 0}}, {4, {0}}};
    for (const auto &c : cases) {
        ASSERT_EQ(Save(c.code, {}), TaskStatus_Succeeded) << c.code;
        const QByteArray bytes = ReadAll(Path());
        const QByteArray expected(reinterpret_cast<const char *>(c.words.data()), int(c.words.size() * 4));
        EXPECT_EQ(bytes, expected) << c.code;
    }
}

// A layout the code cannot hold is refused: nothing is written and an
// earlier file of the same name is kept.
TEST_F(SaveGridTaskTest, RefusesWhatTheLayoutCannotHold)
{
    CDoubleGrid block(IVector3D{3, 3, 2});
    CDoubleGrid flat(IVector3D{3, 3, 1});
    // The two range cases break one bound each on the 3 x 3 x 2 block: i ends at 4 with 3 nodes
    // there, or ends at 1 after starting at 2.
    const struct
    {
        const char *what;
        quint32 code;
        std::vector<IGrid *> grids;
        std::vector<IVector3D> starts;
        std::vector<IVector3D> ends;
    } cases[] = {
        {"two grids for a single-grid code", 3, {&flat, &flat}, {}, {}},
        {"no grid for a single-grid code", 3, {}, {}, {}},
        {"two k-planes for a 2-D code", 14, {&block}, {}, {}},
        {"formatted code", 10, {&block}, {}, {}},
        {"structured CGNS", 42, {&block}, {}, {}},
        {"no code", 0, {&block}, {}, {}},
        {"missing grid", 2, {&block, nullptr}, {}, {}},
        {"range beyond the grid", 2, {&block}, {IVector3D{1, 1, 1}}, {IVector3D{4, 3, 2}}},
        {"range ending before it starts", 2, {&block}, {IVector3D{2, 1, 1}}, {IVector3D{1, 3, 2}}},
    };
    for (const auto &c : cases) {
        // Written anew for each case, so that a case which damaged the file cannot spoil the next
        // one's check.
        ASSERT_TRUE(CPlot3DWriter::WriteFile(Path(), "earlier"));
        EXPECT_EQ(Save(c.code, c.grids, c.starts, c.ends), TaskStatus_Failed) << c.what;
        EXPECT_EQ(ReadAll(Path()), QByteArray("earlier")) << c.what;
    }
}

TEST_F(SaveGridTaskTest, UnwritablePathFails)
{
    CDoubleGrid grid(IVector3D{2, 2, 2});
    EXPECT_EQ(Save(2, {&grid}, {}, {}, QStringLiteral("no/such/folder/out.x")), TaskStatus_Failed);
    EXPECT_FALSE(QFile::exists(Path(QStringLiteral("no/such/folder/out.x"))));
}

// An abort seen before the second of three grids stops the save; the
// earlier file is not replaced by a partial one.
TEST_F(SaveGridTaskTest, AbortBeforeTheSecondGridKeepsTheEarlierFile)
{
    CDoubleGrid first(IVector3D{2, 2, 2});
    CDoubleGrid second(IVector3D{2, 2, 2});
    CDoubleGrid third(IVector3D{2, 2, 2});
    int released = 0;
    // The writer releases a grid once it has written it, so this abort arrives between the first
    // grid and the second. The other two hooks just count, and would raise the total above 1 if
    // the save went on.
    first.onRelease = [&]() {
        ++released;
        m_pTask->Abort();
    };
    second.onRelease = [&]() { ++released; };
    third.onRelease = [&]() { ++released; };
    ASSERT_TRUE(CPlot3DWriter::WriteFile(Path(), "earlier"));
    EXPECT_EQ(Save(2, {&first, &second, &third}), TaskStatus_Aborted);
    EXPECT_EQ(released, 1);
    EXPECT_EQ(ReadAll(Path()), QByteArray("earlier"));
}

// A save that the disk cannot hold (here a file-size limit below the grid's
// bytes, so that even the last buffered bytes fail) fails and keeps the
// earlier file.
TEST_F(SaveGridTaskTest, AWriteTheDiskRefusesFailsAndKeepsTheEarlierFile)
{
    // 64 nodes of three coordinates need at least 768 bytes even as singles, well above the limit
    // of 100.
    CDoubleGrid grid(IVector3D{4, 4, 4});
    // Written before the limit exists, and read back after its scope has closed, so the limit
    // touches the save alone.
    ASSERT_TRUE(CPlot3DWriter::WriteFile(Path(), "earlier"));
    TaskStatus_e status;
    {
        const CFileSizeLimit limit(100);
        // Without a working limit the save would succeed and the test would say nothing about a
        // refused write.
        ASSERT_TRUE(limit.IsActive());
        status = Save(2, {&grid});
    }
    EXPECT_EQ(status, TaskStatus_Failed);
    EXPECT_EQ(ReadAll(Path()), QByteArray("earlier"));
}

// A grid whose data is not in memory (never loaded, or evicted) is read
// from its file first instead of being written as nothing.
TEST_F(SaveGridTaskTest, UnloadedGridsAreLoadedFirst)
{
    CDoubleGrid source(IVector3D{3, 2, 2});
    ASSERT_EQ(Save(2, {&source}, {}, {}, QStringLiteral("source.x")), TaskStatus_Succeeded);

    const struct
    {
        const char *what;
        bool managed;
    } cases[] = {{"not managed", false}, {"evicted by the memory manager", true}};
    for (const auto &c : cases) {
        CGridDoublePrecision lazy;
        lazy.Init(Path(QStringLiteral("source.x")), 0, IVector3D{3, 2, 2}, IVector3D{1, 1, 1}, true);
        if (c.managed) {
            CMemoryManager::Instance().Register(&lazy);
            // Loaded first so that there is something to evict; asking for a single byte is enough
            // to drop this unused grid.
            ASSERT_EQ(CMemoryManager::Instance().Load(&lazy), 0);
            ASSERT_TRUE(CMemoryManager::Instance().FreeMemory(1));
        }
        // If coordinates were still in memory, the save could pass without loading anything.
        ASSERT_EQ(lazy.GetLoadedBytes(), 0) << c.what;
        ASSERT_EQ(Save(2, {&lazy}), TaskStatus_Succeeded) << c.what;
        EXPECT_EQ(ReadAll(Path()), ReadAll(Path(QStringLiteral("source.x")))) << c.what;
        if (c.managed) {
            EXPECT_EQ(CMemoryManager::Instance().GetUseCount(lazy.GetMemoryId()), 0) << c.what;
            // The manager was given the address of a local, so it lets go before lazy is destroyed
            // at the end of the pass.
            CMemoryManager::Instance().Unregister(&lazy);
        }
    }

    CGridDoublePrecision gone;
    gone.Init(Path(QStringLiteral("missing.x")), 0, IVector3D{3, 2, 2}, IVector3D{1, 1, 1}, true);
    EXPECT_EQ(Save(2, {&gone}), TaskStatus_Failed);
}

// The unloaded blocks of a structured CGNS file of many zones are read
// through one open of it.
TEST_F(SaveGridTaskTest, TheBlocksOfOneCgnsFileAreReadThroughOneOpen)
{
    constexpr int kBlocks = 40;
    const QString path = Path(QStringLiteral("zones.cgns"));
    ASSERT_TRUE(WriteManyStructuredZones(path, kBlocks));
    std::vector<std::unique_ptr<CGridDoublePrecision>> blocks;
    std::vector<IGrid *> grids;
    for (int b = 0; b < kBlocks; ++b) {
        blocks.push_back(std::make_unique<CGridDoublePrecision>());
        blocks.back()->Init(path, b, IVector3D{3, 3, 3}, IVector3D{1, 1, 1}, true);
        grids.push_back(blocks.back().get());
    }
    // The counter runs on from earlier opens, so the difference is what matters; it is taken after
    // the zones are written and before the save loads a block. Opening the file once per block
    // would give 40.
    const qint64 opened = CCgnsFile::OpenCount();
    ASSERT_EQ(Save(2, grids), TaskStatus_Succeeded);
    EXPECT_EQ(CCgnsFile::OpenCount() - opened, 1);
}

TEST_F(SaveGridTaskTest, GridReaderSavesThroughTheTaskAndKeepsItsStatus)
{
    CDoubleGrid grid(IVector3D{2, 3, 2});
    CGridIO io;
    EXPECT_EQ(io.GetSaveStatus(), 6);
    EXPECT_TRUE(io.SaveGrids(Path(), 2, {&grid}));
    EXPECT_EQ(io.GetSaveStatus(), TaskStatus_Succeeded);
    EXPECT_EQ(ReadAll(Path()), ExpectedFile(2, {&grid}));
    EXPECT_FALSE(io.SaveGrids(Path(), 14, {&grid}));
    EXPECT_EQ(io.GetSaveStatus(), TaskStatus_Failed);
}

TEST_F(SaveGridTaskTest, RunsOnThePoolBehindItsDialog)
{
    CDoubleGrid grid(IVector3D{2, 3, 2});
    CScriptedProgressScope progress;
    CGridIO creator;
    // A QPointer turns null when its object is destroyed, which lets the last check see that the
    // task has been deleted.
    QPointer<CSaveGridTask> task = new CSaveGridTask(&creator, Path(), 2, {&grid}, {}, {});
    task->ShowProgressDialog();
    EXPECT_EQ(progress.Log().label, QStringLiteral("Saving grids"));
    // The status is read on the next line, so Start has to come back after the save has ended, not
    // merely been queued.
    task->Start();
    EXPECT_EQ(creator.GetSaveStatus(), TaskStatus_Succeeded);
    EXPECT_EQ(progress.Log().closed, 1);
    EXPECT_EQ(ReadAll(Path()), ExpectedFile(2, {&grid}));
    // Deferred deletes wait for an event loop, and none runs here, so they are delivered by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(task.isNull());
}
} // namespace
