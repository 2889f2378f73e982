// The item panel's selection in step with the selectables, its keys and
// mouse, the drag record and the simulation's refresh and display files.
#include "gui/panels/CItemPanel.h"

#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/UnstoredValues.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/PutCurrentFileFirst.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CTreeWidget.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QMimeData>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>

namespace
{
// Null when no simulation has the id, so callers test the result before they use it.
IModuleInterface *ModuleOfSimulation(qint64 simulationId)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    return simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
}

// Reads the modifier keys at the time of the call, so a slot that needs one answer throughout its
// loop stores it first.
bool ControlIsHeld()
{
    return QApplication::keyboardModifiers() & Qt::ControlModifier;
}

bool IsDisabled(const QTreeWidgetItem *entry)
{
    return !(entry->flags() & Qt::ItemIsEnabled);
}

// What rows without a selectable's new state become.
bool Unselected(const QTreeWidgetItem *)
{
    return false;
}

bool AsItIs(const QTreeWidgetItem *row)
{
    return row->isSelected();
}
} // namespace

// Page 0 of the stack is the category tree, page 1 the hierarchy. setChecked() does not emit
// clicked(), so writing the buttons here does not run their clicked slots again.
void CItemPanel::ShowCategoryView()
{
    m_nShownView = 0;
    m_pTreeStack->setCurrentIndex(0);
    m_pCategoryViewCB->setChecked(true);
    m_pHierarchyViewCB->setChecked(false);
}

void CItemPanel::ShowHierarchyView()
{
    m_nShownView = 1;
    m_pTreeStack->setCurrentIndex(1);
    m_pCategoryViewCB->setChecked(false);
    m_pHierarchyViewCB->setChecked(true);
}

// The choice decides what a click can deselect. With Ctrl, selectables that this panel does not
// list are not visited and keep their state. Without it they are visited too, have no entry, and
// so end up deselected.
QVector<ISelectable *> CItemPanel::VisitedSelectables() const
{
    if (ControlIsHeld())
        return QVector<ISelectable *>(m_Selectables.begin(), m_Selectables.end());
    return CSelectableManager::Instance()->GetSelectableList(m_nViewId, m_nSimulationId);
}

// Does nothing for a selectable the panel does not list. The fields are copied out before the
// trees change, because setSelected() can run selection slots; `listed` is not read after that.
void CItemPanel::SetEntriesSelected(const ISelectable *selectable, bool selected)
{
    const SEntries *listed = EntriesOf(selectable);
    if (!listed)
        return;
    QTreeWidgetItem *entry = listed->category;
    QTreeWidgetItem *node = listed->hierarchy;
    const bool counted = listed->counted;
    const bool before = entry->isSelected();
    // A selection slot run by the change counts everything again itself.
    const int recounts = m_nRecounts;
    entry->setSelected(selected);
    node->setSelected(selected);
    // Compares the entry's state after the call, not the argument, so a request that changes
    // nothing adds nothing. An entry going from unselected to selected adds 1, the reverse adds
    // -1. If m_nRecounts has moved, a full count already holds this change and adding it would
    // count it twice.
    if (counted && recounts == m_nRecounts && entry->isSelected() != before)
        CountEntry(entry, 0, before ? -1 : 1);
}

// Ends a selection change that a slot began by setting m_bSyncing. The flag stays set while the
// views and counts are updated and is cleared before the signal, so that a tree selection changed
// by a receiver is handled as a new change.
void CItemPanel::FinishSelection()
{
    CWidgetManager::Instance()->UpdateViews(m_nViewId, false, true);
    UpdateCategoryCounts(-1);
    m_bSyncing = false;
    emit CSelectableManager::Instance()->SignalSelectionChanged(m_nViewId, m_nSimulationId);
}

// Callers set m_bSyncing first; otherwise the selection changes made here would run the
// itemSelectionChanged slots, which would write the selectables again from half-updated trees.
void CItemPanel::ShowSelection(const QHash<const ISelectable *, bool> &states, const RowState &otherCategoryRows,
                               const RowState &otherHierarchyRows)
{
    const auto rowState = [&states](const QHash<QTreeWidgetItem *, ISelectable *> &map, const RowState &other) {
        // The predicate holds references to the states, the map and the fallback, so it is valid
        // only until ShowSelection returns.
        return [&states, &map, &other](const QTreeWidgetItem *row) {
            // A heading or group has no selectable in the map, so the lookup uses null, finds no
            // state and falls to `other`. The same happens to an entry whose selectable was not
            // visited. The const_cast only matches the map's key type; the row is not changed.
            const auto found = states.constFind(map.value(const_cast<QTreeWidgetItem *>(row)));
            return found != states.constEnd() ? found.value() : other(row);
        };
    };
    m_pCategoryTreeList->SelectExactly(rowState(m_CategoryMap, otherCategoryRows));
    m_pHierarchyTreeList->SelectExactly(rowState(m_HierarchyMap, otherHierarchyRows));
}

