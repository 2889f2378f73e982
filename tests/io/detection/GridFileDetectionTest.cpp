/*
 * Writes grid files of known layout and checks that detection gives the right type code, byte
 * layout and block dimensions, or 0 where the content does not fit. Detection probes a file and
 * leaves its findings in the process-wide caches; reading dimensions then relies on the cached
 * format, so most tests detect first and read dimensions second. Cached answers hold while the
 * file is unchanged, which the tests probe by rewriting, removing and damaging files, by clearing
 * single caches, and by detecting from several threads at once.
 */
#include "io/cgns/file/CCgnsFile.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "io/detection/GridTypeCodes.h"
#include "support/CapturedMessages.h"
#include "support/core/CScopedDebugLevel.h"
#include "support/io/CCgnsTestFile.h"
#include "support/io/CPlot3DTestDir.h"
#include "support/io/Plot3DTestOptions.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <thread>

namespace {

using Options = CPlot3DWriter::SOptions;

// Eight points with three coordinates each make 24 numbers, or 192 bytes in double precision. The
// file sizes expected below build on this figure.
const IVector3D kCube{2, 2, 2};

class GridFileDetectionTest : public ::testing::Test
{
protected:
    QString Write(const QString &name, const Options &options, const std::vector<IVector3D> &dims)
    {
        return m_files.Write(name, options, CPlot3DWriter::MakeBlocks(dims, options));
    }
    QString WriteBytes(const QString &name, const QByteArray &bytes) { return m_files.WriteBytes(name, bytes); }
    // Rewrites a file and moves its modification time on, as a solver that
    // writes the file again does.
    void Rewrite(const QString &path, const QByteArray &bytes, int secondsLater)
    {
        ASSERT_TRUE(CPlot3DWriter::WriteFile(path, bytes));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(QDateTime::currentDateTime().addSecs(secondsLater),
                                     QFileDevice::FileModificationTime));
    }

    CPlot3DTestDir m_files;
};

TEST_F(GridFileDetectionTest, EveryBinaryCodeIsDetectedFromTheFileItDescribes)
{
    // Walks the whole range of codes and skips the text formats, which have no byte layout to
    // check. Options are derived from the code, so the file written is the one that the code
    // describes.
    for (quint32 code = GridCodeFirstPlot3D; code <= GridCodeLastPlot3D; ++code) {
        if (IsFormattedPlot3DFormat(code))
            continue;
        SCOPED_TRACE(code);
        const Options options = Plot3DGridOptions(code);
        // A 2-D grid has a third dimension of 1, and it is read back as 1. The two blocks differ
        // in shape, so dimensions given in the wrong order or mixed between blocks would show.
        const qint64 nk = options.threeD ? 2 : 1;
        const std::vector<IVector3D> dims =
            options.multiGrid ? std::vector<IVector3D>{{3, 2, nk}, {2, 3, 1}} : std::vector<IVector3D>{{3, 2, nk}};
        const QString path = Write(QStringLiteral("code%1.x").arg(code), options, dims);
        // The two flags say which kinds the caller accepts, structured first and unstructured
        // second. A file of a kind not accepted gives 0. This call also fills the format cache
        // that is looked up next.
        EXPECT_EQ(DetectGridFileType(path, true, true), code);
        const std::optional<SPlot3DFormat> format = CGridFileCaches::Instance().Formats().Find(path);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->markerSize, options.markerSize);
        EXPECT_EQ(format->realSize, options.doublePrecision ? 8 : 4);
        EXPECT_FALSE(format->swapBytes);
        EXPECT_EQ(ReadGridDimensions(path), dims);
    }
}

