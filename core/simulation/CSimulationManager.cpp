/*
 * Keeps a list of open simulations and a list of views, where each view holds the simulations it
 * shows with their panel, time and display transforms. A simulation enters together with its first
 * view; CloseInView counts its views down and, at the last one, deletes it with its solver process
 * and output. Process output arrives through signals and is gathered in m_ProcessOutput under
 * m_OutputLock, which is released before the manager's own signals go out. Pointers and references
 * into the two lists hold only until those lists change.
 */
#include "core/simulation/CSimulationManager.h"

#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/simulation/IItemPanel.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/ISimulationVariables.h"
#include "core/simulation/runs/ISolverProcess.h"
#include "core/startup/CManagerSingletons.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/VisibleControls.h"

#include <QApplication>
#include <QCursor>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSet>

#include <algorithm>

CSimulationManager *CSimulationManager::Instance()
{
    static CSimulationManager instance;
    return &instance;
}

// Function-local statics are destroyed in reverse order of their completed construction, so such
// managers, when created while this constructor runs, are destroyed after this one.
CSimulationManager::CSimulationManager()
{
    // Closing views reaches the selectable and variable registries, which
    // must outlive us.
    CManagerSingletons::CreateBefore(ManagerRank_e::Simulation);
}

CSimulationManager::~CSimulationManager()
{
    // Without an application object no widget may be destroyed any more;
    // what is left at process exit is released with the process.
    if (!QCoreApplication::instance())
        return;
    // Each pass takes the last view off the list, which ends the loop. Its simulations close the
    // usual way, with save on close and display files.
    while (!m_Views.isEmpty())
        RemoveView(m_Views.last().viewId);
}

// Takes ownership of the simulation and gives it an id. Records are appended with rising ids, so
// the last one holds the highest: after 1, 2 and 5 comes 6. An empty list starts at 1.
qint64 CSimulationManager::AddSimulation(ISimulation *simulation, qint64 viewId)
{
    const qint64 id = m_Simulations.isEmpty() ? 1 : m_Simulations.last().simulationId + 1;
    simulation->SetSimulationId(id);
    SSimulationRecord record;
    record.simulationId = id;
    record.simulation = simulation;
    record.process = ISolverProcess::Make();
    ConnectProcess(record.process, true);
    // Listed before AddSimulationToView runs, which looks the simulation up by id and does nothing
    // for one it cannot find.
    m_Simulations.append(record);
    {
        // The lock ends with this block, so it is not held while the panel is made and the
        // simulation updates its selectables.
        QMutexLocker locker(&m_OutputLock);
        m_ProcessOutput.insert(id, CProcessOutputLines());
    }
    AddSimulationToView(id, viewId, -1);
    return id;
}

// Shows a listed simulation in a view and makes the view's record if there is none. A simulation
// that is not listed or is already shown there changes no count, so that viewCount stays the
// number of views showing it; CloseInView relies on this to recognise the last one.
void CSimulationManager::AddSimulationToView(qint64 simulationId, qint64 viewId,
                                             qint64 sourceViewId)
{
    const int simulationIndex = IndexOfSimulation(simulationId);
    if (simulationIndex < 0)
        return;
    EnsureView(viewId);
    if (FindShown(viewId, simulationId))
        return;

    SShownSimulation shown;
    shown.simulationId = simulationId;
    shown.panel = IItemPanel::Make(viewId, simulationId);
    shown.panelConnections = {connect(shown.panel, &IItemPanel::SignalDeleted, this,
                                      &CSimulationManager::SlotItemPanelDeleted)};
    m_Views[IndexOfView(viewId)].shown.append(shown);

    ++m_Simulations[simulationIndex].viewCount;
    m_Simulations.at(simulationIndex).simulation->UpdateViewSelectables(viewId, sourceViewId);
}

// Does nothing when the source view does not show the simulation. Otherwise the source id travels
// on to UpdateViewSelectables.
void CSimulationManager::CopySimulationToView(qint64 simulationId, qint64 sourceViewId,
                                              qint64 targetViewId)
{
    if (FindShown(sourceViewId, simulationId))
        AddSimulationToView(simulationId, targetViewId, sourceViewId);
}

