#pragma once

#include "modules/frisa/docks/items/CFrisaItemDock.h"

#include <QVector>

#include <memory>

class CFrisaSimulation;
class QTreeWidgetItem;

namespace Ui
{
class CPossibleForceOverlapDock;
}

// The suggested force overlaps of the active Frisa simulation: searched for
// with an angle and a distance tolerance over all zones or a chosen subset,
// filtered by zone name, shown selected in the views while selected in the
// list, and turned into force overlaps of the simulation on request.
class CPossibleForceOverlapDock : public CFrisaItemDock
{
    Q_OBJECT

public:
    explicit CPossibleForceOverlapDock(QWidget *parent = nullptr);
    ~CPossibleForceOverlapDock() override;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    bool WantsSelectableSignals() const override { return true; }
    // After an undo or redo: the list without the suggestions whose zones
    // are gone.
    void SlotRefreshAll() override;

public slots:
    void SlotRefreshData();

private slots:
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pCreateB_clicked();
    void on_m_pSearchB_clicked();
    void on_m_pForcingList_itemSelectionChanged();
    void on_m_pFilterE_textChanged(const QString &text);
    void on_m_pZonesSubSetCB_clicked(bool checked);

private:
    CFrisaSimulation *CurrentSimulation() const;
    void FillList();
    bool Matches(const QTreeWidgetItem &row) const;
    // Every entry of the simulation's list has its row.
    bool RowsMatchList(const CFrisaSimulation &simulation) const;

    std::unique_ptr<Ui::CPossibleForceOverlapDock> m_pUi;
    qint64 m_nSimulationId = -1;
    qint64 m_nViewId = -1;
    QVector<qint64> m_ZoneSubset;
    bool m_bSubsetOn = false;
};
