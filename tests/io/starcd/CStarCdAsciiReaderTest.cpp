/*
 * Checks the reading of STAR-CD ASCII grids: vertex records of fixed length in a .vrt file and the
 * faces of the .bnd file beside it. Helpers build the vertex files byte by byte in a classic and a
 * newer form, with coordinates that follow from a record's position, so that a wrong offset shows
 * as a wrong number. Tests call the reader directly or go through LoadStarCdAsciiGrid, which fills
 * a storage. Several refused loads get a storage that is already filled, to show that nothing in
 * it changes. Objects that capture messages or set a limit must exist before the load they serve.
 */
#include "data/grid/CGridDoublePrecision.h"
#include "data/grid/CGridStarCDASCII.h"
#include "data/memory/CMemoryManager.h"
#include "data/memory/IMemoryItem.h"
#include "io/detection/GridFileDetection.h"
#include "io/starcd/CStarCdAsciiReader.h"
#include "support/CapturedMessages.h"
#include "support/core/CScopedDebugLevel.h"
#include "support/MeasuredCost.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CTextTestDir.h"

#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// One vertex record: the number in characters 1-9, x, y and z in fields of
// 16 from character 16, then the line end.
QByteArray VertexRecord(qint64 number, double x, double y, double z, const QByteArray &lineEnd)
{
    // Nine characters and six blanks put x at offset 15. With three fields of 16 that makes 63
    // characters, so a record takes 64 bytes with LF and 65 with CR LF. rightJustified doesn't
    // cut, so a number of more than nine digits would shift the fields.
    QByteArray record = QByteArray::number(number).rightJustified(9, ' ') + QByteArray(6, ' ');
    for (const double value : {x, y, z})
        record += QByteArray::number(value, 'E', 9).rightJustified(16, ' ');
    return record + lineEnd;
}

// Vertex n (1-based) at (n, 10 n, 100 n).
QByteArray VertexFile(qint64 count, const QByteArray &lineEnd)
{
    QByteArray bytes;
    for (qint64 n = 1; n <= count; ++n)
        bytes += VertexRecord(n, double(n), 10.0 * n, 100.0 * n, lineEnd);
    return bytes;
}

// A storage to fill: a plain block in double precision stands in for the
// unstructured one.
struct SStorage
{
    // The dims of 1 x 1 x 1 differ from those the tests expect of this storage after a load, so
    // such a check can't pass on what Init set.
    explicit SStorage(const QString &path) { grid.Init(path, 0, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false); }
    CGridDoublePrecision grid;
};

// A storage that already holds three vertices and a boundary, which a
// refused load must leave as they are.
struct SFilledStorage : SStorage
{
    explicit SFilledStorage(const QString &path) : SStorage(path)
    {
        // The nodes must be allocated before the coordinates are written: three nodes give entries
        // 0 to 2, and the last one gets the mark 7.0. VertexFile would put 3.0 there, so an
        // overwritten value shows.
        grid.AllocateNodes(3);
        grid.SetNodeDims(IVector3D{3, 1, 1});
        grid.GetCoordinateArray(0)[2] = 7.0;
        grid.GetBoundaryNames() = QStringList{QStringLiteral("earlier")};
    }
    // Empty when the storage is as it was filled.
    QString Changes()
    {
        // Differences are returned as text, not checked here, so that a caller can add its own
        // label or pass the text on from a child process.
        if (!(grid.GetNodeDims() == IVector3D({3, 1, 1})))
            return QStringLiteral("the node dims changed");
        const double *x = grid.GetCoordinateArray(0);
        // The null test comes first, since a load that released the array would otherwise make the
        // comparison read through a null pointer.
        if (x == nullptr || x[2] != 7.0)
            return QStringLiteral("the coordinates changed");
        if (grid.GetBoundaryNames() != QStringList{QStringLiteral("earlier")})
            return QStringLiteral("the boundary names changed");
        return QString();
    }
};

// Sets the memory manager's limit while it lives.
class CScopedMemoryLimit
{
public:
    // The manager is a single instance, so the limit holds for everything that asks it. The
    // destructor sets 0, not the earlier value, so only one of these may live at a time.
    explicit CScopedMemoryLimit(qint64 bytes) { CMemoryManager::Instance().SetMemoryLimit(bytes); }
    ~CScopedMemoryLimit() { CMemoryManager::Instance().SetMemoryLimit(0); }
    // A copy would set the limit to 0 on its own destruction, while the first object still counts
    // on it.
    CScopedMemoryLimit(const CScopedMemoryLimit &) = delete;
    CScopedMemoryLimit &operator=(const CScopedMemoryLimit &) = delete;
};

// A storage whose allocation fails at once, which brings the loader onto its out-of-memory path
// without using up any memory.
class CRefusingGrid : public CGridDoublePrecision
{
public:
    bool AllocateNodes(qint64) override { return false; }
};

