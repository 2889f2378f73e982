/*
 * Checks STL reading at three levels: whole files by path, single encodings on a device, and the
 * merge of bare corners into a mesh. File tests build bytes in memory, write them to a temporary
 * directory through a shared fixture and read them back, then compare messages, vertices, indices,
 * normals and bounds exactly. Two parameterised suites run one body over a table of bad files or
 * over both encodings. The last test chains the device reader and the merge by hand and uses their
 * result as the reference for what ReadStl gives on the same bytes.
 */
#include "io/stl/StlReader.h"

#include "support/io/CStlTestFiles.h"

#include <QBuffer>
#include <QDir>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// GoogleTest builds a new fixture for each test, so every test, and every parameter of a suite,
// starts with its own empty directory and cannot see another's files.
class StlFileTest : public ::testing::Test
{
protected:
    QString Path(const QString &name) const { return m_Dir.filePath(name); }

    // The check is EXPECT_TRUE because a fatal ASSERT returns without a value and compiles only in
    // functions returning void. After a failed write the path is still returned, and the read that
    // follows fails too.
    QString WriteFile(const QString &name, const QByteArray &bytes) const
    {
        const QString path = Path(name);
        EXPECT_TRUE(CStlTestFiles::Write(path, bytes));
        return path;
    }

    // Every call uses the name part.stl, so a test that needs two files at once must call
    // WriteFile with names of its own. The returned flag is dropped after the check that it is
    // true exactly when Error is empty, which lets callers look at Error alone.
    StlReadResult Read(const QByteArray &bytes) const
    {
        StlReadResult result;
        const QString path = WriteFile(QStringLiteral("part.stl"), bytes);
        const bool ok = ReadStl(result, path);
        EXPECT_EQ(ok, result.Error.isEmpty()) << result.Error.toStdString();
        return result;
    }

    // The directory and its files are removed when the fixture is destroyed, so paths from Path
    // and WriteFile must not outlive the test.
    QTemporaryDir m_Dir;
};

// The body must end with its own line feed, or "endsolid part" would run on from its last line and
// the case would test something else.
QByteArray AsciiLines(const QByteArray &body)
{
    return "solid part\n" + body + "endsolid part\n";
}

// One complete facet, indented so that leading blanks are covered too. kBadFiles uses it in its
// initialiser, and namespace-scope objects of one source file are initialised in order of
// definition, so this must stay above that table.
const QByteArray kFacet = "facet normal 0 0 1\n outer loop\n"
                          "  vertex 0 0 0\n  vertex 1 0 0\n  vertex 0 1 0\n"
                          " endloop\nendfacet\n";

// ---------------------------------------------------------------------------
// Every malformed file gives its own message and nothing else.

struct SBadFile
{
    // Also becomes the test's name once blanks are replaced, so it must be unique in the table and
    // hold just letters, digits and blanks.
    const char *what;
    QByteArray bytes;
    // Compared as a whole, so any change to the reader's wording has to be made here too.
    QString message;
};

class StlBadFileTest : public StlFileTest, public ::testing::WithParamInterface<SBadFile>
{
};

// Bounds are checked along with the lists, because a reader that fails halfway could have cleared
// the vertices and still leave a box from the corners it had seen.
TEST_P(StlBadFileTest, FailsWithItsMessageAndAnEmptyMesh)
{
    const StlReadResult result = Read(GetParam().bytes);
    EXPECT_EQ(result.Error, GetParam().message);
    EXPECT_TRUE(result.Mesh.Vertices.isEmpty());
    EXPECT_TRUE(result.Mesh.Indices.isEmpty());
    EXPECT_TRUE(result.Mesh.Normals.isEmpty());
    EXPECT_EQ(result.Mesh.BoundsMin, DVector3D::Zero());
    EXPECT_EQ(result.Mesh.BoundsMax, DVector3D::Zero());
}

