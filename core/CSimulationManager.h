#pragma once

#include <QByteArray>
#include <QMetaObject>
#include <QObject>
#include <QProcess>
#include <QVector>

class CItemPanel;
class CProcess;
class ISimulation;

// Process-wide registry of the open simulations and of the views that show
// them. It gives every simulation its id and owns it with one process
// object; per view it keeps the shown simulations, the active one and, per
// simulation in the view, the solution time, the time switch and the item
// panel. Everyone else refers to simulations and views by id.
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
    void RemoveView(qint64 viewId);

    ISimulation *FindSimulation(qint64 simulationId) const;
    qint64 GetSimulationType(qint64 simulationId) const;
    ISimulation *FindViewSimulation(qint64 viewId) const;
    QVector<qint64> GetSimulationIdsOfView(qint64 viewId) const;
    QVector<qint64> GetViewIds(qint64 simulationId) const;
    QVector<qint64> GetSimulationIds() const;
    QVector<qint64> GetViewIdList() const;
    CItemPanel *FindViewObject(qint64 viewId, qint64 simulationId) const;
    qint64 FindSimulationByRestartData(const QByteArray &restartData) const;
    CProcess *GetProcess(qint64 simulationId) const;

    void SetActiveSimulation(qint64 viewId, qint64 simulationId);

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

private:
    struct SSimulationRecord
    {
        qint64 simulationId = -1;
        ISimulation *simulation = nullptr;
        CProcess *process = nullptr;
        qint64 viewCount = 0;
    };
    // One simulation as shown in one view.
    struct SShownSimulation
    {
        qint64 simulationId = -1;
        double time = -1.0;
        bool timeEnabled = true;
        CItemPanel *panel = nullptr;
        bool panelGone = false;
        QVector<QMetaObject::Connection> panelConnections;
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
    void RemoveSelectablesFromView(qint64 simulationId, qint64 viewId);

    QVector<SSimulationRecord> m_Simulations;
    QVector<SViewRecord> m_Views;
};
