/*
 * Binds a dock to one selectable and keeps form, recall list and views in step with it. A double
 * click, or a single selection while the dock is open, remembers the serial for its view and
 * simulation, rebinds and refreshes; switching view or simulation restores the remembered serial.
 * The binding is held as ids and looked up for each use, so no pointer outlives its object.
 * m_Pairs and m_Serials are parallel lists and must be changed together at the same index.
 */
#include "gui/docks/CDataDock.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/commands/CCommandScope.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QSignalBlocker>
#include <QSlider>
#include <QSpinBox>

#include <cmath>

namespace
{
// Pairs are kept as two 32-bit ids: ids that differ only above 32 bits meet.
QPoint Pair(qint64 viewId, qint64 simulationId)
{
    // The narrowing keeps the low 32 bits: 4294967297 (2^32 + 1) and 1 give the same entry.
    // Lookups and stores both go through here, so they agree.
    return QPoint(int(qint32(viewId)), int(qint32(simulationId)));
}
} // namespace

CDataDock::CDataDock(QWidget *parent, qint64 dockMask) : CDockWidget(parent), m_nDockMask(dockMask)
{
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectionChanged, this,
            &CDataDock::SlotFollowSelection);
}

int CDataDock::IndexOfPair(qint64 viewId, qint64 simulationId) const
{
    return m_Pairs.indexOf(Pair(viewId, simulationId));
}

qint64 CDataDock::RecalledSerial(qint64 viewId, qint64 simulationId) const
{
    const int index = IndexOfPair(viewId, simulationId);
    return index < 0 ? -1 : m_Serials.at(index);
}

// A pair has one entry at most: a known pair gets its serial replaced, a new one is appended to
// both lists.
void CDataDock::Remember(qint64 viewId, qint64 simulationId, qint64 serial)
{
    const int index = IndexOfPair(viewId, simulationId);
    if (index >= 0) {
        m_Serials[index] = serial;
        return;
    }
    m_Pairs.append(Pair(viewId, simulationId));
    m_Serials.append(serial);
}

ISelectable *CDataDock::FindBound() const
{
    if (m_nSerial == -1)
        return nullptr;
    return CSelectableManager::Instance()->FindSelectable(m_nViewId, m_nSimulationId, m_nSerial);
}

ISimulation *CDataDock::FindSimulation() const
{
    return CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
}

void CDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    const auto *selectable = dynamic_cast<const CSelectable *>(pSelectable);
    // Each dock may receive the same double click; only the one whose mask equals the selectable's
    // goes on.
    if (!selectable || selectable->GetBaseDataDockMask() != m_nDockMask || !IsAvailable())
        return;
    const qint64 viewId = selectable->GetViewId();
    const qint64 simulationId = selectable->GetSimulationId();
    const qint64 serial = selectable->GetSerial();
    emit SignalCloseExcept(this);
    Remember(viewId, simulationId, serial);
    // A double click on the selectable already bound skips this, so a running pick and the form
    // are left alone and the dock is just shown.
    if (viewId != m_nViewId || simulationId != m_nSimulationId || serial != m_nSerial) {
        CancelPick();
        m_nViewId = viewId;
        m_nSimulationId = simulationId;
        m_nSerial = serial;
        Refresh();
    }
    show();
}

void CDataDock::SlotFollowSelection(qint64 nViewId, qint64 nSimulationId)
{
    if (!isVisible() || !IsAvailable())
        return;
    const QVector<ISelectable *> selection =
        CSelectableManager::Instance()->GetSelectedSelectables(nViewId, nSimulationId, -1);
    // An empty or multiple selection names no single object to edit, so the present binding stays.
    // A selectable already bound is also left out, which avoids closing the other docks again for
    // nothing.
    const auto *picked = selection.size() == 1 ? dynamic_cast<const CSelectable *>(selection.first()) : nullptr;
    if (!picked || picked->GetBaseDataDockMask() != m_nDockMask || FindBound() == picked)
        return;
    SlotSelectableDoubleClicked(selection.first());
}

void CDataDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    const qint64 serial = RecalledSerial(viewId, simulationId);
    // Drops the pick before the ids change, while the request still belongs to the old binding.
    CancelPick();
    if (serial != -1) {
        m_nViewId = viewId;
        m_nSimulationId = simulationId;
        m_nSerial = serial;
    } else {
        // Nothing is remembered for the pair, so the dock is unbound and Refresh clears the form.
        m_nViewId = m_nSimulationId = m_nSerial = -1;
    }
    Refresh();
    SetAvailable(CSimulationManager::Instance()->FindSimulation(simulationId) != nullptr);
    if (!IsAvailable())
        Close();
}

void CDataDock::Close()
{
    CancelPick();
    const int index = IndexOfPair(m_nViewId, m_nSimulationId);
    // Closing also forgets the bound selectable, so returning to this pair later does not bring it
    // back. An unbound dock has no entry of its own to remove.
    if (index >= 0 && m_nSerial != -1) {
        m_Pairs.remove(index);
        m_Serials.remove(index);
    }
    m_nSimulationId = -1;
    m_nSerial = -1;
    hide();
}

void CDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable)
        return;
    const qint64 serial = pSelectable->GetSerial();
    // Comes before the mask test, because a subject can be of another kind than the selectables
    // this dock edits.
    if (ListsSubject(serial))
        SubjectsChanged();
    const auto *selectable = dynamic_cast<const CSelectable *>(pSelectable);
    if (!selectable || selectable->GetBaseDataDockMask() != m_nDockMask)
        return;
    // The entry goes only if it recalls this very serial; the pair may have moved on to another
    // selectable since.
    const int index = IndexOfPair(selectable->GetViewId(), selectable->GetSimulationId());
    if (index < 0 || m_Serials.at(index) != serial)
        return;
    m_Pairs.remove(index);
    m_Serials.remove(index);
    // The deleted selectable may have been remembered under a pair that is not on show; then
    // losing the entry is enough and the form stays.
    if (Pair(m_nViewId, m_nSimulationId) != Pair(selectable->GetViewId(), selectable->GetSimulationId()) ||
        m_nSerial != serial)
        return;
    m_nViewId = m_nSimulationId = m_nSerial = -1;
    Refresh();
    if (ClosesWhenBoundDeleted())
        Close();
}

void CDataDock::SlotSelectableChanged(ISelectable *pSelectable)
{
    if (pSelectable && m_nSerial != -1 && pSelectable->GetSerial() == m_nSerial)
        Refresh();
}

void CDataDock::DropMimeData(qint64, const QMimeData *pData)
{
    ISelectable *bound = FindBound();
    SSelectableDragRecord record;
    if (!bound || !SSelectableDragRecord::Read(pData, record) || record.marker != -1 ||
        record.simulationId != m_nSimulationId || record.itemIds.isEmpty())
        return;
    // Lives until the method returns, so the added subjects and the SubjectsChanged that follows
    // fall into one scope.
    const CCommandScope edit(FindSimulation(), false);
    // AddSubject stands left of the || so that it runs for each subject; the other way round, the
    // first success would skip the rest.
    bool added = false;
    for (qint64 serial : record.serials) {
        // Under the dock's own view: a subject of another view would be kept
        // but never listed or computed.
        if (ISelectable *subject = CSelectableManager::Instance()->FindSelectable(m_nViewId, m_nSimulationId, serial))
            added = AddSubject(bound, subject) || added;
    }
    if (added)
        SubjectsChanged();
    UpdateViews();
}

void CDataDock::CreateTransparencyPair(QWidget *parent)
{
    m_pTransparencyS = new QSlider(Qt::Horizontal, parent);
    m_pTransparencyS->setObjectName("m_pTransparencyS");
    m_pTransparencyS->setRange(0, 100);
    m_pTransparencySB = new QSpinBox(parent);
    m_pTransparencySB->setObjectName("m_pTransparencySB");
    m_pTransparencySB->setRange(0, 100);
    m_pTransparencySB->setSuffix("%");
    // The spin box only moves the slider. Edits from either widget thus arrive in
    // SlotTransparencyChanged, the one place that decides when to apply them.
    connect(m_pTransparencySB, QOverload<int>::of(&QSpinBox::valueChanged), m_pTransparencyS, &QSlider::setValue);
    connect(m_pTransparencyS, &QSlider::valueChanged, this, &CDataDock::SlotTransparencyChanged);
    connect(m_pTransparencyS, &QSlider::sliderReleased, this, &CDataDock::SlotTransparencySliderReleased);
}

void CDataDock::ShowTransparency(double alpha)
{
    // Transparency is the inverse of alpha, rounded to the nearest percent: alpha 0.333 gives
    // 66.7, plus 0.5 is 67.2, and the floor is 67.
    const int value = int(std::floor((1.0 - alpha) * 100.0 + 0.5));
    // With signals blocked neither widget can update the other or trigger an edit, so both are set
    // here.
    const QSignalBlocker sliderBlocker(m_pTransparencyS);
    const QSignalBlocker boxBlocker(m_pTransparencySB);
    m_pTransparencyS->setValue(value);
    m_pTransparencySB->setValue(value);
}

void CDataDock::SlotTransparencyChanged(int nValue)
{
    {
        // The box is connected to the slider, so its signal is held back while it is brought in
        // line.
        const QSignalBlocker blocker(m_pTransparencySB);
        m_pTransparencySB->setValue(nValue);
    }
    if (m_bUpdating)
        return;
    // During a drag only the latest value is kept. Dragging from 20 to 60 applies 60 once on
    // release, not a separate edit for each position passed.
    if (m_pTransparencyS->isSliderDown()) {
        m_bTransparencyPending = true;
        m_nPendingTransparency = nValue;
        return;
    }
    ApplyTransparency(nValue);
}

void CDataDock::SlotTransparencySliderReleased()
{
    // A slider pressed and released without moving has nothing pending and makes no edit.
    if (m_bUpdating || !m_bTransparencyPending)
        return;
    m_bTransparencyPending = false;
    ApplyTransparency(m_nPendingTransparency);
}

void CDataDock::ApplyTransparency(int value)
{
    if (auto *selectable = dynamic_cast<CSelectable *>(FindBound())) {
        const CCommandScope edit(FindSimulation(), false);
        // Back from transparency to alpha: 30% transparent is stored as 70.
        selectable->SetAlphaPercent(100 - value, false);
        UpdateViews();
    }
}

void CDataDock::UpdateViews() const
{
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
}

void CDataDock::EditBoundColormap()
{
    ISelectable *bound = FindBound();
    if (!bound)
        return;
    // The dialog is loaded by view and simulation, not by serial, so the bound selectable must be
    // the only one selected there.
    CSelectableManager::Instance()->SelectOnly(m_nViewId, m_nSimulationId, bound);
    {
        CColormapDialog dialog;
        dialog.LoadState(m_nViewId, m_nSimulationId, true);
        dialog.exec();
    }
    // Runs whatever exec returned, since its result is not looked at.
    Refresh();
    UpdateViews();
}
