/*
 * Lists the selectables of one view and simulation in two trees at once, by category and by
 * parent. Rebuild empties both trees, makes the headings in the module's order and feeds the
 * existing selectables through SlotSelectableCreated, which also takes later ones. m_Entries leads
 * from a selectable to its tree items, m_CategoryMap and m_HierarchyMap lead back, and adding or
 * deleting must change them together. Counts are kept by difference as entries come, go or change
 * group, while the filter hides items without removing them. The view and simulation ids must be
 * set before Rebuild.
 */
#include "gui/panels/CItemPanel.h"

#include "core/items/ISelectable.h"
#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/PutCurrentFileFirst.h"
#include "foundation/ThemedIcon.h"
#include "foundation/VisibleControls.h"
#include "gui/widgets/CTreeWidget.h"
#include "gui/widgets/fitting/CElidedLabel.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

#include <algorithm>


namespace
{
// The plain name is kept apart from the shown text, which carries counts and passes through
// VisibleControls. Group lookup, sorting and filtering read this role.
constexpr int kGroupNameRole = Qt::UserRole;
// Set to 1 on group items. Headings and entries have no data here, which reads as 0, so IsGroup
// can tell them apart.
constexpr int kGroupRole = Qt::UserRole + 1;
const Qt::ItemFlags kHeadingFlags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
const Qt::ItemFlags kEnabledEntryFlags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
// Without ItemIsEnabled the user cannot pick the entry, but it stays in the tree and in the
// counts.
const Qt::ItemFlags kDisabledEntryFlags = Qt::ItemIsSelectable | Qt::ItemIsDragEnabled;

const CSelectable *AsSelectable(const ISelectable *selectable)
{
    return dynamic_cast<const CSelectable *>(selectable);
}

// A selectable that is no CSelectable gets order 0 and so sorts ahead of positive orders.
qint64 ItemOrderOf(const ISelectable *selectable)
{
    const CSelectable *s = AsSelectable(selectable);
    return s ? s->GetItemOrder() : 0;
}

bool IsGroup(const QTreeWidgetItem *item)
{
    return item && item->data(0, kGroupRole).toInt() == 1;
}

// Null without a simulation, so a failed FindSimulation can be passed straight in and the caller
// tests one result.
IModuleInterface *ModuleOf(const ISimulation *simulation)
{
    return simulation ? FindModuleByType(GetModuleRegistry(), simulation->GetModuleType()) : nullptr;
}
} // namespace

CItemPanel::CItemPanel(QWidget *parent) : IItemPanel(parent)
{
    BuildForm();
    CPreferences::Instance().ApplyFontIncrease(this, true);
    // The window is handled as a plain QObject, so the slot is connected by its text. Asking the
    // meta object first avoids Qt's run-time warning when the window has no such slot.
    if (QObject *window = CWidgetManager::Instance()->Find(CWidgetManager::MainWindowType)) {
        if (window->metaObject()->indexOfSlot("SlotPopupMenu()") >= 0)
            connect(this, SIGNAL(SignalPopupMenu()), window, SLOT(SlotPopupMenu()));
    }
}

CItemPanel::~CItemPanel()
{
    // The ids let a receiver tell which view and simulation lost their panel without asking the
    // panel, which is already being destroyed.
    emit SignalDeleted(m_nViewId, m_nSimulationId);
}

