/*
 * Builds the edge polylines of a block's faces on demand and decides whether two such edges abut.
 * Build stores the position, a face normal and a vector into the face for each edge node, along
 * with the edge's bounding box, and then returns at once until Reset clears the flags. Match
 * rejects by the boxes first, then pairs nodes by position and tests normals and inward vectors at
 * the pairs. It reaches the entries through the two grids' accessors, not through a cache object.
 */
#include "data/grid/CGridFaceCache.h"

#include "data/grid/GridAxes.h"
#include "data/grid/IGrid.h"

#include <QVector3D>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Only the normals go through float; curve and inward vectors stay in double, which the 1e-9 node
// matching depends on.
QVector3D ToFloat(const DVector3D &p)
{
    return QVector3D(static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.z));
}

// Reads the nodes of one face layer by their 1-based positions along the
// running axis r and the second axis s.
class CFaceLayer
{
public:
    CFaceLayer(IGrid &grid, int across, qint64 acrossIndex, int r, int s)
        : m_grid(grid), m_origin(grid.GetOrigin()), m_r(r), m_s(s)
    {
        // Only the component across the face is fixed here; Node fills the other two, so across, r
        // and s must be three different axes. With an origin of 5, position 1 is index 5 and
        // position 3 is index 7.
        AxisComponent(m_base, across) = AxisComponent(m_origin, across) + acrossIndex - 1;
    }

    DVector3D Node(qint64 rIndex, qint64 sIndex) const
    {
        IVector3D ijk = m_base;
        AxisComponent(ijk, m_r) = AxisComponent(m_origin, m_r) + rIndex - 1;
        AxisComponent(ijk, m_s) = AxisComponent(m_origin, m_s) + sIndex - 1;
        return m_grid.GetNodeAt(ijk.i, ijk.j, ijk.k);
    }

private:
    IGrid &m_grid;
    IVector3D m_origin;
    IVector3D m_base;
    int m_r;
    int m_s;
};

bool PairPasses(const DVector3D &sNormal, const DVector3D &sInward, const DVector3D &tNormal,
                const DVector3D &tInward, double limit)
{
    // A positive product means both faces lie on the same side of the edge. A zero vector, from a
    // face one node wide, gives 0 and passes.
    if (tInward.Dot(sInward) > 0.0)
        return false;
    const double angle = std::fabs(std::acos(tNormal.Negate().Dot(sNormal)));
    // Rounding can bring the product of two unit normals slightly beyond 1 in size, where acos
    // gives NaN; such normals are parallel, so the pair passes.
    if (std::isnan(angle))
        return true;
    return angle <= limit || std::fabs(M_PI - angle) <= limit;
}

} // namespace

void CGridFaceCache::Reset()
{
    // Only the flags are cleared; the old vectors stay readable through Entry until Build
    // overwrites them.
    for (auto &face : m_entries)
        for (SEntry &entry : face)
            entry.computed = false;
}

const CGridFaceCache::SEntry &CGridFaceCache::Entry(int face, int part) const
{
    static const SEntry empty;
    return IsEdge(face, part) ? m_entries[face][part] : empty;
}

void CGridFaceCache::Build(IGrid &grid, int face, int part)
{
    if (!IsEdge(face, part))
        return;
    SEntry &entry = m_entries[face][part];
    if (entry.computed)
        return;

    const IVector3D dims = grid.GetNodeDims();
    const int a = face / 2;
    // For face 3, part 2: a = 1, r = 2 and s = 0, so the layer is the highest j and the edge runs
    // along k at the highest i.
    const bool alongFirst = part == 0 || part == 2;
    const int r = alongFirst ? (a + 1) % 3 : (a + 2) % 3;
    const int s = alongFirst ? (a + 2) % 3 : (a + 1) % 3;
    const qint64 nr = std::max<qint64>(AxisComponent(dims, r), 0);
    const qint64 ns = AxisComponent(dims, s);
    const qint64 acrossIndex = face % 2 == 0 ? 1 : AxisComponent(dims, a);
    const qint64 sIndex = part <= 1 ? 1 : ns;
    const CFaceLayer layer(grid, a, acrossIndex, r, s);

    // The face cell next to an edge node; on a single layer of nodes the
    // cell collapses instead of reaching outside the block.
    const qint64 v = std::max<qint64>(sIndex == ns ? sIndex - 1 : sIndex, 1);
    const qint64 v1 = std::min(v + 1, std::max<qint64>(ns, 1));
    // With ns = 5 the low edge uses the cell between 1 and 2 and inner node 2, the high edge the
    // cell between 4 and 5 and inner node 4.
    const qint64 inner = std::max<qint64>(sIndex != ns ? sIndex + 1 : sIndex - 1, 1);

    const double big = std::numeric_limits<double>::max();
    // An edge without nodes keeps this inverted box, which overlaps no ordinary box.
    entry.boxMin = DVector3D{big, big, big};
    entry.boxMax = DVector3D{-big, -big, -big};
    entry.curve.assign(nr, DVector3D{});
    entry.normals.assign(nr, DVector3D{});
    entry.inward.assign(nr, DVector3D{});
    for (qint64 t = 1; t <= nr; ++t) {
        // The last node has no cell after it and borrows the one before.
        const qint64 u = std::max<qint64>(t == nr ? t - 1 : t, 1);
        const qint64 u1 = std::min(u + 1, nr);
        const QVector3D c00 = ToFloat(layer.Node(u, v));
        const QVector3D c11 = ToFloat(layer.Node(u1, v1));
        const QVector3D c10 = ToFloat(layer.Node(u1, v));
        const QVector3D c01 = ToFloat(layer.Node(u, v1));
        // The cross product of the cell's diagonals. Parts 1 and 3 swap r and s, which reverses
        // its sign, so the matching has to accept antiparallel normals too. A collapsed cell
        // leaves a zero normal.
        QVector3D normal = QVector3D::crossProduct(c00 - c11, c10 - c01);
        const float length = normal.length();
        if (length > 0.0f)
            normal /= length;

        const DVector3D edgeNode = layer.Node(t, sIndex);
        const size_t at = static_cast<size_t>(t - 1);
        entry.normals[at] = DVector3D{normal.x(), normal.y(), normal.z()};
        entry.inward[at] = layer.Node(t, inner) - edgeNode;
        entry.curve[at] = edgeNode;
        entry.boxMin = DVector3D{std::min(entry.boxMin.x, edgeNode.x), std::min(entry.boxMin.y, edgeNode.y),
                                 std::min(entry.boxMin.z, edgeNode.z)};
        entry.boxMax = DVector3D{std::max(entry.boxMax.x, edgeNode.x), std::max(entry.boxMax.y, edgeNode.y),
                                 std::max(entry.boxMax.z, edgeNode.z)};
    }
    entry.computed = true;
}