// A record made here stays until RemoveView, so a view whose simulations were all closed one by
// one keeps an empty record.
void CSimulationManager::EnsureView(qint64 viewId)
{
    if (IndexOfView(viewId) >= 0)
        return;
    SViewRecord view;
    view.viewId = viewId;
    m_Views.append(view);
}

void CSimulationManager::CloseSimulationInView(qint64 simulationId, qint64 viewId)
{
    CloseInView(simulationId, viewId, true);
}

// GetViewIds returns its own list, so closing may change the views while the loop runs. The
// simulation is deleted with the last of them, and neither its file nor its display file is
// written.
void CSimulationManager::DiscardSimulation(qint64 simulationId)
{
    for (qint64 viewId : GetViewIds(simulationId))
        CloseInView(simulationId, viewId, false);
}

// Takes a simulation out of one view: count down and save, drop the entry and its panel, remove
// the selectables, and after the last view delete the simulation. If views 1 and 2 show it,
// closing view 1 lowers viewCount to 1 and ends after the selectables; closing view 2 brings it to
// 0, saves if asked to and goes on to the end.
void CSimulationManager::CloseInView(qint64 simulationId, qint64 viewId, bool saveFiles)
{
    const int viewIndex = IndexOfView(viewId);
    if (viewIndex < 0 || !FindShown(viewId, simulationId))
        return;

    int simulationIndex = IndexOfSimulation(simulationId);
    bool lastView = false;
    if (simulationIndex >= 0) {
        SSimulationRecord &record = m_Simulations[simulationIndex];
        lastView = --record.viewCount == 0;
        if (lastView && saveFiles) {
            SaveOnClose(record.simulation);
            record.simulation->SaveDisplayFile(viewId);
        }
    }

    SViewRecord &view = m_Views[viewIndex];
    auto shown = std::find_if(view.shown.begin(), view.shown.end(),
                              [simulationId](const SShownSimulation &s) {
                                  return s.simulationId == simulationId;
                              });
    // Copied out and erased before the panel is deleted, so that code running during the deletion
    // no longer finds the entry through FindShown.
    const SShownSimulation closed = *shown;
    view.shown.erase(shown);
    if (view.activeSimulationId == simulationId)
        view.activeSimulationId = -1;
    // With panelGone set the panel was deleted elsewhere, and deleting it here would be a second
    // time. The connections are cut first, so that this deletion does not come back through
    // SlotItemPanelDeleted.
    if (!closed.panelGone) {
        for (const QMetaObject::Connection &connection : closed.panelConnections)
            disconnect(connection);
        delete closed.panel;
    }

    if (simulationIndex < 0)
        return;
    RemoveSelectablesFromView(simulationId, viewId);
    if (!lastView)
        return;
    // The simulation may have been removed while it saved its files.
    simulationIndex = IndexOfSimulation(simulationId);
    if (simulationIndex < 0)
        return;
    // While the simulation is still listed, so that its variables find it.
    if (ISimulationVariables *variables = ISimulationVariables::Current())
        variables->RemoveSimulationVariables(simulationId);
    // Off the list before it is deleted, so that a lookup by id from its destructor gives null and
    // not a half-destroyed object.
    const SSimulationRecord record = m_Simulations.takeAt(simulationIndex);
    delete record.simulation;
    // Disconnected before the kill, so that the state change and last output it causes reach no
    // slot here; the record they would look for is already gone.
    ConnectProcess(record.process, false);
    if (record.process->GetState() != QProcess::NotRunning)
        record.process->Kill();
    // Left to the event loop, so that a close reached from one of the process's own signals does
    // not delete the sender while it is still emitting.
    record.process->deleteLater();
    QMutexLocker locker(&m_OutputLock);
    m_ProcessOutput.remove(simulationId);
}

