#pragma once

#include "gui/widgets/CItemDelegate.h"

#include <QTreeWidget>

#include <functional>

class IMimeDataHandler;
class IMimeDataSupplier;

// The tree of the item panel and the docks: every signal carries the id its
// owner gave it; drags are built by the supplier and drops handed to the
// handler when the owner set them.
class CTreeWidget : public QTreeWidget
{
    Q_OBJECT

public:
    explicit CTreeWidget(QWidget *parent = nullptr);

    // Makes the selection exactly the entries `chosen` holds for, all in one
    // change of the selection, in time linear in the entries: an entry
    // selected by itself is merged into all selected before it. The
    // selection signals come more than once.
    void SelectExactly(const std::function<bool(const QTreeWidgetItem *)> &chosen);

    // Set by the owner after building its form; not owned.
    IMimeDataSupplier *m_pDragSupplier = nullptr;
    IMimeDataHandler *m_pDropHandler = nullptr;
    // The entry under the last drop position, or null; read by the handler.
    QTreeWidgetItem *m_pLastDropTarget = nullptr;
    CItemDelegate m_Delegate;
    qint64 m_nId = -1;

signals:
    void SignalMousePress(Qt::MouseButton eButton, qint64 nId);
    void SignalMouseRelease(Qt::MouseButton eButton, qint64 nId);
    void SignalItemsMoved(QList<QTreeWidgetItem *> pDragItems, qint64 nId);
    void SignalDeleteItem(QList<QTreeWidgetItem *> pSelectedItems, qint64 nId);
    void SignalItemHover(QTreeWidgetItem *pItem, qint64 nId);
    void SignalEnterPressed();

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void keyReleaseEvent(QKeyEvent *event) override;
    void dropEvent(QDropEvent *event) override;
    // A change of many rows repaints the rows shown: the toolkit would place
    // each changed range among the shown rows, measuring every row above it
    // and searching all of them for a range inside a closed entry.
    void selectionChanged(const QItemSelection &selected, const QItemSelection &deselected) override;
    QMimeData *mimeData(const QList<QTreeWidgetItem *> items) const override;
    // The toolkit's entries and the record of dragged selectable rows, so
    // that a handler's tree takes a drag of them.
    QStringList mimeTypes() const override;
    // The widget the dropped drag started from; null for other programs.
    virtual const QObject *DropSource(const QDropEvent *event) const;
};

// Puts the entry last under the new parent, or at the tree's top level for
// null; nothing when that already is its parent.
void MoveTreeItem(QTreeWidget *tree, QTreeWidgetItem *item, QTreeWidgetItem *newParent);
// Deletes the entry. The toolkit finds a deleted entry's place by searching
// its siblings from the first on, so deleting many from the last back would
// search them all each time: a last child or last top-level entry is taken
// out by its place first.
void DeleteTreeItem(QTreeWidget *tree, QTreeWidgetItem *item);
