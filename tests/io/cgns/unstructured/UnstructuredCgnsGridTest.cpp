/*
 * Loads unstructured CGNS files into CGridCGNS and compares nodes, cells and boundaries with the
 * zone that was written. A test writes a file, may edit its nodes so that declared and stored data
 * disagree, makes a grid with StorageFor, and loads it either through CMemoryManager, for the
 * state, or by a first getter. Refused loads must leave the grid empty. Zone counts, metadata and
 * the memory limit are process-wide: tests of a first read clear the caches, tests of stale counts
 * store wrong ones under the file's true stamp, and the limit is reset after each test.
 */
#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "foundation/SFileStamp.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/detection/CGridFileCaches.h"
#include "io/detection/GridFileDetection.h"
#include "support/CapturedMessages.h"
#include "support/RunUnderAddressLimit.h"
#include "support/core/CScopedDebugLevel.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CLargeDeclaredCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/HostileCgnsSections.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <utility>

namespace {

using Zone = CUnstructuredCgnsWriter::SZone;

// The type numbers are those of GetElementType: 4 for a tetrahedron, 5 for a pyramid and 7 for a
// hexahedron. Node numbers count from 0, one less than in the file.
struct SExpectedCell
{
    int elementType;
    std::vector<qint64> nodes;
};

// Faces are compared as whole lists, so both their order and the order of nodes within each face
// must match.
struct SExpectedBoundary
{
    QString name;
    GridBoundaryFaces faces;
};

// The members are public because the case tables hold lambdas and free functions that write their
// file through a plain reference to the fixture, which protected members would not allow.
class UnstructuredCgnsGridTest : public ::testing::Test
{
public:
    // The limit belongs to the shared memory manager, so one set by a test would refuse the loads
    // of the tests after it.
    void TearDown() override { CMemoryManager::Instance().SetMemoryLimit(0); }
    // The ASSERT macros need a function that returns nothing, so the helpers returning a path
    // record a failed write with EXPECT and hand the path back all the same.
    QString Write(const QString &name, const Zone &zone, CCgnsWriter::EFormat format = CCgnsWriter::EFormat::Hdf5)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(CUnstructuredCgnsWriter::Write(path, zone, format));
        return path;
    }
    // Writes layouts and arbitrary bytes alike. The file is closed, and so written out, when the
    // local QFile goes out of scope, before the caller can read it.
    QString WriteText(const QString &name, const QByteArray &text)
    {
        const QString path = m_dir.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return path;
    }
    // Creates nothing. It serves cases that need an absent file, and tests whose own writer makes
    // the file at this path.
    QString Missing(const QString &name) const { return m_dir.filePath(name); }
    QString WriteBases(const QString &name, const std::vector<CCgnsWriter::SBase> &bases)
    {
        const QString path = m_dir.filePath(name);
        EXPECT_TRUE(CCgnsWriter::Write(path, bases));
        return path;
    }
    // The dimensions of 1 don't describe the zone; a load replaces them, as ExpectZone checks
    // through GetNodeDims. The zone number counts from 1 for a CGNS file.
    static std::unique_ptr<CGridCGNS> StorageFor(const QString &path, qint64 zone = 1)
    {
        auto grid = std::make_unique<CGridCGNS>();
        grid->Init(path, zone, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        return grid;
    }

private:
    QTemporaryDir m_dir;
};

// The loaded grid holds exactly these nodes, cells and boundaries.
void ExpectZone(CGridCGNS &grid, const std::vector<DVector3D> &expectedNodes, const std::vector<SExpectedCell> &cells,
                const std::vector<SExpectedBoundary> &boundaries)
{
    // On a grid fresh from StorageFor this call triggers the load. The size checks are assertions
    // because the loops after them index by the expected sizes; a failed one leaves this helper,
    // not the test that called it.
    ASSERT_EQ(grid.GetNodeCount(), static_cast<qint64>(expectedNodes.size()));
    EXPECT_EQ(grid.GetNodeDims(), (IVector3D{static_cast<qint64>(expectedNodes.size()), 1, 1}));
    for (size_t n = 0; n < expectedNodes.size(); ++n)
        EXPECT_EQ(grid.GetNode(static_cast<qint64>(n)), expectedNodes[n]);
    ASSERT_EQ(grid.GetCellCount(), static_cast<qint64>(cells.size()));
    // Reused for each cell; GetElementNodes has to replace what the cell before left in it.
    std::vector<qint64> nodes;
    for (size_t e = 0; e < cells.size(); ++e) {
        EXPECT_EQ(grid.GetElementType(static_cast<qint64>(e)), cells[e].elementType);
        grid.GetElementNodes(static_cast<qint64>(e), nodes);
        EXPECT_EQ(nodes, cells[e].nodes);
    }
    // Names and faces are parallel lists: entry b of one belongs to entry b of the other.
    const QStringList &names = grid.GetBoundaryNames(1);
    const std::vector<GridBoundaryFaces> &faces = grid.GetBoundaryFaces(1);
    ASSERT_EQ(names.size(), static_cast<int>(boundaries.size()));
    ASSERT_EQ(faces.size(), boundaries.size());
    for (size_t b = 0; b < boundaries.size(); ++b) {
        EXPECT_EQ(names[static_cast<int>(b)], boundaries[b].name);
        EXPECT_EQ(faces[b], boundaries[b].faces);
    }
}

struct SFixtureCase
{
    const char *name;
    // A builder instead of a zone, so that each case makes its own when it runs.
    std::function<Zone()> zone;
    std::vector<SExpectedCell> cells;
    std::vector<SExpectedBoundary> boundaries;
    CCgnsWriter::EFormat format = CCgnsWriter::EFormat::Hdf5;
};

// The nodes are compared exactly after the load, which works because these coordinates survive the
// way through single precision unchanged.
Zone SinglePrecisionHexahedron()
{
    Zone zone = CUnstructuredCgnsWriter::Hexahedron();
    zone.singlePrecision = true;
    return zone;
}

TEST_F(UnstructuredCgnsGridTest, ReadsNodesCellsAndBoundariesOfEachZone)
{
    // The same zones appear in both file formats with equal expected cells, so a difference
    // between the formats shows as a failure of one case.
    const SFixtureCase cases[] = {
        {"hexahedron", &CUnstructuredCgnsWriter::Hexahedron, {{7, {0, 1, 2, 3, 4, 5, 6, 7}}}, {}},
        {"single-precision hexahedron", &SinglePrecisionHexahedron, {{7, {0, 1, 2, 3, 4, 5, 6, 7}}}, {}},
        {"two tetrahedra", &CUnstructuredCgnsWriter::TwoTetrahedra, {{4, {0, 1, 2, 3}}, {4, {1, 2, 3, 4}}}, {}},
        // Boundary names sorted case-sensitively: upper case first.
        {"mixed sections",
         &CUnstructuredCgnsWriter::MixedSections,
         {{5, {0, 1, 2, 3, 4}}, {4, {1, 2, 4, 5}}},
         {{"Outlet", {{2, 3, 4}}}, {"inlet", {{0, 1, 4}, {1, 5, 4}}}, {"wall", {{0, 1, 2, 3}}}}},
        // The MIXED sections' start offsets stored in the ADF format.
        {"mixed sections in ADF",
         &CUnstructuredCgnsWriter::MixedSections,
         {{5, {0, 1, 2, 3, 4}}, {4, {1, 2, 4, 5}}},
         {{"Outlet", {{2, 3, 4}}}, {"inlet", {{0, 1, 4}, {1, 5, 4}}}, {"wall", {{0, 1, 2, 3}}}},
         CCgnsWriter::EFormat::Adf},
        {"two tetrahedra in ADF",
         &CUnstructuredCgnsWriter::TwoTetrahedra,
         {{4, {0, 1, 2, 3}}, {4, {1, 2, 3, 4}}},
         {},
         CCgnsWriter::EFormat::Adf},
    };
    for (const SFixtureCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Kept beside the file because its nodes are the expected ones.
        const Zone zone = c.zone();
        auto grid = StorageFor(Write(QStringLiteral("%1.cgns").arg(c.name), zone, c.format));
        ExpectZone(*grid, zone.nodes, c.cells, c.boundaries);
    }
}

TEST_F(UnstructuredCgnsGridTest, ReloadAfterUnloadReplacesCellsAndBoundaries)
{
    auto grid = StorageFor(Write(QStringLiteral("mixed.cgns"), CUnstructuredCgnsWriter::MixedSections()));
    ASSERT_EQ(grid->GetNodeCount(), 6);
    // A second load that added to the first instead of replacing it would show 4 cells or 6
    // boundaries below.
    grid->Unload();
    EXPECT_EQ(grid->GetCellCount(), 2);
    ASSERT_EQ(grid->GetNodeCount(), 6);
    EXPECT_EQ(grid->GetCellCount(), 2);
    EXPECT_EQ(grid->GetIndexArrayCount(), 1);
    EXPECT_EQ(grid->GetBoundaryNames().size(), 3);
    // Index 1 is "inlet" in the sorted names Outlet, inlet, wall. Its two triangles would be four
    // if the reload had appended them.
    EXPECT_EQ(grid->GetBoundaryFaces()[1].size(), 2u);
}

// The function gets the fixture and a file name and returns the path, so a case can write a zone,
// write plain text or name a file that does not exist.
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
    // Two states are told apart. Unsupported stands for input that is no three-dimensional
    // unstructured grid, which includes the text file and the absent one; failed stands for a grid
    // whose contents or zone number do not hold.
    const SFailureCase cases[] = {
        {"node beyond the zone",
         [](UnstructuredCgnsGridTest &t, const QString &name) {
             Zone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
             // The zone has vertices 1 to 5, so 9 is beyond the end.
             zone.sections[0].connectivity.back() = 9;
             return t.Write(name, zone);
         },
         1, LoadStateFailed, "lies outside the 5 vertices"},
        {"boundary node 0",
         [](UnstructuredCgnsGridTest &t, const QString &name) {
             Zone zone = CUnstructuredCgnsWriter::MixedSections();
             // Node numbers in the file count from 1, so 0 lies just before the valid range. The
             // first section holds boundary faces, which shows that these are checked like cells.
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
        CCapturedMessages messages;
        // Loaded through the manager and not by a getter because the state is wanted. The getters
        // after it must agree that nothing is there.
        EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), c.state);
        EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.message))) << messages.Warnings().join('\n').toStdString();
        EXPECT_EQ(grid->GetNodeCount(), 0);
        EXPECT_EQ(grid->GetCellCount(), 0);
        EXPECT_EQ(grid->GetIndexArrayCount(), 0);
        EXPECT_TRUE(grid->GetBoundaryNames().isEmpty());
        EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
    }
}

