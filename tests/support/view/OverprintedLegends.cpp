/*
 * Compares the layout of each painted legend with the view, the kept rectangles, its own other
 * parts and the legends after it, and gathers one line of text for each clash. It reads the
 * layouts of the last painted frame and draws nothing itself, so a frame has to be painted first;
 * an empty list means no clash was found.
 */
#include "support/view/OverprintedLegends.h"

#include "view/annotations/CAnnotationColormap.h"

#include <QFontMetrics>

QString PaintedLegendTitle(const COpenGLDrawer::SPaintedLegend &painted)
{
    // A null pointer or another kind of legend fails the cast and gets the general name.
    const auto *legend = dynamic_cast<const CAnnotationColormap *>(painted.legend);
    return legend ? legend->GetShownTitle() : QString("a legend");
}

QStringList OverprintedLegends(const COpenGLDrawer &view, const QVector<QRect> &kept)
{
    QStringList faults;
    const QVector<COpenGLDrawer::SPaintedLegend> &legends = view.GetPaintedLegends();
    for (int a = 0; a < legends.size(); ++a) {
        const SLegendLayout &layout = legends[a].layout;
        const QString name = PaintedLegendTitle(legends[a]);
        QVector<QRect> parts{layout.backgroundRect, layout.titleRect, layout.subTitleRect, layout.colorbarRect};
        parts += layout.labelRects;
        for (const QRect &part : parts) {
            // An empty rectangle, a hidden title's, covers nothing.
            if (part.isEmpty())
                continue;
            // A part flush with the view's border still counts as inside.
            if (!view.rect().contains(part))
                faults.append(name + " past the view");
            for (const QRect &other : kept) {
                if (!other.isEmpty() && part.intersects(other))
                    faults.append(name + " on a headline or axes");
            }
        }
        for (int i = 0; i < layout.labelRects.size(); ++i) {
            const QRect &label = layout.labelRects[i];
            // Qt's intersects refuses a null rectangle, but not one with a width and no height,
            // hence the check on the title.
            for (const QRect &title : {layout.titleRect, layout.subTitleRect}) {
                if (!title.isEmpty() && label.intersects(title))
                    faults.append(name + ": a label on the title");
            }
            for (int j = i + 1; j < layout.labelRects.size(); ++j) {
                if (label.intersects(layout.labelRects[j]))
                    faults.append(name + ": labels on each other");
            }
        }
        if (const auto *legend = dynamic_cast<const CAnnotationColormap *>(legends[a].legend)) {
            const QFontMetrics label(legend->GetLabelFont());
            // The bar must hold three label heights whatever the label count: labels 15 high need
            // a bar of at least 45.
            if (layout.colorbarRect.height() < 3 * (label.ascent() + label.descent()))
                faults.append(name + ": a bar too short");
        }
        // Starting after a reports each pair once.
        for (int b = a + 1; b < legends.size(); ++b) {
            if (layout.backgroundRect.intersects(legends[b].layout.backgroundRect))
                faults.append(name + " on " + PaintedLegendTitle(legends[b]));
        }
    }
    return faults;
}
