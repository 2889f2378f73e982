/*
 * Edits one envelope of a zone: its index range, its kill or revive usage and the list of items it
 * cuts. A double-click in a view binds the zone id and envelope id to m_Selection, and the actions
 * look the zone up from these ids each time, so no zone pointer is kept between calls. Changes to
 * the envelope are made inside a CEditBracket, after which the affected part of the form is
 * brought in line with the model. Sliders never write to the model themselves; they set the spin
 * boxes. Refilling runs under a CGuardScope, so signals raised by it are not taken for edits.
 */
#include "modules/frisa/docks/zones/CEnvelopeDataDock.h"

#include "ui_CEnvelopeDataDock.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/docks/items/CItemListTable.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/chimera/CFormation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "selection/CSelectableManager.h"

namespace
{
const QString kKind = QStringLiteral("Envelope");

// A static object whose construction hands over the function that creates the dock; the dock
// itself is built when that function is called.
const SFrisaDockInstallation kInstallation(FrisaDock_e::Envelope,
                                           []() -> CDockWidget * { return new CEnvelopeDataDock(); });

// Zones, bodies and formations: what an envelope can cut holes in.
const QVector<qint64> &CutCategories()
{
    // Built on the first call and not at program start, so it does not depend on the order in
    // which statics of other source files are set up.
    static const QVector<qint64> categories{CFormation::kCategory, CBody::kCategory, CZone::kCategory};
    return categories;
}
} // namespace

// Sets up the form, connects the sliders and the table, and ends in the unselected state, as no
// envelope is bound yet.
CEnvelopeDataDock::CEnvelopeDataDock(QWidget *parent) : CFrisaItemDock(parent), m_pUi(new Ui::CEnvelopeDataDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    // Wraps the table that setupUi has just created, so it cannot be made any earlier.
    m_pCutItems = std::make_unique<CItemListTable>(*m_pUi->m_pCutHolesTable);
    // Envelope bounds are whole cell indexes, so the handles move in integer steps.
    for (CRangeSlider *slider : {m_pUi->m_pISlider, m_pUi->m_pJSlider, m_pUi->m_pKSlider}) {
        slider->m_bIntegerValues = true;
        slider->SetInvertedAppearance(false);
        slider->m_bFixedRange = true;
    }
    connect(m_pUi->m_pISlider, &CRangeSlider::MinValueChanged, this, &CEnvelopeDataDock::SlotIMinChanged);
    connect(m_pUi->m_pISlider, &CRangeSlider::MaxValueChanged, this, &CEnvelopeDataDock::SlotIMaxChanged);
    connect(m_pUi->m_pJSlider, &CRangeSlider::MinValueChanged, this, &CEnvelopeDataDock::SlotJMinChanged);
    connect(m_pUi->m_pJSlider, &CRangeSlider::MaxValueChanged, this, &CEnvelopeDataDock::SlotJMaxChanged);
    connect(m_pUi->m_pKSlider, &CRangeSlider::MinValueChanged, this, &CEnvelopeDataDock::SlotKMinChanged);
    connect(m_pUi->m_pKSlider, &CRangeSlider::MaxValueChanged, this, &CEnvelopeDataDock::SlotKMaxChanged);
    CTableWidget *table = m_pUi->m_pCutHolesTable;
    connect(table, &CTableWidget::SignalDeleteItem, this, &CEnvelopeDataDock::SlotDeleteCutItem);
    connect(table, &CTableWidget::SignalMouseRelease, this, &CEnvelopeDataDock::SlotMouseRelease);
    // Makes the table pass its drops to DropMimeData of this dock.
    table->m_pDropHandler = this;
    ResetForm();
}

// Defined here, where the form and list table classes are complete, because deleting them through
// owning pointers needs their full definitions.
CEnvelopeDataDock::~CEnvelopeDataDock() = default;

ISimulation *CEnvelopeDataDock::CurrentSimulation() const
{
    return FindSimulation(m_Selection.GetSimulationId());
}

// Gives the zone only if it still exists and still has the bound envelope. Deleting either one, or
// having nothing selected, yields null, so every caller has to test the result.
CZone *CEnvelopeDataDock::CurrentZone() const
{
    ISimulation *simulation = CurrentSimulation();
    auto *zone = simulation ? dynamic_cast<CZone *>(simulation->FindItem(m_Selection.Get().first, -1)) : nullptr;
    return zone && zone->EnvelopeIndex(m_Selection.Get().second) >= 0 ? zone : nullptr;
}

