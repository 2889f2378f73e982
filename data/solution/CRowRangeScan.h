#pragma once

#include "data/solution/ISolution.h"
#include "foundation/geometry/IVector3D.h"

// The extremes a range scan finds in the rows of a structured box, per
// component: the lowest and highest value and the node first holding each
// with i outermost and k innermost. Rows may come in any order, and scans
// of separate rows merge in any order, with the same result.
class CRowRangeScan
{
public:
    // finiteOnly skips non-finite values; nodes before any extreme is found
    // are at `origin`.
    CRowRangeScan(const IVector3D &origin, bool finiteOnly);

    // The count nodes from rowStart along i, by the nodes valid marks (all
    // when null): one value a node, standing for all three components.
    void AddScalarRow(const IVector3D &rowStart, const double *values, qint64 count, const quint8 *valid);
    // One vector a node, each component on its own.
    void AddVectorRow(const IVector3D &rowStart, const DVector3D *vectors, qint64 count, const quint8 *valid);
    // Takes in what a scan of other rows found.
    void Merge(const CRowRangeScan &other);

    // The component's range: unset when nothing counted, or (0, 0) when
    // scanning finite values only.
    SolutionRange GetRange(int component) const;
    IVector3D GetMinLocation(int component) const { return m_minAt[component]; }
    IVector3D GetMaxLocation(int component) const { return m_maxAt[component]; }

private:
    void Merge(int component, double low, const IVector3D &lowAt, double high, const IVector3D &highAt);

    SolutionRange m_ranges[3];
    IVector3D m_minAt[3];
    IVector3D m_maxAt[3];
    bool m_bFiniteOnly;
};
