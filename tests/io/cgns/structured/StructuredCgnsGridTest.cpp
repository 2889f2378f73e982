/*
 * Checks how structured CGNS zones are listed as blocks, loaded into a grid and summarised with
 * their dimensions and field names. A block index counts the structured zones through all bases
 * from zero and passes over unstructured ones. The tests write small lattices whose coordinates
 * are the node's indices plus an offset, so a single node shows which block and which position
 * were read. Type codes, dimensions and field names are kept in the process-wide CGridFileCaches,
 * so some tests store a type code or clear the caches before they read.
 */
#include "io/cgns/structured/StructuredCgnsGrid.h"

#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "io/gridio/CGridIO.h"
#include "support/CapturedMessages.h"
#include "support/data/GridBuilders.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/CgnsLockProbe.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>

namespace {

using Base = CCgnsWriter::SBase;
using Zone = CCgnsWriter::SZone;

// Works on its own copy of the zone and adds one flow solution. Each field gets as many values as
// the zone has nodes at this point, so the nodes must be final before the call. The values are all
// 1.0 because the tests look at the names only.
Zone WithFields(Zone zone, const std::vector<const char *> &names)
{
    CCgnsWriter::SSolution solution;
    qint64 count = static_cast<qint64>(zone.nodes.size());
    for (const char *name : names)
        solution.fields.push_back(CCgnsWriter::SField{name, std::vector<double>(static_cast<size_t>(count), 1.0)});
    zone.solutions.push_back(solution);
    return zone;
}

// Ties a grid to one block of a file. The coordinates come in with the later Load or
// ReadStructuredCgnsGrid call, so the dimensions passed here should be those of the block that is
// to be read.
std::unique_ptr<CGrid> Storage(const QString &path, qint64 block, const IVector3D &dims, bool doublePrecision = true)
{
    return MakeFileStorage(doublePrecision, path, block, dims);
}

// Gives each test a directory of its own, since a new fixture object is made for every test; files
// of the same name in two tests do not meet.
class StructuredCgnsGridTest : public ::testing::Test
{
protected:
    // Base 1: an unstructured zone, then a structured one; base 2: two
    // structured zones. Each lattice is shifted by its own offset. (The
    // library numbers zones by name.)
    QString WriteTwoBases()
    {
        // The X offsets 10, 20 and 30 identify the three structured zones. The names are chosen so
        // that the unstructured zone comes first in its base, which makes the block index differ
        // from the zone number.
        return m_files.Write(
            QStringLiteral("two-bases.cgns"),
            {CCgnsWriter::MakeBase({CCgnsWriter::Named(CUnstructuredCgnsWriter::Hexahedron(), "Zone1"),
                                    CCgnsWriter::Named(CCgnsWriter::Lattice({2, 3, 4}, {10, 0, 0}), "Zone2")}),
             CCgnsWriter::MakeBase({CCgnsWriter::Named(CCgnsWriter::Lattice({3, 2, 2}, {20, 0, 0}), "Zone1"),
                                    CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 3}, {30, 0, 0}), "Zone2")})});
    }

    CCgnsTestDir m_files;
};

