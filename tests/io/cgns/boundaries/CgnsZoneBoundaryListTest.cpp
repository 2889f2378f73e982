// Grids as mesh converters write them: every unstructured zone, typed or
// MIXED, has the boundaries its file defines, read alike by the grid and by
// the boundary queries the imports ask.
#include "io/cgns/boundaries/CgnsZoneBoundaryList.h"

#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryManager.h"
#include "data/memory/IMemoryItem.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/detection/CGridFileCaches.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>

namespace {

std::unique_ptr<CGridCGNS> LoadZone(const QString &path, qint64 zone, qint32 &state)
{
    auto grid = std::make_unique<CGridCGNS>();
    grid->Init(path, zone, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
    state = CMemoryManager::Instance().Load(grid.get());
    return grid;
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
                EXPECT_TRUE(nodes.size() == 4 || nodes.size() == 5 || nodes.size() == 6 || nodes.size() == 8)
                    << nodes.size();
            }
            for (const GridBoundaryFaces &boundary : grid->GetBoundaryFaces(1))
                for (const auto &face : boundary)
                    EXPECT_TRUE(face.size() == 3 || face.size() == 4) << face.size();
            QStringList names;
            std::vector<qint64> faces;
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

            // The imports' queries name the same boundaries with their kinds.
            QSet<QString> zoneNames;
            ReadCgnsSections(path, zone, zoneNames);
            EXPECT_EQ(zoneNames, QSet<QString>(names.begin(), names.end()));
            const SCgnsFileBoundaries queried = ReadCgnsFileBoundaries(path, zone);
            ASSERT_EQ(queried.kinds.size(), static_cast<int>(c.zones[z].size()));
            for (const SCgnsZoneBoundary &boundary : c.zones[z]) {
                SCOPED_TRACE(boundary.name.toStdString());
                EXPECT_EQ(queried.kinds.value(boundary.name, ECgnsBoundaryKind::Untyped), boundary.kind);
            }
        }
        QSet<QString> names;
        ReadCgnsZones(path, names);
        EXPECT_EQ(names, all);
        const SCgnsFileBoundaries file = ReadCgnsFileBoundaries(path);
        EXPECT_EQ(file.overlap, c.overlap);
        EXPECT_EQ(file.faceless, c.faceless);
        EXPECT_EQ(file.cornersOnly, c.cornersOnly);
    }
}
