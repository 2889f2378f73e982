// The solution directory read again and the results reloaded in place; the
// solution files are not read yet, which the read tells. A reload keeps
// every view's display, the data filters and analysis items.
#include "modules/frisa/model/CFrisaSimulation.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "data/variables/CVariableManager.h"
#include "foundation/IPromptService.h"

#include <QFileInfo>

namespace
{
const char *const kAnalyzeTitle = "Analyze Results";

// Returns false in every case, so that a caller can show the message and pass on the failure in
// one statement.
bool RefuseToRead(const QString &what)
{
    IPromptService::Instance().Critical(nullptr, kAnalyzeTitle,
                                        QStringLiteral("Reading FRISA run results is not available (%1)").arg(what));
    return false;
}

// The analysis goes on with the set-up when results are not read.
bool TellNotRead(const QString &what, const QString &logPath)
{
    // The message names the folder and not the file: for "/runs/a/run.log" it shows "/runs/a".
    IPromptService::Instance().Information(
        nullptr, kAnalyzeTitle,
        QStringLiteral("The %1 of %2 are not read yet").arg(what, QFileInfo(logPath).absolutePath()));
    return true;
}
} // namespace

bool CFrisaSimulation::ReadSolutionDirectory(const QString &path, double)
{
    // An empty path falls back to the simulation's own "Directory" setting, so that the message
    // can still say what was asked for.
    return RefuseToRead(path.isEmpty() ? GetString(QStringLiteral("Directory"), QString()) : path);
}

bool CFrisaSimulation::ImportSolutionDirectory(const QString &logPath, qint64)
{
    return TellNotRead(QStringLiteral("solution files"), logPath);
}

bool CFrisaSimulation::ImportForceFiles(const QString &logPath)
{
    return TellNotRead(QStringLiteral("force files"), logPath);
}

// Works in three stages: save the displays, filters and analysis items, clear the items and times
// and analyze the directory again, then put the saved states back.
bool CFrisaSimulation::ReloadResults()
{
    constexpr double kStateVersion = 1.7;
    CSimulationManager *simulations = CSimulationManager::Instance();
    QVector<qint64> views = simulations->GetViewIds(GetSimulationId());
    // An id of -1 stands for no view and must go before the loop, because displays and views are
    // matched by position later.
    views.removeAll(-1);
    QVector<QByteArray> displays;
    for (const qint64 viewId : views)
        displays.append(SaveDisplayState(viewId));
    // Both states have to be taken before the items and times are cleared below.
    const QByteArray filters = CDataFilterManager::Instance()->SaveState();
    const QByteArray analysis = CAnalyzeItemManager::Instance()->SaveState();

    DeleteItemsOfType(-1);
    ClearTimes();
    CWidgetManager::Instance()->SetSimulationViewsUpdatesEnabled(GetSimulationId(), true);
    // The result is kept instead of returned at once, so that the second updates call, the pruning
    // and the two restores also run after a failed analysis.
    const bool ok = AnalyzeRunDirectory(true);
    CWidgetManager::Instance()->SetSimulationViewsUpdatesEnabled(GetSimulationId(), false);
    const QVector<qint64> allViews = simulations->GetViewIdList();
    CVariableManager::Instance()->PruneUnusedPrimary(GetSimulationId());
    CDataFilterManager::Instance()->RestoreState(filters, allViews, allViews, kStateVersion);
    CAnalyzeItemManager::Instance()->RestoreState(analysis, kStateVersion);
    // A failed analysis skips only the displays; filters and analysis items are already back at
    // this point.
    if (!ok)
        return false;
    for (int n = 0; n < views.size(); ++n) {
        // The first display that cannot be restored ends the loop, and the views after it are not
        // restored.
        if (!RestoreDisplayState(displays[n], views[n], kStateVersion))
            return false;
    }
    return true;
}