TEST_F(UnstructuredCgnsGridTest, SectionsWhoseStoredArraysDisagreeFailTheLoad)
{
    for (const SHostileCgnsSection &c : HostileCgnsSections()) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("%1.cgns").arg(c.name), c.zone());
        // The zone is valid when written; the edit afterwards makes its stored arrays disagree,
        // which the writer's own path could not produce.
        ASSERT_TRUE(c.edit(path));
        auto grid = StorageFor(path);
        CCapturedMessages messages;
        EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateFailed);
        // Either message is accepted for each case, so the table needs to carry none of its own.
        EXPECT_TRUE(messages.AnyContains(QStringLiteral("Failure on reading polygons")) ||
                    messages.AnyContains(QStringLiteral("Unreadable elements in section")))
            << messages.Warnings().join('\n').toStdString();
        EXPECT_EQ(grid->GetNodeCount(), 0);
        EXPECT_EQ(grid->GetCellCount(), 0);
    }
}

using Section = CUnstructuredCgnsWriter::SSection;
using Condition = CCgnsWriter::SBoundaryCondition;

// Two tetrahedra (elements 1-2) and their six outer triangles in two
// sections (3-5 and 6-8), with boundary conditions over element ranges.
Zone TypedTetrahedra(std::vector<Condition> conditions)
{
    Zone zone = CUnstructuredCgnsWriter::TwoTetrahedra();
    // Element numbers run on through the sections in order. Element 4 is thus the second triangle
    // of FacesA, {1, 2, 4}, and comes back as the nodes {0, 1, 3}; element 6 is the first of
    // FacesB, {2, 3, 5}, and comes back as {1, 2, 4}.
    zone.sections.push_back(Section{"FacesA", CgnsTri3, 3, {1, 2, 3, 1, 2, 4, 1, 3, 4}});
    zone.sections.push_back(Section{"FacesB", CgnsTri3, 3, {2, 3, 5, 2, 4, 5, 3, 4, 5}});
    zone.cellCount = 2;
    zone.boundaryConditions = std::move(conditions);
    return zone;
}

// Both ends belong to the range, so Range("inlet", 3, 3) names the single element 3. The numbers
// are those of the zone's elements, counted from 1 over all sections.
Condition Range(const char *name, qint64 first, qint64 last)
{
    return Condition{name, CCgnsFile::kPointRange, CCgnsFile::kLocationFaceCenter, {first, last}};
}

// The cells expected wherever the zone of two tetrahedra is loaded, whatever faces and conditions
// are added to it.
const std::vector<SExpectedCell> kTwoTetrahedra = {{4, {0, 1, 2, 3}}, {4, {1, 2, 3, 4}}};

TEST_F(UnstructuredCgnsGridTest, MixedZoneSectionsBeforeTheLastAreBoundaries)
{
    Zone zone = CUnstructuredCgnsWriter::MixedSections();
    // The first three sections hold faces and the last one the cells. With these names the order
    // of sections is inlet, wall, outlet, while the boundaries must come sorted as inlet, outlet,
    // wall, so the faces have to move along with their names.
    zone.sections[0].name = "inlet";
    zone.sections[1].name = "wall";
    zone.sections[2].name = "outlet";
    auto grid = StorageFor(Write(QStringLiteral("mixed.cgns"), zone));
    ExpectZone(*grid, zone.nodes, {{5, {0, 1, 2, 3, 4}}, {4, {1, 2, 4, 5}}},
               {{"inlet", {{0, 1, 2, 3}}}, {"outlet", {{2, 3, 4}}}, {"wall", {{0, 1, 4}, {1, 5, 4}}}});
}

TEST_F(UnstructuredCgnsGridTest, TypedBoundariesTakeOnlyTheFacesOfTheirRange)
{
    // The wall runs from element 4 to 7 and crosses from FacesA into FacesB: 4 and 5 come from the
    // first, 6 and 7 from the second. Together the three ranges name all six faces, so no section
    // name is left as a boundary.
    const Zone zone = TypedTetrahedra({Range("wall", 4, 7), Range("outlet", 8, 8), Range("inlet", 3, 3)});
    auto grid = StorageFor(WriteBases(QStringLiteral("typed.cgns"), {CCgnsWriter::MakeBase({zone})}));
    ExpectZone(*grid, zone.nodes, kTwoTetrahedra,
               {{"inlet", {{0, 1, 2}}},
                {"outlet", {{2, 3, 4}}},
                {"wall", {{0, 1, 3}, {0, 2, 3}, {1, 2, 4}, {1, 3, 4}}}});
}

TEST_F(UnstructuredCgnsGridTest, TypedZonesReadTheirOwnBaseOnly)
{
    // Base 2 holds a zone of the same number with a hexahedron and a
    // boundary of its own.
    Zone other = CUnstructuredCgnsWriter::Hexahedron();
    // The hexahedron is element 1 of this zone and the quadrilateral element 2, which is the one
    // the condition below names.
    other.sections.push_back(Section{"Quads", CgnsQuad4, 1, {1, 2, 3, 4}});
    other.boundaryConditions = {Range("bottom", 2, 2)};
    // Names one of the six faces. The other five stay under FacesA, with two, and FacesB, with
    // three.
    const Zone zone = TypedTetrahedra({Range("inlet", 3, 3)});
    auto grid = StorageFor(
        WriteBases(QStringLiteral("bases.cgns"), {CCgnsWriter::MakeBase({zone}), CCgnsWriter::MakeBase({other})}));
    // The faces no condition names keep their sections' names.
    ExpectZone(*grid, zone.nodes, kTwoTetrahedra,
               {{"FacesA", {{0, 1, 3}, {0, 2, 3}}},
                {"FacesB", {{1, 2, 4}, {1, 3, 4}, {2, 3, 4}}},
                {"inlet", {{0, 1, 2}}}});
}

// A typed zone of 1000 nodes on a line: a tetrahedron section large enough
// to be read in several pieces, then faces, a hexahedron and a small
// tetrahedron section. Node numbers are 1-based and reach both 1 and 1000.
constexpr qint64 kLargeSectionNodes = 1000;
// Four nodes for each cell make 2400004 node numbers in the section.
constexpr qint64 kLargeSectionTetrahedra = 600001;