TEST_F(StructuredCgnsGridTest, BlocksAreTheStructuredZonesOfEveryBaseInOrder)
{
    const QString path = WriteTwoBases();
    // Detection types a CGNS file by its first zone; the structured data
    // sets record 42 for their files.
    CGridFileCaches::Instance().TypeCodes().Store(path, SFileStamp::Of(path), GridCodeStructuredCgns);
    // Base and zone are the library's one-based numbers, while the position in the table is the
    // zero-based block index.
    struct SBlock
    {
        qint32 base;
        qint32 zone;
        IVector3D dims;
        double xOffset;
    };
    // Block 0 is zone 2 of base 1, as zone 1 there is unstructured. The count goes on into base 2
    // without starting again.
    const SBlock expected[] = {
        {1, 2, {2, 3, 4}, 10},
        {2, 1, {3, 2, 2}, 20},
        {2, 2, {2, 2, 3}, 30},
    };
    {
        // The open file is confined to this scope, so it is gone before the loads below, which
        // also check that the CGNS lock is free.
        CCgnsFile file;
        ASSERT_TRUE(file.Open(path));
        const std::vector<SCgnsStructuredZone> blocks = ListStructuredZones(file);
        ASSERT_EQ(blocks.size(), 3u);
        for (size_t b = 0; b < blocks.size(); ++b) {
            SCOPED_TRACE(b);
            EXPECT_EQ(blocks[b].base, expected[b].base);
            EXPECT_EQ(blocks[b].zone, expected[b].zone);
            EXPECT_EQ(blocks[b].dims, expected[b].dims);
        }
    }
    for (qint64 b = 0; b < 3; ++b) {
        SCOPED_TRACE(b);
        const SBlock &block = expected[b];
        std::unique_ptr<CGrid> grid = Storage(path, b, block.dims);
        ASSERT_EQ(grid->Load(), 0);
        const qint64 count = block.dims.i * block.dims.j * block.dims.k;
        ASSERT_EQ(grid->GetNodeCount(), count);
        EXPECT_EQ(grid->GetNodeAt(1, 1, 1), (DVector3D{block.xOffset, 0, 0}));
        // The last node lies at the offset plus the dimensions less one: for block 0, node (2, 3,
        // 4) is at (11, 2, 3). Together with the first node this shows that the directions are not
        // swapped.
        EXPECT_EQ(
            grid->GetNodeAt(block.dims.i, block.dims.j, block.dims.k),
            (DVector3D{block.xOffset + double(block.dims.i - 1), double(block.dims.j - 1), double(block.dims.k - 1)}));
        // A load must give the lock back before it returns, or another thread that reads a CGNS
        // file would wait for it.
        EXPECT_TRUE(CgnsLockFreeInAnotherThread());
    }
    // Both functions must list the dimensions in the order of the block index, since callers use
    // the position as the block number.
    EXPECT_EQ(ReadStructuredBlockDims(path), (std::vector<IVector3D>{{2, 3, 4}, {3, 2, 2}, {2, 2, 3}}));
    EXPECT_EQ(ReadGridDimensions(path), (std::vector<IVector3D>{{2, 3, 4}, {3, 2, 2}, {2, 2, 3}}));
}

TEST_F(StructuredCgnsGridTest, TheBlocksOfARewrittenFileAreListedAnew)
{
    // The blocks listed for the first reads are kept only while the file
    // stays as it was.
    const QString path = WriteTwoBases();
    CGridFileCaches::Instance().TypeCodes().Store(path, SFileStamp::Of(path), GridCodeStructuredCgns);
    // This first read puts the old list of three blocks in place, which the second half must not
    // be given.
    std::unique_ptr<CGrid> before = Storage(path, 2, IVector3D{2, 2, 3});
    ASSERT_EQ(before->Load(), 0);
    EXPECT_EQ(before->GetNodeAt(1, 1, 1), (DVector3D{30, 0, 0}));

    // The write has to return the same path as before, otherwise the test would read a different
    // file and show nothing about a kept list.
    ASSERT_EQ(m_files.Write(QStringLiteral("two-bases.cgns"),
                            {CCgnsWriter::MakeBase({CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}, {50, 0, 0}), "A"),
                                                    CCgnsWriter::Named(CCgnsWriter::Lattice({4, 2, 2}, {60, 0, 0}), "B"),
                                                    CCgnsWriter::Named(CCgnsWriter::Lattice({3, 3, 2}, {70, 0, 0}), "C"),
                                                    CCgnsWriter::Named(CCgnsWriter::Lattice({2, 3, 2}, {80, 0, 0}), "D")})}),
              path);
    // The type code is stored again because it goes with the file's stamp, and the file has been
    // rewritten since the first one was stored.
    CGridFileCaches::Instance().TypeCodes().Store(path, SFileStamp::Of(path), GridCodeStructuredCgns);
    // Block 3 exists only in the new file; the old list ended at 2. Its node (2, 3, 2) is at (80 +
    // 1, 2, 1).
    std::unique_ptr<CGrid> after = Storage(path, 3, IVector3D{2, 3, 2});
    ASSERT_EQ(after->Load(), 0);
    EXPECT_EQ(after->GetNodeAt(2, 3, 2), (DVector3D{81, 2, 1}));
}