// Carries a selection made in the category tree to the selectables and then to both trees. The
// states are collected in full before ShowSelection touches a tree, since the loop still reads the
// rows' selection.
void CItemPanel::on_m_pCategoryTreeList_itemSelectionChanged()
{
    if (m_bSyncing)
        return;
    m_bSyncing = true;
    const bool control = ControlIsHeld();
    QHash<const ISelectable *, bool> states;
    for (ISelectable *selectable : VisitedSelectables()) {
        const QTreeWidgetItem *entry = FindCategoryEntry(selectable);
        bool state = false;
        if (entry) {
            // A selected parent chooses its direct children: with a group of three entries
            // selected, all three get chosen. Without Ctrl the disabled ones among them are left
            // out; with Ctrl a disabled entry that is selected stays so.
            const bool chosen = entry->isSelected() || (entry->parent() && entry->parent()->isSelected());
            state = control ? chosen : chosen && !IsDisabled(entry);
        }
        selectable->SetSelected(state);
        states.insert(selectable, state);
    }
    // The headings (the top rows) are deselected, the groups keep theirs.
    ShowSelection(states, [](const QTreeWidgetItem *row) { return row->parent() && row->isSelected(); }, Unselected);
    FinishSelection();
}

// Clicking a heading selects all visited selectables of exactly that category. Clicks on groups
// and entries are not found among the headings and return at once.
void CItemPanel::on_m_pCategoryTreeList_itemClicked(QTreeWidgetItem *item, int)
{
    const int headingIndex = m_CategoryHeadings.indexOf(item);
    if (headingIndex < 0)
        return;
    // m_Categories and m_CategoryHeadings run in parallel, so an index into one is valid for the
    // other.
    const qint64 category = m_Categories.at(headingIndex);
    const IModuleInterface *module = ModuleOfSimulation(m_nSimulationId);
    // All bits of the category must be checked, not just some. For category 6 a checked mask of 2
    // leaves 2, which differs from 6, and the click does nothing; a mask of 7 leaves 6 and it goes
    // on.
    if (!module || (category & module->GetCheckedCategoryMask(m_nSimulationId)) != category)
        return;
    m_bSyncing = true;
    const bool control = ControlIsHeld();
    QHash<const ISelectable *, bool> states;
    for (ISelectable *selectable : VisitedSelectables()) {
        const QTreeWidgetItem *entry = FindCategoryEntry(selectable);
        bool state = false;
        // The mask must equal the category; sharing a bit is not enough. Such a selectable is
        // selected even if it has no entry here, while the others can only keep the selection
        // their entry shows.
        if (selectable->GetMask() == category)
            state = true;
        else if (entry)
            state = entry->isSelected() && (control || !IsDisabled(entry));
        selectable->SetSelected(state);
        states.insert(selectable, state);
    }
    ShowSelection(states, AsItIs, Unselected);
    FinishSelection();
}

// The counterpart for the hierarchy tree. Here a selected parent does not choose its children;
// only the entry's own selection counts. Rows without a new state keep theirs in this tree and are
// deselected in the category tree.
void CItemPanel::on_m_pHierarchyTreeList_itemSelectionChanged()
{
    if (m_bSyncing)
        return;
    m_bSyncing = true;
    const bool control = ControlIsHeld();
    QHash<const ISelectable *, bool> states;
    for (ISelectable *selectable : VisitedSelectables()) {
        const QTreeWidgetItem *entry = FindHierarchyEntry(selectable);
        const bool state = entry && entry->isSelected() && (control || !IsDisabled(entry));
        selectable->SetSelected(state);
        states.insert(selectable, state);
    }
    ShowSelection(states, Unselected, AsItIs);
    FinishSelection();
}

// Works in the opposite direction to the slots: the selectables' flags are read and the trees
// follow. It neither writes the selectables nor emits SignalSelectionChanged, so it starts no
// further round of selection changes.
void CItemPanel::ResetSelection()
{
    m_bSyncing = true;
    QHash<const ISelectable *, bool> states;
    states.reserve(int(m_Entries.size()));
    for (const ISelectable *selectable : m_Selectables)
        states.insert(selectable, selectable->IsSelected());
    ShowSelection(states, Unselected, Unselected);
    UpdateCategoryCounts(-1);
    m_bSyncing = false;
}

