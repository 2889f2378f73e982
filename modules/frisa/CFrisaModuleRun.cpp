// The Frisa module's run commands and its preferences page.
#include "modules/frisa/CFrisaModule.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "core/simulation/runs/WriteInstructionFile.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "modules/frisa/dialogs/CFrisaPreferencesWidget.h"
#include "modules/frisa/dialogs/CInstructionDialog.h"
#include "modules/frisa/dialogs/CStartRunDialog.h"
#include "modules/frisa/dialogs/CSweepSimulationDialog.h"
#include "modules/frisa/docks/solver/CSolverDataDock.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include <QAction>
#include <QDir>

void CFrisaModule::ConnectRunActions()
{
    // The run actions are indexed by the same names that SlotSimulationProcessStateChanged uses,
    // so a connection and a state change refer to the same button.
    connect(m_RunActions[RunSolver], &QAction::triggered, this, &CFrisaModule::SlotSolver);
    connect(m_RunActions[RunStart], &QAction::triggered, this, &CFrisaModule::SlotStartRun);
    connect(m_RunActions[RunStop], &QAction::triggered, this, &CFrisaModule::SlotStopRun);
    // SlotInstructRun has two overloads. The empty qOverload picks the one without arguments,
    // which asks the user for the lines; a plain member address would be ambiguous here.
    connect(m_RunActions[RunInstructions], &QAction::triggered, this, qOverload<>(&CFrisaModule::SlotInstructRun));
    // The signal carries the id of the simulation it is about, and the slot drops those that are
    // not for the active one, so one connection serves whichever simulation is active.
    connect(CSimulationManager::Instance(), &CSimulationManager::SignalSimulationProcessStateChanged, this,
            &CFrisaModule::SlotSimulationProcessStateChanged);
    connect(m_ToolActions[ToolSweep], &QAction::triggered, this, &CFrisaModule::SlotSweepSimulation);
}

void CFrisaModule::SlotSolver()
{
    if (!m_pSolverDock)
        return;
    m_pSolverDock->show();
    // A dock that shares a tab group can be shown and still lie behind another tab; raise brings
    // it to the front.
    m_pSolverDock->raise();
    m_pSolverDock->ShowForSimulation(GetActiveSimulationId());
}

// Checks the active simulation, lets the dialog collect and store the run settings, then starts
// the solver. A simulation that is not set up, or that already has a process, ends the command
// without a message.
void CFrisaModule::SlotStartRun()
{
    const CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId());
    if (!simulation || !simulation->IsSetUp() || simulation->HasProcess())
        return;
    // Checked before the dialog opens, because the dialog falls back to the folder of the
    // simulation file when no working directory is entered.
    if (simulation->GetFilePath().isEmpty()) {
        IPromptService::Instance().Critical(nullptr, "Simulation Not Saved",
                                            "Please save the simulation before starting a run");
        return;
    }
    // Only the id is kept across the modal dialog. The pointer above must not be used after it,
    // since the event loop runs meanwhile.
    const qint64 simulationId = simulation->GetSimulationId();
    CStartRunDialog dialog;
    dialog.SetSimulation(simulationId);
    if (!CStartRunDialog::Open(dialog))
        return;
    // The simulation may have closed while the dialog was open.
    CFrisaSimulation *accepted = FindOwnSimulation(simulationId);
    // StartSolver takes no arguments because the dialog's accept has already stored the settings
    // in the simulation. TerminalRun is reached only when StartSolver returns true.
    if (accepted && accepted->StartSolver())
        CWidgetManager::Instance()->TerminalRun();
}

// Offers two ways to end a run: stopping the process directly, or sending the solver a "stop"
// instruction through SlotInstructRun. The id is taken before the menu and looked up again after
// it.
void CFrisaModule::SlotStopRun()
{
    const CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId());
    if (!simulation || !simulation->HasProcess())
        return;
    const qint64 simulationId = simulation->GetSimulationId();
    const int choice =
        IPromptService::Instance().PopupMenu({"Kill Run (without saving data)", "Stop Run (save restart)"});
    // The run may have ended, or the simulation closed, while the menu was open.
    CFrisaSimulation *stillRunning = FindOwnSimulation(simulationId);
    if (!stillRunning || !stillRunning->HasProcess())
        return;
    // The choice is the position in the menu: 0 stops the process, 1 writes the instruction. Any
    // other value, as from a menu closed without a choice, does nothing.
    if (choice == 0)
        stillRunning->StopProcess();
    else if (choice == 1)
        SlotInstructRun(QStringList{QStringLiteral("stop")});
}

