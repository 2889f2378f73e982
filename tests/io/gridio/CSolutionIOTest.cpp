/*
 * Writes small PLOT3D and CGNS files, loads one variable at a time through CSolutionIO and
 * compares the values, or the refusal and its message, with what the writers put in. A load
 * answers with a number: 0 when it worked, and here 2 when storage could not be allocated, 3 when
 * the request or the file does not fit, and 5 when no zone was found. The PLOT3D tests load into a
 * buffer target that can refuse allocation; the CGNS test loads into a CSolutionCGNS.
 */
#include "io/gridio/CSolutionIO.h"

#include "data/grid/CGridDoublePrecision.h"
#include "data/solution/CSolutionCGNS.h"
#include "io/detection/SolutionFileDetection.h"
#include "io/detection/SolutionTypeCodes.h"
#include "support/CapturedMessages.h"
#include "support/io/CBufferSolutionTarget.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/Plot3DTestOptions.h"


#include <QFile>

#include <functional>

#include <gtest/gtest.h>

namespace {

using Options = CPlot3DWriter::SOptions;

class CSolutionIOTest : public ::testing::Test
{
protected:
    // What variable s of block b of a file written by the writer holds.
    // Grid files answer as x, y, z and iblank, 2-D ones with z = 0.
    static double Expected(quint32 code, qint64 b, qint64 s, qint64 n)
    {
        const SSolutionCodeTraits traits = SolutionCodeTraits(code);
        const bool grid = traits.kind == SolutionKindGrid || traits.kind == SolutionKindIblankGrid;
        // The special answers come before the general value, because the layout has no such array:
        // a 2-D grid file has no z, and a grid without iblank counts every node as 1.
        if (grid && !traits.threeD && s == 2)
            return 0.0;
        if (traits.kind == SolutionKindGrid && s == 3)
            return 1.0;
        if (traits.kind == SolutionKindIblankGrid && s == 3)
            return CPlot3DWriter::IblankValue(b, n) != 0 ? 1.0 : 0.0;
        const double value = CPlot3DWriter::Value(b, s, n);
        // A single-precision file has lost digits, so the expected value makes the same trip
        // through float before the exact comparison.
        return traits.doublePrecision ? value : static_cast<double>(static_cast<float>(value));
    }

    CPlot3DTestDir m_files;
};

TEST_F(CSolutionIOTest, EveryVariableOfEveryBlockInEveryLayout)
{
    for (quint32 code = SolutionCodeFirstPlot3D; code <= SolutionCodeLastPlot3D; ++code) {
        for (const SPlot3DWordVariant &variant : kPlot3DWordVariants) {
            SCOPED_TRACE(code);
            SCOPED_TRACE(variant.name);
            const Options options = WithWords(Plot3DSolutionOptions(code), variant);
            // The detected code is asserted below, so a layout flagged as sharing its size with
            // one that detection tries first has to be left out.
            if (HasSizeTwinProbedFirst(options))
                continue;
            const SSolutionCodeTraits traits = SolutionCodeTraits(code);
            const std::vector<IVector3D> dims = Plot3DSolutionTestDims(options);
            const QString path = m_files.Write(QStringLiteral("all%1_%2.q").arg(code).arg(variant.intSize), options,
                                       CPlot3DWriter::MakeBlocks(dims, options, 3));
            ASSERT_EQ(DetectSolutionFileType(path), code);
            const bool grid = traits.kind == SolutionKindGrid || traits.kind == SolutionKindIblankGrid;
            // Grid files answer four indices, x, y, z and iblank, even when the layout stores
            // fewer; other files are asked how many they hold.
            const qint64 variables = grid ? 4 : GetSolutionVariableCount(path);
            for (qint64 b = 0; b < static_cast<qint64>(dims.size()); ++b) {
                for (qint64 s = 0; s < variables; ++s) {
                    // Precision 1 is double and 0 single, and single storage on a double file is
                    // refused, so the target follows the file.
                    CBufferSolutionTarget target(traits.doublePrecision ? 1 : 0, dims[static_cast<size_t>(b)]);
                    CSolutionIO reader;
                    ASSERT_EQ(reader.LoadPlot3DSolution(path, b, s, target), 0) << b << " " << s;
                    ASSERT_EQ(target.Count(), dims[static_cast<size_t>(b)].i * dims[static_cast<size_t>(b)].j *
                                                  dims[static_cast<size_t>(b)].k);
                    for (qint64 n = 0; n < target.Count(); ++n)
                        ASSERT_EQ(target.Value(n), Expected(code, b, s, n)) << b << " " << s << " " << n;
                }
            }
        }
    }
}

// Block 0 keeps two variables while blocks 1 and 2 have four. To reach block 1, the reader must
// step over 2 x 12 values, not 4 x 12, so a stride taken from another block's count would land 24
// values off.
TEST_F(CSolutionIOTest, FunctionBlocksWithTheirOwnVariableCounts)
{
    Options options = Plot3DSolutionOptions(53);
    std::vector<SPlot3DTestBlock> blocks = CPlot3DWriter::MakeBlocks({{3, 2, 2}, {2, 2, 2}, {2, 3, 2}}, options, 4);
    blocks[0].arrays.resize(2);
    const QString path = m_files.Write(QStringLiteral("mixed.fun"), options, blocks);
    ASSERT_TRUE(IsSolutionCodeSetB(DetectSolutionFileType(path)));
    // The count given for the file is 2, that of the first block, so it is no upper bound for the
    // others, where index 3 is read below.
    EXPECT_EQ(GetSolutionVariableCount(path), 2);
    for (qint64 b = 1; b < 3; ++b) {
        CBufferSolutionTarget target(1, blocks[static_cast<size_t>(b)].dims);
        CSolutionIO reader;
        ASSERT_EQ(reader.LoadPlot3DSolution(path, b, 3, target), 0);
        for (qint64 n = 0; n < target.Count(); ++n)
            EXPECT_EQ(target.Value(n), CPlot3DWriter::Value(b, 3, n));
    }
    CBufferSolutionTarget target(1, blocks[0].dims);
    CCapturedMessages messages;
    CSolutionIO reader;
    // Index 2 is the third variable of a block with two. Indices are 0-based in the call and
    // 1-based in the message, hence 3 of 2.
    EXPECT_EQ(reader.LoadPlot3DSolution(path, 0, 2, target), 3);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("Invalid Solution Index: 3 of 2")));
}