Zone LargeTypedSections()
{
    Zone zone;
    for (qint64 n = 0; n < kLargeSectionNodes; ++n)
        zone.nodes.push_back(DVector3D{static_cast<double>(n), 0, 0});
    std::vector<qint64> tetrahedra(static_cast<size_t>(4 * kLargeSectionTetrahedra));
    // 7919 has no common factor with 1000, so any 1000 entries in a row hit each node once. The
    // numbers jump about as well: 1, 920, 839 for the first three. A piece read at the wrong place
    // would therefore give other cells.
    for (size_t i = 0; i < tetrahedra.size(); ++i)
        tetrahedra[i] = static_cast<qint64>((i * 7919) % kLargeSectionNodes) + 1;
    // The formula would give 758 here. The largest valid number in the very last entry checks the
    // end of the range at the end of the section.
    tetrahedra.back() = kLargeSectionNodes;
    // The faces stand between the volume sections, so a load that took the sections as one
    // unbroken run of cells would fail. Brick and Small also reach node 1000, and Small goes back
    // to node 1.
    zone.sections = {Section{"Large", CgnsTetra4, kLargeSectionTetrahedra, std::move(tetrahedra)},
                     Section{"Faces", CgnsTri3, 2, {1, 2, 3, 2, 3, 4}},
                     Section{"Brick", CgnsHexa8, 1, {1, 2, 3, 4, 5, 6, 7, 1000}},
                     Section{"Small", CgnsTetra4, 2, {1000, 999, 998, 1, 5, 6, 7, 8}}};
    return zone;
}

// The grid's cells are the elements of the zone's tetrahedron and
// hexahedron sections, in section order.
void ExpectVolumeCells(CGridCGNS &grid, const Zone &zone)
{
    std::vector<std::pair<int, std::vector<qint64>>> expected;
    for (const Section &section : zone.sections) {
        // Faces are no cells and take no place in the expected numbering.
        if (section.elementType != CgnsTetra4 && section.elementType != CgnsHexa8)
            continue;
        // The nodes of one cell, from the sizes alone: 8 / 1 = 8 for the brick and 8 / 2 = 4 for
        // the small tetrahedra.
        const size_t nodes = section.connectivity.size() / static_cast<size_t>(section.elementCount);
        for (size_t at = 0; at < section.connectivity.size(); at += nodes) {
            std::vector<qint64> cell(section.connectivity.begin() + static_cast<std::ptrdiff_t>(at),
                                     section.connectivity.begin() + static_cast<std::ptrdiff_t>(at + nodes));
            // From the file's numbers, which count from 1, to the grid's, which count from 0.
            for (qint64 &node : cell)
                --node;
            // The grid's type numbers differ from the CGNS ones: 7 stands for the hexahedron and 4
            // for the tetrahedron.
            expected.emplace_back(section.elementType == CgnsHexa8 ? 7 : 4, std::move(cell));
        }
    }
    ASSERT_EQ(grid.GetCellCount(), static_cast<qint64>(expected.size()));
    std::vector<qint64> nodes;
    for (size_t e = 0; e < expected.size(); ++e) {
        grid.GetElementNodes(static_cast<qint64>(e), nodes);
        // An assertion, so that a shifted section stops at its first wrong cell and does not
        // report hundreds of thousands.
        ASSERT_EQ(nodes, expected[e].second) << "cell " << e;
        ASSERT_EQ(grid.GetElementType(static_cast<qint64>(e)), expected[e].first) << "cell " << e;
    }
}

TEST_F(UnstructuredCgnsGridTest, LargeAndSmallTypedSectionsBecomeTheCellsInSectionOrder)
{
    const Zone zone = LargeTypedSections();
    auto grid = StorageFor(Write(QStringLiteral("large.cgns"), zone));
    ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
    ASSERT_EQ(grid->GetNodeCount(), kLargeSectionNodes);
    EXPECT_EQ(grid->GetNode(kLargeSectionNodes - 1), (DVector3D{kLargeSectionNodes - 1.0, 0, 0}));
    // One hexahedron and two small tetrahedra follow the large section.
    ASSERT_EQ(grid->GetCellCount(), kLargeSectionTetrahedra + 3);
    // Cells in order: the large section's, then the brick's and the small
    // section's; the faces are no cells.
    ExpectVolumeCells(*grid, zone);
}

// The grid holds exactly the nodes and the tetrahedra of the zone.
void ExpectTetrahedralZone(CGridCGNS &grid, const Zone &zone)
{
    // Works on zones whose first section holds all the cells, and compares entry by entry with the
    // connectivity as written, without building a second list of cells.
    const std::vector<qint64> &connectivity = zone.sections[0].connectivity;
    ASSERT_EQ(grid.GetNodeCount(), static_cast<qint64>(zone.nodes.size()));
    for (size_t n = 0; n < zone.nodes.size(); ++n)
        ASSERT_EQ(grid.GetNode(static_cast<qint64>(n)), zone.nodes[n]) << "node " << n;
    ASSERT_EQ(grid.GetCellCount(), zone.sections[0].elementCount);
    std::vector<qint64> nodes;
    for (qint64 e = 0; e < zone.sections[0].elementCount; ++e) {
        // The call returns how many nodes the cell has and fills the list, so the four entries
        // read below are known to exist.
        ASSERT_EQ(grid.GetElementNodes(e, nodes), 4) << "cell " << e;
        ASSERT_EQ(grid.GetElementType(e), 4) << "cell " << e;
        for (size_t k = 0; k < 4; ++k)
            ASSERT_EQ(nodes[k], connectivity[static_cast<size_t>(4 * e) + k] - 1) << "cell " << e;
    }
}

TEST_F(UnstructuredCgnsGridTest, ARepeatedReadTakesTheRunsFoundBeforeOnlyWhereTheyStillHold)
{
    const Zone zone = CUnstructuredCgnsWriter::LargeTetrahedra();
    const QString path = Write(QStringLiteral("runs.cgns"), zone);
    TFileStampedCache<SCgnsZoneCounts> &cache = CGridFileCaches::Instance().ZoneCounts();
    const QString key = CGridFileCaches::ZoneCountKey(path, 1, 1);
    // An entry left for this path would let the first load skip the search whose result is wanted
    // here.
    cache.Clear();
    {
        // The grid is needed for nothing but the counts its load leaves in the cache, and is gone
        // before the cases begin.
        auto grid = StorageFor(path);
        ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
    }
    const std::optional<SCgnsZoneCounts> found = cache.Find(key, SFileStamp::Of(path));
    ASSERT_TRUE(found.has_value());
    // The first three runs are the places of the coordinate arrays in the file, and the fourth
    // that of the connectivity. The cases below falsify them one way at a time.
    ASSERT_TRUE(found->KnowsRuns());
    EXPECT_EQ(found->cellType, CgnsTetra4);
    const SCgnsZoneCounts counts = *found;
    struct SCase
    {
        const char *name;
        std::function<void(SCgnsZoneCounts &)> stale;
    };
    // The stamp stays the file's own in all cases, so the cache hands out each entry as current.
    // What is left to expose a wrong one is a comparison with the file during the read.
    const SCase cases[] = {
        {"runs as found", [](SCgnsZoneCounts &) {}},
        {"every run a value later", [](SCgnsZoneCounts &c) {
             // A run is a byte offset, so adding 8 makes a coordinate array begin with its second
             // double.
             for (qint64 &run : c.runs)
                 run += 8;
         }},
        {"X and Y swapped", [](SCgnsZoneCounts &c) { std::swap(c.runs[0], c.runs[1]); }},
        {"connectivity at the coordinates", [](SCgnsZoneCounts &c) { c.runs[3] = c.runs[0]; }},
        {"connectivity past the end", [&path](SCgnsZoneCounts &c) { c.runs[3] = QFileInfo(path).size(); }},
        {"cells of another type of four nodes", [](SCgnsZoneCounts &c) { c.cellType = CgnsQuad4; }},
        {"cells of eight nodes", [](SCgnsZoneCounts &c) { c.cellType = CgnsHexa8; }},
        {"no cell type", [](SCgnsZoneCounts &c) { c.cellType = -1; }},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh copy of the good counts for each case, so that one case's change does not carry
        // over to the next.
        SCgnsZoneCounts stale = counts;
        c.stale(stale);
        cache.Store(key, SFileStamp::Of(path), stale);
        auto grid = StorageFor(path);
        // Wrong runs are no reason to refuse the file: the load must succeed and give the same
        // zone as without them.
        ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
        ExpectTetrahedralZone(*grid, zone);
        // The runs the read found replace stale ones.
        EXPECT_EQ(cache.Find(key, SFileStamp::Of(path)), counts);
    }
}

