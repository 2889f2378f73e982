/*
 * Keeps a tree of analysis items in step with the manager's signals and turns the user's actions
 * in the tree into signals of the items. Its state is two pairs of parallel vectors, ids with item
 * nodes and keys with group nodes: equal positions belong together, so both vectors of a pair must
 * change together. Selection travels both ways, and m_bEchoGuard keeps a selection that came from
 * the manager from being sent back.
 */
#include "analysis/framework/docks/CAnalysisDataDock.h"

#include "analysis/framework/items/CAnalyzeItemManager.h"
#include "analysis/framework/items/SAnalyzeItemDragRecord.h"
#include "foundation/NameLists.h"
#include "gui/widgets/CTreeWidget.h"

#include <QGridLayout>
#include <QHeaderView>

CAnalysisDataDock::CAnalysisDataDock(QWidget *parent) : QDockWidget(parent)
{
    if (objectName().isEmpty())
        setObjectName("CAnalysisDataDock");
    resize(298, 442);
    setWindowTitle("Analysis Data");
    setFeatures(QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    auto *contents = new QWidget(this);
    contents->setObjectName("dockWidgetContents");
    auto *layout = new QGridLayout(contents);
    layout->setObjectName("gridLayout");
    m_pExplorerTree = new CTreeWidget(contents);
    m_pExplorerTree->setObjectName("m_pExplorerTree");
    m_pExplorerTree->setHeaderHidden(true);
    m_pExplorerTree->setHeaderLabels({QString()});
    m_pExplorerTree->setRootIsDecorated(true);
    m_pExplorerTree->setDragDropMode(QAbstractItemView::DragOnly);
    layout->addWidget(m_pExplorerTree, 0, 0);
    setWidget(contents);
    // Connects the on_m_pExplorerTree_ slots by matching their names with the tree's object name.
    // The tree must be named before this call, and renaming either side silently drops the
    // connection.
    QMetaObject::connectSlotsByName(this);

    m_pExplorerTree->clear();
    m_pExplorerTree->m_pDragSupplier = this;
    m_pExplorerTree->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(m_pExplorerTree, &QWidget::customContextMenuRequested, this,
            &CAnalysisDataDock::SlotCustomContextMenuRequested);
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemCreated, this, &CAnalysisDataDock::SlotAnalyzeItemCreated);
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemDeleted, this, &CAnalysisDataDock::SlotAnalyzeItemDeleted);
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemSelected, this,
            &CAnalysisDataDock::SlotAnalyzeItemSelected);
    connect(items, &CAnalyzeItemManager::SignalAnalyzeItemNameChanged, this,
            &CAnalysisDataDock::SlotAnalyzeItemNameChanged);
}

// The tree is a child widget and is destroyed by the base class after this class's members are
// gone. Until then it must not ask the dock for drag data, nor may manager signals reach slots
// that use the vectors.
CAnalysisDataDock::~CAnalysisDataDock()
{
    disconnect(CAnalyzeItemManager::Instance(), nullptr, this, nullptr);
    m_pExplorerTree->m_pDragSupplier = nullptr;
}

void CAnalysisDataDock::SlotAnalyzeItemCreated(qint64 nId)
{
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(nId);
    if (m_ItemIds.contains(nId) || !item)
        return;
    const int group = AnalyzeItemTypeGroup(item->GetType());
    QTreeWidgetItem *groupNode = nullptr;
    if (group == 0 || group == 1) {
        // Finds the group's node or the place for a new one, keeping group 0 above group 1. With
        // only group 1 present, an item of group 0 stops at position 0 and its node goes in front;
        // in the opposite case the loop runs out at position 1 and the node goes behind. Top-level
        // nodes that are no group count as 2 and stay last.
        int position = 0;
        for (; position < m_pExplorerTree->topLevelItemCount(); ++position) {
            QTreeWidgetItem *node = m_pExplorerTree->topLevelItem(position);
            const int at = m_GroupNodes.indexOf(node);
            const qint64 key = at >= 0 ? m_GroupKeys.at(at) : 2;
            if (key == group)
                groupNode = node;
            if (key >= group)
                break;
        }
        if (!groupNode) {
            groupNode = new QTreeWidgetItem(QStringList{AnalyzeViewNames().value(group)});
            groupNode->setIcon(0, AnalyzeViewKindIcon(group));
            // Group nodes can be neither selected nor dragged.
            groupNode->setFlags(Qt::ItemIsEnabled);
            m_pExplorerTree->insertTopLevelItem(position, groupNode);
            m_GroupKeys.append(group);
            m_GroupNodes.append(groupNode);
        }
    }
    auto *node = new QTreeWidgetItem(QStringList{item->DisplayName()});
    node->setIcon(0, AnalyzeItemTypeIcon(item->GetType()));
    node->setFlags(Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled);
    if (groupNode)
        groupNode->addChild(node);
    m_ItemIds.append(nId);
    m_ItemNodes.append(node);
    // A new item opens its group again even if the user had collapsed it.
    for (QTreeWidgetItem *parent = node->parent(); parent; parent = parent->parent())
        parent->setExpanded(true);
}