// Writes the simulation's file through the module of its type. Without a file path there is
// nowhere to save, and nothing is asked; without a registered module nothing is written. The
// simulation is still listed at this point, so the id passed on can be looked up.
void CSimulationManager::SaveOnClose(const ISimulation *simulation) const
{
    if (!simulation->IsSaveOnClose() || simulation->GetFilePath().isEmpty())
        return;
    if (IModuleInterface *module =
            FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()))
        module->SaveSimulation(simulation->GetFilePath(), simulation->GetSimulationId());
}

// The ids are collected first because closing erases entries from the very list they are read
// from. The view's index is looked up again afterwards, since the closing in between may have
// changed the list of views.
void CSimulationManager::RemoveView(qint64 viewId)
{
    const int viewIndex = IndexOfView(viewId);
    if (viewIndex < 0)
        return;
    QVector<qint64> simulationIds;
    for (const SShownSimulation &shown : m_Views.at(viewIndex).shown)
        simulationIds.append(shown.simulationId);
    for (qint64 simulationId : simulationIds)
        CloseSimulationInView(simulationId, viewId);
    const int index = IndexOfView(viewId);
    if (index >= 0)
        m_Views.remove(index);
}

// An id of -1 asks about every listed simulation.
bool CSimulationManager::ConfirmClose(qint64 simulationId)
{
    return ConfirmClose(simulationId == -1 ? GetSimulationIds() : QVector<qint64>{simulationId});
}

// Asks up to two questions for each simulation, whether to close despite its warning and whether
// to write the display file under another name, and stops at the first refusal. No file is written
// here: the names chosen wait in m_PendingDisplayFiles for CopyPendingDisplayFiles, and those of
// an earlier round are dropped first.
bool CSimulationManager::ConfirmClose(const QVector<qint64> &simulationIds)
{
    m_PendingDisplayFiles.clear();
    const QVector<SSimulationRecord> records = m_Simulations;
    for (const SSimulationRecord &record : records) {
        if (!simulationIds.contains(record.simulationId))
            continue;
        if (!ConfirmDiscard(record.simulationId))
            return false;
        QString path;
        if (!AskDisplayFileName(*record.simulation, path))
            return false;
        if (!path.isEmpty())
            m_PendingDisplayFiles.insert(record.simulationId, SPendingDisplayFile{record.simulation->GetName(), path});
    }
    return true;
}

// True means the close may go on: with an empty path if there is nothing to write or the user
// chose Close, otherwise with the name chosen. False cancels it, also when the file dialog is left
// without a name or replacing a file is declined.
bool CSimulationManager::AskDisplayFileName(const ISimulation &simulation, QString &path)
{
    path.clear();
    if (!simulation.WritesDisplayFile())
        return true;
    IPromptService &prompts = IPromptService::Instance();
    const int answer = prompts.AskWithButtons(
        IPromptService::MessageKind::Question, nullptr, "Close Simulation",
        QString("Would you like to save '%1' display file with a different name?").arg(simulation.GetName()),
        {{"Save As...", QMessageBox::AcceptRole}, {"Close", QMessageBox::DestructiveRole}}, QMessageBox::Cancel);
    // The answer is read as the button's place in the list above: 0 is Save As, 1 is Close, and
    // anything else cancels.
    if (answer == 1)
        return true;
    if (answer != 0)
        return false;
    static const QString suffix = QStringLiteral("disp");
    QString filter = QStringLiteral("Display Files (*.disp)");
    path = prompts.GetSaveFileName(nullptr, "Save Display File", simulation.GetString("Directory", QString()),
                                   filter, filter, suffix);
    // Only the display files are offered again. The dialog asked about the
    // name typed, so a file under the name with the suffix is asked about.
    if (!path.isEmpty() && QFileInfo(path).suffix() != suffix) {
        // The suffix is added, not swapped: "run" becomes "run.disp" and "run.txt" becomes
        // "run.txt.disp". A name that already ends in .disp skips this block and its question.
        path += "." + suffix;
        if (QFileInfo::exists(path) &&
            prompts.Question(nullptr, "Save Display File",
                             QString("%1 already exists.\nDo you want to replace it?").arg(QFileInfo(path).fileName()),
                             QMessageBox::Yes | QMessageBox::No, QMessageBox::No) != QMessageBox::Yes)
            path.clear();
    }
    return !path.isEmpty();
}