// Changes the second triangle of the pair, not the first. The expected messages say "triangle 1",
// which pins that triangles are counted from zero.
QByteArray BinaryWithCorner(const DVector3D &corner)
{
    QVector<SStlTestTriangle> triangles = CStlTestFiles::SharedEdgePair();
    triangles[1].b = corner;
    return CStlTestFiles::Binary(triangles);
}

// Binary sizes are 84 bytes of header and count plus 50 per triangle: the pair takes 184, a count
// of 3 needs 234, and 4294967295 needs 214748364834, which overflows 32-bit arithmetic. The case
// with "vertex 1 2 x" has blanks on both sides that the message lacks, so the quoted line is
// trimmed. In the case spanning too much, -1e308 and 1e308 are both finite, but their difference
// of 2e308 is above the largest double, about 1.8e308, so checking single coordinates would not
// catch it.
const SBadFile kBadFiles[] = {
    {"only blank lines", "\n   \n\t\n", "No 'solid' keyword found"},
    {"control character", "solid part\n\x01\n", "Invalid control character in ASCII STL"},
    {"delete character", "solid part\nfacet\x7f normal 0 0 1\n",
     "Invalid control character in ASCII STL"},
    {"no solid first", "Facet normal 0 0 1\n", "Expected 'solid' keyword, got 'Facet'"},
    {"vertex with two numbers", AsciiLines("facet normal 0 0 1\nouter loop\nvertex 1 2\n"),
     "vertex line must have exactly 3 coordinates"},
    {"vertex with a letter", AsciiLines("facet normal 0 0 1\nouter loop\n  vertex 1 2 x  \n"),
     "Invalid vertex coordinates: vertex 1 2 x"},
    {"vertex with nan", AsciiLines("facet normal 0 0 1\nouter loop\nvertex 1 nan 2\n"),
     "Invalid vertex coordinates: vertex 1 nan 2"},
    {"vertex with inf", AsciiLines("facet normal 0 0 1\nouter loop\nvertex -inf 0 2\n"),
     "Invalid vertex coordinates: vertex -inf 0 2"},
    {"vertex overflowing a double", AsciiLines("facet normal 0 0 1\nouter loop\nvertex 1e400 0 2\n"),
     "Invalid vertex coordinates: vertex 1e400 0 2"},
    {"four vertices",
     AsciiLines("facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\n"
                "vertex 1 1 0\nendloop\nendfacet\n"),
     "Expected 3 vertices per facet, got more than 3"},
    {"two vertices",
     AsciiLines("facet normal 0 0 1\nouter loop\nvertex 0 0 0\nvertex 1 0 0\nendloop\nendfacet\n"),
     "Expected 3 vertices per facet, got 2"},
    {"facet with too few numbers", AsciiLines("facet normal 0 0\n"),
     "Unexpected ASCII STL line: facet normal 0 0"},
    {"endfacet without loop", AsciiLines("facet normal 0 0 1\nendfacet\n"),
     "Unexpected ASCII STL line: endfacet"},
    {"missing endsolid", "solid part\n" + kFacet, "Missing 'endsolid' keyword"},
    {"cut inside a facet", "solid part\nfacet normal 0 0 1\nouter loop\nvertex 0 0 0\n",
     "File ended inside a facet block"},
    {"cut after endloop", "solid part\n" + kFacet + "facet normal 0 0 1\nouter loop\n"
                          "vertex 0 0 0\nvertex 1 0 0\nvertex 0 1 0\nendloop\n",
     "File ended inside a facet block"},
    {"coordinates spanning more than a double",
     AsciiLines("facet normal 0 0 1\nouter loop\nvertex -1e308 0 0\nvertex 1e308 0 0\n"
                "vertex 0 1 0\nendloop\nendfacet\n"),
     "STL coordinates span a range too large to process"},
    {"binary with nan", BinaryWithCorner({std::nan(""), 0, 0}),
     "Invalid vertex coordinates in binary STL at triangle 1"},
    {"binary with infinity", BinaryWithCorner({0, INFINITY, 0}),
     "Invalid vertex coordinates in binary STL at triangle 1"},
    // A count that promises more records than the file holds: too short for
    // binary, the text reader fails at the header's zero bytes, and the
    // message gives the size the count needs.
    {"binary count above the size",
     CStlTestFiles::Binary(CStlTestFiles::SharedEdgePair(), "solid part", 3),
     "Truncated binary STL: its 3 triangles need 234 bytes, the file has 184"},
    // Bytes 0xFF, none a control character.
    {"binary count of four bytes 0xFF",
     CStlTestFiles::Binary(CStlTestFiles::SharedEdgePair(), "solid part", 0xFFFFFFFFu),
     "Truncated binary STL: its 4294967295 triangles need 214748364834 bytes, the file has 184"},
};