TEST_F(CSolutionIOTest, RefusedLoadsSayWhyAndAllocateNothing)
{
    const Options q = Plot3DSolutionOptions(51);
    const QString qPath = m_files.Write(QStringLiteral("flow.q"), q, CPlot3DWriter::MakeBlocks({{2, 2, 2}, {2, 2, 2}}, q));
    const Options grid = Plot3DSolutionOptions(64);
    const QString gridPath = m_files.Write(QStringLiteral("grid.x"), grid, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, grid));
    QByteArray bytes = CPlot3DWriter::Write(q, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, q));
    const QString truncated = m_files.WriteBytes(QStringLiteral("truncated.q"), bytes.left(bytes.size() - 8));
    const QString text = m_files.WriteBytes(QStringLiteral("text.q"), QByteArray("1\n2 2 2\n0.5 2.5 1e6 0\n"));
    const QString padded = m_files.WriteBytes(QStringLiteral("padded.q"), bytes + QByteArray(484, '\0'));
    // The header's demand stays bytes.size() for the shortened and the padded file alike; just the
    // size found differs.
    const auto sizes = [&bytes](qint64 found) {
        return QStringLiteral("its header asks for %1 bytes, but the file has %2 bytes").arg(bytes.size()).arg(found);
    };

    struct SCase
    {
        const char *name;
        QString path;
        qint64 block;
        qint64 variable;
        qint32 precision;
        IVector3D dims;
        bool refuseAllocation;
        qint32 result;
        // None: nothing is logged.
        QString message;
    };
    const IVector3D cube{2, 2, 2};
    // Messages count from 1: block 2 is reported as 3 of 2 and block -1 as 0 of 2. For the grid
    // file the message counts its three coordinates, yet index 3 is still answered as iblank, so
    // index 4 is the first to be refused.
    const SCase cases[] = {
        {"single-precision storage on a double file", qPath, 0, 0, 0, cube, false, 3, "Invalid solution precision"},
        {"block past the last", qPath, 2, 0, 1, cube, false, 3, "Invalid File Index: 3 of 2"},
        {"negative block", qPath, -1, 0, 1, cube, false, 3, "Invalid File Index: 0 of 2"},
        {"storage of other dimensions", qPath, 1, 0, 1, {2, 2, 3}, false, 3,
         "Warning: Solution Dimensions dont match"},
        {"variable past the last", qPath, 0, 5, 1, cube, false, 3, "Invalid Solution Index: 6 of 5"},
        {"negative variable", qPath, 0, -1, 1, cube, false, 3, "Invalid Solution Index: 0 of 5"},
        {"past the iblank of a grid", gridPath, 0, 4, 1, cube, false, 3, "Invalid Solution Index: 5 of 3"},
        {"out of memory", qPath, 1, 2, 1, cube, true, 2, QString()},
        {"truncated file", truncated, 0, 0, 1, cube, false, 3, sizes(bytes.size() - 8)},
        {"zeros after the last block", padded, 0, 0, 1, cube, false, 3, sizes(bytes.size() + 484)},
        {"text file", text, 0, 0, 1, cube, false, 3,
         QStringLiteral("%1 is no binary PLOT3D solution file").arg(text)},
        {"missing file", m_files.Path(QStringLiteral("none.q")), 0, 0, 1, cube, false, 3,
         QStringLiteral("%1 does not exist").arg(m_files.Path(QStringLiteral("none.q")))},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CBufferSolutionTarget target(c.precision, c.dims);
        target.refuseAllocation = c.refuseAllocation;
        CCapturedMessages messages;
        CSolutionIO reader;
        EXPECT_EQ(reader.LoadPlot3DSolution(c.path, c.block, c.variable, target), c.result);
        EXPECT_FALSE(target.IsAllocated());
        EXPECT_EQ(target.GetNodeDims(), c.dims);
        if (!c.message.isEmpty()) {
            EXPECT_TRUE(messages.AnyContains(c.message)) << messages.Warnings().join('\n').toStdString();
        } else {
            EXPECT_TRUE(messages.Warnings().isEmpty()) << messages.Warnings().join('\n').toStdString();
        }
    }
}