TEST_F(GridFileDetectionTest, LayoutsOfOneCubeGiveTheirSizesCodesAndFormats)
{
    struct SCase
    {
        const char *name;
        bool multiGrid;
        int markerSize;
        int intSize;
        bool swapBytes;
        qint64 bytes;
        quint32 code;
    };
    // The sizes follow from the layout. "plain" is three 4-byte integers and 192 bytes of
    // coordinates, 204. Markers enclose a record on both sides, so two records add 16 bytes, 220.
    // A grid count is a record of its own: 4 + 12 + 192 + 3 * 8 = 232. With 8-byte markers and
    // integers it is 8 + 24 + 192 + 3 * 16 = 272. Swapped bytes and long integers change no code,
    // so they can be told from the cached format alone.
    const SCase cases[] = {
        {"plain", false, 0, 4, false, 204, 5},
        {"markers", false, 4, 4, false, 220, 3},
        {"count", true, 0, 4, false, 208, 4},
        {"count and markers", true, 4, 4, false, 232, 2},
        {"swapped plain", false, 0, 4, true, 204, 5},
        {"swapped markers", false, 4, 4, true, 220, 3},
        {"swapped count", true, 0, 4, true, 208, 4},
        {"long integers", false, 0, 8, false, 216, 5},
        {"long markers", false, 8, 4, false, 236, 3},
        {"long markers and integers swapped", true, 8, 8, true, 272, 2},
    };
    int index = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Code 5 supplies the traits that the cases share, three dimensions and double precision.
        // The four fields set next replace the rest of the layout.
        Options options = Plot3DGridOptions(5);
        options.multiGrid = c.multiGrid;
        options.markerSize = c.markerSize;
        options.intSize = c.intSize;
        options.swapBytes = c.swapBytes;
        const QString path = Write(QStringLiteral("cube%1.x").arg(index++), options, {kCube});
        // Confirms that the writer produced the intended layout before detection is judged by it.
        EXPECT_EQ(QFileInfo(path).size(), c.bytes);
        EXPECT_EQ(DetectGridFileType(path, true, true), c.code);
        const std::optional<SPlot3DFormat> format = CGridFileCaches::Instance().Formats().Find(path);
        ASSERT_TRUE(format);
        EXPECT_EQ(format->swapBytes, c.swapBytes);
        EXPECT_EQ(format->intSize, c.intSize);
        EXPECT_EQ(format->markerSize, c.markerSize);
        EXPECT_EQ(ReadGridDimensions(path), std::vector<IVector3D>{kCube});
    }
}

TEST_F(GridFileDetectionTest, HeaderLimitsRejectOrAcceptTheLayout)
{
    struct SCase
    {
        const char *name;
        std::vector<IVector3D> dims;
        quint32 code;
    };
    // These two lists lie on either side of the limit for the number of grids. A grid of one point
    // keeps the files small: 10000 of them take 4 + 10000 * (12 + 24) = 360004 bytes.
    std::vector<IVector3D> manyGrids(10000, IVector3D{1, 1, 1});
    std::vector<IVector3D> tooManyGrids(10001, IVector3D{1, 1, 1});
    // The files agree with their own headers, so a rejection comes from the value in the header
    // and not from a wrong size. Both limits are inclusive: 32000 and 10000 pass, one more does
    // not. Dimension 0 fails although a file without points has just the length its header calls
    // for.
    const SCase cases[] = {
        {"dimension 0", {{0, 2, 2}}, 0},
        {"dimension 32001", {{32001, 1, 1}}, 0},
        {"dimension 32000", {{32000, 1, 1}}, 4},
        {"10000 grids", manyGrids, 4},
        {"10001 grids", tooManyGrids, 0},
    };
    int index = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("limits%1.x").arg(index++), Plot3DGridOptions(4), c.dims);
        EXPECT_EQ(DetectGridFileType(path, true, false), c.code);
    }
    // The file holds a grid count of 0 and nothing after it. It matches its header exactly and is
    // still not taken for a grid.
    Options empty = Plot3DGridOptions(4);
    const QString zeroGrids = WriteBytes(QStringLiteral("zero.x"), CPlot3DWriter::Write(empty, {}));
    EXPECT_EQ(DetectGridFileType(zeroGrids, true, false), 0u);
}

TEST_F(GridFileDetectionTest, FilesThatDoNotFitTheirHeaderAreNotRecognised)
{
    // A correct file of 204 bytes, from which the cases are cut or extended.
    const QByteArray cube = CPlot3DWriter::Write(Plot3DGridOptions(5), CPlot3DWriter::MakeBlocks({kCube}, Plot3DGridOptions(5)));
    struct SCase
    {
        const char *name;
        QByteArray bytes;
    };
    // The sizes are 205, 196, 12 and 0 bytes. The file has to end exactly where its header says,
    // so a single extra byte is enough to reject it.
    const SCase cases[] = {
        {"one byte longer", cube + QByteArray(1, '\0')},
        {"truncated", cube.left(cube.size() - 8)},
        {"header only", cube.left(12)},
        {"empty", QByteArray()},
    };
    int index = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteBytes(QStringLiteral("bad%1.x").arg(index++), c.bytes);
        EXPECT_EQ(DetectGridFileType(path, true, true), 0u);
        EXPECT_TRUE(ReadGridDimensions(path).empty());
        // A failed detection leaves no type code in the cache.
        EXPECT_FALSE(CGridFileCaches::Instance().TypeCodes().Find(path));
    }
}

