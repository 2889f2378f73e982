/*
 * Interpolates velocity inside hexahedral cells while remembering the cell used last. A call tries
 * that cell, then its neighbours, then the block-wide index, going from the cheapest test to the
 * widest. Enter makes a cell current, and the corner weights it stores drive the final sum. The
 * remembered state changes with each call, so a sampler must not be shared between tasks.
 */
#include "selection/tracing/UnstructuredVelocitySampler.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/solution/ISolution.h"
#include "selection/tracing/CStreamlineCellIndex.h"
#include "selection/tracing/LoadCellHexahedron.h"

UnstructuredVelocitySampler::UnstructuredVelocitySampler(const SUnstructuredTraceContext &context)
    : m_Context(context)
{
}

bool UnstructuredVelocitySampler::Enter(qint64 cell, const DVector3D &point)
{
    CHexahedralCell hexahedron;
    qint64 corners[8];
    if (!LoadCellHexahedron(m_Context.index->GetGrid(), cell, hexahedron, corners))
        return false;
    double local[3] = {0, 0, 0};
    SShapeWeights weights;
    if (!hexahedron.Locate(m_Context.tolerance, point, weights, local[0], local[1], local[2]))
        return false;
    // Members change only after the point was located, so a rejected neighbour leaves the current
    // cell in place for the next try.
    m_nCell = cell;
    m_Hexahedron = hexahedron;
    std::copy(corners, corners + 8, m_Corners);
    std::copy(local, local + 3, m_Local);
    m_Weights = weights;
    return true;
}

double SUnstructuredTraceContext::Velocity(int axis, qint64 node) const
{
    if (!velocityValues[axis].IsEmpty())
        return velocityValues[axis].At(node);
    return velocity[axis] ? velocity[axis]->GetValue(node) : 0.0;
}

bool UnstructuredVelocitySampler::operator()(const DVector3D &point, DVector3D &velocity)
{
    const CStreamlineCellIndex *index = m_Context.index;
    if (!index)
        return false;
    // Locate is given the member weights to write to, so after a miss they must not be used until
    // Enter has replaced them.
    bool inside = m_nCell >= 0 &&
                  m_Hexahedron.Locate(m_Context.tolerance, point, m_Weights, m_Local[0], m_Local[1], m_Local[2]);
    if (!inside && m_nCell >= 0) {
        // Without this grid type the count stays 0 and the index is asked directly.
        const auto *zone = dynamic_cast<const CUnstructuredGrid *>(index->GetGrid()->GetRootGrid());
        const qint64 count = zone ? zone->GetElementNeighbours(m_nCell, m_Neighbours) : 0;
        for (qint64 n = 0; n < count && !inside; ++n) {
            if (m_Neighbours[size_t(n)] >= 0)
                inside = Enter(m_Neighbours[size_t(n)], point);
        }
    }
    if (!inside) {
        ++m_nIndexSearches;
        SShapeWeights weights;
        qint64 corners[8];
        const qint64 cell = index->FindCell(point, weights, corners);
        if (cell < 0)
            return false;
        // Only the cell number is taken from the index; Enter locates the point again to store the
        // hexahedron, corners and weights for later calls.
        if (!Enter(cell, point))
            return false;
    }
    velocity = DVector3D{};
    for (int k = 0; k < 8; ++k) {
        const qint64 node = m_Corners[k];
        const double w = m_Weights.N[k];
        velocity += DVector3D{m_Context.Velocity(0, node), m_Context.Velocity(1, node), m_Context.Velocity(2, node)} *
                    w;
    }
    return true;
}