// A block read as a view reads it, once the q file changed after it was
// read well: refused, nothing allocated, with a reason for the user that
// names the file, the block and what changed.
TEST_F(CSolutionIOTest, AReadOfAFileChangedSinceItWasReadIsRefusedWithItsReason)
{
    Options q = Plot3DSolutionOptions(51);
    // Both blocks have 12 nodes, so swapping them leaves the file size unchanged and the header's
    // dimensions are what gives the change away.
    const std::vector<SPlot3DTestBlock> blocks = CPlot3DWriter::MakeBlocks({{3, 2, 2}, {2, 2, 3}}, q);
    const QByteArray bytes = CPlot3DWriter::Write(q, blocks);
    Options single = q;
    single.doublePrecision = false;
    const QString path = m_files.Path(QStringLiteral("flow.q"));
    const QString changed = QStringLiteral("block 2 of 'flow.q' does not read, as the file has changed since it "
                                           "was read: ");
    struct SCase
    {
        const char *name;
        // Changes the file; false when it cannot.
        std::function<bool()> change;
        QString reason;
    };
    const SCase cases[] = {
        {"truncated", [&] { return CPlot3DWriter::WriteFile(path, bytes.left(bytes.size() - 8)); },
         changed + QStringLiteral("%1 is no binary PLOT3D solution file: its header asks for %2 bytes, but the "
                                  "file has %3 bytes")
                       .arg(path)
                       .arg(bytes.size())
                       .arg(bytes.size() - 8)},
        {"blocks swapped in the header",
         [&] { return CPlot3DWriter::WriteFile(path, q, {blocks[1], blocks[0]}); },
         changed + "its header now gives the block 3 x 2 x 2 nodes, where it gave 2 x 2 x 3"},
        {"a block left out", [&] { return CPlot3DWriter::WriteFile(path, q, {blocks[0]}); },
         changed + "its header now gives 1 block"},
        {"written in single precision",
         [&] {
             return CPlot3DWriter::WriteFile(path, single, CPlot3DWriter::MakeBlocks({{3, 2, 2}, {2, 2, 3}}, single));
         },
         changed + "it now holds single-precision values, where it held double-precision ones"},
        {"overwritten by a damaged HDF5 file",
         [&] {
             // These eight bytes are the HDF5 signature, so the file passes for HDF5 while the
             // filler behind it is no valid content. The reason therefore speaks of CGNS rather
             // than of a binary PLOT3D file.
             QByteArray damaged("\x89HDF\r\n\x1a\n", 8);
             damaged.append(QByteArray(2048, '\x7f'));
             return CPlot3DWriter::WriteFile(path, damaged);
         },
         changed + "it no longer opens as a CGNS file"},
        {"removed", [&] { return QFile::remove(path); },
         changed + QStringLiteral("%1 does not exist or is no file").arg(path)},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Restores the file that the case before changed or removed.
        ASSERT_TRUE(CPlot3DWriter::WriteFile(path, bytes));
        {
            // The unchanged file has to read well first, or the later refusal would not prove that
            // the change caused it. Reader and target end with this scope, so the second read
            // starts with new ones.
            CBufferSolutionTarget read(1, {2, 2, 3});
            CSolutionIO reader;
            ASSERT_EQ(reader.LoadPlot3DSolution(path, 1, 2, read), 0);
            ASSERT_TRUE(read.refusal.isEmpty());
        }
        ASSERT_TRUE(c.change());
        CBufferSolutionTarget target(1, {2, 2, 3});
        const CCapturedMessages messages;
        CSolutionIO reader;
        EXPECT_EQ(reader.LoadPlot3DSolution(path, 1, 2, target), 3);
        EXPECT_FALSE(target.IsAllocated());
        EXPECT_TRUE(target.refusedField.isEmpty());
        EXPECT_EQ(target.refusal, c.reason);
    }
}