// An id that is not listed and a simulation without a warning count as agreed, with no question
// asked.
bool CSimulationManager::ConfirmDiscard(qint64 simulationId) const
{
    const ISimulation *simulation = FindSimulation(simulationId);
    const QString warning = simulation ? simulation->GetCloseWarning() : QString();
    return warning.isEmpty() ||
           IPromptService::Instance().Question(nullptr, "Close Simulation", warning,
                                               QMessageBox::Yes | QMessageBox::No,
                                               QMessageBox::No) == QMessageBox::Yes;
}

// Goes through the views in list order. A simulation shown in several of them is written once,
// with the display it has in the first one.
void CSimulationManager::SaveAllDisplayFiles()
{
    QSet<qint64> written;
    for (const qint64 viewId : GetViewIdList()) {
        for (const qint64 simulationId : GetSimulationIdsOfView(viewId)) {
            ISimulation *simulation = FindSimulation(simulationId);
            if (simulation && !written.contains(simulationId)) {
                written.insert(simulationId);
                simulation->SaveDisplayFile(viewId);
            }
        }
    }
}

// Writes the display files named during ConfirmClose. The notes are taken out first, so each is
// tried once, and one failure does not stop the rest. A note whose simulation is closed or in no
// view fails too; the name kept in the note lets the warning still say which it was.
bool CSimulationManager::CopyPendingDisplayFiles()
{
    const QMap<qint64, SPendingDisplayFile> pending = m_PendingDisplayFiles;
    m_PendingDisplayFiles.clear();
    bool written = true;
    for (auto note = pending.constBegin(); note != pending.constEnd(); ++note) {
        ISimulation *simulation = FindSimulation(note.key());
        const qint64 viewId = FirstViewShowing(note.key());
        if (simulation && viewId != -1 && simulation->SaveDisplayFileAs(viewId, note->path))
            continue;
        ReportDisplayFileNotSaved(note->simulationName, note->path);
        written = false;
    }
    return written;
}

void CSimulationManager::ReportDisplayFileNotSaved(const QString &simulationName, const QString &path)
{
    IPromptService::Instance().Warning(
        nullptr, "Display File", QString("Failed to save the display file of '%1' to:\n%2").arg(simulationName, path));
}

// First in the order of m_Views, which is the order the views were added in and need not be that
// of their ids; -1 when no view shows the simulation.
qint64 CSimulationManager::FirstViewShowing(qint64 simulationId) const
{
    for (const SViewRecord &view : m_Views) {
        for (const SShownSimulation &shown : view.shown) {
            if (shown.simulationId == simulationId)
                return view.viewId;
        }
    }
    return -1;
}

void CSimulationManager::RemoveSelectablesFromView(qint64 simulationId, qint64 viewId)
{
    // Each removal updates the views and the window's actions; once, after.
    const CViewUpdateHold hold;
    ISelectableRegistry *selectables = ISelectableRegistry::Instance();
    // Serials are kept instead of pointers, and each is looked up again just before its removal,
    // so an item that went along with an earlier one is skipped.
    const QVector<qint64> serials = ISelectableRegistry::GetSerials(
        selectables->GetSelectablesByMask(viewId, simulationId, -1, false));
    for (qint64 serial : serials) {
        if (ISelectable *selectable = selectables->FindSelectable(viewId, simulationId, serial))
            selectables->RemoveSelectable(selectable, true);
    }
}

ISimulation *CSimulationManager::FindSimulation(qint64 simulationId) const
{
    const int index = IndexOfSimulation(simulationId);
    return index < 0 ? nullptr : m_Simulations.at(index).simulation;
}

// An id that is not listed gives 9, as there is no simulation to ask.
qint64 CSimulationManager::GetSimulationType(qint64 simulationId) const
{
    const ISimulation *simulation = FindSimulation(simulationId);
    return simulation ? simulation->GetModuleType() : 9;
}