// GoogleTest accepts only letters, digits and underscores in these names and refuses duplicates.
// Without the replacement the blanks in the labels would stop the suite from being registered.
INSTANTIATE_TEST_SUITE_P(Messages, StlBadFileTest, ::testing::ValuesIn(kBadFiles),
                         [](const ::testing::TestParamInfo<SBadFile> &info) {
                             QString name = QString::fromLatin1(info.param.what);
                             name.replace(QLatin1Char(' '), QLatin1Char('_'));
                             return name.toStdString();
                         });

TEST_F(StlFileTest, FileErrorsNameThePath)
{
    const QString missing = Path(QStringLiteral("missing.stl"));
    const QString empty = WriteFile(QStringLiteral("empty.stl"), QByteArray());
    // A directory with an .stl name passes an existence check but cannot be opened as a file,
    // which is how the third message is reached.
    QDir(m_Dir.path()).mkdir(QStringLiteral("folder.stl"));
    const QString folder = Path(QStringLiteral("folder.stl"));
    const struct
    {
        QString path;
        QString message;
    } cases[] = {
        {missing, QStringLiteral("File does not exist: ") + missing},
        {empty, QStringLiteral("File is empty: ") + empty},
        {folder, QStringLiteral("Cannot open file: ") + folder},
    };
    for (const auto &c : cases) {
        StlReadResult result;
        EXPECT_FALSE(ReadStl(result, c.path));
        EXPECT_EQ(result.Error, c.message);
        // Path is filled in on failure too, so a caller can tell which file a failed result
        // belongs to.
        EXPECT_EQ(result.Path, c.path);
    }
}

// One result object goes through a stale state, a success and a failure. Three vertices after the
// first read, not four, show that the planted one was dropped and not appended to.
TEST_F(StlFileTest, ResultIsResetBeforeReading)
{
    StlReadResult result;
    result.Error = QStringLiteral("old");
    result.Mesh.Vertices.append(DVector3D{1, 2, 3});
    const QString path = WriteFile(QStringLiteral("ok.stl"), AsciiLines(kFacet));
    ASSERT_TRUE(ReadStl(result, path));
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_EQ(result.Mesh.Vertices.size(), 3);

    // This time the object holds a real mesh from the successful read, which must not survive a
    // file that does not exist.
    ASSERT_FALSE(ReadStl(result, Path(QStringLiteral("gone.stl"))));
    EXPECT_TRUE(result.Mesh.Vertices.isEmpty());
}

// ---------------------------------------------------------------------------
// Meshes read from either encoding.

class StlEncodingTest : public StlFileTest, public ::testing::WithParamInterface<bool>
{
protected:
    // The parameter is true for binary. Only the binary writer is given a name here, so tests that
    // look at SolidName expect "header name" from one encoding and "part" from the other.
    StlReadResult ReadTriangles(const QVector<SStlTestTriangle> &triangles) const
    {
        return Read(GetParam() ? CStlTestFiles::Binary(triangles, "header name")
                               : CStlTestFiles::Ascii(triangles));
    }
};

