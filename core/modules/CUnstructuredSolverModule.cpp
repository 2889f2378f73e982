/*
 * Adds running an external solver to the unstructured module. CreateActions makes the actions that
 * the menu, the toolbar and the category lists then share, and UpdateActions and
 * SlotSimulationProcessStateChanged both pass through ShowRunState to keep start and stop in step
 * with the process. The run and export slots start from the own active simulation and hold its id,
 * not its pointer, across a dialog or popup menu, looking it up again afterwards. A soft stop
 * travels as text through SlotInstructRun into the run directory, written locally or uploaded to a
 * server.
 */
#include "core/modules/CUnstructuredSolverModule.h"

#include "core/remote/RemoteConnectionFactory.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "core/simulation/runs/WriteInstructionFile.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"

#include <QAction>
#include <QMenu>
#include <QToolBar>

namespace
{
// ShowRunState swaps these two on the start action, so its icon doubles as the run indicator.
const char *const kStartIcon = ":/Icons/start.ico";
const char *const kRunningIcon = ":/Icons/running.png";
} // namespace

CUnstructuredSolverModule::CUnstructuredSolverModule(qint32 type, const QString &name)
    : CUnstructuredModule(type, name)
{
}

// Has to run before CreateMenus and CreateToolBars, which add the action pointers set here and
// would otherwise pass null.
void CUnstructuredSolverModule::CreateActions()
{
    m_pSolverAction = AddAction(":/Icons/solver.png", "Solver...", QString());
    connect(m_pSolverAction, &QAction::triggered, this, &CUnstructuredSolverModule::SlotSolver);
    m_pStartRunAction = AddAction(kStartIcon, "Start Run...", QString());
    connect(m_pStartRunAction, &QAction::triggered, this,
            &CUnstructuredSolverModule::SlotStartRun);
    m_pStopRunAction = AddAction(":/Icons/stop.ico", "Stop Run", QString());
    connect(m_pStopRunAction, &QAction::triggered, this, &CUnstructuredSolverModule::SlotStopRun);
    m_pLogFilesAction = AddAction(":/Icons/log.png", "Log Files", QString());
    m_pLogFilesAction->setCheckable(true);

    m_pImportStarCDAction = AddTextAction("STAR CD...");
    connect(m_pImportStarCDAction, &QAction::triggered, this,
            &CUnstructuredSolverModule::SlotImportStarCD);
    InsertImportAction(0, m_pImportStarCDAction);
    m_pExportInputFileAction = AddTextAction("Input File...");
    connect(m_pExportInputFileAction, &QAction::triggered, this,
            &CUnstructuredSolverModule::SlotExportInputFile);
    AddExportAction(m_pExportInputFileAction);
}

void CUnstructuredSolverModule::CreateMenus()
{
    QMenu *menu = AddMenu("Simulation");
    menu->addAction(m_pSolverAction);
    menu->addSeparator();
    menu->addAction(m_pStartRunAction);
    menu->addAction(m_pStopRunAction);
}

void CUnstructuredSolverModule::CreateToolBars()
{
    QToolBar *toolBar = AddToolBar("Run Toolbar", Qt::TopToolBarArea, "Run");
    toolBar->addAction(m_pStopRunAction);
    toolBar->addAction(m_pStartRunAction);
}

void CUnstructuredSolverModule::FinishUi()
{
    // The manager reports process changes by simulation id, not just for the active one, so the
    // slot filters them itself.
    connect(CSimulationManager::Instance(),
            &CSimulationManager::SignalSimulationProcessStateChanged, this,
            &CUnstructuredSolverModule::SlotSimulationProcessStateChanged);
}

void CUnstructuredSolverModule::UpdateActions(qint64 viewId, qint64 simulationId)
{
    // The base goes first; for a simulation that is not this module's, whatever it set is left
    // untouched.
    CUnstructuredModule::UpdateActions(viewId, simulationId);
    const ISimulation *simulation = FindOwnSimulation(simulationId);
    if (!simulation)
        return;
    for (QAction *action :
         {m_pImportStarCDAction, m_pExportInputFileAction, m_pSolverAction, m_pStartRunAction})
        action->setEnabled(true);
    // Stop is missing from the list above because its enabled state depends on the process. Start
    // stays enabled during a run; SlotStartRun returns early then.
    ShowRunState(simulation->HasProcess());
}

void CUnstructuredSolverModule::ShowRunState(bool running)
{
    m_pStartRunAction->setIcon(QIcon(running ? kRunningIcon : kStartIcon));
    m_pStopRunAction->setEnabled(running);
}

QVector<qint64> CUnstructuredSolverModule::GetItemTypes(qint64 simulationId) const
{
    QVector<qint64> types = CUnstructuredModule::GetItemTypes(simulationId);
    // An empty base list stays empty, so log files never appear as the only category.
    // GetCategoryActionsFor follows the same rule and also appends last, which keeps the log entry
    // at the end of both lists.
    if (!types.isEmpty())
        types.append(GetLogFileCategory());
    return types;
}

QList<QAction *> CUnstructuredSolverModule::GetCategoryActionsFor(qint64 simulationId) const
{
    QList<QAction *> actions = CUnstructuredModule::GetCategoryActionsFor(simulationId);
    if (!actions.isEmpty())
        actions.append(m_pLogFilesAction);
    return actions;
}

QString CUnstructuredSolverModule::GetItemTypeName(qint64 itemType) const
{
    // With the default types, 1 gives "Log", while 0 (blocks) and 2 (STL geometry) go on to the
    // base.
    return itemType == GetLogItemType() ? QString("Log")
                                        : CUnstructuredModule::GetItemTypeName(itemType);
}

