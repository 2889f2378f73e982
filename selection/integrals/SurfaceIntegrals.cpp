/*
 * Adds up flux and force over the quad faces of one constant-index surface of a structured block.
 * Both integrators fetch their variables once for the whole block, then step over the faces: the
 * walk places the corner indices, the geometry reads those nodes from the transformed grid, and
 * values come from the corners or the neighbouring cells, depending on where the data lives. Flux
 * terms go straight into the result, while force terms pass through a CForceAccumulator that
 * splits them among segments.
 */
#include "selection/integrals/SurfaceIntegrals.h"

#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/CSolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/geometry/ElementaryGeometry.h"
#include "selection/integrals/CForceAccumulator.h"

#include <algorithm>
#include <cmath>

namespace
{
const IVector3D kBlockLow{1, 1, 1};
const IVector3D kBlockHigh{32000, 32000, 32000};

// One variable's whole-block solution of the patch's item.
struct SField
{
    TDisposeHandle<ISolution> handle;
    IStructredSolution *values = nullptr;
    bool cells = false;

    // Leaves values null for the id -1, an unknown variable or a solution that is not structured,
    // so values has to be tested before At is called.
    void Fetch(const SSurfacePatch &patch, qint64 variableId, double time)
    {
        const IVariable *variable = variableId == -1 ? nullptr : CVariableManager::Instance()->FindVariable(variableId);
        if (!variable)
            return;
        handle.Reset(CSolutionManager::Instance().GetSolution(variableId, patch.simulationId, patch.itemId, time,
                                                              kBlockLow, kBlockHigh));
        values = dynamic_cast<IStructredSolution *>(handle.Get());
        cells = variable->GetDataLocation() != 1;
    }
    double At(const IVector3D &ijk) const { return values->GetValueAt(ijk.i, ijk.j, ijk.k); }
    // Blanked: a value other than exactly 1.
    bool Blanked(const IVector3D &ijk) const { return values && At(ijk) != 1.0; }
};

// Without a blanking variable the field stays empty, and Blanked then answers false. Callers pass
// location 1 for blanking tested at corners and 2 for blanking tested at cells.
void FetchBlanking(const SSurfacePatch &patch, qint32 location, double time, SField &field)
{
    if (const IVariable *blanking = CVariableManager::Instance()->FindBlankingVariable(patch.simulationId, location))
        field.Fetch(patch, blanking->GetId(), time);
}

// The face between (a, b - 1) and (a + 1, b) along u and v: its corners
// p1 (a, b - 1), p2 (a + 1, b - 1), p3 (a + 1, b), p4 (a, b) at the index
// c along the constant direction.
struct SFaceWalk
{
    qint32 dir = 0;
    qint32 u = 1;
    qint32 v = 2;
    IVector3D corner[4];

    // The other two directions follow cyclically (direction 1 gives u = 2, v = 0), which keeps the
    // turning sense of the corners in index space the same for the three directions.
    explicit SFaceWalk(qint32 direction) : dir(direction), u((direction + 1) % 3), v((direction + 2) % 3) {}
    void Place(qint64 c, qint64 a, qint64 b)
    {
        const qint64 au[4] = {a, a + 1, a + 1, a};
        const qint64 bv[4] = {b - 1, b - 1, b, b};
        for (int n = 0; n < 4; ++n) {
            corner[n].At(dir) = c;
            corner[n].At(u) = au[n];
            corner[n].At(v) = bv[n];
        }
    }
    // Cells carry the index of their lowest corner: for a = 3, b = 5 the corners span 3 to 4 and 4
    // to 5, so the cell is (3, 4).
    IVector3D Cell(qint64 along, qint64 a, qint64 b) const
    {
        IVector3D ijk;
        ijk.At(dir) = along;
        ijk.At(u) = a;
        ijk.At(v) = b - 1;
        return ijk;
    }
    double Mean(const SField &field) const
    {
        return 0.25 * (field.At(corner[0]) + field.At(corner[1]) + field.At(corner[2]) + field.At(corner[3]));
    }
    bool AnyBlanked(const SField &blanking) const
    {
        if (!blanking.values)
            return false;
        return blanking.Blanked(corner[0]) || blanking.Blanked(corner[1]) || blanking.Blanked(corner[2]) ||
               blanking.Blanked(corner[3]);
    }
};

struct SFaceGeometry
{
    DVector3D p[4];
    double area = 0.0;
    DVector3D normal;
    DVector3D centre;