// Six corners become four vertices, numbered in order of first appearance. The first triangle
// creates 0, 1 and 2; the second reuses 1, adds (1, 1, 0) as 3 and reuses 2, which gives 1, 3, 2.
TEST_P(StlEncodingTest, SharedEdgeGivesFourVerticesAndSixIndices)
{
    const StlReadResult result = ReadTriangles(CStlTestFiles::SharedEdgePair());
    const StlMesh &mesh = result.Mesh;
    EXPECT_EQ(mesh.Binary, GetParam());
    ASSERT_EQ(mesh.Vertices.size(), 4);
    EXPECT_EQ(mesh.Indices, (QVector<qint32>{0, 1, 2, 1, 3, 2}));
    EXPECT_EQ(mesh.Vertices.at(3), (DVector3D{1, 1, 0}));
    ASSERT_EQ(mesh.Normals.size(), 2);
    EXPECT_EQ(mesh.Normals.at(0), (DVector3D{0, 0, 1}));
    EXPECT_EQ(mesh.Normals.at(1), (DVector3D{0, 0, 1}));
    EXPECT_EQ(mesh.BoundsMin, (DVector3D{0, 0, 0}));
    EXPECT_EQ(mesh.BoundsMax, (DVector3D{1, 1, 0}));
    EXPECT_EQ(mesh.SolidName, GetParam() ? QStringLiteral("header name") : QStringLiteral("part"));
}

// Six faces of two triangles make 12 triangles and 36 indices, while the 36 corners fall together
// on 8 vertices. An edge of 2 starting at -1 puts the opposite corner at 1.
TEST_P(StlEncodingTest, ClosedCubeSharesEveryCorner)
{
    const StlMesh mesh = ReadTriangles(CStlTestFiles::Cube(2.0, {-1, -1, -1})).Mesh;
    EXPECT_EQ(mesh.Vertices.size(), 8);
    EXPECT_EQ(mesh.Indices.size(), 36);
    EXPECT_EQ(mesh.BoundsMin, (DVector3D{-1, -1, -1}));
    EXPECT_EQ(mesh.BoundsMax, (DVector3D{1, 1, 1}));
    for (const DVector3D &n : mesh.Normals)
        EXPECT_DOUBLE_EQ(n.Length(), 1.0);
    // The first face lies at z = -1 and its corners run clockwise seen from
    // above, so its normal points down.
    EXPECT_EQ(mesh.Normals.at(0), (DVector3D{0, 0, -1}));
}

// Three equal corners give a box of zero extent and a cross product of zero, so both the merge
// tolerance and the normal's length would be zero divisors. The triangle is kept, with a zero
// normal in place of NaN.
TEST_P(StlEncodingTest, DegenerateTriangleHasZeroNormalAndEqualIndices)
{
    const DVector3D p{0.5, 0.25, 2};
    const StlMesh mesh = ReadTriangles({{p, p, p}}).Mesh;
    ASSERT_EQ(mesh.Vertices.size(), 1);
    EXPECT_EQ(mesh.Indices, (QVector<qint32>{0, 0, 0}));
    EXPECT_EQ(mesh.Normals.at(0), DVector3D::Zero());
    EXPECT_EQ(mesh.BoundsMin, p);
    EXPECT_EQ(mesh.BoundsMax, p);
}

// The merge tolerance is a millionth of the largest extent.
TEST_P(StlEncodingTest, CornersMergeWithinTheTolerance)
{
    // With this extent the tolerance is 6.4e-5. The offset 6.4e-7 lies within it, so the second
    // triangle adds two vertices to the first three, 5 in all; 6.4e-4 lies outside and gives 6.
    const double extent = 64.0;
    const struct
    {
        double offset;
        int vertices;
    } cases[] = {{extent * 1e-8, 5}, {extent * 1e-5, 6}};
    for (const auto &c : cases) {
        // The first corner lies on the box minimum, the copy just inside.
        QVector<SStlTestTriangle> triangles = {{{0, 0, 0}, {extent, 0, 0}, {0, extent, 0}},
                                               {{c.offset, 0, 0}, {extent, extent, 0}, {1, 1, 1}}};
        const StlMesh mesh = ReadTriangles(triangles).Mesh;
        EXPECT_EQ(mesh.Vertices.size(), c.vertices) << c.offset;
        // The first occurrence keeps its exact coordinates.
        EXPECT_EQ(mesh.Vertices.at(0), (DVector3D{0, 0, 0}));
    }
}

