/*
 * Integrates one streamline through an unstructured block with classic fourth-order Runge-Kutta
 * steps. One sampler serves the whole trace, so each evaluation starts from the cell of the
 * previous one. The line ends at the step limit, at a nearly zero velocity or when any stage
 * leaves the block, and the points gathered so far are kept.
 */
#include "selection/tracing/UnstructuredSeedTracer.h"

#include "selection/tracing/CStreamlineCellIndex.h"
#include "selection/tracing/UnstructuredVelocitySampler.h"

#include <algorithm>

StreamlinePolyline TraceUnstructuredSeed(const SUnstructuredTraceContext &context, const DVector3D &seed,
                                         bool forward, qint64 stepsPerCell, qint64 maxSteps)
{
    StreamlinePolyline line;
    const CStreamlineCellIndex *index = context.index;
    if (!context.active || !index || !index->GetGrid() || !context.velocity[0] || !context.velocity[1] ||
        !context.velocity[2])
        return line;
    UnstructuredVelocitySampler sample(context);
    DVector3D k1;
    if (!sample(seed, k1))
        return line;
    const double perCell = double(std::max<qint64>(stepsPerCell, 1));
    const qint64 steps = std::max<qint64>(maxSteps, 1);
    const double hMax = 0.05 / perCell;
    const QVector<CStreamlineCellIndex::SBox> &boxes = index->GetCellBoxes();
    DVector3D p = seed;
    for (qint64 taken = 0; taken < steps; ++taken) {
        // The latest sample was taken at p, as the seed or as the accepted p1, so GetCell names
        // the cell that holds p.
        line.append(SStreamlinePoint{p, index->GetItemId(), sample.GetCell()});
        if (!sample(p, k1))
            break;
        const double speed = k1.Length();
        if (speed < 1e-30)
            break;
        const qint64 cell = sample.GetCell();
        const double diagonal =
            cell >= 0 && cell < boxes.size() ? (boxes[int(cell)].max - boxes[int(cell)].min).Length() : 0.0;
        // With diagonal 0.1, speed 10 and 5 sub-steps, 0.1 / 10 / 5 gives 0.002, below the cap of
        // 0.01. An unknown diagonal of 0 gives 1e-8.
        double dt = std::min(hMax, std::max(1e-8, diagonal / speed / perCell));
        if (!forward)
            dt = -dt;
        DVector3D k2, k3, k4, unused;
        if (!sample(p + k1 * (dt / 2), k2) || !sample(p + k2 * (dt / 2), k3) || !sample(p + k3 * dt, k4))
            break;
        const DVector3D p1 = p + (k1 + k2 * 2.0 + k3 * 2.0 + k4) * (dt / 6);
        if (!sample(p1, unused))
            break;
        p = p1;
    }
    return line;
}
