#include "io/cgns/structured/CgnsSolutionFields.h"

#include "io/detection/SolutionFileDetection.h"
#include "io/detection/SolutionTypeCodes.h"
#include "io/gridio/CSolutionIO.h"
#include "support/CapturedMessages.h"
#include "support/io/CBufferSolutionTarget.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using Base = CCgnsWriter::SBase;
using Solution = CCgnsWriter::SSolution;
using Zone = CCgnsWriter::SZone;

// count values, value n given by the function of its (i, j, k) in an array
// of ni x nj x nk entries.
std::vector<double> Values(qint64 ni, qint64 nj, qint64 nk, const std::function<double(qint64, qint64, qint64)> &f)
{
    std::vector<double> values;
    for (qint64 k = 0; k < nk; ++k) {
        for (qint64 j = 0; j < nj; ++j) {
            for (qint64 i = 0; i < ni; ++i)
                values.push_back(f(i, j, k));
        }
    }
    return values;
}

class CgnsSolutionFieldsTest : public ::testing::Test
{
protected:
    CCgnsTestDir m_files;
};

struct SNodeValue
{
    IVector3D node;
    double value;
};

TEST_F(CgnsSolutionFieldsTest, CellCentredFieldsGiveEachNodeTheMeanOfItsCells)
{
    // Cell (i, j, k) of the 2 x 2 x 2 cells holds i + 2j + 4k.
    Zone zone = CCgnsWriter::Lattice({3, 3, 3});
    zone.solutions = {CCgnsWriter::MakeSolution(
        "Cells", 3,
        {{"Pressure", Values(2, 2, 2, [](qint64 i, qint64 j, qint64 k) { return double(i + 2 * j + 4 * k); })}})};
    const QString path = m_files.Write(QStringLiteral("cells.cgns"), {CCgnsWriter::MakeBase({zone})});
    const SNodeValue expected[] = {
        {{0, 0, 0}, 0.0}, // the corner: its one cell
        {{1, 1, 1}, 3.5}, // the centre: all eight cells
        {{2, 2, 2}, 7.0}, // the far corner
        {{1, 0, 0}, 0.5}, // an edge: cells 0 and 1
        {{1, 1, 0}, 1.5}, // a face: cells 0 to 3
        {{2, 1, 2}, 6.0}, // an edge on the far faces: cells 5 and 7
    };
    for (const qint32 precision : {0, 1}) {
        SCOPED_TRACE(precision);
        CBufferSolutionTarget target(precision, IVector3D{3, 3, 3});
        ASSERT_EQ(ReadCgnsStructuredField(target, path, 0, 3, IVector3D{3, 3, 3}, precision == 1), 0);
        ASSERT_EQ(target.Count(), 27);
        for (const SNodeValue &e : expected) {
            SCOPED_TRACE(testing::Message() << e.node.i << e.node.j << e.node.k);
            EXPECT_DOUBLE_EQ(target.Value(e.node.i + 3 * (e.node.j + 3 * e.node.k)), e.value);
        }
    }
}

