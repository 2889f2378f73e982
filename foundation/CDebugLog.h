#pragma once

#include <QString>

#include <atomic>
#include <functional>

// The process-wide debug log. A line is written to the toolkit's warning
// channel when the preference "Data.DebugLevel" is at least the line's level.
class CDebugLog
{
public:
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    explicit CDebugLog(Clock clock = Clock());

    static CDebugLog &Instance();

    // withTime appends " T: " and the clock; withDelta appends " DT: " and the
    // milliseconds since the previous written line that asked for it.
    void Write(QString message, int level, bool withTime, bool withDelta);

private:
    Clock Now;
    std::atomic<qint64> PreviousTime{0};
};

// Writes through CDebugLog::Instance. Level 0 lines are written at the
// default level; callers use 2 for detailed tracing.
void DebugLog(QString message, int level = 0, bool withTime = false, bool withDelta = false);
