/*
 * Small unstructured CGNS zones are written to a temporary directory, read through CGridCGNS and
 * compared with hand-written nodes, cells and named boundary faces. The fixture supplies the paths
 * and the grid storages. One table lists zones that must load and another lists zones or files
 * that must be refused, with the load state and message expected. A further test unloads a grid
 * and queries it again, so leftovers of the first read would show up in the counts.
 */
#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "support/CUnstructuredCgnsWriter.h"
#include "support/CapturedMessages.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

using Zone = CUnstructuredCgnsWriter::SZone;

// A cell as the storage reports it. Node indices count from 0, while the connectivity in the file
// counts from 1.
struct SExpectedCell
{
    int elementType;
    std::vector<qint64> nodes;
};

// A named boundary with its faces, each a list of node indices counted from 0; three-node and
// four-node faces both occur.
struct SExpectedBoundary
{
    QString name;
    GridBoundaryFaces faces;
};

// The helpers are public because the failure table's lambdas take the fixture by base-class
// reference, through which a test class derived from it cannot reach protected members.
class UnstructuredCgnsGridTest : public ::testing::Test
{
public:
    // A failed write is recorded with EXPECT, as the ASSERT macros need a void function; the path
    // is returned either way.
    QString Write(const QString &name, const Zone &zone)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(CUnstructuredCgnsWriter::Write(path, zone));
        return path;
    }
    // The QFile closes when it leaves scope, so the text is on disk before the caller uses the
    // path.
    QString WriteText(const QString &name, const QByteArray &text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Gives a path inside the directory without creating the file.
    QString Missing(const QString &name) const { return m_dir.filePath(name); }
    // Zones count from 1. The 1 x 1 x 1 dimensions are placeholders: the first test expects the
    // node dimensions to follow the number of nodes in the zone.
    static std::unique_ptr<CGridCGNS> StorageFor(const QString &path, qint64 zone = 1)
    {
        auto grid = std::make_unique<CGridCGNS>();
        grid->Init(path, zone, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        return grid;
    }

private:
    // Deleted with the fixture, after the grids local to a test body are gone.
    QTemporaryDir m_dir;
};

struct SFixtureCase
{
    const char *name;
    std::function<Zone()> zone;
    std::vector<SExpectedCell> cells;
    std::vector<SExpectedBoundary> boundaries;
};

// Expects the same cells as the plain hexahedron, and its nodes are compared without a tolerance.
Zone SinglePrecisionHexahedron()
{
    Zone zone = CUnstructuredCgnsWriter::Hexahedron();
    zone.singlePrecision = true;
    return zone;
}

TEST_F(UnstructuredCgnsGridTest, ReadsNodesCellsAndBoundariesOfEachZone)
{
    const SFixtureCase cases[] = {
        {"hexahedron", &CUnstructuredCgnsWriter::Hexahedron, {{7, {0, 1, 2, 3, 4, 5, 6, 7}}}, {}},
        {"single-precision hexahedron", &SinglePrecisionHexahedron, {{7, {0, 1, 2, 3, 4, 5, 6, 7}}}, {}},
        {"two tetrahedra", &CUnstructuredCgnsWriter::TwoTetrahedra, {{4, {0, 1, 2, 3}}, {4, {1, 2, 3, 4}}}, {}},
        // Boundary names sorted case-sensitively: upper case first.
        {"mixed sections",
         &CUnstructuredCgnsWriter::MixedSections,
         {{5, {0, 1, 2, 3, 4}}, {4, {1, 2, 4, 5}}},
         {{"Outlet", {{2, 3, 4}}}, {"inlet", {{0, 1, 4}, {1, 5, 4}}}, {"wall", {{0, 1, 2, 3}}}}},
    };
    for (const SFixtureCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Zone zone = c.zone();
        auto grid = StorageFor(Write(QStringLiteral("%1.cgns").arg(c.name), zone));
        // Asserted, as the loop below indexes nodes by this count.
        ASSERT_EQ(grid->GetNodeCount(), static_cast<qint64>(zone.nodes.size()));
        // An unstructured zone appears as one line of nodes: eight nodes give {8, 1, 1}.
        EXPECT_EQ(grid->GetNodeDims(), (IVector3D{static_cast<qint64>(zone.nodes.size()), 1, 1}));
        for (size_t n = 0; n < zone.nodes.size(); ++n)
            EXPECT_EQ(grid->GetNode(static_cast<qint64>(n)), zone.nodes[n]);
        ASSERT_EQ(grid->GetCellCount(), static_cast<qint64>(c.cells.size()));
        // Shared by the calls below, so GetElementNodes has to replace the contents: appending
        // would give the second tetrahedron eight nodes instead of {1, 2, 3, 4}.
        std::vector<qint64> nodes;
        for (size_t e = 0; e < c.cells.size(); ++e) {
            EXPECT_EQ(grid->GetElementType(static_cast<qint64>(e)), c.cells[e].elementType);
            grid->GetElementNodes(static_cast<qint64>(e), nodes);
            EXPECT_EQ(nodes, c.cells[e].nodes);
        }
        const QStringList &names = grid->GetBoundaryNames(1);
        const std::vector<GridBoundaryFaces> &faces = grid->GetBoundaryFaces(1);
        // Names and faces are parallel lists matched by index, so both sizes must agree before the
        // loop reads them.
        ASSERT_EQ(names.size(), static_cast<int>(c.boundaries.size()));
        ASSERT_EQ(faces.size(), c.boundaries.size());
        for (size_t b = 0; b < c.boundaries.size(); ++b) {
            EXPECT_EQ(names[static_cast<int>(b)], c.boundaries[b].name);
            EXPECT_EQ(faces[b], c.boundaries[b].faces);
        }
    }
}

// A reload that appended to the old lists would show 4 cells and 6 boundary names instead of 2 and
// 3.
TEST_F(UnstructuredCgnsGridTest, ReloadAfterUnloadReplacesCellsAndBoundaries)
{
    auto grid = StorageFor(Write(QStringLiteral("mixed.cgns"), CUnstructuredCgnsWriter::MixedSections()));
    ASSERT_EQ(grid->GetNodeCount(), 6);
    grid->Unload();
    EXPECT_EQ(grid->GetCellCount(), 2);
    ASSERT_EQ(grid->GetNodeCount(), 6);
    EXPECT_EQ(grid->GetCellCount(), 2);
    EXPECT_EQ(grid->GetIndexArrayCount(), 1);
    EXPECT_EQ(grid->GetBoundaryNames().size(), 3);
    // Index 1 is "inlet" in the sorted order Outlet, inlet, wall, and it has two triangles.
    EXPECT_EQ(grid->GetBoundaryFaces()[1].size(), 2u);
}

// The write function prepares the input and returns its path; message is a fragment that must
// occur in what the load reports.
struct SFailureCase
{
    const char *name;
    std::function<QString(UnstructuredCgnsGridTest &, const QString &)> write;
    qint64 zone;
    qint32 state;
    const char *message;
};

TEST_F(UnstructuredCgnsGridTest, RefusedZonesLeaveNothingLoaded)
{
    const SFailureCase cases[] = {
        {"node beyond the zone",
         [](UnstructuredCgnsGridTest &t, const QString &name) {
             Zone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
             // The zone has 5 vertices, so valid numbers run from 1 to 5 and 9 lies past the end.
             zone.sections[0].connectivity.back() = 9;
             return t.Write(name, zone);
         },
         1, LoadStateFailed, "lies outside the 5 vertices"},
        {"boundary node 0",
         [](UnstructuredCgnsGridTest &t, const QString &name) {
             Zone zone = CUnstructuredCgnsWriter::MixedSections();
             // Just below the first valid number, 1; unchecked, it would become index -1 after the
             // shift to zero-based nodes.
             zone.sections[0].connectivity[0] = 0;
             return t.Write(name, zone);
         },
         1, LoadStateFailed, "CGNS element node 0 lies outside"},
        {"two coordinates",
         [](UnstructuredCgnsGridTest &t, const QString &name) {
             Zone zone = CUnstructuredCgnsWriter::Hexahedron();
             zone.twoCoordinates = true;
             return t.Write(name, zone);
         },
         1, LoadStateUnsupported, "Fewer than three coordinates"},
        {"zone the file lacks",
         [](UnstructuredCgnsGridTest &t, const QString &name) {
             return t.Write(name, CUnstructuredCgnsWriter::Hexahedron());
         },
         2, LoadStateFailed, "failed to read zones"},
        {"text file",
         [](UnstructuredCgnsGridTest &t, const QString &name) {
             return t.WriteText(name, "not a grid\n");
         },
         1, LoadStateUnsupported, "Not a supported unstructured grid"},
        {"missing file",
         [](UnstructuredCgnsGridTest &t, const QString &name) {
             return t.Missing(name);
         },
         1, LoadStateUnsupported, "Not a supported unstructured grid"},
    };
    for (const SFailureCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = StorageFor(c.write(*this, QStringLiteral("%1.cgns").arg(c.name)), c.zone);
        // Created before the load, so that the load's messages are captured.
        CCapturedMessages messages;
        // Loaded explicitly because the accessors below give counts, not the state that tells a
        // failed read from an unsupported file.
        EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), c.state);
        EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.message))) << messages.Warnings().join('\n').toStdString();
        // A refused zone may still have valid coordinates, as with the bad connectivity above, yet
        // none of them may remain visible.
        EXPECT_EQ(grid->GetNodeCount(), 0);
        EXPECT_EQ(grid->GetCellCount(), 0);
        EXPECT_EQ(grid->GetIndexArrayCount(), 0);
        EXPECT_TRUE(grid->GetBoundaryNames().isEmpty());
        EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
    }
}

} // namespace