struct SStorageCase
{
    const char *name;
    bool singlePrecision;
    // The connectivity stored as 64-bit integers, which the library
    // converts.
    bool longConnectivity;
    // The cases that leave the format out are written as HDF5.
    CCgnsWriter::EFormat format = CCgnsWriter::EFormat::Hdf5;
};

// The grid holds exactly the nodes of the zone and the cells of its volume
// sections.
void ExpectVolumeZone(CGridCGNS &grid, const Zone &zone)
{
    // The size is asserted first because the loop indexes the grid by the zone's nodes.
    ASSERT_EQ(grid.GetNodeCount(), static_cast<qint64>(zone.nodes.size()));
    for (size_t n = 0; n < zone.nodes.size(); ++n)
        ASSERT_EQ(grid.GetNode(static_cast<qint64>(n)), zone.nodes[n]) << "node " << n;
    ExpectVolumeCells(grid, zone);
}

bool SwapZoneLinks(const QString &path)
{
    // A swap needs a third name, because neither link can take a name still in use. The order
    // matters, and a move that fails stops the ones after it. The links change places while the
    // names the zones carry stay as they were.
    return CCgnsNodeEditor::MoveLink(path, "/Base/Alpha", "/Base/Swapped") &&
           CCgnsNodeEditor::MoveLink(path, "/Base/Zeta", "/Base/Alpha") &&
           CCgnsNodeEditor::MoveLink(path, "/Base/Swapped", "/Base/Zeta");
}

TEST_F(UnstructuredCgnsGridTest, AFirstReadGivesTheZoneThePlainReadGivesWhereverTheFileKeepsIt)
{
    struct SCase
    {
        // Each case is loaded three times: with empty caches, with what the first load left in
        // them, and with counts whose runs are unknown. All three must give the same zone.
        const char *name;
        std::vector<Zone> zones;
        // Changes the written file; null for none.
        std::function<bool(const QString &)> edit;
        qint64 zone;
        // The one of `zones` that zone `zone` is.
        size_t expected;
    };
    const Zone plain = CUnstructuredCgnsWriter::RunTetrahedra("Zone");
    Zone faces = plain;
    faces.sections.push_back(Section{"Faces", CgnsTri3, 2, {1, 2, 3, 2, 3, 4}});
    Zone hexahedra = plain;
    hexahedra.sections[0].elementType = CgnsHexa8;
    // Eight nodes a cell instead of four over the same connectivity, so half as many cells.
    hexahedra.sections[0].elementCount /= 2;
    Zone twoVolumes = plain;
    // A second volume section, so the cells no longer lie in a single array.
    twoVolumes.sections.push_back(Section{"Small", CgnsTetra4, 1, {1, 2, 3, 4}});
    // Zeta is written first, but zones are numbered by name, so zone 1 is Alpha, at index 1 here,
    // and zone 2 is Zeta, at index 0. The two are built with different sizes, so taking one for
    // the other shows at once.
    const std::vector<Zone> zetaAlpha = {CUnstructuredCgnsWriter::RunTetrahedra("Zeta"),
                                         CUnstructuredCgnsWriter::RunTetrahedra("Alpha", 140002)};
    const SCase cases[] = {
        {"one tetrahedral section", {plain}, nullptr, 1, 0},
        {"faces beside the cells", {faces}, nullptr, 1, 0},
        {"hexahedra", {hexahedra}, nullptr, 1, 0},
        {"two volume sections", {twoVolumes}, nullptr, 1, 0},
        {"the first zone by name", zetaAlpha, nullptr, 1, 1},
        {"the second zone by name", zetaAlpha, nullptr, 2, 0},
        {"compressed coordinates", {plain},
         [](const QString &path) {
             return CCgnsNodeEditor::StoreCompressed(path, "/Base/Zone/GridCoordinates/CoordinateY");
         },
         1, 0},
        {"compressed connectivity", {plain},
         [](const QString &path) {
             return CCgnsNodeEditor::StoreCompressed(path, "/Base/Zone/Large/ElementConnectivity");
         },
         1, 0},
        // Smaller stored than the values they hold.
        {"every array compressed with shuffle and deflate", {plain},
         [](const QString &path) {
             for (const char *node : {"/Base/Zone/GridCoordinates/CoordinateX", "/Base/Zone/GridCoordinates/CoordinateY",
                                      "/Base/Zone/GridCoordinates/CoordinateZ", "/Base/Zone/Large/ElementConnectivity"}) {
                 // The first array that cannot be compressed ends the edit and fails the case.
                 if (!CCgnsNodeEditor::StoreCompressed(path, node, CCgnsNodeEditor::EFilter::ShuffleDeflate))
                     return false;
             }
             // The size check makes sure the case is what it claims: after repacking, the whole
             // file has to be under 140001 * 8 = 1120008 bytes.
             return CCgnsNodeEditor::Repack(path) && QFileInfo(path).size() < 140001 * 8;
         },
         1, 0},
        {"a zone link other than the zone's name", {plain},
         [](const QString &path) { return CCgnsNodeEditor::MoveLink(path, "/Base/Zone", "/Base/Other"); }, 1, 0},
        {"zone links swapped against the zones' names", zetaAlpha, SwapZoneLinks, 1, 1},
    };
    TFileStampedCache<SCgnsZoneCounts> &cache = CGridFileCaches::Instance().ZoneCounts();
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = WriteBases(QStringLiteral("%1.cgns").arg(c.name), {CCgnsWriter::MakeBase(c.zones)});
        // The assertion must follow the write and come before the caches are cleared and the grid
        // is made, so that no load sees the file as it was before the edit.
        if (c.edit) {
            ASSERT_TRUE(c.edit(path));
        }
        const QString key = CGridFileCaches::ZoneCountKey(path, 1, static_cast<int>(c.zone));
        const Zone &expected = c.zones[c.expected];
        // Both caches go, so that the first load finds neither counts nor metadata and has to get
        // everything from the file.
        cache.Clear();
        ClearCgnsMetadataCache();
        {
            SCOPED_TRACE("first read");
            auto grid = StorageFor(path, c.zone);
            ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
            ExpectVolumeZone(*grid, expected);
        }
        {
            // The counts stored by the first load, with any runs it found, now serve the second.
            SCOPED_TRACE("read again");
            auto grid = StorageFor(path, c.zone);
            ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
            ExpectVolumeZone(*grid, expected);
        }
        {
            SCOPED_TRACE("first read after the zone was counted");
            // The entry of the first load is turned into one that knows the sizes of the zone but
            // not where its arrays lie: -1 marks each run and the cell type as unknown. The stamp
            // is unchanged, so the load takes the counts as valid and must find the rest itself.
            std::optional<SCgnsZoneCounts> counts = cache.Find(key, SFileStamp::Of(path));
            ASSERT_TRUE(counts.has_value());
            std::fill(counts->runs, counts->runs + 4, -1);
            counts->cellType = -1;
            cache.Store(key, SFileStamp::Of(path), *counts);
            auto grid = StorageFor(path, c.zone);
            ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
            ExpectVolumeZone(*grid, expected);
        }
    }
}