// The object names matter: connectSlotsByName pairs them with slot names, so renaming m_pFilterE
// here alone would leave on_m_pFilterE_textChanged unconnected.
void CItemPanel::BuildForm()
{
    setObjectName("CItemPanel");
    setWindowTitle("Form");
    resize(350, 527);
    auto *categoryAction = new QAction("Category View", this);
    categoryAction->setObjectName("actionCategory_View");
    connect(categoryAction, &QAction::triggered, this, &CItemPanel::ShowCategoryView);
    auto *hierarchyAction = new QAction("Hierarchy View", this);
    hierarchyAction->setObjectName("actionHierarchy_View");
    connect(hierarchyAction, &QAction::triggered, this, &CItemPanel::ShowHierarchyView);

    auto *layout = new QGridLayout(this);
    layout->setObjectName("gridLayout");
    m_pSimulationActionsRow = new QWidget(this);
    m_pSimulationActionsRow->setObjectName("m_pSimulationActionsRow");
    auto *row = new QHBoxLayout(m_pSimulationActionsRow);
    row->setObjectName("horizontalLayout");
    row->setSpacing(4);
    row->setContentsMargins(0, 0, 0, 0);
    const auto boldLabel = [this](const char *name, const char *text) {
        // Cut with "…" and a tool tip of the whole when the panel is narrow.
        auto *label = new CElidedLabel(text, m_pSimulationActionsRow);
        label->setObjectName(name);
        QFont font = label->font();
        font.setBold(true);
        label->setFont(font);
        return label;
    };
    const auto flatButton = [this](const char *name, const char *icon, const char *toolTip) {
        auto *button = new QPushButton(m_pSimulationActionsRow);
        button->setObjectName(name);
        button->setFlat(true);
        button->setFixedWidth(29);
        button->setIcon(ThemedIcon(icon));
        button->setToolTip(toolTip);
        return button;
    };
    m_pRefreshSimulationT = boldLabel("m_pRefreshSimulationT", "Refresh Simulation");
    m_pRefreshSimulationB =
        flatButton("m_pRefreshSimulationB", ":/Icons/refresh.png", "Refresh the simulations' results");
    m_pDispFilesT = boldLabel("m_pDispFilesT", "Display Files");
    m_pDispFilesB = flatButton("m_pDispFilesB", ":/Icons/display.png", "Load display file");
    // The row starts hidden; SetSimulationId shows these widgets when the simulation's module can
    // reload it.
    for (QWidget *widget : ActionRowWidgets()) {
        row->addWidget(widget);
        widget->hide();
    }
    row->addStretch(1);
    layout->addWidget(m_pSimulationActionsRow, 0, 0, 1, 3);

    auto *viewLabel = new QLabel("View:", this);
    viewLabel->setObjectName("label");
    QFont bold = viewLabel->font();
    bold.setBold(true);
    viewLabel->setFont(bold);
    layout->addWidget(viewLabel, 1, 0);
    m_pCategoryViewCB = new QRadioButton("Category", this);
    m_pCategoryViewCB->setObjectName("m_pCategoryViewCB");
    m_pCategoryViewCB->setChecked(true);
    layout->addWidget(m_pCategoryViewCB, 1, 1);
    m_pHierarchyViewCB = new QRadioButton("Hierarchy", this);
    m_pHierarchyViewCB->setObjectName("m_pHierarchyViewCB");
    layout->addWidget(m_pHierarchyViewCB, 1, 2);
    m_pFilterE = new QLineEdit(this);
    m_pFilterE->setObjectName("m_pFilterE");
    m_pFilterE->setClearButtonEnabled(true);
    m_pFilterE->setPlaceholderText("Filter");
    layout->addWidget(m_pFilterE, 2, 0, 1, 3);

    m_pTreeStack = new QStackedWidget(this);
    m_pTreeStack->setObjectName("m_pTreeStack");
    // A page is appended to the stack by each call, so the order of the two calls below sets the
    // indexes: category 0, hierarchy 1.
    const auto page = [this](const char *name, const char *layoutName, const char *treeName) {
        auto *widget = new QWidget();
        widget->setObjectName(name);
        auto *pageLayout = new QGridLayout(widget);
        pageLayout->setObjectName(layoutName);
        pageLayout->setContentsMargins(0, 0, 0, 0);
        auto *tree = new CTreeWidget(widget);
        tree->setObjectName(treeName);
        pageLayout->addWidget(tree, 0, 0);
        m_pTreeStack->addWidget(widget);
        return tree;
    };
    m_pCategoryTreeList = page("m_pCategoryPage", "gridLayout_2", "m_pCategoryTreeList");
    m_pHierarchyTreeList = page("m_pHierarchyPage", "gridLayout_3", "m_pHierarchyTreeList");
    for (CTreeWidget *tree : {m_pCategoryTreeList, m_pHierarchyTreeList}) {
        QFont font = tree->font();
        font.setPointSize(9);
        tree->setFont(font);
        tree->setColumnCount(2);
        tree->setEditTriggers(QAbstractItemView::EditKeyPressed);
        tree->setDragEnabled(true);
        tree->setDragDropOverwriteMode(false);
        tree->setDefaultDropAction(Qt::IgnoreAction);
        tree->setAlternatingRowColors(false);
        tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
        tree->setSortingEnabled(false);
        tree->setAnimated(true);
        tree->setExpandsOnDoubleClick(false);
        tree->header()->setCascadingSectionResizes(true);
        tree->header()->setDefaultSectionSize(200);
        tree->header()->setStretchLastSection(true);
    }
    m_pCategoryTreeList->setDragDropMode(QAbstractItemView::DragOnly);
    m_pHierarchyTreeList->setDragDropMode(QAbstractItemView::DragDrop);
    layout->addWidget(m_pTreeStack, 3, 0, 1, 3);
    m_pTreeStack->setCurrentIndex(1);
    // Has to follow the creation and naming of the children, since Qt searches for them now and
    // not later.
    QMetaObject::connectSlotsByName(this);
}

