/*
 * Builds the zone dock's form and keeps track of which zones of which simulation it shows. A
 * double click, a deletion or a change of simulation updates the selection remembered per
 * simulation in m_Selections, copies it to m_SimulationId and m_ZoneIds, and then refreshes the
 * widgets. The name and position slots write to all shown zones inside one edit bracket. Code that
 * fills widgets holds a guard, which the edit slots test so that a refresh is not stored as an
 * edit.
 */
#include "modules/frisa/docks/zones/CZoneDataDock.h"

#include "modules/frisa/docks/zones/CZoneDataDockForm.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/docks/FrisaMarkedFields.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/items/CItemListTable.h"
#include "modules/frisa/model/simulation/CFrisaItem.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

namespace
{
const QString kKind = QStringLiteral("Zone");
// The edit slots compare field texts with this one to recognise a mixed selection, so it has to
// match what the refresh writes into the fields.
const QString kMultiple = QStringLiteral("-Multiple-");

// This object is constructed during static initialisation and receives only the factory; a dock is
// built when the lambda is called.
const SFrisaDockInstallation kInstallation(FrisaDock_e::Zone, []() -> CDockWidget * { return new CZoneDataDock(); });

// Identity(3) gives 0, 1, 2. It serves a list whose combo index is itself the stored value.
QVector<int> Identity(int count)
{
    QVector<int> values;
    for (int i = 0; i < count; ++i)
        values.append(i);
    return values;
}

// Entries follow the order of the values, not of the names, so a slot turns a combo index back
// into a value by looking it up in the same list. A value without a name still gets an empty
// entry; leaving it out would shift every later index.
void Fill(QComboBox *combo, const QStringList &names, const QVector<int> &order)
{
    combo->clear();
    for (int value : order)
        combo->addItem(QIcon(), value >= 0 && value < names.size() ? names.at(value) : QString());
}

} // namespace

CZoneDataDock::CZoneDataDock(QWidget *parent) : CFrisaItemDock(parent), m_pForm(new CZoneDataDockForm)
{
    // This has to come first, since it creates the widgets that everything below configures.
    m_pForm->SetupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    InitializeForm();
    SetFrisaNumberField(m_pForm->m_pToleranceE, FrisaQuantity_e::NotNegative, QStringLiteral("Boundary Tolerance"));
    SetFrisaNumberField(m_pForm->m_pChimeraToleranceE, FrisaQuantity_e::NotNegative,
                        QStringLiteral("Chimera Tolerance"));
    SetFrisaNumberField(m_pForm->m_pHybridSigma0E, FrisaQuantity_e::Finite, QStringLiteral("Hybrid Sigma0"));
    SetFrisaNumberField(m_pForm->m_pGISWallDistanceE, FrisaQuantity_e::NotNegative,
                        QStringLiteral("GIS Wall Distance"));
    SetFrisaNumberField(m_pForm->m_pFkValueE, FrisaQuantity_e::NotNegative, QStringLiteral("Fk Value"));
    CTableWidget *bodies = m_pForm->m_pCutByBodiesTable;
    // The handler and the id go together: all three lists report to this dock, and the id is how
    // the drop, delete and mouse slots tell them apart.
    bodies->m_pDropHandler = this;
    bodies->m_nId = kExclusiveBodiesTarget;
    connect(bodies, &CTableWidget::SignalMouseRelease, this, &CZoneDataDock::SlotMouseRelease);
    CTableWidget *priorities = m_pForm->m_pInterpolationPriorityTable;
    priorities->m_pDropHandler = this;
    priorities->m_nId = kPriorityTarget;
    connect(priorities, &CTableWidget::SignalDeleteItem, this, &CZoneDataDock::SlotDeleteTableItem);
    CTreeWidget *tree = m_pForm->m_pSurfaceCutTree;
    tree->m_pDropHandler = this;
    tree->m_pDragSupplier = this;
    tree->m_nId = kSurfaceCutTarget;
    connect(tree, &CTreeWidget::SignalDeleteItem, this, &CZoneDataDock::SlotDeleteTreeItem);
    ShowNotSelected();
}

// Defined here because the unique_ptr needs the complete form class to delete it, and the header
// only declares that class.
CZoneDataDock::~CZoneDataDock() = default;

