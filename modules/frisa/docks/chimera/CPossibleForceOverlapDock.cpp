/*
 * Searches a Frisa simulation for pairs of zones that might need a force overlap, lists them,
 * previews the selected ones in the views and turns them into real force overlaps. The candidates
 * live in the simulation, not in the dock: a search replaces them there, and FillList then
 * rebuilds one row per candidate. Row n therefore stands for candidate n, and the selection and
 * create handlers rely on this and check it with RowsMatchList before they index by row. A change
 * of view or simulation resets the list, the filter and the zone subset before the refill.
 */
#include "modules/frisa/docks/chimera/CPossibleForceOverlapDock.h"

#include "ui_CPossibleForceOverlapDock.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "gui/dialogs/CCheckList.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/model/chimera/CForcing.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

#include <QApplication>

namespace
{
// The object is built during static initialization, when no widget may exist yet, so it gets a
// function that makes the dock later instead of the dock itself.
const SFrisaDockInstallation kInstallation(FrisaDock_e::PossibleForceOverlap,
                                           []() -> CDockWidget * { return new CPossibleForceOverlapDock(); });

QVector<qint64> ZoneIds(const ISimulation &simulation)
{
    QVector<qint64> ids;
    for (const CItem *zone : simulation.GetItemList(CZone::kItemType))
        ids.append(zone->GetId());
    return ids;
}
} // namespace

CPossibleForceOverlapDock::CPossibleForceOverlapDock(QWidget *parent)
    : CFrisaItemDock(parent), m_pUi(new Ui::CPossibleForceOverlapDock)
{
    m_pUi->setupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    m_pUi->m_pForcingList->setColumnCount(2);
    m_pUi->m_pForcingList->setHeaderLabels({QStringLiteral("Force Overlap"), QString()});
    m_pUi->m_pZonesSubSetCB->setChecked(false);
    m_pUi->m_pCreateB->setEnabled(false);
    hide();
}

// Defaulted here because the header only forward-declares the Ui class, and unique_ptr needs the
// complete type to delete it.
CPossibleForceOverlapDock::~CPossibleForceOverlapDock() = default;

// Null both when no simulation has the id and when it is not a Frisa simulation, so callers need
// just one check.
CFrisaSimulation *CPossibleForceOverlapDock::CurrentSimulation() const
{
    return dynamic_cast<CFrisaSimulation *>(FindSimulation(m_nSimulationId));
}

// The same view and simulation keep the filter and the zone subset. Close sets both ids to -1, so
// the next call after it takes the other branch and starts afresh even for the same simulation.
void CPossibleForceOverlapDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    ISimulation *simulation = FindSimulation(simulationId);
    if (!simulation || simulation->GetModuleType() != kFrisaType) {
        SetAvailable(false);
        Close();
        return;
    }
    SetAvailable(true);
    if (viewId == m_nViewId && simulationId == m_nSimulationId) {
        if (CFrisaSimulation *frisa = CurrentSimulation())
            frisa->DropStaleForceOverlapCandidates();
    } else {
        // The rows go first, so the textChanged signal that clearing the filter sends below finds
        // nothing to hide or show.
        m_pUi->m_pForcingList->clear();
        m_nViewId = viewId;
        m_nSimulationId = simulationId;
        m_pUi->m_pFilterE->clear();
        // The subset starts as the zones present now. Zones made later join it only when the user
        // picks them in the check list or the dock is bound anew.
        m_ZoneSubset = ZoneIds(*simulation);
        m_bSubsetOn = false;
        m_pUi->m_pZonesSubSetCB->setChecked(false);
    }
    SlotRefreshData();
}

void CPossibleForceOverlapDock::SlotRefreshAll()
{
    SlotRefreshData();
}

void CPossibleForceOverlapDock::SlotRefreshData()
{
    if (CurrentSimulation()) {
        m_pUi->m_pSearchB->setEnabled(true);
        FillList();
    } else {
        m_pUi->m_pForcingList->clear();
        m_pUi->m_pSearchB->setEnabled(false);
        m_pUi->m_pCreateB->setEnabled(false);
    }
}