TEST_F(UnstructuredCgnsGridTest, AFirstReadOfAFileTheLibraryRefusesGivesItsMessageAndLeavesNothing)
{
    struct SCase
    {
        const char *name;
        std::function<bool(const QString &)> edit;
        qint32 state;
        const char *message;
    };
    // The first two files do not pass as an unstructured grid and count as unsupported. The third
    // does, and fails when its data is to be read; its message names the array, the zone, the base
    // and the filter.
    const SCase cases[] = {
        // Neither library opens it.
        {"truncated",
         [](const QString &path) {
             // Cuts the last 4096 bytes off a file that was complete.
             QFile file(path);
             return file.resize(file.size() - 4096);
         },
         LoadStateUnsupported, "Not a supported unstructured grid"},
        // The look-up takes it; its one zone is not unstructured.
        {"a structured zone type",
         [](const QString &path) { return CCgnsNodeEditor::WriteText(path, "/Base/Zone/ZoneType", "Structured"); },
         LoadStateUnsupported, "Not a supported unstructured grid"},
        {"coordinates compressed by a filter HDF5 does not have",
         [](const QString &path) {
             return CCgnsNodeEditor::StoreCompressed(path, "/Base/Zone/GridCoordinates/CoordinateY",
                                                     CCgnsNodeEditor::EFilter::Unknown);
         },
         LoadStateFailed,
         "CoordinateY of zone 'Zone' in base 'Base' is compressed with the filter 'morva test squeeze' (number "
         "32111), which the program does not read"},
    };
    TFileStampedCache<SCgnsZoneCounts> &cache = CGridFileCaches::Instance().ZoneCounts();
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            Write(QStringLiteral("%1.cgns").arg(c.name), CUnstructuredCgnsWriter::RunTetrahedra("Zone"));
        ASSERT_TRUE(c.edit(path));
        // Must come before the load, because the last check of the case asks whether this load
        // stored anything.
        cache.Clear();
        CCapturedMessages messages;
        // Collects the reason for the caller, beside the warnings captured above, so it has to be
        // there before the load as well.
        CCgnsReadRefusal refusal;
        auto grid = StorageFor(path);
        EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), c.state);
        // Told as a warning, or as the reason the caller shows.
        EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.message)) ||
                    refusal.Reason().contains(QString::fromLatin1(c.message)))
            << messages.Warnings().join('\n').toStdString() << refusal.Reason().toStdString();
        EXPECT_EQ(grid->GetNodeCount(), 0);
        EXPECT_EQ(grid->GetCellCount(), 0);
        EXPECT_EQ(grid->GetIndexArrayCount(), 0);
        EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
        // A refused file must leave no counts. Otherwise a later load of the unchanged file would
        // find them under the same stamp and take them as known.
        EXPECT_FALSE(cache.Find(CGridFileCaches::ZoneCountKey(path, 1, 1), SFileStamp::Of(path)).has_value());
    }
}

TEST_F(UnstructuredCgnsGridTest, LargeZonesReadTheSameWhateverTheirArraysStorage)
{
    const SStorageCase cases[] = {
        {"plain runs", false, false},
        {"single-precision coordinates", true, false},
        {"64-bit connectivity", false, true},
        // Read through the library in pieces.
        {"ADF", false, false, CCgnsWriter::EFormat::Adf},
    };
    Zone zone = CUnstructuredCgnsWriter::LargeTetrahedra();
    // Refers into the zone, which stays valid through the loop because only a flag of the zone
    // changes there.
    const std::vector<qint64> &connectivity = zone.sections[0].connectivity;
    for (const SStorageCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The expected nodes are the doubles of the zone in the single-precision case too, so they
        // must be numbers that single precision holds exactly.
        zone.singlePrecision = c.singlePrecision;
        const QString path = Write(QStringLiteral("%1.cgns").arg(c.name), zone, c.format);
        if (c.longConnectivity) {
            // Replaces the connectivity written a moment ago by the same numbers in 64 bits. The
            // cells expected are therefore the same as in the other cases.
            ASSERT_TRUE(CCgnsNodeEditor::WriteLongs(path, "/Base/Zone/Large/ElementConnectivity",
                                                    {static_cast<qint64>(connectivity.size())}, connectivity));
        }
        auto grid = StorageFor(path);
        ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
        ExpectTetrahedralZone(*grid, zone);
    }
}

// The large sections' zone with node number `node` at `entry` of the
// large section.
Zone LargeSectionWith(size_t entry, qint64 node)
{
    // Entries count single node numbers from 0, four to a cell. The entry used for the middle, 2 *
    // 600001 + 1 = 1200003, is the last node of cell 300000; the one used for the end is 2400003.
    Zone zone = LargeTypedSections();
    zone.sections[0].connectivity[entry] = node;
    return zone;
}

TEST_F(UnstructuredCgnsGridTest, LayoutSeriesConcatenatesNodesCellsAndFaces)
{
    // These conditions name all three faces of FacesA, so in the joined grid that name can come
    // from the second part alone.
    Zone first = TypedTetrahedra({Range("wall", 3, 4), Range("inlet", 5, 5)});
    Zone second = TypedTetrahedra({Range("wall", 6, 6)});
    // Moves the second part by 10 in x, so that nodes taken from the wrong part are noticed.
    for (DVector3D &node : second.nodes)
        node.x += 10;
    const QString one = WriteBases(QStringLiteral("flow-part1.cgns"), {CCgnsWriter::MakeBase({first})});
    const QString two = WriteBases(QStringLiteral("flow-part2.cgns"), {CCgnsWriter::MakeBase({second})});
    Q_UNUSED(one);
    Q_UNUSED(two);
    // The layout names its parts by bare file name; they lie beside it in the same directory.
    const QString layout =
        WriteText(QStringLiteral("flow.fvlayout"), "FIELDVIEW LAYOUT 1\nflow-part1.cgns\nflow-part2.cgns\n");
    std::vector<DVector3D> nodes = first.nodes;
    nodes.insert(nodes.end(), second.nodes.begin(), second.nodes.end());
    // For a layout, 0 and -1 must give the same grid as 1.
    for (const qint64 zoneIndex : {qint64(0), qint64(-1), qint64(1)}) {
        SCOPED_TRACE(zoneIndex);
        auto grid = StorageFor(layout, zoneIndex);
        // Node numbers of the second part go up by the 5 nodes of the first, and boundaries of the
        // same name are joined. The wall has elements 3 and 4 of the first part, then element 6 of
        // the second: nodes {1, 2, 4} plus 5 make {6, 7, 9}.
        ExpectZone(*grid, nodes, {{4, {0, 1, 2, 3}}, {4, {1, 2, 3, 4}}, {4, {5, 6, 7, 8}}, {4, {6, 7, 8, 9}}},
                   {{"FacesA", {{5, 6, 7}, {5, 6, 8}, {5, 7, 8}}},
                    {"FacesB", {{1, 2, 4}, {1, 3, 4}, {2, 3, 4}, {6, 8, 9}, {7, 8, 9}}},
                    {"inlet", {{0, 2, 3}}},
                    {"wall", {{0, 1, 2}, {0, 1, 3}, {6, 7, 9}}}});
    }
}