// Two tetrahedra named "Fluid" with "P" = first + vertex at the vertices
// and "P" = 10 + first + cell at the cells.
CCgnsWriter::SZone FluidWithFields(double first)
{
    // With first = 5 the five vertices hold 5 to 9 and the two cells 15 and 16, so a value tells
    // its file, location and position.
    CCgnsWriter::SZone zone = CCgnsWriter::Named(CUnstructuredCgnsWriter::TwoTetrahedra(), "Fluid");
    zone.cellCount = 2;
    // The 2 and 3 here are the CGNS library's numbers for vertex and cell centre; the loads below
    // use 1 for vertices and 2 for cells.
    zone.solutions = {
        CCgnsWriter::MakeSolution("NodeData", 2, {{"P", {first, first + 1, first + 2, first + 3, first + 4}}}),
        CCgnsWriter::MakeSolution("CellData", 3, {{"P", {first + 10, first + 11}}})};
    return zone;
}

TEST(CSolutionIOCgnsTest, FieldsByZoneNameOrZoneIndexOverTheFileList)
{
    CCgnsTestDir files;
    // The files hold the same zone with values 5 apart, so the joined result shows the order: at
    // the cells 10, 11 from a.cgns, then 15, 16 from b.cgns.
    const QStringList series{files.Write(QStringLiteral("a.cgns"), {CCgnsWriter::MakeBase({FluidWithFields(0)})}),
                             files.Write(QStringLiteral("b.cgns"), {CCgnsWriter::MakeBase({FluidWithFields(5)})})};
    struct SCase
    {
        const char *name;
        QStringList files;
        const char *zoneName;
        qint64 zoneIndex;
        const char *field;
        qint32 location;
        qint32 result;
        std::vector<double> values;
    };
    // Results 5 and 3 tell a zone that was not found from a field missing in a zone that was. An
    // empty file list counts as no zone. A coordinate can be asked for by name like a field, and
    // its values then repeat for the second file.
    const SCase cases[] = {
        {"by name at the cells", series, "Fluid", 0, "P", 2, 0, {10, 11, 15, 16}},
        {"by name at the vertices", series, "Fluid", 0, "P", 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"by index at the cells", series, "", 1, "P", 2, 0, {10, 11, 15, 16}},
        {"by index at the vertices", series, "", 1, "P", 1, 0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}},
        {"by index, coordinate", series, "", 0, "Y", 1, 0, {0, 0, 1, 0, 1, 0, 0, 1, 0, 1}},
        {"no zone of the name", series, "Solid", 0, "P", 1, 5, {}},
        {"no field at the index", series, "", 1, "Q", 1, 3, {}},
        {"no files", {}, "Fluid", 0, "P", 1, 5, {}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CSolutionCGNS solution;
        // QStringList::value(0) gives a default string for the case without files, where front()
        // would not be allowed.
        solution.Init(c.files, c.files.value(0), c.zoneIndex, 0);
        solution.SetZoneName(QString::fromLatin1(c.zoneName));
        solution.SetFieldName(QString::fromLatin1(c.field));
        solution.SetDataLocation(c.location);
        CSolutionIO reader;
        ASSERT_EQ(reader.LoadCgnsField(solution), c.result);
        if (c.result != 0)
            continue;
        // The node count is the number of values over both files, 4 at the cells and 10 at the
        // vertices, and not the zone's own five vertices.
        ASSERT_EQ(solution.GetNodeCount(), static_cast<qint64>(c.values.size()));
        std::vector<double> read;
        for (qint64 n = 0; n < solution.GetStoredCount(); ++n)
            read.push_back(solution.GetCellValue(n));
        EXPECT_EQ(read, c.values);
    }

    // Loads the field together with its grid over the same two files. The ten vertices come as a
    // 10 x 1 x 1 grid, where node 9 is the last vertex of the second file.
    CSolutionCGNS solution;
    solution.Init(series, series.front(), 1, 0);
    solution.SetFieldName(QStringLiteral("P"));
    CGridDoublePrecision grid;
    CSolutionIO reader;
    ASSERT_EQ(reader.LoadCgnsFieldWithGrid(solution, grid), 0);
    EXPECT_EQ(solution.GetNodeCount(), 10);
    EXPECT_EQ(grid.GetNodeDims(), (IVector3D{10, 1, 1}));
    EXPECT_EQ(grid.GetNode(9), (DVector3D{1, 1, 1}));
}

} // namespace
