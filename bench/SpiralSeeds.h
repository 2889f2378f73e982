#pragma once

// The streamline benchmarks' seeds: count points on a spiral about the line
// x = centreX, y = centreY, at radii from innerRadius to innerRadius +
// radiusSpan in 37 steps, climbing from z0 by dz a seed.
#include "foundation/geometry/DVector3D.h"

#include <QVector>

#include <cmath>

inline QVector<DVector3D> SpiralSeeds(int count, double centreX, double centreY, double innerRadius, double radiusSpan,
                                      double z0, double dz)
{
    QVector<DVector3D> seeds;
    for (int s = 0; s < count; ++s) {
        const double radius = innerRadius + radiusSpan * double(s % 37) / 36.0;
        const double angle = 0.61 * s;
        seeds << DVector3D{centreX + radius * std::cos(angle), centreY + radius * std::sin(angle), z0 + dz * s};
    }
    return seeds;
}