// Building the row and showing it share this list, so a widget added here is laid out, hidden at
// first and switched with the others.
QList<QWidget *> CItemPanel::ActionRowWidgets() const
{
    return {m_pRefreshSimulationT, m_pRefreshSimulationB, m_pDispFilesT, m_pDispFilesB};
}

// The id is stored even when no simulation has it. The action row is then hidden, just as for a
// module that cannot reload.
void CItemPanel::SetSimulationId(qint64 simulationId)
{
    m_nSimulationId = simulationId;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    IModuleInterface *module = ModuleOf(simulation);
    const bool reloadable = module && module->CanReload(simulationId);
    for (QWidget *widget : ActionRowWidgets())
        widget->setVisible(reloadable);
}

void CItemPanel::SetupTree(CTreeWidget *tree, qint64 id)
{
    tree->m_nId = id;
    tree->setHeaderLabels({"Simulation Items", QString()});
    tree->header()->show();
    CPreferences::Instance().ApplyFontIncreaseToTreeHeader(tree, true);
    // Without its simulation the tree gets its id and header, but no drag supplier and no
    // connections.
    if (!CSimulationManager::Instance()->FindSimulation(m_nSimulationId))
        return;
    // Takes back the DragDrop mode that BuildForm gave the hierarchy tree, so its nodes are
    // neither dragged nor dropped on.
    if (tree == m_pHierarchyTreeList)
        tree->setDragDropMode(QAbstractItemView::NoDragDrop);
    tree->m_pDragSupplier = this;
    // Rebuild runs this again on the same trees. Without UniqueConnection, a key press or click
    // would call its slot once more after every rebuild.
    connect(tree, &CTreeWidget::SignalDeleteItem, this, &CItemPanel::SlotDeleteItem, Qt::UniqueConnection);
    connect(tree, &CTreeWidget::SignalMouseRelease, this, &CItemPanel::SlotMouseRelease, Qt::UniqueConnection);
    connect(tree, &CTreeWidget::SignalEnterPressed, this, &CItemPanel::SlotEnterPressed, Qt::UniqueConnection);
}

void CItemPanel::Rebuild()
{
    m_bSyncing = true;
    // Clearing a non-empty filter runs the text slot at once, and that slot uses the stored item
    // pointers. It therefore comes first, while the lists and trees still match; after the trees
    // are cleared those pointers would dangle.
    m_pFilterE->clear();
    m_Categories.clear();
    m_CategoryHeadings.clear();
    m_Selectables.clear();
    m_Entries.clear();
    m_Groups.clear();
    m_UnsortedGroups.clear();
    m_Counts.clear();
    m_StaleGroups.clear();
    m_CategoryMap.clear();
    m_HierarchyMap.clear();
    m_pCategoryTreeList->clear();
    m_pHierarchyTreeList->clear();
    SetupTree(m_pCategoryTreeList, kCategoryTreeId);
    SetupTree(m_pHierarchyTreeList, kHierarchyTreeId);
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    if (IModuleInterface *module = ModuleOf(simulation)) {
        // Categories without entries get a heading too, so the tree shows the module's whole list
        // from the start.
        for (qint64 category : module->GetItemTypes(m_nSimulationId))
            InsertHeading(category);
    }
    m_bSyncing = false;
    ShowCategoryView();
    // Selectables made before the panel.
    if (simulation) {
        for (ISelectable *selectable : CSelectableManager::Instance()->GetSelectableList(m_nViewId, m_nSimulationId))
            SlotSelectableCreated(selectable);
    }
}

// Places the heading by the module's order, whatever the order of calls. With types 1, 2, 4, 8 and
// headings for 1 and 8, category 4 gets at = 1 and lands between them. A category the module does
// not list gives null. An existing heading is not looked for, so SlotSelectableCreated calls
// FindHeading first.
QTreeWidgetItem *CItemPanel::InsertHeading(qint64 category)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    IModuleInterface *module = ModuleOf(simulation);
    if (!module)
        return nullptr;
    const QVector<qint64> order = module->GetItemTypes(m_nSimulationId);
    const int position = order.indexOf(category);
    if (position < 0)
        return nullptr;
    int at = 0;
    for (int i = 0; i < position; ++i) {
        const int index = m_Categories.indexOf(order.at(i));
        if (index >= 0)
            at = qMax(at, index + 1);
    }
    auto *heading = new QTreeWidgetItem();
    CPreferences::Instance().ApplyFontIncreaseToTreeItem(heading, true);
    heading->setText(0, module->GetCategoryName(category));
    heading->setIcon(0, module->GetCategoryIcon(category));
    heading->setFlags(kHeadingFlags);
    m_pCategoryTreeList->insertTopLevelItem(at, heading);
    // Both lists take the new heading at the same index, because FindHeading uses an index found
    // in one to read the other. The index is also the heading's row in the tree.
    m_Categories.insert(at, category);
    m_CategoryHeadings.insert(at, heading);
    return heading;
}

