#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QVector>

// A view's size and the bands along its edges that the legends it lays out
// keep clear of: along the top the pane's headline, along the bottom the
// corner axes and the scale bar.
struct SLegendArea
{
    QSize view;
    int top = 0;
    int bottom = 0;
};

// Where a newly shown legend goes in the area, given the rectangles of the
// legends already placed. Its own rectangle is kept when it covers none of
// them. Otherwise it takes the first free place between the bands: rows
// along the top from its own left, then rows along the bottom band, then
// further rows inward from either edge in turn. A place that would cover
// the middle of the view, where the fitted model lies, is taken only when
// the view has no other, one that reaches past the view or into a band
// never. When no place is free, the legend keeps its own rectangle.
QRect PlaceLegend(const QRect &own, const QVector<QRect> &taken, const SLegendArea &area);

// Legends of the sizes, in order, in rows along the top band or in columns
// along the left edge, all between the bands; empty when they do not all
// fit.
QVector<QRect> PackLegends(const QVector<QSize> &sizes, const SLegendArea &area, bool rows);

// The middle of the view that further legends keep clear of.
QRect LegendFreeMiddle(const QSize &view);

// The move that brings a legend's rectangle between the bands of the area,
// as after the view was made smaller: none when it lies there; one that
// keeps its top left there when it is larger than the room between them.
QPoint LegendShiftInside(const QRect &rect, const SLegendArea &area);