TEST_F(GridFileDetectionTest, FormattedFilesGetTheirDoublePrecisionCodesAndTextDimensions)
{
    struct SCase
    {
        const char *name;
        bool threeD;
        bool multiGrid;
        bool doublePrecision;
        QByteArray trailer;
        quint32 code;
    };
    // Text does not tell the precision of its numbers, so the single precision file gets code 10,
    // the same as the double precision one. Words after the last coordinate are tolerated, whereas
    // a further number there is not, as the next test shows.
    const SCase cases[] = {
        {"3-D multi", true, true, true, "", 10},
        {"3-D single", true, false, true, "", 11},
        {"2-D multi", false, true, true, "", 22},
        {"2-D single", false, false, true, "", 23},
        {"single precision", true, true, false, "", 10},
        {"text after the last number", true, false, true, "\nEND OF GRID\n", 11},
    };
    int index = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        Options options;
        options.formatted = true;
        options.threeD = c.threeD;
        options.multiGrid = c.multiGrid;
        options.doublePrecision = c.doublePrecision;
        const std::vector<IVector3D> dims =
            c.multiGrid ? std::vector<IVector3D>{{3, 2, c.threeD ? 2 : 1}, {2, 2, 1}}
                        : std::vector<IVector3D>{{3, 2, c.threeD ? 2 : 1}};
        const QString path = WriteBytes(QStringLiteral("text%1.fmt").arg(index++),
                                        CPlot3DWriter::Write(options, CPlot3DWriter::MakeBlocks(dims, options)) +
                                            c.trailer);
        EXPECT_EQ(DetectGridFileType(path, true, true), c.code);
        EXPECT_EQ(ReadGridDimensions(path), dims);
        // Read from the text header again, not from the cache.
        CGridFileCaches::Instance().Dimensions().Clear();
        EXPECT_EQ(ReadGridDimensions(path), dims);
    }
}

TEST_F(GridFileDetectionTest, TextThatDoesNotParseAsAGridIsNotRecognised)
{
    // A count of 1 and the dimensions 2 2 2 call for 24 coordinates. The first text has 22 and the
    // second 25, so the number of values has to match exactly in both directions.
    const QByteArray cases[] = {
        "1\n2 2 2\n0 1 0 1 0 1 0 1\n0 0 1 1 0 0 1 1\n0 0 0 0 1 1\n",            // too few values
        "1\n2 2 2\n0 1 0 1 0 1 0 1\n0 0 1 1 0 0 1 1\n0 0 0 0 1 1 1 1\n5.0\n",  // one value too many
        "1\n2 2 2\n0 1 0 1 0 x 0 1\n0 0 1 1 0 0 1 1\n0 0 0 0 1 1 1 1\n",      // a token that is no number
        "1\n2 2.5 2\n",                                                     // a dimension that is no integer
        "grid file\n",
    };
    int index = 0;
    for (const QByteArray &text : cases) {
        SCOPED_TRACE(text.constData());
        const QString path = WriteBytes(QStringLiteral("badtext%1.fmt").arg(index++), text);
        EXPECT_EQ(DetectGridFileType(path, true, true), 0u);
        EXPECT_TRUE(ReadGridDimensions(path).empty());
    }
}

TEST_F(GridFileDetectionTest, MissingFileIsDetectedOnceItExists)
{
    const QString path = m_files.Path(QStringLiteral("later.x"));
    EXPECT_EQ(DetectGridFileType(path, true, true), 0u);
    // Nothing is remembered for a path without a file. A stored 0 could hide the file that is
    // written there next.
    EXPECT_FALSE(CGridFileCaches::Instance().TypeCodes().Find(path));
    Write(QStringLiteral("later.x"), Plot3DGridOptions(5), {kCube});
    EXPECT_EQ(DetectGridFileType(path, true, true), 5u);
}

