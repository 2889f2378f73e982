/*
 * Tests a box against the view's window and picks a decimal unit for the scale bar, both as free
 * functions without state.
 */
#include "view/opengl/ViewGeometry.h"

#include <algorithm>
#include <cmath>

bool BoxOverlapsWindow(const DVector3D &minimum, const DVector3D &maximum, const QMatrix4x4 &matrix, double left,
                       double right, double bottom, double top)
{
    if (minimum.x > maximum.x || minimum.y > maximum.y)
        return true;
    float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
    // The bits of the corner number choose the maximum per axis: corner 5 takes maximum x, minimum
    // y and maximum z.
    for (int corner = 0; corner < 8; ++corner) {
        const QVector4D p(float(corner & 1 ? maximum.x : minimum.x), float(corner & 2 ? maximum.y : minimum.y),
                          float(corner & 4 ? maximum.z : minimum.z), 1.0f);
        const float x = QVector4D::dotProduct(matrix.row(0), p);
        const float y = QVector4D::dotProduct(matrix.row(1), p);
        x0 = corner == 0 ? x : std::min(x0, x);
        x1 = corner == 0 ? x : std::max(x1, x);
        y0 = corner == 0 ? y : std::min(y0, y);
        y1 = corner == 0 ? y : std::max(y1, y);
    }
    // Compares the bounding rectangle of the mapped corners, so a turned box can count as
    // overlapping although its outline misses the window. Touching edges count too.
    return !(left > x1 || right < x0 || bottom > y1 || top < y0);
}

bool ComputeScaleBarUnit(double half, double &unit, int &count)
{
    // A window of unbounded zoom would never find its unit.
    if (!std::isfinite(half) || half <= 0.0)
        return false;
    double m = 1.0;
    // The unit ends as a power of ten not above the half width: 250 gives unit 100 and count 3,
    // 0.25 gives 0.1 and 3.
    if (half > 10.0) {
        m = 10.0;
        while (m * 10.0 < half)
            m *= 10.0;
    }
    while (m > half)
        m *= 0.1;
    // Near the smallest doubles the repeated scaling can underflow to 0, which must not become a
    // divisor.
    if (!(m > 0.0))
        return false;
    count = int(std::ceil(half / m));
    // A half width equal to its unit, such as 1, would give a single tick.
    if (count == 1)
        count = 2;
    unit = m;
    return true;
}