// A zone with two index directions is read as a block with K = 1, whether its base lies in a plane
// or in space.
TEST_F(StructuredCgnsGridTest, TwoDimensionalZonesHaveOneNodeLayer)
{
    struct SCase
    {
        const char *name;
        int physicalDimension;
        double z;
    };
    const SCase cases[] = {
        {"in a plane", 2, 0.0},
        {"in space", 3, 5.0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The cell dimension is 2 in both cases and only the physical dimension changes. In space
        // the lattice is lifted to Z = 5, which shows that the third coordinate is read and not
        // filled with zero.
        const QString path =
            m_files.Write(QStringLiteral("%1.cgns").arg(c.name),
                          {CCgnsWriter::MakeBase({CCgnsWriter::Lattice({4, 3}, {0, 0, c.z})}, 2, c.physicalDimension)});
        EXPECT_EQ(ReadStructuredBlockDims(path), (std::vector<IVector3D>{{4, 3, 1}}));
        std::unique_ptr<CGrid> grid = Storage(path, 0, IVector3D{4, 3, 1});
        ASSERT_EQ(grid->Load(), 0);
        ASSERT_EQ(grid->GetNodeCount(), 12);
        EXPECT_EQ(grid->GetNodeAt(4, 3, 1), (DVector3D{3, 2, c.z}));
        EXPECT_EQ(grid->GetNodeAt(2, 1, 1), (DVector3D{1, 0, c.z}));
    }
}

// The coordinates' rind planes are left out of the block, the coordinates
// stored as written or in deflated chunks of other shapes, those at the
// far faces partly outside the array.
TEST_F(StructuredCgnsGridTest, CoordinateRindPlanesAreLeftOutOfTheBlock)
{
    Zone padded = CCgnsWriter::Lattice({4, 3, 2});
    // Stored i from -1 to 5, j from 0 to 3, k from -1 to 1.
    padded.coordinateRind = {1, 2, 0, 1, 1, 0};
    // The lattice's own nodes are replaced by the padded array, while the zone keeps its size of 4
    // x 3 x 2.
    padded.nodes.clear();
    // The stored array has 7 x 4 x 3 = 84 nodes, of which the block owns 24. Each coordinate
    // repeats its own index, with 10 added to J and 20 to K, so a start that is off by one plane
    // shows up in the value.
    for (qint64 k = -1; k < 2; ++k) {
        for (qint64 j = 0; j < 4; ++j) {
            for (qint64 i = -1; i < 6; ++i)
                padded.nodes.push_back(DVector3D{double(i), double(j) + 10, double(k) + 20});
        }
    }
    // Chunk shapes in HDF5's order (k, j, i).
    const std::vector<std::vector<qint64>> chunks = {{}, {2, 2, 2}, {3, 1, 4}, {1, 4, 7}};
    int n = 0;
    for (const std::vector<qint64> &chunk : chunks) {
        SCOPED_TRACE(testing::Message() << "chunks of " << (chunk.empty() ? 0 : chunk[0] * chunk[1] * chunk[2]));
        const QString path = m_files.Write(QStringLiteral("rind%1.cgns").arg(++n), {CCgnsWriter::MakeBase({padded})});
        // Each coordinate is an array of its own in the file, so all three have to be stored anew.
        for (const char *axis : {"CoordinateX", "CoordinateY", "CoordinateZ"}) {
            if (!chunk.empty()) {
                ASSERT_TRUE(CCgnsNodeEditor::StoreCompressed(path, QByteArray("/Base/Zone/GridCoordinates/") + axis,
                                                             CCgnsNodeEditor::EFilter::Deflate, chunk));
            }
        }
        std::unique_ptr<CGrid> grid = Storage(path, 0, IVector3D{4, 3, 2});
        ASSERT_EQ(grid->Load(), 0);
        ASSERT_EQ(grid->GetNodeCount(), 24);
        // The loops count from zero, like the coordinates, while GetNodeAt counts from one. Node
        // (1, 1, 1) must be (0, 10, 20), the first node behind the rind.
        for (qint64 k = 0; k < 2; ++k) {
            for (qint64 j = 0; j < 3; ++j) {
                for (qint64 i = 0; i < 4; ++i)
                    EXPECT_EQ(grid->GetNodeAt(i + 1, j + 1, k + 1), (DVector3D{double(i), double(j) + 10, double(k) + 20}))
                        << i << " " << j << " " << k;
            }
        }
    }
}

// Every refusal must return the same code, log its own message, leave no coordinates in the grid
// and release the CGNS lock.
TEST_F(StructuredCgnsGridTest, RefusedLoadsSayWhyAndLeaveTheStorageEmpty)
{
    const QString two = WriteTwoBases();
    const QString unstructured = m_files.Write(QStringLiteral("unstructured.cgns"),
                                               {CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::Hexahedron()})});
    const QString text = m_files.WriteBytes(QStringLiteral("text.cgns"), QByteArray("not a CGNS file\n"));
    QFile whole(two);
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    // Half of a valid file keeps the proper start of the format, so it fails in another way than
    // the text file, but the message is the same.
    const QString truncated = m_files.WriteBytes(QStringLiteral("truncated.cgns"), bytes.left(bytes.size() / 2));
    const QString missing = m_files.Path(QStringLiteral("missing.cgns"));

    struct SCase
    {
        const char *name;
        QString path;
        qint64 block;
        bool doublePrecision;
        QString message;
    };
    // The file has blocks 0 to 2, so 3 is the first index past the end. An unstructured file opens
    // normally and has no blocks, which makes even index 0 out of range.
    const SCase cases[] = {
        {"block equal to the count", two, 3, true,
         QStringLiteral("Structured CGNS: block 3 is out of range (3 structured zones) in '%1'").arg(two)},
        {"negative block", two, -1, true,
         QStringLiteral("Structured CGNS: block -1 is out of range (3 structured zones) in '%1'").arg(two)},
        {"no structured zone", unstructured, 0, true,
         QStringLiteral("Structured CGNS: block 0 is out of range (0 structured zones) in '%1'").arg(unstructured)},
        {"not a CGNS file", text, 0, true, QStringLiteral("Failed to open structured CGNS file: %1").arg(text)},
        {"truncated file", truncated, 0, true,
         QStringLiteral("Failed to open structured CGNS file: %1").arg(truncated)},
        {"missing file", missing, 0, true, QStringLiteral("Failed to open structured CGNS file: %1").arg(missing)},
        {"single-precision storage", two, 0, false, QStringLiteral("Invalid grid precision")},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CGrid> grid = Storage(c.path, c.block, IVector3D{2, 3, 4}, c.doublePrecision);
        CCapturedMessages messages;
        // The reader is called directly and not through Load, so that its own return code is
        // checked. The messages are captured from before the call.
        EXPECT_EQ(ReadStructuredCgnsGrid(*grid), 3);
        EXPECT_TRUE(messages.AnyContains(c.message)) << messages.Warnings().join('\n').toStdString();
        EXPECT_EQ(grid->GetLoadedBytes(), 0);
        EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
        EXPECT_TRUE(CgnsLockFreeInAnotherThread());
    }
}

