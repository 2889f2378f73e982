#include "foundation/geometry/PolygonTriangulation.h"

#include <algorithm>
#include <cmath>
#include <utility>
#include <vector>

namespace {

// +1 or -1 by the sign bit, so that +0 counts as +1 and -0 as -1.
int SignOf(double value)
{
    return std::signbit(value) ? -1 : 1;
}

struct Piece {
    QVector<DVector3D> points;
    QVector<qint64> ids;
    // What ClipEars left: split, not clipped again.
    bool clipped = false;
};

// Vertices first..last of the polygon, advancing by one modulo its size.
Piece Run(const Piece &polygon, int first, int last)
{
    const int n = polygon.points.size();
    Piece run;
    for (int i = first;; i = (i + 1) % n) {
        run.points.append(polygon.points[i]);
        run.ids.append(polygon.ids[i]);
        if (i == last)
            break;
    }
    return run;
}

int LowestLeftmostVertex(const QVector<DVector3D> &p)
{
    int best = 0;
    for (int i = 1; i < p.size(); ++i)
        if (p[i].x < p[best].x || (p[i].x == p[best].x && p[i].y < p[best].y))
            best = i;
    return best;
}

// The vertex to split the polygon towards from b, or -1 to cut the ear at b:
// among the vertices inside or on the triangle prev, b, next, or on the line
// of its diagonal, the one farthest from that diagonal.
int SplitVertex(const QVector<DVector3D> &p, int prev, int b, int next)
{
    const DVector3D &pb = p[b];
    const DVector3D &pp = p[prev];
    const DVector3D &pn = p[next];
    const DVector3D e = pn.Sub(pp).Normalized();
    int chosen = -1;
    double best = 0.0;
    for (int j = 0; j < p.size(); ++j) {
        if (j == b || j == prev || j == next)
            continue;
        const DVector3D &pj = p[j];
        const int s1 = SignOf((pp.y - pb.y) * (pj.x - pb.x) - (pj.y - pb.y) * (pp.x - pb.x));
        const int s2 = SignOf((pj.x - pn.x) * (pb.y - pn.y) - (pj.y - pn.y) * (pb.x - pn.x));
        const int s3 = SignOf((pn.y - pp.y) * (pj.x - pp.x) - (pj.y - pp.y) * (pn.x - pp.x));
        const DVector3D r = pj.Sub(pp);
        const DVector3D off = r.Sub(e.Scale(e.Dot(r)));
        const double distance = off.Dot(off);
        const bool candidate = (s1 == s2 && s2 == s3) || distance <= 1e-10;
        if (candidate && distance >= best) {
            best = distance;
            chosen = j;
        }
    }
    return chosen;
}

bool PairwiseDifferent(const QVector<DVector3D> &p)
{
    return p[0] != p[1] && p[1] != p[2] && p[0] != p[2];
}

// Polygons up to this size are split as above; larger ones, as force files
// hold them by the hundred thousand points, are cut ear by ear first.
constexpr int kSplitPolygonSize = 64;

double Cross(const DVector3D &a, const DVector3D &b, const DVector3D &c)
{
    return (b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x);
}

// Whether p lies inside or on the counter-clockwise triangle a, b, c.
bool InTriangle(const DVector3D &a, const DVector3D &b, const DVector3D &c, const DVector3D &p)
{
    return Cross(a, b, p) >= 0.0 && Cross(b, c, p) >= 0.0 && Cross(c, a, p) >= 0.0;
}

bool IsFinite(const DVector3D &p)
{
    return std::isfinite(p.x) && std::isfinite(p.y);
}

// Ear clipping in which only reflex vertices can lie inside an ear, so a
// polygon of r reflex vertices costs O(n r): linear for a convex polygon,
// near-linear for a nearly convex one. Ears cut are appended as id triples.
// When no ear is left, flat vertices (the turn there is zero: equal points,
// collinear runs and spikes) are cut too, each as a triangle of no area
// (none when two of its corners are equal), and vertices that are not
// finite are dropped; the ears that opens are cut in turn, so that a
// degenerate polygon costs linear time. What is left after that (a
// self-touching rest) is returned in boundary order for the split above,
// else an empty piece.
Piece ClipEars(const Piece &polygon, QVector<qint64> &triangles)
{
    const int n = polygon.points.size();
    const QVector<DVector3D> &p = polygon.points;
    double twiceArea = 0.0;
    for (int i = 0; i < n; ++i) {
        const DVector3D &a = p[i];
        const DVector3D &b = p[(i + 1) % n];
        twiceArea += a.x * b.y - b.x * a.y;
    }
    // Walking the vertices in counter-clockwise order.
    const bool reversed = twiceArea < 0.0;
    const auto N = static_cast<size_t>(n);
    std::vector<int> order(N);
    for (int i = 0; i < n; ++i)
        order[size_t(i)] = reversed ? n - 1 - i : i;
    std::vector<int> prev(N), next(N);
    for (int i = 0; i < n; ++i) {
        prev[size_t(i)] = (i + n - 1) % n;
        next[size_t(i)] = (i + 1) % n;
    }
    const auto at = [&](int slot) -> const DVector3D & { return p[order[size_t(slot)]]; };
    std::vector<char> alive(N, 1);
    std::vector<char> reflex(N, 0);
    std::vector<int> reflexSlots;
    // Entries of reflexSlots that may no longer count (cut, or convex now),
    // and marks for dropping repeated entries, all clear between uses.
    size_t staleReflex = 0;
    std::vector<char> listed(N, 0);
    // A corner that is not finite makes no ear.
    const auto convexAt = [&](int slot) {
        const DVector3D &a = at(prev[size_t(slot)]);
        const DVector3D &c = at(next[size_t(slot)]);
        return Cross(a, at(slot), c) > 0.0 && IsFinite(a) && IsFinite(at(slot)) && IsFinite(c);
    };
    for (int slot = 0; slot < n; ++slot) {
        if (!convexAt(slot)) {
            reflex[size_t(slot)] = 1;
            reflexSlots.push_back(slot);
        }
    }
    const auto isEar = [&](int slot) {
        if (reflex[size_t(slot)])
            return false;
        if (staleReflex > 64 && 2 * staleReflex > reflexSlots.size()) {
            // Keeps a test in proportion to the reflex vertices left.
            reflexSlots.erase(std::remove_if(reflexSlots.begin(), reflexSlots.end(),
                                             [&](int r) {
                                                 const size_t k = size_t(r);
                                                 return !alive[k] || !reflex[k] || std::exchange(listed[k], 1);
                                             }),
                              reflexSlots.end());
            for (const int r : reflexSlots)
                listed[size_t(r)] = 0;
            staleReflex = 0;
        }
        const int a = prev[size_t(slot)];
        const int c = next[size_t(slot)];
        for (const int r : reflexSlots) {
            if (!alive[size_t(r)] || !reflex[size_t(r)] || r == a || r == c)
                continue;
            if (InTriangle(at(a), at(slot), at(c), at(r)))
                return false;
        }
        return true;
    };
    // What a flat vertex is cut with once no ear is left: 1 a triangle of
    // no area, 0 nothing (two corners equal, or the vertex not finite), -1
    // it is not flat.
    const auto flatCut = [&](int slot) {
        const DVector3D &b = at(slot);
        if (!IsFinite(b))
            return 0;
        const DVector3D &a = at(prev[size_t(slot)]);
        const DVector3D &c = at(next[size_t(slot)]);
        if (!IsFinite(a) || !IsFinite(c))
            return -1;
        const double turn = Cross(a, b, c);
        if (turn > 0.0 || turn < 0.0)
            return -1;
        return a != b && b != c && a != c ? 1 : 0;
    };
    // Vertices to test, a vertex again whenever a neighbour of it is cut;
    // once flat vertices are cut, each at most once in the list.
    std::vector<int> pending;
    std::vector<char> queued;
    pending.reserve(N);
    for (int slot = n - 1; slot >= 0; --slot)
        pending.push_back(slot);
    int left = n;
    int any = 0;
    bool cutFlat = false;
    for (;;) {
        while (left > 3 && !pending.empty()) {
            const int slot = pending.back();
            pending.pop_back();
            if (cutFlat)
                queued[size_t(slot)] = 0;
            if (!alive[size_t(slot)])
                continue;
            const int flat = cutFlat ? flatCut(slot) : -1;
            if (flat < 0 && !isEar(slot))
                continue;
            const int a = prev[size_t(slot)];
            const int c = next[size_t(slot)];
            const int ia = order[size_t(a)], ib = order[size_t(slot)], ic = order[size_t(c)];
            // Ids in the polygon's own order.
            if (flat != 0 && reversed)
                triangles << polygon.ids[ic] << polygon.ids[ib] << polygon.ids[ia];
            else if (flat != 0)
                triangles << polygon.ids[ia] << polygon.ids[ib] << polygon.ids[ic];
            alive[size_t(slot)] = 0;
            staleReflex += reflex[size_t(slot)] ? 1 : 0;
            next[size_t(a)] = c;
            prev[size_t(c)] = a;
            --left;
            any = c;
            for (const int neighbour : {a, c}) {
                const size_t k = size_t(neighbour);
                if (reflex[k] && convexAt(neighbour)) {
                    reflex[k] = 0;
                    ++staleReflex;
                } else if (cutFlat && !reflex[k] && !convexAt(neighbour)) {
                    // A spike cut can turn its neighbour back.
                    reflex[k] = 1;
                    reflexSlots.push_back(neighbour);
                }
                if (!cutFlat) {
                    pending.push_back(neighbour);
                } else if (!queued[k]) {
                    queued[k] = 1;
                    pending.push_back(neighbour);
                }
            }
        }
        if (left <= 3 || cutFlat)
            break;
        cutFlat = true;
        queued.assign(N, 0);
        for (int slot = n - 1; slot >= 0; --slot) {
            if (alive[size_t(slot)]) {
                queued[size_t(slot)] = 1;
                pending.push_back(slot);
            }
        }
    }
    Piece rest;
    int start = any;
    while (!alive[size_t(start)])
        ++start;
    for (int slot = start, k = 0; k < left; ++k, slot = next[size_t(slot)]) {
        rest.points.append(at(slot));
        rest.ids.append(polygon.ids[order[size_t(slot)]]);
    }
    if (reversed) {
        std::reverse(rest.points.begin(), rest.points.end());
        std::reverse(rest.ids.begin(), rest.ids.end());
    }
    rest.clipped = true;
    if (left == 3) {
        if (PairwiseDifferent(rest.points) && IsFinite(rest.points[0]) && IsFinite(rest.points[1]) &&
            IsFinite(rest.points[2]))
            triangles += rest.ids;
        return Piece();
    }
    return rest;
}

} // namespace

