#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// Where a newly shown legend goes in a view of the size, given the
// rectangles of the legends already placed. Its own rectangle is kept when
// it covers none of them. Otherwise it takes the first free place along the
// view's edges: rows along the top from its own left, then rows along the
// bottom above the band the corner axes and scale bar take, then further
// rows inward from either edge in turn. A place that would cover the
// middle of the view, where the fitted model lies, is taken only when the
// view has no other, one that reaches past the view never. When no place
// is free, the legend keeps its own rectangle.
QRect PlaceLegend(const QRect &own, const QVector<QRect> &taken, const QSize &view, int bottomBand);

// Legends of the sizes, in order, in rows along the top edge or in columns
// along the left edge, all inside the view above its bottom band; empty when
// they do not all fit.
QVector<QRect> PackLegends(const QVector<QSize> &sizes, const QSize &view, int bottomBand, bool rows);

// The middle of the view that further legends keep clear of.
QRect LegendFreeMiddle(const QSize &view);

// The move that brings a placed legend's rectangle inside a view of the
// size, as after the view was made smaller: none when it lies inside; one
// that keeps its top left in the view when it is larger than the view.
QPoint LegendShiftInside(const QRect &rect, const QSize &view);
