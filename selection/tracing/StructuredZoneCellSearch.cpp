#include "selection/tracing/StructuredZoneCellSearch.h"

#include "core/items/CItem.h"
#include "data/grid/CHexahedralCell.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"
#include "selection/tracing/CBlockBoxTree.h"
#include "selection/tracing/CBlockBoxTreeCache.h"
#include "selection/tracing/CBlockCellLocator.h"
#include "selection/tracing/IBlockCellTest.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <map>
#include <memory>
#include <utility>

namespace
{
constexpr double kTolerance = 1e-6;
// The cell test takes points up to the square root of the tolerance away from a cell: the boxes that
// prune the search are widened by that much.
constexpr double kBoxPad = 1e-3;

StructuredZoneCellSearch g_Search;
const bool kInstalled = (IZoneCellSearch::Install(&g_Search), true);

double &Component(DVector3D &v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

double Component(const DVector3D &v, int axis)
{
    return axis == 0 ? v.x : axis == 1 ? v.y : v.z;
}

// The nodes of cell n at offsets (0, 0, 0), (1, 0, 0), (1, 1, 0), (0, 1, 0),
// then the same one layer up; the step of each in-plane axis of a plane of
// quads. False when the zone has no cells (more than one flat axis).
bool CellNodes(qint64 n, const qint64 dims[3], qint64 nodes[8], int &flatAxis)
{
    const qint64 strides[3] = {1, dims[0], dims[0] * dims[1]};
    flatAxis = -1;
    int steps[3] = {0, 1, 2};
    for (int axis = 0; axis < 3; ++axis) {
        if (dims[axis] > 1)
            continue;
        if (flatAxis >= 0)
            return false;
        flatAxis = axis;
    }
    qint64 a = strides[0], b = strides[1], c = strides[2];
    if (flatAxis >= 0) {
        int in = 0;
        for (int axis = 0; axis < 3; ++axis) {
            if (axis != flatAxis)
                steps[in++] = axis;
        }
        a = strides[steps[0]];
        b = strides[steps[1]];
        c = 0;
    }
    const qint64 quad[4] = {n, n + a, n + a + b, n + b};
    for (int q = 0; q < 4; ++q) {
        nodes[q] = quad[q];
        nodes[q + 4] = quad[q] + c;
    }
    return true;
}
// Whether cell n holds the point (a cell of eight hole nodes never does).
bool CellHolds(qint64 n, const qint64 dims[3], const double *const xyz[3], ISolution *holes,
               const DVector3D &point)
{
    qint64 nodes[8];
    int flat = -1;
    if (!CellNodes(n, dims, nodes, flat))
        return false;
    DVector3D corners[8];
    DVector3D boxMin{1e300, 1e300, 1e300};
    DVector3D boxMax{-1e300, -1e300, -1e300};
    bool open = !holes;
    for (int c = 0; c < 8; ++c) {
        corners[c] = DVector3D{xyz[0][nodes[c]], xyz[1][nodes[c]], xyz[2][nodes[c]]};
        boxMin = DVector3D{std::min(boxMin.x, corners[c].x), std::min(boxMin.y, corners[c].y),
                           std::min(boxMin.z, corners[c].z)};
        boxMax = DVector3D{std::max(boxMax.x, corners[c].x), std::max(boxMax.y, corners[c].y),
                           std::max(boxMax.z, corners[c].z)};
        open = open || holes->GetValue(nodes[c]) == 1.0;
    }
    if (!open)
        return false;
    if (flat >= 0) {
        // A plane of one node along I, J or K lies across x, y or z: a
        // slab one unit each side of the point along that axis.
        for (int c = 0; c < 8; ++c)
            Component(corners[c], flat) = Component(point, flat) + (c < 4 ? -1.0 : 1.0);
        Component(boxMin, flat) = Component(point, flat) - 1.0;
        Component(boxMax, flat) = Component(point, flat) + 1.0;
    }
    if (point.x < boxMin.x - kBoxPad || point.x > boxMax.x + kBoxPad ||
        point.y < boxMin.y - kBoxPad || point.y > boxMax.y + kBoxPad ||
        point.z < boxMin.z - kBoxPad || point.z > boxMax.z + kBoxPad)
        return false;
    CHexahedralCell cell;
    cell.SetCorners(corners);
    SShapeWeights weights;
    double xi = 0, eta = 0, zeta = 0;
    return cell.Locate(kTolerance, point, weights, xi, eta, zeta);
}

// The zone's test of a cell for the structured locator.
class CZoneCellTest : public IBlockCellTest
{
public:
    CZoneCellTest(const qint64 dims[3], const double *const xyz[3], ISolution *holes) : m_pHoles(holes)
    {
        std::copy(dims, dims + 3, m_Dims);
        std::copy(xyz, xyz + 3, m_Xyz);
    }

    bool Holds(qint64 first, double x, double y, double z) const override
    {
        return CellHolds(first, m_Dims, m_Xyz, m_pHoles, DVector3D{x, y, z});
    }

private:
    qint64 m_Dims[3];
    const double *m_Xyz[3];
    ISolution *m_pHoles;
};

// The box tree of the zone's grid as it is now, from a cache of the zone's own.
std::shared_ptr<const CBlockBoxTree> ZoneTree(qint64 simulationId, qint64 zoneId, IGrid &grid,
                                              const double *const xyz[3], const CBlockCellLocator &locator)
{
    static QMutex mutex;
    static std::map<std::pair<qint64, qint64>, std::unique_ptr<CBlockBoxTreeCache>> caches;
    CBlockBoxTreeCache *cache = nullptr;
    {
        QMutexLocker lock(&mutex);
        std::unique_ptr<CBlockBoxTreeCache> &entry = caches[std::make_pair(simulationId, zoneId)];
        if (!entry)
            entry = std::make_unique<CBlockBoxTreeCache>();
        cache = entry.get();
    }
    return cache->Find(grid, xyz, locator);
}
} // namespace

qint64 StructuredZoneCellSearch::FindCell(qint64 simulationId, const CItem &zone, const DVector3D &point,
                                          const qint64 lo[3], const qint64 hi[3], double time)
{
    (void)kInstalled;
    IGrid *grid = CGridManager::Instance().getGrid(simulationId, zone.GetId(), -1, time);
    if (!grid)
        return kNoCell;
    const IVector3D d = zone.GetDimensions();
    const qint64 dims[3] = {d.i, d.j, d.k};
    // The node range of the cells whose first node lies within lo to hi; a range of every cell is searched
    // through the tree.
    qint64 range[6];
    bool empty = false, whole = true;
    int flatAxes = 0;
    for (int axis = 0; axis < 3; ++axis) {
        const qint64 first = dims[axis] == 1 ? 0 : std::max<qint64>(lo[axis], 0);
        const qint64 last = dims[axis] == 1 ? 0 : std::min(hi[axis], dims[axis] - 2);
        flatAxes += dims[axis] == 1;
        empty = empty || first > last;
        whole = whole && first == 0 && last == std::max<qint64>(dims[axis] - 2, 0);
        range[2 * axis] = first;
        range[2 * axis + 1] = dims[axis] == 1 ? 0 : last + 1;
    }
    qint64 found = kNoCell;
    if (!empty && flatAxes <= 1 && dims[0] > 0 && dims[1] > 0 && dims[2] > 0 &&
        dims[0] * dims[1] * dims[2] <= grid->GetNodeCount()) {
        DVector3D first;
        grid->GetNodeInto(0, first); // loads the coordinates
        const double *xyz[3] = {grid->GetCoordinateArray(0), grid->GetCoordinateArray(1),
                                grid->GetCoordinateArray(2)};
        if (xyz[0] && xyz[1] && xyz[2]) {
            ISolution *holes = nullptr;
            const qint64 holeId = CVariableManager::Instance()->FindByName(simulationId, QStringLiteral("Hole"), 1);
            if (holeId != -1)
                holes = CSolutionManager::Instance().GetSolution(holeId, simulationId, zone.GetId(), time,
                                                                 IVector3D::Set(1, 1, 1),
                                                                 IVector3D::Set(32000, 32000, 32000));
            const CZoneCellTest test(dims, xyz, holes);
            const CBlockCellLocator locator(xyz[0], xyz[1], xyz[2], d, &test, kBoxPad);
            const std::shared_ptr<const CBlockBoxTree> tree =
                whole ? ZoneTree(simulationId, zone.GetId(), *grid, xyz, locator) : nullptr;
            // Without the tree the range's first cell goes first, as in the bisection: a hinted range starts
            // at the hint's cell, which mostly holds the point.
            const qint64 start = range[0] + dims[0] * (range[2] + dims[1] * range[4]);
            qint64 cell = start;
            if (tree)
                cell = tree->Locate(locator, point.x, point.y, point.z);
            else if (!test.Holds(start, point.x, point.y, point.z))
                cell = locator.LocateInRange(point.x, point.y, point.z, range[0], range[1], range[2], range[3],
                                             range[4], range[5]);
            found = cell == CBlockCellLocator::kNotFound ? kNoCell : cell;
            if (holes)
                holes->Dispose();
        }
    }
    grid->Dispose();
    return found;
}
