/*
 * Declares a dock that holds the ids of the bound force overlaps and turns each widget signal into
 * a call with a side number. The many small slots only translate: spin boxes and sliders meet in
 * SetRangeComponent, the face boxes in FaceChanged, and the mode actions in SetDisplayType. Items
 * are looked up by id on each use, so a binding can outlive its items, and the private helpers
 * have to cope with a null result.
 */
#pragma once

#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "gui/docks/TDockSelection.h"

#include <QVector>

#include <memory>

class CFaceRangeRows;
class CForcing;
class QAction;

namespace Ui
{
// Only declared here; the destructor is therefore defined in the source file, where the generated
// form is complete.
class CForcingDataDock;
}

// The force overlaps last double-clicked in a Frisa simulation: with one
// bound, its two sides (zone to keep and zone to remove, each a zone, a face
// and a range on it), their colours and display modes and the swap; with
// one or several, the priority, overlap method, logical interpolation and
// Lmax of all of them at once. Every change is one undo step.
class CForcingDataDock : public CFrisaItemDock
{
    Q_OBJECT

public:
    explicit CForcingDataDock(QWidget *parent = nullptr);
    ~CForcingDataDock() override;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    bool WantsSelectableSignals() const override { return true; }
    // Reloads the widgets from the bound items, without storing anything.
    void RefreshForm();
    qint64 GetCurrentSimulationId() const { return m_Selection.GetSimulationId(); }
    const QVector<qint64> &GetCurrentSelection() const { return m_Selection.Get(); }

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    // The arguments are the side, true for the M row or false for the N row, and true for the
    // start or false for the end. The cast drops any fraction of the slider's position, so 7.9
    // becomes 7.
    void SlotMMin1Changed(double value) { SetRangeComponent(0, true, true, int(value)); }
    void SlotMMax1Changed(double value) { SetRangeComponent(0, true, false, int(value)); }
    void SlotNMin1Changed(double value) { SetRangeComponent(0, false, true, int(value)); }
    void SlotNMax1Changed(double value) { SetRangeComponent(0, false, false, int(value)); }
    void SlotMMin2Changed(double value) { SetRangeComponent(1, true, true, int(value)); }
    void SlotMMax2Changed(double value) { SetRangeComponent(1, true, false, int(value)); }
    void SlotNMin2Changed(double value) { SetRangeComponent(1, false, true, int(value)); }
    void SlotNMax2Changed(double value) { SetRangeComponent(1, false, false, int(value)); }
    // Reloads both sides only; the shared values such as priority and Lmax stay as shown.
    void SlotRefreshZones();
    void SlotRefreshAll() override;

private slots:
    // This slot and the others named on_ are connected by their names in setupUi, so each name has
    // to match its widget or action in the form.
    void on_m_pLogiE_valueChanged(int value);
    void on_m_pFace1CB_currentIndexChanged(int index) { FaceChanged(0, index); }
    void on_m_pMDirectionStart1E_valueChanged(int value) { SetRangeComponent(0, true, true, value); }
    void on_m_pMDirectionEnd1E_valueChanged(int value) { SetRangeComponent(0, true, false, value); }
    void on_m_pNDirectionStart1E_valueChanged(int value) { SetRangeComponent(0, false, true, value); }
    void on_m_pNDirectionEnd1E_valueChanged(int value) { SetRangeComponent(0, false, false, value); }
    void on_m_pFace2CB_currentIndexChanged(int index) { FaceChanged(1, index); }
    void on_m_pMDirectionStart2E_valueChanged(int value) { SetRangeComponent(1, true, true, value); }
    void on_m_pMDirectionEnd2E_valueChanged(int value) { SetRangeComponent(1, true, false, value); }
    void on_m_pNDirectionStart2E_valueChanged(int value) { SetRangeComponent(1, false, true, value); }
    void on_m_pNDirectionEnd2E_valueChanged(int value) { SetRangeComponent(1, false, false, value); }
    void on_m_pCloseB_clicked() { Close(); }
    void on_actionChoose1_triggered() { ChooseZone(0); }
    void on_actionChoose2_triggered() { ChooseZone(1); }
    void on_m_pOverlapMethodCB_currentIndexChanged(int index);
    void on_m_pColor1B_clicked() { ChooseColor(0); }
    void on_m_pColor2B_clicked() { ChooseColor(1); }
    void on_m_pSwapB_clicked();
    // The second argument is the display mode, 0 to 3, in the order in which the button's menu
    // lists the actions.
    void on_actionOutline1_triggered() { SetDisplayType(0, 0); }
    void on_actionOutline2_triggered() { SetDisplayType(1, 0); }
    void on_actionWireframe1_triggered() { SetDisplayType(0, 1); }
    void on_actionWireframe2_triggered() { SetDisplayType(1, 1); }
    void on_actionShaded1_triggered() { SetDisplayType(0, 2); }
    void on_actionShaded2_triggered() { SetDisplayType(1, 2); }
    void on_actionShadedWireframe1_triggered() { SetDisplayType(0, 3); }
    void on_actionShadedWireframe2_triggered() { SetDisplayType(1, 3); }
    void on_m_pDisplay1B_triggered(QAction *action);
    void on_m_pDisplay2B_triggered(QAction *action);
    void on_m_pPriorityE_editingFinished();
    void on_m_pLmaxE_editingFinished();

private:
    ISimulation *CurrentSimulation() const;
    // Null unless exactly one id is bound and it leads to a force overlap.
    CForcing *SingleForcing() const;
    // May return fewer items than there are ids, as it ends at the first one not found.
    QVector<CForcing *> BoundForcings() const;
    bool IsAnalysis() const;
    void EnableForm(bool enabled);
    void RefreshSide(int side);
    void SetRangeComponent(int side, bool mRow, bool start, int value);
    void FaceChanged(int side, int index);
    void ChooseZone(int side);
    void ChooseColor(int side);
    void SetDisplayType(int side, int type);
    void Bind(qint64 simulationId, const QVector<qint64> &ids);

    std::unique_ptr<Ui::CForcingDataDock> m_pUi;
    // One pair of M and N rows for each side. They use widgets of the form in m_pUi.
    std::unique_ptr<CFaceRangeRows> m_pRows[2];
    // The simulation and the ids last bound; Close empties it.
    TDockSelection<QVector<qint64>> m_Selection;
    // The zones of the two sides as of the last refresh, with -1 where no single overlap is bound.
    // They are there to recognise a deleted zone; edits read the id from the item.
    qint64 m_ZoneIds[2] = {-1, -1};
};
