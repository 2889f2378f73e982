#include "modules/tarno/model/TarnoRunEcho.h"

#include "foundation/CDebugLog.h"

#include <QDir>
#include <QFileInfo>

namespace TarnoRunEcho
{
bool IsInside(const QString &path, const QString &folder)
{
    const QString cleanFolder = QDir::cleanPath(QFileInfo(folder).absoluteFilePath());
    const QString cleanPath = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    return cleanPath == cleanFolder || cleanPath.startsWith(cleanFolder + QLatin1Char('/')) ||
           (cleanFolder == QLatin1String("/") && cleanPath.startsWith(cleanFolder));
}

QString RunFolder(const SSolverEcho &echo)
{
    return QFileInfo(echo.echoDirectory).path();
}

SSolverEcho LogsInsideRunFolder(const SSolverEcho &echo)
{
    SSolverEcho inside = echo;
    inside.logs.clear();
    for (const SSolverEchoLog &log : echo.logs) {
        if (log.path.isEmpty() || IsInside(QFileInfo(log.path).absolutePath(), RunFolder(echo)))
            inside.logs.append(log);
        else
            DebugLog(QStringLiteral("Skipped the log '%1' of %2: it lies outside the run folder %3")
                         .arg(log.prefix, echo.echoFile, RunFolder(echo)));
    }
    return inside;
}
} // namespace TarnoRunEcho