// Direction 0, 1 or 2 stands for I, J or K. It indexes the arrays directly, so no other number may
// be passed.
QSpinBox *CEnvelopeDataDock::IndexBox(int direction, bool end) const
{
    QSpinBox *const starts[] = {m_pUi->m_pISE, m_pUi->m_pJSE, m_pUi->m_pKSE};
    QSpinBox *const ends[] = {m_pUi->m_pIEE, m_pUi->m_pJEE, m_pUi->m_pKEE};
    return end ? ends[direction] : starts[direction];
}

// Entry point for showing an envelope. Anything that is not an envelope of this simulation type is
// ignored before other docks are asked to close.
void CEnvelopeDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    if (!pSelectable || !IsAvailable() || pSelectable->GetMask() != CZone::kEnvelopeMask ||
        SimulationType(pSelectable->GetSimulationId()) != kFrisaType)
        return;
    const auto *envelope = dynamic_cast<const CFrisaEnvelopeSelectable *>(pSelectable);
    if (!envelope)
        return;
    emit SignalCloseExcept(this);
    const qint64 simulationId = pSelectable->GetSimulationId();
    const QPair<qint64, qint64> target{pSelectable->GetItemId(), envelope->GetEnvelopeId()};
    // The form is refilled only if Bind returns true, but the dock comes to the front in either
    // case.
    if (m_Selection.Bind(simulationId, target))
        Refresh();
    show();
    raise();
}

// Handles two separate cases: a deleted object that stands in the cut list, which renews the list,
// and the shown envelope itself, which drops the selection and empties the form.
void CEnvelopeDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable || SimulationType(pSelectable->GetSimulationId()) != kFrisaType)
        return;
    const qint64 simulationId = pSelectable->GetSimulationId();
    if (simulationId == m_Selection.GetSimulationId() && m_pCutItems->GetIds().contains(pSelectable->GetItemId()))
        SlotRefreshRelativeLists();
    const auto *envelope = dynamic_cast<const CFrisaEnvelopeSelectable *>(pSelectable);
    if (pSelectable->GetMask() != CZone::kEnvelopeMask || !envelope)
        return;
    const QPair<qint64, qint64> target{pSelectable->GetItemId(), envelope->GetEnvelopeId()};
    if (m_Selection.ForgetTarget(simulationId, target))
        Refresh();
}

void CEnvelopeDataDock::SlotRefreshAll()
{
    if (isVisible())
        Refresh();
}

// The selection is forgotten first, so a hidden dock does not stay bound to an envelope.
void CEnvelopeDataDock::Close()
{
    m_Selection.Forget();
    CDockWidget::Close();
}

// Refreshes whether or not the dock is visible, unlike SlotRefreshAll.
void CEnvelopeDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    m_Selection.Follow(simulationId);
    Refresh();
    ServeFrisaSimulation(simulationId);
}

// Clears the dimensions, the cut list and the title. Spin boxes, sliders and usage boxes keep
// their last values.
void CEnvelopeDataDock::ResetForm()
{
    CGuardScope guard(*this);
    m_pUi->m_pDimensionE->clear();
    m_pCutItems->Clear();
    setWindowTitle(NotSelectedTitle(kKind));
    update();
}

// Fills the whole form from the model, or empties and disables it when the envelope cannot be
// found. In a read-only simulation the values are still shown, but the dock is disabled.
void CEnvelopeDataDock::Refresh()
{
    ISimulation *simulation = CurrentSimulation();
    CZone *zone = CurrentZone();
    if (!simulation || !zone) {
        ResetForm();
        setEnabled(false);
        return;
    }
    setEnabled(!IsReadOnly(*simulation));
    {
        CGuardScope guard(*this);
        const IVector3D dims = zone->GetDimensions();
        m_pUi->m_pDimensionE->setText(QStringLiteral("%1 x %2 x %3").arg(dims.i).arg(dims.j).arg(dims.k));
        // No box is being edited here, so none is skipped. FillIndexes and this block each take a
        // guard, so guards have to nest.
        FillIndexes(nullptr);
        // Usage 1 is kill and 2 is revive; any other number leaves both boxes unticked.
        const qint64 usage = zone->GetEnvelopeUsage(m_Selection.Get().second);
        m_pUi->m_pKillRegionCB->setChecked(usage == 1);
        m_pUi->m_pReviveRegionCB->setChecked(usage == 2);
        SlotRefreshRelativeLists();
    }
    setWindowTitle(QStringLiteral("Envelope: [Zone %1]").arg(zone->GetDisplayName()));
    update();
}