    void Read(IGrid &grid, const SFaceWalk &walk)
    {
        for (int n = 0; n < 4; ++n)
            grid.GetNodeAtIJKInto2(walk.corner[n], p[n]);
        area = QuadArea(p[0], p[1], p[2], p[3]);
        QuadNormal(p[0], p[1], p[2], p[3], normal);
        centre = (p[0] + p[1] + p[2] + p[3]) * 0.25;
    }
};
} // namespace

SFluxResult IntegrateSurfaceFlux(const SSurfacePatch &patch, qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId,
                                 double time)
{
    SFluxResult result;
    result.time = time;
    SField scalar;
    scalar.Fetch(patch, scalarId, time);
    TDisposeHandle<IGrid> grid(
        scalar.values ? CGridManager::Instance().GetTransformedGrid(patch.simulationId, patch.itemId, time) : nullptr);
    if (!scalar.values || !grid)
        return result;
    SField component[3];
    const qint64 ids[3] = {vxId, vyId, vzId};
    // A component that cannot be fetched does not end the integration; it counts as 0 below.
    for (int n = 0; n < 3; ++n)
        component[n].Fetch(patch, ids[n], time);
    SField nodeBlanking;
    SField cellBlanking;
    FetchBlanking(patch, 1, time, nodeBlanking);
    FetchBlanking(patch, 2, time, cellBlanking);

    SFaceWalk walk(patch.direction);
    const qint64 c = patch.index;
    qint64 last = c;
    if (const auto *solution = dynamic_cast<const CSolution *>(scalar.values))
        last = solution->GetWindowMax().At(patch.direction);
    // The cells on both sides of the surface. With cell data up to last = 10, c = 5 gives cells 4
    // and 5, while c = 1 gives cell 1 twice and c = 11 gives cell 10 twice, so an end surface
    // takes its one neighbour at full weight.
    const qint64 lo = std::max<qint64>(c - 1, 1);
    const qint64 hi = std::min(c, last);
    SFaceGeometry face;
    // Both loops count intervals, not nodes: a range of 1 to 5 gives a = 1..4 and b = 2..5, and
    // equal start and end give no face.
    for (qint64 a = patch.rangeStart.At(walk.u); a < patch.rangeEnd.At(walk.u); ++a) {
        for (qint64 b = patch.rangeStart.At(walk.v) + 1; b <= patch.rangeEnd.At(walk.v); ++b) {
            walk.Place(c, a, b);
            if (walk.AnyBlanked(nodeBlanking))
                continue;
            face.Read(*grid.Get(), walk);
            const IVector3D cellHi = walk.Cell(hi, a, b);
            const IVector3D cellLo = walk.Cell(lo, a, b);
            const bool hiBlanked = cellBlanking.Blanked(cellHi);
            const bool loBlanked = cellBlanking.Blanked(cellLo);
            const auto value = [&](const SField &field) {
                if (!field.values)
                    return 0.0;
                if (!field.cells)
                    return walk.Mean(field);
                // With one side blanked the other is used twice: 8 blanked and 2 open gives 2,
                // where two open cells give 5. With both blanked the plain mean is taken, so the
                // face still counts.
                if (hiBlanked && loBlanked)
                    return 0.5 * (field.At(cellHi) + field.At(cellLo));
                const double first = field.At(hiBlanked ? cellLo : cellHi);
                const double second = field.At(loBlanked ? cellHi : cellLo);
                return 0.5 * (first + second);
            };
            const double s = value(scalar);
            const DVector3D velocity{value(component[0]), value(component[1]), value(component[2])};
            result.area += face.area;
            result.weightedNormal += face.normal * (s * face.area);
            result.flux += s * face.area * velocity.Dot(face.normal);
        }
    }
    return result;
}

