#pragma once

#include "gui/docks/CDockWidget.h"

#include <QMap>
#include <QString>

class Ui_CKelvoSolverDataDock;

// The dock of a Kelvo simulation's solver settings, shown through its
// designed form of eleven pages; the dock answers for which simulation it
// is shown.
class CKelvoSolverDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CKelvoSolverDataDock(QWidget *parent = nullptr);
    ~CKelvoSolverDataDock() override;

    // While shown: available only for a Kelvo simulation, for which it then
    // closes the other docks; closed for any other.
    void ShowForSimulation(qint64 simulationId);
    // The simulation the dock is bound to, -1 for none.
    qint64 GetSimulationId() const { return m_nSimulationId; }

    // The active simulation changed: the dock follows it.
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    // Species and fractions the gas page offers as its default mixture.
    const QMap<QString, double> &GetDefaultComposition() const { return m_DefaultComposition; }

private slots:
    void on_m_pCloseB_clicked();

private:
    Ui_CKelvoSolverDataDock *m_pForm;
    qint64 m_nSimulationId = -1;
    QMap<QString, double> m_DefaultComposition;
};