// Shows the stored range in boxes and sliders. The box given as skipped is left untouched, so that
// the user's typing in it is not disturbed; null fills them all.
void CEnvelopeDataDock::FillIndexes(const QSpinBox *skipped)
{
    const CZone *zone = CurrentZone();
    if (!zone)
        return;
    CGuardScope guard(*this);
    const IVector3D dims = zone->GetDimensions();
    const IVector3D start = zone->GetEnvelopeStart(m_Selection.Get().second);
    const IVector3D end = zone->GetEnvelopeEnd(m_Selection.Get().second);
    for (int direction = 0; direction < 3; ++direction) {
        QSpinBox *startBox = IndexBox(direction, false);
        QSpinBox *endBox = IndexBox(direction, true);
        // Each box is limited by its partner, so start cannot pass end. In a zone of 40 cells with
        // an envelope from 5 to 20, start accepts 1 to 20 and end accepts 5 to 40.
        if (startBox != skipped)
            startBox->setRange(1, int(end.At(direction)));
        if (endBox != skipped)
            endBox->setRange(int(start.At(direction)), int(dims.At(direction)));
    }
    // Values follow in a second pass, since a spin box clamps to its range: with a limit of 10
    // left from another envelope, a start of 15 would turn into 10.
    for (int direction = 0; direction < 3; ++direction) {
        if (IndexBox(direction, false) != skipped)
            IndexBox(direction, false)->setValue(int(start.At(direction)));
        if (IndexBox(direction, true) != skipped)
            IndexBox(direction, true)->setValue(int(end.At(direction)));
    }
    CRangeSlider *const sliders[] = {m_pUi->m_pISlider, m_pUi->m_pJSlider, m_pUi->m_pKSlider};
    for (int direction = 0; direction < 3; ++direction) {
        sliders[direction]->SetRange({1.0, double(dims.At(direction))});
        // Handles follow the boxes, not the model, so they also agree with a skipped box.
        sliders[direction]->SetHandleValue(0, IndexBox(direction, false)->value());
        sliders[direction]->SetHandleValue(1, IndexBox(direction, true)->value());
    }
}

// Stores one changed bound and then refreshes the other boxes, whose limits depend on it.
void CEnvelopeDataDock::EditIndex(int direction, bool end, int value)
{
    ISimulation *simulation = CurrentSimulation();
    CZone *zone = CurrentZone();
    if (IsGuarded() || !simulation || !zone)
        return;
    // Held to the end of the function, so that neither the write nor the refill starts another
    // edit.
    CGuardScope guard(*this);
    IVector3D start = zone->GetEnvelopeStart(m_Selection.Get().second);
    IVector3D stop = zone->GetEnvelopeEnd(m_Selection.Get().second);
    (end ? stop : start).At(direction) = value;
    // A crossed range is not stored: with an envelope from 5 to 20, a start of 25 leaves the model
    // as it was, while 20 is accepted and gives a range of one index.
    if (start.At(direction) <= stop.At(direction)) {
        CEditBracket bracket(*simulation);
        zone->SetEnvelopeRange(m_Selection.Get().second, start, stop);
    }
    FillIndexes(IndexBox(direction, end));
    simulation->RedrawAllViews();
}

// Cuts the handle position to a whole number and passes it to the spin box. A box that already
// holds that number emits nothing, which ends the exchange between the two. The five slots below
// work alike.
void CEnvelopeDataDock::SlotIMinChanged(double dValue)
{
    m_pUi->m_pISE->setValue(int(dValue));
}

void CEnvelopeDataDock::SlotIMaxChanged(double dValue)
{
    m_pUi->m_pIEE->setValue(int(dValue));
}

void CEnvelopeDataDock::SlotJMinChanged(double dValue)
{
    m_pUi->m_pJSE->setValue(int(dValue));
}

void CEnvelopeDataDock::SlotJMaxChanged(double dValue)
{
    m_pUi->m_pJEE->setValue(int(dValue));
}

void CEnvelopeDataDock::SlotKMinChanged(double dValue)
{
    m_pUi->m_pKSE->setValue(int(dValue));
}

void CEnvelopeDataDock::SlotKMaxChanged(double dValue)
{
    m_pUi->m_pKEE->setValue(int(dValue));
}

