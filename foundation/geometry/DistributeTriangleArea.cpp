#include "foundation/geometry/DistributeTriangleArea.h"

#include "foundation/geometry/ElementaryGeometry.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace {

bool SameSign(double a, double b)
{
    return std::signbit(a) == std::signbit(b);
}

// Slab number of p: -1 beyond plane 0, n - 1 beyond plane n - 1. A point on
// an interior plane k belongs to slab k, one on the last plane to slab n - 2.
qint64 LocateSlab(qint64 n, const DVector3D &dir, const double *d, const DVector3D &p)
{
    const double s = dir.Dot(p);
    const double first = s + d[0];
    const double last = s + d[n - 1];
    if (first == 0.0)
        return 0;
    if (last == 0.0)
        return n - 2;
    if (SameSign(first, last))
        return std::fabs(last) > std::fabs(first) ? -1 : n - 1;
    if (n == 2)
        return 0;
    qint64 lo = 0;
    qint64 hi = n - 1;
    double high = last;
    while (lo < hi - 1) {
        const qint64 mid = (lo + hi) / 2;
        const double value = s + d[mid];
        if (value == 0.0)
            return mid;
        if (SameSign(value, high)) {
            hi = mid;
            high = value;
        } else {
            lo = mid;
        }
    }
    return lo;
}

} // namespace

void DistributeTriangleArea(qint64 n, const DVector3D &dir, const double *d, double *acc,
                            const DVector3D &p0, const DVector3D &p1, const DVector3D &p2)
{
    const DVector3D points[3] = {p0, p1, p2};
    qint64 slabs[3];
    for (int i = 0; i < 3; ++i)
        slabs[i] = LocateSlab(n, dir, d, points[i]);

    if (slabs[0] == slabs[1] && slabs[1] == slabs[2]) {
        if (slabs[0] >= 0 && slabs[0] <= n - 2)
            acc[slabs[0]] += TriangleArea(p0, p1, p2);
        return;
    }

    // Front pair A in the lowest slab, back pair B with its slab numbers k;
    // a single point is taken twice.
    const qint64 low = std::min({slabs[0], slabs[1], slabs[2]});
    DVector3D a[2];
    DVector3D b[2];
    qint64 k[2];
    int frontCount = 0;
    int backCount = 0;
    for (int i = 0; i < 3; ++i) {
        if (slabs[i] == low) {
            a[frontCount++] = points[i];
        } else {
            b[backCount] = points[i];
            k[backCount++] = slabs[i];
        }
    }
    if (frontCount == 1)
        a[1] = a[0];
    if (backCount == 1) {
        b[1] = b[0];
        k[1] = k[0];
    }

    const qint64 top = std::max(k[0], k[1]);
    qint64 seg = low;
    while (seg < top) {
        const int j = k[0] == seg ? 0 : (k[1] == seg ? 1 : -1);
        if (j >= 0) {
            // A back point reached this slab: the triangle it closes ends here.
            const int other = 1 - j;
            if (seg >= 0)
                acc[seg] += TriangleArea(a[0], a[1], b[j]);
            a[j] = b[j];
            b[j] = b[other];
            k[j] = k[other];
            continue;
        }
        const double c = d[seg + 1];
        DVector3D cut[2];
        for (int i = 0; i < 2; ++i) {
            const double fa = dir.Dot(a[i]) + c;
            const double fb = dir.Dot(b[i]) + c;
            const double t = fa / (fb - fa) + 1.0;
            cut[i] = a[i].Scale(t).Add(b[i].Scale(1.0 - t));
        }
        if (seg >= 0)
            acc[seg] += QuadArea(a[0], cut[0], cut[1], a[1]);
        a[0] = cut[0];
        a[1] = cut[1];
        ++seg;
    }
    if (seg <= n - 2)
        acc[seg] += QuadArea(a[0], b[0], b[1], a[1]);
}
