#include "gui/widgets/CTreeWidget.h"

#include "gui/docks/IMimeDataHandler.h"
#include "gui/docks/IMimeDataSupplier.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/OwnDragSource.h"

#include <QAccessible>
#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

#include <utility>

namespace
{
// Up to this many changed rows, the toolkit repaints the rows of each
// changed range.
constexpr qint64 kRowsRepaintedByRange = 64;

qint64 RowCount(const QItemSelection &selection)
{
    qint64 rows = 0;
    for (const QItemSelectionRange &range : selection)
        rows += range.height();
    return rows;
}
} // namespace

CTreeWidget::CTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setItemDelegate(&m_Delegate);
    setMouseTracking(true);
}

void CTreeWidget::SelectExactly(const std::function<bool(const QTreeWidgetItem *)> &chosen)
{
    // What `chosen` says of each entry before anything changes, and the runs
    // of chosen siblings, parent by parent.
    QVector<std::pair<QTreeWidgetItem *, bool>> entries;
    QItemSelection runs;
    QVector<std::pair<QTreeWidgetItem *, QModelIndex>> parents{{invisibleRootItem(), QModelIndex()}};
    const QAbstractItemModel *rows = model();
    while (!parents.isEmpty()) {
        const auto [parent, parentIndex] = parents.takeLast();
        int first = -1;
        const int count = parent->childCount();
        for (int row = 0; row <= count; ++row) {
            QTreeWidgetItem *entry = row < count ? parent->child(row) : nullptr;
            const bool take = entry && chosen(entry);
            if (entry) {
                entries.append({entry, take});
                if (entry->childCount() > 0)
                    parents.append({entry, rows->index(row, 0, parentIndex)});
            }
            if (take && first < 0)
                first = row;
            if (!take && first >= 0) {
                runs.select(rows->index(first, 0, parentIndex), rows->index(row - 1, 0, parentIndex));
                first = -1;
            }
        }
    }
    // Emptied first: the change from one large selection to another would be
    // found range by range against each other. An entry the model holds
    // disabled is left out of the toolkit's record of the selected entries
    // and keeps its flag through any change: it is written by the entry
    // itself, each time on an empty selection.
    QItemSelectionModel *selection = selectionModel();
    selection->clearSelection();
    for (const auto &[entry, take] : std::as_const(entries)) {
        if (entry->isSelected() != take && (!take || !(entry->flags() & Qt::ItemIsEnabled))) {
            entry->setSelected(take);
            selection->clearSelection();
        }
    }
    selection->select(runs, QItemSelectionModel::Select | QItemSelectionModel::Rows);
    // Committed, as a selection the user made before a Shift-click is: that
    // click replaces the part not yet committed.
    selection->select(QItemSelection(), QItemSelectionModel::Select);
}

void CTreeWidget::selectionChanged(const QItemSelection &selected, const QItemSelection &deselected)
{
    if (RowCount(selected) + RowCount(deselected) <= kRowsRepaintedByRange) {
        QTreeWidget::selectionChanged(selected, deselected);
        return;
    }
    viewport()->update();
    if (QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::SelectionWithin);
        QAccessible::updateAccessibility(&event);
    }
}

void CTreeWidget::mousePressEvent(QMouseEvent *event)
{
    QTreeWidget::mousePressEvent(event);
    emit SignalMousePress(event->button(), m_nId);
}

void CTreeWidget::mouseReleaseEvent(QMouseEvent *event)
{
    QTreeWidget::mouseReleaseEvent(event);
    emit SignalMouseRelease(event->button(), m_nId);
}

void CTreeWidget::mouseMoveEvent(QMouseEvent *event)
{
    QTreeWidget::mouseMoveEvent(event);
    emit SignalItemHover(itemAt(event->pos()), m_nId);
}

void CTreeWidget::keyReleaseEvent(QKeyEvent *event)
{
    if (state() == EditingState)
        return;
    const int key = event->key();
    if ((key == Qt::Key_Backspace || key == Qt::Key_Delete) && !selectedItems().isEmpty())
        emit SignalDeleteItem(selectedItems(), m_nId);
    else if (key == Qt::Key_Return)
        emit SignalEnterPressed();
}

void CTreeWidget::dropEvent(QDropEvent *event)
{
    if (!IsOwnDragSource(DropSource(event))) {
        event->ignore();
        return;
    }
    const QList<QTreeWidgetItem *> dragged = selectedItems();
    m_pLastDropTarget = itemAt(event->pos());
    if (m_pDropHandler) {
        m_pDropHandler->DropMimeData(m_nId, event->mimeData());
        // A copy, so that the source keeps its entries.
        event->setDropAction(Qt::CopyAction);
        event->accept();
        return;
    }
    QTreeWidget::dropEvent(event);
    emit SignalItemsMoved(dragged, m_nId);
}

QMimeData *CTreeWidget::mimeData(const QList<QTreeWidgetItem *> items) const
{
    if (m_pDragSupplier)
        return m_pDragSupplier->CreateTreeMimeData(m_nId, items);
    return QTreeWidget::mimeData(items);
}

QStringList CTreeWidget::mimeTypes() const
{
    return QTreeWidget::mimeTypes() << QString::fromLatin1(SSelectableDragRecord::kMimeType);
}

const QObject *CTreeWidget::DropSource(const QDropEvent *event) const
{
    return event->source();
}

void MoveTreeItem(QTreeWidget *tree, QTreeWidgetItem *item, QTreeWidgetItem *newParent)
{
    if (!tree || !item || item->parent() == newParent)
        return;
    if (QTreeWidgetItem *parent = item->parent())
        parent->removeChild(item);
    else
        tree->takeTopLevelItem(tree->indexOfTopLevelItem(item));
    if (newParent)
        newParent->addChild(item);
    else
        tree->addTopLevelItem(item);
}

void DeleteTreeItem(QTreeWidget *tree, QTreeWidgetItem *item)
{
    if (!item)
        return;
    if (QTreeWidgetItem *parent = item->parent()) {
        const int last = parent->childCount() - 1;
        if (last >= 0 && parent->child(last) == item)
            parent->takeChild(last);
    } else if (tree) {
        const int last = tree->topLevelItemCount() - 1;
        if (last >= 0 && tree->topLevelItem(last) == item)
            tree->takeTopLevelItem(last);
    }
    delete item;
}