void CItemPanel::FollowSelectables()
{
    CSelectableManager *selectables = CSelectableManager::Instance();
    connect(selectables, &CSelectableManager::SignalSelectableCreated, this, &CItemPanel::SlotSelectableCreated);
    // A selectable that was skipped because its mask had no category here gets another chance when
    // the mask changes. One that is already listed returns early.
    connect(selectables, &CSelectableManager::SignalSelectableMaskChanged, this,
            &CItemPanel::SlotSelectableCreated);
}

// The pointer leads into m_Entries, so it must not be kept across an insert or erase there. Null
// is never listed and therefore gives null, which lets callers pass a missing parent.
const CItemPanel::SEntries *CItemPanel::EntriesOf(const ISelectable *selectable) const
{
    const auto found = m_Entries.constFind(selectable);
    return found == m_Entries.constEnd() ? nullptr : &found.value();
}

QTreeWidgetItem *CItemPanel::FindCategoryEntry(const ISelectable *selectable) const
{
    const SEntries *entries = EntriesOf(selectable);
    return entries ? entries->category : nullptr;
}

QTreeWidgetItem *CItemPanel::FindHierarchyEntry(const ISelectable *selectable) const
{
    const SEntries *entries = EntriesOf(selectable);
    return entries ? entries->hierarchy : nullptr;
}

// The whole mask has to equal the heading's category; sharing a bit with it is not enough.
QTreeWidgetItem *CItemPanel::FindHeading(qint64 category) const
{
    const int index = m_Categories.indexOf(category);
    return index < 0 ? nullptr : m_CategoryHeadings.at(index);
}

// The module's boundary categories have one more level: their entries stand in groups by name, not
// directly under the heading.
bool CItemPanel::IsGroupedCategory(qint64 category) const
{
    const IModuleInterface *module = ModuleOf(CSimulationManager::Instance()->FindSimulation(m_nSimulationId));
    return module && module->IsBoundaryCategory(category);
}

// Trimming puts " Wall " and "Wall" into one group, and blank names gather under "Unnamed".
QString CItemPanel::GroupNameOf(const ISelectable *selectable)
{
    const CSelectable *s = AsSelectable(selectable);
    const QString name = s ? s->GetColumnText(0).trimmed() : QString();
    return name.isEmpty() ? QString("Unnamed") : name;
}

// The hash key is the exact name, so "Wall" and "wall" are two groups, in that order. A group is
// made only on a miss, which keeps a name to one group per heading.
QTreeWidgetItem *CItemPanel::FindOrCreateGroupItem(QTreeWidgetItem *heading, const QString &name)
{
    QHash<QString, QTreeWidgetItem *> &groups = m_Groups[heading];
    if (QTreeWidgetItem *group = groups.value(name))
        return group;
    // The heading's groups stay in name order, any case first; the new one goes before the first later name.
    const auto comesAfter = [&name](const QTreeWidgetItem *child) {
        const QString childName = child->data(0, kGroupNameRole).toString();
        const int order = QString::compare(childName, name, Qt::CaseInsensitive);
        return order != 0 ? order > 0 : QString::compare(childName, name, Qt::CaseSensitive) > 0;
    };
    // With the groups inlet and Wall, a new outlet first meets Wall, which comes after it (end =
    // 1), then inlet, which does not (insertAt = 1), and so goes between them.
    int insertAt = 0;
    for (int end = heading->childCount(); insertAt < end;) {
        const int middle = insertAt + (end - insertAt) / 2;
        if (comesAfter(heading->child(middle)))
            end = middle;
        else
            insertAt = middle + 1;
    }
    auto *group = new QTreeWidgetItem();
    CPreferences::Instance().ApplyFontIncreaseToTreeItem(group, true);
    group->setData(0, kGroupNameRole, name);
    group->setData(0, kGroupRole, 1);
    group->setText(0, VisibleControls(name));
    group->setFlags(kHeadingFlags);
    heading->insertChild(insertAt, group);
    groups.insert(name, group);
    return group;
}

