#pragma once

#include "view/drawables/streamlines/SStreamlinePoint.h"

#include <QtGlobal>

struct SStructuredTraceContext;
struct StructuredZoneData;

// The velocity at a point of structured cell n (linear index of its first
// node): the inverse-distance mean of the nodes around that node, one each
// way per axis, each node taken only when its "Hole" value is exactly 1; a
// node at the point gives its own values. False when no node takes part. A
// component without solution is 0.
bool SampleStructuredVelocity(const DVector3D &point, const StructuredZoneData &zone, qint64 cell,
                              DVector3D &velocity);

// The line of one seed in one direction through the structured zones of a
// frozen context: RK4 steps of StepsPerCell sub-steps per cell crossing
// within [1e-5, 0.05 / StepsPerCell], a failed step halved at most six
// times; at most maxSteps points. Empty when the seed lies in no zone. Runs
// on a tracing task; the zone searches are made under ZoneSearchMutex.
StreamlinePolyline TraceStructuredSeed(SStructuredTraceContext &context, const DVector3D &seed, bool forward,
                                       qint64 stepsPerCell, qint64 maxSteps);