TEST_F(CgnsSolutionFieldsTest, RindPlanesAreReadAndLeftOut)
{
    // Stored entry (a, b, c) of every array holds 100a + 10b + c.
    auto stored = [](qint64 a, qint64 b, qint64 c) { return double(100 * a + 10 * b + c); };
    struct SCase
    {
        const char *name;
        qint64 s;
        std::vector<qint64> dims;
        std::array<int, 6> rind;
        int location;
        std::vector<SNodeValue> expected;
    };
    const SCase cases[] = {
        {"vertex field, one plane each side",
         3,
         {3, 2, 2},
         {1, 1, 1, 1, 1, 1},
         2,
         {{{0, 0, 0}, 111.0}, {{2, 1, 1}, 322.0}, {{1, 0, 1}, 212.0}}},
        {"vertex field, low planes only",
         3,
         {3, 2, 2},
         {2, 0, 0, 0, 1, 0},
         2,
         {{{0, 0, 0}, 201.0}, {{2, 1, 1}, 412.0}}},
        {"cell field with rind",
         3,
         {3, 3, 2},
         {1, 1, 1, 1, 1, 1},
         3,
         // Cells (a - 1, b - 1, c - 1) for stored (a, b, c); node (1, 1, 0)
         // has cells (0..1, 0..1, 0).
         {{{0, 0, 0}, 111.0}, {{1, 1, 0}, 166.0}}},
        {"two-dimensional zone", 3, {3, 2}, {1, 1, 1, 1, 0, 0}, 2, {{{0, 0, 0}, 110.0}, {{2, 1, 0}, 320.0}}},
    };
    // As written, and in deflated chunks of 2 entries along each direction,
    // the last ones partly outside the array.
    for (const bool chunked : {false, true})
    for (const SCase &c : cases) {
        SCOPED_TRACE(testing::Message() << c.name << (chunked ? " in chunks" : ""));
        Zone zone = CCgnsWriter::Lattice(c.dims);
        const int dimensions = static_cast<int>(c.dims.size());
        qint64 a[3] = {1, 1, 1};
        for (int d = 0; d < dimensions; ++d)
            a[d] = c.dims[static_cast<size_t>(d)] - (c.location == 3 ? 1 : 0) + c.rind[2 * d] + c.rind[2 * d + 1];
        Solution solution =
            CCgnsWriter::MakeSolution("Flow", c.location, {{"Density", Values(a[0], a[1], a[2], stored)}});
        solution.rind = c.rind;
        zone.solutions = {solution};
        const QString path = m_files.Write(QStringLiteral("%1%2.cgns").arg(c.name).arg(chunked),
                                           {CCgnsWriter::MakeBase({zone}, dimensions)});
        if (chunked) {
            ASSERT_TRUE(CCgnsNodeEditor::StoreCompressed(path, "/Base/Zone/Flow/Density",
                                                         CCgnsNodeEditor::EFilter::Deflate,
                                                         std::vector<qint64>(size_t(dimensions), 2)));
        }
        const IVector3D dims{c.dims[0], c.dims[1], dimensions > 2 ? c.dims[2] : 1};
        CBufferSolutionTarget target(1, dims);
        ASSERT_EQ(ReadCgnsStructuredField(target, path, 0, c.s, dims, true), 0);
        for (const SNodeValue &e : c.expected) {
            SCOPED_TRACE(testing::Message() << e.node.i << e.node.j << e.node.k);
            EXPECT_DOUBLE_EQ(target.Value(e.node.i + dims.i * (e.node.j + dims.j * e.node.k)), e.value);
        }
    }
}

TEST_F(CgnsSolutionFieldsTest, CoordinatesAreSlotsZeroToTwo)
{
    Zone padded = CCgnsWriter::Lattice({4, 3, 2});
    // The same lattice stored with one rind plane on each side of i.
    padded.coordinateRind = {1, 1, 0, 0, 0, 0};
    padded.nodes.clear();
    for (qint64 k = 0; k < 2; ++k) {
        for (qint64 j = 0; j < 3; ++j) {
            for (qint64 i = -1; i < 5; ++i)
                padded.nodes.push_back(DVector3D{double(i), double(j) + 10, double(k) + 20});
        }
    }
    const QString path = m_files.Write(QStringLiteral("coordinates.cgns"), {CCgnsWriter::MakeBase({padded})});
    for (qint64 s = 0; s < 3; ++s) {
        SCOPED_TRACE(s);
        CBufferSolutionTarget target(1, IVector3D{4, 3, 2});
        ASSERT_EQ(ReadCgnsStructuredField(target, path, 0, s, IVector3D{4, 3, 2}, true), 0);
        const double first[3] = {0, 10, 20};
        const double last[3] = {3, 12, 21};
        EXPECT_EQ(target.Value(0), first[s]);
        EXPECT_EQ(target.Value(23), last[s]);
    }
}