// Equal orders keep their order of arrival: among 1, 5, 5, 9 a new 5 gets index 3, after the other
// fives and before 9. The new entry must not be in the parent yet.
int CItemPanel::PlaceAmongEntries(const QTreeWidgetItem *parent, qint64 order) const
{
    const auto orderAt = [this, parent](int i) {
        const ISelectable *other = m_CategoryMap.value(parent->child(i));
        return other ? ItemOrderOf(other) : 0;
    };
    const int count = parent->childCount();
    // UpdateSelectable can append an entry out of order, and the halving search below needs sorted
    // entries. A marked group is searched from the front for the first later order instead.
    if (m_UnsortedGroups.contains(parent)) {
        for (int i = 0; i < count; ++i) {
            if (orderAt(i) > order)
                return i;
        }
        return count;
    }
    // The entries stay in item order: the new one goes before the first later
    // order. Most come in item order, after the last one.
    if (count == 0 || orderAt(count - 1) <= order)
        return count;
    int low = 0;
    for (int high = count; low < high;) {
        const int middle = low + (high - low) / 2;
        if (orderAt(middle) > order)
            high = middle;
        else
            low = middle + 1;
    }
    return low;
}

// Climbs from the entry's parent, so the entry must hang in the tree: call this after inserting
// and before removing. An entry inside a group changes the group and its heading alike, and the
// group is marked so that UpdateCategoryCounts rewrites its text.
void CItemPanel::CountEntry(const QTreeWidgetItem *entry, int all, int selected)
{
    for (QTreeWidgetItem *item = entry->parent(); item; item = item->parent()) {
        SCounts &counts = m_Counts[item];
        counts.all += all;
        counts.selected += selected;
        if (IsGroup(item))
            m_StaleGroups[item->parent()].insert(item);
    }
}

// Needs the plain name, as the item's present text may already hold counts. Three entries with one
// selected give "Wall (1 / 3)"; an item without children shows the name alone.
void CItemPanel::WriteCountText(QTreeWidgetItem *item, const QString &name) const
{
    const SCounts counts = m_Counts.value(item);
    const QString shown = VisibleControls(name);
    item->setText(0, item->childCount() > 0 ? QString("%1 (%2 / %3)").arg(shown).arg(counts.selected).arg(counts.all)
                                            : shown);
}

void CItemPanel::SetTexts(QTreeWidgetItem *entry, const ISelectable *selectable) const
{
    const CSelectable *s = AsSelectable(selectable);
    if (!s)
        return;
    // Items of either tree come here. BuildForm gives both trees two columns, so the category
    // tree's number serves as the limit for both.
    const qint64 columns = qMin<qint64>(s->GetColumnCount(), m_pCategoryTreeList->columnCount());
    for (qint64 column = 0; column < columns; ++column)
        entry->setText(int(column), VisibleControls(s->GetColumnText(column)));
}

// An entry is enabled when the active mask holds all bits of its own: 4 passes with 6, since 4 & 6
// is 4, but 8 does not, since 8 & 6 is 0. The value -1 enables everything.
Qt::ItemFlags CItemPanel::EntryFlags(qint64 mask, qint64 enabledMask) const
{
    return enabledMask == -1 || (mask & enabledMask) == mask ? kEnabledEntryFlags : kDisabledEntryFlags;
}

