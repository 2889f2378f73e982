/*
 * Calls the one-direction tracer once or twice for a seed and returns a single polyline.
 */
#include "selection/tracing/TraceSeedTask.h"

#include <algorithm>
#include <iterator>
#include <utility>

TraceSeedTask::TraceSeedTask(qint64 directionMode, TraceOneDirection traceOneDirection)
    : m_nDirectionMode(directionMode), m_TraceOneDirection(std::move(traceOneDirection))
{
}

StreamlinePolyline TraceSeedTask::operator()(qint64 seedId, const DVector3D &seed) const
{
    if (!m_TraceOneDirection)
        return {};
    if (m_nDirectionMode == 1)
        return m_TraceOneDirection(seedId, seed, true);
    if (m_nDirectionMode != 0)
        return m_TraceOneDirection(seedId, seed, false);
    const StreamlinePolyline forward = m_TraceOneDirection(seedId, seed, true);
    StreamlinePolyline line = m_TraceOneDirection(seedId, seed, false);
    std::reverse(line.begin(), line.end());
    // Backward points S, b1, b2 have become b2, b1, S; forward S, f1, f2 then adds f1 and f2. A
    // forward line of one point has nothing to add.
    if (forward.size() > 1) {
        line.reserve(line.size() + forward.size() - 1);
        std::copy(forward.cbegin() + 1, forward.cend(), std::back_inserter(line));
    }
    return line;
}
