#pragma once

#include "view/drawables/streamlines/SStreamlinePoint.h"

#include <functional>

// Traces one seed in one direction: (seed id, seed point, forward) → line.
using TraceOneDirection = std::function<StreamlinePolyline(qint64, const DVector3D &, bool)>;

// The body of the task that traces one seed: mode 1 forward, mode 0 both
// ways (the backward line reversed, then the forward line without its first
// point, so the seed occurs once and the line runs downstream), any other
// mode backward. Runs on the global pool; the adapter must be safe there.
class TraceSeedTask
{
public:
    TraceSeedTask(qint64 directionMode, TraceOneDirection traceOneDirection);

    StreamlinePolyline operator()(qint64 seedId, const DVector3D &seed) const;

private:
    qint64 m_nDirectionMode;
    TraceOneDirection m_TraceOneDirection;
};