TEST(CStarCdAsciiReaderTest, RecordLengthIsMeasuredAndTheFileMustHoldWholeRecords)
{
    CTextTestDir dir;
    struct SCase
    {
        const char *label;
        QByteArray bytes;
        bool opens;
        qint64 recordLength;
        qint64 vertices;
    };
    // Ten records give 650 bytes with CR LF and 640 with LF. 640 is also a length to which the CR
    // LF file can be cut, and there the size alone would speak for records of 64 bytes.
    const QByteArray crlf = VertexFile(10, "\r\n");
    const QByteArray lf = VertexFile(10, "\n");
    // 648 bytes are nine records of 65 and the 63 characters of a tenth, which is enough. 640
    // bytes of the same file leave only 55 for the tenth, so it is refused. Two records of 66 make
    // 132 bytes, a multiple of neither 64 nor 65. An empty file opens with no vertices.
    const SCase cases[] = {
        {"650 bytes of CR LF records", crlf, true, 65, 10},
        {"640 bytes of LF records", lf, true, 64, 10},
        {"last line end missing", crlf.left(648), true, 65, 10},
        {"empty", QByteArray(), true, 64, 0},
        {"640 bytes of CR LF records, the last cut", crlf.left(640), false, 0, 0},
        {"100 bytes", crlf.left(100), false, 0, 0},
        {"record of 66 bytes", VertexRecord(1, 1, 2, 3, " \r\n") + VertexRecord(2, 1, 2, 3, " \r\n"), false, 0, 0},
        // 4160 bytes divide by 64 and by 65: the records decide.
        {"64 CR LF records", VertexFile(64, "\r\n"), true, 65, 64},
    };
    for (const SCase &c : cases) {
        const QString path = dir.Write(QStringLiteral("mesh.vrt"), c.bytes);
        // A new capture for each case keeps a message of an earlier refusal from satisfying a
        // later check.
        CCapturedMessages messages;
        CStarCdAsciiReader reader;
        EXPECT_EQ(reader.Open(path), c.opens) << c.label;
        EXPECT_EQ(reader.VertexCount(), c.vertices) << c.label;
        // The static call opens the file by itself and answers -1 for a refused one, which keeps 0
        // for a readable file without vertices.
        EXPECT_EQ(CStarCdAsciiReader::CountVertices(path), c.opens ? c.vertices : -1) << c.label;
        if (c.opens) {
            EXPECT_EQ(reader.RecordLength(), c.recordLength) << c.label;
        } else {
            EXPECT_TRUE(messages.AnyContains(QStringLiteral("Failed to open grid file for reading"))) << c.label;
        }
    }
}

TEST(CStarCdAsciiReaderTest, BoundaryFileBesideTheVertexFile)
{
    // Only the last suffix is replaced, so "wing.v2" keeps its dot. A name without a suffix gets
    // .bnd appended.
    EXPECT_EQ(CStarCdAsciiReader::BoundaryFilePath(QStringLiteral("/data/run/wing.v2.vrt")),
              QStringLiteral("/data/run/wing.v2.bnd"));
    EXPECT_EQ(CStarCdAsciiReader::BoundaryFilePath(QStringLiteral("/data/run/wing")),
              QStringLiteral("/data/run/wing.bnd"));
}

