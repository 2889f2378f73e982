#pragma once

#include <QPair>
#include <QVector>

// The solution times of a transient simulation with the code (iteration or
// step) of each. Positions count from 1 and may be fractional: a position
// between two entries interpolates linearly. -1.0 stands for no time.
class CSimulationTimeAxis
{
public:
    int GetTimeCount() const { return m_Times.size(); }
    const QVector<double> &GetTimes() const { return m_Times; }
    const QVector<qint64> &GetTimeCodes() const { return m_Codes; }

    // Places the time by bisection between the 0-based positions low and
    // high; an equal time only takes the new code. A time that is not a
    // number has no place in the order and is refused (returns false).
    bool InsertTime(double time, qint64 code, int low, int high);
    // Inserts over the whole list; -1.0 is ignored.
    bool AddTime(double time, qint64 code);
    void Clear()
    {
        m_Times.clear();
        m_Codes.clear();
    }

    double GetTimeAt(double position) const;
    double GetTimeCodeAt(double position) const;
    double PositionOfTime(double time) const;
    double PositionOfTimeCode(double code) const;
    QPair<double, double> GetTimeRange() const;

private:
    void InsertAt(int index, double time, qint64 code);

    QVector<double> m_Times;
    QVector<qint64> m_Codes;
};