// Null for an unknown view and for one without an active simulation, since the -1 it then holds
// matches no record.
ISimulation *CSimulationManager::FindViewSimulation(qint64 viewId) const
{
    const int index = IndexOfView(viewId);
    return index < 0 ? nullptr : FindSimulation(m_Views.at(index).activeSimulationId);
}

QVector<qint64> CSimulationManager::GetSimulationIdsOfView(qint64 viewId) const
{
    QVector<qint64> ids;
    const int index = IndexOfView(viewId);
    if (index >= 0) {
        for (const SShownSimulation &shown : m_Views.at(index).shown)
            ids.append(shown.simulationId);
    }
    return ids;
}

// Sorted by id, unlike GetViewIdList, which keeps the order of the list.
QVector<qint64> CSimulationManager::GetViewIds(qint64 simulationId) const
{
    QVector<qint64> ids;
    for (const SViewRecord &view : m_Views) {
        if (FindShown(view.viewId, simulationId))
            ids.append(view.viewId);
    }
    std::sort(ids.begin(), ids.end());
    return ids;
}

QVector<qint64> CSimulationManager::GetSimulationIds() const
{
    QVector<qint64> ids;
    for (const SSimulationRecord &record : m_Simulations)
        ids.append(record.simulationId);
    return ids;
}

QVector<qint64> CSimulationManager::GetViewIdList() const
{
    QVector<qint64> ids;
    for (const SViewRecord &view : m_Views)
        ids.append(view.viewId);
    return ids;
}

// Null also when the panel was deleted while its simulation is still shown, because the stored
// pointer is no longer valid then.
IItemPanel *CSimulationManager::FindViewObject(qint64 viewId, qint64 simulationId) const
{
    const SShownSimulation *shown = FindShown(viewId, simulationId);
    return shown && !shown->panelGone ? shown->panel : nullptr;
}

// Offers the data to the simulations in list order, leaving out those in taken, and stops at the
// first that accepts it. A caller with several sets of data can add each id found to taken, so
// that no simulation is matched twice.
qint64 CSimulationManager::FindSimulationByRestartData(const QByteArray &restartData,
                                                       const QSet<qint64> &taken) const
{
    for (const SSimulationRecord &record : m_Simulations) {
        if (!taken.contains(record.simulationId) && record.simulation->RestoreRestartData(QByteArray(restartData)))
            return record.simulationId;
    }
    return -1;
}

ISolverProcess *CSimulationManager::GetProcess(qint64 simulationId) const
{
    const int index = IndexOfSimulation(simulationId);
    return index < 0 ? nullptr : m_Simulations.at(index).process;
}

// Takes -1 to clear the active simulation and otherwise only one that the view shows. CloseInView
// keeps to the same rule by resetting the id when that simulation leaves the view.
void CSimulationManager::SetActiveSimulation(qint64 viewId, qint64 simulationId)
{
    const int index = IndexOfView(viewId);
    const qint64 current = index < 0 ? -1 : m_Views.at(index).activeSimulationId;
    if (simulationId == current || m_Views.isEmpty() || index < 0)
        return;
    if (simulationId != -1 && !FindShown(viewId, simulationId))
        return;
    m_Views[index].activeSimulationId = simulationId;
}

bool CSimulationManager::IsTimeEnabled(qint64 viewId, qint64 simulationId) const
{
    const SShownSimulation *shown = FindShown(viewId, simulationId);
    return shown && shown->timeEnabled;
}

void CSimulationManager::SetTimeEnabled(qint64 viewId, qint64 simulationId, bool enabled)
{
    // A pair that is not shown reads as disabled, so a request to enable it passes this test and
    // is stopped by the lookup below.
    if (enabled == IsTimeEnabled(viewId, simulationId))
        return;
    SShownSimulation *shown = FindShown(viewId, simulationId);
    if (!shown)
        return;
    shown->timeEnabled = enabled;
    emit SignalSimulationTimeChanged(viewId, simulationId);
    if (ISimulation *simulation = FindSimulation(simulationId))
        simulation->RedrawAllViews();
}

