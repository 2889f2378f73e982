#pragma once

#include "gui/docks/CDockWidget.h"
#include "gui/docks/IMimeDataHandler.h"

#include <QList>
#include <QVector>

class CSolverDataDockForm;
class ISimulation;
class QTableWidgetItem;

// The dock of a Frisa simulation's solver settings: thirteen tool box pages
// bound to the simulation's solver pack. It follows the active simulation,
// closes for any other module's and, in a batch run, stands alone.
class CSolverDataDock : public CDockWidget, public IMimeDataHandler
{
    Q_OBJECT

public:
    static constexpr qint64 kFrisaModuleType = 0;
    // Advanced sections, stored as "AdvanceButton.<index>" on the simulation.
    enum AdvanceSection_e { AdvanceChimera = 0, AdvanceNumerical = 1, AdvanceTurbulence = 2 };

    explicit CSolverDataDock(QWidget *parent = nullptr);
    ~CSolverDataDock() override;

    // Run by the solver command once the dock is visible: binds the dock to
    // the simulation (closing every other dock) or, for any other module's
    // simulation, closes it.
    void ShowForSimulation(qint64 simulationId);
    // Binds the dock, shown or hidden, to the active simulation; only a
    // shown dock asks the other docks to close.
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Marks the dock as the batch run's only window and drops the pages and
    // widgets that need the main window.
    void PrepareBatchMode();
    // The simulation shown, -1 for none.
    qint64 GetSimulationId() const { return m_SimulationId; }

    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override;

    static void SetAdvanceSectionOpen(ISimulation &simulation, int index, bool open);

public slots:
    void SlotRefreshAll() override;
    void SlotDeleteItem(QList<QTableWidgetItem *> pSelectedItems, qint64 nId);

private slots:
    void on_m_pCloseB_clicked();
    void on_m_pAdvanceChimeraCB_clicked(bool checked);
    void on_m_pAdvanceNumericalCB_clicked(bool checked);
    void on_m_pAdvanceTurbCB_clicked(bool checked);

private:
    void InitializeForm();
    void InitializeCutoffRows();
    void InitializeOptionLists();
    void InitializeTables();
    void Bind(qint64 simulationId, bool closeOthers);
    void RefreshAll();
    ISimulation *Simulation() const;
    // The section's state stored and shown on its label and widgets.
    void ShowNumericalAdvanced(bool open);
    void ShowTurbulenceAdvanced(bool open);
    void ShowChimeraAdvanced(bool open);

    CSolverDataDockForm *m_pForm = nullptr;
    qint64 m_SimulationId = -1;
    bool m_bRefreshing = false;
    QVector<qint64> m_ReactionSpeciesIds;
};