QVector<DVector3D> FlattenPolygon(const QVector<DVector3D> &points)
{
    if (points.size() < 3)
        return points;
    const DVector3D u = points[1].Sub(points[0]);
    const DVector3D w = points[2].Sub(points[1]);
    const DVector3D normal = u.Cross(w).Normalized();
    const DVector3D xAxis = u.Normalized();
    const DVector3D yAxis = normal.Cross(xAxis);
    QVector<DVector3D> flat;
    flat.reserve(points.size());
    for (const DVector3D &q : points) {
        const DVector3D d = q.Sub(points[0]);
        flat.append(DVector3D::Set(d.Dot(xAxis), d.Dot(yAxis), 0.0));
    }
    return flat;
}

bool IsConvexPolygon(const QVector<DVector3D> &points)
{
    const int n = points.size();
    if (n <= 3)
        return true;
    int reference = 0;
    for (int i = 0; i < n; ++i) {
        const DVector3D &a = points[i];
        const DVector3D &b = points[(i + 1) % n];
        const DVector3D &c = points[(i + 2) % n];
        const int sign = SignOf((a.y - b.y) * (c.x - b.x) - (c.y - b.y) * (a.x - b.x));
        if (i == 0)
            reference = sign;
        else if (sign != reference)
            return false;
    }
    return true;
}