// Returns -1.0 for a pair that is not shown or whose time is switched off. With ignoreSwitch a
// stored time of 2.5 is returned as 2.5 even while the switch is off.
double CSimulationManager::GetSimulationTime(qint64 viewId, qint64 simulationId,
                                             bool ignoreSwitch) const
{
    const SShownSimulation *shown = FindShown(viewId, simulationId);
    if (!shown || (!shown->timeEnabled && !ignoreSwitch))
        return -1.0;
    return shown->time;
}

void CSimulationManager::SetSimulationTime(qint64 viewId, qint64 simulationId, double time)
{
    SShownSimulation *shown = FindShown(viewId, simulationId);
    if (!shown || shown->time == time)
        return;
    // Stored before the signal goes out, so that receivers read the new time. The events processed
    // next may close the simulation or the view, so the entry is not used after this line and the
    // simulation is looked up by id.
    shown->time = time;
    QApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
    QCoreApplication::processEvents();
    emit SignalSimulationTimeChanged(viewId, simulationId);
    if (ISimulation *simulation = FindSimulation(simulationId))
        simulation->RedrawAllViews();
    QApplication::restoreOverrideCursor();
}

// Connects or disconnects the three signals as a set, so a signal added to one branch belongs in
// the other too. Unique connections keep a repeated enable from delivering the same output twice.
void CSimulationManager::ConnectProcess(ISolverProcess *process, bool enable)
{
    if (!process)
        return;
    if (enable) {
        connect(process, &ISolverProcess::SignalStateChanged, this,
                &CSimulationManager::SlotProcessStateChanged, Qt::UniqueConnection);
        connect(process, &ISolverProcess::SignalReadyReadStandardError, this,
                &CSimulationManager::SlotProcessReadyReadStandardError, Qt::UniqueConnection);
        connect(process, &ISolverProcess::SignalReadyReadStandardOutput, this,
                &CSimulationManager::SlotProcessReadyReadStandardOutput, Qt::UniqueConnection);
    } else {
        disconnect(process, &ISolverProcess::SignalStateChanged, this,
                   &CSimulationManager::SlotProcessStateChanged);
        disconnect(process, &ISolverProcess::SignalReadyReadStandardError, this,
                   &CSimulationManager::SlotProcessReadyReadStandardError);
        disconnect(process, &ISolverProcess::SignalReadyReadStandardOutput, this,
                   &CSimulationManager::SlotProcessReadyReadStandardOutput);
    }
}

// The lines are fetched under the lock, and a simulation without an entry gives an empty list.
QStringList CSimulationManager::GetProcessOutput(qint64 simulationId) const
{
    QMutexLocker locker(&m_OutputLock);
    const auto output = m_ProcessOutput.constFind(simulationId);
    return output == m_ProcessOutput.constEnd() ? QStringList() : output->GetLines();
}

SProcessOutputSlice CSimulationManager::GetProcessOutputFrom(qint64 simulationId,
                                                             qint64 lineNumber) const
{
    QMutexLocker locker(&m_OutputLock);
    const auto output = m_ProcessOutput.constFind(simulationId);
    return output == m_ProcessOutput.constEnd() ? SProcessOutputSlice()
                                                : output->GetLinesFrom(lineNumber);
}

// The slots know only their sender, so the simulation is found by comparing process pointers. A
// process whose record was already taken off the list gives -1, and the slots then do nothing.
qint64 CSimulationManager::SimulationIdOfProcess(const QObject *process) const
{
    for (const SSimulationRecord &record : m_Simulations) {
        if (record.process == process)
            return record.simulationId;
    }
    return -1;
}

// The simulation comes from sender(), not from the signal's own id, so this works only when called
// through a connected process.
void CSimulationManager::SlotProcessStateChanged(qint64, QProcess::ProcessState eState)
{
    const qint64 simulationId = SimulationIdOfProcess(sender());
    // The starter clears the output or, for a continued run, keeps it.
    if (simulationId == -1)
        return;
    emit SignalSimulationProcessStateChanged(simulationId, eState);
}

void CSimulationManager::SlotProcessReadyReadStandardError(qint64)
{
    ReceiveProcessOutput(true);
}

