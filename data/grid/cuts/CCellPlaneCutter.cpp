#include "data/grid/cuts/CCellPlaneCutter.h"

#include "data/grid/CUnstructuredGrid.h"
#include "foundation/geometry/CellTopology.h"

#include <algorithm>

namespace {

// One more than the largest corner any edge table names.
qint64 CornerLimit()
{
    qint64 limit = 0;
    for (const QVector<qint64> &edges : ElementEdgeVertices())
        for (const qint64 corner : edges)
            limit = std::max(limit, corner + 1);
    return limit;
}

} // namespace

CCellPlaneCutter::CCellPlaneCutter(const DVector4D &plane, const SPlaneNodeTable &nodes, IGrid *fallback)
    : m_plane(plane), m_nodes(nodes), m_pFallback(fallback), m_types(IntPairHash())
{
    static const qint64 limit = CornerLimit();
    m_cornerNodes.resize(static_cast<size_t>(limit));
    m_cornerValues.resize(static_cast<size_t>(limit));
    m_cornerPoints.resize(static_cast<size_t>(limit));
}

int CCellPlaneCutter::TypeOf(qint32 code)
{
    if (code != m_nLastCode) {
        m_nLastCode = code;
        m_nLastType = m_types.value(code, 0);
    }
    return m_nLastType;
}

bool CCellPlaneCutter::ReadNode(qint64 n, double &value, DVector3D *point)
{
    if (n >= 0 && n < m_nodes.count) {
        value = m_nodes.values[n];
        if (point)
            *point = DVector3D{m_nodes.x[n], m_nodes.y[n], m_nodes.z[n]};
        return true;
    }
    if (!m_pFallback)
        return false;
    DVector3D p;
    m_pFallback->GetNodeInto2(n, p);
    value = m_plane.a * p.x + m_plane.b * p.y + m_plane.c * p.z + m_plane.d;
    if (point)
        *point = p;
    return true;
}

void CCellPlaneCutter::ReadCorners(const SCgnsCell &cell)
{
    const qint64 count = cell.nodes ? cell.nodeCount : 0;
    const qint64 corners = std::min(count, static_cast<qint64>(m_cornerValues.size()));
    for (qint64 n = 0; n < corners; ++n) {
        const qint64 node = cell.nodeOffset + cell.nodes[n];
        m_cornerNodes[n] = node;
        if (node >= 0 && node < m_nodes.count) {
            m_cornerValues[n] = m_nodes.values[node];
            m_cornerPoints[n] = DVector3D{m_nodes.x[node], m_nodes.y[node], m_nodes.z[node]};
        } else {
            ReadNode(node, m_cornerValues[n], &m_cornerPoints[n]);
        }
    }
}

bool CCellPlaneCutter::CrossCell(const SCgnsCell &cell, int type)
{
    const qint64 count = cell.nodes ? cell.nodeCount : 0;
    ReadCorners(cell);
    m_crossings.Begin(m_cornerNodes.data(), m_cornerValues.data(), m_cornerPoints.data());
    const QVector<qint64> &edgeVertices = ElementEdgeVertices()[type];
    for (int n = 0; n + 1 < edgeVertices.size(); n += 2) {
        if (edgeVertices[n] < count && edgeVertices[n + 1] < count)
            m_crossings.CrossEdge(edgeVertices[n], edgeVertices[n + 1]);
    }
    if (m_crossings.Crossings().size() <= 2)
        return false;
    m_crossings.OrderAroundFirst(DVector3D{m_plane.a, m_plane.b, m_plane.c});
    return true;
}

void CCellPlaneCutter::Cut(const SCgnsCell *cells, qint64 first, qint64 end, SCellCutChunk &chunk)
{
    const quint8 *sides = m_nodes.sides;
    const auto tableSize = static_cast<quint64>(std::max<qint64>(m_nodes.count, 0));
    for (qint64 e = first; e < end; ++e) {
        const SCgnsCell &cell = cells[e];
        const qint64 *nodes = cell.nodes;
        const qint64 offset = cell.nodeOffset;
        const qint64 count = nodes ? cell.nodeCount : 0;
        unsigned side = 0;
        if (count == 4) {
            // Tetrahedra, the common case, in one go.
            const auto n0 = static_cast<quint64>(offset + nodes[0]), n1 = static_cast<quint64>(offset + nodes[1]);
            const auto n2 = static_cast<quint64>(offset + nodes[2]), n3 = static_cast<quint64>(offset + nodes[3]);
            if (n0 < tableSize && n1 < tableSize && n2 < tableSize && n3 < tableSize) {
                if ((sides[n0] | sides[n1] | sides[n2] | sides[n3]) == 3)
                    AddCutCell(cells, e, chunk);
                continue;
            }
        }
        for (qint64 n = 0; n < count; ++n) {
            const qint64 node = offset + nodes[n];
            if (static_cast<quint64>(node) < tableSize) {
                side |= sides[node];
                continue;
            }
            double v;
            if (!ReadNode(node, v, nullptr)) {
                chunk.complete = false;
                return;
            }
            side |= (v <= 0.0 ? 1u : 0u) | (v >= 0.0 ? 2u : 0u);
        }
        if (side == 3)
            AddCutCell(cells, e, chunk);
    }
}

void CCellPlaneCutter::AddCutCell(const SCgnsCell *cells, qint64 e, SCellCutChunk &chunk)
{
    const int type = TypeOf(cells[e].type);
    ++chunk.cutCells;
    chunk.edges += ElementEdgeCount()[type];
    if (!CrossCell(cells[e], type))
        return;
    chunk.polygonCells.push_back(e);
    chunk.polygonSizes.push_back(static_cast<qint32>(m_crossings.Crossings().size()));
}

void CCellPlaneCutter::Write(const SCgnsCell *cells, const SCellCutChunk &chunk, SGridCutOutput &out, qint64 point,
                             std::vector<qint64> *polygons, IVector3D *triangles)
{
    for (const qint64 e : chunk.polygonCells) {
        CrossCell(cells[e], TypeOf(cells[e].type));
        const std::vector<SPlaneCrossing> &crossings = m_crossings.Crossings();
        std::vector<qint64> &polygon = *polygons++;
        polygon.resize(crossings.size());
        size_t n = 0;
        for (const SPlaneCrossing &c : crossings) {
            const auto at = static_cast<size_t>(point);
            out.points[at] = c.point;
            out.firstNodes[at] = IVector3D{c.firstNode, 0, 0};
            out.secondNodes[at] = IVector3D{c.secondNode, 0, 0};
            out.weights[at] = c.weight;
            polygon[n++] = point++;
        }
        for (size_t t = 1; t + 1 < polygon.size(); ++t)
            *triangles++ = IVector3D{polygon[0], polygon[t], polygon[t + 1]};
    }
}
