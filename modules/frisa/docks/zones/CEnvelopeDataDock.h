#pragma once

#include "gui/docks/IMimeDataHandler.h"
#include "gui/docks/TDockSelection.h"
#include "modules/frisa/docks/items/CFrisaItemDock.h"

#include <QList>
#include <QPair>

#include <memory>

namespace Ui
{
class CEnvelopeDataDock;
}
class CItemListTable;
class CZone;
class QSpinBox;
class QTableWidgetItem;

// The dock of one envelope of a zone: its index box, its kill or revive use
// and the items it cuts holes in.
class CEnvelopeDataDock : public CFrisaItemDock, public IMimeDataHandler
{
    Q_OBJECT

public:
    explicit CEnvelopeDataDock(QWidget *parent = nullptr);
    ~CEnvelopeDataDock() override;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Adds the dropped zones, bodies and formations other than the own zone.
    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override;

    qint64 GetCurrentZoneId() const { return m_Selection.Get().first; }
    qint64 GetCurrentEnvelopeId() const { return m_Selection.Get().second; }

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotDeleteCutItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId);
    void SlotRefreshRelativeLists();
    void SlotMouseRelease(Qt::MouseButton eButton, qint64 nId);
    void SlotRefreshAll() override;
    void SlotIMinChanged(double dValue);
    void SlotIMaxChanged(double dValue);
    void SlotJMinChanged(double dValue);
    void SlotJMaxChanged(double dValue);
    void SlotKMinChanged(double dValue);
    void SlotKMaxChanged(double dValue);

private slots:
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pISE_valueChanged(int value) { EditIndex(0, false, value); }
    void on_m_pIEE_valueChanged(int value) { EditIndex(0, true, value); }
    void on_m_pJSE_valueChanged(int value) { EditIndex(1, false, value); }
    void on_m_pJEE_valueChanged(int value) { EditIndex(1, true, value); }
    void on_m_pKSE_valueChanged(int value) { EditIndex(2, false, value); }
    void on_m_pKEE_valueChanged(int value) { EditIndex(2, true, value); }
    void on_m_pKillRegionCB_clicked(bool checked) { StoreUsage(checked ? 1 : 0); }
    void on_m_pReviveRegionCB_clicked(bool checked) { StoreUsage(checked ? 2 : 0); }
    void on_actionSelect_Items_triggered();
    void on_actionModify_Cutted_Items_triggered();

private:
    ISimulation *CurrentSimulation() const;
    // The zone when it still has the envelope, else null.
    CZone *CurrentZone() const;
    void Refresh();
    void ResetForm();
    // Ranges and values of the index widgets, but the skipped spin box.
    void FillIndexes(const QSpinBox *skipped);
    void EditIndex(int direction, bool end, int value);
    void StoreUsage(qint64 usage);
    QSpinBox *IndexBox(int direction, bool end) const;

    std::unique_ptr<Ui::CEnvelopeDataDock> m_pUi;
    std::unique_ptr<CItemListTable> m_pCutItems;
    // The zone and the envelope's id in it.
    TDockSelection<QPair<qint64, qint64>> m_Selection{qMakePair(qint64(-1), qint64(-1))};
};
