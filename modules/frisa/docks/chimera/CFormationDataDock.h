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
class CFormationDataDock;
}
class CDVectorLineEdit;
class CFormation;
class CLineEdit;
class QTableWidgetItem;

// The dock of one or several formations: the reference values, edited in
// all of them at once, and with one formation its name, position name, the
// items inside and the motion stages with their time spans.
class CFormationDataDock : public CFrisaItemDock, public IMimeDataHandler
{
    Q_OBJECT

public:
    static constexpr qint64 kPickRefLength = 0;
    static constexpr qint64 kPickRefPoint = 1;

    explicit CFormationDataDock(QWidget *parent = nullptr);
    ~CFormationDataDock() override;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Ends the pick and stores the point as the picked reference value.
    void ReceivePoint(DVector3D point, IVector3D ijk) override;
    // Moves the dropped zones, bodies, phantoms, formations and vertices of
    // the current simulation into the single formation.
    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override;

    qint64 GetCurrentSimulationId() const { return m_Selection.GetSimulationId(); }
    const QVector<qint64> &GetCurrentSelection() const { return m_Selection.Get(); }
    const CItemListTable &ItemsInside() const { return *m_pItemsInside; }

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotMouseRelease(Qt::MouseButton eButton, qint64 nId);
    void SlotDeleteItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64 nId);
    void SlotRefreshAll() override;

private slots:
    void on_m_pNameE_editingFinished();
    void on_m_pPositionE_editingFinished();
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pRefAreaE_editingFinished();
    void on_m_pRefLengthE_editingFinished();
    void on_m_pRefLengthB_clicked() { StartPick(kPickRefLength); }
    void on_m_pRefPointE_editingFinished();
    void on_m_pRefPointB_clicked() { StartPick(kPickRefPoint); }
    void on_actionSelect_Items_triggered();
    void on_actionModify_Items_Inside_triggered();
    void on_m_pStagesE_valueChanged(int value);
    void on_m_pStageRemoveB_clicked();
    void on_m_pStageAddB_clicked();
    void on_m_pSpanStartE_editingFinished();
    void on_m_pSpanEndE_editingFinished();

private:
    ISimulation *CurrentSimulation() const;
    // The formation when the selection holds exactly one found formation,
    // else null.
    CFormation *SingleFormation() const;
    void Refresh();
    void ResetForm();
    void SetFormEnabled(bool enabled);
    void UpdateTitle();
    void RefillItems();
    // Enables the stage widgets for the formation's stage count and shows
    // the stage of the spin box (the last one when showLast).
    void UpdateStages(bool showLast);
    void ShowStage(int position);
    // Stores the vector field's value under the key in every formation.
    void StoreVector(const CDVectorLineEdit &edit, const QString &key);
    // Stores the span field's value under "Stage.<id>.<suffix>" of the shown
    // stage.
    void StoreSpan(const CLineEdit &edit, const QString &suffix);

    std::unique_ptr<Ui::CFormationDataDock> m_pUi;
    TDockSelection<QVector<qint64>> m_Selection;
    std::unique_ptr<CItemListTable> m_pItemsInside;
};
