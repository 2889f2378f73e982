#pragma once

#include "data/grid/CHexahedralCell.h"
#include "selection/tracing/CNodeValueArray.h"

#include <QtGlobal>

#include <vector>

class CStreamlineCellIndex;
class ISimulation;
class ISolution;

// What the tasks of one unstructured trace share, read only while they run:
// the cell index lent by the selectable and the velocity solutions of its
// block at the run's time.
struct SUnstructuredTraceContext
{
    ISimulation *simulation = nullptr;
    qint64 velocityIds[3] = {-1, -1, -1};
    qint64 maskId = -1;
    bool active = false;
    const CStreamlineCellIndex *index = nullptr;
    double time = -1.0;
    ISolution *velocity[3] = {nullptr, nullptr, nullptr};
    // Their values, copied before the tasks start; without them the
    // solutions are asked.
    CNodeValueArray velocityValues[3];
    double tolerance = 1e-6;

    double Velocity(int axis, qint64 node) const;
};

// The velocity at a point of an unstructured block, one sampler per trace:
// it keeps the current cell between calls and looks for the next one among
// the face neighbours before asking the cell index.
class UnstructuredVelocitySampler
{
public:
    explicit UnstructuredVelocitySampler(const SUnstructuredTraceContext &context);

    // False once the point has left the block.
    bool operator()(const DVector3D &point, DVector3D &velocity);

    qint64 GetCell() const { return m_nCell; }
    // Index lookups made so far.
    int GetIndexSearches() const { return m_nIndexSearches; }

private:
    bool Enter(qint64 cell, const DVector3D &point);

    const SUnstructuredTraceContext &m_Context;
    qint64 m_nCell = -1;
    CHexahedralCell m_Hexahedron;
    qint64 m_Corners[8] = {0, 0, 0, 0, 0, 0, 0, 0};
    SShapeWeights m_Weights;
    double m_Local[3] = {0, 0, 0};
    std::vector<qint64> m_Neighbours;
    int m_nIndexSearches = 0;
};