// Lists one selectable in both trees. Null, repeats and selectables of another view or simulation
// return early, so Rebuild and both signals can share this path without making double entries.
void CItemPanel::SlotSelectableCreated(ISelectable *pSelectable)
{
    if (!pSelectable || m_Entries.contains(pSelectable) || pSelectable->GetViewId() != m_nViewId ||
        pSelectable->GetSimulationId() != m_nSimulationId)
        return;
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    if (!simulation || !simulation->IsListedItem(pSelectable->GetItemId()))
        return;
    const qint64 mask = pSelectable->GetMask();
    QTreeWidgetItem *heading = FindHeading(mask);
    if (!heading)
        heading = InsertHeading(mask);
    if (!heading)
        return;
    const Qt::ItemFlags flags = EntryFlags(mask, CWidgetManager::Instance()->GetActiveCategoryMask());
    m_Selectables.push_back(pSelectable);
    SEntries listed;
    // The iterator spares SlotSelectableDeleted a search. It is kept while other selectables come
    // and go, so m_Selectables must be a container whose iterators survive such changes.
    listed.listed = std::prev(m_Selectables.end());
    // Kept with the entry so that deletion subtracts exactly when an addition was made here;
    // asking the manager again at that time could give another answer.
    listed.counted = CSelectableManager::Instance()->IsRegistered(pSelectable);

    QTreeWidgetItem *parent = IsGroupedCategory(mask) ? FindOrCreateGroupItem(heading, GroupNameOf(pSelectable))
                                                      : heading;
    auto *entry = new QTreeWidgetItem();
    CPreferences::Instance().ApplyFontIncreaseToTreeItem(entry, true);
    entry->setFlags(flags);
    parent->insertChild(PlaceAmongEntries(parent, ItemOrderOf(pSelectable)), entry);
    listed.category = entry;
    // PassesFilter reads the entry's texts through m_Entries, so the entry must be stored and its
    // texts set before the filter is asked. An unknown entry fails every non-empty filter.
    m_Entries.insert(pSelectable, listed);
    m_CategoryMap.insert(entry, pSelectable);
    if (listed.counted)
        CountEntry(entry, 1, entry->isSelected() ? 1 : 0);
    SetTexts(entry, pSelectable);
    entry->setHidden(!PassesFilter(kCategoryTreeId, pSelectable));
    if (IsGroup(parent))
        UpdateGroupVisibility(parent);
    UpdateCategoryCounts(mask);

    auto *node = new QTreeWidgetItem();
    CPreferences::Instance().ApplyFontIncreaseToTreeItem(node, true);
    node->setFlags(flags);
    // A child can be listed before its parent. It then stands at the top level until the parent
    // arrives, whose loop over its children below moves it underneath.
    if (QTreeWidgetItem *parentNode = FindHierarchyEntry(pSelectable->GetParent()))
        parentNode->addChild(node);
    else
        m_pHierarchyTreeList->addTopLevelItem(node);
    if (const IModuleInterface *module = ModuleOf(simulation))
        node->setIcon(0, module->GetCategoryIcon(mask));
    m_Entries[pSelectable].hierarchy = node;
    m_HierarchyMap.insert(node, pSelectable);
    SetTexts(node, pSelectable);
    node->setHidden(!PassesFilter(kHierarchyTreeId, pSelectable));
    for (ISelectable *child : pSelectable->GetChildren()) {
        if (QTreeWidgetItem *childNode = FindHierarchyEntry(child))
            MoveTreeItem(m_pHierarchyTreeList, childNode, node);
    }
    // A new node that passes the filter can make its hidden ancestors pass as well.
    UpdateAncestorVisibility(node);
    if (pSelectable->IsSelected())
        SetEntriesSelected(pSelectable, true);
}

// Asks the selectable for its mask, so it must run while the object still lives. The record is
// copied before the erase ends it, and the erase precedes the ancestor check so that the leaving
// selectable no longer counts as a match.
void CItemPanel::SlotSelectableDeleted(ISelectable *pSelectable)
{
    const auto found = m_Entries.find(pSelectable);
    if (found == m_Entries.end())
        return;
    const SEntries listed = found.value();
    m_Entries.erase(found);
    const qint64 mask = pSelectable->GetMask();
    m_Selectables.erase(listed.listed);
    QTreeWidgetItem *entry = listed.category;
    QTreeWidgetItem *node = listed.hierarchy;
    m_CategoryMap.remove(entry);
    m_HierarchyMap.remove(node);
    // Comes before DeleteTreeItem, since counting needs the entry's parents and its selection
    // state.
    if (listed.counted)
        CountEntry(entry, -1, entry->isSelected() ? -1 : 0);
    QTreeWidgetItem *parent = entry->parent();
    DeleteTreeItem(m_pCategoryTreeList, entry);
    if (IsGroup(parent)) {
        if (parent->childCount() > 0)
            UpdateGroupVisibility(parent);
        else
            RemoveEmptyGroup(parent);
    }
    UpdateCategoryCounts(mask);
    UpdateAncestorVisibility(node);
    QTreeWidgetItem *nodeParent = node->parent();
    // Deleting a tree item deletes its children too, so children that are still listed first move
    // up one level. Going from the end keeps the remaining indexes valid.
    for (int i = node->childCount() - 1; i >= 0; --i) {
        QTreeWidgetItem *child = node->takeChild(i);
        if (nodeParent)
            nodeParent->addChild(child);
        else
            m_pHierarchyTreeList->addTopLevelItem(child);
    }
    DeleteTreeItem(m_pHierarchyTreeList, node);
}