TEST_F(GridFileDetectionTest, RewrittenFileIsProbedAgain)
{
    const QString path = Write(QStringLiteral("rewritten.x"), Plot3DGridOptions(5), {kCube});
    ASSERT_EQ(DetectGridFileType(path, true, true), 5u);
    ASSERT_EQ(ReadGridDimensions(path), std::vector<IVector3D>{kCube});

    // The new content differs from the old in grid count, markers, byte order and dimensions. A
    // stale entry in any of the three caches would therefore fail one of the checks that follow.
    Options swappedMulti = Plot3DGridOptions(2);
    swappedMulti.swapBytes = true;
    const std::vector<IVector3D> dims{{3, 2, 2}, {2, 2, 2}};
    Rewrite(path, CPlot3DWriter::Write(swappedMulti, CPlot3DWriter::MakeBlocks(dims, swappedMulti)), 5);
    EXPECT_EQ(DetectGridFileType(path, true, true), 2u);
    EXPECT_TRUE(CGridFileCaches::Instance().Formats().Find(path)->swapBytes);
    EXPECT_EQ(ReadGridDimensions(path), dims);

    // The same bytes written again later: the entries lapse and are learnt again.
    Rewrite(path, CPlot3DWriter::Write(swappedMulti, CPlot3DWriter::MakeBlocks(dims, swappedMulti)), 10);
    EXPECT_FALSE(CGridFileCaches::Instance().TypeCodes().Find(path));
    EXPECT_EQ(DetectGridFileType(path, true, true), 2u);

    // With the file gone, the code and dimensions learnt from it must not be given out again.
    ASSERT_TRUE(QFile::remove(path));
    EXPECT_EQ(DetectGridFileType(path, true, true), 0u);
    EXPECT_TRUE(ReadGridDimensions(path).empty());
}

TEST_F(GridFileDetectionTest, GridCountThatCannotFitIsReportedAndNotCached)
{
    // Two cubes make 4 + 2 * 12 + 2 * 192 = 412 bytes. The count 2, stored in swapped order and
    // read unswapped, becomes 0x02000000, or 33554432.
    Options swapped = Plot3DGridOptions(4);
    swapped.swapBytes = true;
    const QString path = Write(QStringLiteral("swapped.x"), swapped, {kCube, kCube});
    ASSERT_EQ(DetectGridFileType(path, true, true), 4u);
    // Without the probed layout the count is read in the machine's order.
    CGridFileCaches::Instance().Formats().Clear();
    CGridFileCaches::Instance().Dimensions().Clear();
    // Both objects must exist before the read, since the message is raised during it and the test
    // sets the debug level for it.
    CScopedDebugLevel level(2);
    CCapturedMessages messages;
    EXPECT_TRUE(ReadGridDimensions(path).empty());
    // After the 4-byte count 408 bytes remain, and a grid needs at least 12 bytes for its
    // dimensions: 408 / 12 = 34. The count is checked against this bound before any dimensions are
    // accepted.
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("declares 33554432 grids, but only 34 fit in the remaining 408 "
                                                    "bytes. The format descriptor does not match this file.")));
    EXPECT_EQ(GetGridDimensions(path, 0), IVector3D({0, 0, 0}));
    // The failed read must leave no entry, or later calls would be answered with an empty list
    // even after the format is known again.
    EXPECT_FALSE(CGridFileCaches::Instance().Dimensions().Find(path));
}

TEST_F(GridFileDetectionTest, GetGridDimensionsAnswersZerosOutsideTheList)
{
    const QString path = Write(QStringLiteral("two.x"), Plot3DGridOptions(4), {{3, 2, 2}, {2, 3, 4}});
    // The index counts from 0, so 1 is the second block. Index 2 equals the number of blocks and
    // is already outside the list, as is -1; both give zeros, not an error.
    EXPECT_EQ(GetGridDimensions(path, 1), IVector3D({2, 3, 4}));
    EXPECT_EQ(GetGridDimensions(path, 2), IVector3D({0, 0, 0}));
    EXPECT_EQ(GetGridDimensions(path, -1), IVector3D({0, 0, 0}));
}

// A fixed-column vertex record: the number in characters 1-15, x, y and z
// in fields of 16, 63 characters before the line end.
QByteArray FixedColumnVertex(const QByteArray &number, const QByteArray &x)
{
    // The widths add up to 15 + 3 * 16 = 63 characters, 64 bytes with the line end. Padding does
    // not cut longer text, so a number over 15 or an x over 16 characters would push the later
    // fields out of their columns.
    return number.rightJustified(15, ' ') + x.rightJustified(16, ' ') + QByteArray("0.0").rightJustified(16, ' ') +
           QByteArray("0.0").rightJustified(16, ' ') + "\n";
}

