#pragma once

#include "core/simulation/runs/CProcessOutputLines.h"
#include "core/simulation/DisplayTransforms.h"
#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QMap>
#include <QMatrix4x4>
#include <QMetaObject>
#include <QMutex>
#include <QObject>
#include <QProcess>
#include <QSet>
#include <QStringList>
#include <QVector>

class IItemPanel;
class ISimulation;
class ISolverProcess;

// Process-wide registry of the open simulations and of the views that show
// them. It gives every simulation its id and owns it with one process
// object and its solver output; per view it keeps the shown simulations, the
// active one and, per simulation in the view, the solution time, the time
// switch, the item panel and the mirror and periodic copies. Everyone else
// refers to simulations and views by id.
class CSimulationManager : public QObject
{
    Q_OBJECT

public:
    static CSimulationManager *Instance();
    ~CSimulationManager() override;

    // Registers a new simulation (the manager then owns it), shows it in the
    // view and returns its id: one above the highest open id.
    qint64 AddSimulation(ISimulation *simulation, qint64 viewId);
    void AddSimulationToView(qint64 simulationId, qint64 viewId, qint64 sourceViewId);
    void CopySimulationToView(qint64 simulationId, qint64 sourceViewId, qint64 targetViewId);
    void EnsureView(qint64 viewId);

    // Removes the simulation from the view; its last view destroys it.
    void CloseSimulationInView(qint64 simulationId, qint64 viewId);
    // Removes a simulation that never opened fully from every view and
    // destroys it without saving it or writing its display file, so that
    // nothing of it reaches the user's files.
    void DiscardSimulation(qint64 simulationId);
    void RemoveView(qint64 viewId);

    // Asks, for the simulation (-1: every simulation), its close warning
    // when it has one and whether its display file is to be saved under
    // another name, and notes the names chosen; false when the user refuses
    // or cancels.
    bool ConfirmClose(qint64 simulationId);
    // The same for the listed simulations, in the manager's order, keeping
    // the names chosen for each.
    bool ConfirmClose(const QVector<qint64> &simulationIds);
    // Asks the simulation's close warning (unsaved data, a run that goes
    // on) when it has one; false when the user refuses. True at once when
    // the simulation is unknown or has nothing to lose.
    bool ConfirmDiscard(qint64 simulationId) const;
    // Writes the display file of every shown simulation once, for the first
    // view that shows it.
    void SaveAllDisplayFiles();
    // Writes each noted simulation's display file under the name chosen for
    // it, reporting a failure, then forgets the notes; false after a failure.
    bool CopyPendingDisplayFiles();
    // Asks whether the simulation's display file is to be saved under
    // another name, and that name ("Save As...", with ".disp" added when the
    // name has no such suffix); false when the user cancels either. Path is
    // empty after "Close", and at once, without a question, for a simulation
    // that writes no display file.
    static bool AskDisplayFileName(const ISimulation &simulation, QString &path);
    // The warning that the simulation's display file could not be written
    // to the path.
    static void ReportDisplayFileNotSaved(const QString &simulationName, const QString &path);

    ISimulation *FindSimulation(qint64 simulationId) const;
    qint64 GetSimulationType(qint64 simulationId) const;
    ISimulation *FindViewSimulation(qint64 viewId) const;
    QVector<qint64> GetSimulationIdsOfView(qint64 viewId) const;
    QVector<qint64> GetViewIds(qint64 simulationId) const;
    QVector<qint64> GetSimulationIds() const;
    QVector<qint64> GetViewIdList() const;
    IItemPanel *FindViewObject(qint64 viewId, qint64 simulationId) const;
    // The first open simulation the restart data describes, passing over
    // those of `taken`; -1 when there is none.
    qint64 FindSimulationByRestartData(const QByteArray &restartData, const QSet<qint64> &taken = {}) const;
    ISolverProcess *GetProcess(qint64 simulationId) const;

    void SetActiveSimulation(qint64 viewId, qint64 simulationId);

    // Makes (enable) or removes the three connections of a process to the
    // output and state slots.
    void ConnectProcess(ISolverProcess *process, bool enable);
    // A copy of the simulation's output lines; empty for an unknown id.
    QStringList GetProcessOutput(qint64 simulationId) const;
    // The output lines from that line number on, for readers that follow a
    // run without copying what they already have.
    SProcessOutputSlice GetProcessOutputFrom(qint64 simulationId, qint64 lineNumber) const;
    // Appends one line of the program's own to the simulation's output, its
    // control characters escaped (VisibleControls), and tells that the
    // output changed.
    void AppendProcessOutputLine(qint64 simulationId, const QString &line);
    // Empties the simulation's output, numbering again from line 0, and tells
    // that it changed unless it never had a line; a starting run does so
    // before its first line.
    void ClearProcessOutput(qint64 simulationId);

