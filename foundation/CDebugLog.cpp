/*
 * Filters lines by the installed level, optionally appends clock readings and sends them to Qt's
 * warning output.
 */
#include "foundation/CDebugLog.h"

#include <QDateTime>
#include <QtDebug>

CDebugLog::CDebugLog(Clock clock) : Now(std::move(clock))
{
    // Calling an empty std::function would throw, so the system clock steps in.
    if (!Now)
        Now = []() { return QDateTime::currentMSecsSinceEpoch(); };
}

namespace
{
std::atomic<CDebugLog::LevelSource> g_LevelSource{nullptr};
} // namespace

void CDebugLog::InstallLevelSource(LevelSource source)
{
    g_LevelSource.store(source);
}

CDebugLog &CDebugLog::Instance()
{
    static CDebugLog log;
    return log;
}

void CDebugLog::Write(QString message, int level, bool withTime, bool withDelta)
{
    const LevelSource source = g_LevelSource.load();
    // With a source giving 1, lines of level 0 and 1 pass and level 2 is dropped.
    if ((source ? source() : 0) < level)
        return;
    QString line = std::move(message);
    if (withTime)
        line += QStringLiteral(" T: %1").arg(Now());
    if (withDelta) {
        const qint64 now = Now();
        // The exchange reads and replaces in one step, so concurrent writers do not measure from
        // the same earlier line. The first has 0 here and gets no DT.
        const qint64 previous = PreviousTime.exchange(now);
        if (previous > 0)
            line += QStringLiteral(" DT: %1").arg(now - previous);
    }
    qWarning() << line;
}

void DebugLog(QString message, int level, bool withTime, bool withDelta)
{
    CDebugLog::Instance().Write(std::move(message), level, withTime, withDelta);
}
