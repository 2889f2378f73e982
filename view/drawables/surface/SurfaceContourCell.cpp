/*
 * Finds where a contour level cuts the edges of a four-cornered cell. Segments picks the cut edges
 * in pairs, one pair per line segment, and Crossing turns each edge into a point by linear
 * interpolation.
 */
#include "view/drawables/surface/SurfaceContourCell.h"

namespace SurfaceContourCell
{
int Segments(const double values[4], double level, SEdge out[8])
{
    int sign[4];
    // A corner equal to the level counts as below it, so a level at the cell's maximum gives no
    // segment.
    for (int k = 0; k < 4; ++k)
        sign[k] = level - values[k] >= 0.0 ? 1 : -1;
    const auto s = [&sign](int k) { return sign[k % 4]; };
    const auto edge = [](int p, int q) { return SEdge{p % 4, q % 4}; };
    for (int k = 0; k < 4; ++k) {
        // One corner stands alone: values 0, 10, 10, 10 at level 5 cut edges 0-1 and 0-3.
        if (s(k) != s(k + 1) && s(k) != s(k + 2) && s(k) != s(k + 3)) {
            out[0] = edge(k, k + 1);
            out[1] = edge(k, k + 3);
            return 2;
        }
        if (s(k) == s(k + 1) && s(k + 1) != s(k + 2) && s(k + 2) == s(k + 3)) {
            out[0] = edge(k + 2, k + 1);
            out[1] = edge(k, k + 3);
            return 2;
        }
        // Signs alternate, so all four edges are cut and joined into a closed loop of four
        // segments.
        if (s(k) != s(k + 1) && s(k + 1) != s(k + 2) && s(k + 2) != s(k + 3)) {
            const SEdge loop[4] = {edge(k, k + 1), edge(k + 2, k + 1), edge(k + 2, k + 3), edge(k, k + 3)};
            for (int i = 0; i < 4; ++i) {
                out[2 * i] = loop[i];
                out[2 * i + 1] = loop[(i + 1) % 4];
            }
            return 8;
        }
    }
    return 0;
}

DVector3D Crossing(const DVector3D corners[4], const double values[4], const SEdge &edge, double level)
{
    // Segments returns only edges whose ends have different signs, so the divisor is not zero.
    const double t = (level - values[edge.p]) / (values[edge.q] - values[edge.p]);
    return corners[edge.q].Scale(t).Add(corners[edge.p].Scale(1.0 - t));
}
} // namespace SurfaceContourCell
