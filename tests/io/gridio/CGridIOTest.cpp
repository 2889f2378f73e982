/*
 * Writes PLOT3D files with known coordinates and loads single blocks of them through the storage
 * that MakeFileStorage returns. Detection gives the layout code, the block headers give the offset
 * of each block, and Load fills the arrays or returns 3 and logs the reason. CPlot3DWriter::Value
 * gives the number expected for a block, axis and node, so a block read from the wrong place shows
 * up as wrong coordinates. Several tests write to the same path twice, since what is remembered
 * about a file must not outlive its content.
 */
#include "io/gridio/CGridIO.h"

#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "support/CapturedMessages.h"
#include "support/core/CScopedDebugLevel.h"
#include "support/data/GridBuilders.h"
#include "support/io/CCgnsTestFile.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/Plot3DTestOptions.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Options = CPlot3DWriter::SOptions;

class CGridIOTest : public ::testing::Test
{
protected:
    CPlot3DTestDir m_files;
};

TEST_F(CGridIOTest, EveryBlockOfEveryBinaryLayoutLoadsItsCoordinates)
{
    for (quint32 code = GridCodeFirstPlot3D; code <= GridCodeLastPlot3D; ++code) {
        if (!IsBinaryPlot3DFormat(code))
            continue;
        for (const SPlot3DWordVariant &variant : kPlot3DWordVariants) {
            SCOPED_TRACE(code);
            SCOPED_TRACE(variant.name);
            const Options options = WithWords(Plot3DGridOptions(code), variant);
            // This has to come before the detection check, which demands exactly the code the file
            // was written with.
            if (HasSizeTwinProbedFirst(options))
                continue;
            const qint64 nk = options.threeD ? 3 : 1;
            // The blocks differ in size, so an offset worked out from the wrong block's dimensions
            // misses the data. In a 3-D layout they hold 45, 30 and 9 nodes.
            std::vector<IVector3D> dims{{5, 3, nk}};
            if (options.multiGrid)
                dims.insert(dims.end(), {{2, 5, nk}, {3, 3, 1}});
            const QString path = m_files.Write(QStringLiteral("grid%1_%2.x").arg(code).arg(variant.intSize), options,
                                               CPlot3DWriter::MakeBlocks(dims, options));
            ASSERT_EQ(DetectGridFileType(path, true, false), code);
            for (qint64 b = 0; b < static_cast<qint64>(dims.size()); ++b) {
                std::unique_ptr<CGrid> grid =
                    MakeFileStorage(options.doublePrecision, path, b, dims[static_cast<size_t>(b)]);
                // Through the storage and the reader facade, as on first node access.
                ASSERT_EQ(grid->Load(), 0) << b;
                ASSERT_EQ(grid->GetNodeCount(), dims[static_cast<size_t>(b)].i * dims[static_cast<size_t>(b)].j *
                                                    dims[static_cast<size_t>(b)].k);
                for (qint64 n = 0; n < grid->GetNodeCount(); ++n) {
                    DVector3D expected;
                    double *axes[] = {&expected.x, &expected.y, &expected.z};
                    // A 2-D layout stores no z, so the expected z keeps its initial value.
                    for (int axis = 0; axis < (options.threeD ? 3 : 2); ++axis) {
                        // The comparison is exact, so a value stored in single precision must be
                        // rounded through float first; otherwise any value that float cannot hold
                        // would fail.
                        const double value = CPlot3DWriter::Value(b, axis, n);
                        *axes[axis] = options.doublePrecision ? value : double(float(value));
                    }
                    ASSERT_EQ(grid->GetNode(n), expected) << b << " " << n;
                }
            }
        }
    }
}