INSTANTIATE_TEST_SUITE_P(Encodings, StlEncodingTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool> &info) {
                             return std::string(info.param ? "Binary" : "Ascii");
                         });

// Covers mixed case, tabs as separators and an endsolid without a name. The name comes from the
// first solid with its runs of blanks reduced to one. Both facets have the same corners, so
// joining the solids gives 6 indices but still 3 vertices.
TEST_F(StlFileTest, AsciiKeywordsIgnoreCaseAndSeveralSolidsJoin)
{
    const QByteArray text = "SoLiD  first   name \n"
                            "FACET Normal 0 0 1\n\tOuter LOOP\n"
                            "VERTEX 0 0 0\nVertex 1e0 0 0\nvertex\t0 1 0\nENDLOOP\nEndFacet\n"
                            "endsolid first name\n"
                            "solid second\n" +
                            kFacet + "ENDSOLID\n";
    const StlReadResult result = Read(text);
    EXPECT_FALSE(result.Mesh.Binary);
    EXPECT_EQ(result.Mesh.SolidName, QStringLiteral("first name"));
    EXPECT_EQ(result.Mesh.Indices.size(), 6);
    EXPECT_EQ(result.Mesh.Vertices.size(), 3);
}

// No facets is a success, not an error. The bounds must then be zero, since a box that is grown
// from infinite start values would never be touched by a corner.
TEST_F(StlFileTest, SolidWithoutFacetsIsAnEmptyMesh)
{
    const StlReadResult result = Read("solid\nendsolid\n");
    EXPECT_TRUE(result.Error.isEmpty());
    EXPECT_TRUE(result.Mesh.Indices.isEmpty());
    EXPECT_TRUE(result.Mesh.SolidName.isEmpty());
    EXPECT_EQ(result.Mesh.BoundsMax, DVector3D::Zero());
}

// The leading word "solid" cannot decide the encoding, as a binary header may hold any text. Both
// the detection and the full read are checked on the same bytes.
TEST_F(StlFileTest, BinaryHeaderBeginningWithSolidIsStillBinary)
{
    const QByteArray bytes =
        CStlTestFiles::Binary(CStlTestFiles::SharedEdgePair(), "solid binary part");
    const QString path = WriteFile(QStringLiteral("b.stl"), bytes);
    EXPECT_TRUE(IsBinaryStl(path));
    const StlReadResult result = Read(bytes);
    EXPECT_TRUE(result.Mesh.Binary);
    EXPECT_EQ(result.Mesh.SolidName, QStringLiteral("solid binary part"));
    EXPECT_EQ(result.Mesh.Vertices.size(), 4);
}

// Detection needs the file to hold all the records its count promises, so 183 bytes for two
// triangles is not binary. In a longer text file bytes 80 to 83 are characters: four blanks, for
// example, read as 0x20202020, or 538976288 triangles, far more than the file could hold.
TEST_F(StlFileTest, BinaryDetection)
{
    const QVector<SStlTestTriangle> pair = CStlTestFiles::SharedEdgePair();
    const QByteArray binary = CStlTestFiles::Binary(pair);
    const QByteArray shortAscii = "solid a\nendsolid a\n";
    // Guards the case itself: the text has to be shorter than header and count together, so that
    // there is no count to read.
    ASSERT_LT(shortAscii.size(), 84);
    const struct
    {
        const char *what;
        QByteArray bytes;
        bool binary;
    } cases[] = {
        {"binary", binary, true},
        {"binary one byte short", binary.left(binary.size() - 1), false},
        {"short ascii", shortAscii, false},
        {"ascii whose text makes a huge count", CStlTestFiles::Ascii(pair), false},
    };
    for (const auto &c : cases) {
        const QString path = WriteFile(QStringLiteral("detect.stl"), c.bytes);
        EXPECT_EQ(IsBinaryStl(path), c.binary) << c.what;
    }
}