TEST_F(UnstructuredCgnsGridTest, TheDeclaredNodeCountIsTheLoadsReadWithoutLoading)
{
    Zone second = TypedTetrahedra({Range("wall", 6, 6)});
    WriteBases(QStringLiteral("flow-part1.cgns"), {CCgnsWriter::MakeBase({TypedTetrahedra({})})});
    WriteBases(QStringLiteral("flow-part2.cgns"), {CCgnsWriter::MakeBase({second})});
    const QString layout =
        WriteText(QStringLiteral("flow.fvlayout"), "FIELDVIEW LAYOUT 1\nflow-part1.cgns\nflow-part2.cgns\n");
    // Its declared size is sound and its last node number is not, so the count can be told before
    // the load and the load is refused.
    Zone beyond = CUnstructuredCgnsWriter::TwoTetrahedra();
    beyond.sections[0].connectivity.back() = 9;
    Zone flat = CUnstructuredCgnsWriter::Hexahedron();
    flat.twoCoordinates = true;
    struct SCase
    {
        const char *name;
        QString path;
        // Before any load, and what the load gives.
        qint64 declared;
        qint64 loaded;
    };
    const SCase cases[] = {
        {"one file", Write(QStringLiteral("mixed.cgns"), CUnstructuredCgnsWriter::MixedSections()), 6, 6},
        {"a layout's files", layout, 10, 10},
        // The zone's word, which its load then refuses: a failed load is
        // tried again, as the count that loads.
        {"a node beyond the zone", Write(QStringLiteral("beyond.cgns"), beyond), 5, 0},
        {"two coordinates", Write(QStringLiteral("flat.cgns"), flat), 0, 0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = StorageFor(c.path);
        // Asked before anything is loaded; for the layout it is the sum over its two parts, 5 + 5.
        EXPECT_EQ(grid->GetDeclaredNodeCount(), c.declared);
        // Where a count is given, asking for it must not have loaded the grid. The case that
        // declares 0 is not held to this.
        if (c.declared != 0) {
            EXPECT_EQ(grid->GetLoadedBytes(), 0);
        }
        // This getter loads the grid. From here on the declared count has to follow what was
        // loaded: for the node beyond the zone it falls from 5 to 0.
        EXPECT_EQ(grid->GetNodeCount(), c.loaded);
        EXPECT_EQ(grid->GetDeclaredNodeCount(), c.loaded);
        // Unloading frees the data but must not bring back the count from before the load.
        grid->Unload();
        EXPECT_EQ(grid->GetDeclaredNodeCount(), c.loaded);
    }
}

TEST_F(UnstructuredCgnsGridTest, ZoneCountsAreCachedPerFileBaseAndZone)
{
    const QString path = Write(QStringLiteral("mixed.cgns"), CUnstructuredCgnsWriter::MixedSections());
    TFileStampedCache<SCgnsZoneCounts> &cache = CGridFileCaches::Instance().ZoneCounts();
    const QString key = CGridFileCaches::ZoneCountKey(path, 1, 1);
    // Makes sure that the entry looked up below comes from this load.
    cache.Clear();
    auto grid = StorageFor(path);
    // Loads the grid, which stores the counts. The 19 entries compared below are 2 * (1 + 3) = 8
    // for the triangles, 1 + 5 = 6 for the pyramid and 1 + 4 = 5 for the tetrahedron, a type code
    // before each.
    ASSERT_EQ(grid->GetNodeCount(), 6);
    // The data of the MIXED sections, which are read whole: the two
    // triangles' type codes and nodes, then the pyramid's and the
    // tetrahedron's, 19 entries.
    EXPECT_EQ(cache.Find(key, SFileStamp::Of(path)), (SCgnsZoneCounts{6, 2, 3, 19}));
}

TEST_F(UnstructuredCgnsGridTest, AFirstReadOfOneFileOpensItOnce)
{
    const QString path = Write(QStringLiteral("once.cgns"), CUnstructuredCgnsWriter::MixedSections());
    // Without counts and metadata the load has to learn them itself, within the one time it may
    // open the file.
    CGridFileCaches::Instance().ZoneCounts().Clear();
    ClearCgnsMetadataCache();
    // The file's type is known, as after it was chosen; its zone counts
    // are not.
    ASSERT_NE(DetectGridFileType(path, false, true), 0);
    auto grid = StorageFor(path);
    // Taken after the type was detected and the grid made, so that what these opened is not
    // counted and the difference is the load's alone.
    const qint64 opens = CCgnsFile::OpenCount();
    ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
    EXPECT_EQ(CCgnsFile::OpenCount(), opens + 1);
    EXPECT_EQ(grid->GetNodeCount(), 6);
    EXPECT_EQ(grid->GetCellCount(), 2);
}

// The cell count is the one expected after the load, not the one planted in the cache.
struct SStaleCase
{
    const char *name;
    SCgnsZoneCounts counts;
    qint32 state;
    const char *message;
    qint64 cells;
};

TEST_F(UnstructuredCgnsGridTest, StaleZoneCountsAreCaughtWhileReading)
{
    // The file holds 6 vertices and 2 cells. Counts that are too small must fail before anything
    // is written past the end: with room for 1 cell, the second, cell 1, is the one refused. One
    // cell too many is harmless and ends in a warning with the count corrected to 2. The last case
    // is 1 << 31 = 2147483648, one more than a signed 32-bit number holds.
    const SStaleCase cases[] = {
        {"fewer cells", {6, 1, 3}, LoadStateFailed, "CGNS cell overflow: cell 1 exceeds the 1 cells allocated", 0},
        {"fewer vertices", {5, 2, 3}, LoadStateFailed,
         "zone declares 6 vertices at offset 0, but only 5 were allocated", 0},
        {"more cells", {6, 3, 3}, LoadStateLoaded,
         "CGNS count mismatch: allocated 6 vertices / 3 cells, read 6 / 2.", 2},
        {"more cells than 32 bits number", {6, qint64(1) << 31, 3}, LoadStateFailed,
         "holds 2147483648 cells, more than the 2147483647 that can be read", 0},
    };
    CScopedDebugLevel level(2);
    for (const SStaleCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path =
            Write(QStringLiteral("%1.cgns").arg(c.name), CUnstructuredCgnsWriter::MixedSections());
        CGridFileCaches::Instance().ZoneCounts().Store(CGridFileCaches::ZoneCountKey(path, 1, 1),
                                                       SFileStamp::Of(path), c.counts);
        auto grid = StorageFor(path);
        CCapturedMessages messages;
        EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), c.state);
        EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.message)))
            << messages.Warnings().join('\n').toStdString();
        EXPECT_EQ(grid->GetCellCount(), c.cells);
        // Table cells beyond those read hold no nodes.
        std::vector<qint64> nodes{1};
        // In the case of too many cells the table may keep the room made for the third, which must
        // read as a cell without nodes.
        for (qint64 e = c.cells; e < grid->GetElementTableSize(); ++e)
            EXPECT_EQ(grid->GetElementNodes(e, nodes), 0) << "cell " << e;
    }
}

TEST_F(UnstructuredCgnsGridTest, StaleIndexCountsStillReadTheCells)
{
    struct SCase
    {
        const char *name;
        std::function<Zone()> zone;
        SCgnsZoneCounts counts;
        std::vector<SExpectedCell> cells;
    };
    const std::vector<SExpectedCell> mixedCells = {{5, {0, 1, 2, 3, 4}}, {4, {1, 2, 4, 5}}};
    // The fourth count is the number of connectivity entries. The true ones are 2 * 4 = 8 for the
    // tetrahedra and 19 for the mixed zone. Unlike the vertex and cell counts, a wrong one must
    // not fail the load, not even 1 << 60, which no memory could hold.
    const SCase cases[] = {
        {"typed, fewer entries", &CUnstructuredCgnsWriter::TwoTetrahedra, {5, 2, 3, 7}, kTwoTetrahedra},
        {"typed, more entries", &CUnstructuredCgnsWriter::TwoTetrahedra, {5, 2, 3, 9}, kTwoTetrahedra},
        {"typed, beyond the memory", &CUnstructuredCgnsWriter::TwoTetrahedra, {5, 2, 3, qint64(1) << 60},
         kTwoTetrahedra},
        {"mixed, fewer entries", &CUnstructuredCgnsWriter::MixedSections, {6, 2, 3, 10}, mixedCells},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const Zone zone = c.zone();
        const QString path = Write(QStringLiteral("%1.cgns").arg(c.name), zone);
        CGridFileCaches::Instance().ZoneCounts().Store(CGridFileCaches::ZoneCountKey(path, 1, 1),
                                                       SFileStamp::Of(path), c.counts);
        auto grid = StorageFor(path);
        // Asserted before the cells are compared, so that a refusal is reported as such and not as
        // missing cells.
        ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
        ASSERT_EQ(grid->GetCellCount(), static_cast<qint64>(c.cells.size()));
        std::vector<qint64> nodes;
        for (size_t e = 0; e < c.cells.size(); ++e) {
            EXPECT_EQ(grid->GetElementType(static_cast<qint64>(e)), c.cells[e].elementType);
            grid->GetElementNodes(static_cast<qint64>(e), nodes);
            EXPECT_EQ(nodes, c.cells[e].nodes);
        }
    }
}

TEST_F(UnstructuredCgnsGridTest, VerticesNoFileHoldsAreAtTheOrigin)
{
    const Zone zone = CUnstructuredCgnsWriter::MixedSections();
    const QString path = Write(QStringLiteral("short.cgns"), zone);
    // A stale count: 1000 vertices allocated, 6 read.
    CGridFileCaches::Instance().ZoneCounts().Store(CGridFileCaches::ZoneCountKey(path, 1, 1), SFileStamp::Of(path),
                                                   SCgnsZoneCounts{1000, 2, 3});
    auto grid = StorageFor(path);
    ASSERT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
    // The node count remains the one allocated, unlike the cell count, which falls to the cells
    // read when the cache gave too many.
    ASSERT_EQ(grid->GetNodeCount(), 1000);
    // The last vertex the file does hold, next to the first that must be at the origin.
    EXPECT_EQ(grid->GetNode(5), zone.nodes[5]);
    for (qint64 n = 6; n < 1000; ++n)
        ASSERT_EQ(grid->GetNode(n), DVector3D()) << n;
}

struct SOversizeCase
{
    const char *name;
    // Needs no file name, since the builders pick their own; a series needs several.
    std::function<QString(UnstructuredCgnsGridTest &)> write;
    qint32 state;
    const char *message;
};

