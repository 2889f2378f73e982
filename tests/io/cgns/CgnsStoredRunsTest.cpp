/*
 * Checks that FindStoredRun gives the byte offset at which a CGNS file holds an array as one plain
 * run of values, and -1 when the array can't be read that way. The tests write a zone of two
 * tetrahedra, open it with CCgnsFile and ask for its coordinates or connectivity by node path,
 * value type and count. A found offset is proved by reading the raw bytes there and comparing them
 * with the values written. The order matters: the library must have the file open while the
 * question is asked.
 */
#include "io/cgns/CgnsStoredRuns.h"

#include "io/cgns/CCgnsFile.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

namespace {

const QByteArray kCoordinateX = "/Base/Zone/GridCoordinates/CoordinateX";
const QByteArray kConnectivity = "/Base/Zone/Cells/ElementConnectivity";

// The `bytes` bytes of the file at `offset`.
QByteArray BytesAt(const QString &path, qint64 offset, qint64 bytes)
{
    QFile file(path);
    // A failure gives an empty array, which can't equal the expected bytes, so it shows as a
    // mismatch in the caller.
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArray();
    return file.read(bytes);
}

template <typename T>
QByteArray BytesOf(const std::vector<T> &values)
{
    // Takes the values as they lie in memory, so a match also shows that the file has this
    // machine's byte order.
    return QByteArray(reinterpret_cast<const char *>(values.data()), static_cast<int>(values.size() * sizeof(T)));
}

TEST(CgnsStoredRunsTest, PlainRunsAreFoundWhereTheFileHoldsTheirValues)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("plain.cgns"));
    const CUnstructuredCgnsWriter::SZone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(path, zone));
    std::vector<double> x;
    for (const DVector3D &node : zone.nodes)
        x.push_back(node.x);
    // The run is asked for as 32-bit integers, so the expected bytes are built from qint32
    // whatever type the zone keeps.
    std::vector<qint32> connectivity(zone.sections[0].connectivity.begin(), zone.sections[0].connectivity.end());
    CCgnsFile file;
    ASSERT_TRUE(file.Open(path));
    // Five nodes of 8 bytes make the 40 bytes compared; two cells of 4 corners at 4 bytes make the
    // 32 further down.
    const qint64 coordinates = FindStoredRun(path, kCoordinateX, EStoredValues::Real64, 5);
    ASSERT_GE(coordinates, 0);
    EXPECT_EQ(BytesAt(path, coordinates, 40), BytesOf(x));
    const qint64 cells = FindStoredRun(path, kConnectivity, EStoredValues::Int32, 8);
    ASSERT_GE(cells, 0);
    EXPECT_EQ(BytesAt(path, cells, 32), BytesOf(connectivity));
}

TEST(CgnsStoredRunsTest, ArraysStoredOtherwiseAreNotRuns)
{
    struct SCase
    {
        const char *name;
        // Changes the written file; null for none.
        std::function<bool(const QString &)> edit;
        QByteArray node;
        EStoredValues type;
        qint64 count;
    };
    // The file holds 5 reals and 8 integers. A wrong count is refused in both directions: 4 of 5
    // reals is no more a run than 9 of 8 integers.
    const SCase cases[] = {
        {"reals asked as integers", nullptr, kCoordinateX, EStoredValues::Int32, 5},
        {"integers asked as reals", nullptr, kConnectivity, EStoredValues::Real64, 8},
        {"fewer values than stored", nullptr, kCoordinateX, EStoredValues::Real64, 4},
        {"more values than stored", nullptr, kConnectivity, EStoredValues::Int32, 9},
        {"no values", nullptr, kConnectivity, EStoredValues::Int32, 0},
        {"missing node", nullptr, "/Base/Zone/GridCoordinates/CoordinateW", EStoredValues::Real64, 5},
        {"relative path", nullptr, "Base/Zone/GridCoordinates/CoordinateX", EStoredValues::Real64, 5},
        {"declared but not stored",
         [](const QString &path) { return CCgnsNodeEditor::DeclareReals(path, kCoordinateX, {5}); }, kCoordinateX,
         EStoredValues::Real64, 5},
        {"64-bit integers",
         [](const QString &path) {
             // The eight values stay the same and only their width changes, so the stored type
             // alone must cause the refusal.
             return CCgnsNodeEditor::WriteLongs(path, kConnectivity, {8}, {1, 2, 3, 4, 2, 3, 4, 5});
         },
         kConnectivity, EStoredValues::Int32, 8},
    };
    QTemporaryDir dir;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".cgns"));
        ASSERT_TRUE(CUnstructuredCgnsWriter::Write(path, CUnstructuredCgnsWriter::TwoTetrahedra()));
        // Edits come before the open below, so that the library sees the changed file.
        if (c.edit) {
            ASSERT_TRUE(c.edit(path));
        }
        CCgnsFile file;
        ASSERT_TRUE(file.Open(path));
        EXPECT_EQ(FindStoredRun(path, c.node, c.type, c.count), -1);
    }
}

TEST(CgnsStoredRunsTest, ArraysALinkLeadsToInAnotherFileAreNotRuns)
{
    QTemporaryDir dir;
    const QString linked = dir.filePath(QStringLiteral("linked.cgns"));
    const QString target = dir.filePath(QStringLiteral("target.cgns"));
    CUnstructuredCgnsWriter::SZone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(linked, zone));
    // The shift by 10 makes the two files' x values differ, so the value read later tells which
    // file it came from.
    for (DVector3D &node : zone.nodes)
        node.x += 10;
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(target, zone));
    ASSERT_TRUE(CCgnsNodeEditor::LinkToFile(linked, kCoordinateX, target, kCoordinateX));
    CCgnsFile file;
    ASSERT_TRUE(file.Open(linked));
    // An offset here would be one into the target file, while the caller would use it on the
    // linked file.
    EXPECT_EQ(FindStoredRun(linked, kCoordinateX, EStoredValues::Real64, 5), -1);
    // The library reads the linked values.
    std::vector<double> x(5);
    ASSERT_TRUE(file.ReadCoordinate(1, 1, "CoordinateX", 5, x.data()));
    EXPECT_EQ(x[4], zone.nodes[4].x);
    // The link replaces one node; the y values beside it still lie in this file and are found.
    EXPECT_GE(FindStoredRun(linked, "/Base/Zone/GridCoordinates/CoordinateY", EStoredValues::Real64, 5), 0);
}

TEST(CgnsStoredRunsTest, OnlyFilesTheLibraryHasOpenAreLookedInto)
{
    QTemporaryDir dir;
    const QString open = dir.filePath(QStringLiteral("open.cgns"));
    const QString closed = dir.filePath(QStringLiteral("closed.cgns"));
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(open, CUnstructuredCgnsWriter::TwoTetrahedra()));
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(closed, CUnstructuredCgnsWriter::TwoTetrahedra()));
    CCgnsFile file;
    // Both files have the same content, so whether the library has them open is the sole
    // difference between the two answers.
    ASSERT_TRUE(file.Open(open));
    EXPECT_GE(FindStoredRun(open, kCoordinateX, EStoredValues::Real64, 5), 0);
    EXPECT_EQ(FindStoredRun(closed, kCoordinateX, EStoredValues::Real64, 5), -1);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(FindStoredRun(open, kCoordinateX, EStoredValues::Real64, 5), -1);
}

} // namespace