QVector<SForceIntegral> IntegrateSurfaceForce(const SSurfacePatch &patch, const SForceRequest &request)
{
    CForceAccumulator sums(request, patch.serial);
    const double time = request.time;
    TDisposeHandle<IGrid> grid(CGridManager::Instance().GetTransformedGrid(patch.simulationId, patch.itemId, time));
    if (sums.IsEmpty() || !grid)
        return sums.Finish();
    SField pressure;
    SField factor;
    SField velocity[3];
    SField temperature;
    SField nodeBlanking;
    SField cellBlanking;
    pressure.Fetch(patch, request.pressureId, time);
    factor.Fetch(patch, request.factorId, time);
    FetchBlanking(patch, 1, time, nodeBlanking);
    FetchBlanking(patch, 2, time, cellBlanking);

    const qint32 dir = patch.direction;
    const qint64 c = patch.index;
    // The first layer off the wall. At c = 1 the block lies towards growing indices: layer 2, cell
    // 1, normal kept. Any other c is taken as the far end, so c = 33 uses layer 32 and cell 32 and
    // turns the normal round.
    const qint64 inner = c == 1 ? 2 : c - 1;
    const qint64 innerCell = c == 1 ? 1 : c - 1;
    const double sign = c == 1 ? 1.0 : -1.0;
    temperature.Fetch(patch, request.temperatureId, time);
    // The viscous term needs a temperature and a node layer next to the wall, which a block one
    // node thick lacks; otherwise the velocities are not even fetched.
    const bool viscous = temperature.values && inner >= grid->GetIndexMin().At(dir) &&
                         inner <= grid->GetIndexMax().At(dir);
    if (viscous) {
        const qint64 ids[3] = {request.vxId, request.vyId, request.vzId};
        for (int n = 0; n < 3; ++n)
            velocity[n].Fetch(patch, ids[n], time);
    }

    SFaceWalk walk(dir);
    SFaceWalk innerWalk(dir);
    SFaceGeometry face;
    SFaceGeometry innerFace;
    for (qint64 a = patch.rangeStart.At(walk.u); a < patch.rangeEnd.At(walk.u); ++a) {
        for (qint64 b = patch.rangeStart.At(walk.v) + 1; b <= patch.rangeEnd.At(walk.v); ++b) {
            walk.Place(c, a, b);
            const IVector3D cell = walk.Cell(innerCell, a, b);
            if (walk.AnyBlanked(nodeBlanking) || cellBlanking.Blanked(cell))
                continue;
            face.Read(*grid.Get(), walk);
            innerWalk.Place(inner, a, b);
            // Cell data comes from the cell beside the wall in both lambdas; node data is averaged
            // on the wall here and on the inner layer in innerValue. A missing factor reads as 1,
            // which leaves the forces unscaled.
            const auto wallValue = [&](const SField &field, double missing) {
                return !field.values ? missing : field.cells ? field.At(cell) : walk.Mean(field);
            };
            const auto innerValue = [&](const SField &field) {
                return !field.values ? 0.0 : field.cells ? field.At(cell) : innerWalk.Mean(field);
            };
            const double p = wallValue(pressure, 0.0);
            const double f = wallValue(factor, 1.0);
            const DVector3D n = face.normal * sign;
            DVector3D viscousForce;
            if (viscous) {
                innerFace.Read(*grid.Get(), innerWalk);
                const double t = innerValue(temperature);
                // Viscosity from temperature in the form of Sutherland's law: t = 300 gives about
                // 1.85e-5. A negative t makes pow return NaN, which the finite test below catches.
                const double mu = 1.458e-6 * std::pow(t, 1.5) / (t + 110.3);
                const double delta = (innerFace.centre - face.centre).Length();
                const DVector3D u{innerValue(velocity[0]), innerValue(velocity[1]), innerValue(velocity[2])};
                // The part of the velocity along the wall. It stands for the whole change across
                // delta, so the wall is taken to be at rest.
                const DVector3D tangential = u - n * u.Dot(n);
                // A collapsed first layer has no gradient to measure.
                if (delta > 0.0 && std::isfinite(mu))
                    viscousForce = tangential * (mu * face.area * f / delta);
            }
            // Pressure pushes against the normal, into the wall: p = 100 on an area of 2 with f =
            // 1 gives -200 along n.
            const DVector3D pressureForce = n * (-p * face.area * f);
            // BeginFace has to come first, as it clears the shares that the two triangles, split
            // along the diagonal from corner 0 to 2, then fill and AddFace uses as weights.
            sums.BeginFace(face.area);
            sums.ShareTriangle(face.p[0], face.p[1], face.p[2]);
            sums.ShareTriangle(face.p[0], face.p[2], face.p[3]);
            sums.AddFace(face.area, n * (face.area * f), face.centre - request.pivot, pressureForce, viscousForce,
                         face.centre, f);
        }
    }
    return sums.Finish();
}
