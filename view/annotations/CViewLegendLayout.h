#pragma once

#include "view/annotations/LegendPlacement.h"

#include <QHash>
#include <QPoint>
#include <QVector>

class CAnnotation;

// Where the legends one view pane shows go, paint after paint, from the
// pane's own size. Each flows from its home, where it was first shown, to
// the first place between the area's bands that no legend before it takes
// (LegendPlacement), so that one that goes leaves its place to the next.
// One the user dragged in this pane stays where it was dropped; one whose
// stored position a display file, an undo or the program put stays there.
// In a pane too small for them all, they are laid out in rows along the top
// or columns along the left with shorter colour bars, as tall as still fit,
// their labels kept apart.
//
// The panes of one view share its legends: each pane keeps its own places
// and bar heights here and puts them on the legends before painting them,
// so that no pane takes another's layout.
class CViewLegendLayout
{
public:
    // The legends shown now, in painting order, laid out in the area and
    // shown at their places.
    void LayOut(const QVector<CAnnotation *> &legends, const SLegendArea &area);
    // Shows the legends at the places and bar heights the last layout gave
    // them, as a frame grab paints them.
    void ShowPlaced(const QVector<CAnnotation *> &legends) const;
    // The user dragged the legend by the offset in this pane: it stays where
    // it is dropped here, within the pane and below its headline band, and
    // its stored position is the drop's.
    void Drag(CAnnotation &legend, const QPoint &offset);

private:
    struct SPlace
    {
        QPoint home;
        QPoint place;
        int barLimit = 0;
        // Put where it is by the user or by another than the layout.
        bool dropped = false;
        // The legend's position puts when it was last laid out.
        quint64 puts = 0;
    };

    // The place of a legend this pane has not seen since its position was
    // last put: a new one starts from it, one shown before stays there.
    static SPlace Seen(const CAnnotation &legend, bool before);
    // Places them from their homes; false when one found no free place.
    bool Flow(const QVector<CAnnotation *> &legends, const SLegendArea &area) const;
    // Rows or columns with bars as tall as fit; false when none fits.
    bool Fit(const QVector<CAnnotation *> &legends, const SLegendArea &area) const;
    bool IsDropped(const CAnnotation *legend) const { return m_Places.value(legend).dropped; }
    // Where the user's drops may lie: the whole view but the headline band,
    // which would cover their titles; the bottom band they may cover.
    static SLegendArea DropArea(const SLegendArea &area) { return {area.view, area.top, 0}; }

    QHash<const CAnnotation *, SPlace> m_Places;
    // The area of the last layout.
    SLegendArea m_Area;
};