// The count says 1 but two records follow, so 50 bytes are left over after the first 134. A size
// above the need is still binary, and the count decides how much is read.
TEST_F(StlFileTest, BinaryIgnoresBytesAfterTheLastRecord)
{
    QByteArray bytes = CStlTestFiles::Binary(CStlTestFiles::SharedEdgePair(), "x", 1);
    const StlReadResult result = Read(bytes);
    EXPECT_TRUE(result.Mesh.Binary);
    EXPECT_EQ(result.Mesh.Indices, (QVector<qint32>{0, 1, 2}));
}

// ---------------------------------------------------------------------------
// The binary reader on a device.

struct SBinaryDevice
{
    const char *what;
    QByteArray bytes;
    QString message;
};

// Builds 84 bytes with no record behind them. A reader that checked the count only while reading
// records would report truncation instead of the limit. The count is written in little-endian
// order whatever the host's order is.
QByteArray CountOnly(quint32 count)
{
    QByteArray bytes(80, '\0');
    char le[4];
    qToLittleEndian(count, le);
    bytes.append(le, 4);
    return bytes;
}

TEST(StlBinaryReaderTest, ShortOrOversizedInputFails)
{
    const QByteArray two = CStlTestFiles::Binary(CStlTestFiles::SharedEdgePair());
    // 715827883 triangles have 2147483649 corners, two more than a signed 32-bit index can reach.
    // 30000000 have 90000000, which fits, but at three doubles each they take 2160000000 bytes,
    // above 2147483647. Both cuts of the pair fail at triangle 1, one before its record begins and
    // one in the middle of it.
    const SBinaryDevice cases[] = {
        {"short header", QByteArray(79, '\0'), "File too small for 80-byte binary STL header"},
        {"no count", QByteArray(82, '\0'), "Cannot read triangle count from binary STL"},
        {"one record of two", two.left(84 + 50), "Truncated binary STL at triangle 1 of 2"},
        {"half a record", two.left(84 + 75), "Truncated binary STL at triangle 1 of 2"},
        {"count above the limit", CountOnly(715827883u), "Too many vertices in binary STL"},
        {"count no vector can hold", CountOnly(30000000u), "Too many vertices in binary STL"},
    };
    for (const SBinaryDevice &c : cases) {
        // QBuffer takes a pointer to an array it may change, and the case is const, so it works on
        // a copy. The copy is declared first because it must outlive the buffer.
        QByteArray bytes = c.bytes;
        QBuffer buffer(&bytes);
        ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
        QVector<DVector3D> corners;
        QString name;
        QString error;
        EXPECT_FALSE(ReadBinaryStl(buffer, corners, name, error)) << c.what;
        EXPECT_EQ(error, c.message) << c.what;
    }
}

TEST(StlBinaryReaderTest, HeaderNameEndsAtTheFirstZeroByte)
{
    QByteArray header = "   wing part  ";
    // Appended as a character, since a string literal would end at the zero. The name must stop
    // here and lose the blanks on both sides.
    header.append('\0');
    header.append("ignored");
    QByteArray bytes = CStlTestFiles::Binary(CStlTestFiles::SharedEdgePair(), header);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QVector<DVector3D> corners;
    QString name;
    QString error;
    ASSERT_TRUE(ReadBinaryStl(buffer, corners, name, error));
    EXPECT_EQ(name, QStringLiteral("wing part"));
    ASSERT_EQ(corners.size(), 6);
    // Corners come three to a triangle and unmerged, so index 4 is the second corner of the second
    // triangle.
    EXPECT_EQ(corners.at(4), (DVector3D{1, 1, 0}));
}