    // Display copies per view and simulation. The display extension (kind,
    // axis, value) and the mirror and periodic records exclude each other:
    // setting one resets the other. Pairs without records read as the
    // initial values and ignore every setter.
    DVector3D GetDisplayExtension(qint64 viewId, qint64 simulationId) const;
    void SetDisplayExtension(qint64 viewId, qint64 simulationId, const DVector3D &extension);
    SMirrorSettings GetMirrorSettings(qint64 viewId, qint64 simulationId) const;
    void SetMirrorSettings(qint64 viewId, qint64 simulationId, const SMirrorSettings &mirror);
    SPeriodicSettings GetPeriodicSettings(qint64 viewId, qint64 simulationId) const;
    void SetPeriodicSettings(qint64 viewId, qint64 simulationId,
                             const SPeriodicSettings &periodic);
    // The matrices the view draws the simulation with: the identity first,
    // then one per copy. Empty for a pair without records.
    QVector<QMatrix4x4> GetTransforms(qint64 viewId, qint64 simulationId) const;
    void SetTransforms(qint64 viewId, qint64 simulationId, const QVector<QMatrix4x4> &transforms);

    bool IsTimeEnabled(qint64 viewId, qint64 simulationId) const;
    void SetTimeEnabled(qint64 viewId, qint64 simulationId, bool enabled);
    double GetSimulationTime(qint64 viewId, qint64 simulationId, bool ignoreSwitch) const;
    void SetSimulationTime(qint64 viewId, qint64 simulationId, double time);

signals:
    void SignalSimulationTimeChanged(qint64 nViewId, qint64 nSimulationId);
    void SignalSimulationNameChanged(qint64 nSimulationId);
    void SignalSimulationTransientChanged(qint64 nSimulationId);
    void SignalSimulationProcessStateChanged(qint64 nSimulationId, QProcess::ProcessState eState);
    void SignalSimulationProcessDataChanged(qint64 nSimulationId);
    void SignalSimulationProcessReadyReadStandardError(qint64 nSimulationId);
    void SignalSimulationProcessReadyReadStandardOutput(qint64 nSimulationId);

public slots:
    void SlotItemPanelDeleted(qint64 nViewId, qint64 nSimulationId);
    void SlotSimulationNameChanged(qint64 nSimulationId);
    void SlotSimulationTransientChanged(qint64 nSimulationId);
    void SlotProcessStateChanged(qint64 nProcessId, QProcess::ProcessState eState);
    void SlotProcessReadyReadStandardError(qint64 nProcessId);
    void SlotProcessReadyReadStandardOutput(qint64 nProcessId);

private:
    struct SSimulationRecord
    {
        qint64 simulationId = -1;
        ISimulation *simulation = nullptr;
        ISolverProcess *process = nullptr;
        qint64 viewCount = 0;
    };
    // One simulation as shown in one view.
    struct SShownSimulation
    {
        qint64 simulationId = -1;
        double time = -1.0;
        bool timeEnabled = true;
        IItemPanel *panel = nullptr;
        bool panelGone = false;
        QVector<QMetaObject::Connection> panelConnections;
        DVector3D displayExtension;
        SMirrorSettings mirror;
        SPeriodicSettings periodic;
        QVector<QMatrix4x4> transforms{QMatrix4x4()};
    };
    struct SViewRecord
    {
        qint64 viewId = -1;
        qint64 activeSimulationId = -1;
        QVector<SShownSimulation> shown;
    };

    CSimulationManager();

    int IndexOfSimulation(qint64 simulationId) const;
    int IndexOfView(qint64 viewId) const;
    const SShownSimulation *FindShown(qint64 viewId, qint64 simulationId) const;
    SShownSimulation *FindShown(qint64 viewId, qint64 simulationId);
    // A field of the pair, or its type's default for a pair without records.
    template <typename T>
    T ShownField(qint64 viewId, qint64 simulationId, T SShownSimulation::*field) const
    {
        const SShownSimulation *shown = FindShown(viewId, simulationId);
        return shown ? shown->*field : T();
    }
    // Closes the pair; the last view saves the simulation's files when asked.
    void CloseInView(qint64 simulationId, qint64 viewId, bool saveFiles);
    void RemoveSelectablesFromView(qint64 simulationId, qint64 viewId);
    void SaveOnClose(const ISimulation *simulation) const;
    qint64 FirstViewShowing(qint64 simulationId) const;
    qint64 SimulationIdOfProcess(const QObject *process) const;
    void ReceiveProcessOutput(bool standardError);

    QVector<SSimulationRecord> m_Simulations;
    QVector<SViewRecord> m_Views;
    // Guards the output lines; a process's own buffer lock is taken inside it.
    mutable QMutex m_OutputLock;
    QMap<qint64, CProcessOutputLines> m_ProcessOutput;
    struct SPendingDisplayFile
    {
        QString simulationName;
        QString path;
    };
    QMap<qint64, SPendingDisplayFile> m_PendingDisplayFiles; // by simulation id
};
