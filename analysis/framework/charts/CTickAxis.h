#pragma once

#include <QString>
#include <QVector>
#include <QtCharts/QCategoryAxis>

// A value axis that places and labels its own ticks instead of letting the
// chart library add the interval up from the first tick, which leaves
// labels such as "-5.55E-17" where zero belongs. With dynamic ticks they sit
// at the anchor plus whole multiples of the tick interval; with fixed ticks
// at multiples of a nice step that gives about the tick count. Each value is
// the double nearest to the decimal it stands for and is printed with the
// axis's label format. Range, reversal, the label format and the tick
// settings are those of the value axis; the labels follow any change of them.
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

    static constexpr int kMaxTicks = 200;

    // The labels drawn, from the lowest value up.
    QStringList TickLabels() const { return const_cast<CTickAxis *>(this)->categoriesLabels(); }

private:
    void Relabel();

    bool m_bRelabelling = false;
};
