#pragma once

#include "gui/docks/CDockWidget.h"

#include <QVector>

class CUnsBlock;
class ISimulation;
class QLabel;
class QLineEdit;
class Ui_CKelvoUnsBlockDataDock;

// The grid scale of one block of a Kelvo or unstructured CGNS simulation.
// A double-click on a block's main selectable makes it the dock's block;
// one block is kept per simulation and the active simulation's one shows.
class CKelvoUnsBlockDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CKelvoUnsBlockDataDock(QWidget *parent = nullptr);
    ~CKelvoUnsBlockDataDock() override;

    // Forgets every kept block and hides.
    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    // Whether the docks serve the simulation: with the served type -1 a
    // Kelvo (2) or unstructured CGNS (8) one, otherwise one of that type.
    static bool AcceptsSimulation(qint64 simulationId, qint64 servedType = -1);
    // Each module's docks serve its own simulations only, so that one
    // double-click opens one dock.
    void ServeOnly(qint64 simulationType) { m_nServedType = simulationType; }

public slots:
    void SlotSelectableDoubleClicked(ISelectable *selectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> selectables) override;
    void SlotSelectableDeleted(ISelectable *selectable) override;
    // Only while visible.
    void SlotRefreshAll() override;

protected:
    // For a dock of another module with its own form: it sets the form up,
    // then hands over the scale label and field.
    struct SOwnForm {
    };
    CKelvoUnsBlockDataDock(SOwnForm, QWidget *parent);
    void UseScaleFields(QLabel *scaleLabel, QLineEdit *scaleEdit);

private slots:
    void on_m_pCloseB_clicked();
    void on_m_pScaleE_editingFinished();

private:
    qint64 m_nServedType = -1;
    void RefreshAll();
    CUnsBlock *CurrentBlock(ISimulation **simulation) const;

    Ui_CKelvoUnsBlockDataDock *m_pForm = nullptr;
    QLabel *m_pScaleT = nullptr;
    QLineEdit *m_pScaleE = nullptr;
    QVector<qint64> m_SimulationIds;
    QVector<qint64> m_BlockIds;
    qint64 m_nSimulationId = -1;
    qint64 m_nBlockId = -1;
    bool m_bRefreshing = false;
};
