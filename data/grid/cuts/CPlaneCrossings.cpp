/*
 * Gathers the crossings of one element edge by edge after Begin has emptied the lists, then sorts
 * them by turn around the first, which gives the outline of a polygon.
 */
#include "data/grid/cuts/CPlaneCrossings.h"

#include "data/grid/CGridCGNS.h"

#include <cmath>
#include <utility>

void CPlaneCrossings::Begin(const qint64 *nodes, const double *values, const DVector3D *points)
{
    m_pNodes = nodes;
    m_pValues = values;
    m_pPoints = points;
    m_crossings.clear();
    m_onPlane.clear();
}

void CPlaneCrossings::CrossEdge(qint64 a, qint64 b)
{
    const double k = m_pValues[a];
    const double l = m_pValues[b];
    const bool kOn = std::fabs(k) <= kTolerance;
    const bool lOn = std::fabs(l) <= kTolerance;
    if (kOn && lOn)
        return;
    qint64 onPlane = -1;
    // An end within the tolerance can still differ in sign: k = 1e-10 and l = -5 give corner a,
    // while k = 0 and l = -5 give nothing.
    if (k * l < 0.0) {
        if (kOn)
            onPlane = a;
        else if (lOn)
            onPlane = b;
    } else if (kOn && l > kTolerance) {
        onPlane = a;
    } else if (lOn && k > kTolerance) {
        onPlane = b;
    } else {
        return;
    }
    if (onPlane >= 0) {
        const qint64 node = m_pNodes[onPlane];
        // Compared by node number, so a node that stands at two corners also gives one point.
        for (const qint64 seen : m_onPlane)
            if (seen == node)
                return;
        m_onPlane.push_back(node);
    }
    CGridCGNS::AddPlaneCrossing(m_pNodes[a], m_pNodes[b], m_crossings, k, l, m_pPoints[a], m_pPoints[b]);
}

void CPlaneCrossings::OrderAroundFirst(const DVector3D &normal)
{
    OrderAroundFirst(m_crossings.data(), m_crossings.size(), normal);
}

void CPlaneCrossings::OrderAroundFirst(SPlaneCrossing *crossings, size_t count, const DVector3D &normal)
{
    // S follows R when S lies counter-clockwise of R seen from the first
    // point along the normal. An insertion sort never leaves the range,
    // whatever the comparison says about nearly coincident points.
    if (count == 0)
        return;
    const DVector3D p0 = crossings[0].point;
    const auto before = [&](const SPlaneCrossing &r, const SPlaneCrossing &s) {
        // With p0 at the origin and the normal along z, r = (1,0,0) and s = (0,1,0) give 1, so r
        // comes first.
        return (r.point - p0).Cross(s.point - p0).Dot(normal) > 0.0;
    };
    // Place 0 holds the pivot, so sorting starts at 2 and j stops at 1.
    for (size_t n = 2; n < count; ++n)
        for (size_t j = n; j > 1 && before(crossings[j], crossings[j - 1]); --j)
            std::swap(crossings[j], crossings[j - 1]);
}