// Makes the zone and coordinate nodes of the file, of a zone of `cells`
// cells, declare that many vertices without storing them.
bool DeclareUnstoredVertices(const QString &path, qint32 vertices, qint32 cells)
{
    // The three counts of the zone are replaced as a whole, so the caller passes the number of
    // cells for it to stay as it was. The coordinate arrays are then redeclared with the same
    // vertex count, so that zone and arrays agree and only the data actually stored falls short.
    bool ok = CCgnsNodeEditor::WriteIntegers(path, "/Base/Zone", {1, 3}, {vertices, cells, 0});
    for (const char *axis : {"X", "Y", "Z"})
        ok = ok && CCgnsNodeEditor::DeclareReals(path, QByteArray("/Base/Zone/GridCoordinates/Coordinate") + axis,
                                                 {vertices});
    return ok;
}

// Two tetrahedra whose zone and coordinate nodes declare 30 million
// vertices the file does not store: a few kilobytes of data, in a sparse
// file as large as one that could hold them.
QString DeclareVertices(UnstructuredCgnsGridTest &t)
{
    const QString path = t.Write(QStringLiteral("declared.cgns"), CUnstructuredCgnsWriter::TwoTetrahedra());
    const qint32 vertices = 30000000;
    QFile file(path);
    // The file grows to 30000000 * 8 = 240000000 bytes. Its size alone then no longer rules out an
    // array of that length, which leaves the memory limit to refuse the zone.
    EXPECT_TRUE(DeclareUnstoredVertices(path, vertices, 2) && file.resize(vertices * qint64(sizeof(double))));
    return path;
}

// A layout of two copies of the mixed zone whose cached counts are given.
QString CachedSeries(UnstructuredCgnsGridTest &t, const SCgnsZoneCounts &counts)
{
    // Both parts get the same counts, so the totals of the series are twice those given: {6,
    // 5000000, 3} makes 12 vertices and 10000000 cells.
    for (const QString &name : {QStringLiteral("part1.cgns"), QStringLiteral("part2.cgns")}) {
        const QString path = t.Write(name, CUnstructuredCgnsWriter::MixedSections());
        CGridFileCaches::Instance().ZoneCounts().Store(CGridFileCaches::ZoneCountKey(path, 1, 1),
                                                       SFileStamp::Of(path), counts);
    }
    // The counts were stored for the parts and not for this layout, so a load reaches them by way
    // of the files it lists.
    return t.WriteText(QStringLiteral("parts.fvlayout"), "FIELDVIEW LAYOUT 1\npart1.cgns\npart2.cgns\n");
}

TEST_F(UnstructuredCgnsGridTest, DeclaredSizesAreCheckedBeforeAnythingIsAllocated)
{
    // 30000000 vertices of three doubles are 720000000 bytes, the 686.6 MB of the first message.
    // In the second, 10000000 cells take 228.9 MB, which is 24 bytes each. In the third, two parts
    // of 1 << 62 vertices add up to 1 << 63, one more than a signed 64-bit number holds, so the
    // sum itself has to be checked.
    const SOversizeCase cases[] = {
        {"vertices beyond the memory limit", &DeclareVertices, LoadStateOutOfMemory,
         "failed to assign memory of the zone's 30000000 vertices, 2 cells and 8 node numbers: they take 686.6 MB, "
         "more than the 64.0 MB the Memory Limit leaves"},
        {"cells beyond the memory limit",
         [](UnstructuredCgnsGridTest &t) { return CachedSeries(t, {6, 5000000, 3}); }, LoadStateOutOfMemory,
         "failed to assign memory of the zone's 12 vertices and 10000000 cells: they take 228.9 MB, more than the "
         "64.0 MB the Memory Limit leaves"},
        {"vertex counts beyond 64 bits",
         [](UnstructuredCgnsGridTest &t) { return CachedSeries(t, {qint64(1) << 62, 2, 3}); }, LoadStateFailed,
         "holds more vertices or cells than can be counted"},
    };
    CScopedDebugLevel level(2);
    // 64 << 20 bytes are the 64.0 MB the messages speak of. TearDown takes the limit away again,
    // also when the test fails.
    CMemoryManager::Instance().SetMemoryLimit(64 << 20);
    for (const SOversizeCase &c : cases) {
        SCOPED_TRACE(c.name);
        auto grid = StorageFor(c.write(*this));
        CCapturedMessages messages;
        EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), c.state);
        EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.message)))
            << messages.Warnings().join('\n').toStdString();
        // Not one array may exist: the sizes are compared with the limit before the first is
        // allocated.
        EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
        EXPECT_EQ(grid->GetCellCount(), 0);
    }
}

struct SUnstoredVerticesCase
{
    const char *name;
    std::function<Zone()> zone;
    // The zone's true number of cells, which the edit writes back beside the false number of
    // vertices.
    qint32 cells;
    CCgnsWriter::EFormat format;
};

TEST_F(UnstructuredCgnsGridTest, VerticesTheCoordinateArraysDoNotStoreAreRefusedBeforeAllocating)
{
    const SUnstoredVerticesCase cases[] = {
        {"mixed sections", &CUnstructuredCgnsWriter::MixedSections, 2, CCgnsWriter::EFormat::Hdf5},
        {"mixed sections in ADF", &CUnstructuredCgnsWriter::MixedSections, 2, CCgnsWriter::EFormat::Adf},
        {"typed sections", &CUnstructuredCgnsWriter::TwoTetrahedra, 2, CCgnsWriter::EFormat::Hdf5},
    };
    // No memory limit is set: the budget would take the arrays.
    const qint32 vertices = 300000000;
    CScopedDebugLevel level(2);
    TFileStampedCache<SCgnsZoneCounts> &cache = CGridFileCaches::Instance().ZoneCounts();
    for (const SUnstoredVerticesCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QStringLiteral("%1.cgns").arg(c.name), c.zone(), c.format);
        // Asserted before the limited run, because a file left as it was written would simply
        // load.
        ASSERT_TRUE(DeclareUnstoredVertices(path, vertices, c.cells));
        // Leaves the load no counts to start from, and makes the check at the end show what this
        // load stored.
        cache.Clear();
        // Three arrays of that many reals would not fit the child's address
        // space.
        EXPECT_TRUE(RunUnderAddressLimit([&] {
            // Captured where the load runs; the checks in this block belong to the limited run as
            // well.
            CCapturedMessages messages;
            auto grid = StorageFor(path);
            EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateFailed);
            EXPECT_TRUE(messages.AnyContains(QStringLiteral("failed to read vertices coordinates from CGNS file: zone "
                                                            "'Zone' in base 'Base': CoordinateX of zone 'Zone' in base "
                                                            "'Base' declares 300000000 values, more than the file "
                                                            "holds")))
                << messages.Warnings().join('\n').toStdString();
            EXPECT_EQ(grid->GetNodeCount(), 0);
            EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
            EXPECT_EQ(grid->GetCellCount(), 0);
            EXPECT_EQ(grid->GetIndexArrayCount(), 0);
            // The declared sizes of a refused zone must not be kept as its counts.
            EXPECT_FALSE(cache.Find(CGridFileCaches::ZoneCountKey(path, 1, 1), SFileStamp::Of(path)).has_value());
        }));
    }
}

// Files of a few kilobytes whose zone takes gigabytes, its coordinates or
// connectivity in chunks never written or its connectivity deflated twice:
// read where the address space may grow by less, each is refused before any
// of the zone is allocated, saying what the whole asks for and what the
// limit leaves.
TEST_F(UnstructuredCgnsGridTest, ZonesOfGigabytesAreRefusedUnderTheAddressSpaceLimitBeforeAllocating)
{
    // Without a limit on the address space these loads would be free to ask for the gigabytes, so
    // the test is skipped where none can be set.
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    CScopedDebugLevel level(2);
    int n = 0;
    for (const CLargeDeclaredCgnsFiles::SRefused &c : CLargeDeclaredCgnsFiles::Refused()) {
        SCOPED_TRACE(c.name);
        // Gives a numbered path and no file; the case writes it in the next step.
        const QString path = Missing(QStringLiteral("large%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        // Under 65536 bytes on disk, which shows that the gigabytes are in what the file declares
        // and not in what it stores.
        EXPECT_LT(QFileInfo(path).size(), 64 << 10);
        CGridFileCaches::Instance().ZoneCounts().Clear();
        EXPECT_TRUE(RunUnderAddressLimit(
            [&] {
                CCapturedMessages messages;
                CCgnsReadRefusal refusal;
                auto grid = StorageFor(path);
                // The state belongs to the case, and so do the start of the reason and the room
                // the run is given. The end of the reason, which blames the address-space limit,
                // is the same for all.
                EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), c.state);
                EXPECT_TRUE(refusal.Reason().startsWith(c.reason)) << refusal.Reason().toStdString();
                EXPECT_TRUE(refusal.Reason().endsWith("this process's address-space limit (ulimit -v) leaves"))
                    << refusal.Reason().toStdString();
                // This text would mean that an allocation was tried and failed. The refusal has to
                // come from the comparison of sizes made before.
                EXPECT_FALSE(messages.AnyContains(QStringLiteral("cannot be allocated")))
                    << messages.Warnings().join('\n').toStdString();
                // Nothing of the zone was allocated.
                EXPECT_EQ(grid->GetIndexArrayCount(), 0);
                EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
                EXPECT_EQ(grid->GetCellCount(), 0);
            },
            c.room));
    }
}

