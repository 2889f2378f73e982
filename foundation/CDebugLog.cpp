#include "foundation/CDebugLog.h"

#include "core/CPreferences.h"

#include <QDateTime>
#include <QtDebug>

CDebugLog::CDebugLog(Clock clock) : Now(std::move(clock))
{
    if (!Now)
        Now = []() { return QDateTime::currentMSecsSinceEpoch(); };
}

CDebugLog &CDebugLog::Instance()
{
    static CDebugLog log;
    return log;
}

void CDebugLog::Write(QString message, int level, bool withTime, bool withDelta)
{
    if (CPreferences::Instance().DebugLevel() < level)
        return;
    QString line = std::move(message);
    if (withTime)
        line += QStringLiteral(" T: %1").arg(Now());
    if (withDelta) {
        const qint64 now = Now();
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
