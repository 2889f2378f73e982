#include "selection/tracing/StructuredZoneCellSearch.h"

#include "core/items/CItem.h"
#include "data/grid/CHexahedralCell.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/ISolution.h"
#include "data/variables/CVariableManager.h"

#include <algorithm>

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
        for (qint64 k = first3[2]; xyz[0] && xyz[1] && xyz[2] && k <= last[2] && found == kNoCell; ++k) {
            for (qint64 j = first3[1]; j <= last[1] && found == kNoCell; ++j) {
                for (qint64 i = first3[0]; i <= last[0] && found == kNoCell; ++i) {
                    const qint64 n = i + dims[0] * (j + dims[1] * k);
                    qint64 nodes[8];
                    int flat = -1;
                    if (!CellNodes(n, dims, nodes, flat))
                        continue;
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
                        continue;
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
                        continue;
                    CHexahedralCell cell;
                    cell.SetCorners(corners);
                    SShapeWeights weights;
                    double xi = 0, eta = 0, zeta = 0;
                    if (cell.Locate(kTolerance, point, weights, xi, eta, zeta))
                        found = n;
                }
            }
        }
        if (holes)
            holes->Dispose();
    }
    grid->Dispose();
    return found;
}
