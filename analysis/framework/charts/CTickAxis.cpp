#include "analysis/framework/charts/CTickAxis.h"

#include <QFontMetricsF>
#include <QRegularExpression>
#include <QtCharts/QChart>

#include <cmath>

using namespace QtCharts;

namespace
{
// Ticks this close to the range's ends, in steps, still count as inside.
constexpr double kEndTolerance = 1e-9;
// Multiples past this are beyond what a double tells apart from their neighbours.
constexpr double kMaxMultiple = 1e15;
// The chart library gives each label the axis's length over the tick count
// (the categories and the start), less its padding on both sides; a few
// pixels more leave the label's layout margins room.
constexpr double kLabelRoom = 14.0;

// multiple × step as the double nearest to the decimal product, with the
// step read to twelve significant digits: 3 × 0.1 gives 0.3, not
// 0.30000000000000004.
double Multiple(qint64 multiple, double step)
{
    if (multiple == 0)
        return 0.0;
    const QString text = QString::number(step, 'e', 11);
    const int e = text.indexOf(QLatin1Char('e'));
    QString digits = text.left(e);
    digits.remove(QLatin1Char('.'));
    int exponent = text.mid(e + 1).toInt() - 11;
    while (digits.size() > 1 && digits.endsWith(QLatin1Char('0'))) {
        digits.chop(1);
        ++exponent;
    }
    const qint64 mantissa = digits.toLongLong();
    if (mantissa <= 0 || std::llabs(multiple) > (qint64(1) << 53) / mantissa)
        return double(multiple) * step;
    return QString("%1e%2").arg(multiple * mantissa).arg(exponent).toDouble();
}
} // namespace

CTickAxis::CTickAxis(QObject *parent) : QCategoryAxis(parent)
{
    setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    connect(this, &QValueAxis::rangeChanged, this, &CTickAxis::Relabel);
    connect(this, &QValueAxis::labelFormatChanged, this, &CTickAxis::Relabel);
    connect(this, &QValueAxis::tickIntervalChanged, this, &CTickAxis::Relabel);
    connect(this, &QValueAxis::tickAnchorChanged, this, &CTickAxis::Relabel);
    connect(this, &QValueAxis::tickTypeChanged, this, &CTickAxis::Relabel);
    connect(this, &QValueAxis::tickCountChanged, this, &CTickAxis::Relabel);
    Relabel();
}

double CTickAxis::NiceNumber(double x)
{
    if (x <= 0.0)
        return 0.25;
    const double magnitude = std::pow(10.0, std::floor(std::log10(x)));
    const double f = x / magnitude;
    const double factor = f < 1.5 ? 1.0 : f < 3.0 ? 2.0 : f < 7.0 ? 5.0 : 10.0;
    return factor * magnitude;
}

double CTickAxis::NextNiceNumber(double step)
{
    if (!(step > 0.0) || !std::isfinite(step))
        return step;
    const double magnitude = std::pow(10.0, std::floor(std::log10(step)));
    const double f = step / magnitude;
    return (f < 1.5 ? 2.0 : f < 3.5 ? 5.0 : f < 7.5 ? 10.0 : 20.0) * magnitude;
}

void CTickAxis::FollowPlotArea(QChart *chart)
{
    connect(chart, &QChart::plotAreaChanged, this, [this](const QRectF &area) {
        SetDrawnLength(orientation() == Qt::Vertical ? area.height() : area.width());
    });
}

void CTickAxis::SetDrawnLength(double pixels)
{
    if (!std::isfinite(pixels) || std::abs(pixels - m_dDrawnLength) < 1.0)
        return;
    m_dDrawnLength = std::max(0.0, pixels);

    Relabel();
}

