// The run-result import of the Frisa simulation: until the readers of the
// solver's run directory are built in, each step tells why it read nothing.
#include "modules/frisa/model/CFrisaSimulation.h"

#include "foundation/IPromptService.h"

#include <QFileInfo>

namespace
{
const char *const kAnalyzeTitle = "Analyze Results";

bool RefuseToRead(const QString &what)
{
    IPromptService::Instance().Critical(nullptr, kAnalyzeTitle,
                                        QStringLiteral("Reading FRISA run results is not available (%1)").arg(what));
    return false;
}
} // namespace

bool CFrisaSimulation::AnalyzeRunDirectory(bool)
{
    const QString log = QStringLiteral("%1/global.log").arg(GetString(QStringLiteral("Directory"), QString()));
    if (!QFileInfo(log).isFile()) {
        IPromptService::Instance().Critical(nullptr, kAnalyzeTitle,
                                            QStringLiteral("Failed to locate the solver log %1").arg(log));
        return false;
    }
    return RefuseToRead(log);
}

bool CFrisaSimulation::ReadGlobalLog(const QString &path)
{
    return RefuseToRead(path.isEmpty() ? QStringLiteral("global.log") : path);
}

bool CFrisaSimulation::ReadSolutionDirectory(const QString &path, double)
{
    return RefuseToRead(path.isEmpty() ? GetString(QStringLiteral("Directory"), QString()) : path);
}

bool CFrisaSimulation::ImportGlobalLog(const QString &path)
{
    return RefuseToRead(path);
}

bool CFrisaSimulation::ReloadResults()
{
    DeleteItemsOfType(-1);
    return AnalyzeRunDirectory(true);
}
