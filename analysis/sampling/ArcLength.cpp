/*
 * Keeps one running sum over the positions and stores it for each, after rejecting key lists of
 * the wrong length.
 */
#include "analysis/sampling/ArcLength.h"

#include <cmath>

QVector<double> AccumulateArcLength(const QVector<DVector3D> &positions, const QVector<qint64> &groupKeys)
{
    if (positions.isEmpty() || (!groupKeys.isEmpty() && groupKeys.size() != positions.size()))
        return {};
    QVector<double> lengths(positions.size());
    double sum = 0;
    for (int i = 0; i < positions.size(); ++i) {
        const qint64 key = groupKeys.isEmpty() ? 0 : groupKeys.at(i);
        // The first position always starts at 0. Keys 4, 4, 9 with unit steps give 0, 1, 0.
        if (i == 0 || key != (groupKeys.isEmpty() ? 0 : groupKeys.at(i - 1))) {
            sum = 0;
        } else {
            const DVector3D &a = positions.at(i);
            const DVector3D &b = positions.at(i - 1);
            sum += std::sqrt((a.x - b.x) * (a.x - b.x) + (a.y - b.y) * (a.y - b.y) + (a.z - b.z) * (a.z - b.z));
        }
        lengths[i] = sum;
    }
    return lengths;
}
