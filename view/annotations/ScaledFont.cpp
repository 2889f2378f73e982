/*
 * Scales a copy of a font in the unit it was set in; pixel sizes round to whole numbers, at least
 * 1.
 */
#include "view/annotations/ScaledFont.h"

#include <algorithm>
#include <cmath>

QFont ScaledFont(const QFont &font, double scale)
{
    QFont scaled = font;
    if (scaled.pointSizeF() > 0.0)
        scaled.setPointSizeF(scaled.pointSizeF() * scale);
    else if (scaled.pixelSize() > 0)
        scaled.setPixelSize(std::max(1, int(std::floor(scaled.pixelSize() * scale + 0.5))));
    return scaled;
}
