/*
 * Pairs up faces of different zones that lie close together with similar normals. MakeFace
 * collects a face's nodes, AddFace indexes its cells in a hash grid built for the distance given
 * to the constructor, and Search compares the indexed faces two by two. For each candidate pair
 * NearBox runs once in each direction, since each run yields the range of one side only. Nodes are
 * stored M fastest throughout, and the node, cell and IJK arithmetic all depend on that order.
 */
#include "modules/frisa/model/chimera/CFaceProximitySearch.h"

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>
#include <unordered_map>

namespace
{
constexpr double kPi = 3.14159265358979323846;

struct SCellKey {
    qint64 x, y, z;
    bool operator==(const SCellKey &b) const { return x == b.x && y == b.y && z == b.z; }
};

struct SCellKeyHash {
    size_t operator()(const SCellKey &key) const
    {
        // Different cells may share a hash; the map still tells them apart through operator==.
        return size_t(key.x * 73856093LL ^ key.y * 19349663LL ^ key.z * 83492791LL);
    }
};

// Returns the point of triangle abc closest to p by finding which region p projects into: a
// corner, an edge or the interior. The dot products d1 to d6 place p along ab and ac as seen from
// a, b and c. Corners and edges return early, so the last lines deal with the interior only.
DVector3D ClosestOnTriangle(const DVector3D &p, const DVector3D &a, const DVector3D &b, const DVector3D &c)
{
    const DVector3D ab = b - a, ac = c - a, ap = p - a;
    const double d1 = ab.Dot(ap), d2 = ac.Dot(ap);
    if (d1 <= 0.0 && d2 <= 0.0)
        return a;
    const DVector3D bp = p - b;
    const double d3 = ab.Dot(bp), d4 = ac.Dot(bp);
    if (d3 >= 0.0 && d4 <= d3)
        return b;
    // va, vb and vc are the unscaled barycentric weights of a, b and c. A weight of zero or less
    // puts p on or beyond the edge opposite that corner, here ab.
    const double vc = d1 * d4 - d3 * d2;
    if (vc <= 0.0 && d1 >= 0.0 && d3 <= 0.0)
        return a + ab * (d1 / (d1 - d3));
    const DVector3D cp = p - c;
    const double d5 = ab.Dot(cp), d6 = ac.Dot(cp);
    if (d6 >= 0.0 && d5 <= d6)
        return c;
    const double vb = d5 * d2 - d1 * d6;
    if (vb <= 0.0 && d2 >= 0.0 && d6 <= 0.0)
        return a + ac * (d2 / (d2 - d6));
    const double va = d3 * d6 - d5 * d4;
    if (va <= 0.0 && (d4 - d3) >= 0.0 && (d5 - d6) >= 0.0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const double denominator = 1.0 / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

// Faces that only share an edge or a corner give a line or a point.
bool SpansSurface(const SZoneFaceRange &range)
{
    // The box must grow along both M and N. On face 0 these are J and K, so a box from (1,1,1) to
    // (1,5,1) is a line and fails.
    const int m = CFaceProximitySearch::MAxis(range.face);
    const int n = CFaceProximitySearch::NAxis(range.face);
    return range.max.At(m) > range.min.At(m) && range.max.At(n) > range.min.At(n);
}

double SquaredLength(const DVector3D &v)
{
    return v.Dot(v);
}
} // namespace

// A face with its search data. Build must run before the grid or the normals are used.
struct CFaceProximitySearch::SIndexedFace {
    SFace face;
    qint64 mCount = 1;
    qint64 nCount = 1;
    std::vector<DVector3D> cellNormals;
    std::vector<DVector3D> nodeNormals;
    // Bounds of the nodes, widened on each side by the distance tolerance; low is also the origin
    // of the grid.
    DVector3D low, high;
    double cellSize = 1.0;
    std::unordered_map<SCellKey, std::vector<qint64>, SCellKeyHash> grid;

    const DVector3D &Node(qint64 m, qint64 n) const { return face.nodes[size_t(n * mCount + m)]; }
    bool HasCells() const { return mCount > 1 && nCount > 1; }
    SCellKey KeyOf(const DVector3D &p) const
    {
        return {qint64(std::floor((p.x - low.x) / cellSize)), qint64(std::floor((p.y - low.y) / cellSize)),
                qint64(std::floor((p.z - low.z) / cellSize))};
    }
    // Turns 0-based M and N into 1-based IJK. With dimensions (5,7,9), face 3 lies at J = 7, M
    // runs along K and N along I, so m = 0, n = 2 gives (3,7,1).
    IVector3D NodeIJK(qint64 m, qint64 n) const
    {
        IVector3D ijk;
        const int axis = FaceAxis(face.face);
        ijk.At(axis) = face.face % 2 == 0 ? 1 : face.dims.At(axis);
        ijk.At(MAxis(face.face)) = m + 1;
        ijk.At(NAxis(face.face)) = n + 1;
        return ijk;
    }
    void Build(double distance);
};

void CFaceProximitySearch::SIndexedFace::Build(double distance)
{
    mCount = face.dims.At(MAxis(face.face));
    nCount = face.dims.At(NAxis(face.face));
    // A node count that does not match the dimensions, or a face only one node wide, leaves the
    // counts at 1. HasCells is then false and Search passes over the face.
    if (qint64(face.nodes.size()) != mCount * nCount || !HasCells()) {
        mCount = nCount = 1;
        return;
    }
    low = high = face.nodes.front();
    for (const DVector3D &p : face.nodes) {
        low = DVector3D{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = DVector3D{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    const DVector3D margin{distance, distance, distance};
    low = low - margin;
    high = high + margin;

    // Diagonals' cross product: twice the cell's M x N direction.
    cellNormals.resize(size_t((mCount - 1) * (nCount - 1)));
    nodeNormals.assign(face.nodes.size(), DVector3D{});
    double diagonals = 0.0;
    for (qint64 n = 0; n + 1 < nCount; ++n) {
        for (qint64 m = 0; m + 1 < mCount; ++m) {
            const DVector3D first = Node(m + 1, n + 1) - Node(m, n);
            const DVector3D second = Node(m, n + 1) - Node(m + 1, n);
            diagonals += first.Length() + second.Length();
            const DVector3D normal = first.Cross(second).Normalized();
            cellNormals[size_t(n * (mCount - 1) + m)] = normal;
            // Each cell adds its unit normal to its four corners, so neighbouring cells weigh the
            // same whatever their area.
            for (const qint64 at : {n * mCount + m, n * mCount + m + 1, (n + 1) * mCount + m, (n + 1) * mCount + m + 1})
                nodeNormals[size_t(at)] += normal;
        }
    }
    for (DVector3D &normal : nodeNormals)
        normal.NormalizeInPlace();
    // About one cell per grid cell, never finer than the tolerance.
    cellSize = std::max(diagonals / double(2 * cellNormals.size()), distance);
    // A face collapsed to a point with a tolerance of 0 would otherwise make KeyOf divide by zero.
    if (!(cellSize > 0.0))
        cellSize = 1.0;

    // Enters each cell in every bucket that its box, widened by the tolerance, touches. A node
    // within the tolerance of a cell therefore finds it in the node's own bucket, and NearBox
    // needs no look at neighbouring buckets.
    for (qint64 n = 0; n + 1 < nCount; ++n) {
        for (qint64 m = 0; m + 1 < mCount; ++m) {
            DVector3D cellLow = Node(m, n), cellHigh = Node(m, n);
            for (const DVector3D &p : {Node(m + 1, n), Node(m, n + 1), Node(m + 1, n + 1)}) {
                cellLow = DVector3D{std::min(cellLow.x, p.x), std::min(cellLow.y, p.y), std::min(cellLow.z, p.z)};
                cellHigh = DVector3D{std::max(cellHigh.x, p.x), std::max(cellHigh.y, p.y), std::max(cellHigh.z, p.z)};
            }
            const SCellKey from = KeyOf(cellLow - margin);
            const SCellKey to = KeyOf(cellHigh + margin);
            for (qint64 x = from.x; x <= to.x; ++x)
                for (qint64 y = from.y; y <= to.y; ++y)
                    for (qint64 z = from.z; z <= to.z; ++z)
                        grid[SCellKey{x, y, z}].push_back(n * (mCount - 1) + m);
        }
    }
}

CFaceProximitySearch::SFace CFaceProximitySearch::MakeFace(qint64 zoneId, qint32 face, const IVector3D &dims,
                                                           const NodeAt &node)
{
    SFace made;
    made.zoneId = zoneId;
    made.face = face;
    made.dims = dims;
    const int axis = FaceAxis(face);
    const int mAxis = MAxis(face);
    const int nAxis = NAxis(face);
    IVector3D ijk;
    ijk.At(axis) = face % 2 == 0 ? 1 : dims.At(axis);
    // The clamp keeps a negative product from turning into a huge size.
    made.nodes.reserve(size_t(std::max<qint64>(0, dims.At(mAxis) * dims.At(nAxis))));
    // N outside and M inside gives the order that SIndexedFace::Node expects.
    for (qint64 n = 1; n <= dims.At(nAxis); ++n) {
        for (qint64 m = 1; m <= dims.At(mAxis); ++m) {
            ijk.At(mAxis) = m;
            ijk.At(nAxis) = n;
            made.nodes.push_back(node(ijk));
        }
    }
    return made;
}

CFaceProximitySearch::CFaceProximitySearch(double angleDegrees, double distance)
    : m_CosAngle(std::cos(std::clamp(angleDegrees, 0.0, 180.0) * kPi / 180.0)), m_Distance(std::max(0.0, distance))
{
}

// Defined here because deleting through the unique_ptr needs the complete SIndexedFace.
CFaceProximitySearch::~CFaceProximitySearch() = default;

void CFaceProximitySearch::AddFace(SFace face)
{
    auto indexed = std::make_unique<SIndexedFace>();
    indexed->face = std::move(face);
    indexed->Build(m_Distance);
    m_Faces.push_back(std::move(indexed));
}

// Tests each node of one face against the other face's cells and gathers the IJK box of those that
// qualify. The range is written only when a node was found.
bool CFaceProximitySearch::NearBox(const SIndexedFace &from, const SIndexedFace &to, SZoneFaceRange &range) const
{
    const double limit = m_Distance * m_Distance;
    // Slack for the rounding of the angle's cosine at a tolerance of 0.
    const double cosLimit = m_CosAngle - 1e-12;
    bool found = false;
    IVector3D low, high;
    for (qint64 n = 0; n < from.nCount; ++n) {
        for (qint64 m = 0; m < from.mCount; ++m) {
            const DVector3D &p = from.Node(m, n);
            // The bounds already include the tolerance, so a node outside them cannot be near
            // enough.
            if (p.x < to.low.x || p.y < to.low.y || p.z < to.low.z || p.x > to.high.x || p.y > to.high.y ||
                p.z > to.high.z)
                continue;
            const auto bucket = to.grid.find(to.KeyOf(p));
            if (bucket == to.grid.end())
                continue;
            const DVector3D &normal = from.nodeNormals[size_t(n * from.mCount + m)];
            bool near = false;
            for (qint64 cell : bucket->second) {
                // The normals follow the M x N index directions, not the side on which the zone
                // lies, and the comparison is signed.
                if (normal.Dot(to.cellNormals[size_t(cell)]) < cosLimit)
                    continue;
                // Undoes the cell numbering of Build: with 5 nodes along M there are 4 cells per
                // row, so cell 6 is cm = 2, cn = 1.
                const qint64 cm = cell % (to.mCount - 1);
                const qint64 cn = cell / (to.mCount - 1);
                const DVector3D &a = to.Node(cm, cn), &b = to.Node(cm + 1, cn), &c = to.Node(cm + 1, cn + 1),
                                &d = to.Node(cm, cn + 1);
                // The four corners need not lie in one plane, so the cell is measured as two
                // triangles sharing the diagonal from a to c.
                if (SquaredLength(p - ClosestOnTriangle(p, a, b, c)) <= limit ||
                    SquaredLength(p - ClosestOnTriangle(p, a, c, d)) <= limit) {
                    near = true;
                    break;
                }
            }
            if (!near)
                continue;
            const IVector3D ijk = from.NodeIJK(m, n);
            if (!found) {
                low = high = ijk;
                found = true;
            }
            // The result is a bounding box, so it can also take in nodes that did not qualify
            // themselves.
            for (int axis = 0; axis < 3; ++axis) {
                low.At(axis) = std::min(low.At(axis), ijk.At(axis));
                high.At(axis) = std::max(high.At(axis), ijk.At(axis));
            }
        }
    }
    if (found)
        range = SZoneFaceRange{from.face.zoneId, from.face.face, low, high};
    return found;
}

std::vector<CFaceProximitySearch::Pair> CFaceProximitySearch::Search()
{
    std::vector<Pair> pairs;
    for (size_t a = 0; a < m_Faces.size(); ++a) {
        const SIndexedFace &first = *m_Faces[a];
        if (!first.HasCells())
            continue;
        // Starting at a + 1 visits each pair once and never sets a face against itself.
        for (size_t b = a + 1; b < m_Faces.size(); ++b) {
            const SIndexedFace &second = *m_Faces[b];
            if (!second.HasCells() || first.face.zoneId == second.face.zoneId)
                continue;
            // Cheap rejection by bounds. Both boxes are widened, so faces up to twice the
            // tolerance apart still get through to the exact test in NearBox.
            if (first.high.x < second.low.x || second.high.x < first.low.x || first.high.y < second.low.y ||
                second.high.y < first.low.y || first.high.z < second.low.z || second.high.z < first.low.z)
                continue;
            Pair pair;
            if (NearBox(first, second, pair.first) && NearBox(second, first, pair.second) && SpansSurface(pair.first) &&
                SpansSurface(pair.second))
                pairs.push_back(pair);
        }
    }
    return pairs;
}