QVector<qint64> PolygonTriangulate(const QVector<DVector3D> &points, QVector<qint64> ids)
{
    // Pieces wait on a stack, the one to triangulate next on top, so the
    // triangles come out in the order of a depth-first split without
    // recursing once per vertex.
    QVector<qint64> triangles;
    QVector<Piece> pending;
    pending.append(Piece{points, std::move(ids), false});
    while (!pending.isEmpty()) {
        Piece piece = pending.takeLast();
        const int n = piece.points.size();
        if (n <= 2)
            continue;
        while (piece.ids.size() < n)
            piece.ids.append(piece.ids.size());
        piece.ids.resize(n);
        if (n > kSplitPolygonSize && !piece.clipped) {
            // What the ears leave is rarely more than a few vertices.
            Piece rest = ClipEars(piece, triangles);
            if (rest.points.size() >= 3)
                pending.append(std::move(rest));
            continue;
        }
        if (n == 3) {
            if (PairwiseDifferent(piece.points))
                triangles += piece.ids;
            continue;
        }
        const int b = LowestLeftmostVertex(piece.points);
        const int prev = b == 0 ? n - 1 : b - 1;
        const int next = (b + 1) % n;
        const int h = SplitVertex(piece.points, prev, b, next);
        Piece first = h < 0 ? Run(piece, prev, next) : Run(piece, b, h);
        Piece second = h < 0 ? Run(piece, next, prev) : Run(piece, h, b);
        pending.append(std::move(second));
        pending.append(std::move(first));
    }
    return triangles;
}
