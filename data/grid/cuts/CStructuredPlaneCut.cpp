/*
 * Finds where a plane meets a block of structured cells and appends the points, triangles and
 * polygons to a shared output. Cut halves an index range until it is one cell thick on some axis,
 * dropping parts whose outer nodes lie strictly on one side, and CutCells hands what remains to
 * CutCell cell by cell. CutCell takes the signed plane value at the corners, adds points for
 * corners on the plane and for edges that change sign, and leaves the ordering of more than three
 * points to Triangulate. Neighbouring cells repeat the points they share; the list of unique
 * points takes an edge crossing from the cell that owns the edge.
 */
#include "data/grid/cuts/CStructuredPlaneCut.h"

#include "data/grid/CGrid.h"
#include "data/grid/GridAxes.h"
#include "data/grid/IGrid.h"

#include <algorithm>
#include <numeric>

// Both grids and the output are held by reference and must outlive this object; the plane and the
// block's low corner are copied.
CStructuredPlaneCut::CStructuredPlaneCut(IGrid &indexGrid, IGrid &coordinateGrid, const DVector4D &plane,
                                         const IVector3D &wholeLo, SGridCutOutput &out)
    : m_indexGrid(indexGrid), m_coordinateGrid(coordinateGrid), m_plane(plane), m_wholeLo(wholeLo), m_out(out)
{
}

DVector3D CStructuredPlaneCut::Node(const IVector3D &ijk)
{
    const IVector3D dims = m_indexGrid.GetNodeDims();
    const IVector3D origin = m_indexGrid.GetOrigin();
    // Nodes are numbered from the origin with i running fastest. With 4 x 3 nodes in i and j and
    // origin (1, 1, 1), node (2, 3, 2) gives (1 * 3 + 2) * 4 + 1 = 21. The coordinate grid must
    // use the same numbering.
    const qint64 n = ((ijk.k - origin.k) * dims.j + (ijk.j - origin.j)) * dims.i + (ijk.i - origin.i);
    DVector3D p;
    m_coordinateGrid.GetNodeInto2(n, p);
    return p;
}

qint64 CStructuredPlaneCut::Cut(const IVector3D &lo, const IVector3D &hi)
{
    if (lo == hi)
        return 0;
    const IVector3D extent = hi - lo;
    // In a range one cell thick every node lies on a face, so the face test would have to read
    // them all.
    if (extent.i == 1 || extent.j == 1 || extent.k == 1)
        return CutCells(lo, hi);
    if (!RangeMeetsPlane(lo, hi))
        return 0;
    const int axis = LargestExtentAxis(extent);
    // No extent is 1 here and not all are 0, so with lo at or below hi the longest is at least 2
    // and mid falls strictly inside, which ends the recursion. The halves share the nodes at mid
    // but no cell: 0..5 becomes 0..2 and 2..5.
    const qint64 mid = (AxisComponent(hi, axis) + AxisComponent(lo, axis)) / 2;
    IVector3D lowerHi = hi;
    AxisComponent(lowerHi, axis) = mid;
    IVector3D upperLo = lo;
    AxisComponent(upperLo, axis) = mid;
    const qint64 added = Cut(lo, lowerHi);
    return added + Cut(upperLo, hi);
}

bool CStructuredPlaneCut::RangeMeetsPlane(const IVector3D &lo, const IVector3D &hi)
{
    bool negative = false;
    bool positive = false;
    const bool visitedAll = ForEachRangeFaceNode(lo, hi, [&](const IVector3D &ijk) {
        const double v = PlaneValue(Node(ijk));
        negative = negative || v < 0.0;
        positive = positive || v > 0.0;
        // Returning false stops the walk: one node on the plane, or one on each side, settles the
        // answer.
        return !(v == 0.0 || (negative && positive));
    });
    return !visitedAll;
}

qint64 CStructuredPlaneCut::CutCells(const IVector3D &lo, const IVector3D &hi)
{
    // On an axis without extent both corners of a cell are the same node.
    const IVector3D step{hi.i != lo.i ? 1 : 0, hi.j != lo.j ? 1 : 0, hi.k != lo.k ? 1 : 0};
    qint64 added = 0;
    // The max lets an axis without extent run once: 0..5 visits cells 0 to 4, while 3..3 visits
    // just 3.
    for (qint64 i = lo.i; i <= std::max(hi.i - 1, lo.i); ++i)
        for (qint64 j = lo.j; j <= std::max(hi.j - 1, lo.j); ++j)
            for (qint64 k = lo.k; k <= std::max(hi.k - 1, lo.k); ++k)
                added += CutCell(IVector3D{i, j, k}, step);
    return added;
}

