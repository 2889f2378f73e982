#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <QString>
#include <QVector>

#include <functional>

// The sizes a colour legend's layout takes from its fonts: line heights and
// text widths in the unscaled fonts, 0 for parts that are hidden.
struct SLegendMetrics
{
    bool titleVisible = true;
    int titleHeight = 0;
    int titleWidth = 0;
    bool subTitleVisible = true;
    int subTitleHeight = 0;
    int subTitleWidth = 0;
    bool labelVisible = true;
    int labelHeight = 0;
    // Width of one label text.
    std::function<int(const QString &)> labelWidth;
};

// The rectangles of a colour legend anchored at the position.
struct SLegendLayout
{
    QSize size;
    QRect titleRect;
    QRect subTitleRect;
    QRect colorbarRect;
    QRect backgroundRect;
    QVector<QRect> labelRects; // the minimum's first
};

// The value of label i of count over (minimum, maximum): the middle for a
// single label, else evenly from the minimum up.
double LegendLabelValue(int i, qint64 count, double minimum, double maximum);
// The label text: fixed notation for format 0, else scientific with a
// capital E, with the digits after the point.
QString LegendLabelText(double value, qint32 format, qint64 digits);
// The decimals the labels of a range show: the chosen ones, or in fixed
// format for a range too narrow for them as many as show its three leading
// digits (0 to 0.001 reads 0.00000 to 0.00100, not 0.000 to 0.001).
qint64 LegendShownDigits(qint32 format, qint64 digits, double minimum, double maximum);
// Lays the legend out: title, subtitle, then the bar with its labels beside
// it, the whole in a background 5 pixels larger on every side.
SLegendLayout LayOutLegend(const QPoint &position, const SLegendMetrics &metrics, qint64 labelCount, double minimum,
                           double maximum, qint32 format, qint64 digits, const QSize &colorbarSize);
// The layout moved by the shift, as laid out again at the moved position.
SLegendLayout MoveLegendLayout(SLegendLayout layout, const QPoint &shift);