void CFrisaModule::SlotInstructRun()
{
    // An empty list is the sign for the other overload to open the dialog.
    SlotInstructRun(QStringList());
}

// Writes the given lines, or the lines from CInstructionDialog when the list is empty, to
// frisa.ins in the working directory of the running process. SlotStopRun passes a filled list and
// so gets no dialog.
void CFrisaModule::SlotInstructRun(const QStringList &lines)
{
    const CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId());
    if (!simulation || !simulation->IsSetUp() || !simulation->HasProcess())
        return;
    const qint64 simulationId = simulation->GetSimulationId();
    QStringList instructions = lines;
    // A cancelled dialog, or one accepted with nothing checked, leaves the list empty, and the
    // test below then ends the command without writing.
    if (instructions.isEmpty()) {
        CInstructionDialog dialog;
        if (CInstructionDialog::Open(dialog))
            instructions = dialog.GetInstructions();
    }
    const CFrisaSimulation *running = FindOwnSimulation(simulationId);
    if (instructions.isEmpty() || !running || !running->HasProcess())
        return;
    // The folder comes from the process, not from the simulation's stored setting, which may be
    // empty when the simulation file's folder is used.
    const QString directory = running->GetProcess()->GetWorkingDirectory();
    const QString path = QStringLiteral("%1%2frisa.ins").arg(directory, QDir::separator());
    if (directory.isEmpty()) {
        // Without a run directory the file would land in the file system's root.
        IPromptService::Instance().Critical(
            nullptr, "Error", QStringLiteral("Failed to open instruction file for writing (%1)").arg(path));
        return;
    }
    // Each instruction gets its own line end, the last one too: "cfl 5" and "p3d" become "cfl
    // 5\np3d\n".
    QString text;
    for (const QString &line : std::as_const(instructions))
        text += line + QLatin1Char('\n');
    WriteInstructionFile(path, text.toLocal8Bit());
}

void CFrisaModule::SlotSweepSimulation()
{
    const CFrisaSimulation *simulation = FindOwnSimulation(GetActiveSimulationId());
    // The cases are saved and prepared like a run: only a set-up Frisa simulation.
    if (!simulation || !simulation->IsSetUp()) {
        IPromptService::Instance().Critical(nullptr, "Sweep Simulation",
                                            "Please select a Frisa simulation that is being set up");
        return;
    }
    CSweepSimulationDialog dialog(simulation->GetSimulationId());
    dialog.SetModule(this);
    // The lists line up by position: Beta belongs to Flow.Beta and to the third entry of each
    // later list. A parameter added or moved has to be added or moved in all five.
    dialog.SetParameters({QStringLiteral("Mach"), QStringLiteral("Alpha"), QStringLiteral("Beta"),
                          QStringLiteral("Height")},
                         {QStringLiteral("Flow.Mach"), QStringLiteral("Flow.Alpha"), QStringLiteral("Flow.Beta"),
                          QStringLiteral("Flow.Height")},
                         {0.4, 0.0, 0.0, 0.0}, {2, 2, 2, 1}, {0, -1, -1, -1});
    CSweepSimulationDialog::Open(dialog);
}

// Brings the run buttons in line with a process state, but only for the active simulation and only
// if it belongs to this module. Changes of other simulations leave the buttons alone.
void CFrisaModule::SlotSimulationProcessStateChanged(qint64 simulationId, QProcess::ProcessState state)
{
    const ISimulation *simulation = GetActiveSimulation();
    if (!simulation || simulation->GetSimulationId() != simulationId || simulation->GetModuleType() != GetType())
        return;
    // Starting counts as running too, so stop and instructions are enabled before the process is
    // fully up.
    const bool running = state != QProcess::NotRunning;
    // Only the icon of the start action changes here; SlotStartRun itself ignores a click while a
    // process exists.
    m_RunActions[RunStart]->setIcon(
        QIcon(running ? QStringLiteral(":/Icons/running.png") : QStringLiteral(":/Icons/start.ico")));
    m_RunActions[RunStop]->setEnabled(running);
    m_RunActions[RunInstructions]->setEnabled(running);
}

QWidget *CFrisaModule::CreatePreferencesPage(CDataPack &preferences)
{
    // Created without a parent, so whoever receives the page has to give it one or delete it.
    auto *page = new CFrisaPreferencesWidget();
    page->LoadPreferences(&preferences);
    return page;
}

void CFrisaModule::ApplyPreferencesPage(CDataPack &preferences, QWidget *page)
{
    // The cast yields null for a null page or one of another class, and nothing is saved then.
    if (auto *frisaPage = qobject_cast<CFrisaPreferencesWidget *>(page))
        frisaPage->SavePreferences(&preferences);
}