ISimulation *CUnstructuredSolverModule::GetActiveRunningSimulation() const
{
    ISimulation *simulation = GetOwnActiveSimulation();
    return simulation && simulation->HasProcess() ? simulation : nullptr;
}

void CUnstructuredSolverModule::SlotSolver()
{
    if (const ISimulation *simulation = GetOwnActiveSimulation())
        ShowSolverDock(simulation->GetSimulationId());
}

void CUnstructuredSolverModule::SlotStartRun()
{
    const ISimulation *simulation = GetOwnActiveSimulation();
    if (!simulation || simulation->HasProcess())
        return;
    // The id outlives the dialog; the pointer may not, since the simulation can be closed
    // meanwhile.
    const qint64 simulationId = simulation->GetSimulationId();
    if (!ExecRunDialog(simulationId))
        return;
    // The dialog may have outlived the simulation, or a run may have begun.
    ISimulation *accepted = FindOwnSimulation(simulationId);
    if (!accepted || accepted->HasProcess())
        return;
    // The terminal is told of a run only when StartRun reports success.
    if (StartRun(accepted))
        CWidgetManager::Instance()->TerminalRun();
}

void CUnstructuredSolverModule::SlotStopRun()
{
    const ISimulation *simulation = GetActiveRunningSimulation();
    if (!simulation)
        return;
    const qint64 simulationId = simulation->GetSimulationId();
    // The result is the index of the chosen entry: 0 kills the process, 1 sends the stop
    // instruction, and any other value leaves the run going.
    const int choice = IPromptService::Instance().PopupMenu(
        {"Kill Run (without saving data)", "Stop Run (save data)"});
    // The run may have ended, or the simulation closed, while the menu was open.
    ISimulation *stillRunning = FindOwnSimulation(simulationId);
    if (!stillRunning || !stillRunning->HasProcess())
        return;
    if (choice == 0)
        stillRunning->StopProcess();
    else if (choice == 1)
        SlotInstructRun({"stop"});
}

// The lines become one text, so {"stop"} is written as "stop" plus a line feed. An empty list
// writes nothing, leaving any existing instruction file as it is.
void CUnstructuredSolverModule::SlotInstructRun(const QStringList &lines)
{
    const ISimulation *simulation = GetActiveRunningSimulation();
    if (!simulation || lines.isEmpty())
        return;
    const ISolverProcess *process = simulation->GetProcess();
    // The two-argument arg() fills both places in one pass, so a directory name that itself
    // contains "%2" is not expanded.
    const QString path =
        QString("%1/%2").arg(process->GetWorkingDirectory(), GetInstructionFileName());
    QString text;
    for (const QString &line : lines)
        text += line + QLatin1Char('\n');
    const QByteArray content = text.toLocal8Bit();
    // Server id -1 marks a run on this machine; any other id is handed to the remote connection.
    if (process->GetServerId() == -1) {
        if (process->GetWorkingDirectory().isEmpty()) {
            // Without a run directory the file would land in the file system's root.
            IPromptService::Instance().Critical(
                nullptr, "Error",
                QString("Failed to open instruction file for writing (%1)").arg(path));
            return;
        }
        WriteLocalInstructionFile(path, content);
    } else {
        WriteRemoteInstructionFile(process->GetServerId(), path, content);
    }
}

void CUnstructuredSolverModule::WriteLocalInstructionFile(const QString &path,
                                                          const QByteArray &content)
{
    WriteInstructionFile(path, content);
}

void CUnstructuredSolverModule::WriteRemoteInstructionFile(qint64 serverId, const QString &path,
                                                           const QByteArray &content)
{
    // A connection of its own for this one write, dropped when it is done.
    const std::unique_ptr<IRemoteConnection> connection = MakeRemoteConnection();
    // A connection that could not be made and one that could not reach the server end in the same
    // message, and nothing is uploaded.
    if (!connection || !connection->ConnectToServer(serverId)) {
        IPromptService::Instance().Critical(nullptr, "Connection",
                                            "Failed to connect to remote server");
        return;
    }
    // Only a result of 1 counts as success.
    if (connection->UploadText(content, path) != 1)
        IPromptService::Instance().Critical(nullptr, "Connection",
                                            QString("Failed to create remote file %1").arg(path));
}

void CUnstructuredSolverModule::SlotImportStarCD()
{
    EditActiveSimulation([this](ISimulation *simulation) { ImportStarCD(simulation); });
}

bool CUnstructuredSolverModule::RefusesInputFile(const ISimulation *) const
{
    return false;
}

void CUnstructuredSolverModule::SlotExportInputFile()
{
    const ISimulation *simulation = GetOwnActiveSimulation();
    if (!simulation)
        return;
    // Asked before the file dialog, so the user is not made to pick a name for an export that
    // cannot happen.
    if (RefusesInputFile(simulation))
        return;
    const qint64 simulationId = simulation->GetSimulationId();
    const QString path = IPromptService::Instance().GetSaveFileName(nullptr, "Save Input File",
                                                                    QString(), "All Files (*)");
    // An empty path means the dialog was cancelled.
    if (path.isEmpty())
        return;
    if (ISimulation *chosenFor = FindOwnSimulation(simulationId))
        ExportInputFile(chosenFor, path);
}

// Changes of a simulation that is not active are dropped, as the actions show the active one only;
// UpdateActions reads HasProcess afresh when it runs.
void CUnstructuredSolverModule::SlotSimulationProcessStateChanged(qint64 nSimulationId,
                                                                  QProcess::ProcessState eState)
{
    const ISimulation *active = GetActiveSimulation();
    if (!active || active->GetSimulationId() != nSimulationId ||
        !FindOwnSimulation(nSimulationId))
        return;
    // QProcess also has a Starting state, which counts as running here, so stop is enabled before
    // the solver is fully up.
    ShowRunState(eState != QProcess::NotRunning);
}