TEST_F(GridFileDetectionTest, StarCdVertexFileNeedsUnstructuredCodes)
{
    const QByteArray records = FixedColumnVertex("1", "0.0") + FixedColumnVertex("2", "1.0");
    const QString path = WriteBytes(QStringLiteral("mesh.vrt"), records);
    // Two records of 64 bytes. Detection goes by record length, so a slip in the helper would
    // otherwise look like a failure to detect.
    ASSERT_EQ(QFileInfo(path).size(), 128);
    // The order matters: the file is refused before its type is known, then accepted as 45, then
    // refused again. The last call shows that a learnt code does not override what the caller
    // accepts.
    EXPECT_EQ(DetectGridFileType(path, true, false), 0u);
    EXPECT_EQ(DetectGridFileType(path, false, true), 45u);
    EXPECT_EQ(DetectGridFileType(path, true, false), 0u);
    // The vertices are reported as one row, so two records give {2, 1, 1}.
    EXPECT_EQ(ReadGridDimensions(path), std::vector<IVector3D>{IVector3D({2, 1, 1})});
}

// Vertex files are told by the shape of their records, whatever number the
// first one carries.
TEST_F(GridFileDetectionTest, StarCdVertexFilesAreToldByTheShapeOfTheirRecords)
{
    // A blank number is accepted, but blank coordinates are not. In "a number in the coordinate
    // columns' place" the whole text is 13 characters long and fits inside the number field, which
    // leaves the three coordinate fields empty. The order of the vertex numbers is irrelevant, and
    // CR LF merely lengthens a record by one byte. The last case has 70 characters, which is
    // neither 63 nor the 76 of the newer form.
    const struct {
        const char *label;
        QByteArray bytes;
        bool vertexFile;
    } cases[] = {
        {"first record vertex 1", FixedColumnVertex("1", "0.0") + FixedColumnVertex("2", "1.0"), true},
        {"first record vertex 2", FixedColumnVertex("2", "1.0") + FixedColumnVertex("1", "0.0"), true},
        {"records without numbers", FixedColumnVertex("", "1.0") + FixedColumnVertex("", "0.0"), true},
        {"CR LF line ends", QByteArray(FixedColumnVertex("7", "1.0") + FixedColumnVertex("1", "0.0")).replace("\n", "\r\n"),
         true},
        {"the newer form out of order",
         "PROSTAR_VERTEX\n4000 0 0 0\n" + QByteArray("9 1.0 0.0 0.0").leftJustified(76, ' ') + "\n", true},
        {"a number in the coordinate columns' place", QByteArray("1 0.0 0.0 0.0").leftJustified(63, ' ') + "\n", false},
        {"letters in a coordinate field", FixedColumnVertex("1", "abc") + FixedColumnVertex("2", "1.0"), false},
        {"a vertex number that is no whole number", FixedColumnVertex("1.5", "0.0"), false},
        {"blank records", QByteArray(63, ' ') + "\n", false},
        {"records of the wrong length", QByteArray("1 0.0 0.0 0.0").leftJustified(70, ' ') + "\n", false},
    };
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = WriteBytes(QStringLiteral("shape%1.vrt").arg(n++), c.bytes);
        EXPECT_EQ(DetectGridFileType(path, false, true), c.vertexFile ? 45u : 0u);
    }
}

TEST_F(GridFileDetectionTest, CgnsFilesAreTypedByTheirFirstTypedZone)
{
    using Kind = CCgnsTestFile::ZoneKind_e;
    struct SCase
    {
        const char *name;
        std::vector<std::vector<Kind>> bases;
        quint32 code;
    };
    // The first zone decides, even when a zone of the other kind follows in the same base or in a
    // later one. A file without zones is taken as unstructured, 46.
    const SCase cases[] = {
        {"structured", {{Kind::Structured}}, 42},
        {"unstructured", {{Kind::Unstructured}}, 46},
        {"structured before unstructured", {{Kind::Structured, Kind::Unstructured}}, 42},
        {"unstructured base first", {{Kind::Unstructured}, {Kind::Structured}}, 46},
        {"no zones", {{}}, 46},
    };
    int index = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = m_files.Path(QStringLiteral("zones%1.cgns").arg(index++));
        ASSERT_TRUE(CCgnsTestFile::Write(path, c.bases));
        EXPECT_EQ(DetectGridFileType(path, true, true), c.code);
        // The flags are crossed on purpose: a structured file is asked for as unstructured, and
        // the other way round.
        const bool structured = c.code == GridCodeStructuredCgns;
        // A cached code of the other kind is refused without probing.
        EXPECT_EQ(DetectGridFileType(path, !structured, structured), 0u);
    }
}

