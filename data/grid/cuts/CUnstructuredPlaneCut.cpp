#include "data/grid/cuts/CUnstructuredPlaneCut.h"

#include "data/grid/CGridCGNS.h"
#include "data/grid/CUnstructuredGrid.h"
#include "foundation/geometry/CellTopology.h"

#include <cmath>

void TriangulateFan(const std::vector<qint64> &polygon, std::vector<IVector3D> &triangles)
{
    for (size_t n = 1; n + 1 < polygon.size(); ++n)
        triangles.push_back(IVector3D{polygon[0], polygon[n], polygon[n + 1]});
}

CUnstructuredPlaneCut::CUnstructuredPlaneCut(const DVector4D &plane, IGrid &coordinates, SGridCutOutput &out)
    : m_plane(plane), m_coordinates(coordinates), m_out(out)
{
}

bool CUnstructuredPlaneCut::ReadNodes(const qint64 *nodes, qint64 count)
{
    m_pNodes = nodes;
    if (static_cast<qint64>(m_points.size()) < count) {
        m_points.resize(static_cast<size_t>(count));
        m_values.resize(static_cast<size_t>(count));
    }
    bool below = false;
    bool above = false;
    for (qint64 n = 0; n < count; ++n) {
        m_coordinates.GetNodeInto2(nodes[n], m_points[n]);
        const double v = PlaneValue(m_points[n]);
        m_values[n] = v;
        below = below || v <= 0.0;
        above = above || v >= 0.0;
    }
    return below && above;
}

void CUnstructuredPlaneCut::CrossEdge(qint64 a, qint64 b)
{
    const double k = m_values[a];
    const double l = m_values[b];
    const bool kOn = std::fabs(k) <= kTolerance;
    const bool lOn = std::fabs(l) <= kTolerance;
    if (kOn && lOn)
        return;
    qint64 onPlane = -1;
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
        // An on-plane node gives one point per cell or face.
        const qint64 node = m_pNodes[onPlane];
        for (const qint64 seen : m_onPlane)
            if (seen == node)
                return;
        m_onPlane.push_back(node);
    }
    CGridCGNS::AddPlaneCrossing(m_pNodes[a], m_pNodes[b], m_crossings, k, l, m_points[a], m_points[b]);
}

void CUnstructuredPlaneCut::OrderAroundFirst()
{
    // S follows R when S lies counter-clockwise of R seen from the first
    // point along the normal. An insertion sort never leaves the range,
    // whatever the comparison says about nearly coincident points.
    const DVector3D normal{m_plane.a, m_plane.b, m_plane.c};
    const DVector3D p0 = m_crossings.front().point;
    const auto before = [&](const SPlaneCrossing &r, const SPlaneCrossing &s) {
        return (r.point - p0).Cross(s.point - p0).Dot(normal) > 0.0;
    };
    for (size_t n = 2; n < m_crossings.size(); ++n)
        for (size_t j = n; j > 1 && before(m_crossings[j], m_crossings[j - 1]); --j)
            std::swap(m_crossings[j], m_crossings[j - 1]);
}

std::vector<qint64> CUnstructuredPlaneCut::WriteCrossings(bool recordUnique)
{
    std::vector<qint64> polygon;
    polygon.reserve(m_crossings.size());
    for (const SPlaneCrossing &c : m_crossings) {
        const qint64 index = m_out.AddPoint(c.point, IVector3D{c.firstNode, 0, 0}, IVector3D{c.secondNode, 0, 0},
                                            c.weight);
        polygon.push_back(index);
        if (!recordUnique)
            continue;
        std::pair<qint64, qint64> key;
        if (c.weight == 1.0)
            key = {c.firstNode, c.firstNode};
        else if (c.weight == 0.0)
            key = {c.secondNode, c.secondNode};
        else
            key = {std::min(c.firstNode, c.secondNode), std::max(c.firstNode, c.secondNode)};
        if (m_crossingKeys.insert(key).second)
            m_out.AddUniquePoint(index);
    }
    return polygon;
}

void CUnstructuredPlaneCut::AppendPolygon(std::vector<qint64> polygon)
{
    TriangulateFan(polygon, m_out.triangles);
    m_out.polygons.push_back(std::move(polygon));
}

void CUnstructuredPlaneCut::Reserve(qint64 count, qint64 polygons)
{
    m_out.EnsureCapacity(std::max<qint64>(m_out.pointCount, 0) + count);
    m_out.polygons.reserve(m_out.polygons.size() + static_cast<size_t>(polygons));
    m_out.triangles.reserve(m_out.triangles.size() + 2 * static_cast<size_t>(polygons));
}

qint64 CUnstructuredPlaneCut::CutCells(CUnstructuredGrid &cells)
{
    const qint64 cellCount = cells.GetCellCount();
    const qint64 first = std::max<qint64>(m_out.pointCount, 0);

    // A cheap pass over every cell finds the cut ones and bounds their points.
    std::vector<qint64> cutCells;
    qint64 edges = 0;
    for (qint64 e = 0; e < cellCount; ++e) {
        const qint64 count = cells.GetElementNodes(e, m_elementNodes);
        if (!ReadNodes(m_elementNodes.data(), count))
            continue;
        cutCells.push_back(e);
        edges += ElementEdgeCount()[cells.GetElementType(e)];
    }
    Reserve(edges, static_cast<qint64>(cutCells.size()));

    for (const qint64 e : cutCells) {
        const qint64 count = cells.GetElementNodes(e, m_elementNodes);
        ReadNodes(m_elementNodes.data(), count);
        const QVector<qint64> &edgeVertices = ElementEdgeVertices()[cells.GetElementType(e)];
        m_onPlane.clear();
        m_crossings.clear();
        for (int n = 0; n + 1 < edgeVertices.size(); n += 2) {
            if (edgeVertices[n] < count && edgeVertices[n + 1] < count)
                CrossEdge(edgeVertices[n], edgeVertices[n + 1]);
        }
        if (m_crossings.size() <= 2)
            continue;
        OrderAroundFirst();
        AppendPolygon(WriteCrossings(true));
    }
    return m_out.pointCount - first;
}

qint64 CUnstructuredPlaneCut::CutFaces(const GridBoundaryFaces &faces)
{
    const qint64 first = std::max<qint64>(m_out.pointCount, 0);
    std::vector<size_t> cutFaces;
    qint64 corners = 0;
    for (size_t f = 0; f < faces.size(); ++f) {
        const std::vector<qint64> &face = faces[f];
        if (!ReadNodes(face.data(), static_cast<qint64>(face.size())))
            continue;
        cutFaces.push_back(f);
        corners += static_cast<qint64>(face.size());
    }
    Reserve(corners, static_cast<qint64>(cutFaces.size()));

    for (const size_t f : cutFaces) {
        const std::vector<qint64> &face = faces[f];
        const auto count = static_cast<qint64>(face.size());
        ReadNodes(face.data(), count);
        m_onPlane.clear();
        m_crossings.clear();
        for (qint64 j = 0; j < count; ++j)
            CrossEdge(j, (j + 1) % count);
        if (!m_crossings.empty())
            AppendPolygon(WriteCrossings(false));
    }
    return m_out.pointCount - first;
}