void CZoneDataDock::InitializeForm()
{
    // Filling a combo box changes its current index and so fires the bound slots; the guard keeps
    // them from writing.
    CGuardScope guard(*this);
    CZoneDataDockForm &f = *m_pForm;
    Fill(f.m_pBCDetectionCB, FrisaBCDetectNames(), FrisaBCDetectValues());
    Fill(f.m_pSpatialOrderCB, FrisaSpatialOrderNames(), FrisaSpatialOrderValues());
    Fill(f.m_pSpatialOrderSubTypeCB, FrisaSpatialOrderSubTypeNames(), FrisaSpatialOrderSubTypeValues());
    Fill(f.m_pHybridBlendFunctionCB, FrisaHybridBlendFunctionNames(), FrisaHybridBlendFunctionValues());
    Fill(f.m_pGISShieldCB, FrisaGISShieldNames(), FrisaGISShieldValues());
    Fill(f.m_pMinimizationPriorityCB, FrisaMinimizationPriorityNames(),
         Identity(FrisaMinimizationPriorityNames().size()));
    Fill(f.m_pZonalTurbulenceCB, FrisaZonalTurbulenceNames(), FrisaZonalTurbulenceValues());
    Fill(f.m_pSGSLengthCB, FrisaSGSLengthNames(), FrisaSGSLengthValues());
    Fill(f.m_pGridLengthScaleCB, FrisaGridLengthScaleNames(), FrisaGridLengthScaleValues());
    Fill(f.m_pChimeraModeCB, FrisaChimeraModeNames(), FrisaChimeraModeValues());
    Fill(f.m_pFkMethodCB, FrisaFkMethodNames(), FrisaFkMethodValues());
    QTableWidget *table = f.m_pSuitabilityFunctionTable;
    const QStringList &names = FrisaSuitabilityNames();
    table->setRowCount(names.size());
    for (int row = 0; row < names.size(); ++row) {
        auto *caption = new QTableWidgetItem(names.at(row));
        // Without the editable flag the caption stays fixed, so only the weight beside it can be
        // typed over.
        caption->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEnabled);
        auto *weight = new QTableWidgetItem(row == 2 ? QStringLiteral("1") : QStringLiteral("0"));
        weight->setFlags(Qt::ItemIsSelectable | Qt::ItemIsEditable | Qt::ItemIsEnabled);
        for (QTableWidgetItem *item : {caption, weight}) {
            CPreferences::Instance().ApplyFontIncreaseToTableItem(item, false);
        }
        table->setItem(row, 0, caption);
        table->setItem(row, 1, weight);
    }
    f.m_pToolBox->setCurrentIndex(0);
}

ISimulation *CZoneDataDock::CurrentSimulation() const
{
    return FindSimulation(m_SimulationId);
}

// A single pick takes the same path as a multiple one, as a list of one zone; other items are
// ignored.
void CZoneDataDock::SlotSelectableDoubleClicked(ISelectable *pSelectable)
{
    if (pSelectable && pSelectable->GetMask() == CZone::kCategory)
        SlotSelectableDoubleClicked(QVector<ISelectable *>{pSelectable});
}

// The list is taken as a whole or not at all: one null entry or one item that is not a zone leaves
// the dock as it was. The simulation is read from the first entry only.
void CZoneDataDock::SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList)
{
    if (!IsAvailable() || pSelectableList.isEmpty() || !pSelectableList.first())
        return;
    const qint64 simulationId = pSelectableList.first()->GetSimulationId();
    if (SimulationType(simulationId) != kFrisaType)
        return;
    QVector<qint64> ids;
    for (const ISelectable *selectable : pSelectableList) {
        if (!selectable || selectable->GetMask() != CZone::kCategory)
            return;
        ids.append(selectable->GetItemId());
    }
    // Emitted after all checks, so that a rejected selection does not disturb the other docks.
    emit SignalCloseExcept(this);
    m_Selections.Store(simulationId, ids);
    // The comparison respects order: zones 3, 5 picked again as 5, 3 count as a new selection and
    // are refreshed.
    if (simulationId != m_SimulationId || ids != m_ZoneIds) {
        // Called while the ids still name the previous zones, before they are overwritten.
        TellDroppedFrisaValues(*this);
        m_SimulationId = simulationId;
        m_ZoneIds = ids;
        RefreshAll();
    }
    show();
    raise();
    m_pForm->m_pNameE->setFocus(Qt::OtherFocusReason);
}

