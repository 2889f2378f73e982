/*
 * Checks how a solution file is recognised and then read: its type code, block dimensions,
 * variable count and the four header values of a q file. Tests write a file in the layout of a
 * known code, run the detection and compare what the readers return with what was written.
 * Detection results are kept in the process-wide CGridFileCaches and CSolutionFileCaches, looked
 * up by path. Some tests therefore depend on detection having run first, or clear part of the
 * caches to force another reading.
 */
#include "io/detection/CGridFileCaches.h"
#include "io/detection/CSolutionFileCaches.h"
#include "io/detection/SolutionFileDetection.h"
#include "io/detection/SolutionTypeCodes.h"
#include "support/CapturedMessages.h"
#include "support/core/CScopedDebugLevel.h"
#include "support/io/CCgnsTestFile.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/Plot3DTestOptions.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <set>

namespace {

using Options = CPlot3DWriter::SOptions;

// GoogleTest builds a new fixture for each test, so m_files is not shared between tests, whereas
// the caches behind Instance() live on from one test to the next.
class SolutionFileDetectionTest : public ::testing::Test
{
protected:
    CPlot3DTestDir m_files;
};

TEST_F(SolutionFileDetectionTest, CodeSetsHoldForExactlyTheirCodes)
{
    std::set<quint32> q, function, iblankGrid, grid, doublePrecision, threeD, multi, markers;
    for (const quint32 group : {49u, 65u, 81u, 97u}) {
        for (quint32 offset = 0; offset < 16; ++offset) {
            const quint32 code = group + offset;
            std::set<quint32> *kinds[] = {&q, &function, &iblankGrid, &grid};
            // Each group of 16 codes holds four kinds of four codes. Code 55 is group 49, offset
            // 6: 6 / 4 = 1 makes it a function file, the even offset makes it multi-grid, and 6 %
            // 4 = 2 means no record markers. Its group makes it three-dimensional and double
            // precision.
            kinds[offset / 4]->insert(code);
            if (group == 49 || group == 81)
                doublePrecision.insert(code);
            if (group < 81)
                threeD.insert(code);
            if (offset % 2 == 0)
                multi.insert(code);
            if (offset % 4 < 2)
                markers.insert(code);
        }
    }
    // The tables as the structured data module relies on them.
    EXPECT_EQ(q, (std::set<quint32>{49, 50, 51, 52, 65, 66, 67, 68, 81, 82, 83, 84, 97, 98, 99, 100}));
    // Written out by hand, these sets guard the arithmetic above: an error in the group or offset
    // rules would otherwise produce matching wrong expectations.
    EXPECT_EQ(function, (std::set<quint32>{53, 54, 55, 56, 69, 70, 71, 72, 85, 86, 87, 88, 101, 102, 103, 104}));
    for (quint32 code = 0; code <= 130; ++code) {
        SCOPED_TRACE(code);
        const SSolutionCodeTraits traits = SolutionCodeTraits(code);
        EXPECT_EQ(IsSolutionCodeSetA(code), q.count(code) == 1);
        EXPECT_EQ(IsSolutionCodeSetB(code), function.count(code) == 1);
        EXPECT_EQ(traits.kind == SolutionKindIblankGrid, iblankGrid.count(code) == 1);
        EXPECT_EQ(traits.kind == SolutionKindGrid, grid.count(code) == 1);
        EXPECT_EQ(IsDoublePrecisionSolutionCode(code), doublePrecision.count(code) == 1);
        EXPECT_EQ(IsThreeDimensionalSolutionCode(code), threeD.count(code) == 1);
        // The layout flags are checked together with the kind, so nothing is demanded of their
        // values for a code that describes no solution file.
        EXPECT_EQ(traits.kind != SolutionKindNone && traits.multiGrid, multi.count(code) == 1);
        EXPECT_EQ(traits.kind != SolutionKindNone && traits.recordMarkers, markers.count(code) == 1);
    }
}

TEST_F(SolutionFileDetectionTest, EveryCodeIsDetectedFromTheFileItDescribes)
{
    for (quint32 code = SolutionCodeFirstPlot3D; code <= SolutionCodeLastPlot3D; ++code) {
        SCOPED_TRACE(code);
        const Options options = Plot3DSolutionOptions(code);
        const std::vector<IVector3D> dims = Plot3DSolutionTestDims(options);
        const QString path =
            m_files.Write(QStringLiteral("code%1.q").arg(code), options, CPlot3DWriter::MakeBlocks(dims, options, 3));
        EXPECT_EQ(DetectSolutionFileType(path), code);
        EXPECT_EQ(ReadSolutionDimensions(path), dims);
        const SSolutionCodeTraits traits = SolutionCodeTraits(code);
        const qint64 dimensions = traits.threeD ? 3 : 2;
        // A q file has density, one momentum component per dimension and energy, so 5 or 4
        // variables. A function file has the 3 arrays passed to MakeBlocks, and an iblank grid
        // adds one array to its coordinates.
        const qint64 expectedCount = traits.kind == SolutionKindQ            ? dimensions + 2
                                     : traits.kind == SolutionKindFunction   ? 3
                                     : traits.kind == SolutionKindIblankGrid ? dimensions + 1
                                                                             : dimensions;
        EXPECT_EQ(GetSolutionVariableCount(path), expectedCount);
    }
}

TEST_F(SolutionFileDetectionTest, TwoBlockQFileHasItsExactSizeAndOffsets)
{
    const Options options = Plot3DSolutionOptions(51);
    const std::vector<SPlot3DTestBlock> blocks = CPlot3DWriter::MakeBlocks({{2, 2, 2}, {2, 2, 2}}, options);
    const QByteArray bytes = CPlot3DWriter::Write(options, blocks);
    // Code 51 has no markers: 4 bytes for the block count and 2 * 12 for the dimensions make 28.
    // Each block then takes 32 bytes of header and 8 points * 5 variables * 8 bytes = 320, so 28 +
    // 2 * 352 = 732.
    EXPECT_EQ(bytes.size(), 732);
    const QString path = m_files.WriteBytes(QStringLiteral("flow.q"), bytes);
    ASSERT_EQ(DetectSolutionFileType(path), 51u);

    // The result of Find is dereferenced unchecked, so the detection asserted above has to have
    // left the format in the cache.
    const SPlot3DBlockPosition position = LocatePlot3DBlock(*CGridFileCaches::Instance().Formats().Find(path),
                                                            SolutionLayout(51), ReadSolutionBlocks(path), 1);
    // The second block starts at 28 + 352 = 380 and its data at 412. Its third array begins two
    // arrays of 64 bytes later, at 540.
    EXPECT_EQ(position.headerOffset, 380);
    EXPECT_EQ(position.dataOffset + 2 * position.points * 8, 540);

    double header[4] = {};
    EXPECT_TRUE(ReadQFileHeader(path, 1, header));
    const std::array<double, 4> expected = CPlot3DWriter::QHeader(1);
    for (int n = 0; n < 4; ++n)
        EXPECT_EQ(header[n], expected[n]);

    // One surplus byte is enough to rule out a q file, because the size must match the header
    // exactly.
    const QString longer = m_files.WriteBytes(QStringLiteral("longer.q"), bytes + QByteArray(1, '\0'));
    EXPECT_FALSE(IsSolutionCodeSetA(DetectSolutionFileType(longer)));
}

TEST_F(SolutionFileDetectionTest, QFileHeadersInEveryLayout)
{
    for (const quint32 code : {49u, 50u, 52u, 66u, 67u, 81u, 84u, 97u, 100u}) {
        for (const bool swap : {false, true}) {
            SCOPED_TRACE(code);
            SCOPED_TRACE(swap);
            Options options = Plot3DSolutionOptions(code);
            options.swapBytes = swap;
            const std::vector<IVector3D> dims = Plot3DSolutionTestDims(options);
            const QString path = m_files.Write(QStringLiteral("header%1_%2.q").arg(code).arg(swap), options,
                                       CPlot3DWriter::MakeBlocks(dims, options));
            const qint64 last = static_cast<qint64>(dims.size()) - 1;
            double header[4] = {};
            ASSERT_TRUE(ReadQFileHeader(path, last, header));
            EXPECT_EQ(header[0], CPlot3DWriter::QHeader(last)[0]);
            EXPECT_EQ(header[3], CPlot3DWriter::QHeader(last)[3]);
            // A block index one past the end must fail and also clear the header, which still
            // holds the values of the successful read.
            EXPECT_FALSE(ReadQFileHeader(path, last + 1, header));
            EXPECT_EQ(header[0], 0.0);
        }
    }
}

TEST_F(SolutionFileDetectionTest, HeaderOfAFunctionFileIsRefused)
{
    const Options options = Plot3DSolutionOptions(55);
    const QString path =
        m_files.Write(QStringLiteral("flow.fun"), options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options));
    // Starting from nonzero values proves that the refusal itself writes the zeros.
    double header[4] = {9, 9, 9, 9};
    EXPECT_FALSE(ReadQFileHeader(path, 0, header));
    for (const double value : header)
        EXPECT_EQ(value, 0.0);
}