TEST(CStarCdAsciiReaderTest, BoundaryLinesGiveNamedFaces)
{
    CTextTestDir dir;
    const QString path = dir.Write(QStringLiteral("mesh.vrt"), VertexFile(10, "\r\n"));
    // The fields of a line are a face number, four vertex numbers, one more number and the name,
    // parted by blanks or tabs. Line ends are mixed on purpose. The line "11 1 2 3" is too short
    // to be a face and is skipped, as is the blank line.
    dir.Write(QStringLiteral("mesh.bnd"), "  7  1  2  3  3  1  WALL\r\n"
                                          "  8  1  2  0  0  1  WALL\n"
                                          "  9  4  5  x  6  1  INLET\n"
                                          " 10  9 10 99  8  1  OUTLET\n"
                                          " 13  1 -9223372036854775808 2 3  1  OUTLET\n"
                                          " 11  1  2  3\n"
                                          "\n"
                                          " 12\t4\t5\t6\t7\t1\tINLET\n");
    CStarCdAsciiReader reader;
    ASSERT_TRUE(reader.Open(path));
    SStarCdBoundaries boundaries;
    ASSERT_TRUE(reader.ReadBoundaries(boundaries));
    EXPECT_EQ(boundaries.names,
              (QStringList{QStringLiteral("WALL"), QStringLiteral("INLET"), QStringLiteral("OUTLET")}));
    using Faces = std::vector<std::vector<qint64>>;
    // The sizes are asserted because the lines below index the lists. Faces hold indices from 0,
    // one below the numbers in the file: "1 2 3 3" becomes 0, 1, 2, 2, with the repeated corner
    // kept.
    ASSERT_EQ(boundaries.faces.size(), 3u);
    // Only two vertices in range on line 8; a letter on line 9 names no
    // vertex the file holds, and is left out as a number beyond them is.
    EXPECT_EQ(boundaries.faces[0], (Faces{{0, 1, 2, 2}}));
    // The face "4 5 x 6" loses a corner but keeps three, enough for a face. The second one comes
    // from the line parted by tabs.
    EXPECT_EQ(boundaries.faces[1], (Faces{{3, 4, 5}, {3, 4, 5, 6}}));
    // Vertex 99 lies beyond the last record and is left out.
    // So is the smallest 64-bit number, which one below would wrap.
    EXPECT_EQ(boundaries.faces[2], (Faces{{8, 9, 7}, {0, 1, 2}}));
    // Vertices of dropped faces are read all the same.
    EXPECT_EQ(boundaries.vertices, (std::vector<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
    EXPECT_EQ(boundaries.facesWithMissingVertices, 3);
    // This is the line of the file, counted from 1. The face on it carries the number 9.
    EXPECT_EQ(boundaries.firstMissingLine, 3);
    EXPECT_EQ(boundaries.firstMissingVertex, QStringLiteral("x"));
}

TEST(CStarCdAsciiReaderTest, NamesKeepTheOrderOfFirstAppearance)
{
    CTextTestDir dir;
    const QString path = dir.Write(QStringLiteral("mesh.vrt"), VertexFile(4, "\n"));
    // B comes before A, so a sorted list of names would fail. The third line finds B again and
    // adds its face to the existing list, which gives B two faces and no second entry.
    dir.Write(QStringLiteral("mesh.bnd"), "1 1 2 3 4 1 B\n2 1 2 3 4 1 A\n3 2 3 4 1 1 B\n");
    CStarCdAsciiReader reader;
    ASSERT_TRUE(reader.Open(path));
    SStarCdBoundaries boundaries;
    ASSERT_TRUE(reader.ReadBoundaries(boundaries));
    EXPECT_EQ(boundaries.names, (QStringList{QStringLiteral("B"), QStringLiteral("A")}));
    EXPECT_EQ(boundaries.faces[0].size(), 2u);
}

TEST(CStarCdAsciiReaderTest, LoadFillsTheStorageWithBoundaryVerticesOnly)
{
    CTextTestDir dir;
    const QString path = dir.Write(QStringLiteral("mesh.vrt"), VertexFile(10, "\r\n"));
    ASSERT_EQ(QFileInfo(path).size(), 650);
    dir.Write(QStringLiteral("mesh.bnd"), "7 1 2 3 3 1 WALL\n8 9 2 3 3 1 WALL\n");
    ASSERT_EQ(DetectGridFileType(path, false, true), 45u);
    // The vertex count goes into the first dimension and the other two are 1. The load below must
    // arrive at the same dims.
    ASSERT_EQ(ReadGridDimensions(path), std::vector<IVector3D>{IVector3D({10, 1, 1})});

    SStorage storage(path);
    ASSERT_EQ(LoadStarCdAsciiGrid(storage.grid), LoadStateLoaded);
    EXPECT_EQ(storage.grid.GetNodeDims(), IVector3D({10, 1, 1}));
    EXPECT_EQ(storage.grid.GetBoundaryNames(), QStringList{QStringLiteral("WALL")});
    EXPECT_EQ(storage.grid.GetBoundaryFaces(),
              (std::vector<GridBoundaryFaces>{{{0, 1, 2, 2}, {8, 1, 2, 2}}}));
    const double *x = storage.grid.GetCoordinateArray(0);
    const double *y = storage.grid.GetCoordinateArray(1);
    const double *z = storage.grid.GetCoordinateArray(2);
    // The two faces name vertices 1, 2, 3 and 9, which are indices 0, 1, 2 and 8. Only these get
    // coordinates.
    for (qint64 n : {0, 1, 2, 8}) {
        EXPECT_DOUBLE_EQ(x[n], n + 1.0) << n;
        EXPECT_DOUBLE_EQ(y[n], 10.0 * (n + 1)) << n;
        EXPECT_DOUBLE_EQ(z[n], 100.0 * (n + 1)) << n;
    }
    // The array has room for all ten vertices, so the face indices need no renumbering. Vertices
    // on no face keep 0 where the file has 4 to 8 and 10.
    for (qint64 n : {3, 4, 5, 6, 7, 9})
        EXPECT_EQ(x[n], 0.0) << "vertex " << n << " is on no boundary";
}

TEST(CStarCdAsciiReaderTest, WithoutBoundaryFileNothingIsReadAndTheListsStay)
{
    CTextTestDir dir;
    const QString path = dir.Write(QStringLiteral("mesh.vrt"), VertexFile(3, "\n"));
    SStorage storage(path);
    // A name from before the load shows whether the list is cleared. Without a boundary file the
    // load still succeeds and sets the dims, but leaves the names alone.
    storage.grid.GetBoundaryNames() = QStringList{QStringLiteral("earlier")};
    ASSERT_EQ(LoadStarCdAsciiGrid(storage.grid), LoadStateLoaded);
    EXPECT_EQ(storage.grid.GetNodeDims(), IVector3D({3, 1, 1}));
    EXPECT_EQ(storage.grid.GetBoundaryNames(), QStringList{QStringLiteral("earlier")});
    // The third record has x = 3. The array holds 0 because no face names the vertex.
    EXPECT_EQ(storage.grid.GetCoordinateArray(0)[2], 0.0);
}

TEST(CStarCdAsciiReaderTest, LoadFailures)
{
    CTextTestDir dir;
    // One capture serves all three loads, so each check looks for a text that belongs to its own
    // load.
    CCapturedMessages messages;
    SStorage missing(dir.Path(QStringLiteral("none.vrt")));
    EXPECT_EQ(LoadStarCdAsciiGrid(missing.grid), LoadStateFailed);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("Failed to open grid file for reading")));

    // Two records of 65 bytes cut to 100 leave the second one incomplete, and the message names
    // the size found.
    SStorage truncated(dir.Write(QStringLiteral("cut.vrt"), VertexFile(2, "\r\n").left(100)));
    EXPECT_EQ(LoadStarCdAsciiGrid(truncated.grid), LoadStateFailed);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("100 bytes")));

    CScopedDebugLevel detail(2);
    CRefusingGrid refusing;
    refusing.Init(dir.Write(QStringLiteral("ok.vrt"), VertexFile(2, "\n")), 0, IVector3D{1, 1, 1},
                  IVector3D{1, 1, 1}, false);
    // The file itself is good and only the storage refuses, so the state is out of memory, not
    // failed. The message names the two vertices asked for.
    EXPECT_EQ(LoadStarCdAsciiGrid(refusing), LoadStateOutOfMemory);
    EXPECT_TRUE(messages.AnyContains(QStringLiteral("failed to assign memory of 2")));
}

