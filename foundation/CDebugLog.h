#pragma once

#include <QString>

#include <atomic>
#include <functional>

// The process-wide debug log. A line is written to the toolkit's warning
// channel when the installed level source (the preferences' "Data.DebugLevel")
// gives at least the line's level; without one only level 0 lines are written.
class CDebugLog
{
public:
    // Milliseconds since the epoch.
    using Clock = std::function<qint64()>;

    explicit CDebugLog(Clock clock = Clock());

    // The current debug level; read from any thread.
    using LevelSource = qint64 (*)();

    static CDebugLog &Instance();

    // Installs the source of the debug level (null: level 0).
    static void InstallLevelSource(LevelSource source);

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