TEST_F(CgnsSolutionFieldsTest, RefusedReadsSayWhyAndAllocateNothing)
{
    const std::vector<double> eight(8, 1.0);
    Zone first = CCgnsWriter::Lattice({2, 2, 2});
    first.name = "Zone1";
    first.solutions = {CCgnsWriter::MakeSolution("First", 2, {{"Pressure", eight}}),
                       CCgnsWriter::MakeSolution("Second", 2, {{"Mach", eight}})};
    Zone second = CCgnsWriter::Lattice({2, 2, 2});
    second.name = "Zone2";
    second.solutions = {CCgnsWriter::MakeSolution("First", 2, {{"Mach", eight}})};
    const QString path = m_files.Write(QStringLiteral("blocks.cgns"), {CCgnsWriter::MakeBase({first, second})});
    const QString bare =
        m_files.Write(QStringLiteral("bare.cgns"), {CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})})});
    const QString missing = m_files.Path(QStringLiteral("missing.cgns"));
    const IVector3D cube{2, 2, 2};

    struct SCase
    {
        const char *name;
        QString path;
        qint64 block;
        qint64 s;
        IVector3D dims;
        bool refuseAllocation;
        qint32 result;
        QString message;
    };
    const SCase cases[] = {
        {"negative slot", path, 0, -1, cube, false, 3, QString()},
        {"no nodes", path, 0, 0, {0, 2, 2}, false, 3, QString()},
        {"missing file", missing, 0, 3, cube, false, 3, QStringLiteral("CGNS: cannot open '%1'").arg(missing)},
        {"block equal to the count", path, 2, 3, cube, false, 3,
         QStringLiteral("CGNS: block 2 is out of range (2 structured zones) in '%1'").arg(path)},
        {"no field names", bare, 0, 3, cube, false, 3,
         QStringLiteral("CGNS: solution index 3 is out of range in '%1'").arg(bare)},
        {"field only in the second flow solution", path, 0, 4, cube, false, 3,
         QStringLiteral("CGNS: no field 'Mach' in zone 1 of base 1 in '%1'").arg(path)},
        {"other dims than the block's",
         path,
         0,
         3,
         {2, 2, 3},
         false,
         3,
         QStringLiteral("CGNS: zone 'Zone1' in base 'Base' of '%1' does not have the 2 x 2 x 3 nodes "
                        "expected").arg(path)},
        {"no memory", path, 0, 3, cube, true, 2, QString()},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CBufferSolutionTarget target(1, c.dims);
        target.refuseAllocation = c.refuseAllocation;
        CCapturedMessages messages;
        EXPECT_EQ(ReadCgnsStructuredField(target, c.path, c.block, c.s, c.dims, true), c.result);
        if (c.message.isEmpty())
            EXPECT_TRUE(messages.Warnings().isEmpty()) << messages.Warnings().join('\n').toStdString();
        else
            EXPECT_TRUE(messages.AnyContains(c.message)) << messages.Warnings().join('\n').toStdString();
        EXPECT_FALSE(target.IsAllocated());
    }
    // The field of the second block is found in its own first solution.
    CBufferSolutionTarget target(1, cube);
    EXPECT_EQ(ReadCgnsStructuredField(target, path, 1, 4, cube, true), 0);
}

TEST_F(CgnsSolutionFieldsTest, SolutionReaderServesStructuredCgnsFiles)
{
    Zone zone = CCgnsWriter::Lattice({3, 2, 2});
    zone.solutions = {CCgnsWriter::MakeSolution(
        "Flow", 2,
        {{"Density", Values(3, 2, 2, [](qint64 i, qint64 j, qint64 k) { return double(i + 10 * j + 100 * k); })},
         {"Pressure", std::vector<double>(12, 2.5)}})};
    const QString path = m_files.Write(QStringLiteral("flow.cgns"), {CCgnsWriter::MakeBase({zone})});
    ASSERT_EQ(DetectSolutionFileType(path), quint32(SolutionCodeStructuredCgns));
    EXPECT_EQ(GetSolutionVariableCount(path), 5);
    EXPECT_EQ(ReadSolutionDimensions(path), (std::vector<IVector3D>{{3, 2, 2}}));
    CSolutionIO reader;
    CBufferSolutionTarget density(0, IVector3D{3, 2, 2});
    ASSERT_EQ(reader.LoadPlot3DSolution(path, 0, 3, density), 0);
    EXPECT_EQ(density.Value(11), 112.0f);
    CBufferSolutionTarget x(0, IVector3D{3, 2, 2});
    ASSERT_EQ(reader.LoadPlot3DSolution(path, 0, 0, x), 0);
    EXPECT_EQ(x.Value(2), 2.0f);
}

} // namespace