// An empty filter lets every row through. Otherwise either zone name may contain the text, in
// upper or lower case: "wing" keeps the row "Left Wing" / "Tail".
bool CPossibleForceOverlapDock::Matches(const QTreeWidgetItem &row) const
{
    const QString filter = m_pUi->m_pFilterE->text();
    return filter.isEmpty() || row.text(0).contains(filter, Qt::CaseInsensitive) ||
           row.text(1).contains(filter, Qt::CaseInsensitive);
}

// Rebuilds the rows from scratch, so the former selection is lost. Clearing the tree deletes its
// row items, so no pointer to a row may be kept across a call.
void CPossibleForceOverlapDock::FillList()
{
    m_pUi->m_pForcingList->clear();
    CFrisaSimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    // One row per suggestion, so that the rows keep the list's positions.
    simulation->DropStaleForceOverlapCandidates();
    CGuardScope guard(*this);
    for (const std::unique_ptr<CForcing> &candidate : simulation->GetForceOverlapCandidates()) {
        const CItem *first = simulation->FindItem(candidate->GetSideZoneId(0), -1);
        const CItem *second = simulation->FindItem(candidate->GetSideZoneId(1), -1);
        // A candidate whose zone cannot be found gets no row. The row count then falls short of
        // the candidate count, which RowsMatchList notices.
        if (!first || !second)
            continue;
        // The tree owns the new row. Hiding works only for an item that is already in a tree, so
        // the filter is applied after the insertion.
        auto *row = new QTreeWidgetItem(m_pUi->m_pForcingList, {first->GetDisplayName(), second->GetDisplayName()});
        row->setHidden(!Matches(*row));
    }
}

// Rows are hidden rather than removed, so each keeps its index and still points to its candidate.
void CPossibleForceOverlapDock::on_m_pFilterE_textChanged(const QString &)
{
    if (IsGuarded())
        return;
    QTreeWidget *list = m_pUi->m_pForcingList;
    for (int n = 0; n < list->topLevelItemCount(); ++n)
        list->topLevelItem(n)->setHidden(!Matches(*list->topLevelItem(n)));
}

// Compares the counts only, which is enough to catch a skipped row: 5 candidates with one skipped
// give 4 rows, 4 differs from 5, and the handlers refuse to map rows to candidates.
bool CPossibleForceOverlapDock::RowsMatchList(const CFrisaSimulation &simulation) const
{
    return size_t(m_pUi->m_pForcingList->topLevelItemCount()) == simulation.GetForceOverlapCandidates().size();
}

void CPossibleForceOverlapDock::on_m_pSearchB_clicked()
{
    const double angle = m_pUi->m_pAngleToleranceE->value();
    // An empty field means the default shown as its placeholder, which goes through the same
    // parsing. Zero is accepted; negative or unreadable text ends the search before the question
    // is asked.
    QString text = m_pUi->m_pDistanceToleranceE->text();
    if (text.isEmpty())
        text = m_pUi->m_pDistanceToleranceE->placeholderText();
    bool parsed = false;
    const double distance = text.toDouble(&parsed);
    if (!parsed || distance < 0.0) {
        IPromptService::Instance().Critical(nullptr, QStringLiteral("Invalid Data"),
                                            QStringLiteral("The entered distance tolerance is not valid"));
        return;
    }
    CFrisaSimulation *simulation = CurrentSimulation();
    if (!simulation)
        return;
    if (IPromptService::Instance().Question(
            nullptr, QStringLiteral("Search Duration"),
            QStringLiteral("This action might require a significant amount of time\nContinue?"),
            QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes) == QMessageBox::No)
        return;
    // Events are processed once so that the closed prompt and the wait cursor are painted before
    // the search blocks the event loop.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QApplication::processEvents();
    // Clearing the selection runs the selection handler, which hides the previews of the old
    // candidates. This must come before the search, while the rows still match the candidates.
    m_pUi->m_pForcingList->clearSelection();
    // With the subset off an empty list is passed and the search covers all zones.
    simulation->SearchPossibleForceOverlaps(angle, distance, m_bSubsetOn ? m_ZoneSubset : QVector<qint64>());
    FillList();
    QApplication::restoreOverrideCursor();
}