TEST_F(CGridIOTest, SecondOfThreeBlocksStartsWhereItsHeaderPutsIt)
{
    const Options options = Plot3DGridOptions(2);
    const std::vector<IVector3D> dims(3, IVector3D{2, 2, 2});
    const QString path = m_files.Write(QStringLiteral("three.x"), options, CPlot3DWriter::MakeBlocks(dims, options));
    ASSERT_EQ(DetectGridFileType(path, true, true), 2u);
    std::vector<SPlot3DBlockHeader> headers(3, SPlot3DBlockHeader{IVector3D{2, 2, 2}, 0});
    // Detection has to run first, as the cached format found here is dereferenced. The offset
    // counts the 4-byte markers around each record: 12 bytes for the block count, 44 for nine
    // dimensions, 200 for the first block's 192 bytes of coordinates, and 4 for the marker opening
    // the second block, 260 in all.
    EXPECT_EQ(LocatePlot3DBlock(*CGridFileCaches::Instance().Formats().Find(path), GridCodeLayout(2), headers, 1)
                  .dataOffset,
              260);
    std::unique_ptr<CGrid> grid = MakeFileStorage(true, path, 1, IVector3D{2, 2, 2});
    // There is no call to Load: asking for a node loads the block. Node indices count from 1 here,
    // so (2, 2, 2) is the last of eight nodes, number 7 counted from 0.
    EXPECT_EQ(grid->GetNodeAt(2, 2, 2), DVector3D({CPlot3DWriter::Value(1, 0, 7), CPlot3DWriter::Value(1, 1, 7),
                                                    CPlot3DWriter::Value(1, 2, 7)}));
}

TEST_F(CGridIOTest, TheBlocksOfARewrittenFileAreLocatedAnew)
{
    // Where each block lies is kept only while the file stays as it was.
    const Options options = Plot3DGridOptions(2);
    const QString path = m_files.Write(QStringLiteral("rewritten.x"), options,
                                       CPlot3DWriter::MakeBlocks(std::vector<IVector3D>(3, {2, 2, 2}), options));
    ASSERT_EQ(DetectGridFileType(path, true, true), 2u);
    // This load makes the block positions of the first version known, which the rewrite below must
    // make invalid.
    ASSERT_EQ(MakeFileStorage(true, path, 2, IVector3D{2, 2, 2})->Load(), 0);

    // Block 3 did not exist before, and the three blocks ahead of it now hold 12, 12 and 16 nodes
    // instead of 8 each. Positions kept from the old file could not lead to it.
    const std::vector<IVector3D> dims{{3, 2, 2}, {2, 3, 2}, {2, 2, 4}, {3, 3, 3}};
    ASSERT_EQ(m_files.Write(QStringLiteral("rewritten.x"), options, CPlot3DWriter::MakeBlocks(dims, options)), path);
    ASSERT_EQ(DetectGridFileType(path, true, true), 2u);
    std::unique_ptr<CGrid> grid = MakeFileStorage(true, path, 3, IVector3D{3, 3, 3});
    ASSERT_EQ(grid->Load(), 0);
    // The last of 27 nodes has number 26.
    EXPECT_EQ(grid->GetNodeAt(3, 3, 3), DVector3D({CPlot3DWriter::Value(3, 0, 26), CPlot3DWriter::Value(3, 1, 26),
                                                    CPlot3DWriter::Value(3, 2, 26)}));
}