TEST(CStarCdAsciiReaderTest, EveryRecordMustBeALineOfSixtyThreeCharacters)
{
    CTextTestDir dir;
    const QByteArray one = VertexRecord(1, 1, 2, 3, "\n");
    const QByteArray four = VertexFile(4, "\r\n");
    QByteArray lineEndInside = four;
    // Offset 30 of the second record is the last character of its x field. The size of the file
    // stays right, so only a look into the records finds the line end.
    lineEndInside[65 + 30] = '\n';
    QByteArray lfInCrLfFile = four;
    // Offset 63 of the third record is its CR. Replaced by LF, the record no longer ends the way
    // the first one does.
    lfInCrLfFile[2 * 65 + 63] = '\n';
    struct SCase
    {
        const char *label;
        QByteArray bytes;
        qint32 state;
        qint64 vertices;
    };
    // The refused files all have a size that fits whole records, for example 64 + 9 x 64 = 640
    // bytes, so the size test alone would let them pass. The last case cuts the CR LF file after
    // the CR of its first record, which still counts as one whole record.
    const SCase cases[] = {
        {"one record, then zeros", one + QByteArray(9 * 64, '\0'), LoadStateFailed, 0},
        {"one record, then garbage", one + QByteArray(3 * 64, 'x'), LoadStateFailed, 0},
        {"zeros, then a record", QByteArray(64, '\0') + one, LoadStateFailed, 0},
        {"a line end within a record", lineEndInside, LoadStateFailed, 0},
        {"a record ending in LF in a CR LF file", lfInCrLfFile, LoadStateFailed, 0},
        {"whole records", four, LoadStateLoaded, 4},
        {"the last line end missing", four.left(4 * 65 - 2), LoadStateLoaded, 4},
        {"a single record without its LF", four.left(64), LoadStateLoaded, 1},
    };
    for (const SCase &c : cases) {
        const QString path = dir.Write(QStringLiteral("mesh.vrt"), c.bytes);
        // In the case of one record, vertices 2, 3 and 4 are missing and the face is dropped. Its
        // vertex 1 is read all the same, so node 0 can be checked in every loaded case.
        dir.Write(QStringLiteral("mesh.bnd"), "1 1 2 3 4 1 WALL\n");
        CCapturedMessages messages;
        SFilledStorage storage(path);
        EXPECT_EQ(LoadStarCdAsciiGrid(storage.grid), c.state) << c.label;
        if (c.state == LoadStateLoaded) {
            EXPECT_EQ(storage.grid.GetNodeDims(), IVector3D({c.vertices, 1, 1})) << c.label;
            EXPECT_EQ(storage.grid.GetNode(0), DVector3D({1.0, 10.0, 100.0})) << c.label;
        } else {
            EXPECT_TRUE(messages.AnyContains(QStringLiteral("Failed to open grid file for reading"))) << c.label;
            const QString changes = storage.Changes();
            EXPECT_TRUE(changes.isEmpty()) << c.label << ": " << changes.toStdString();
        }
    }
}

TEST(CStarCdAsciiReaderTest, TheCoordinatesAreAskedOfTheMemoryLimit)
{
    CTextTestDir dir;
    const QString path = dir.Write(QStringLiteral("mesh.vrt"), VertexFile(100, "\n"));
    CScopedDebugLevel detail(2);
    struct SCase
    {
        qint64 limit;
        qint32 state;
    };
    // Three doubles a vertex.
    const SCase cases[] = {{2399, LoadStateOutOfMemory}, {2400, LoadStateLoaded}};
    // 100 vertices at 24 bytes take 2400. A limit equal to the need is enough, and one byte less
    // refuses the load.
    for (const SCase &c : cases) {
        CScopedMemoryLimit limit(c.limit);
        CCapturedMessages messages;
        SFilledStorage storage(path);
        EXPECT_EQ(LoadStarCdAsciiGrid(storage.grid), c.state) << c.limit;
        if (c.state == LoadStateOutOfMemory) {
            EXPECT_TRUE(messages.AnyContains(QStringLiteral("failed to assign memory of 100"))) << c.limit;
            const QString changes = storage.Changes();
            EXPECT_TRUE(changes.isEmpty()) << c.limit << ": " << changes.toStdString();
        } else {
            EXPECT_EQ(storage.grid.GetNodeDims(), IVector3D({100, 1, 1})) << c.limit;
        }
    }
}

