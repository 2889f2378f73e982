/*
 * Traces one direction of a streamline from a seed through structured zones with fourth-order
 * Runge-Kutta steps. The seed is located first; each pass then records the point, samples the
 * velocity there, derives a step length from the cell's edges and advances. The trace state
 * carries zone, cell and cell data between these steps, and the relocator keeps it in line with
 * the point being sampled. The line ends when a point has no cell, no velocity or no usable step,
 * when retries are spent or at the step limit.
 */
#include "selection/tracing/StructuredSeedTracer.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "data/solution/ISolution.h"
#include "selection/tracing/StreamlineTraceMutex.h"
#include "selection/tracing/StructuredCellLocator.h"
#include "selection/tracing/StructuredZoneCache.h"

#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace
{
// Compared with the raw determinant, so the threshold depends on the size of the cell's edges.
constexpr double kSingular = 1e-12;
constexpr double kSmallestStep = 1e-5;
constexpr double kSmallestRetry = 1e-8;
constexpr int kAttempts = 7;

// The part of the state a failed step gives back.
struct SSavedState
{
    CItem *zone;
    qint64 zoneId;
    const StructuredZoneData *data;
    qint64 cell;
    qint64 strides[3];
    bool stridesValid;
    CHexahedralCell hexahedron;
    qint64 builtCell;
    double local[3];
};

// The previous zone and its cell, the search counter and the two flags are left out: they keep
// what the failed attempt made of them, so a retry may use the newer zone hint.
SSavedState Save(const SStructuredTraceState &s)
{
    return SSavedState{s.zone,        s.zoneId,      s.data,
                       s.cell,        {s.strides[0], s.strides[1], s.strides[2]},
                       s.stridesValid, s.hexahedron, s.builtCell,
                       {s.local[0], s.local[1], s.local[2]}};
}

void Restore(SStructuredTraceState &s, const SSavedState &saved)
{
    s.zone = saved.zone;
    s.zoneId = saved.zoneId;
    s.data = saved.data;
    s.cell = saved.cell;
    std::copy(saved.strides, saved.strides + 3, s.strides);
    s.stridesValid = saved.stridesValid;
    s.hexahedron = saved.hexahedron;
    s.builtCell = saved.builtCell;
    std::copy(saved.local, saved.local + 3, s.local);
}

// The condition for reading zone data at the cell; code that samples or steps relies on it having
// held.
bool Located(const SStructuredTraceState &s)
{
    return s.zone && s.data && s.cell >= 0 && s.cell < SStreamlinePoint::kNoCell;
}

DVector3D Node(const StructuredZoneData &d, qint64 m)
{
    return DVector3D{d.coordinates[0][m], d.coordinates[1][m], d.coordinates[2][m]};
}

double Det2(double a, double b, double c, double d)
{
    return a * d - c * b;
}

// dt of the step at the current cell; false when the trace stops there.
bool StepLength(SStructuredTraceState &state, const DVector3D &k1, double stepsPerCell, double hMax, double &dt)
{
    const StructuredZoneData &d = *state.data;
    const qint64 n = state.cell;
    const qint64 ni = d.ni, nj = d.nj, nk = d.nk;
    const qint64 count = ni * nj * nk;
    const auto edge = [&](qint64 offset, DVector3D &e) {
        if (n + offset >= count)
            return false;
        e = Node(d, n + offset) - Node(d, n);
        return true;
    };
    const qint64 *ids = state.context.velocityIds;
    const double u = k1.x, v = k1.y, w = k1.z;
    DVector3D c;
    bool degenerate = false;
    double length = 0.0;
    if (nk >= 2 && nj > 1 && ni > 1 && ids[0] != -1 && ids[1] != -1 && ids[2] != -1) {
        DVector3D ei, ej, ek;
        if (!edge(1, ei) || !edge(ni, ej) || !edge(ni * nj, ek))
            return false;
        const double det = ei.Dot(ej.Cross(ek));
        if (std::fabs(det) < kSingular) {
            degenerate = true;
            length = std::min({ei.Length(), ej.Length(), ek.Length()});
        } else {
            c = DVector3D{k1.Dot(ej.Cross(ek)) / det, ei.Dot(k1.Cross(ek)) / det, ei.Dot(ej.Cross(k1)) / det};
        }
    } else if (nk == 1 || nj == 1 || ni == 1) {
        // The plane of the two in-plane edges: (x, y), (x, z) or (y, z).
        DVector3D a, b;
        // In a plane with ni == 1 an offset of 1 moves along j and nj along k; in the other two
        // planes 1 moves along i and ni along the second direction.
        if (!edge(1, a) || !edge(nk == 1 || nj == 1 ? ni : nj, b))
            return false;
        double a1, a2, b1, b2, s1, s2;
        if (nk == 1) {
            a1 = a.x, a2 = a.y, b1 = b.x, b2 = b.y, s1 = u, s2 = v;
        } else if (nj == 1) {
            a1 = a.x, a2 = a.z, b1 = b.x, b2 = b.z, s1 = u, s2 = w;
        } else {
            a1 = a.y, a2 = a.z, b1 = b.y, b2 = b.z, s1 = v, s2 = w;
        }
        const double det = Det2(a1, a2, b1, b2);
        if (std::fabs(det) < kSingular) {
            degenerate = true;
            length = std::min(a.Length(), b.Length());
        } else {
            const double ca = (s1 * b2 - s2 * b1) / det;
            const double cb = (s2 * a1 - s1 * a2) / det;
            c = nk == 1 ? DVector3D{ca, cb, 0} : nj == 1 ? DVector3D{ca, 0, cb} : DVector3D{0, ca, cb};
        }
    }
    // Read by StructuredRelocator during the step that follows: in a degenerate cell it skips the
    // local cell tests. It must therefore be set before Advance runs, and anew for each step.
    state.degenerate = degenerate;
    double dt0 = 0.0;
    if (!degenerate) {
        const double cMax = std::max({std::fabs(c.x), std::fabs(c.y), std::fabs(c.z)});
        if (!(cMax > 0.0))
            return false;
        dt0 = 1.0 / (cMax * stepsPerCell);
    } else {
        const double speed = k1.Length();
        if (!(speed > 0.0))
            return false;
        // Without a determinant the step comes from the shortest edge and the speed: edge 0.002,
        // speed 2 and 5 steps per cell give 0.002 / 2 / 5 = 2e-4, below the 5e-4 cap.
        const double l = length > 0.0 ? length : 1e-4;
        dt0 = std::min(std::min(hMax, 5e-4), l / speed / stepsPerCell);
    }
    // hMax is applied last, so it wins over the smallest step when the two conflict.
    dt = std::min(hMax, std::max(kSmallestStep, dt0));
    return true;
}

// One RK4 step from p with retries; false when they are spent.
bool Advance(SStructuredTraceState &state, DVector3D &p, const DVector3D &k1, double h)
{
    // Taken before any stage moves the state, so each attempt starts from the cell that belongs to
    // p.
    const SSavedState saved = Save(state);
    state.retrying = false;
    for (int attempt = 1;; ++attempt) {
        DVector3D k2, k3, k4;
        const auto stage = [&](const DVector3D &q, DVector3D &k) {
            // Relocation must precede sampling, because the sample is taken around state.cell. The
            // && chain below stops at the first stage that fails, so no later stage uses an unset
            // slope.
            StructuredRelocator(state, q);
            return Located(state) && SampleStructuredVelocity(q, *state.data, state.cell, k);
        };
        bool ok = stage(p + k1 * (h / 2), k2) && stage(p + k2 * (h / 2), k3) && stage(p + k3 * h, k4);
        if (ok) {
            const DVector3D p1 = p + (k1 + k2 * 2.0 + k3 * 2.0 + k4) * (h / 6);
            // Leaves the state in the cell of the new point, which the next k1 and step length are
            // read from. A step whose end has no cell counts as failed, and p is unchanged.
            StructuredRelocator(state, p1);
            if (Located(state)) {
                p = p1;
                state.retrying = false;
                return true;
            }
        }
        Restore(state, saved);
        // From the second attempt on, the relocator goes past its tests of the current and
        // neighbouring cell. A step of 0.01 is tried at 0.01, 0.005 and so on down to 0.01 / 64 at
        // the seventh attempt.
        state.retrying = true;
        h /= 2;
        if (std::fabs(h) < kSmallestRetry || attempt == kAttempts)
            return false;
    }
}
// The zone and cell of the seed. The two directions of a seed are traced
// one after the other on one thread: the second takes the first's answer.
void LocateSeed(const SStructuredTraceContext &context, const DVector3D &seed, CItem *&zone, qint64 &cell)
{
    struct SLastSeed
    {
        quint64 serial = 0;
        DVector3D seed;
        CItem *zone = nullptr;
        qint64 cell = SStreamlinePoint::kNoCell;
    };
    thread_local SLastSeed last;
    // The comparison is exact, and the serial must match too, so a context with another serial
    // does not pick up this zone pointer. A seed found in no zone is remembered as well.
    if (last.serial == context.serial && last.seed.x == seed.x && last.seed.y == seed.y && last.seed.z == seed.z) {
        zone = last.zone;
        cell = last.cell;
        return;
    }
    {
        // The locker accepts a null mutex and then locks nothing, which is the case for
        // simulations with a thread-safe search.
        QMutexLocker lock(ZoneSearchMutex(context.simulation));
        cell = SStreamlinePoint::kNoCell;
        zone = context.simulation
                   ? context.simulation->LocatePointInZones(5, seed.x, seed.y, seed.z, nullptr, cell, context.time)
                   : nullptr;
        if (!zone)
            cell = SStreamlinePoint::kNoCell;
    }
    last = SLastSeed{context.serial, seed, zone, cell};
}
} // namespace

