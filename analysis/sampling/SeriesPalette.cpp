/*
 * Builds the list of series colours on the first call and returns a reference to that same list
 * from then on, so callers share one read-only copy.
 */
#include "analysis/sampling/SeriesPalette.h"

namespace
{
QVector<QColor> BuildSeriesPalette()
{
    return {QColor(0, 114, 189),  QColor(217, 83, 25),  QColor(237, 177, 32), QColor(126, 47, 142),
            QColor(119, 172, 48), QColor(77, 190, 238), QColor(162, 20, 47),  QColor(0, 128, 128),
            QColor(255, 127, 80), QColor(100, 149, 237)};
}
} // namespace

const QVector<QColor> &SeriesPalette()
{
    static const QVector<QColor> palette = BuildSeriesPalette();
    return palette;
}
