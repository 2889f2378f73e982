#include "view/drawables/TriangleContour.h"

#include <cfloat>

namespace TriangleContour
{
void ExtremeCorners(const double values[3], int &low, int &high)
{
    low = 0;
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
        const double u = (level - values[a]) / (values[r] - values[a]);
        return corners[a] * (1.0 - u) + corners[r] * u;
    };
    from = crossing(p);
    to = crossing(q);
    return true;
}
} // namespace TriangleContour