qint64 CStructuredPlaneCut::CutCell(const IVector3D &cell, const IVector3D &step)
{
    // Corner c = 4 di + 2 dj + dk.
    IVector3D ijk[8];
    DVector3D p[8];
    double v[8];
    bool anyBelow = false;
    bool anyAbove = false;
    for (int c = 0; c < 8; ++c) {
        ijk[c] = IVector3D{cell.i + ((c >> 2) & 1) * step.i, cell.j + ((c >> 1) & 1) * step.j,
                           cell.k + (c & 1) * step.k};
        p[c] = Node(ijk[c]);
        v[c] = PlaneValue(p[c]);
        anyBelow = anyBelow || v[c] <= 0.0;
        anyAbove = anyAbove || v[c] >= 0.0;
    }

    const qint64 first = m_out.pointCount;
    // Corners on the plane are added here and skipped by crossEdge, or each edge meeting there
    // would add the point again. The search compares positions among this cell's points, so
    // corners that coincide give one point.
    for (int c = 0; c < 8; ++c) {
        if (v[c] != 0.0)
            continue;
        bool repeated = false;
        for (qint64 q = first; q < m_out.pointCount && !repeated; ++q)
            repeated = m_out.points[q] == p[c];
        if (!repeated)
            m_out.AddPoint(p[c], ijk[c], ijk[c], 1.0);
    }

    if (anyBelow && anyAbove) {
        const auto crossEdge = [&](int a, int b, bool owned) {
            if (v[a] == 0.0 || v[b] == 0.0 || (v[a] < 0.0) == (v[b] < 0.0))
                return;
            // w is the share of corner a. With values -1 at a and 3 at b the plane lies a quarter
            // of the way to b, so a's share is 0.75.
            const double w = CGrid::RangeRatio(v[a], v[b]);
            const qint64 index = m_out.AddPoint(p[a] * w + p[b] * (1.0 - w), ijk[a], ijk[b], w);
            if (owned)
                m_out.AddUniquePoint(index);
        };
        // Up to four cells share an edge, and the one that sees it on its high side owns it. The
        // edge along i at j = 5, k = 5 belongs to cell j = 4, k = 4. Edges on the block's low
        // border have no such cell, so the border cell owns them. This compares with the whole
        // block's corner, not the current range's, so bisecting does not change the owner.
        const bool atWholeI = cell.i == m_wholeLo.i;
        const bool atWholeJ = cell.j == m_wholeLo.j;
        const bool atWholeK = cell.k == m_wholeLo.k;
        for (int dj = 0; dj <= 1; ++dj)
            for (int dk = 0; dk <= 1; ++dk)
                crossEdge(2 * dj + dk, 2 * dj + dk + 4, (dj == 1 || atWholeJ) && (dk == 1 || atWholeK));
        for (int di = 0; di <= 1; ++di)
            for (int dk = 0; dk <= 1; ++dk)
                crossEdge(4 * di + dk, 4 * di + 2 + dk, (di == 1 || atWholeI) && (dk == 1 || atWholeK));
        for (int di = 0; di <= 1; ++di)
            for (int dj = 0; dj <= 1; ++dj)
                crossEdge(4 * di + 2 * dj, 4 * di + 2 * dj + 1, (di == 1 || atWholeI) && (dj == 1 || atWholeJ));
    }

    const qint64 produced = m_out.pointCount - first;
    // Three points form a triangle in any order. One or two, as when the plane touches a corner,
    // make no polygon but still count in the result.
    if (produced == 3) {
        m_out.triangles.push_back(IVector3D{first, first + 1, first + 2});
        m_out.polygons.push_back({first, first + 1, first + 2});
    } else if (produced > 3) {
        Triangulate(m_out.points.data(), first, produced, m_plane, m_out.triangles, m_out.polygons);
    }
    return produced;
}

void CStructuredPlaneCut::Triangulate(const DVector3D *points, qint64 first, qint64 count, const DVector4D &plane,
                                      TUnsetVector<IVector3D> &triangles, CCutPolygons &polygons)
{
    if (!points || count < 3)
        return;
    const DVector3D normal{plane.a, plane.b, plane.c};
    DVector3D centre;
    for (qint64 n = 0; n < count; ++n)
        centre += points[first + n];
    centre = centre.DivideByCount(count);
    const DVector3D e1 = (points[first] - centre).Normalized();
    const DVector3D e2 = normal.Cross(e1).Normalized();

    std::vector<qint64> order(static_cast<size_t>(count));
    std::iota(order.begin(), order.end(), first);
    // Sorting along e1, with ties broken along e2, puts two opposite ends of the polygon first and
    // last.
    std::stable_sort(order.begin(), order.end(), [&](qint64 a, qint64 b) {
        const double da = points[a].Dot(e1);
        const double db = points[b].Dot(e1);
        if (da != db)
            return da < db;
        return points[a].Dot(e2) < points[b].Dot(e2);
    });

    const DVector3D p0 = points[order.front()];
    const DVector3D pl = points[order.back()];
    std::vector<qint64> chainA;
    std::vector<qint64> chainB;
    for (size_t n = 1; n < order.size(); ++n) {
        const DVector3D q = points[order[n]];
        // The chord from p0 to pl parts the points into two chains, each still sorted along e1.
        // For pl itself the product is zero, so it ends chainB.
        if ((q - p0).Cross(pl - p0).Dot(normal) < 0.0)
            chainA.push_back(order[n]);
        else
            chainB.push_back(order[n]);
    }
    // The loop runs from pl back along chainB to p0, then forward along chainA. For points 0 to 3
    // at (-1,0), (1,0), (0,1), (0,-1) and normal +z the order is 1, 2, 3, 0, chainB is 2, 0 and
    // chainA is 3, which gives the polygon 0, 2, 1, 3.
    std::vector<qint64> polygon(chainB.rbegin(), chainB.rend());
    polygon.push_back(order.front());
    polygon.insert(polygon.end(), chainA.begin(), chainA.end());
    for (size_t n = 1; n + 1 < polygon.size(); ++n)
        triangles.push_back(IVector3D{polygon[0], polygon[n], polygon[n + 1]});
    polygons.push_back(polygon);
}