bool SampleStructuredVelocity(const DVector3D &point, const StructuredZoneData &zone, qint64 cell,
                              DVector3D &velocity)
{
    // Averages the nodes around the cell's lowest node, up to 27 of them, weighted by one over
    // their distance. Values 10 and 2 at distances 1 and 3 give (10 + 2/3) / (1 + 1/3) = 8.
    const qint64 ni = zone.ni, nj = zone.nj, nk = zone.nk;
    if (cell < 0 || cell >= ni * nj * nk)
        return false;
    // With ni = 4 and nj = 3, cell 17 is i = 1, j = 5 / 4 = 1, k = 17 / 12 = 1.
    const qint64 i = cell % ni, j = (cell % (ni * nj)) / ni, k = cell / (ni * nj);
    // The copied values where there are copies of every node of the zone.
    const qint64 nodes = ni * nj * nk;
    // A shorter copy is not used at all, so the index m below stays within the array; the zone's
    // accessors serve instead.
    const auto whole = [nodes](const CNodeValueArray &values) {
        return values.GetCount() >= nodes ? values.Data() : nullptr;
    };
    const double *copies[3] = {whole(zone.velocityValues[0]), whole(zone.velocityValues[1]),
                               whole(zone.velocityValues[2])};
    const double *holes = whole(zone.maskValues);
    const double *const *xyz = zone.coordinates;
    double sums[3] = {0, 0, 0};
    double weights = 0.0;
    for (qint64 c = std::max<qint64>(0, k - 1); c <= std::min(nk - 1, k + 1); ++c) {
        for (qint64 b = std::max<qint64>(0, j - 1); b <= std::min(nj - 1, j + 1); ++b) {
            for (qint64 a = std::max<qint64>(0, i - 1); a <= std::min(ni - 1, i + 1); ++a) {
                const qint64 m = a + ni * (b + nj * c);
                // Blanked nodes add neither value nor weight, so they do not pull the average
                // towards theirs.
                if (zone.mask && (holes ? holes[m] : zone.Mask(m)) != 1.0)
                    continue;
                const DVector3D offset{xyz[0][m] - point.x, xyz[1][m] - point.y, xyz[2][m] - point.z};
                const double distance = offset.Length();
                double values[3];
                for (int axis = 0; axis < 3; ++axis)
                    values[axis] = copies[axis] ? copies[axis][m] : zone.Velocity(axis, m);
                // A point on a node takes that node's value, which also avoids the division by
                // zero below.
                if (distance <= 0.0) {
                    velocity = DVector3D{values[0], values[1], values[2]};
                    return true;
                }
                for (int axis = 0; axis < 3; ++axis)
                    sums[axis] += values[axis] / distance;
                weights += 1.0 / distance;
            }
        }
    }
    // Reached without weight when all the neighbours are blanked; velocity is then left as it was.
    if (!(weights > 0.0))
        return false;
    velocity = DVector3D{sums[0] / weights, sums[1] / weights, sums[2] / weights};
    return true;
}