TEST_F(SolutionFileDetectionTest, FunctionVariableCountsMustLieWithinLimits)
{
    struct SCase
    {
        int arrays;
        bool accepted;
    };
    // Both limits are tested from each side: 1 and 100 arrays are accepted, 0 and 101 are not, and
    // a refused file reports 0 variables.
    const SCase cases[] = {{0, false}, {1, true}, {100, true}, {101, false}};
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.arrays);
        const Options options = Plot3DSolutionOptions(56);
        const QString path = m_files.Write(QStringLiteral("vars%1.fun").arg(c.arrays), options,
                                   CPlot3DWriter::MakeBlocks({{2, 2, 1}}, options, c.arrays));
        EXPECT_EQ(IsSolutionCodeSetB(DetectSolutionFileType(path)), c.accepted);
        EXPECT_EQ(GetSolutionVariableCount(path), c.accepted ? c.arrays : 0);
    }
}

TEST_F(SolutionFileDetectionTest, BlockCountThatCannotFitGivesNoBlocks)
{
    Options options = Plot3DSolutionOptions(51);
    options.swapBytes = true;
    const QString path =
        m_files.Write(QStringLiteral("swapped.q"), options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options));
    ASSERT_EQ(DetectSolutionFileType(path), 51u);
    // Detection had found the swapped byte order. With the format and blocks dropped but the type
    // code left in its cache, the block count 1 is read unswapped as 0x01000000 = 16777216, which
    // a file this small cannot hold.
    CGridFileCaches::Instance().Formats().Clear();
    CSolutionFileCaches::Instance().Blocks().Clear();
    CScopedDebugLevel level(2);
    // The debug level and the capture must both be in place before the read, or its message would
    // be missed.
    CCapturedMessages messages;
    EXPECT_TRUE(ReadSolutionDimensions(path).empty());
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("declares 16777216 grids")));
}

