/*
 * Follows one block per simulation and edits its grid scale. A double-click records the block in
 * two parallel lists, simulation ids and block ids, and makes it current; when the active
 * simulation changes, the current pair is looked up there again. Only ids are held, and they are
 * resolved anew at each use, so no block pointer outlives a call. Before the current pair changes,
 * TellDroppedFieldValues runs with the old ids still set.
 */
#include "modules/kelvo/shared/docks/CKelvoUnsBlockDataDock.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "gui/widgets/CLineEdit.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/model/CUnsBlock.h"

#include "ui_CKelvoUnsBlockDataDock.h"

#include <cmath>

namespace
{
constexpr qint64 kKelvoType = 2;
constexpr qint64 kCgnsUnstructuredType = 8;
// The mask a selectable must carry to stand for the block; the slots ignore selectables with
// another one.
constexpr qint64 kBlockMask = 1;
const QString kTitle = QStringLiteral("Block");
} // namespace

// The delegated constructor does the dock settings that docks with their own form share; only this
// one creates m_pForm.
CKelvoUnsBlockDataDock::CKelvoUnsBlockDataDock(QWidget *parent) : CKelvoUnsBlockDataDock(SOwnForm(), parent)
{
    m_pForm = new Ui_CKelvoUnsBlockDataDock;
    m_pForm->setupUi(this);
    UseScaleFields(m_pForm->m_pScaleT, m_pForm->m_pScaleE);
}

CKelvoUnsBlockDataDock::CKelvoUnsBlockDataDock(SOwnForm, QWidget *parent) : CDockWidget(parent)
{
    SetDockArea(Qt::RightDockWidgetArea);
    SetUserFlag(false);
    SetAvailable(true);
}

void CKelvoUnsBlockDataDock::UseScaleFields(QLabel *scaleLabel, QLineEdit *scaleEdit)
{
    m_pScaleT = scaleLabel;
    m_pScaleE = scaleEdit;
    if (auto *checked = qobject_cast<CLineEdit *>(scaleEdit))
        SetFieldRange(*checked, EFieldRange::Positive);
    // Both lambdas read the ids when they are called, so they follow the current block without
    // being installed again. Without a block the description is empty.
    TrackFieldMarks(
        *this, [this] { return m_nSimulationId; },
        [this] {
            const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
            const CItem *block = simulation ? simulation->FindItem(m_nBlockId, -1) : nullptr;
            return block ? QStringLiteral("block '%1'").arg(block->GetName(0)) : QString();
        });
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_bRefreshing = true;
    m_pScaleE->clear();
    m_bRefreshing = false;
}

CKelvoUnsBlockDataDock::~CKelvoUnsBlockDataDock()
{
    // Null in a dock that brings its own form, where delete does nothing.
    delete m_pForm;
}

bool CKelvoUnsBlockDataDock::AcceptsSimulation(qint64 simulationId, qint64 servedType)
{
    const qint64 type = CSimulationManager::Instance()->GetSimulationType(simulationId);
    return servedType == -1 ? type == kKelvoType || type == kCgnsUnstructuredType : type == servedType;
}

void CKelvoUnsBlockDataDock::SlotSelectableDoubleClicked(ISelectable *selectable)
{
    SlotSelectableDoubleClicked(QVector<ISelectable *>{selectable});
}

void CKelvoUnsBlockDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> selectables)
{
    // Just one selected item can name the block to show; a multiple selection is ignored.
    if (!IsAvailable() || selectables.size() != 1 || !selectables.first())
        return;
    const ISelectable *selectable = selectables.first();
    const qint64 simulationId = selectable->GetSimulationId();
    if (!AcceptsSimulation(simulationId, m_nServedType) || selectable->GetMask() != kBlockMask)
        return;
    const qint64 blockId = selectable->GetItemId();
    emit SignalCloseExcept(this);
    // Must come before the ids change, since the lambdas given to TrackFieldMarks describe the
    // block the ids point to at that moment.
    if (simulationId != m_nSimulationId || blockId != m_nBlockId)
        TellDroppedFieldValues(*this, kTitle);
    const int index = m_SimulationIds.indexOf(simulationId);
    if (index >= 0) {
        // One entry per simulation: if simulation 5 is kept with block 10 and its block 12 is
        // double-clicked, 12 replaces 10 at the same index.
        m_BlockIds[index] = blockId;
    } else {
        m_SimulationIds.append(simulationId);
        m_BlockIds.append(blockId);
    }
    // A repeated double-click on the current block skips the refresh, so text typed but not stored
    // stays in the field.
    if (simulationId != m_nSimulationId || blockId != m_nBlockId) {
        m_nSimulationId = simulationId;
        m_nBlockId = blockId;
        RefreshAll();
    }
    show();
}

