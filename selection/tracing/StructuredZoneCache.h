#pragma once

#include "foundation/geometry/DVector3D.h"
#include "selection/tracing/CNodeValueArray.h"

#include <QHash>
#include <QtGlobal>

class CItem;
class IGrid;
class ISimulation;
class ISolution;

// One structured zone as the tracing tasks read it: its grid at the run's
// time (held), the node coordinates by linear index, the node dimensions of
// the zone item and the U, V, W and mask solutions (null without the
// variable), their values loaded before any task reads them.
struct StructuredZoneData
{
    IGrid *grid = nullptr;
    const double *coordinates[3] = {nullptr, nullptr, nullptr};
    qint64 ni = 0;
    qint64 nj = 0;
    qint64 nk = 0;
    ISolution *velocity[3] = {nullptr, nullptr, nullptr};
    ISolution *mask = nullptr;
    // Their values, copied when the zone is entered, for the tasks to read.
    CNodeValueArray velocityValues[3];
    CNodeValueArray maskValues;
    // The box of the zone's nodes, widened by 1e-5 of its diagonal (a cell
    // holds a point at most a little beyond its nodes' box).
    double boxMin[3] = {0, 0, 0};
    double boxMax[3] = {0, 0, 0};
    double boxMargin = 0.0;

    // Whether the widened box holds the point; narrow: the nodes' own box.
    bool BoxHolds(const DVector3D &point, bool narrow = false) const;

    double Velocity(int axis, qint64 node) const;
    double Mask(qint64 node) const;
};

// What the tasks of one structured trace share: the zones entered before
// the tasks start; once frozen the cache is only read. Destruction releases
// every zone's grid and solutions.
struct SStructuredTraceContext
{
    SStructuredTraceContext();
    ~SStructuredTraceContext();
    SStructuredTraceContext(const SStructuredTraceContext &) = delete;
    SStructuredTraceContext &operator=(const SStructuredTraceContext &) = delete;

    // Unique to this context among all made in the process.
    const quint64 serial;
    ISimulation *simulation = nullptr;
    qint64 simulationId = -1;
    double time = -1.0;
    qint64 velocityIds[3] = {-1, -1, -1};
    // The variable named "Hole", -1 when the simulation has none.
    qint64 maskId = -1;
    QHash<qint64, StructuredZoneData *> zones;
    bool frozen = false;
    double tolerance = 1e-6;
};

// Whether the cache is frozen and the point lies outside the box of every
// zone in it, so that no zone search can find a zone the tasks may enter.
bool IsOutsideEveryZone(const SStructuredTraceContext &context, const DVector3D &point);

// The zone's entry, made and added on first request until the cache is
// frozen; null without a zone, a grid or its coordinates, and for item
// dimensions that need more nodes than the grid has.
const StructuredZoneData *GetZoneData(SStructuredTraceContext &context, const CItem *zone);