bool CTickAxis::LabelsFit(const QVector<double> &values) const
{
    if (m_dDrawnLength <= 0.0 || values.size() < 2)
        return true;
    const QFontMetricsF metrics(labelsFont());
    double extent = metrics.height();
    if (orientation() != Qt::Vertical) {
        extent = 0.0;
        for (double value : values)
            extent = std::max(extent, metrics.horizontalAdvance(FormatLabel(labelFormat(), value)));
    }

    return double(values.size() + 1) * (extent + kLabelRoom) <= m_dDrawnLength;
}

QVector<double> CTickAxis::TickValues(double minimum, double maximum, double step, double anchor)
{
    if (!(step > 0.0) || !std::isfinite(step) || !std::isfinite(minimum) || !std::isfinite(maximum)
        || !std::isfinite(anchor) || minimum > maximum)
        return {};
    // An anchor on the step's grid lets every tick be a multiple of the step itself.
    const double fromZero = anchor / step;
    const bool onGrid = std::abs(fromZero - std::round(fromZero)) < kEndTolerance * qMax(1.0, std::abs(fromZero));
    const double origin = onGrid ? 0.0 : anchor;
    const double first = std::ceil((minimum - origin) / step - kEndTolerance);
    const double last = std::floor((maximum - origin) / step + kEndTolerance);
    if (last < first || last - first >= kMaxTicks || std::abs(first) > kMaxMultiple || std::abs(last) > kMaxMultiple)
        return {};
    QVector<double> values;
    for (qint64 k = qint64(first); k <= qint64(last); ++k) {
        double value = origin + Multiple(k, step);
        if (std::abs(value) < kEndTolerance * step)
            value = 0.0;
        values.append(value);
    }
    return values;
}

QString CTickAxis::FormatLabel(const QString &format, double value)
{
    static const QRegularExpression conversion(
        QStringLiteral("^(.*?)%([-+ 0#]*)(\\d{0,2})(\\.\\d{0,2})?([difFeEgG])(.*)$"),
        QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch match = conversion.match(format);
    if (!match.hasMatch())
        return QString::number(value, 'g', 6);
    const QString spec = QLatin1Char('%') + match.captured(2) + match.captured(3) + match.captured(4);
    const QString letter = match.captured(5);
    QString text;
    if (letter == QLatin1String("d") || letter == QLatin1String("i")) {
        const double whole = std::round(value);
        const qint64 integer = std::abs(whole) < 9.2e18 ? qint64(whole) : 0;
        text = QString::asprintf((spec + QLatin1String("ll") + letter).toLatin1().constData(), integer);
    } else {
        text = QString::asprintf((spec + letter).toLatin1().constData(), value);
    }
    QString before = match.captured(1);
    QString after = match.captured(6);
    before.replace(QLatin1String("%%"), QLatin1String("%"));
    after.replace(QLatin1String("%%"), QLatin1String("%"));
    return before + text + after;
}

void CTickAxis::Relabel()
{
    if (m_bRelabelling)
        return;
    m_bRelabelling = true;
    const double low = min();
    const double high = max();
    double step = tickInterval();
    double anchor = tickAnchor();
    if (tickType() != QValueAxis::TicksDynamic) {
        step = NiceNumber((high - low) / double(qMax(1, tickCount() - 1)));
        anchor = 0.0;
    }
    QVector<double> values = TickValues(low, high, step, anchor);
    // Fewer ticks, at multiples of a coarser step, until their labels fit.
    while (!LabelsFit(values)) {
        step = NextNiceNumber(step);
        const QVector<double> coarser = TickValues(low, high, step, 0.0);
        if (coarser.isEmpty())
            break;
        values = coarser;
    }
    for (const QString &label : categoriesLabels())
        remove(label);
    setStartValue(values.isEmpty() ? low : qMin(low, values.first()));
    for (double value : values) {
        QString label = FormatLabel(labelFormat(), value);
        // The axis keeps one tick per text: a text repeated by a coarse
        // format gets zero-width spaces, which draw nothing.
        while (categoriesLabels().contains(label))
            label += QChar(0x200B);
        append(label, value);
    }
    m_bRelabelling = false;
}