void CKelvoUnsBlockDataDock::SlotSelectableDeleted(ISelectable *selectable)
{
    if (!selectable || selectable->GetMask() != kBlockMask ||
        !AcceptsSimulation(selectable->GetSimulationId(), m_nServedType))
        return;
    const qint64 simulationId = selectable->GetSimulationId();
    const int index = m_SimulationIds.indexOf(simulationId);
    // The deletion of a block that is not the kept one changes nothing here.
    if (index < 0 || m_BlockIds.at(index) != selectable->GetItemId())
        return;
    m_SimulationIds.remove(index);
    m_BlockIds.remove(index);
    if (simulationId == m_nSimulationId) {
        // The marked text of the deleted block goes with it.
        TellDroppedFieldValues(*this, kTitle);
        m_nSimulationId = -1;
        m_nBlockId = -1;
        RefreshAll();
    }
}

void CKelvoUnsBlockDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    const int index = m_SimulationIds.indexOf(simulationId);
    // A simulation without a kept block gives -1 for both ids, which RefreshAll shows as not
    // selected.
    const qint64 followed = index >= 0 ? simulationId : -1;
    const qint64 blockId = index >= 0 ? m_BlockIds.at(index) : -1;
    if (followed != m_nSimulationId || blockId != m_nBlockId)
        TellDroppedFieldValues(*this, kTitle);
    m_nSimulationId = followed;
    m_nBlockId = blockId;
    RefreshAll();
    SetAvailable(AcceptsSimulation(simulationId, m_nServedType));
    // Close empties both lists, so a switch to a simulation the dock does not serve also forgets
    // the blocks kept for the others.
    if (!IsAvailable())
        Close();
}

void CKelvoUnsBlockDataDock::SlotRefreshAll()
{
    if (isVisible())
        RefreshAll();
}

CUnsBlock *CKelvoUnsBlockDataDock::CurrentBlock(ISimulation **simulation) const
{
    ISimulation *found = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    if (simulation)
        *simulation = found;
    // Null also when the item is not a CUnsBlock. The simulation is handed out even if the block
    // is not found, so callers have to test the block.
    return found ? dynamic_cast<CUnsBlock *>(found->FindItem(m_nBlockId, -1)) : nullptr;
}

void CKelvoUnsBlockDataDock::RefreshAll()
{
    const CUnsBlock *block = CurrentBlock(nullptr);
    m_pScaleT->setEnabled(block);
    m_pScaleE->setEnabled(block);
    if (!block) {
        setWindowTitle(QStringLiteral("Block: %1").arg(QStringLiteral("Not Selected")));
        return;
    }
    m_bRefreshing = true;
    const double scale = block->GetGridScale();
    // An unset scale appears as an empty field, and the editing handler reads empty text back as
    // kNotSet.
    m_pScaleE->setText(scale == CUnsBlock::kNotSet ? QString() : QString::number(scale, 'g', 6));
    setWindowTitle(QStringLiteral("Block: %1").arg(block->GetName(0)));
    m_bRefreshing = false;
}

void CKelvoUnsBlockDataDock::on_m_pScaleE_editingFinished()
{
    if (m_bRefreshing)
        return;
    const QString text = m_pScaleE->text();
    bool number = true;
    const double scale = text.isEmpty() ? CUnsBlock::kNotSet : text.toDouble(&number);
    // Only a finite scale above 0 is taken; anything else stays typed and unstored.
    if (!number || !std::isfinite(scale) || scale <= 0 || !FieldStorable(m_pScaleE))
        return;
    ISimulation *simulation = nullptr;
    CUnsBlock *block = CurrentBlock(&simulation);
    // A block can only be found through its simulation, so this test covers the simulation pointer
    // as well.
    if (!block)
        return;
    simulation->BeginEdit();
    block->SetGridScale(scale);
    simulation->EndEdit(false);
}

void CKelvoUnsBlockDataDock::on_m_pCloseB_clicked()
{
    Close();
}

void CKelvoUnsBlockDataDock::Close()
{
    TellDroppedFieldValues(*this, kTitle);
    m_nSimulationId = -1;
    m_nBlockId = -1;
    m_SimulationIds.clear();
    m_BlockIds.clear();
    // The base class closes last, when no block is followed any more; a later double-click then
    // counts as a change and refreshes the form.
    CDockWidget::Close();
}
