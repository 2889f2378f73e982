#include "io/cgns/runs/CgnsStoredRuns.h"

#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CHostileCgnsStorage.h"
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
    if (!file.open(QIODevice::ReadOnly) || !file.seek(offset))
        return QByteArray();
    return file.read(bytes);
}

template <typename T>
QByteArray BytesOf(const std::vector<T> &values)
{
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
    std::vector<qint32> connectivity(zone.sections[0].connectivity.begin(), zone.sections[0].connectivity.end());
    CCgnsFile file;
    ASSERT_TRUE(file.Open(path));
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
             return CCgnsNodeEditor::WriteLongs(path, kConnectivity, {8}, {1, 2, 3, 4, 2, 3, 4, 5});
         },
         kConnectivity, EStoredValues::Int32, 8},
        // The library would name the zone "Zone".
        {"a link named otherwise than its node",
         [](const QString &path) { return CCgnsNodeEditor::MoveLink(path, "/Base/Zone", "/Base/Other"); },
         "/Base/Other/GridCoordinates/CoordinateX", EStoredValues::Real64, 5},
    };
    QTemporaryDir dir;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".cgns"));
        ASSERT_TRUE(CUnstructuredCgnsWriter::Write(path, CUnstructuredCgnsWriter::TwoTetrahedra()));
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
    for (DVector3D &node : zone.nodes)
        node.x += 10;
    ASSERT_TRUE(CUnstructuredCgnsWriter::Write(target, zone));
    ASSERT_TRUE(CCgnsNodeEditor::LinkToFile(linked, kCoordinateX, target, kCoordinateX));
    CCgnsFile file;
    ASSERT_TRUE(file.Open(linked));
    EXPECT_EQ(FindStoredRun(linked, kCoordinateX, EStoredValues::Real64, 5), -1);
    // The library reads the linked values.
    std::vector<double> x(5);
    ASSERT_TRUE(file.ReadCoordinate(1, 1, "CoordinateX", 5, x.data()));
    EXPECT_EQ(x[4], zone.nodes[4].x);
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
    ASSERT_TRUE(file.Open(open));
    EXPECT_GE(FindStoredRun(open, kCoordinateX, EStoredValues::Real64, 5), 0);
    EXPECT_EQ(FindStoredRun(closed, kCoordinateX, EStoredValues::Real64, 5), -1);
    ASSERT_TRUE(file.Close());
    EXPECT_EQ(FindStoredRun(open, kCoordinateX, EStoredValues::Real64, 5), -1);
}

} // namespace

namespace {

using Zone = CUnstructuredCgnsWriter::SZone;

Zone RunZone(const char *name, qint64 nodes = 140001)
{
    return CUnstructuredCgnsWriter::RunTetrahedra(name, nodes);
}

CCgnsWriter::SBase NamedBase(const char *name, std::vector<Zone> zones)
{
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase(std::move(zones));
    base.name = name;
    return base;
}

bool Truncate(const QString &path)
{
    QFile file(path);
    return file.resize(file.size() / 2);
}

bool OverwriteWithText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(QByteArray(2 << 20, 'x')) > 0;
}

// What the library gives of zone `zone` of base 1, with the runs it finds
// of the zone's coordinates and of its section `section`.
SCgnsZoneCounts LibraryCounts(const QString &path, int zone, const QByteArray &section)
{
    SCgnsZoneCounts counts;
    CCgnsFile file;
    CCgnsFile::SZoneSize size;
    QString base;
    if (!file.Open(path) || !ReadZoneCounts(file, 1, zone, counts) || !file.ZoneSize(1, zone, size) ||
        !file.BaseName(1, base))
        return {};
    const QByteArray zonePath = '/' + base.toUtf8() + '/' + size.name.toUtf8() + '/';
    const char *axes[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int axis = 0; axis < 3; ++axis)
        counts.runs[axis] = FindStoredRun(path, zonePath + "GridCoordinates/" + axes[axis], EStoredValues::Real64,
                                          counts.vertices);
    counts.runs[3] = FindStoredRun(path, zonePath + section + "/ElementConnectivity", EStoredValues::Int32,
                                   counts.indexes);
    for (int s = 1;; ++s) {
        CCgnsFile::SSection info;
        if (!file.Section(1, zone, s, info))
            break;
        if (info.name.toUtf8() == section)
            counts.cellType = info.elementType;
    }
    return counts;
}