void CPossibleForceOverlapDock::on_m_pForcingList_itemSelectionChanged()
{
    CFrisaSimulation *simulation = CurrentSimulation();
    if (!simulation || !RowsMatchList(*simulation)) {
        m_pUi->m_pCreateB->setEnabled(false);
        return;
    }
    const auto &candidates = simulation->GetForceOverlapCandidates();
    bool any = false;
    // Goes through all candidates, not just the selected ones, so that a row that has just been
    // deselected also has its preview hidden. The views are redrawn once, after the loop.
    for (int n = 0; n < int(candidates.size()); ++n) {
        const bool selected = m_pUi->m_pForcingList->topLevelItem(n)->isSelected();
        any = any || selected;
        for (ISelectable *selectable : CSelectableManager::Instance()->GetItemSelectables(
                 -1, m_nSimulationId, candidates[size_t(n)]->GetId(), -1)) {
            selectable->SetVisible(selected, false);
            selectable->SetSelected(selected);
        }
    }
    m_pUi->m_pCreateB->setEnabled(any);
    simulation->RedrawAllViews();
}

// The selected row numbers are passed on as candidate positions, hence the check of the rows
// first. A selected row counts even while the filter hides it.
void CPossibleForceOverlapDock::on_m_pCreateB_clicked()
{
    CFrisaSimulation *simulation = CurrentSimulation();
    if (!simulation || !RowsMatchList(*simulation))
        return;
    QVector<int> rows;
    for (int n = 0; n < m_pUi->m_pForcingList->topLevelItemCount(); ++n) {
        if (m_pUi->m_pForcingList->topLevelItem(n)->isSelected())
            rows.append(n);
    }
    if (rows.isEmpty())
        return;
    {
        // One undo step for all the new force overlaps.
        CEditBracket bracket(*simulation);
        simulation->AcceptForceOverlapCandidates(rows, 1, 2);
    }
    // The bracket above has closed by now, so the edit is complete before the rows are rebuilt.
    // The rebuilt list has no selection, so the create button goes off as well.
    FillList();
    m_pUi->m_pCreateB->setEnabled(false);
    simulation->RedrawAllViews();
}

// Connected to clicked, which setChecked does not send, so resetting the box in code never opens
// the dialog. Unchecking only turns the subset off; the chosen zones stay stored for the next
// time.
void CPossibleForceOverlapDock::on_m_pZonesSubSetCB_clicked(bool checked)
{
    CWidgetManager *widgets = CWidgetManager::Instance();
    const qint64 simulationId = widgets->GetActiveSimulationId();
    const qint64 viewId = widgets->GetActiveViewId();
    const ISimulation *simulation = FindSimulation(simulationId);
    if (!simulation)
        return;
    m_bSubsetOn = checked;
    if (!checked)
        return;
    CCheckList list;
    list.setWindowTitle(QStringLiteral("Possible Force Overlap"));
    // The check list works with selectables of one view while the subset holds item ids, so the
    // ids are converted on the way in and back again on the way out.
    list.FillWithSimulationSelectables(true, simulationId, viewId, QStringLiteral("Select Zones' Subset To Examine"),
                                       {CZone::kCategory}, simulation->GetMainSelectableIds(m_ZoneSubset, viewId), {});
    // Cancelling keeps the former subset, and the subset stays switched on.
    if (list.exec() == QDialog::Accepted)
        m_ZoneSubset = simulation->GetItemIdsOfSelectables(list.GetResult(), viewId);
}

// The selection is cleared while the simulation id is still set, because the selection handler
// needs it to find the previews it hides. With the id already at -1 they would stay visible.
void CPossibleForceOverlapDock::Close()
{
    m_pUi->m_pForcingList->clearSelection();
    m_nSimulationId = -1;
    m_nViewId = -1;
    hide();
}