bool CGridFaceCache::BoxOverlaps(const SEntry &entry, const DVector3D &boxMin, const DVector3D &boxMax)
{
    const double eps = 1e-9;
    return entry.boxMin.x - eps <= boxMax.x && boxMin.x <= entry.boxMax.x + eps &&
           entry.boxMin.y - eps <= boxMax.y && boxMin.y <= entry.boxMax.y + eps &&
           entry.boxMin.z - eps <= boxMax.z && boxMin.z <= entry.boxMax.z + eps;
}

qint64 CGridFaceCache::FindPolylineNode(const DVector3D &point, const std::vector<DVector3D> &polyline)
{
    qint64 nearest = -1;
    double nearestDistance = 0.0;
    for (size_t n = 0; n < polyline.size(); ++n) {
        const DVector3D d = point - polyline[n];
        const double distance = d.Dot(d);
        if (nearest < 0 || distance < nearestDistance) {
            nearest = static_cast<qint64>(n);
            nearestDistance = distance;
        }
    }
    // The distance is squared, so nodes coincide when less than 1e-9 apart.
    return (nearest >= 0 && nearestDistance < 1e-18) ? nearest : -1;
}

bool CGridFaceCache::Match(IGrid &grid, int face, int part, IGrid &other, int otherFace, int otherPart,
                           double angleLimit)
{
    if (!IsEdge(face, part) || !IsEdge(otherFace, otherPart))
        return false;
    if (!grid.FaceBoxOverlaps(face, part, other.GetFaceBoxMin(otherFace, otherPart),
                              other.GetFaceBoxMax(otherFace, otherPart)))
        return false;

    // Copies: both grids may be one object, whose cache the calls below rebuild.
    const std::vector<DVector3D> S = grid.GetFaceCurve(face, part);
    const std::vector<DVector3D> SN = grid.GetFaceEdgeNormals(face, part);
    const std::vector<DVector3D> SV = grid.GetFaceInwardVectors(face, part);
    const std::vector<DVector3D> T = other.GetFaceCurve(otherFace, otherPart);
    const std::vector<DVector3D> TN = other.GetFaceEdgeNormals(otherFace, otherPart);
    const std::vector<DVector3D> TV = other.GetFaceInwardVectors(otherFace, otherPart);
    if (S.empty() || T.empty())
        return false;

    const qint64 sFirst = FindPolylineNode(S.front(), T);
    const qint64 sLast = FindPolylineNode(S.back(), T);
    const qint64 tFirst = FindPolylineNode(T.front(), S);
    const qint64 tLast = FindPolylineNode(T.back(), S);
    if (sFirst < 0 && sLast < 0 && tFirst < 0 && tLast < 0)
        return false;

    const auto pairPasses = [&](qint64 k, qint64 m) {
        return PairPasses(SN[k], SV[k], TN[m], TV[m], angleLimit);
    };
    // Every point k of S in [start, end) must lie on T and pass.
    const auto sRangeOnT = [&](qint64 start, qint64 end) {
        for (qint64 k = start; k < end; ++k) {
            const qint64 m = FindPolylineNode(S[k], T);
            if (m < 0 || !pairPasses(k, m))
                return false;
        }
        return true;
    };

    if (sFirst >= 0 && sLast >= 0)
        return sRangeOnT(0, static_cast<qint64>(S.size()));
    // T lies within S. The walk is over T here, since S may reach beyond it and have nodes without
    // a partner.
    if (tFirst >= 0 && tLast >= 0) {
        for (qint64 m = 0; m < static_cast<qint64>(T.size()); ++m) {
            const qint64 k = FindPolylineNode(T[m], S);
            if (k < 0 || !pairPasses(k, m))
                return false;
        }
        return true;
    }

    // The polylines overlap in part.
    if ((sFirst < 0 && sLast < 0) || (tFirst < 0 && tLast < 0))
        return false;
    // One end of each edge lies on the other. The T end found on S bounds the shared stretch and
    // is itself left out. With five nodes in S, T.front() on S[2] and S.back() on T, the range is
    // 3 to 5, so S[3] and S[4] are tested. Edges that touch in a single end node give an empty
    // range and do not match.
    const qint64 start = sFirst >= 0 ? 0 : (tFirst < 0 ? tLast + 1 : tFirst + 1);
    const qint64 end = sLast >= 0 ? static_cast<qint64>(S.size()) : (tFirst < 0 ? tLast : tFirst);
    if (start >= end)
        return false;
    return sRangeOnT(start, end);
}
