#pragma once

#include <QColor>
#include <QVector>

// The ten colours that time-history series and point rows take in turn,
// built once at start-up.
const QVector<QColor> &SeriesPalette();