// Stores the usage number and then sets both boxes from it, so that ticking one unticks the other.
void CEnvelopeDataDock::StoreUsage(qint64 usage)
{
    ISimulation *simulation = CurrentSimulation();
    CZone *zone = CurrentZone();
    if (IsGuarded() || !simulation || !zone)
        return;
    CGuardScope guard(*this);
    {
        CEditBracket bracket(*simulation);
        zone->SetEnvelopeUsage(m_Selection.Get().second, usage);
    }
    m_pUi->m_pKillRegionCB->setChecked(usage == 1);
    m_pUi->m_pReviveRegionCB->setChecked(usage == 2);
}

// Without a zone the table is filled with an empty list, which clears it.
void CEnvelopeDataDock::SlotRefreshRelativeLists()
{
    const CZone *zone = CurrentZone();
    m_pCutItems->Fill(CurrentSimulation(),
                      zone ? zone->GetEnvelopeCutItems(m_Selection.Get().second) : QVector<qint64>());
}

void CEnvelopeDataDock::SlotMouseRelease(Qt::MouseButton eButton, qint64)
{
    if (eButton != Qt::RightButton)
        return;
    // Selecting needs at least one picked row, whereas changing the list is offered even when the
    // table is empty.
    m_pUi->actionSelect_Items->setEnabled(!m_pUi->m_pCutHolesTable->selectedItems().isEmpty());
    CItemListTable::Popup({m_pUi->actionSelect_Items, m_pUi->actionModify_Cutted_Items});
}

void CEnvelopeDataDock::on_actionSelect_Items_triggered()
{
    if (!CurrentSimulation())
        return;
    CSelectableManager::Instance()->SelectByItemIds(CWidgetManager::Instance()->GetActiveViewId(),
                                                    m_Selection.GetSimulationId(), m_pCutItems->SelectedIds());
}

// Lets the user tick the items to cut and applies just the differences, removals and additions
// together in one undo step.
void CEnvelopeDataDock::on_actionModify_Cutted_Items_triggered()
{
    if (!CurrentZone())
        return;
    // The own zone is listed but cannot be ticked: a zone cuts no holes in itself.
    CItemListTable::SChoice choice;
    if (!m_pCutItems->Choose(m_Selection.GetSimulationId(), QString(), QStringLiteral("Check Envelope Cut Items"),
                             CutCategories(), {m_Selection.Get().first}, choice))
        return;
    // Looked up again after the dialog instead of being carried across it, so the edit ends here
    // if the zone or envelope is gone by then.
    ISimulation *simulation = CurrentSimulation();
    CZone *zone = CurrentZone();
    if (!simulation || !zone)
        return;
    m_pUi->m_pCutHolesTable->clearSelection();
    {
        CEditBracket bracket(*simulation);
        for (qint64 id : choice.removed)
            zone->RemoveEnvelopeCutItem(m_Selection.Get().second, id);
        for (qint64 id : choice.added)
            zone->AddEnvelopeCutItem(m_Selection.Get().second, id);
    }
    SlotRefreshRelativeLists();
}

// Removes the given rows from the cut list; the items themselves are not deleted.
void CEnvelopeDataDock::SlotDeleteCutItem(QList<QTableWidgetItem *> pTableWidgetItemList, qint64)
{
    ISimulation *simulation = CurrentSimulation();
    CZone *zone = CurrentZone();
    if (!simulation || !zone)
        return;
    // The ids are taken from the table items first, because the refresh at the end refills the
    // table those items belong to.
    const QVector<qint64> ids = m_pCutItems->IdsOf(pTableWidgetItemList);
    m_pUi->m_pCutHolesTable->clearSelection();
    // Returns before the bracket, so a request without usable rows makes no undo step.
    if (ids.isEmpty())
        return;
    {
        CEditBracket bracket(*simulation);
        for (qint64 id : ids)
            zone->RemoveEnvelopeCutItem(m_Selection.Get().second, id);
    }
    SlotRefreshRelativeLists();
}

// Adds dropped zones, bodies and formations to the cut list.
void CEnvelopeDataDock::DropMimeData(qint64, const QMimeData *pData)
{
    ISimulation *simulation = CurrentSimulation();
    CZone *zone = CurrentZone();
    if (!simulation || !zone)
        return;
    QVector<qint64> items = CItemListTable::DroppedItems(pData, m_Selection.GetSimulationId(), CutCategories());
    // Keeps to the same rule as the dialog: the envelope's own zone is never added. A drop of that
    // zone alone leaves nothing and ends without an undo step.
    items.removeAll(m_Selection.Get().first);
    if (items.isEmpty())
        return;
    {
        CEditBracket bracket(*simulation);
        for (qint64 id : items)
            zone->AddEnvelopeCutItem(m_Selection.Get().second, id);
    }
    SlotRefreshRelativeLists();
}