void CZoneDataDock::SlotSelectableDeleted(ISelectable *pSelectable)
{
    if (!pSelectable || SimulationType(pSelectable->GetSimulationId()) != kFrisaType)
        return;
    const qint64 simulationId = pSelectable->GetSimulationId();
    const qint64 id = pSelectable->GetItemId();
    // The three lists can name items other than the shown zones, so they are checked before the
    // category test below returns for anything that is not a zone.
    if (simulationId == m_SimulationId) {
        if (m_ExclusiveBodyIds.contains(id))
            RefreshExclusiveBodiesTable();
        if (m_PriorityZoneIds.contains(id))
            RefreshInterpolationPriorityTable();
        if (m_SurfaceCutZoneIds.contains(id))
            RefreshSurfaceCutTree();
    }
    if (pSelectable->GetMask() != CZone::kCategory)
        return;
    QVector<qint64> remaining;
    // Remove runs even for a simulation that is not shown, so that its remembered selection does
    // not bring back a deleted zone later. Only the shown simulation goes on to the refresh.
    if (!m_Selections.Remove(simulationId, id, remaining) || simulationId != m_SimulationId)
        return;
    m_ZoneIds = remaining;
    if (remaining.isEmpty())
        m_SimulationId = -1;
    RefreshAll();
}

void CZoneDataDock::SlotRefreshAll()
{
    if (isVisible())
        RefreshAll();
}

// Unlike a change of simulation, closing also forgets the remembered selection. Forget needs the
// current id, so it has to run before the id is reset to -1.
void CZoneDataDock::Close()
{
    TellDroppedFrisaValues(*this);
    m_Selections.Forget(m_SimulationId);
    m_SimulationId = -1;
    m_ZoneIds.clear();
    m_ExclusiveBodyIds.clear();
    m_ExclusiveBodyItems.clear();
    CDockWidget::Close();
}

// Brings back the zones remembered for the simulation. If none are remembered, the dock refreshes
// with id -1 and an empty list.
void CZoneDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    const bool stored = m_Selections.Contains(simulationId);
    const QVector<qint64> zoneIds = m_Selections.Find(simulationId, {});
    // Compares the coming target with the shown one, so a call that changes nothing does not
    // report dropped values.
    if ((stored ? simulationId : -1) != m_SimulationId || zoneIds != m_ZoneIds)
        TellDroppedFrisaValues(*this);
    m_ZoneIds = zoneIds;
    m_SimulationId = stored ? simulationId : -1;
    RefreshAll();
    ISimulation *simulation = FindSimulation(simulationId);
    // Availability is judged by the simulation passed in, not by m_SimulationId, which is -1 for a
    // Frisa simulation that has no remembered zones.
    SetAvailable(simulation && simulation->GetModuleType() == kFrisaType);
    if (!IsAvailable())
        Close();
}

// Emptying the tables deletes their items, while the vectors hold plain pointers to them. Both
// have to be cleared together, or a later lookup would compare against dangling pointers.
void CZoneDataDock::ClearTables()
{
    m_pForm->m_pCutByBodiesTable->setRowCount(0);
    m_ExclusiveBodyIds.clear();
    m_ExclusiveBodyItems.clear();
    m_pForm->m_pInterpolationPriorityTable->setRowCount(0);
    m_PriorityItems.clear();
    m_PriorityZoneIds.clear();
    m_pForm->m_pSurfaceCutTree->clear();
    m_SurfaceCutGroupItems.clear();
    m_SurfaceCutItems.clear();
    m_SurfaceCutZoneIds.clear();
}

// Puts the form into its state without zones. The guard is needed because setting the combo and
// spin boxes fires the same slots as a user's edit.
void CZoneDataDock::ShowNotSelected()
{
    CGuardScope guard(*this);
    CZoneDataDockForm &f = *m_pForm;
    for (QLineEdit *edit : {f.m_pNameE, f.m_pPositionE, static_cast<QLineEdit *>(f.m_pToleranceE), f.m_pGridPathE})
        edit->clear();
    // Index 1 means on. Like level 0 and damping index 2 below, it matches the default that the
    // write slots pass for this setting.
    f.m_pCutByBodiesCB->setCurrentIndex(1);
    f.m_pCutByBodiesTable->setEnabled(true);
    f.m_pApplySurfaceCutCB->setCurrentIndex(0);
    f.m_pSurfaceCutTree->setEnabled(true);
    ClearTables();
    f.m_pMultigridLevelE->setValue(0);
    f.m_pMultigridDampCB->setCurrentIndex(2);
    f.m_pMultigridTable->setRowCount(0);
    f.m_pChangeGridT->show();
    f.m_pChangeGridB->show();
    for (QWidget *widget : {static_cast<QWidget *>(f.m_pChangeCollarT), static_cast<QWidget *>(f.m_pChangeCollarB),
                            static_cast<QWidget *>(f.m_pConvertCollarT), static_cast<QWidget *>(f.m_pConvertCollarB)})
        widget->hide();
    setWindowTitle(NotSelectedTitle(kKind));
    update();
}

