#pragma once

#include <QString>
#include <QVector>
#include <QtCharts/QCategoryAxis>

namespace QtCharts
{
class QChart;
}

// A value axis that places and labels its own ticks instead of letting the
// chart library add the interval up from the first tick, which leaves
// labels such as "-5.55E-17" where zero belongs. With dynamic ticks they sit
// at the anchor plus whole multiples of the tick interval; with fixed ticks
// at multiples of a nice step that gives about the tick count. Each value is
// the double nearest to the decimal it stands for and is printed with the
// axis's label format. Range, reversal, the label format and the tick
// settings are those of the value axis; the labels follow any change of them.
// Drawn over a known length, the axis takes a coarser nice step until every
// label has its whole room beside its neighbours: the chart library elides
// labels that do not fit, and an elided number reads as another.
class CTickAxis : public QtCharts::QCategoryAxis
{
    Q_OBJECT

public:
    explicit CTickAxis(QObject *parent = nullptr);

    // The tick values inside [minimum, maximum]; none for a step that is not
    // positive and finite, when more than kMaxTicks would be needed, or when
    // the range lies so many steps from the origin that a double cannot
    // tell its ticks apart.
    static QVector<double> TickValues(double minimum, double maximum, double step, double anchor);
    // The value printed with a printf-style format of one floating or
    // integer conversion and any text around it; an empty or other format
    // prints it with six significant digits.
    static QString FormatLabel(const QString &format, double value);
    // 1, 2, 5 or 10 times a power of ten near x; 0.25 for x <= 0.
    static double NiceNumber(double x);
    // The next of 1, 2, 5 or 10 times a power of ten above a positive step.
    static double NextNiceNumber(double step);

    // The axis follows the length of the chart's plot area along it.
    void FollowPlotArea(QtCharts::QChart *chart);
    // The length in pixels the axis is drawn over; 0 leaves the step as set.
    void SetDrawnLength(double pixels);

    static constexpr int kMaxTicks = 200;

    // The labels drawn, from the lowest value up.
    QStringList TickLabels() const { return const_cast<CTickAxis *>(this)->categoriesLabels(); }

private:
    void Relabel();
    // Whether labels of that extent, one per value, each have their room.
    bool LabelsFit(const QVector<double> &values) const;

    bool m_bRelabelling = false;
    double m_dDrawnLength = 0.0;
};
