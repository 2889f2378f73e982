#pragma once

#include "data/grid/CGrid.h"
#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

#include <cmath>
#include <cstddef>
#include <vector>

// A point where the plane meets an edge: point = weight * P(first) +
// (1 - weight) * P(second), the nodes grid-wide.
struct SPlaneCrossing
{
    DVector3D point;
    qint64 firstNode = 0;
    qint64 secondNode = 0;
    double weight = 0.0;
};

// The crossings of one cell or face with a plane, found from the node
// numbers, plane values and points of its corners. An edge gives a point
// when its ends lie on either side, or when one end is on the plane and the
// other above it; a corner on the plane gives one point however many of its
// edges reach it. The buffers are kept from element to element.
class CPlaneCrossings
{
public:
    // Plane values within this of 0 count as on the plane.
    static constexpr double kTolerance = 1e-9;

    // Starts an element whose corner c has node nodes[c], plane value
    // values[c] and point points[c]; the arrays stay the caller's.
    void Begin(const qint64 *nodes, const double *values, const DVector3D *points);
    // The crossing of the edge between the corners a and b, when the edge
    // rule gives one.
    void CrossEdge(qint64 a, qint64 b);
    // Keeps the first crossing first and orders the others counter-clockwise
    // around it, seen from the side the normal points to.
    void OrderAroundFirst(const DVector3D &normal);
    static void OrderAroundFirst(SPlaneCrossing *crossings, size_t count, const DVector3D &normal);
    // The crossing of the edge from node first (plane value k, point p1) to
    // node second (l, p2): at an end whose value is within the tolerance,
    // else interpolated.
    static SPlaneCrossing Between(qint64 first, qint64 second, double k, double l, const DVector3D &p1,
                                  const DVector3D &p2)
    {
        if (std::fabs(k) <= kTolerance)
            return SPlaneCrossing{p1, first, second, 1.0};
        if (std::fabs(l) <= kTolerance)
            return SPlaneCrossing{p2, first, second, 0.0};
        const double w = CGrid::RangeRatio(k, l);
        return SPlaneCrossing{p1 * w + p2 * (1.0 - w), first, second, w};
    }
    const std::vector<SPlaneCrossing> &Crossings() const { return m_crossings; }

private:
    const qint64 *m_pNodes = nullptr;
    const double *m_pValues = nullptr;
    const DVector3D *m_pPoints = nullptr;
    std::vector<SPlaneCrossing> m_crossings;
    std::vector<qint64> m_onPlane;
};
