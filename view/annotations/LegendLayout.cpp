/*
 * Computes a colour legend's label values, texts and rectangles from plain numbers and a text
 * width callback. LayOutLegend first settles the decimals, then measures the label texts for the
 * width and stacks the parts downward from the position. MoveLegendLayout shifts a finished layout
 * without measuring text again. Both place the labels through LabelTop, so of several labels the
 * first, the minimum, sits at the bar's bottom.
 */
#include "view/annotations/LegendLayout.h"

#include <algorithm>
#include <cmath>

namespace
{
// The top of label i of count, between the label tops at the bar's top and
// at its bottom.
int LabelTop(int i, qint64 count, int top, int bottom)
{
    // The single label is set apart because count - 1 would divide by zero. With tops 40 and 140,
    // label 1 of 5 lands at 140 + int(0.25 * -100) = 115.
    return count == 1 ? (top + bottom) / 2 : bottom + int(double(i) / double(count - 1) * double(top - bottom));
}
} // namespace

double LegendLabelValue(int i, qint64 count, double minimum, double maximum)
{
    if (count == 1)
        return (minimum + maximum) * 0.5;
    return double(i) / double(count - 1) * (maximum - minimum) + minimum;
}

QString LegendLabelText(double value, qint32 format, qint64 digits)
{
    return QString::number(value, format == 0 ? 'f' : 'E', int(digits));
}

qint64 LegendShownDigits(qint32 format, qint64 digits, double minimum, double maximum)
{
    constexpr qint64 kMostDecimals = 15;
    const double span = std::abs(maximum - minimum);
    // The negated comparison also catches a NaN span, which has no usable logarithm, just as a
    // zero span has none.
    if (format != 0 || !(span > 0.0) || !std::isfinite(span))
        return digits;
    // A span of 0.02 needs ceil(1.70) + 2 = 4 decimals; a span of 1000 gives -1, so the chosen
    // digits win below.
    const qint64 needed = qint64(std::ceil(-std::log10(span))) + 2;
    return std::max(digits, std::min(needed, kMostDecimals));
}

SLegendLayout LayOutLegend(const QPoint &position, const SLegendMetrics &metrics, qint64 labelCount, double minimum,
                           double maximum, qint32 format, qint64 digits, const QSize &colorbarSize)
{
    const int ht = metrics.titleVisible ? metrics.titleHeight : 0, gt = metrics.titleVisible ? 8 : 0;
    const int wt = metrics.titleVisible ? metrics.titleWidth : 0;
    const int hs = metrics.subTitleVisible ? metrics.subTitleHeight : 0, gs = metrics.subTitleVisible ? 8 : 0;
    const int ws = metrics.subTitleVisible ? metrics.subTitleWidth : 0;
    const int hl = metrics.labelVisible ? metrics.labelHeight : 0;
    const int gl = metrics.labelVisible ? 5 : 0;
    int wl = 0;
    digits = LegendShownDigits(format, digits, minimum, maximum);
    if (labelCount > 0 && metrics.labelVisible) {
        for (int i = 0; i < labelCount; ++i) {
            const QString text = LegendLabelText(LegendLabelValue(i, labelCount, minimum, maximum), format, digits);
            wl = std::max(wl, metrics.labelWidth(text) + 3);
        }
    }
    const int w = std::max({wt, ws, colorbarSize.width() + wl + gl});
    // The lowest label is centred on the bar's bottom edge, so half its height hangs below the
    // bar.
    const int h = hl / 2 + colorbarSize.height() + gs + hs + gt + ht;
    const int px = position.x(), py = position.y();
    SLegendLayout layout;
    layout.size = QSize(w, h);
    layout.titleRect = QRect(px, py, w, ht);
    layout.subTitleRect = QRect(px, py + ht + gt, w, hs);
    layout.colorbarRect = QRect(QPoint(px, py + ht + gt + hs + gs), colorbarSize);
    layout.backgroundRect = QRect(px - 5, py - 5, w + 10, h + 10);
    const int x = px + colorbarSize.width() + gl;
    const int top = py + ht + gt + hs + gs - hl / 2;
    const int bottom = top + colorbarSize.height();
    for (int i = 0; i < labelCount; ++i)
        layout.labelRects.append(QRect(x, LabelTop(i, labelCount, top, bottom), wl + 3, hl));
    return layout;
}

SLegendLayout MoveLegendLayout(SLegendLayout layout, const QPoint &shift)
{
    layout.titleRect.translate(shift);
    layout.subTitleRect.translate(shift);
    layout.colorbarRect.translate(shift);
    layout.backgroundRect.translate(shift);
    const int count = layout.labelRects.size();
    for (int i = 0; i < count; ++i) {
        QRect &label = layout.labelRects[i];
        // Read from the bar after its move. The labels are placed anew because halving rounds
        // toward zero: a single label between tops -3 and 0 sits at -1, but moved down by 10 it
        // belongs at 17 / 2 = 8, not 9.
        const int top = layout.colorbarRect.top() - label.height() / 2;
        label.moveTo(label.x() + shift.x(), LabelTop(i, count, top, top + layout.colorbarRect.height()));
    }
    return layout;
}