TEST_F(CGridIOTest, BlockBeyondTwoGibibytesLoads)
{
    // Three large blocks (zeros, left as holes in a sparse file) before a
    // small one whose coordinates start past 2 GiB.
    const Options options = Plot3DGridOptions(4);
    const std::vector<IVector3D> dims{{32000, 1000, 1}, {32000, 1000, 1}, {32000, 1000, 1}, {2, 2, 2}};
    // One block count and twelve dimensions of 4 bytes each make 52 bytes; this layout has no
    // record markers.
    const qint64 headerBytes = 4 + 12 * 4;
    // Each large block takes 32,000,000 nodes times 24 bytes. Three of them plus the header give
    // 2,304,000,052, past the 2,147,483,648 where a signed 32-bit offset ends. The qint64 factor
    // keeps the product itself from overflowing.
    const qint64 smallOffset = headerBytes + 3 * qint64(32000) * 1000 * 24;
    ASSERT_GT(smallOffset, qint64(1) << 31);
    // The small block's coordinates: a single-grid file of it without its dimensions.
    const QByteArray smallBytes =
        CPlot3DWriter::Write(Plot3DGridOptions(5), CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options)).mid(12);
    QByteArray header;
    const auto appendInt = [&header](qint64 value) {
        const qint32 word = static_cast<qint32>(value);
        header.append(reinterpret_cast<const char *>(&word), 4);
    };
    appendInt(4);
    for (const IVector3D &d : dims) {
        appendInt(d.i);
        appendInt(d.j);
        appendInt(d.k);
    }
    const QString path = m_files.Path(QStringLiteral("large.x"));
    {
        // The inner scope closes the file, so its bytes are written out before detection opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        ASSERT_EQ(file.write(header), headerBytes);
        ASSERT_TRUE(file.seek(smallOffset));
        // Eight nodes with three doubles each make 192 bytes, which also brings the file to the
        // exact size its header asks for.
        ASSERT_EQ(file.write(smallBytes), 192);
    }
    ASSERT_EQ(DetectGridFileType(path, true, false), 4u);
    std::unique_ptr<CGrid> grid = MakeFileStorage(true, path, 3, IVector3D{2, 2, 2});
    ASSERT_EQ(grid->Load(), 0);
    for (qint64 n = 0; n < 8; ++n) {
        // The expected values use block 0 although block 3 is loaded, because the small block was
        // generated on its own as the first of its file.
        EXPECT_EQ(grid->GetNode(n), DVector3D({CPlot3DWriter::Value(0, 0, n), CPlot3DWriter::Value(0, 1, n),
                                               CPlot3DWriter::Value(0, 2, n)}));
    }
}

TEST_F(CGridIOTest, RefusedLoadsSayWhyAndLeaveTheStorageEmpty)
{
    const Options options = Plot3DGridOptions(2);
    const std::vector<IVector3D> dims(3, IVector3D{2, 2, 2});
    const QString three = m_files.Write(QStringLiteral("three.x"), options, CPlot3DWriter::MakeBlocks(dims, options));
    QByteArray bytes = CPlot3DWriter::Write(options, CPlot3DWriter::MakeBlocks(dims, options));
    // Cutting 20 bytes leaves the header intact, so the refusal can name both the size it asks for
    // and the size found.
    const QString truncated = m_files.WriteBytes(QStringLiteral("truncated.x"), bytes.left(bytes.size() - 20));
    QByteArray line = QByteArray("1 0.0 0.0 0.0").leftJustified(64, ' ') + "\n";
    const QString starCd = m_files.WriteBytes(QStringLiteral("mesh.vrt"), line + line);
    const QString unstructured = m_files.Path(QStringLiteral("mesh.cgns"));
    ASSERT_TRUE(CCgnsTestFile::Write(unstructured, {{CCgnsTestFile::Unstructured}}));

    struct SCase
    {
        const char *name;
        QString path;
        bool doublePrecision;
        qint64 block;
        IVector3D dims;
        IVector3D dimsAfter;
        QString message;
    };
    const IVector3D cube{2, 2, 2};
    // Messages count blocks from 1, so index 3 appears as "4 of 3" and -1 as "0 of 3". A storage
    // with other dimensions is refused but takes over those of the file: 2 x 2 x 3 becomes 2 x 2 x
    // 2. In the other cases the storage keeps the dimensions it was made with.
    const SCase cases[] = {
        {"block past the last", three, true, 3, cube, cube, QStringLiteral("Invalid File Index: 4 of 3)")},
        {"negative block", three, true, -1, cube, cube, QStringLiteral("Invalid File Index: 0 of 3)")},
        {"single-precision storage on a double file", three, false, 0, cube, cube,
         QStringLiteral("Invalid grid precision")},
        {"storage of other dimensions", three, true, 1, {2, 2, 3}, cube,
         QStringLiteral("Grid Dimensions dont match %1 2 2 3").arg(three)},
        {"truncated file", truncated, true, 0, cube, cube,
         QStringLiteral("Not a supported structured grid: %1 (%1 is no binary PLOT3D grid file: its header asks for "
                        "%2 bytes, but the file has %3 bytes)")
             .arg(truncated)
             .arg(bytes.size())
             .arg(bytes.size() - 20)},
        {"STAR-CD vertex text", starCd, true, 0, {2, 1, 1}, {2, 1, 1},
         QStringLiteral("Not a supported structured grid: %1").arg(starCd)},
        {"unstructured CGNS", unstructured, true, 0, cube, cube,
         QStringLiteral("Not a supported structured grid: %1").arg(unstructured)},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CGrid> grid = MakeFileStorage(c.doublePrecision, c.path, c.block, c.dims);
        CCapturedMessages messages;
        // Every kind of refusal returns the same 3, so just the logged message tells them apart.
        EXPECT_EQ(grid->Load(), 3);
        EXPECT_TRUE(messages.AnyContains(c.message)) << messages.Warnings().join('\n').toStdString();
        EXPECT_EQ(grid->GetNodeDims(), c.dimsAfter);
        EXPECT_EQ(grid->GetLoadedBytes(), 0);
        // Both the general and the float access must give null, whichever precision the storage
        // was made for.
        EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
        EXPECT_EQ(grid->GetFloatCoordinates(0), nullptr);
    }
}