void CAnalysisDataDock::SlotAnalyzeItemDeleted(qint64 nId)
{
    const int at = m_ItemIds.indexOf(nId);
    if (at < 0)
        return;
    QTreeWidgetItem *node = m_ItemNodes.at(at);
    // The vectors drop the node before it leaves the tree, because removing a selected node can
    // raise a selection change, which walks these vectors.
    m_ItemIds.remove(at);
    m_ItemNodes.remove(at);
    QTreeWidgetItem *parent = node->parent();
    if (parent)
        parent->removeChild(node);
    else if (m_pExplorerTree->indexOfTopLevelItem(node) >= 0)
        m_pExplorerTree->takeTopLevelItem(m_pExplorerTree->indexOfTopLevelItem(node));
    delete node;
    // A group goes with its last item, and its key is dropped too, so the next item of that group
    // builds a new node.
    while (parent && parent->childCount() == 0) {
        QTreeWidgetItem *above = parent->parent();
        if (above)
            above->removeChild(parent);
        else
            m_pExplorerTree->takeTopLevelItem(m_pExplorerTree->indexOfTopLevelItem(parent));
        const int group = m_GroupNodes.indexOf(parent);
        if (group >= 0) {
            m_GroupNodes.remove(group);
            m_GroupKeys.remove(group);
        }
        delete parent;
        parent = above;
    }
}

void CAnalysisDataDock::SlotAnalyzeItemSelected(qint64 nId)
{
    QTreeWidgetItem *node = NodeOf(nId);
    if (!node)
        return;
    // Clearing and setting the selection both raise itemSelectionChanged; without the guard the
    // item would be told of a selection that it or the manager has just announced.
    m_bEchoGuard = true;
    m_pExplorerTree->clearSelection();
    node->setSelected(true);
    m_bEchoGuard = false;
}

void CAnalysisDataDock::SlotAnalyzeItemNameChanged(qint64 nId)
{
    QTreeWidgetItem *node = NodeOf(nId);
    const CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(nId);
    if (node && item)
        node->setText(0, item->DisplayName());
}

// Making the node anew reads type, icon, group and name again. The new node goes to the end of its
// group and is not selected.
void CAnalysisDataDock::SlotAnalyzeItemRunChanged(qint64 nId)
{
    SlotAnalyzeItemDeleted(nId);
    SlotAnalyzeItemCreated(nId);
}

// Goes by the order in which items were added, not by their order in the tree, and skips ids the
// manager no longer knows; -1 when nothing fits.
qint64 CAnalysisDataDock::FirstSelectedItemId() const
{
    for (int i = 0; i < m_ItemIds.size(); ++i)
        if (m_ItemNodes.at(i)->isSelected() && CAnalyzeItemManager::Instance()->FindAnalyzeItem(m_ItemIds.at(i)))
            return m_ItemIds.at(i);
    return -1;
}

// The menu belongs to the first selected item; the position of the click is not used.
void CAnalysisDataDock::SlotCustomContextMenuRequested(const QPoint &)
{
    if (CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(FirstSelectedItemId()))
        item->ShowContextMenu();
}

void CAnalysisDataDock::on_m_pExplorerTree_itemActivated(QTreeWidgetItem *node, int)
{
    // A group node is not in m_ItemNodes, so its index is -1 and value() falls back to the id -1.
    const qint64 id = m_ItemIds.value(m_ItemNodes.indexOf(node), -1);
    if (CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(id))
        emit item->SignalItemActivated(id);
}

void CAnalysisDataDock::on_m_pExplorerTree_itemSelectionChanged()
{
    if (m_bEchoGuard)
        return;
    const qint64 id = FirstSelectedItemId();
    if (CAnalyzeItem *item = CAnalyzeItemManager::Instance()->FindAnalyzeItem(id))
        emit item->SignalItemSelected(id);
}

QMimeData *CAnalysisDataDock::CreateTreeMimeData(qint64, const QList<QTreeWidgetItem *> &items)
{
    SAnalyzeItemDragRecord record;
    // One id per dragged node, in the order given; a node that is no item would add -1.
    for (QTreeWidgetItem *node : items)
        record.itemIds.append(m_ItemIds.value(m_ItemNodes.indexOf(node), -1));
    return record.ToMimeData();
}