// Covers two results: one list of names for the whole file, and one list for each block.
TEST_F(StructuredCgnsGridTest, FieldNamesAreTrimmedAndMergedCaseSensitively)
{
    Zone withSecondSolution = CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}), "C");
    // Its first flow solution is empty; only the second holds a field.
    withSecondSolution.solutions.resize(2);
    withSecondSolution.solutions[0].name = "Empty";
    withSecondSolution.solutions[1].name = "Second";
    // A 2 x 2 x 2 lattice has 8 nodes, hence 8 values.
    withSecondSolution.solutions[1].fields = {CCgnsWriter::SField{"Mach", std::vector<double>(8, 1.0)}};
    const QString path = m_files.Write(
        QStringLiteral("fields.cgns"),
        {CCgnsWriter::MakeBase(
             {WithFields(CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}), "A"), {" Pressure", "Density"}),
              CCgnsWriter::Named(CUnstructuredCgnsWriter::Hexahedron(), "B")}),
         CCgnsWriter::MakeBase(
             {WithFields(CCgnsWriter::Named(CCgnsWriter::Lattice({2, 2, 2}), "A"), {"Pressure", "pressure"}),
              withSecondSolution})});
    // Names appear in the order in which they are first met, with surrounding spaces removed: "
    // Pressure" and the later "Pressure" become one entry, while "pressure" stays separate. "Mach"
    // is absent because it is in the block's second solution and only the first one counts.
    EXPECT_EQ(ReadStructuredFieldNames(path), (QStringList{"Pressure", "Density", "pressure"}));
    EXPECT_TRUE(ReadStructuredFieldNames(m_files.Path(QStringLiteral("missing.cgns"))).isEmpty());

    CCgnsFile file;
    ASSERT_TRUE(file.Open(path));
    // The unstructured zone is no block; the third block's first solution is empty.
    const std::vector<QStringList> blocks = {
        {"Pressure", "Density"},
        {"Pressure", "pressure"},
        {},
    };
    // The position in this list must match the block index, so a block without fields keeps an
    // empty entry and is not dropped.
    EXPECT_EQ(ReadStructuredBlockFieldNames(file), blocks);
}