void CSimulationManager::SlotProcessReadyReadStandardOutput(qint64)
{
    ReceiveProcessOutput(false);
}

// Adds text to the output as though the process had sent it, in the local 8-bit encoding and with
// a line end. The lock is released before the signal, since a receiver that fetches the output
// needs the same lock.
void CSimulationManager::AppendProcessOutputLine(qint64 simulationId, const QString &line)
{
    {
        QMutexLocker locker(&m_OutputLock);
        // Names from files keep the line one line and steer no terminal.
        m_ProcessOutput[simulationId].AppendDelivery(VisibleControls(line).toLocal8Bit() + '\n');
    }
    emit SignalSimulationProcessDataChanged(simulationId);
}

// With no entry or no line so far (end line number 0) it returns without a signal, so that
// clearing an empty output causes no refresh.
void CSimulationManager::ClearProcessOutput(qint64 simulationId)
{
    {
        QMutexLocker locker(&m_OutputLock);
        const auto output = m_ProcessOutput.find(simulationId);
        if (output == m_ProcessOutput.end() || output->GetEndLineNumber() == 0)
            return;
        *output = CProcessOutputLines();
    }
    emit SignalSimulationProcessDataChanged(simulationId);
}

// Called from the two ready-read slots, where sender() is still the process. Both channels go into
// one output in the order they are taken. Taking and appending happen under one lock, so no other
// append comes between them; the signal of the channel and then the general one follow once it is
// released.
void CSimulationManager::ReceiveProcessOutput(bool standardError)
{
    auto *process = qobject_cast<ISolverProcess *>(sender());
    const qint64 simulationId = SimulationIdOfProcess(process);
    if (!process || simulationId == -1)
        return;
    {
        QMutexLocker locker(&m_OutputLock);
        const QByteArray bytes =
            standardError ? process->TakeStandardError() : process->TakeStandardOutput();
        m_ProcessOutput[simulationId].AppendDelivery(bytes);
    }
    if (standardError)
        emit SignalSimulationProcessReadyReadStandardError(simulationId);
    else
        emit SignalSimulationProcessReadyReadStandardOutput(simulationId);
    emit SignalSimulationProcessDataChanged(simulationId);
}

DVector3D CSimulationManager::GetDisplayExtension(qint64 viewId, qint64 simulationId) const
{
    return ShownField(viewId, simulationId, &SShownSimulation::displayExtension);
}

// A pair that is not shown, an unchanged extension or one that yields no transforms leaves
// everything as it was. Otherwise the mirror and periodic settings are reset, because the
// transforms now come from the extension alone.
void CSimulationManager::SetDisplayExtension(qint64 viewId, qint64 simulationId,
                                             const DVector3D &extension)
{
    SShownSimulation *shown = FindShown(viewId, simulationId);
    QVector<QMatrix4x4> transforms;
    if (!shown || shown->displayExtension == extension ||
        !BuildDisplayExtensionTransforms(extension, transforms))
        return;
    shown->displayExtension = extension;
    shown->mirror = SMirrorSettings();
    shown->periodic = SPeriodicSettings();
    SetTransforms(viewId, simulationId, transforms);
}

SMirrorSettings CSimulationManager::GetMirrorSettings(qint64 viewId, qint64 simulationId) const
{
    return ShownField(viewId, simulationId, &SShownSimulation::mirror);
}

// Clears the display extension, since both fill the same list of transforms and the later setting
// replaces the earlier one.
void CSimulationManager::SetMirrorSettings(qint64 viewId, qint64 simulationId,
                                           const SMirrorSettings &mirror)
{
    SShownSimulation *shown = FindShown(viewId, simulationId);
    if (!shown)
        return;
    shown->mirror = mirror;
    shown->displayExtension = DVector3D();
    SetTransforms(viewId, simulationId, BuildMirrorTransforms(mirror));
}

SPeriodicSettings CSimulationManager::GetPeriodicSettings(qint64 viewId,
                                                          qint64 simulationId) const
{
    return ShownField(viewId, simulationId, &SShownSimulation::periodic);
}