void CItemPanel::UpdateHighlight(ISelectable *pSelectable)
{
    const SEntries *listed = EntriesOf(pSelectable);
    const auto *s = dynamic_cast<const CSelectable *>(pSelectable);
    if (!listed || !s)
        return;
    // The selectable may have more columns than the tree shows: with 5 against 3, only columns 0
    // to 2 are written.
    const qint64 columns = qMin<qint64>(s->GetColumnCount(), m_pCategoryTreeList->columnCount());
    for (QTreeWidgetItem *entry : {listed->category, listed->hierarchy}) {
        for (qint64 column = 0; column < columns; ++column) {
            // Starts from the entry's present font, so that only the weight changes.
            QFont font = entry->font(int(column));
            font.setWeight(pSelectable->IsHighlighted() ? QFont::Bold : QFont::Normal);
            entry->setFont(int(column), font);
        }
    }
}

void CItemPanel::ApplyCategoryMask()
{
    const IModuleInterface *module = ModuleOfSimulation(m_nSimulationId);
    // Without a module no category counts as checked.
    const qint64 mask = module ? module->GetCheckedCategoryMask(m_nSimulationId) : 0;
    for (const ISelectable *selectable : m_Selectables) {
        const Qt::ItemFlags flags = EntryFlags(selectable->GetMask(), mask);
        // Relies on every selectable in m_Selectables having its record in m_Entries; code that
        // adds or removes one must keep both in step.
        const SEntries *listed = EntriesOf(selectable);
        listed->category->setFlags(flags);
        listed->hierarchy->setFlags(flags);
    }
}

void CItemPanel::SlotMouseRelease(Qt::MouseButton eButton, qint64)
{
    if (eButton == Qt::RightButton)
        emit SignalPopupMenu();
}

// The passed items are not used. What goes is the simulation's own selection in this view, which
// the selection slots keep in step with the trees. CanDelete is asked before BeginEdit, so a
// refused deletion opens no edit.
void CItemPanel::SlotDeleteItem(QList<QTreeWidgetItem *>, qint64)
{
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    if (!simulation || !simulation->CanDelete(m_nViewId))
        return;
    // One undo step, as Edit > Delete makes.
    simulation->BeginEdit();
    simulation->DeleteSelection(m_nViewId);
    simulation->EndEdit(false);
}

void CItemPanel::SlotEnterPressed()
{
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    if (simulation && simulation->CanModifySelection(m_nViewId))
        simulation->ModifySelection(m_nViewId);
}

// Headings and groups have no selectable in the map, so a double click on them does nothing here,
// as on a disabled entry.
void CItemPanel::DoubleClick(QTreeWidgetItem *item, const QHash<QTreeWidgetItem *, ISelectable *> &map)
{
    ISelectable *selectable = map.value(item);
    if (selectable && !IsDisabled(item))
        selectable->DoubleClicked();
}

void CItemPanel::on_m_pCategoryTreeList_itemDoubleClicked(QTreeWidgetItem *item, int)
{
    DoubleClick(item, m_CategoryMap);
}

void CItemPanel::on_m_pHierarchyTreeList_itemDoubleClicked(QTreeWidgetItem *item, int)
{
    DoubleClick(item, m_HierarchyMap);
}

void CItemPanel::on_m_pRefreshSimulationB_clicked()
{
    if (!CSimulationManager::Instance()->FindSimulation(m_nSimulationId))
        return;
    // The docks show the simulation's values again in place of a marked
    // text, which the user hears of.
    const qint64 simulationId = m_nSimulationId;
    // The callback captures the id and not the panel, and looks the module up when it runs, so it
    // does not depend on the panel's state during the reload. The docks are refreshed after the
    // reload so that they read the new values.
    TellValuesDroppedBy(nullptr, QStringLiteral("Refresh Simulation"), simulationId, [simulationId] {
        if (IModuleInterface *module = ModuleOfSimulation(simulationId))
            module->Reload(simulationId);
        if (QObject *window = CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType))
            QMetaObject::invokeMethod(window, "SignalRefreshDockWidgets");
    });
}