// Brings texts, group, filter state and hierarchy parent up to date after a change. In a grouped
// category a new name can move the entry to another group, and the group it leaves is deleted when
// nothing remains in it.
void CItemPanel::UpdateSelectable(ISelectable *pSelectable)
{
    const SEntries *listed = EntriesOf(pSelectable);
    if (!listed || !CSelectableManager::Instance()->IsRegistered(pSelectable) ||
        !CSimulationManager::Instance()->FindSimulation(m_nSimulationId))
        return;
    QTreeWidgetItem *entry = listed->category;
    QTreeWidgetItem *node = listed->hierarchy;
    const bool counted = listed->counted;
    const qint64 mask = pSelectable->GetMask();
    SetTexts(entry, pSelectable);
    QTreeWidgetItem *heading = FindHeading(mask);
    if (IsGroupedCategory(mask) && heading) {
        QTreeWidgetItem *group = FindOrCreateGroupItem(heading, GroupNameOf(pSelectable));
        QTreeWidgetItem *old = entry->parent();
        if (group != old) {
            // Taking the entry off under the old parent and adding it under the new one leaves the
            // heading's total as it was and marks both groups for new texts.
            if (counted)
                CountEntry(entry, -1, entry->isSelected() ? -1 : 0);
            if (old)
                old->removeChild(entry);
            const int last = group->childCount() - 1;
            const ISelectable *previous = last >= 0 ? m_CategoryMap.value(group->child(last)) : nullptr;
            // Appending an entry of order 3 after one of order 7 breaks the sorting, so the group
            // is marked and PlaceAmongEntries no longer halves there.
            if ((previous ? ItemOrderOf(previous) : 0) > ItemOrderOf(pSelectable))
                m_UnsortedGroups.insert(group);
            group->addChild(entry);
            if (counted)
                CountEntry(entry, 1, entry->isSelected() ? 1 : 0);
            RemoveEmptyGroup(old);
        }
    }
    entry->setHidden(!PassesFilter(kCategoryTreeId, pSelectable));
    if (IsGroupedCategory(mask)) {
        UpdateGroupVisibility(entry->parent());
        UpdateCategoryCounts(mask);
    }
    SetTexts(node, pSelectable);
    node->setHidden(!PassesFilter(kHierarchyTreeId, pSelectable));
    MoveTreeItem(m_pHierarchyTreeList, node, FindHierarchyEntry(pSelectable->GetParent()));
}

// A category entry passes by its own texts, in any case. A hierarchy node with text also passes
// when a child does, at any depth, so that the path down to a match stays visible. An empty filter
// passes everything, even an unlisted selectable.
bool CItemPanel::PassesFilter(qint64 treeId, const ISelectable *selectable) const
{
    const QString filter = m_pFilterE->text();
    if (filter.isEmpty())
        return true;
    const SEntries *listed = EntriesOf(selectable);
    const QTreeWidgetItem *entry = !listed ? nullptr : treeId == kCategoryTreeId ? listed->category : listed->hierarchy;
    if (!entry)
        return false;
    for (int column = 0; column < m_pCategoryTreeList->columnCount(); ++column) {
        const QString text = entry->text(column);
        if (text.isEmpty())
            continue;
        if (text.contains(filter, Qt::CaseInsensitive))
            return true;
        if (treeId != kCategoryTreeId) {
            for (const ISelectable *child : selectable->GetChildren()) {
                if (PassesFilter(treeId, child))
                    return true;
            }
        }
    }
    return false;
}

// Reads the hidden state of the entries, so that must be set first. One visible entry is enough to
// show the group.
void CItemPanel::UpdateGroupVisibility(QTreeWidgetItem *group)
{
    if (!IsGroup(group))
        return;
    bool visible = false;
    for (int i = 0; i < group->childCount() && !visible; ++i)
        visible = !group->child(i)->isHidden();
    group->setHidden(!visible);
}

// The group's pointer is a key in several containers and has to leave them before the deletion, or
// a later item at the same address would take over its counts or its unsorted mark. Null, other
// items and filled groups are left alone.
void CItemPanel::RemoveEmptyGroup(QTreeWidgetItem *group)
{
    if (!IsGroup(group) || group->childCount() > 0)
        return;
    const QTreeWidgetItem *heading = group->parent();
    m_Groups[heading].remove(group->data(0, kGroupNameRole).toString());
    m_StaleGroups[heading].remove(group);
    m_UnsortedGroups.remove(group);
    m_Counts.remove(group);
    DeleteTreeItem(m_pCategoryTreeList, group);
}

void CItemPanel::on_m_pFilterE_textChanged(const QString &)
{
    // Listing and deleting keep m_Selectables and m_Entries in step, so the lookup is not tested
    // for null. The groups follow after the loop because their visibility depends on their
    // entries.
    for (const ISelectable *selectable : m_Selectables) {
        const SEntries *listed = EntriesOf(selectable);
        listed->category->setHidden(!PassesFilter(kCategoryTreeId, selectable));
        listed->hierarchy->setHidden(!PassesFilter(kHierarchyTreeId, selectable));
    }
    ApplyFilterToGroups();
}