// Several zones share one fixed title. An id that no longer resolves is titled like an empty
// selection.
void CZoneDataDock::UpdateTitle()
{
    if (m_ZoneIds.size() > 1) {
        setWindowTitle(Title(kKind, QStringLiteral("Multiple Selection")));
        return;
    }
    ISimulation *simulation = CurrentSimulation();
    const CItem *zone = simulation && m_ZoneIds.size() == 1 ? simulation->FindItem(m_ZoneIds.first(), -1) : nullptr;
    setWindowTitle(zone ? Title(kKind, zone->GetDisplayName()) : NotSelectedTitle(kKind));
}

void CZoneDataDock::on_m_pNameE_editingFinished()
{
    ISimulation *simulation = CurrentSimulation();
    const QString text = m_pForm->m_pNameE->text();
    // The signal also fires when the focus merely leaves the field, so the placeholder of a mixed
    // selection must not be stored as a name. With one zone shown, the same text counts as an
    // ordinary name.
    if (IsGuarded() || m_ZoneIds.isEmpty() || text.isEmpty() || !simulation ||
        (m_ZoneIds.size() > 1 && text == kMultiple))
        return;
    {
        // The inner block ends the bracket before the title is rebuilt from the stored name.
        CEditBracket bracket(*simulation);
        for (qint64 id : m_ZoneIds) {
            if (CItem *zone = simulation->FindItem(id, -1))
                StoreItemName(*m_pForm->m_pNameE, *simulation, *zone, 0);
        }
    }
    UpdateTitle();
}

void CZoneDataDock::on_m_pPositionE_editingFinished()
{
    ISimulation *simulation = CurrentSimulation();
    const QString text = m_pForm->m_pPositionE->text();
    // Unlike the name, an empty position is not stopped here but handed on to StoreItemName.
    if (IsGuarded() || !simulation || (m_ZoneIds.size() != 1 && text == kMultiple))
        return;
    {
        CEditBracket bracket(*simulation);
        for (qint64 id : m_ZoneIds) {
            if (CItem *zone = simulation->FindItem(id, -1))
                StoreItemName(*m_pForm->m_pPositionE, *simulation, *zone, 1);
        }
    }
    UpdateTitle();
}

// The menu belongs to the exclusive bodies table and needs exactly one shown zone. Selecting needs
// marked rows, modifying does not.
void CZoneDataDock::SlotMouseRelease(Qt::MouseButton eButton, qint64 nId)
{
    if (eButton != Qt::RightButton || nId != kExclusiveBodiesTarget || m_ZoneIds.size() != 1)
        return;
    m_pForm->actionSelect_Items->setEnabled(!m_pForm->m_pCutByBodiesTable->selectedItems().isEmpty());
    m_pForm->actionModify_Exclusive_Items->setEnabled(true);
    CItemListTable::Popup({m_pForm->actionSelect_Items, m_pForm->actionModify_Exclusive_Items});
}

void CZoneDataDock::on_actionSelect_Items_triggered()
{
    if (!CurrentSimulation())
        return;
    QVector<qint64> ids;
    for (QTableWidgetItem *item : m_pForm->m_pCutByBodiesTable->selectedItems()) {
        // The two vectors run in parallel: the item found at index 2 stands for the body id at
        // index 2. A selected cell that is not tracked gives -1 and is skipped.
        const int index = m_ExclusiveBodyItems.indexOf(item);
        if (index >= 0)
            ids.append(m_ExclusiveBodyIds.at(index));
    }
    CSelectableManager::Instance()->SelectByItemIds(CWidgetManager::Instance()->GetActiveViewId(), m_SimulationId, ids);
}