TEST_F(GridFileDetectionTest, DamagedCgnsFileIsNotOpenedAgainWhileUnchanged)
{
    const QString valid = m_files.Path(QStringLiteral("valid.cgns"));
    ASSERT_TRUE(CCgnsTestFile::Write(valid, {{CCgnsTestFile::Unstructured}}));
    QFile source(valid);
    ASSERT_TRUE(source.open(QIODevice::ReadOnly));
    const QByteArray bytes = source.readAll();
    // Without its signature the file does not open as CGNS.
    const QString path = WriteBytes(QStringLiteral("damaged.cgns"), QByteArray(8, '\0') + bytes.mid(8));
    // Taken before the first detection so that the same time can be put back on the repaired file
    // below.
    const QDateTime written = QFileInfo(path).lastModified();
    EXPECT_EQ(DetectGridFileType(path, true, true), 0u);

    // Unchanged: the refusal stands and the file is not read.
    const qint64 opens = CCgnsFile::OpenCount();
    EXPECT_EQ(DetectGridFileType(path, true, true), 0u);
    EXPECT_EQ(DetectGridFileType(path, false, true), 0u);
    // An equal count proves that neither call opened the file. The second one accepted
    // unstructured files only, so the remembered refusal does not depend on the flags.
    EXPECT_EQ(CCgnsFile::OpenCount(), opens);

    // Written again under the same size and time (as touch -r sets it
    // back), it is read anew.
    ASSERT_TRUE(CPlot3DWriter::WriteFile(path, bytes));
    {
        // The inner scope closes the file before its time is read again and before detection opens
        // it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        ASSERT_TRUE(file.setFileTime(written, QFileDevice::FileModificationTime));
    }
    // Size and time now equal those of the damaged file; only the first eight bytes were
    // overwritten there, so the length never changed. If the time had not been put back, a newer
    // time alone could explain the fresh read, and the next check would prove less.
    ASSERT_EQ(QFileInfo(path).lastModified(), written);
    EXPECT_EQ(DetectGridFileType(path, true, true), quint32(GridCodeUnstructuredCgns));
}

TEST_F(GridFileDetectionTest, DetectionFromSeveralThreadsAgrees)
{
    std::vector<QString> paths;
    std::vector<quint32> codes;
    // Six codes with four copies each give 24 files. They are written before any thread starts, so
    // the threads only read them.
    for (quint32 code : {2u, 5u, 9u, 16u, 27u, 41u}) {
        const Options options = Plot3DGridOptions(code);
        const IVector3D block{2, 2, options.threeD ? 2 : 1};
        for (int copy = 0; copy < 4; ++copy) {
            paths.push_back(Write(QStringLiteral("threads%1_%2.x").arg(code).arg(copy), options,
                                  options.multiGrid ? std::vector<IVector3D>{block, block}
                                                    : std::vector<IVector3D>{block}));
            codes.push_back(code);
        }
    }
    std::vector<std::thread> threads;
    // One slot per thread. A thread writes to its own element and the vector is not resized while
    // they run, so counting needs no lock.
    std::vector<int> failures(8, 0);
    for (size_t t = 0; t < failures.size(); ++t) {
        // The thread's number is captured by value, because the loop variable moves on while the
        // thread runs. The rest is captured by reference and outlives the threads, which are
        // joined before the test ends.
        threads.emplace_back([&, t]() {
            for (int round = 0; round < 5; ++round) {
                for (size_t n = 0; n < paths.size(); ++n) {
                    if (DetectGridFileType(paths[n], true, true) != codes[n] || ReadGridDimensions(paths[n]).empty())
                        ++failures[t];
                }
                // The first thread empties the caches after each of its five rounds while the
                // others may be in the middle of a lookup. This makes them probe again and mixes
                // concurrent clearing, storing and finding.
                if (t == 0)
                    CGridFileCaches::Instance().Clear();
            }
        });
    }
    // The counts are compared after all threads have been joined, when no thread can still be
    // writing to them.
    for (std::thread &thread : threads)
        thread.join();
    for (const int count : failures)
        EXPECT_EQ(count, 0);
}

} // namespace
