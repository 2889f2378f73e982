/*
 * Cuts a triangle with a list of levels and reports the resulting segments through a callback.
 * Contour drives the work: ExtremeCorners bounds the values, which rules out levels early, and
 * Segment computes the crossing for those left.
 */
#include "view/drawables/TriangleContour.h"

#include <cfloat>

namespace TriangleContour
{
void ExtremeCorners(const double values[3], int &low, int &high)
{
    low = 0;
    // DBL_MAX is the largest double and so never wins a less-than test, but it must be replaced
    // explicitly when it is the current candidate.
    if (values[0] == DBL_MAX || values[1] < values[0])
        low = 1;
    if (values[low] == DBL_MAX || values[2] < values[low])
        low = 2;
    high = 0;
    if (values[0] == DBL_MAX || values[0] < values[1])
        high = 1;
    if (values[high] == DBL_MAX || values[high] < values[2])
        high = 2;
}

bool Segment(const DVector3D corners[3], const double values[3], double level, DVector3D &from, DVector3D &to)
{
    int sign[3];
    for (int k = 0; k < 3; ++k)
        sign[k] = level - values[k] >= 0.0 ? 1 : -1;
    if (sign[0] == sign[1] && sign[1] == sign[2])
        return false;
    int p = 0;
    int q = 1;
    int r = 2;
    if (sign[0] != sign[1]) {
        if (sign[1] == sign[2]) {
            p = 1;
            q = 2;
            r = 0;
        } else {
            p = 2;
            q = 0;
            r = 1;
        }
    }
    const auto crossing = [&](int a) {
        // The sign of r differs from that of both other corners, so the divisor is not zero. With
        // values 0, 1, 2 and level 0.5, r is 0 and u is 0.5 from corner 1 and 0.75 from corner 2.
        const double u = (level - values[a]) / (values[r] - values[a]);
        return corners[a] * (1.0 - u) + corners[r] * u;
    };
    from = crossing(p);
    to = crossing(q);
    return true;
}

QVector<double> Levels(qint64 count, const std::pair<double, double> &range)
{
    QVector<double> levels;
    // Testing count here keeps the division from running with zero. Four contours over 0 to 8 give
    // 0, 2, 4, 6, 8.
    for (qint64 i = 1; count >= 1 && i <= count + 1; ++i)
        levels.append(double(i - 1) / double(count) * (range.second - range.first) + range.first);
    return levels;
}

void Contour(const DVector3D corners[3], const double values[3], const QVector<double> &levels, SExtremes extremes,
             const std::function<void(int level, const DVector3D &from, const DVector3D &to)> &segment)
{
    int low = 0;
    int high = 0;
    ExtremeCorners(values, low, high);
    const double vmin = values[low];
    const double vmax = values[high];
    // SExtremes is passed by value but holds references, so these writes reach the caller and
    // accumulate from triangle to triangle.
    if (vmin != DBL_MAX && vmin < extremes.minValue) {
        extremes.minValue = vmin;
        extremes.minPoint = corners[low];
    }
    if (vmax != DBL_MAX && vmax > extremes.maxValue) {
        extremes.maxValue = vmax;
        extremes.maxPoint = corners[high];
    }
    if (levels.first() > vmax || vmin > levels.last())
        return;
    for (int level = 0; level < levels.size(); ++level) {
        const double at = levels[level];
        DVector3D from;
        DVector3D to;
        if (at < vmin || at > vmax || !Segment(corners, values, at, from, to))
            continue;
        segment(level, from, to);
    }
}
} // namespace TriangleContour