// One record and zeros, written sparse: the size alone of 128 GiB claims
// 2^31 vertices, 48 GiB of coordinates. Read where the address space cannot
// grow by more than 1 GiB, it is refused before anything is allocated, by
// the least of the Memory Limit and what that limit leaves; a smaller file
// within both is refused for its second record.
TEST(CStarCdAsciiReaderTest, AHugeSparseFileIsRefusedWithoutAllocating)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    CTextTestDir dir;
    struct SCase
    {
        const char *label;
        qint64 fileBytes;
        qint64 memoryLimit;
        qint32 state;
        const char *message;
        // What the refusal names as the bound.
        const char *bound;
    };
    // The first limit, 512 MB, is below the 1 GiB by which the address space may grow, so it is
    // the bound named. The second, 64 GB, would allow 48 GB, so the address space decides. In the
    // third, 256 MiB make 4194304 records needing 96 MiB, which both limits allow, so the zeros in
    // record 2 are reached.
    const SCase cases[] = {
        {"beyond the memory limit", qint64(128) << 30, qint64(1) << 29, LoadStateOutOfMemory,
         "failed to assign memory of 2147483648: they take 48.0 GB, more than the 512.0 MB ",
         "the Memory Limit leaves"},
        {"beyond the address-space limit", qint64(128) << 30, qint64(64) << 30, LoadStateOutOfMemory,
         "failed to assign memory of 2147483648: they take 48.0 GB, more than the ",
         "this process's address-space limit (ulimit -v) leaves"},
        {"within both, its second record zeros", qint64(256) << 20, qint64(64) << 30, LoadStateFailed,
         "record 2 of 4194304", ""},
    };
    for (const SCase &c : cases) {
        const QString path = dir.Write(QStringLiteral("huge.vrt"), VertexRecord(1, 1, 2, 3, "\n"));
        // The file is extended to its full size after the one record is written. 2^37 bytes
        // divided by 64 give the 2147483648 vertices named in the messages.
        ASSERT_TRUE(QFile::resize(path, c.fileBytes));
        dir.Write(QStringLiteral("huge.bnd"), "1 1 1 1 1 1 WALL\n");
        // The lambda reports through the text it returns, empty for success, and the expectation
        // stands outside it. The limit, the debug level and the capture are made inside, so that
        // they are in force where the load runs.
        const QString failure = CAddressSpaceLimitedChild::Run(qint64(1) << 30, [&]() -> QString {
            CScopedMemoryLimit limit(c.memoryLimit);
            CScopedDebugLevel detail(2);
            CCapturedMessages messages;
            SFilledStorage storage(path);
            // The state is compared first, since messages say little when the load ended
            // differently. Whether the storage is unchanged is asked last, when state and messages
            // are as expected.
            if (const qint32 state = LoadStarCdAsciiGrid(storage.grid); state != c.state)
                return QStringLiteral("load state %1").arg(state);
            if (!messages.AnyContains(QString::fromLatin1(c.message)))
                return QStringLiteral("no message \"%1\" among: %2")
                    .arg(QString::fromLatin1(c.message), messages.Warnings().join(QStringLiteral(" | ")));
            if (!messages.AnyContains(QString::fromLatin1(c.bound)))
                return QStringLiteral("no bound \"%1\" among: %2")
                    .arg(QString::fromLatin1(c.bound), messages.Warnings().join(QStringLiteral(" | ")));
            return storage.Changes();
        });
        EXPECT_TRUE(failure.isEmpty()) << c.label << ": " << failure.toStdString();
    }
}

} // namespace

namespace {

// A record of the newer form: the number in 16 characters, x, y and z in
// fields of 20, 76 characters in all, then the line end.
QByteArray ProstarVertexRecord(qint64 number, double x, double y, double z, const QByteArray &lineEnd)
{
    // 16 characters and three fields of 20 make 76, so a record takes 77 bytes with LF and 78 with
    // CR LF. A value with 12 decimals takes 18 characters, 19 with a minus sign, which leaves a
    // blank before each field to part it from the one before.
    QByteArray record = QByteArray::number(number).rightJustified(16, ' ');
    for (const double value : {x, y, z})
        record += QByteArray::number(value, 'E', 12).rightJustified(20, ' ');
    return record + lineEnd;
}

// The newer form of VertexFile: the header line, the version line, then
// vertex n (1-based) at (n, 10 n, 100 n).
QByteArray ProstarVertexFile(qint64 count, const QByteArray &lineEnd)
{
    // The two header lines shift the records: record n stands on line n + 2 of the file, and
    // refusals name that line.
    QByteArray bytes = "PROSTAR_VERTEX" + lineEnd + "4000         0         0         0" + lineEnd;
    for (qint64 n = 1; n <= count; ++n)
        bytes += ProstarVertexRecord(n, double(n), 10.0 * n, 100.0 * n, lineEnd);
    return bytes;
}

} // namespace

