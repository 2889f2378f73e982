/*
 * Decides where one pane's legends go and remembers it, since the legends themselves are shared
 * and another pane may move them. LayOut first brings the remembered places up to date, then tries
 * Flow with full bars, then Fit with shorter ones, and falls back to Flow when neither has room.
 * These steps move the legends directly, and LayOut reads the outcome back into the map.
 * ShowPlaced replays it, and Drag changes a single entry.
 */
#include "view/annotations/CViewLegendLayout.h"

#include "view/annotations/CAnnotation.h"
#include "view/annotations/CAnnotationColormap.h"

#include <cmath>

namespace
{
// A legend's place need not be its rectangle's corner, so the place moves by the corner's shift:
// with place (10,10), corner (8,7) and target (20,20), the new place is (22,23).
void MoveTo(CAnnotation &legend, const QPoint &topLeft)
{
    const QPoint shift = topLeft - legend.GetRect().topLeft();
    if (!shift.isNull())
        legend.ShowAt(legend.GetPlace() + shift);
}

bool Covers(const QRect &rect, const QVector<QRect> &taken)
{
    for (const QRect &other : taken) {
        if (other.intersects(rect))
            return true;
    }
    return false;
}

// Lays the legend out again when the limit changes it, or afresh from its
// drawable when asked: moves after that only shift it.
void SetBarLimit(CAnnotation &legend, int limit, bool afresh = false)
{
    auto *colormap = dynamic_cast<CAnnotationColormap *>(&legend);
    if (!colormap)
        return;
    // The limit marks the legend dirty only when it differs, so an unchanged one costs no new
    // layout below.
    colormap->SetBarHeightLimit(limit);
    if (afresh || colormap->IsLayoutDirty())
        colormap->UpdateLayout();
}

int BarLimit(const CAnnotation &legend)
{
    const auto *colormap = dynamic_cast<const CAnnotationColormap *>(&legend);
    return colormap ? colormap->GetBarHeightLimit() : 0;
}

// Every colour bar at most the fraction of its own height, never below the
// height its labels need; 1 gives each its own height.
void LimitBars(const QVector<CAnnotation *> &legends, double fraction, bool afresh = false)
{
    for (CAnnotation *legend : legends) {
        const auto *colormap = dynamic_cast<CAnnotationColormap *>(legend);
        if (!colormap)
            continue;
        const int own = colormap->GetColorbarSize().height();
        // 0 would mean no limit, so the smallest limit is 1: a bar of 200 gets 130 at 0.65 and 1
        // at 0.0, which the legend then raises to the height its labels need.
        SetBarLimit(*legend, fraction >= 1.0 ? 0 : std::max(1, int(std::lround(own * fraction))), afresh);
    }
}
} // namespace

CViewLegendLayout::SPlace CViewLegendLayout::Seen(const CAnnotation &legend, bool before)
{
    SPlace seen;
    seen.home = legend.GetPosition();
    seen.place = seen.home;
    seen.dropped = before;
    seen.puts = legend.GetPositionPuts();
    return seen;
}

void CViewLegendLayout::LayOut(const QVector<CAnnotation *> &legends, const SLegendArea &area)
{
    // Legends no longer shown are forgotten; one shown again starts anew
    // from its stored position.
    QHash<const CAnnotation *, SPlace> places;
    for (CAnnotation *legend : legends) {
        // A changed count of puts means the position was set elsewhere since, so the legend is
        // held there as if dropped.
        const auto known = m_Places.constFind(legend);
        if (known == m_Places.constEnd())
            places.insert(legend, Seen(*legend, false));
        else if (known->puts != legend->GetPositionPuts())
            places.insert(legend, Seen(*legend, true));
        else
            places.insert(legend, *known);
    }
    // Stored before Flow runs, because Flow reads homes and drops from m_Places.
    m_Places = std::move(places);
    m_Area = area;
    // Laid out afresh, as titles or ranges may have changed and another pane may have left its own
    // bar heights.
    LimitBars(legends, 1.0, true);
    if (!Flow(legends, area)) {
        // Laid out by the view: they flow again from their homes when it
        // has room.
        if (Fit(legends, area)) {
            for (SPlace &place : m_Places)
                place.dropped = false;
        } else {
            // A failed Fit leaves the bars at their shortest. They get their full height back, and
            // the second Flow's overlaps are accepted.
            LimitBars(legends, 1.0);
            Flow(legends, area);
        }
    }
    for (const CAnnotation *legend : legends) {
        SPlace &place = m_Places[legend];
        place.place = legend->GetPlace();
        place.barLimit = BarLimit(*legend);
    }
}