TEST(StlAsciiReaderTest, ValidationAppendsNothing)
{
    QByteArray bytes = AsciiLines(kFacet);
    QBuffer buffer(&bytes);
    ASSERT_TRUE(buffer.open(QIODevice::ReadOnly));
    QVector<DVector3D> corners;
    QString name;
    QString error;
    // With the last argument false the text is parsed and judged as usual, but no corner is
    // stored.
    EXPECT_TRUE(ReadAsciiStl(buffer, corners, name, error, false));
    EXPECT_TRUE(corners.isEmpty());

    QByteArray none;
    QBuffer empty(&none);
    ASSERT_TRUE(empty.open(QIODevice::ReadOnly));
    EXPECT_FALSE(ReadAsciiStl(empty, corners, name, error, true));
    EXPECT_EQ(error, QStringLiteral("No 'solid' keyword found"));
}

// The merge checks its corners itself and does not rely on a reader having done so. Only the
// presence of a message is checked here, not its wording.
TEST(StlMeshBuildTest, RefusesCornersThatAreNotFinite)
{
    StlMesh mesh;
    QString error;
    const QVector<DVector3D> corners = {{0, 0, 0}, {1, 0, 0}, {0, std::nan(""), 0}};
    EXPECT_FALSE(BuildStlMesh(corners, mesh, error));
    EXPECT_FALSE(error.isEmpty());
    EXPECT_TRUE(mesh.Vertices.isEmpty());
}

// An extent so small that a millionth of it is zero must still give finite
// merge keys.
TEST(StlMeshBuildTest, TinyExtentStillMerges)
{
    // This is a subnormal number. A millionth of it, 1e-326, is below the smallest positive
    // double, about 4.9e-324, and rounds to zero; dividing by that would give infinite or NaN
    // keys. The six corners hold four distinct points.
    const double d = 1e-320;
    const QVector<DVector3D> corners = {{0, 0, 0}, {d, 0, 0}, {0, d, 0},
                                        {d, 0, 0}, {d, d, 0}, {0, d, 0}};
    StlMesh mesh;
    QString error;
    ASSERT_TRUE(BuildStlMesh(corners, mesh, error));
    EXPECT_EQ(mesh.Vertices.size(), 4);
}

TEST(StlMeshBuildTest, HugeTrianglesKeepUnitNormals)
{
    // Each edge is finite, but their cross product is 1e400, which overflows to infinity, and
    // dividing that by its own length gives NaN. The edges have to be scaled before they are
    // multiplied.
    const double big = 1e200;
    const QVector<DVector3D> corners = {{0, 0, 0}, {big, 0, 0}, {0, big, 0}};
    StlMesh mesh;
    QString error;
    ASSERT_TRUE(BuildStlMesh(corners, mesh, error));
    EXPECT_EQ(mesh.Normals.at(0), (DVector3D{0, 0, 1}));
}
// ---------------------------------------------------------------------------
// Large binary files are read and merged in chunks on all cores; the result
// is the serial reader's and merge's, on the same bytes.

// Triangles over a few thousand lattice points, some nudged within the
// merge tolerance, some across a cell, with signed zeros and ties on the
// bounds, in many chunks' worth.
QVector<SStlTestTriangle> ScatteredTriangles(int count)
{
    // A fixed seed gives the same triangles on every run. The unsigned product wraps by
    // definition, and the shift takes the upper 31 bits, as the low bits of such a generator
    // repeat after short periods.
    quint64 seed = 2024;
    const auto next = [&seed](int below) {
        seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((seed >> 33) % static_cast<quint64>(below));
    };
    const auto point = [&]() {
        // Braces evaluate their parts from left to right, so the draws have a fixed order; in a
        // call with parentheses the order would depend on the compiler. With z up to 14.5 the
        // tolerance is about 1.45e-5, so nudges of 2e-6 and 7e-6 stay below it.
        DVector3D p{next(40) * 0.25, next(40) * 0.25 - 5.0, next(20) == 0 ? -0.0 : next(30) * 0.5};
        const int nudge = next(8);
        if (nudge == 0)
            p.x += 2e-6;
        else if (nudge == 1)
            p.y += 7e-6;
        return p;
    };
    QVector<SStlTestTriangle> triangles;
    for (int t = 0; t < count; ++t)
        triangles.append(SStlTestTriangle{point(), point(), point()});
    return triangles;
}

