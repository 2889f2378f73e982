#include "view/annotations/CViewLegendLayout.h"

#include "view/annotations/CAnnotation.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/annotations/LegendPlacement.h"

#include <cmath>

namespace
{
void MoveTo(CAnnotation &legend, const QPoint &topLeft)
{
    const QPoint shift = topLeft - legend.GetRect().topLeft();
    if (!shift.isNull())
        legend.SetPosition(legend.GetPosition() + shift);
}

bool Covers(const QRect &rect, const QVector<QRect> &taken)
{
    for (const QRect &other : taken) {
        if (other.intersects(rect))
            return true;
    }
    return false;
}

// Every colour bar at most the fraction of its own height, never below the
// height its labels need; 1 gives each its own height.
void LimitBars(const QVector<CAnnotation *> &legends, double fraction)
{
    for (CAnnotation *legend : legends) {
        auto *colormap = dynamic_cast<CAnnotationColormap *>(legend);
        if (!colormap)
            continue;
        const int own = colormap->GetColorbarSize().height();
        colormap->SetBarHeightLimit(fraction >= 1.0 ? 0 : std::max(1, int(std::lround(own * fraction))));
        if (colormap->IsLayoutDirty())
            colormap->UpdateLayout();
    }
}
} // namespace

void CViewLegendLayout::LayOut(const QVector<CAnnotation *> &legends, const QSize &view, int bottomBand)
{
    // Legends no longer shown are forgotten; one shown again starts anew
    // from where it is.
    QHash<const CAnnotation *, QPoint> homes;
    QSet<const CAnnotation *> dropped;
    for (CAnnotation *legend : legends) {
        homes.insert(legend, m_Homes.value(legend, legend->GetPosition()));
        const auto placed = m_Placed.constFind(legend);
        if (m_Dropped.contains(legend) || (placed != m_Placed.constEnd() && *placed != legend->GetPosition()))
            dropped.insert(legend);
    }
    m_Homes = std::move(homes);
    m_Dropped = std::move(dropped);
    LimitBars(legends, 1.0);
    if (!Flow(legends, view, bottomBand)) {
        // Laid out by the view: they flow again from their homes when it
        // has room.
        if (Fit(legends, view, bottomBand)) {
            m_Dropped.clear();
        } else {
            LimitBars(legends, 1.0);
            Flow(legends, view, bottomBand);
        }
    }
    m_Placed.clear();
    for (const CAnnotation *legend : legends)
        m_Placed.insert(legend, legend->GetPosition());
}

bool CViewLegendLayout::Flow(const QVector<CAnnotation *> &legends, const QSize &view, int bottomBand) const
{
    QVector<QRect> taken;
    for (CAnnotation *legend : legends) {
        if (!m_Dropped.contains(legend))
            continue;
        legend->SetPosition(legend->GetPosition() + LegendShiftInside(legend->GetRect(), view));
        taken.append(legend->GetRect());
    }
    const QRect whole(QPoint(0, 0), view);
    bool free = true;
    for (CAnnotation *legend : legends) {
        if (m_Dropped.contains(legend))
            continue;
        legend->SetPosition(m_Homes.value(legend));
        legend->SetPosition(legend->GetPosition() + LegendShiftInside(legend->GetRect(), view));
        const QRect rect = PlaceLegend(legend->GetRect(), taken, view, bottomBand);
        MoveTo(*legend, rect.topLeft());
        free = free && !Covers(legend->GetRect(), taken) && whole.contains(legend->GetRect());
        taken.append(legend->GetRect());
    }
    return free;
}

bool CViewLegendLayout::Fit(const QVector<CAnnotation *> &legends, const QSize &view, int bottomBand) const
{
    const QRect middle = LegendFreeMiddle(view);
    // The middle, where the fitted model lies, is kept clear while the bars
    // can be made short enough; then they may cover it.
    for (const bool clearMiddle : {true, false}) {
        for (const double fraction : {1.0, 0.8, 0.65, 0.5, 0.4, 0.3, 0.2, 0.0}) {
            LimitBars(legends, fraction);
            QVector<QSize> sizes;
            for (const CAnnotation *legend : legends)
                sizes.append(legend->GetRect().size());
            for (const bool rows : {true, false}) {
                const QVector<QRect> packed = PackLegends(sizes, view, bottomBand, rows);
                if (packed.isEmpty() || (clearMiddle && Covers(middle, packed)))
                    continue;
                for (int k = 0; k < legends.size(); ++k)
                    MoveTo(*legends[k], packed[k].topLeft());
                return true;
            }
        }
    }
    return false;
}