TEST_F(SolutionFileDetectionTest, CgnsFileIsAStructuredSolutionOnlyByItsFirstZone)
{
    using Kind = CCgnsTestFile::ZoneKind_e;
    struct SCase
    {
        const char *name;
        std::vector<std::vector<Kind>> bases;
        quint32 code;
    };
    const SCase cases[] = {
        {"structured first", {{Kind::Structured, Kind::Unstructured}}, 42},
        {"unstructured first", {{Kind::Unstructured, Kind::Structured}}, 0},
        {"structured in the second base", {{Kind::Unstructured}, {Kind::Structured}}, 0},
    };
    int index = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Every case gets its own file name, so a type code cached for an earlier path cannot
        // answer for this one.
        const QString path = m_files.Path(QStringLiteral("flow%1.cgns").arg(index++));
        ASSERT_TRUE(CCgnsTestFile::Write(path, c.bases));
        EXPECT_EQ(DetectSolutionFileType(path), c.code);
    }
}

TEST_F(SolutionFileDetectionTest, UnreadableFilesHaveNoCodeNoBlocksAndNoVariables)
{
    const Options options = Plot3DSolutionOptions(51);
    const QByteArray bytes = CPlot3DWriter::Write(options, CPlot3DWriter::MakeBlocks({{2, 2, 2}}, options));
    // Three ways to fail: no file, a q file one byte too short, and text that has a plausible
    // count, dimensions and header but no data.
    const QString cases[] = {
        m_files.Path(QStringLiteral("missing.q")),
        m_files.WriteBytes(QStringLiteral("truncated.q"), bytes.left(bytes.size() - 1)),
        m_files.WriteBytes(QStringLiteral("text.q"), "1\n2 2 2\n0.5 2.5 1e6 0\n"),
    };
    for (const QString &path : cases) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_EQ(DetectSolutionFileType(path), 0u);
        EXPECT_TRUE(ReadSolutionDimensions(path).empty());
        EXPECT_EQ(GetSolutionVariableCount(path), 0);
        // A failed detection must leave no entry behind, not even one holding code 0.
        EXPECT_FALSE(CSolutionFileCaches::Instance().TypeCodes().Find(path));
    }
}

} // namespace