TEST_F(StructuredCgnsGridTest, SummaryTakesTheBaseOfTheFirstBlockAndCachesItsDimsAndFieldNames)
{
    // The first base has no structured zone, so the dimensions must come from the second, whose
    // cell dimension is 2 and physical dimension 3.
    const QString path = m_files.Write(
        QStringLiteral("summary.cgns"),
        {CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::Hexahedron()}),
         CCgnsWriter::MakeBase({WithFields(CCgnsWriter::Lattice({4, 3}), {"Pressure"}), CCgnsWriter::Lattice({2, 2})},
                               2, 3)});
    // Cleared so that what the caches hold later can only come from the reads in this test.
    CGridFileCaches::Instance().Clear();
    // The path is given with spaces around it, and the file must still be found.
    const SCgnsStructuredInfo info = ReadStructuredCgnsInfo(QStringLiteral("  %1 ").arg(path));
    EXPECT_TRUE(info.opened);
    EXPECT_EQ(info.cellDim, 2);
    EXPECT_EQ(info.physDim, 3);
    const std::vector<IVector3D> dims{{4, 3, 1}, {2, 2, 1}};
    EXPECT_EQ(info.blockDims, dims);
    EXPECT_EQ(info.fieldNames, QStringList{"Pressure"});

    ReadStructuredCgnsInfo(path);
    EXPECT_EQ(CGridFileCaches::Instance().Dimensions().Find(path), dims);
    EXPECT_EQ(CGridFileCaches::Instance().StructuredFieldNames().Find(path), QStringList{"Pressure"});

    const QString missing = m_files.Path(QStringLiteral("missing.cgns"));
    const SCgnsStructuredInfo none = ReadStructuredCgnsInfo(missing);
    // A file that does not open gives zero dimensions and leaves no cache entry, so a later lookup
    // does not take an empty list for a real result.
    EXPECT_FALSE(none.opened);
    EXPECT_EQ(none.cellDim, 0);
    EXPECT_EQ(none.physDim, 0);
    EXPECT_TRUE(none.blockDims.empty());
    EXPECT_FALSE(CGridFileCaches::Instance().Dimensions().Find(missing).has_value());
}

} // namespace