StreamlinePolyline TraceStructuredSeed(SStructuredTraceContext &context, const DVector3D &seed, bool forward,
                                       qint64 stepsPerCell, qint64 maxSteps)
{
    // Both limits are raised to at least 1, which keeps the divisions by perCell defined.
    const double perCell = double(std::max<qint64>(stepsPerCell, 1));
    const qint64 steps = std::max<qint64>(maxSteps, 1);
    const double hMax = 0.05 / perCell;
    SStructuredTraceState state(context);
    LocateSeed(context, seed, state.zone, state.cell);
    StreamlinePolyline line;
    if (!state.zone)
        return line;
    state.zoneId = state.zone->GetId();
    state.data = GetZoneData(context, state.zone);
    if (!Located(state))
        return line;
    state.strides[0] = 1;
    state.strides[1] = state.data->ni;
    state.strides[2] = state.data->ni * state.data->nj;
    state.stridesValid = true;
    DVector3D p = seed;
    for (qint64 taken = 0; Located(state) && taken < steps; ++taken) {
        // Appended before the step, so a located seed is in the line even if the first step fails,
        // and the line holds at most as many points as there are steps.
        line.append(SStreamlinePoint{p, state.zoneId, state.cell});
        DVector3D k1;
        double dt = 0.0;
        if (!SampleStructuredVelocity(p, *state.data, state.cell, k1) ||
            !StepLength(state, k1, perCell, hMax, dt))
            break;
        // Tracing backward negates the step only; the velocity and the step length are found the
        // same way.
        if (!Advance(state, p, k1, forward ? dt : -dt))
            break;
    }
    return line;
}