TEST(CgnsStoredRunsTest, AZoneLookedUpBeforeTheLibraryOpensItHasTheLibrarysCountsAndRuns)
{
    struct SCase
    {
        const char *name;
        std::function<std::vector<CCgnsWriter::SBase>()> bases;
        // Changes the written file; null for none.
        std::function<bool(const QString &)> edit;
        int zone;
        // The volume section the look-up finds; null when it finds none.
        const char *section;
    };
    const auto oneZone = [](Zone zone) {
        return [zone] { return std::vector<CCgnsWriter::SBase>{CCgnsWriter::MakeBase({zone})}; };
    };
    Zone faces = RunZone("Zone");
    faces.sections.push_back({"Faces", CgnsTri3, 2, {1, 2, 3, 2, 3, 4}});
    Zone hexahedra = RunZone("Zone");
    hexahedra.sections[0].elementType = CgnsHexa8;
    hexahedra.sections[0].elementCount /= 2;
    Zone twoVolumes = RunZone("Zone");
    twoVolumes.sections.push_back({"Small", CgnsTetra4, 1, {1, 2, 3, 4}});
    Zone mixed = RunZone("Zone");
    mixed.sections.push_back({"Mixed", CgnsMixed, 1, {CgnsTetra4, 1, 2, 3, 4}});
    Zone single = RunZone("Zone");
    single.singlePrecision = true;
    const auto zetaAlpha = [] {
        return std::vector<CCgnsWriter::SBase>{CCgnsWriter::MakeBase({RunZone("Zeta"), RunZone("Alpha", 140002)})};
    };
    const QByteArray x = "/Base/Zone/GridCoordinates/CoordinateX";
    const SCase cases[] = {
        {"one tetrahedral section", oneZone(RunZone("Zone")), nullptr, 1, "Large"},
        {"faces beside the cells", oneZone(faces), nullptr, 1, "Large"},
        {"hexahedra", oneZone(hexahedra), nullptr, 1, "Large"},
        {"zones in the order of their names", zetaAlpha, nullptr, 1, "Large"},
        {"the second zone by name", zetaAlpha, nullptr, 2, "Large"},
        {"the first base made",
         [] {
             return std::vector<CCgnsWriter::SBase>{NamedBase("Zulu", {RunZone("Zone")}),
                                                    NamedBase("Alpha", {RunZone("Zone", 140002)})};
         },
         nullptr, 1, "Large"},
        {"no such zone", oneZone(RunZone("Zone")), nullptr, 2, nullptr},
        {"two volume sections", oneZone(twoVolumes), nullptr, 1, nullptr},
        {"a MIXED section", oneZone(mixed), nullptr, 1, nullptr},
        {"too small", oneZone(CUnstructuredCgnsWriter::TwoTetrahedra()), nullptr, 1, nullptr},
        {"single-precision coordinates", oneZone(single), nullptr, 1, nullptr},
        {"compressed coordinates", oneZone(RunZone("Zone")),
         [x](const QString &path) { return CCgnsNodeEditor::StoreCompressed(path, x); }, 1, nullptr},
        {"compressed connectivity", oneZone(RunZone("Zone")),
         [](const QString &path) {
             return CCgnsNodeEditor::StoreCompressed(path, "/Base/Zone/Large/ElementConnectivity");
         },
         1, nullptr},
        {"64-bit connectivity", oneZone(RunZone("Zone")),
         [](const QString &path) {
             std::vector<qint64> numbers = RunZone("Zone").sections[0].connectivity;
             return CCgnsNodeEditor::WriteLongs(path, "/Base/Zone/Large/ElementConnectivity",
                                                {static_cast<qint64>(numbers.size())}, numbers);
         },
         1, nullptr},
        {"coordinates declared but not stored", oneZone(RunZone("Zone")),
         [x](const QString &path) { return CCgnsNodeEditor::DeclareReals(path, x, {140001}); }, 1, nullptr},
        {"coordinates in another file", oneZone(RunZone("Zone")),
         [x](const QString &path) {
             const QString target = path + QStringLiteral(".target");
             return CUnstructuredCgnsWriter::Write(target, RunZone("Zone")) &&
                    CCgnsNodeEditor::LinkToFile(path, x, target, x);
         },
         1, nullptr},
        // Stored where HDF5 would read another file or itself without end:
        // nothing is read of them.
        {"zone sizes in a virtual data set of themselves", oneZone(RunZone("Zone")),
         [](const QString &path) { return CHostileCgnsStorage::StoreAsVirtualOfItself(path, "/Base/Zone"); }, 1,
         nullptr},
        {"coordinates in a virtual data set of themselves", oneZone(RunZone("Zone")),
         [x](const QString &path) { return CHostileCgnsStorage::StoreAsVirtualOfItself(path, x); }, 1, nullptr},
        {"an element range in external storage of a FIFO", oneZone(RunZone("Zone")),
         [](const QString &path) {
             return CHostileCgnsFiles::MakeFifo(path + ".pipe") &&
                    CHostileCgnsStorage::StoreExternally(path, "/Base/Zone/Large/ElementRange",
                                                         QFile::encodeName(path + ".pipe"));
         },
         1, nullptr},
        {"coordinates behind an HDF5 external link to a FIFO", oneZone(RunZone("Zone")),
         [](const QString &path) {
             return CHostileCgnsFiles::MakeFifo(path + ".pipe") &&
                    CHostileCgnsFiles::LinkNode(path, "/Base/Zone/GridCoordinates", QFile::encodeName(path + ".pipe"));
         },
         1, nullptr},
        {"truncated", oneZone(RunZone("Zone")), Truncate, 1, nullptr},
        {"not an HDF5 file", oneZone(RunZone("Zone")), OverwriteWithText, 1, nullptr},
    };
    QTemporaryDir dir;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name) + QStringLiteral(".cgns"));
        ASSERT_TRUE(CCgnsWriter::Write(path, c.bases()));
        if (c.edit) {
            ASSERT_TRUE(c.edit(path));
        }
        SCgnsZoneCounts looked;
        {
            CCgnsFile lock;
            ASSERT_EQ(LookUpZoneRuns(path, c.zone, looked), c.section != nullptr);
            // The file is left closed.
            EXPECT_EQ(FindStoredRun(path, x, EStoredValues::Real64, 140001), -1);
        }
        if (c.section != nullptr) {
            const SCgnsZoneCounts library = LibraryCounts(path, c.zone, c.section);
            EXPECT_TRUE(library.KnowsRuns());
            EXPECT_EQ(looked, library);
        }
    }
}

} // namespace