// Coordinates in chunks that the limit leaves room for are read whole: the
// arrays the grid already holds are not asked for again while their chunks
// are read.
TEST_F(UnstructuredCgnsGridTest, ChunkedCoordinatesWithinTheAddressSpaceLimitAreRead)
{
    // A run without a limit would load the file in any case and prove nothing about the room it
    // took.
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    const QString path = Missing(QStringLiteral("fits.cgns"));
    // 213 MB of coordinates where 256 MiB are left.
    constexpr qint32 kVertices = 8900000;
    // Three doubles for each of 8900000 vertices are 213600000 bytes. Asked for a second time they
    // would make 427200000, which is more than the 1 << 28 = 268435456 bytes of room given below;
    // the load succeeds only if they are counted once.
    ASSERT_TRUE(CLargeDeclaredCgnsFiles::WriteUnwrittenVertices(path, kVertices));
    CGridFileCaches::Instance().ZoneCounts().Clear();
    EXPECT_TRUE(RunUnderAddressLimit(
        [&] {
            CCgnsReadRefusal refusal;
            auto grid = StorageFor(path);
            // The reason is printed on failure because a refusal for lack of room is told there.
            EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded) << refusal.Reason().toStdString();
            EXPECT_EQ(grid->GetNodeCount(), kVertices);
        },
        qint64(1) << 28));
}

struct SRefusedCase
{
    const char *name;
    std::function<Zone()> zone;
    const char *message;
};

TEST_F(UnstructuredCgnsGridTest, RefusedTypedZonesLeaveNothingLoaded)
{
    // The zone has elements 1 to 8 and vertices 1 to 5, and the cases step over each end of both.
    // For the large section the wrong number sits in the first entry, in the middle and in the
    // last one, so that each piece of a read made in several has to check its numbers.
    const SRefusedCase cases[] = {
        {"range beyond the zone", [] { return TypedTetrahedra({Range("wall", 7, 12)}); },
         "CGNS boundary condition wall names elements 7 to 12 outside the elements 1 to 8"},
        {"range before the zone", [] { return TypedTetrahedra({Range("wall", 0, 3)}); },
         "names elements 0 to 3 outside"},
        // Boundaries at vertices and as lists are read (CCgnsFaceSectionsTest);
        // vertices and elements outside the zone are not.
        {"boundary at vertices beyond the zone",
         [] {
             Zone zone = TypedTetrahedra({Range("wall", 3, 9)});
             // Turns the range 3 to 9 from elements into vertices. The message must then speak of
             // the zone's 5 vertices and not of its 8 elements.
             zone.boundaryConditions[0].location = CCgnsFile::kLocationVertex;
             return zone;
         },
         "CGNS boundary condition wall names vertices outside the 5 vertices of zone 'Zone' in base 'Base'"},
        {"point list beyond the zone",
         [] {
             // Elements 3 and 4 exist, so the message has to name 9, the entry that does not.
             Zone zone = TypedTetrahedra({Condition{"wall", CCgnsFile::kPointList, CCgnsFile::kLocationFaceCenter,
                                                    {3, 4, 9}}});
             return zone;
         },
         "CGNS boundary condition wall names element 9 outside the elements 1 to 8"},
        {"face node beyond the zone",
         [] {
             Zone zone = TypedTetrahedra({Range("wall", 3, 3)});
             // The second node of element 3, which is the very face the condition names.
             zone.sections[1].connectivity[1] = 6;
             return zone;
         },
         "CGNS element node 6 lies outside the 5 vertices of zone 'Zone' in base 'Base'"},
        {"cell node 0",
         [] {
             Zone zone = TypedTetrahedra({});
             // The first node of the second tetrahedron, so the check has to go beyond the first
             // cell.
             zone.sections[0].connectivity[4] = 0;
             return zone;
         },
         "CGNS element node 0 lies outside the 5 vertices of zone 'Zone' in base 'Base'"},
        {"large section node 0 first", [] { return LargeSectionWith(0, 0); },
         "CGNS element node 0 lies outside the 1000 vertices"},
        {"large section node beyond in the middle",
         [] { return LargeSectionWith(2 * kLargeSectionTetrahedra + 1, 1001); },
         "CGNS element node 1001 lies outside the 1000 vertices"},
        {"large section node beyond last", [] { return LargeSectionWith(4 * kLargeSectionTetrahedra - 1, 1002); },
         "CGNS element node 1002 lies outside the 1000 vertices"},
    };
    for (const SRefusedCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Written with a base of its own, which keeps the boundary conditions of the zone with it.
        auto grid = StorageFor(WriteBases(QStringLiteral("%1.cgns").arg(c.name), {CCgnsWriter::MakeBase({c.zone()})}));
        CCapturedMessages messages;
        EXPECT_EQ(CMemoryManager::Instance().Load(grid.get()), LoadStateFailed);
        EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.message)))
            << messages.Warnings().join('\n').toStdString();
        EXPECT_EQ(grid->GetNodeCount(), 0);
        EXPECT_EQ(grid->GetCellCount(), 0);
        EXPECT_EQ(grid->GetIndexArrayCount(), 0);
        // The boundaries go too: cases that fail in the cells must not leave the names of faces
        // behind.
        EXPECT_TRUE(grid->GetBoundaryNames().isEmpty());
        EXPECT_EQ(grid->GetCoordinateArray(0), nullptr);
    }
}

TEST_F(UnstructuredCgnsGridTest, TruncatedFilesAndBrokenLayoutsAreRefused)
{
    const QString whole = Write(QStringLiteral("whole.cgns"), CUnstructuredCgnsWriter::MixedSections());
    QFile file(whole);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    // Half the bytes of a valid file, so it still begins like one.
    const QString truncated = WriteText(QStringLiteral("truncated.cgns"), bytes.left(bytes.size() / 2));
    // The first file of this layout is valid and the second does not exist. The whole series must
    // be refused, without keeping the part that could be read.
    const QString layout = WriteText(QStringLiteral("broken.fvlayout"), "FIELDVIEW LAYOUT 1\nwhole.cgns\ngone.cgns\n");
    for (const QString &path : {truncated, layout}) {
        SCOPED_TRACE(path.toStdString());
        auto grid = StorageFor(path);
        CCapturedMessages messages;
        // The two files may be refused with different states; it matters here that neither counts
        // as loaded.
        EXPECT_NE(CMemoryManager::Instance().Load(grid.get()), LoadStateLoaded);
        EXPECT_EQ(grid->GetNodeCount(), 0);
        EXPECT_EQ(grid->GetCellCount(), 0);
        EXPECT_TRUE(grid->GetBoundaryNames().isEmpty());
    }
}

} // namespace

TEST_F(UnstructuredCgnsGridTest, ReadingTheGridPrimesTheMetadataCache)
{
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase({CUnstructuredCgnsWriter::TwoTetrahedra()});
    // A Mach number in the base, which the load of the grid does not need and which is asked for
    // separately below.
    base.flow.referenceState = {CCgnsWriter::Array("Mach", {0.6})};
    const QString path = WriteBases(QStringLiteral("primed.cgns"), {base});
    // Cleared before the load, so the metadata found later can have come from that load alone.
    ClearCgnsMetadataCache();
    auto grid = StorageFor(path);
    // Loads the grid, and with it is expected to put the metadata of the file into the cache.
    ASSERT_EQ(grid->GetNodeCount(), 5);
    // Counted after the load, so that any further opening is due to the question about the
    // reference state.
    const qint64 opens = CCgnsFile::OpenCount();
    EXPECT_DOUBLE_EQ(GetCgnsReferenceState(path).Get(SCgnsReferenceState::Mach), 0.6);
    // No more openings than before means the Mach number was answered from the cache.
    EXPECT_EQ(CCgnsFile::OpenCount(), opens);
    // The cache is shared by the process and the file is deleted with the fixture's directory.
    ClearCgnsMetadataCache();
}