void CSimulationManager::SetPeriodicSettings(qint64 viewId, qint64 simulationId,
                                             const SPeriodicSettings &periodic)
{
    SShownSimulation *shown = FindShown(viewId, simulationId);
    if (!shown)
        return;
    // Counted before anything is stored or built, so that a refusal leaves the settings and
    // transforms as they were. The count takes in the mirror settings because the copies are built
    // from both together.
    if (CountPeriodicTransforms(shown->mirror, periodic) > kMaxDisplayTransforms) {
        qWarning("Periodic copies refused: more than %lld transforms", kMaxDisplayTransforms);
        return;
    }
    shown->periodic = periodic;
    shown->displayExtension = DVector3D();
    SetTransforms(viewId, simulationId, BuildPeriodicTransforms(shown->mirror, periodic));
}

QVector<QMatrix4x4> CSimulationManager::GetTransforms(qint64 viewId, qint64 simulationId) const
{
    return ShownField(viewId, simulationId, &SShownSimulation::transforms);
}

// The common last step of the extension, mirror and periodic setters. It stores the list for one
// view but redraws all views of the simulation.
void CSimulationManager::SetTransforms(qint64 viewId, qint64 simulationId,
                                       const QVector<QMatrix4x4> &transforms)
{
    SShownSimulation *shown = FindShown(viewId, simulationId);
    if (!shown)
        return;
    shown->transforms = transforms;
    if (ISimulation *simulation = FindSimulation(simulationId))
        simulation->RedrawAllViews();
}

// Only notes that the panel is gone. The simulation stays shown in the view with its time and
// transforms, and CloseInView later skips deleting the panel.
void CSimulationManager::SlotItemPanelDeleted(qint64 nViewId, qint64 nSimulationId)
{
    SShownSimulation *shown = FindShown(nViewId, nSimulationId);
    if (!shown)
        return;
    for (const QMetaObject::Connection &connection : shown->panelConnections)
        disconnect(connection);
    shown->panelConnections.clear();
    shown->panelGone = true;
}

// Passed on as the manager's own signal, so that a listener can follow name changes without
// connecting to each simulation.
void CSimulationManager::SlotSimulationNameChanged(qint64 nSimulationId)
{
    emit SignalSimulationNameChanged(nSimulationId);
}

void CSimulationManager::SlotSimulationTransientChanged(qint64 nSimulationId)
{
    emit SignalSimulationTransientChanged(nSimulationId);
}

// The index is good only until the list changes; -1 means the simulation is not listed.
int CSimulationManager::IndexOfSimulation(qint64 simulationId) const
{
    for (int i = 0; i < m_Simulations.size(); ++i) {
        if (m_Simulations.at(i).simulationId == simulationId)
            return i;
    }
    return -1;
}

int CSimulationManager::IndexOfView(qint64 viewId) const
{
    for (int i = 0; i < m_Views.size(); ++i) {
        if (m_Views.at(i).viewId == viewId)
            return i;
    }
    return -1;
}

// The pointer leads into m_Views, so adding or removing a view or a shown simulation can
// invalidate it; look the entry up again after a call that may do so.
const CSimulationManager::SShownSimulation *CSimulationManager::FindShown(qint64 viewId,
                                                                          qint64 simulationId) const
{
    const int index = IndexOfView(viewId);
    if (index < 0)
        return nullptr;
    for (const SShownSimulation &shown : m_Views.at(index).shown) {
        if (shown.simulationId == simulationId)
            return &shown;
    }
    return nullptr;
}

// Shares the search of the const form, so that both follow the same rule; null again means that
// the view does not show the simulation.
CSimulationManager::SShownSimulation *CSimulationManager::FindShown(qint64 viewId,
                                                                    qint64 simulationId)
{
    return const_cast<SShownSimulation *>(
        static_cast<const CSimulationManager *>(this)->FindShown(viewId, simulationId));
}

namespace
{
// Constructed during static initialization, it registers how to create this manager under the same
// rank that the constructor gives to CreateBefore; the two must stay equal.
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::Simulation,
                                                            [] { CSimulationManager::Instance(); });
} // namespace
