/*
 * Adds each segment to the length before it; the zeros the list starts with serve as the restart
 * value at a group change.
 */
#include "analysis/sampling/AccumulateArcLength.h"

QVector<double> AccumulateArcLength(const QVector<DVector3D> &positions, const QVector<qint64> &groups)
{
    QVector<double> lengths(positions.size(), 0.0);
    for (int i = 1; i < positions.size(); ++i) {
        // An empty key list gives index -1, for which value() returns 0, so everything is one
        // group.
        const qint64 previous = groups.value(qMin(i - 1, groups.size() - 1), 0);
        const qint64 current = groups.value(qMin(i, groups.size() - 1), 0);
        if (current == previous)
            lengths[i] = lengths[i - 1] + (positions.at(i) - positions.at(i - 1)).Length();
    }
    return lengths;
}
