#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

// The rectangle of an axis triad's label of that size, centred on the point
// the axis points at (its end plus the gap) and moved inside the area so
// that no label is cut at the pane's edge. A label larger than the area
// keeps the area's top left.
QRect PlaceAxisLabel(const QPoint &aim, const QSize &label, const QRect &area);
