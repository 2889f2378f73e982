#include "core/simulation/CSimulationTimeAxis.h"

#include <cmath>
#include <functional>
#include <limits>

namespace
{
constexpr double kNoTime = -1.0;

// Truncates a whole number to an index. Values beyond the 64-bit range keep
// their side, so a huge position still reads the last entry; NaN reads the
// first.
qint64 ToIndex(double value)
{
    constexpr double kLimit = 9223372036854775808.0; // 2^63
    if (value >= kLimit)
        return std::numeric_limits<qint64>::max();
    if (!(value >= -kLimit))
        return std::numeric_limits<qint64>::min();
    return qint64(value);
}

// Reads the entry at a fractional 1-based position among count entries,
// interpolating between neighbours; positions outside give the end entries.
double InterpolateAt(double position, int count, const std::function<double(qint64)> &valueAt,
                     double missing)
{
    const double x = position - 1.0;
    auto clamp = [count](qint64 index) {
        index = std::min<qint64>(index, qint64(count) - 1);
        return std::max<qint64>(index, 0);
    };
    const qint64 lower = clamp(ToIndex(std::floor(x)));
    const qint64 upper = clamp(ToIndex(std::ceil(x)));
    if (lower == upper)
        return lower < count ? valueAt(lower) : missing;
    const double w = (x - double(lower)) / double(upper - lower);
    return (1.0 - w) * valueAt(lower) + w * valueAt(upper);
}

// The fractional position of a value in an ascending list: exact entries
// give their position, values between neighbours interpolate, -1.0 and the
// first entry give 1, and anything else the last position.
double PositionIn(double value, int count, const std::function<double(int)> &valueAt)
{
    if (count == 0)
        return kNoTime;
    if (value == kNoTime || value == valueAt(0))
        return 1.0;
    for (int i = 1; i < count; ++i) {
        const double previous = valueAt(i - 1);
        const double current = valueAt(i);
        if (value == current)
            return double(i + 1);
        if (previous < value && value < current)
            return double(i) + (value - previous) / (current - previous);
    }
    return double(count);
}
} // namespace

bool CSimulationTimeAxis::InsertTime(double time, qint64 code, int low, int high)
{
    if (std::isnan(time))
        return false;
    low = std::max(low, 0);
    high = std::min(high, m_Times.size() - 1);
    while (true) {
        if (high < low) {
            InsertAt(m_Times.size(), time, code);
            return true;
        }
        if (time == m_Times.at(low)) {
            m_Codes[low] = code;
            return true;
        }
        if (time == m_Times.at(high)) {
            m_Codes[high] = code;
            return true;
        }
        if (m_Times.at(low) > time) {
            InsertAt(low, time, code);
            return true;
        }
        if (time > m_Times.at(high)) {
            InsertAt(high + 1, time, code);
            return true;
        }
        if (low + 1 >= high) {
            InsertAt(high, time, code);
            return true;
        }
        const int middle = (low + high) / 2;
        if (m_Times.at(middle) >= time)
            high = middle;
        else
            low = middle;
    }
}

bool CSimulationTimeAxis::AddTime(double time, qint64 code)
{
    if (time == kNoTime)
        return false;
    return InsertTime(time, code, 0, m_Times.size() - 1);
}

double CSimulationTimeAxis::GetTimeAt(double position) const
{
    return InterpolateAt(position, m_Times.size(), [this](qint64 i) { return m_Times.at(int(i)); },
                         kNoTime);
}

double CSimulationTimeAxis::GetTimeCodeAt(double position) const
{
    return InterpolateAt(
        position, m_Times.size(),
        [this](qint64 i) { return i < m_Codes.size() ? double(m_Codes.at(int(i))) : -1.0; }, -1.0);
}

double CSimulationTimeAxis::PositionOfTime(double time) const
{
    return PositionIn(time, m_Times.size(), [this](int i) { return m_Times.at(i); });
}

double CSimulationTimeAxis::PositionOfTimeCode(double code) const
{
    return PositionIn(code, m_Times.size(), [this](int i) {
        return i < m_Codes.size() ? double(m_Codes.at(i)) : -1.0;
    });
}

QPair<double, double> CSimulationTimeAxis::GetTimeRange() const
{
    return qMakePair(GetTimeAt(1.0), GetTimeAt(double(m_Times.size())));
}

void CSimulationTimeAxis::InsertAt(int index, double time, qint64 code)
{
    m_Times.insert(index, time);
    m_Codes.insert(index, code);
}
