#pragma once

#include "view/drawables/streamlines/SStreamlinePoint.h"

#include <QtGlobal>

struct SUnstructuredTraceContext;

// The line of one seed in one direction through the indexed unstructured
// block: RK4 steps of StepsPerCell sub-steps per crossing of the current
// cell's box diagonal within [1e-8, 0.05 / StepsPerCell], no retries; at most
// maxSteps points. Empty when the context is not ready or the seed lies in
// no cell. Runs on a tracing task.
StreamlinePolyline TraceUnstructuredSeed(const SUnstructuredTraceContext &context, const DVector3D &seed,
                                         bool forward, qint64 stepsPerCell, qint64 maxSteps);