// Every record's fields are read: a blank coordinate is 0, a Fortran D
// exponent is an exponent, and a field that does not read refuses the file
// by its line, in either form.
TEST(CStarCdAsciiReaderTest, EveryFieldReadsOrTheFileIsRefusedByItsLine)
{
    CTextTestDir dir;
    // Record n's field (0 the number, 1 x, 2 y, 3 z) replaced by the text.
    const auto classic = [](int n, int field, const QByteArray &text) {
        QByteArray bytes = VertexFile(3, "\n");
        // The fields x, y and z start at offsets 15, 31 and 47, so y of record 2 is at 64 + 31 =
        // 95. The new text is padded to the width of the old one, blanks after the number
        // included, so that the record length stays right and only the content is tested.
        const int start = field == 0 ? 0 : 15 + (field - 1) * 16;
        bytes.replace((n - 1) * 64 + start, field == 0 ? 15 : 16, text.rightJustified(field == 0 ? 15 : 16, ' '));
        return bytes;
    };
    const auto newer = [](int n, const QByteArray &x) {
        QByteArray bytes = ProstarVertexFile(3, "\n");
        // The record is found by its exact bytes, since the header before it is no whole number of
        // records long. Its x follows the 16 characters of the number.
        const int at = bytes.indexOf(ProstarVertexRecord(n, n, 10.0 * n, 100.0 * n, "\n"));
        bytes.replace(at + 16, 20, x.rightJustified(20, ' '));
        return bytes;
    };
    const struct
    {
        const char *label;
        QByteArray bytes;
        // Empty: read, vertex 2 at its place.
        QString fault;
        DVector3D second;
    } cases[] = {
        {"a blank y", classic(2, 2, ""), QString(), {2, 0, 200}},
        {"a Fortran exponent", classic(2, 1, "5.000000000D+00"), QString(), {5, 20, 200}},
        {"a lower-case Fortran exponent", classic(2, 3, "-1.25d-1"), QString(), {2, 20, -0.125}},
        {"a Fortran exponent in the newer form", newer(2, "0.50000000000D+01"), QString(), {5, 20, 200}},
        {"letters in x", classic(2, 1, "garbage"), "line 2 holds no vertex: its x, \"garbage\", is no number", {}},
        {"letters in z of the last", classic(3, 3, "1.0E+0x"), "line 3 holds no vertex: its z, \"1.0E+0x\", is no number",
         {}},
        {"not a number", classic(2, 2, "nan"), "line 2 holds no vertex: its y, \"nan\", is no number", {}},
        {"beyond a double", classic(2, 1, "1.0E+999"), "line 2 holds no vertex: its x, \"1.0E+999\", is no number",
         {}},
        {"a NUL", classic(2, 1, QByteArray("1.0\0", 4)), "line 2 holds no vertex: its x, \"1.0?\", is no number", {}},
        {"letters for the number", classic(2, 0, "two"),
         "line 2 holds no vertex: its vertex number, \"two\", is no whole number above 0", {}},
        {"letters in the newer form", newer(3, "garbage"), "line 5 holds no vertex: its x, \"garbage\", is no number",
         {}},
        {"a field too many in the newer form", newer(2, "1 2"),
         "line 4 holds no vertex: it holds 5 fields, not a vertex number, x, y and z", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        const QString path = dir.Write(QStringLiteral("mesh.vrt"), c.bytes);
        // The face names all three vertices, so vertex 2 is read into the storage and can be
        // compared with the expected place.
        dir.Write(QStringLiteral("mesh.bnd"), "1 1 2 3 3 1 W\n");
        // A refusal is the path, a colon and the fault, and is empty for a readable file. Both
        // sides are turned into std::string so that gtest prints a difference as text.
        EXPECT_EQ(CStarCdAsciiReader::Inspect(path).refusal.toStdString(),
                  (c.fault.isEmpty() ? QString() : path + ": " + c.fault).toStdString());
        SFilledStorage storage(path);
        CCapturedMessages messages;
        if (!c.fault.isEmpty()) {
            EXPECT_EQ(LoadStarCdAsciiGrid(storage.grid), LoadStateFailed);
            EXPECT_TRUE(storage.Changes().isEmpty()) << storage.Changes().toStdString();
            continue;
        }
        ASSERT_EQ(LoadStarCdAsciiGrid(storage.grid), LoadStateLoaded);
        EXPECT_EQ(storage.grid.GetNode(1), c.second);
    }
}

TEST(CStarCdAsciiReaderTest, TheNewerFormWithItsHeaderLoadsLikeTheClassicForm)
{
    // Both line ends are run because the record length, 77 or 78 bytes, has to be found out from
    // the file.
    for (const QByteArray &lineEnd : {QByteArray("\n"), QByteArray("\r\n")}) {
        SCOPED_TRACE(lineEnd.size());
        CTextTestDir dir;
        ASSERT_EQ(ProstarVertexRecord(1, 1, 2, 3, "").size(), 76);
        const QString path = dir.Write(QStringLiteral("mesh.vrt"), ProstarVertexFile(10, lineEnd));
        // The boundary file has two header lines of its own. The second holds eight numbers and
        // could be split like a face line, so the expected single name, WALL, also shows that it
        // isn't taken for one.
        dir.Write(QStringLiteral("mesh.bnd"), "PROSTAR_BOUNDARY" + lineEnd + "4000 0 0 0 0 0 0 0" + lineEnd +
                                                  "  1  1  2  3  3  1  WALL" + lineEnd + "  2  9  2  3  3  1  WALL" +
                                                  lineEnd);
        EXPECT_EQ(DetectGridFileType(path, false, true), 45u);
        EXPECT_EQ(CStarCdAsciiReader::CountVertices(path), 10);
        // A readable file has nothing to describe, so the text is empty.
        EXPECT_EQ(CStarCdAsciiReader::DescribeUnreadable(path), QString());

        SStorage storage(path);
        ASSERT_EQ(LoadStarCdAsciiGrid(storage.grid), LoadStateLoaded);
        EXPECT_EQ(storage.grid.GetNodeDims(), IVector3D({10, 1, 1}));
        EXPECT_EQ(storage.grid.GetBoundaryNames(), QStringList{QStringLiteral("WALL")});
        EXPECT_EQ(storage.grid.GetBoundaryFaces(), (std::vector<GridBoundaryFaces>{{{0, 1, 2, 2}, {8, 1, 2, 2}}}));
        for (qint64 n : {0, 1, 2, 8})
            EXPECT_EQ(storage.grid.GetNode(n), DVector3D({n + 1.0, 10.0 * (n + 1), 100.0 * (n + 1)})) << n;
    }
}

TEST(CStarCdAsciiReaderTest, AnUnreadableVertexFileIsDescribed)
{
    CTextTestDir dir;
    // The files are written while the array is being set up, so all of them exist before the loop.
    // 100 bytes fit neither 64 nor 65. In the newer form 2 x 77 - 20 = 134 bytes remain after the
    // header. The 128 zeros would make two records by size, but hold no line end to confirm it,
    // and get the same message.
    const struct
    {
        const char *label;
        QString path;
        QString reason;
    } cases[] = {
        {"missing", dir.Path(QStringLiteral("none.vrt")),
         QStringLiteral("The vertex file %1 does not exist").arg(dir.Path(QStringLiteral("none.vrt")))},
        {"empty", dir.Write(QStringLiteral("empty.vrt"), QByteArray()),
         QStringLiteral("The vertex file %1 holds no vertex").arg(dir.Path(QStringLiteral("empty.vrt")))},
        {"cut classic", dir.Write(QStringLiteral("cut.vrt"), VertexFile(2, "\r\n").left(100)),
         QStringLiteral("%1: 100 bytes are no whole number of vertex records of 64 or 65 bytes")
             .arg(dir.Path(QStringLiteral("cut.vrt")))},
        {"cut newer form", dir.Write(QStringLiteral("cutnew.vrt"), ProstarVertexFile(2, "\n").chopped(20)),
         QStringLiteral("%1: 134 bytes after its header are no whole number of vertex records of 77 or 78 bytes")
             .arg(dir.Path(QStringLiteral("cutnew.vrt")))},
        {"zeros of record size", dir.Write(QStringLiteral("zeros.vrt"), QByteArray(128, '\0')),
         QStringLiteral("%1: 128 bytes are no whole number of vertex records of 64 or 65 bytes")
             .arg(dir.Path(QStringLiteral("zeros.vrt")))},
    };
    for (const auto &c : cases)
        EXPECT_EQ(CStarCdAsciiReader::DescribeUnreadable(c.path).toStdString(), c.reason.toStdString()) << c.label;
}

namespace {

// Boundary faces name vertices by the numbers their records carry, in both
// forms: numbers with gaps, out of order, repeated, or missing from a face
// (a number the vertex file lacks or one that is no number of 64 bits).
TEST(CStarCdAsciiReaderTest, FacesNameVerticesByTheNumbersOfTheirRecords)
{
    using Faces = std::vector<GridBoundaryFaces>;
    struct SCase
    {
        const char *label;
        // Numbers of records 0, 1, 2, ...; record k lies at (k, 10 k, 100 k).
        std::vector<qint64> numbers;
        QByteArray boundaries;
        // Expected faces hold record indices, not the numbers of the file. In the first case
        // number 12 belongs to record 4 and 11 to record 3, so "1 2 12 11" becomes 0, 1, 4, 3.
        Faces faces;
        // Counts faces with at least one missing vertex. The line is that of the first such face,
        // counted from 1, and is 0 when there is none.
        qint64 missingFaces;
        qint64 missingLine;
        // Kept as text because it may not fit a number: 18446744073709551621 is 2^64 + 5, and
        // reading it with wrap-around would give 5.
        const char *missingVertex;
    };
    // When a number is given twice the first record wins, so 5 means record 0, not 2. "0x3" is not
    // read as 3 but counts as missing. A corner 0 is an unused one and brings no warning.
    const SCase cases[] = {
        {"numbers with gaps", {1, 2, 3, 11, 12, 13, 21, 22}, "1 1 2 12 11 1 WALL\n2 13 21 22 22 1 WALL\n",
         Faces{{{0, 1, 4, 3}, {5, 6, 7, 7}}}, 0, 0, ""},
        {"numbers out of order", {30, 10, 20}, "1 10 20 30 30 1 WALL\n", Faces{{{1, 2, 0, 0}}}, 0, 0, ""},
        {"a number given twice: the first record", {5, 6, 5, 7}, "1 5 6 7 7 1 WALL\n", Faces{{{0, 1, 3, 3}}}, 0, 0,
         ""},
        {"a face naming a missing vertex", {1, 2, 3, 11}, "1 1 2 3 3 1 WALL\n2 1 2 4 11 1 WALL\n3 2 3 11 5 1 WALL\n",
         Faces{{{0, 1, 2, 2}, {0, 1, 3}, {1, 2, 3}}}, 2, 2, "4"},
        {"a number beyond 64 bits", {1, 2, 3, 4}, "1 1 2 3 4 1 WALL\n2 1 2 18446744073709551621 4 1 WALL\n",
         Faces{{{0, 1, 2, 3}, {0, 1, 3}}}, 1, 2, "18446744073709551621"},
        {"a number in hexadecimal", {1, 2, 3, 4}, "1 0x3 1 2 4 1 WALL\n", Faces{{{0, 1, 3}}}, 1, 1, "0x3"},
        {"numbers 1 to n, a corner 0", {1, 2, 3}, "1 1 2 3 0 1 WALL\n", Faces{{{0, 1, 2}}}, 0, 0, ""},
    };
    // The boundary text has no header in either round, so its form need not match that of the
    // vertex file.
    for (const bool newer : {false, true}) {
        for (const SCase &c : cases) {
            SCOPED_TRACE(std::string(c.label) + (newer ? ", newer form" : ", classic form"));
            CTextTestDir dir;
            QByteArray vertices = newer ? QByteArray("PROSTAR_VERTEX\n4000         0         0         0\n") : "";
            for (size_t k = 0; k < c.numbers.size(); ++k) {
                vertices += newer ? ProstarVertexRecord(c.numbers[k], double(k), 10.0 * k, 100.0 * k, "\n")
                                  : VertexRecord(c.numbers[k], double(k), 10.0 * k, 100.0 * k, "\n");
            }
            const QString path = dir.Write(QStringLiteral("mesh.vrt"), vertices);
            dir.Write(QStringLiteral("mesh.bnd"), c.boundaries);
            CCapturedMessages messages;
            SStorage storage(path);
            // Missing vertices don't refuse the load. The faces lose those corners, and a warning
            // tells of it.
            ASSERT_EQ(LoadStarCdAsciiGrid(storage.grid), LoadStateLoaded);
            EXPECT_EQ(storage.grid.GetNodeDims(), IVector3D({qint64(c.numbers.size()), 1, 1}));
            ASSERT_EQ(storage.grid.GetBoundaryFaces(), c.faces);
            for (const GridBoundaryFaces &boundary : c.faces) {
                for (const auto &face : boundary) {
                    // Coordinates follow the record index and not the number, so a face that
                    // points to a wrong record yields a wrong point here.
                    for (const qint64 n : face)
                        EXPECT_EQ(storage.grid.GetNode(n), DVector3D({double(n), 10.0 * n, 100.0 * n})) << n;
                }
            }
            const QString warning = CStarCdAsciiReader::Inspect(path).warning;
            if (c.missingFaces == 0) {
                EXPECT_EQ(warning, QString());
                EXPECT_FALSE(messages.AnyContains(QStringLiteral("does not hold")));
            } else {
                // Both paths go into one arg call, which replaces %2 and %3 together. With
                // separate calls a percent sign and digit in the first path could be taken for a
                // marker.
                const QString text = QStringLiteral("%1 of the faces of %2 name vertices that %3 does not hold (the "
                                                    "first on line %4 names vertex %5); those vertices are left out "
                                                    "of their faces")
                                         .arg(c.missingFaces)
                                         .arg(dir.Path(QStringLiteral("mesh.bnd")), path)
                                         .arg(c.missingLine)
                                         .arg(c.missingVertex);
                // Inspect ends the text with a full stop. The message of the load is searched for
                // the text without it.
                EXPECT_EQ(warning.toStdString(), (text + ".").toStdString());
                EXPECT_TRUE(messages.AnyContains(text));
            }
        }
    }
}

TEST(CStarCdAsciiReaderTest, AGridThatShowsNothingIsToldWhy)
{
    CTextTestDir dir;
    const QString path = dir.Write(QStringLiteral("mesh.vrt"), VertexFile(3, "\n"));
    const QString boundaries = dir.Path(QStringLiteral("mesh.bnd"));
    // The expected warning names the boundary file by its full path, although that file doesn't
    // exist at this point.
    EXPECT_EQ(CStarCdAsciiReader::Inspect(path).warning.toStdString(),
              QStringLiteral("The boundary file %1 is missing. Only the boundary faces of a STAR-CD grid are read, so "
                             "nothing of it can be drawn.")
                  .arg(boundaries)
                  .toStdString());
    // Only two corners name a vertex, one too few for a face. The file now exists but yields
    // nothing to draw, which gets a warning of its own.
    dir.Write(QStringLiteral("mesh.bnd"), "1 1 2 0 0 1 WALL\n");
    EXPECT_EQ(CStarCdAsciiReader::Inspect(path).warning.toStdString(),
              QStringLiteral("The boundary file %1 holds no face of three vertices or more that %2 holds, so nothing "
                             "of the grid can be drawn.")
                  .arg(boundaries, path)
                  .toStdString());
    // Having nothing to draw is a matter for the warning. The vertex file itself is readable, so
    // there is no refusal.
    EXPECT_EQ(CStarCdAsciiReader::Inspect(path).refusal, QString());
}

// The numbers of records numbered out of order are asked for as the lists
// they make: those numbered with gaps in order keep one list (800 kB of
// 10^5 records), those in shuffled order two more to sort them. Checked
// under a Memory Limit of 1.6 MB, the first are read (they were asked for
// at 2.4 MB before), the second are refused by what the two lists take
// beside the numbers.
TEST(CStarCdAsciiReaderTest, TheNumbersOfTheRecordsAreAskedForAsTheListsTheyMake)
{
    constexpr qint64 kRecords = 100000;
    CTextTestDir dir;
    // 2 (n + 1) gives 2, 4, 6 and so on, rising, so no sorting is needed. 48271 shares no factor
    // with 100000, so the second rule gives each number from 1 to 100000 exactly once, starting 1,
    // 48272, 96543, 44814.
    const struct
    {
        const char *label;
        // The number of record n (from 0).
        std::function<qint64(qint64)> number;
        const char *refusal;
    } cases[] = {
        {"numbered with gaps", [](qint64 n) { return 2 * (n + 1); }, ""},
        {"in shuffled order", [](qint64 n) { return (n * 48271) % kRecords + 1; },
         "the numbers of its 100000 records cannot be held: they take 1.5 MB, more than the 781.3 kB the Memory "
         "Limit leaves"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        QByteArray bytes;
        for (qint64 n = 0; n < kRecords; ++n)
            bytes += VertexRecord(c.number(n), 1, 2, 3, "\n");
        // No boundary file is written, as only the refusal is compared and a missing one affects
        // the warning.
        const QString path = dir.Write(QStringLiteral("numbered.vrt"), bytes);
        // The numbers take 100000 x 8 = 800000 bytes, which leaves 800000 of the limit, shown as
        // 781.3 kB. Sorting asks for two more lists, 1600000 bytes or 1.5 MB, and is refused.
        CScopedMemoryLimit limit(1600000);
        const QString expected = *c.refusal == 0 ? QString() : path + QStringLiteral(": ") + c.refusal;
        EXPECT_EQ(CStarCdAsciiReader::Inspect(path).refusal.toStdString(), expected.toStdString());
    }
}

// What a load and its records' numbers are asked of the memory budget at
// stays within what they were measured to take: bench_LoadMemoryGrowthBench
// (2027-01-02, in a child process like the application's) of 10^7 records,
// LoadStarCdAsciiGrid of records numbered in order, CheckRecords of
// records numbered with gaps or in shuffled order (which sorts them, its
// peak), resident and address space, per record.
TEST(CStarCdAsciiReaderTest, TheEstimatesStayWithinWhatTheRecordsWereMeasuredToTake)
{
    // Each row sets the constant the code reckons with, in bytes per record, beside the two
    // measured values. The last row adds both constants, since the numbers are still held while
    // the lists for sorting exist. A change to how records or numbers are stored calls for new
    // measurements here.
    ExpectWithinMeasured({
        {"a vertex", double(CGridStarCDASCII::kBytesPerNode), 24.20, 24.11},
        {"the number of a record numbered with gaps", double(CStarCdAsciiReader::kBytesPerNumber), 8.14, 8.01},
        {"the number of a record in shuffled order, sorted",
         double(CStarCdAsciiReader::kBytesPerNumber + CStarCdAsciiReader::kBytesPerSortedNumber), 24.24, 24.11},
    });
}

} // namespace