void CViewLegendLayout::ShowPlaced(const QVector<CAnnotation *> &legends) const
{
    for (CAnnotation *legend : legends) {
        const auto known = m_Places.constFind(legend);
        if (known == m_Places.constEnd())
            continue;
        // Forced even when the limit is unchanged, so the layout comes from the drawable as it is
        // now; ShowAt then only shifts it.
        SetBarLimit(*legend, known->barLimit, true);
        legend->ShowAt(known->place);
    }
}

void CViewLegendLayout::Drag(CAnnotation &legend, const QPoint &offset)
{
    auto known = m_Places.find(&legend);
    if (known == m_Places.end())
        known = m_Places.insert(&legend, Seen(legend, true));
    // The offset counts from this pane's place, so that is put back first. ShowPlaced adds nothing
    // to the map, and the iterator stays valid.
    ShowPlaced({&legend});
    legend.ShowAt(legend.GetPlace() + offset);
    if (!m_Area.view.isEmpty())
        legend.ShowAt(legend.GetPlace() + LegendShiftInside(legend.GetRect(), DropArea(m_Area)));
    known->place = legend.GetPlace();
    known->dropped = true;
    legend.KeepDraggedPosition(known->place);
}

// Dropped legends claim their places first, whatever their order, and the others flow around them.
// Overlaps among the dropped ones do not count as failure.
bool CViewLegendLayout::Flow(const QVector<CAnnotation *> &legends, const SLegendArea &area) const
{
    QVector<QRect> taken;
    for (CAnnotation *legend : legends) {
        if (!IsDropped(legend))
            continue;
        legend->ShowAt(m_Places.value(legend).place);
        legend->ShowAt(legend->GetPlace() + LegendShiftInside(legend->GetRect(), DropArea(area)));
        taken.append(legend->GetRect());
    }
    // A view of 800 by 600 with bands of 40 and 60 leaves 800 by 500 from y 40.
    const QRect free(0, area.top, area.view.width(), area.view.height() - area.top - area.bottom);
    bool placed = true;
    for (CAnnotation *legend : legends) {
        if (IsDropped(legend))
            continue;
        // Starting from home, not the last place, lets a legend move back when one before it goes.
        legend->ShowAt(m_Places.value(legend).home);
        legend->ShowAt(legend->GetPlace() + LegendShiftInside(legend->GetRect(), area));
        const QRect rect = PlaceLegend(legend->GetRect(), taken, area);
        MoveTo(*legend, rect.topLeft());
        // A failure is noted but the loop goes on, so the remaining legends are placed too.
        placed = placed && !Covers(legend->GetRect(), taken) && free.contains(legend->GetRect());
        taken.append(legend->GetRect());
    }
    return placed;
}

bool CViewLegendLayout::Fit(const QVector<CAnnotation *> &legends, const SLegendArea &area) const
{
    const QRect middle = LegendFreeMiddle(area.view);
    // The middle, where the fitted model lies, is kept clear while the bars
    // can be made short enough; then they may cover it.
    for (const bool clearMiddle : {true, false}) {
        // Tallest bars first, so the first packing that works keeps them as tall as these steps
        // allow. Sizes are read after each limit because it changes them.
        for (const double fraction : {1.0, 0.8, 0.65, 0.5, 0.4, 0.3, 0.2, 0.0}) {
            LimitBars(legends, fraction);
            QVector<QSize> sizes;
            for (const CAnnotation *legend : legends)
                sizes.append(legend->GetRect().size());
            for (const bool rows : {true, false}) {
                const QVector<QRect> packed = PackLegends(sizes, area, rows);
                if (packed.isEmpty() || (clearMiddle && Covers(middle, packed)))
                    continue;
                // Relies on PackLegends answering in the order of sizes, which is the order of
                // legends.
                for (int k = 0; k < legends.size(); ++k)
                    MoveTo(*legends[k], packed[k].topLeft());
                return true;
            }
        }
    }
    return false;
}
