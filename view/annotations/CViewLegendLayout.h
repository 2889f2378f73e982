#pragma once

#include <QHash>
#include <QPoint>
#include <QSet>
#include <QSize>
#include <QVector>

class CAnnotation;

// Where the legends one view shows go, paint after paint. Each flows from
// its home, where it was first shown, to the first place along the view's
// edges that no legend before it takes (LegendPlacement), so that one that
// goes leaves its place to the next. One moved since the last layout (the
// user dragged it, a display file or an undo put it there) stays where it
// was put. In a view too small for them all, they are laid out in rows
// along the top or columns along the left with shorter colour bars, as
// tall as still fit, their labels kept apart.
class CViewLegendLayout
{
public:
    // The legends shown now, in painting order, in a view of the size whose
    // bottom band the corner axes and the scale bar keep.
    void LayOut(const QVector<CAnnotation *> &legends, const QSize &view, int bottomBand);

private:
    // Places them from their homes; false when one found no free place.
    bool Flow(const QVector<CAnnotation *> &legends, const QSize &view, int bottomBand) const;
    // Rows or columns with bars as tall as fit; false when none fits.
    bool Fit(const QVector<CAnnotation *> &legends, const QSize &view, int bottomBand) const;

    QHash<const CAnnotation *, QPoint> m_Homes;
    // Where the last layout left each.
    QHash<const CAnnotation *, QPoint> m_Placed;
    // Those put where they are by another than the layout.
    QSet<const CAnnotation *> m_Dropped;
};
