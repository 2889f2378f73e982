#include "selection/tracing/StructuredZoneCellSearch.h"

#include "core/items/CItem.h"
#include "data/grid/CHexahedralCell.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <map>
#include <memory>
#include <tuple>
#include <vector>

namespace
{
constexpr double kTolerance = 1e-6;
// The box test keeps points within the accepted distance of a face.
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

constexpr qint64 kBrick = 8;

// The boxes of the zone's bricks of kBrick cells per axis, valid while the
// grid's coordinate arrays and node count stay the same.
struct SBrickBoxes
{
    const double *xyz[3] = {nullptr, nullptr, nullptr};
    qint64 dims[3] = {0, 0, 0};
    double corner[2] = {0, 0};
    qint64 bricks[3] = {0, 0, 0};
    std::vector<DVector3D> low;
    std::vector<DVector3D> high;

    bool Matches(const double *const coordinates[3], const qint64 zoneDims[3]) const
    {
        const qint64 last = zoneDims[0] * zoneDims[1] * zoneDims[2] - 1;
        return std::equal(coordinates, coordinates + 3, xyz) && std::equal(zoneDims, zoneDims + 3, dims) &&
               corner[0] == coordinates[0][0] && corner[1] == coordinates[2][last];
    }
};

std::shared_ptr<const SBrickBoxes> BrickBoxes(qint64 simulationId, qint64 zoneId, double time,
                                              const double *const xyz[3], const qint64 dims[3])
{
    static QMutex mutex;
    static std::map<std::tuple<qint64, qint64, double>, std::shared_ptr<const SBrickBoxes>> cache;
    QMutexLocker lock(&mutex);
    std::shared_ptr<const SBrickBoxes> &entry = cache[std::make_tuple(simulationId, zoneId, time)];
    if (entry && entry->Matches(xyz, dims))
        return entry;
    auto boxes = std::make_shared<SBrickBoxes>();
    std::copy(xyz, xyz + 3, boxes->xyz);
    std::copy(dims, dims + 3, boxes->dims);
    boxes->corner[0] = xyz[0][0];
    boxes->corner[1] = xyz[2][dims[0] * dims[1] * dims[2] - 1];
    qint64 cells[3];
    for (int axis = 0; axis < 3; ++axis) {
        cells[axis] = std::max<qint64>(dims[axis] - 1, 1);
        boxes->bricks[axis] = (cells[axis] + kBrick - 1) / kBrick;
    }
    const size_t count = size_t(boxes->bricks[0] * boxes->bricks[1] * boxes->bricks[2]);
    boxes->low.assign(count, DVector3D{1e300, 1e300, 1e300});
    boxes->high.assign(count, DVector3D{-1e300, -1e300, -1e300});
    for (qint64 k = 0; k < dims[2]; ++k) {
        for (qint64 j = 0; j < dims[1]; ++j) {
            for (qint64 i = 0; i < dims[0]; ++i) {
                const qint64 n = i + dims[0] * (j + dims[1] * k);
                const DVector3D p{xyz[0][n], xyz[1][n], xyz[2][n]};
                const qint64 at[3] = {i, j, k};
                // A node belongs to the bricks of the cells it is a corner of.
                qint64 from[3], to[3];
                for (int axis = 0; axis < 3; ++axis) {
                    from[axis] = std::max<qint64>(at[axis] - 1, 0) / kBrick;
                    to[axis] = std::min(at[axis], cells[axis] - 1) / kBrick;
                }
                for (qint64 c = from[2]; c <= to[2]; ++c)
                    for (qint64 b = from[1]; b <= to[1]; ++b)
                        for (qint64 a = from[0]; a <= to[0]; ++a) {
                            const size_t m = size_t(a + boxes->bricks[0] * (b + boxes->bricks[1] * c));
                            DVector3D &l = boxes->low[m];
                            DVector3D &h = boxes->high[m];
                            l = DVector3D{std::min(l.x, p.x), std::min(l.y, p.y), std::min(l.z, p.z)};
                            h = DVector3D{std::max(h.x, p.x), std::max(h.y, p.y), std::max(h.z, p.z)};
                        }
            }
        }
    }
    entry = boxes;
    return entry;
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
    const qint64 nodeCount = grid->GetNodeCount();
    qint64 found = kNoCell;
    if (dims[0] > 0 && dims[1] > 0 && dims[2] > 0 && dims[0] * dims[1] * dims[2] <= nodeCount) {
        DVector3D first;
        grid->GetNodeInto(0, first); // loads the coordinates
        const double *xyz[3] = {grid->GetCoordinateArray(0), grid->GetCoordinateArray(1),
                                grid->GetCoordinateArray(2)};
        ISolution *holes = nullptr;
        const qint64 holeId = CVariableManager::Instance()->FindByName(simulationId, QStringLiteral("Hole"), 1);
        if (holeId != -1)
            holes = CSolutionManager::Instance().GetSolution(holeId, simulationId, zone.GetId(), time,
                                                             IVector3D::Set(1, 1, 1),
                                                             IVector3D::Set(32000, 32000, 32000));
        qint64 last[3];
        qint64 first3[3];
        for (int axis = 0; axis < 3; ++axis) {
            first3[axis] = dims[axis] == 1 ? 0 : std::max<qint64>(lo[axis], 0);
            last[axis] = dims[axis] == 1 ? 0 : std::min(hi[axis], dims[axis] - 2);
        }
        std::shared_ptr<const SBrickBoxes> bricks;
        int flatAxis = -1;
        for (int axis = 0; axis < 3; ++axis) {
            if (dims[axis] == 1)
                flatAxis = axis;
        }
        if (xyz[0] && xyz[1] && xyz[2])
            bricks = BrickBoxes(simulationId, zone.GetId(), time, xyz, dims);
        const auto brickHolds = [&](qint64 i, qint64 j, qint64 k) {
            const qint64 *count = bricks->bricks;
            const size_t m = size_t(i / kBrick + count[0] * (j / kBrick + count[1] * (k / kBrick)));
            const DVector3D &l = bricks->low[m];
            const DVector3D &h = bricks->high[m];
            const bool inside[3] = {point.x >= l.x - kBoxPad && point.x <= h.x + kBoxPad,
                                    point.y >= l.y - kBoxPad && point.y <= h.y + kBoxPad,
                                    point.z >= l.z - kBoxPad && point.z <= h.z + kBoxPad};
            for (int axis = 0; axis < 3; ++axis) {
                if (!inside[axis] && axis != flatAxis)
                    return false;
            }
            return true;
        };
        for (qint64 bk = first3[2]; bricks && bk <= last[2] && found == kNoCell; bk = (bk / kBrick + 1) * kBrick) {
            for (qint64 bj = first3[1]; bj <= last[1] && found == kNoCell; bj = (bj / kBrick + 1) * kBrick) {
                for (qint64 bi = first3[0]; bi <= last[0] && found == kNoCell; bi = (bi / kBrick + 1) * kBrick) {
                    if (!brickHolds(bi, bj, bk))
                        continue;
                    const qint64 ek = std::min(last[2], (bk / kBrick + 1) * kBrick - 1);
                    const qint64 ej = std::min(last[1], (bj / kBrick + 1) * kBrick - 1);
                    const qint64 ei = std::min(last[0], (bi / kBrick + 1) * kBrick - 1);
                    for (qint64 k = bk; k <= ek && found == kNoCell; ++k) {
                        for (qint64 j = bj; j <= ej && found == kNoCell; ++j) {
                            for (qint64 i = bi; i <= ei && found == kNoCell; ++i) {
                                const qint64 n = i + dims[0] * (j + dims[1] * k);
                                if (CellHolds(n, dims, xyz, holes, point))
                                    found = n;
                            }
                        }
                    }
                }
            }
        }
        if (holes)
            holes->Dispose();
    }
    grid->Dispose();
    return found;
}