// The serial path: the records through a device, then the serial merge.
bool ReadSerially(const QByteArray &bytes, StlMesh &mesh, QString &error)
{
    QByteArray copy = bytes;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    QVector<DVector3D> corners;
    QString name;
    // The merge runs only after a successful read, so a read error stays in error and mesh is left
    // as it was passed in.
    return ReadBinaryStl(buffer, corners, name, error) && BuildStlMesh(corners, mesh, error);
}

TEST_F(StlFileTest, ParallelBinaryReadGivesTheSerialMeshAndMessages)
{
    const int count = 150000;
    const QVector<SStlTestTriangle> triangles = ScatteredTriangles(count);
    const QByteArray whole = CStlTestFiles::Binary(triangles, "big");
    const auto withCorner = [&](int triangle, double value) {
        QVector<SStlTestTriangle> changed = triangles;
        changed[triangle].c.y = value;
        return CStlTestFiles::Binary(changed, "big");
    };
    // The bad values sit near the start, near the end and at both ends. With two bad triangles,
    // the parallel reader must choose the failure that the serial one reports, whichever chunk
    // finishes first.
    const struct
    {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"whole", whole},
        {"one triangle", CStlTestFiles::Binary(triangles.mid(0, 1))},
        {"not finite in a late chunk", withCorner(count - 3, std::nan(""))},
        {"infinite in an early chunk", withCorner(20000, HUGE_VAL)},
        {"infinite in the first and the last triangle", [&] {
             QVector<SStlTestTriangle> changed = triangles;
             changed.first().a.x = -HUGE_VAL;
             changed.last().b.z = HUGE_VAL;
             return CStlTestFiles::Binary(changed);
         }()},
    };
    StlMesh reference;
    QString referenceError;
    ASSERT_TRUE(ReadSerially(whole, reference, referenceError));
    // Enough shared and separate corners to tell a wrong numbering.
    EXPECT_GT(reference.Vertices.size(), 10000);
    EXPECT_LT(reference.Vertices.size(), 3 * count / 2);
    for (const auto &c : cases) {
        StlMesh serial;
        QString serialError;
        const bool serialRead = ReadSerially(c.bytes, serial, serialError);
        const StlReadResult result = Read(c.bytes);
        // Fatal, because once one reader succeeds and the other fails, the comparisons below say
        // nothing more.
        ASSERT_EQ(result.Error.isEmpty(), serialRead) << c.what;
        EXPECT_EQ(result.Error.toStdString(), serialError.toStdString()) << c.what;
        if (!serialRead) {
            EXPECT_TRUE(result.Mesh.Vertices.isEmpty()) << c.what;
            continue;
        }
        EXPECT_EQ(result.Mesh.Vertices, serial.Vertices) << c.what;
        EXPECT_EQ(result.Mesh.Indices, serial.Indices) << c.what;
        EXPECT_EQ(result.Mesh.Normals, serial.Normals) << c.what;
        EXPECT_EQ(result.Mesh.BoundsMin, serial.BoundsMin) << c.what;
        EXPECT_EQ(result.Mesh.BoundsMax, serial.BoundsMax) << c.what;
        // The comparison of BoundsMin treats -0.0 and 0.0 as equal, so the sign is checked apart.
        // Which of the two zeros wins a tie depends on the order in which chunks are combined.
        EXPECT_EQ(std::signbit(result.Mesh.BoundsMin.z), std::signbit(serial.BoundsMin.z)) << c.what;
    }
}
} // namespace
