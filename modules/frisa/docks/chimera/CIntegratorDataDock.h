#pragma once

#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "gui/docks/TDockSelection.h"

#include <QList>
#include <QVector>

#include <memory>

class CFaceRangeRows;
class CIntegrator;
class QTableWidgetItem;

namespace Ui
{
class CIntegratorDataDock;
}

// The integrators last double-clicked in a Frisa simulation; with exactly
// one bound, its name, quantity and subtype and its subjects: patches of
// zone faces, listed one row each, with the face and the M and N range of
// the current one. Zones are added from the table's context menu and rows
// removed with Delete. Every change is one undo step.
class CIntegratorDataDock : public CFrisaItemDock
{
    Q_OBJECT

public:
    explicit CIntegratorDataDock(QWidget *parent = nullptr);
    ~CIntegratorDataDock() override;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    bool WantsSelectableSignals() const override { return true; }
    void RefreshForm();

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotMouseRelease(Qt::MouseButton button, qint64 id);
    void SlotMMinChanged(double value) { SetSubjectLimit(true, true, int(value)); }
    void SlotMMaxChanged(double value) { SetSubjectLimit(true, false, int(value)); }
    void SlotNMinChanged(double value) { SetSubjectLimit(false, true, int(value)); }
    void SlotNMaxChanged(double value) { SetSubjectLimit(false, false, int(value)); }
    void SlotDeleteItem(QList<QTableWidgetItem *> items, qint64 id);
    void SlotRefreshAll() override;

private slots:
    void on_m_pNameE_editingFinished();
    void on_m_pTypeCB_currentIndexChanged(int index);
    void on_m_pSubTypeCB_currentIndexChanged(int index);
    void on_actionAdd_Zones_triggered();
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pSubjectTable_currentCellChanged(int row, int column, int previousRow, int previousColumn);
    void on_m_pFaceCB_currentIndexChanged(int index);
    void on_m_pMDirectionStartE_valueChanged(int value) { SetSubjectLimit(true, true, value); }
    void on_m_pMDirectionEndE_valueChanged(int value) { SetSubjectLimit(true, false, value); }
    void on_m_pNDirectionStartE_valueChanged(int value) { SetSubjectLimit(false, true, value); }
    void on_m_pNDirectionEndE_valueChanged(int value) { SetSubjectLimit(false, false, value); }

private:
    ISimulation *CurrentSimulation() const;
    CIntegrator *SingleIntegrator() const;
    bool IsEditable() const;
    void ResetForm();
    void SetFormEnabled(bool enabled);
    void UpdateTitle();
    void ShowSubType(bool shown);
    void RefreshSubjectTable();
    void RefreshLimits();
    void SetSubjectLimit(bool mRow, bool start, int value);
    // The subject the row shows, -1 for none.
    qint64 SubjectAtRow(int row) const;

    std::unique_ptr<Ui::CIntegratorDataDock> m_pUi;
    std::unique_ptr<CFaceRangeRows> m_pRows;
    TDockSelection<QVector<qint64>> m_Selection;
    // The subject shown in each filled row.
    QVector<qint64> m_RowSubjects;
};