TEST_F(CGridIOTest, FormattedFileIsRefusedWithTheReason)
{
    Options options;
    options.formatted = true;
    options.multiGrid = false;
    const QString path =
        m_files.Write(QStringLiteral("grid.fmt"), options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options));
    // Detection recognises the formatted file, so the refusal below comes from loading and not
    // from an unknown type.
    ASSERT_EQ(DetectGridFileType(path, true, true), 11u);
    std::unique_ptr<CGrid> grid = MakeFileStorage(true, path, 0, IVector3D{2, 2, 2});
    // At this level the attempt is logged as well as the refusal, which accounts for exactly two
    // warnings.
    CScopedDebugLevel level(2);
    CCapturedMessages messages;
    EXPECT_EQ(grid->Load(), 3);
    ASSERT_EQ(messages.Warnings().size(), 2);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("Trying to load grid from %1").arg(path)));
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("Formatted PLOT3D grid files cannot be loaded: %1").arg(path)));
    EXPECT_EQ(grid->GetLoadedBytes(), 0);
}

TEST_F(CGridIOTest, RewrittenFileLoadsWithItsNewLayout)
{
    Options options = Plot3DGridOptions(5);
    const QString path =
        m_files.Write(QStringLiteral("solver.x"), options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options));
    // Loading the first version lets its layout be remembered under this path before the file
    // changes.
    ASSERT_EQ(MakeFileStorage(true, path, 0, IVector3D{2, 2, 2})->Load(), 0);

    // The solver writes the block again, now with record markers in the
    // other byte order.
    options = Plot3DGridOptions(3);
    options.swapBytes = true;
    std::vector<SPlot3DTestBlock> blocks = CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options);
    // Gives the second version a known value at the last node. Read in the wrong byte order, it
    // would not come out as 42.
    blocks[0].arrays[0][7] = 42.0;
    ASSERT_FALSE(m_files.Write(QStringLiteral("solver.x"), options, blocks).isEmpty());
    // The test does not call detection after the rewrite, so loading has to notice the new layout
    // by itself.
    std::unique_ptr<CGrid> grid = MakeFileStorage(true, path, 0, IVector3D{2, 2, 2});
    ASSERT_EQ(grid->Load(), 0);
    EXPECT_EQ(grid->GetNode(7).x, 42.0);
}

} // namespace