void CItemPanel::ApplyFilterToGroups()
{
    const QString filter = m_pFilterE->text();
    for (int h = 0; h < m_CategoryHeadings.size(); ++h) {
        if (!IsGroupedCategory(m_Categories.at(h)))
            continue;
        QTreeWidgetItem *heading = m_CategoryHeadings.at(h);
        for (int g = 0; g < heading->childCount(); ++g) {
            QTreeWidgetItem *group = heading->child(g);
            if (!IsGroup(group))
                continue;
            // A match on the group's name shows all its entries, even those the loop before has
            // just hidden: "inl" brings back everything in "Inlet".
            if (!filter.isEmpty() && group->data(0, kGroupNameRole).toString().contains(filter, Qt::CaseInsensitive)) {
                for (int c = 0; c < group->childCount(); ++c)
                    group->child(c)->setHidden(false);
            }
            UpdateGroupVisibility(group);
        }
    }
}

// A hidden node cannot make an ancestor visible, so nothing is done for it. From a visible one,
// the ancestors are tested again up to the top level.
void CItemPanel::UpdateAncestorVisibility(QTreeWidgetItem *entry)
{
    if (!entry || entry->isHidden() || !CSimulationManager::Instance()->FindSimulation(m_nSimulationId))
        return;
    for (QTreeWidgetItem *ancestor = entry->parent(); ancestor; ancestor = ancestor->parent()) {
        const ISelectable *selectable = m_HierarchyMap.value(ancestor);
        if (!selectable)
            return;
        ancestor->setHidden(!PassesFilter(kHierarchyTreeId, selectable));
    }
}

// A category rewrites texts from the kept counts, which is cheap enough to do for each entry. The
// value -1 drops those counts and takes them afresh from the tree.
void CItemPanel::UpdateCategoryCounts(qint64 category)
{
    const IModuleInterface *module = ModuleOf(CSimulationManager::Instance()->FindSimulation(m_nSimulationId));
    if (!module)
        return;
    if (category != -1) {
        // The counts follow each entry; only the texts whose counts changed are written again.
        QTreeWidgetItem *heading = FindHeading(category);
        if (!heading)
            return;
        WriteCountText(heading, module->GetCategoryName(category));
        if (IsGroupedCategory(category)) {
            // Taking the set also empties it, so a group is written again only after CountEntry
            // has marked it anew.
            for (QTreeWidgetItem *group : m_StaleGroups.take(heading))
                WriteCountText(group, group->data(0, kGroupNameRole).toString());
        }
        return;
    }
    ++m_nRecounts;
    // The loops below count afresh and write the texts of headings and groups, so earlier counts
    // would only add up wrongly and the marks have no more use.
    m_Counts.clear();
    m_StaleGroups.clear();
    const CSelectableManager *registry = CSelectableManager::Instance();
    // A lambda cannot call itself by name, so it is handed in as self. Group items have no
    // selectable in m_CategoryMap: they are not counted themselves, but a deep count goes through
    // them to their entries.
    const auto count = [this, registry](const QTreeWidgetItem *item, bool deep, SCounts &counts,
                                        const auto &self) -> void {
        for (int i = 0; i < item->childCount(); ++i) {
            const QTreeWidgetItem *child = item->child(i);
            const ISelectable *selectable = m_CategoryMap.value(const_cast<QTreeWidgetItem *>(child));
            if (selectable && registry->IsRegistered(selectable)) {
                ++counts.all;
                counts.selected += child->isSelected() ? 1 : 0;
            }
            if (deep)
                self(child, deep, counts, self);
        }
    };
    for (int h = 0; h < m_Categories.size(); ++h) {
        const qint64 bit = m_Categories.at(h);
        QTreeWidgetItem *heading = m_CategoryHeadings.at(h);
        // The deep count includes entries inside groups, so groups of 3 and 2 give the heading 5,
        // in line with what CountEntry keeps.
        count(heading, true, m_Counts[heading], count);
        WriteCountText(heading, module->GetCategoryName(bit));
        if (!IsGroupedCategory(bit))
            continue;
        for (int g = 0; g < heading->childCount(); ++g) {
            QTreeWidgetItem *group = heading->child(g);
            if (!IsGroup(group))
                continue;
            // Entries are direct children of their group, so one level is enough here.
            count(group, false, m_Counts[group], count);
            WriteCountText(group, group->data(0, kGroupNameRole).toString());
        }
    }
}
