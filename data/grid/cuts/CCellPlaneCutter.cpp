/*
 * Cuts cells with a plane in two passes, so that the output can be sized between them. Cut sorts
 * out the cells with nodes on both sides and records each polygon's cell, size and tetrahedron
 * pattern in a chunk, along with running totals. Write then computes the crossings again from
 * those records and stores them from the positions it is given. Both passes must see the same
 * cells, plane and coordinates, since the recorded sizes have to match what is written. The corner
 * arrays and crossings are scratch members overwritten by each cell, so one cutter cannot serve
 * two threads at once.
 */
#include "data/grid/cuts/CCellPlaneCutter.h"

#include "foundation/geometry/CellTopology.h"

#include <algorithm>
#include <array>

namespace {

// How many tetrahedra ahead the write asks for the nodes of.
constexpr int kTetrahedraAhead = 8;

// The tetrahedron's element type.
int TetrahedronType()
{
    static const int type = IntPairHash().value(CgnsTetra4);
    return type;
}

// The edges a tetrahedron's crossings lie on, in edge table order, for one
// pattern of corners below the plane (bit c for corner c).
struct STetrahedronCut
{
    // Four ends suffice: one corner apart from the other three cuts three edges, two against two
    // cut four.
    size_t count = 0;
    std::array<std::array<int, 2>, 4> ends{};
};

const std::array<STetrahedronCut, 16> &TetrahedronCuts()
{
    static const std::array<STetrahedronCut, 16> cuts = [] {
        std::array<STetrahedronCut, 16> made{};
        const QVector<qint64> &edges = ElementEdgeVertices()[TetrahedronType()];
        for (int below = 0; below < 16; ++below) {
            STetrahedronCut &cut = made[static_cast<size_t>(below)];
            for (int n = 0; n + 1 < edges.size(); n += 2) {
                const auto a = static_cast<int>(edges[n]);
                const auto b = static_cast<int>(edges[n + 1]);
                // An edge is cut when its ends' bits differ: for pattern 3 (corners 0 and 1 below)
                // edge 0-1 gives 1 ^ 1 = 0 and is left out, while edge 1-2 gives 1 ^ 0 = 1 and is
                // kept.
                if (((below >> a) ^ (below >> b)) & 1)
                    cut.ends[cut.count++] = {a, b};
            }
        }
        return made;
    }();
    return cuts;
}

// The crossings of a tetrahedron whose nodes lie in the table, none near
// the plane, from the edges its pattern of corners below cuts, ordered
// around the first; returns their count.
size_t CrossTetrahedron(const STetrahedronCut &cut, const SPlaneNodeTable &table, const DVector4D &plane,
                        const qint64 *nodes, SPlaneCrossing *crossings)
{
    // The nodes index the table unchecked, so only tetrahedra lying wholly inside it may come
    // here.
    for (size_t n = 0; n < cut.count; ++n) {
        const qint64 a = nodes[cut.ends[n][0]];
        const qint64 b = nodes[cut.ends[n][1]];
        const DVector3D pa{table.x[a], table.y[a], table.z[a]};
        const DVector3D pb{table.x[b], table.y[b], table.z[b]};
        crossings[n] = CPlaneCrossings::Between(a, b, CCellPlaneCutter::PlaneValue(plane, pa.x, pa.y, pa.z),
                                                CCellPlaneCutter::PlaneValue(plane, pb.x, pb.y, pb.z), pa, pb);
    }
    // Edge table order need not run around the polygon, and a fan over four unordered points could
    // fold over itself.
    CPlaneCrossings::OrderAroundFirst(crossings, cut.count, DVector3D{plane.a, plane.b, plane.c});
    return cut.count;
}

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

void SCellCutChunk::Reserve(qint64 cells)
{
    // A cell adds at most one polygon, and a tetrahedron four nodes, so these sizes rule out
    // regrowth while that many cells are cut.
    const auto count = static_cast<size_t>(std::max<qint64>(cells, 0));
    polygonCells.reserve(count);
    polygonSizes.reserve(count);
    tetrahedronPatterns.reserve(count);
    tetrahedronNodes.reserve(4 * count);
}

CCellPlaneCutter::CCellPlaneCutter(const DVector4D &plane, const SPlaneNodeTable &nodes, IGrid *fallback)
    : m_plane(plane), m_nodes(nodes), m_pFallback(fallback), m_types(IntPairHash())
{
    // The scratch arrays hold every corner an edge can name, which lets CrossCell index them by
    // corner without a further check.
    static const qint64 limit = CornerLimit();
    m_cornerNodes.resize(static_cast<size_t>(limit));
    m_cornerValues.resize(static_cast<size_t>(limit));
    m_cornerPoints.resize(static_cast<size_t>(limit));
}

int CCellPlaneCutter::TypeOf(qint32 code)
{
    // Neighbouring cells often share a type, so the hash is asked only when the code changes; a
    // code it lacks gives type 0.
    if (code != m_nLastCode) {
        m_nLastCode = code;
        m_nLastType = m_types.value(code, 0);
    }
    return m_nLastType;
}

bool CCellPlaneCutter::ReadNode(qint64 n, double &value, DVector3D *point)
{
    if (n >= 0 && n < m_nodes.count) {
        value = TableValue(n);
        if (point)
            *point = DVector3D{m_nodes.x[n], m_nodes.y[n], m_nodes.z[n]};
        return true;
    }
    // On failure value and point are left as they were.
    if (!m_pFallback)
        return false;
    DVector3D p;
    m_pFallback->GetNodeInto2(n, p);
    value = PlaneValue(m_plane, p.x, p.y, p.z);
    if (point)
        *point = p;
    return true;
}

void CCellPlaneCutter::ReadCorners(const SCgnsCell &cell)
{
    const qint64 count = cell.nodes ? cell.nodeCount : 0;
    // Nodes past the largest corner named by an edge table cannot affect a crossing and are not
    // read.
    const qint64 corners = std::min(count, static_cast<qint64>(m_cornerValues.size()));
    for (qint64 n = 0; n < corners; ++n) {
        const qint64 node = cell.nodeOffset + cell.nodes[n];
        m_cornerNodes[n] = node;
        if (node >= 0 && node < m_nodes.count) {
            m_cornerPoints[n] = DVector3D{m_nodes.x[node], m_nodes.y[node], m_nodes.z[node]};
            m_cornerValues[n] = PlaneValue(m_plane, m_cornerPoints[n].x, m_cornerPoints[n].y, m_cornerPoints[n].z);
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
        // A cell listing fewer nodes than its type expects loses the edges to the absent corners,
        // whose scratch entries still hold an earlier cell's data.
        if (edgeVertices[n] < count && edgeVertices[n + 1] < count)
            m_crossings.CrossEdge(edgeVertices[n], edgeVertices[n + 1]);
    }
    // Two crossings or fewer enclose no area. Cut then records no polygon, so Write never meets
    // such a cell.
    if (m_crossings.Crossings().size() <= 2)
        return false;
    m_crossings.OrderAroundFirst(DVector3D{m_plane.a, m_plane.b, m_plane.c});
    return true;
}

void CCellPlaneCutter::Cut(const SCgnsCell *cells, qint64 first, qint64 end, SCellCutChunk &chunk)
{
    const quint8 *sides = m_nodes.sides;
    const auto tableSize = static_cast<quint64>(std::max<qint64>(m_nodes.count, 0));
    const std::array<STetrahedronCut, 16> &tetrahedronCuts = TetrahedronCuts();
    const qint64 tetrahedronEdges = ElementEdgeCount()[TetrahedronType()];
    qint64 fourNodes[4];
    for (qint64 e = first; e < end; ++e) {
        const SCgnsCell &cell = cells[e];
        // A negative answer sends the cell to the general loop below; otherwise the low three bits
        // are side flags and the bits above them the pattern of corners below.
        const int fourSides = FourNodeSides(cell, fourNodes);
        if (fourSides >= 0) {
            // Nodes on one side only, even with others near the plane, make no cut.
            if ((fourSides & (SideBelow | SideAbove)) != (SideBelow | SideAbove))
                continue;
            // The pattern knows only below or not below, so a corner near the plane needs the
            // general crossing code, as does a four-node cell of another type.
            if (cell.type != CgnsTetra4 || (fourSides & SideNear)) {
                AddCutCell(cells, e, chunk);
                continue;
            }
            // Tetrahedra, the common case, from their corners below.
            const int below = fourSides >> 3;
            // With corners on both sides and none near, the pattern is between 1 and 14. It is
            // never 0, which Write takes as the mark of a general cell.
            ++chunk.cutCells;
            chunk.edges += tetrahedronEdges;
            AddPolygon(chunk, e, static_cast<qint32>(tetrahedronCuts[static_cast<size_t>(below)].count),
                       static_cast<quint8>(below));
            // Stored in polygon order, so that Write can step through them four at a time without
            // reading the cells again.
            chunk.tetrahedronNodes.insert(chunk.tetrahedronNodes.end(), fourNodes, fourNodes + 4);
            continue;
        }
        const qint64 *nodes = cell.nodes;
        const qint64 offset = cell.nodeOffset;
        const qint64 count = nodes ? cell.nodeCount : 0;
        unsigned side = 0;
        for (qint64 n = 0; n < count; ++n) {
            const qint64 node = offset + nodes[n];
            // The unsigned cast catches negative nodes too: -1 becomes the largest 64-bit value
            // and fails the test.
            if (static_cast<quint64>(node) < tableSize) {
                side |= sides[node];
                continue;
            }
            double v;
            // One unreadable node ends the whole range, not just this cell; the cleared flag tells
            // the caller that the totals are partial.
            if (!ReadNode(node, v, nullptr)) {
                chunk.complete = false;
                return;
            }
            side |= SideOf(v);
        }
        if ((side & (SideBelow | SideAbove)) == (SideBelow | SideAbove))
            AddCutCell(cells, e, chunk);
    }
}

void CCellPlaneCutter::AddCutCell(const SCgnsCell *cells, qint64 e, SCellCutChunk &chunk)
{
    const int type = TypeOf(cells[e].type);
    // Counted before the crossing is tried, so cutCells can exceed the number of polygons.
    ++chunk.cutCells;
    chunk.edges += ElementEdgeCount()[type];
    if (!CrossCell(cells[e], type))
        return;
    AddPolygon(chunk, e, static_cast<qint32>(m_crossings.Crossings().size()), 0);
}

void CCellPlaneCutter::AddPolygon(SCellCutChunk &chunk, qint64 e, qint32 size, quint8 pattern)
{
    chunk.polygonCells.push_back(e);
    chunk.polygonSizes.push_back(size);
    chunk.tetrahedronPatterns.push_back(pattern);
    chunk.points += size;
    // A fan over size points has size - 2 triangles: 1 for three points, 2 for four.
    chunk.triangles += std::max(size - 2, 0);
}

void CCellPlaneCutter::WritePolygon(const SPlaneCrossing *crossings, size_t count, SGridCutOutput &out,
                                    SWriteAt &at)
{
    // Keeps the polygon's start, because at.indices moves on as the points are written and the
    // triangles need the first ones again.
    const qint64 *polygon = at.indices;
    for (size_t n = 0; n < count; ++n) {
        const SPlaneCrossing &c = crossings[n];
        const auto p = static_cast<size_t>(at.point);
        out.points[p] = c.point;
        out.firstNodes[p] = IVector3D{c.firstNode, 0, 0};
        out.secondNodes[p] = IVector3D{c.secondNode, 0, 0};
        out.weights[p] = c.weight;
        *at.indices++ = at.point++;
    }
    // The ends are running totals: from index 0, polygons of 3 and 4 points store 3 and 7.
    at.index += static_cast<qint64>(count);
    *at.ends++ = at.index;
    // Four points give the triangles (0, 1, 2) and (0, 2, 3) of the polygon, which relies on the
    // crossings being in order around it.
    for (size_t t = 1; t + 1 < count; ++t)
        *at.triangles++ = IVector3D{polygon[0], polygon[t], polygon[t + 1]};
}

void CCellPlaneCutter::Write(const SCgnsCell *cells, const SCellCutChunk &chunk, SGridCutOutput &out, qint64 point,
                             qint64 *indices, qint64 index, qint64 *ends, IVector3D *triangles)
{
    // The output must already have room for the chunk's totals from these positions on. Starts
    // summed from the totals of earlier chunks keep the chunks' ranges apart.
    SWriteAt at{point, indices, index, ends, triangles};
    SPlaneCrossing tetrahedron[4];
    const qint64 *tetrahedronNodes = chunk.tetrahedronNodes.data();
    const qint64 *const tetrahedraEnd = tetrahedronNodes + chunk.tetrahedronNodes.size();
    const std::array<STetrahedronCut, 16> &tetrahedronCuts = TetrahedronCuts();
    for (size_t n = 0; n < chunk.polygonCells.size(); ++n) {
        if (const int below = chunk.tetrahedronPatterns[n]) {
            // The nodes of a tetrahedron a few ahead are asked for.
            if (tetrahedronNodes + 4 * kTetrahedraAhead < tetrahedraEnd)
                for (int c = 0; c < 4; ++c) {
                    // The test above keeps this read inside the list: the node count is a multiple
                    // of four, so a start before the end has all four nodes.
                    const qint64 node = tetrahedronNodes[4 * kTetrahedraAhead + c];
                    __builtin_prefetch(m_nodes.x + node);
                    __builtin_prefetch(m_nodes.y + node);
                    __builtin_prefetch(m_nodes.z + node);
                }
            const size_t count = CrossTetrahedron(tetrahedronCuts[static_cast<size_t>(below)], m_nodes, m_plane,
                                                  tetrahedronNodes, tetrahedron);
            tetrahedronNodes += 4;
            WritePolygon(tetrahedron, count, out, at);
            continue;
        }
        const SCgnsCell &cell = cells[chunk.polygonCells[n]];
        // The result needs no test, as only cells that gave a polygon in Cut were recorded.
        CrossCell(cell, TypeOf(cell.type));
        const std::vector<SPlaneCrossing> &crossings = m_crossings.Crossings();
        WritePolygon(crossings.data(), crossings.size(), out, at);
    }
}
