#include "gui/widgets/CTreeWidget.h"

#include "gui/docks/IMimeDataHandler.h"
#include "gui/docks/IMimeDataSupplier.h"
#include "gui/widgets/OwnDragSource.h"

#include <QDropEvent>
#include <QKeyEvent>
#include <QMouseEvent>

CTreeWidget::CTreeWidget(QWidget *parent) : QTreeWidget(parent)
{
    setItemDelegate(&m_Delegate);
    setMouseTracking(true);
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
