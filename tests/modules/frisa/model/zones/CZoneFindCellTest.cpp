// A zone's cell search over a skewed block registered as the readers do.
#include "modules/frisa/model/zones/CZone.h"

#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

namespace
{
constexpr qint64 kZoneId = 1;
const IVector3D kDims{4, 4, 4};

// Node (i, j, k) of the sheared block; every cell is the same parallelepiped.
DVector3D Skewed(double i, double j, double k)
{
    return DVector3D::Set(i + 0.4 * j, j + 0.3 * k, k + 0.2 * i);
}

// The node indices of a node position of the sheared block.
IVector3D NodeOf(const DVector3D &p)
{
    const double i = (p.x - 0.4 * p.y + 0.12 * p.z) / 1.024;
    const double k = p.z - 0.2 * i;
    const double j = p.y - 0.3 * k;
    return IVector3D::Set(qint64(std::lround(i)), qint64(std::lround(j)), qint64(std::lround(k)));
}

qint64 CellIndex(qint64 i, qint64 j, qint64 k)
{
    return i + kDims.i * (j + kDims.j * k);
}

// The scene's block bound to a zone of the same ids; a "Hole" variable is
// added first when one is given.
struct SZoneScene
{
    explicit SZoneScene(const std::function<bool(const IVector3D &)> &hole = nullptr)
    {
        if (hole)
            scene.AddVariable(QStringLiteral("Hole"),
                              [hole](const DVector3D &p) { return hole(NodeOf(p)) ? 0.0 : 1.0; });
        // The scene places nodes by 1-based indices.
        scene.AddBlock(kZoneId, kDims, [](qint64 i, qint64 j, qint64 k) {
            return Skewed(double(i - 1), double(j - 1), double(k - 1));
        });
        zone.SetSimulationId(scene.SimulationId());
        zone.SetId(kZoneId);
        zone.SetDimensions(kDims);
    }

    qint64 Find(const DVector3D &p) const
    {
        return zone.FindCell(p.x, p.y, p.z, 0, kDims.i - 1, 0, kDims.j - 1, 0, kDims.k - 1, -1.0);
    }

    CDerivedDataScene scene;
    CZone zone;
};

TEST(CZoneFindCellTest, FindsTheCellOfPointsInASkewedBlock)
{
    SZoneScene s;
    struct Case
    {
        DVector3D at;
        qint64 cell;
    };
    const Case cases[] = {
        {Skewed(0.5, 0.5, 0.5), CellIndex(0, 0, 0)},
        {Skewed(2.5, 1.5, 0.5), CellIndex(2, 1, 0)},
        {Skewed(2.9, 2.9, 2.9), CellIndex(2, 2, 2)},
        {Skewed(0.1, 2.2, 1.7), CellIndex(0, 2, 1)},
        // On the face shared by cells (0, 1, 1) and (1, 1, 1), and on the
        // edge shared by four: the lowest cell.
        {Skewed(1.0, 1.5, 1.5), CellIndex(0, 1, 1)},
        {Skewed(2.0, 2.0, 0.5), CellIndex(1, 1, 0)},
        {Skewed(-0.5, 1.5, 1.5), CZone::kNoCell},
        {Skewed(1.5, 1.5, 3.5), CZone::kNoCell},
    };
    for (const Case &c : cases)
        EXPECT_EQ(s.Find(c.at), c.cell) << c.at.x << " " << c.at.y << " " << c.at.z;
}

TEST(CZoneFindCellTest, PassesOverACellOnlyWhenAllItsCornersAreHoles)
{
    const auto firstCell = [](const IVector3D &n) { return n.i <= 1 && n.j <= 1 && n.k <= 1; };
    struct Case
    {
        std::function<bool(const IVector3D &)> hole;
        DVector3D at;
        qint64 cell;
    };
    const Case cases[] = {
        {firstCell, Skewed(0.5, 0.5, 0.5), CZone::kNoCell},
        // The neighbour shares the hole corners but has open ones.
        {firstCell, Skewed(1.5, 0.5, 0.5), CellIndex(1, 0, 0)},
        {[firstCell](const IVector3D &n) { return firstCell(n) && !(n.i == 1 && n.j == 1 && n.k == 1); },
         Skewed(0.5, 0.5, 0.5), CellIndex(0, 0, 0)},
        {[firstCell](const IVector3D &n) { return firstCell(n) && !(n.i == 0 && n.j == 0 && n.k == 0); },
         Skewed(0.5, 0.5, 0.5), CellIndex(0, 0, 0)},
    };
    for (const Case &c : cases) {
        SZoneScene s(c.hole);
        EXPECT_EQ(s.Find(c.at), c.cell) << c.at.x << " " << c.at.y << " " << c.at.z;
    }
}

TEST(CZoneFindCellTest, AStaleHintCellStillFindsThePoint)
{
    SZoneScene s;
    CItem *zone = s.scene.Simulation()->Add(TestModule::kBlockType, kZoneId);
    zone->SetItemType(CZone::kItemType);
    zone->SetDimensions(kDims);
    const DVector3D at = Skewed(2.5, 1.5, 0.5);
    const qint64 nodes = kDims.i * kDims.j * kDims.k;
    for (qint64 hint : {nodes, nodes + 17, nodes * 1000, qint64(-3), CZone::kNoCell - 1, CellIndex(3, 3, 3)}) {
        qint64 cell = hint;
        EXPECT_EQ(s.scene.Simulation()->LocatePointInZones(2, at.x, at.y, at.z, zone, cell, -1.0), zone) << hint;
        EXPECT_EQ(cell, CellIndex(2, 1, 0)) << hint;
    }
}
} // namespace