// Tries a plain reload first. Failing that, it offers the display files found below the
// simulation's directory, or a file dialog if there are none, and loads the chosen one.
void CItemPanel::on_m_pDispFilesB_clicked()
{
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    if (!simulation)
        return;
    if (simulation->ReloadData()) {
        simulation->RedrawAllViews();
        return;
    }
    // Both ids are copied before a dialog opens, so that the simulation can be looked up again
    // afterwards and the view stays the one the user started from.
    const qint64 simulationId = m_nSimulationId;
    const qint64 viewId = m_nViewId;
    const QString directory = simulation->GetString("Directory", QString());
    QStringList paths;
    if (!directory.isEmpty()) {
        QDirIterator found(directory, QStringList{"*.disp"}, QDir::Files, QDirIterator::Subdirectories);
        while (found.hasNext())
            paths.append(found.next());
        std::sort(paths.begin(), paths.end());
    }
    IPromptService &prompts = IPromptService::Instance();
    QString chosen;
    if (paths.isEmpty()) {
        CPreferences &preferences = CPreferences::Instance();
        chosen = prompts.GetOpenFileName(nullptr, "Select Display File",
                                         directory.isEmpty() ? preferences.GetRecentDirectory() : directory,
                                         "Display Files (*.disp);;All Files (*)");
        if (chosen.isEmpty())
            return;
        // Reached only with a chosen file, so cancelling leaves the stored recent directory as it
        // was.
        preferences.SetRecentDirectory(QFileInfo(chosen).absolutePath());
        preferences.Save(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    } else {
        // Gives descending order by full path, compared as text: run1, run10, run2 becomes run2,
        // run10, run1.
        std::reverse(paths.begin(), paths.end());
        QStringList names;
        for (const QString &path : paths)
            names.append(QFileInfo(path).fileName());
        IPromptService::SListChoice choice;
        choice.title = "Select Display File";
        choice.header = "Available Display Files";
        choice.selectionMode = QAbstractItemView::SingleSelection;
        // Takes both lists together, because the row picked in the dialog is used as an index into
        // `paths`. The rows and tool tips are copied from the lists only after this call, so that
        // names, tips and paths agree.
        choice.boldRow = PutCurrentFileFirst(paths, names, simulation->GetDisplayFile());
        choice.rows = names;
        choice.toolTips = paths;
        choice.preselectedRows = {0};
        choice.cancelText = "Skip";
        const bool accepted = prompts.ChooseFromList(nullptr, choice);
        // The dialog may have outlived the simulation.
        simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
        if (!simulation)
            return;
        // Skipping loads nothing but still redraws the simulation and fits the view.
        if (!accepted) {
            simulation->RedrawAllViews();
            CWidgetManager::Instance()->FitView(viewId);
            return;
        }
        // No selected row gives -1, which the range check below rejects.
        const qint64 row = choice.selectedRows.value(0, -1);
        if (row < 0 || row >= paths.size())
            return;
        chosen = paths.at(int(row));
    }
    // Needed for the file dialog branch, which has not looked the simulation up since its dialog
    // closed.
    simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    if (!simulation)
        return;
    simulation->BeginEdit();
    simulation->LoadDisplayFile(chosen, viewId);
    simulation->EndEdit(false);
    simulation->RedrawAllViews();
}

QMimeData *CItemPanel::CreateTreeMimeData(qint64 nTreeId, const QList<QTreeWidgetItem *> &items)
{
    // Any id other than kCategoryTreeId reads the hierarchy map.
    const QHash<QTreeWidgetItem *, ISelectable *> &map = nTreeId == kCategoryTreeId ? m_CategoryMap : m_HierarchyMap;
    SSelectableDragRecord record;
    record.marker = -1;
    record.viewId = m_nViewId;
    record.simulationId = m_nSimulationId;
    for (QTreeWidgetItem *item : items) {
        if (const ISelectable *selectable = map.value(item)) {
            // The three lists are parallel: position n in each describes the same selectable.
            // Headings and groups are passed over, so dragging only those gives a record with
            // empty lists, not a null result.
            record.itemIds.append(selectable->GetItemId());
            record.masks.append(selectable->GetMask());
            record.serials.append(selectable->GetSerial());
        }
    }
    // Has no owner here; the caller takes it over.
    auto *data = new QMimeData();
    data->setData(SSelectableDragRecord::kMimeType, record.ToBytes());
    return data;
}

namespace
{
IItemPanel *MakeItemPanel(qint64 viewId, qint64 simulationId)
{
    auto *panel = new CItemPanel(nullptr);
    // The ids come before Rebuild, which builds headings for the simulation's module. Following
    // the selectables comes last, when the trees are ready to take new entries.
    panel->SetViewId(viewId);
    panel->SetSimulationId(simulationId);
    panel->Rebuild();
    panel->FollowSelectables();
    return panel;
}

// Constructed during static initialisation, it hands the maker to IItemPanel, so that panels can
// be made through that interface without naming CItemPanel.
const IItemPanel::Installation kMakerInstallation(&MakeItemPanel);
} // namespace
