// Grids as mesh converters write them: every unstructured zone, typed or
// MIXED, has the boundaries its file defines, read alike by the grid and by
// the boundary queries the imports ask, and each face section is found by
// its name too.
#include "io/cgns/boundaries/CgnsZoneBoundaryList.h"

#include "data/grid/CGridCGNS.h"
#include "data/grid/GridSectionFaces.h"
#include "data/memory/CMemoryManager.h"
#include "data/memory/IMemoryItem.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/detection/CGridFileCaches.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>

namespace {

// Loads one zone, counted from 1, through the memory manager. The grid is returned even when the
// load fails, so the caller has to check the state first.
std::unique_ptr<CGridCGNS> LoadZone(const QString &path, qint64 zone, qint32 &state)
{
    auto grid = std::make_unique<CGridCGNS>();
    grid->Init(path, zone, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
    state = CMemoryManager::Instance().Load(grid.get());
    return grid;
}

// Every face lies in one section: the sections, each found by its name,
// gather them all, and the query names the sections the grid finds faces
// in.
void ExpectFaceSectionsFound(CGridCGNS &grid, const QString &path, int zone)
{
    // The faces are totalled twice, once over the boundaries and once over the sections; equal
    // totals show that no face is missing from the sections or counted in two of them.
    qint64 boundaryFaces = 0;
    for (const GridBoundaryFaces &boundary : grid.GetBoundaryFaces(1))
        boundaryFaces += static_cast<qint64>(boundary.size());
    qint64 sectionFaces = 0;
    QSet<QString> sections;
    for (const SGridSectionFaces &section : grid.GetSectionFaces()) {
        // This owns the faces when they have to be put together for the call. The returned pointer
        // then points into it, so it must live as long as the pointer is used.
        std::shared_ptr<const GridBoundaryFaces> gathered;
        const GridBoundaryFaces *patch = FindBoundaryPatch(grid, section.name, gathered);
        ASSERT_NE(patch, nullptr) << section.name.toStdString();
        // A name that is no boundary's must be answered from the gathered faces. When a boundary
        // has the same name, the patch found may be that boundary, whose faces need not be the
        // section's, so the section's own runs are counted instead.
        if (!grid.GetBoundaryNames(1).contains(section.name)) {
            EXPECT_EQ(patch, gathered.get());
            sectionFaces += static_cast<qint64>(patch->size());
        } else {
            for (const SGridSectionFaces::SRun &run : section.runs)
                sectionFaces += run.count;
        }
        sections.insert(section.name);
    }
    EXPECT_EQ(sectionFaces, boundaryFaces);
    EXPECT_EQ(ReadCgnsFileBoundaries(path, zone).faceSections, sections);
    // A name that is neither a boundary's nor a section's gives null, not an empty patch.
    std::shared_ptr<const GridBoundaryFaces> none;
    EXPECT_EQ(FindBoundaryPatch(grid, QStringLiteral("NoSuchPatch"), none), nullptr);
}

} // namespace

TEST(CgnsZoneBoundaryListTest, ConvertedGridsHaveTheBoundariesTheirFilesDefine)
{
    QTemporaryDir dir;
    int n = 0;
    for (const CForeignCgnsFiles::SConverted &c : CForeignCgnsFiles::Converted()) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("converted%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        // Each file starts with empty caches, so that answers kept from an earlier case can't
        // stand in for reading this one.
        CGridFileCaches::Instance().Clear();
        QSet<QString> all;
        for (size_t z = 0; z < c.zones.size(); ++z) {
            SCOPED_TRACE(z);
            const int zone = static_cast<int>(z + 1);
            qint32 state = 0;
            const std::unique_ptr<CGridCGNS> grid = LoadZone(path, zone, state);
            ASSERT_EQ(state, LoadStateLoaded);
            EXPECT_EQ(grid->GetNodeCount(), c.nodes);
            EXPECT_EQ(grid->GetCellCount(), c.cells);
            // Every cell is linear, of its corners.
            for (qint64 e = 0; e < grid->GetCellCount(); ++e) {
                std::vector<qint64> nodes;
                grid->GetElementNodes(e, nodes);
                // Linear cells have 4 (tetrahedron), 5 (pyramid), 6 (prism) or 8 (hexahedron)
                // nodes. A quadratic tetrahedron that kept its mid-edge nodes would show up here
                // with 10.
                EXPECT_TRUE(nodes.size() == 4 || nodes.size() == 5 || nodes.size() == 6 || nodes.size() == 8)
                    << nodes.size();
            }
            // Faces are reduced to their corners as well: three for a triangle, four for a
            // quadrilateral.
            for (const GridBoundaryFaces &boundary : grid->GetBoundaryFaces(1))
                for (const auto &face : boundary)
                    EXPECT_TRUE(face.size() == 3 || face.size() == 4) << face.size();
            QStringList names;
            std::vector<qint64> faces;
            // Names and face counts are collected in the order the case lists them, and the grid
            // must match that order, not just the set.
            for (const SCgnsZoneBoundary &boundary : c.zones[z]) {
                names.append(boundary.name);
                faces.push_back(boundary.faces);
                all.insert(boundary.name);
            }
            EXPECT_EQ(grid->GetBoundaryNames(1), names);
            std::vector<qint64> read;
            for (const GridBoundaryFaces &boundary : grid->GetBoundaryFaces(1))
                read.push_back(static_cast<qint64>(boundary.size()));
            EXPECT_EQ(read, faces);
            ExpectFaceSectionsFound(*grid, path, zone);

            // The imports' queries name the same boundaries with their kinds.
            QSet<QString> zoneNames;
            ReadCgnsSections(path, zone, zoneNames);
            // The query fills a set, so order is left out here; it was checked on the grid above.
            EXPECT_EQ(zoneNames, QSet<QString>(names.begin(), names.end()));
            const SCgnsFileBoundaries queried = ReadCgnsFileBoundaries(path, zone);
            // The sizes are compared first because the loop looks up expected names only and would
            // not notice an extra one. A name missing from the answer reads as Untyped there.
            ASSERT_EQ(queried.kinds.size(), static_cast<int>(c.zones[z].size()));
            for (const SCgnsZoneBoundary &boundary : c.zones[z]) {
                SCOPED_TRACE(boundary.name.toStdString());
                EXPECT_EQ(queried.kinds.value(boundary.name, ECgnsBoundaryKind::Untyped), boundary.kind);
            }
        }
        QSet<QString> names;
        ReadCgnsZones(path, names);
        // A name used in several zones counts once, since both sides are sets gathered over the
        // whole file.
        EXPECT_EQ(names, all);
        // Asked without a zone number, the query answers for the file as a whole, so these three
        // are compared once per file, after its zones.
        const SCgnsFileBoundaries file = ReadCgnsFileBoundaries(path);
        EXPECT_EQ(file.overlap, c.overlap);
        EXPECT_EQ(file.faceless, c.faceless);
        EXPECT_EQ(file.cornersOnly, c.cornersOnly);
    }
}

TEST(CgnsZoneBoundaryListTest, ASectionSplitOverTwoConditionsGathersTheFacesOfBoth)
{
    QTemporaryDir dir;
    // The first case only gives the variable a value; the loop then picks the wanted case by its
    // name, wherever it stands in the list.
    CForeignCgnsFiles::SConverted split = CForeignCgnsFiles::Converted().front();
    for (const CForeignCgnsFiles::SConverted &c : CForeignCgnsFiles::Converted()) {
        if (QLatin1String(c.name) == QLatin1String("two conditions over one section"))
            split = c;
    }
    const QString path = dir.filePath(QStringLiteral("split.cgns"));
    ASSERT_TRUE(split.write(path));
    qint32 state = 0;
    const std::unique_ptr<CGridCGNS> grid = LoadZone(path, 1, state);
    ASSERT_EQ(state, LoadStateLoaded);
    // "Bottom" keeps two faces of SideFaces, "Sides" the other six.
    const QStringList names = grid->GetBoundaryNames(1);
    // Both boundaries must be there before indexOf is used below, where a missing name would give
    // -1. SideFaces must not be a boundary itself, or its faces would not need gathering.
    ASSERT_TRUE(names.contains("Bottom") && names.contains("Sides") && !names.contains("SideFaces"));
    // Sets make the comparison independent of the order in which the two boundaries' faces are
    // joined.
    std::set<std::vector<qint64>> expected;
    for (const QString &name : {QStringLiteral("Bottom"), QStringLiteral("Sides")}) {
        const GridBoundaryFaces &faces = grid->GetBoundaryFaces(1).at(static_cast<size_t>(names.indexOf(name)));
        expected.insert(faces.begin(), faces.end());
    }
    std::shared_ptr<const GridBoundaryFaces> gathered;
    const GridBoundaryFaces *patch = FindBoundaryPatch(*grid, QStringLiteral("SideFaces"), gathered);
    ASSERT_NE(patch, nullptr);
    // 2 faces from Bottom and 6 from Sides make 8. The size is checked apart from the sets, which
    // would hide a face gathered twice.
    EXPECT_EQ(patch->size(), 8u);
    EXPECT_EQ(std::set<std::vector<qint64>>(patch->begin(), patch->end()), expected);
}
