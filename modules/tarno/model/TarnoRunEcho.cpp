/*
 * Forwards each question about a run's echo to the shared path helper or to the echo itself,
 * adding no rule of its own.
 */
#include "modules/tarno/model/TarnoRunEcho.h"

#include "io/text/ForeignPaths.h"

namespace TarnoRunEcho
{
bool IsInside(const QString &path, const QString &folder)
{
    return LiesInsideFolder(path, folder);
}

QString RunFolder(const SSolverEcho &echo)
{
    return echo.GetRunFolder();
}

SSolverEcho LogsInsideRunFolder(const SSolverEcho &echo)
{
    return echo.WithLogsInsideRunFolder();
}
} // namespace TarnoRunEcho
