#pragma once

#include "gui/docks/IMimeDataHandler.h"
#include "gui/docks/TDockSelection.h"
#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "modules/frisa/docks/items/CItemListTable.h"

#include <QList>
#include <QVector>

#include <memory>

namespace Ui
{
class CBodyDataDock;
}
class CItem;
class QTableWidgetItem;

// The dock of one or several bodies: their names, position names and three
// solver choices, edited in all of them at once, and with one body the
// zones it holds.
class CBodyDataDock : public CFrisaItemDock, public IMimeDataHandler
{
    Q_OBJECT

public:
    explicit CBodyDataDock(QWidget *parent = nullptr);
    ~CBodyDataDock() override;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Adds the dropped zones of the current simulation to the single body.
    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override;

    qint64 GetCurrentSimulationId() const { return m_Selection.GetSimulationId(); }
    const QVector<qint64> &GetCurrentSelection() const { return m_Selection.Get(); }
    const CItemListTable &ZonesInside() const { return *m_pZonesInside; }

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId);
    void SlotRefreshRelativeLists() {}
    void SlotRefreshAll() override;
    void SlotMouseRelease(Qt::MouseButton eButton, qint64 nId);

private slots:
    void on_m_pNameE_editingFinished();
    void on_m_pPositionE_editingFinished();
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pMultiblockCB_currentIndexChanged(int index);
    void on_m_pExternalCB_currentIndexChanged(int index);
    void on_actionSelect_Zones_Items_triggered();
    void on_actionModify_Zones_Inside_triggered();
    void on_m_pCutZonesCB_currentIndexChanged(int index);

private:
    ISimulation *CurrentSimulation() const;
    // The body when the selection holds exactly one found body, else null.
    CItem *SingleBody() const;
    void Refresh();
    void ResetForm();
    void SetFormEnabled(bool enabled);
    void UpdateTitle();
    void RefillZones();
    // Stores the choice in every selected body and its linked items.
    void StoreChoice(const QString &key, int index, bool defaultValue);
    // Stores the name (index 0) or position name (1) in every selected body.
    void StoreName(int index);

    std::unique_ptr<Ui::CBodyDataDock> m_pUi;
    TDockSelection<QVector<qint64>> m_Selection;
    std::unique_ptr<CItemListTable> m_pZonesInside;
};
