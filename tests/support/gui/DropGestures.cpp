/*
 * Drives drag and drop, button menus and tree rows from a test without a real mouse. The drop
 * helper sends the drag events itself from a callback that runs inside the blocking drag loop, and
 * reports back through a local variable. The other two look up an entry or a row by its exact text
 * and fail on a missing one.
 */
#include "support/gui/DropGestures.h"

#include <QAction>
#include <QCoreApplication>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMenu>
#include <QMimeData>
#include <QStringList>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>

bool DropDuringDrag(QWidget *target, const QMimeData *data, QWidget *source, const QPoint &at)
{
    bool dropped = false;
    // Queued before exec() below, which blocks in its own event loop; the callback runs there,
    // while the locals it captures by reference are still alive.
    QTimer::singleShot(0, [&] {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(target, &enter);
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // The move starts with the enter's verdict: a refused enter is followed by neither move
        // nor drop, and a target that ignores moves keeps its acceptance.
        move.setAccepted(enter.isAccepted());
        if (enter.isAccepted())
            QCoreApplication::sendEvent(target, &move);
        if (move.isAccepted()) {
            QDropEvent drop(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(target, &drop);
            dropped = drop.isAccepted();
        }
        QTest::keyClick(source, Qt::Key_Escape);
    });
    auto *drag = new QDrag(source);
    // A copy, since QDrag takes ownership of its mime data while the caller keeps the original.
    auto *carried = new QMimeData();
    for (const QString &format : data->formats())
        carried->setData(format, data->data(format));
    drag->setMimeData(carried);
    drag->exec(Qt::CopyAction);
    return dropped;
}

QAction *ButtonMenuEntry(const QToolButton *button, const QStringList &path)
{
    QMenu *menu = button ? button->menu() : nullptr;
    QAction *entry = nullptr;
    for (const QString &text : path) {
        if (!menu)
            return nullptr;
        // Gives menus that are filled on opening the chance to add their entries before the
        // search.
        emit menu->aboutToShow();
        entry = nullptr;
        for (QAction *action : menu->actions())
            if (action->text() == text)
                entry = action;
        if (!entry)
            return nullptr;
        // Null for an entry without a submenu, so a longer path ends in null on the next round; an
        // empty path gives null too.
        menu = entry->menu();
    }
    return entry;
}

bool PickTreeRow(QTreeWidget *tree, const QString &title)
{
    // Without the recursive flag this searches the top-level rows only, in the first column.
    const QList<QTreeWidgetItem *> rows = tree->findItems(title, Qt::MatchExactly);
    if (rows.size() != 1)
        return false;
    tree->setCurrentItem(rows.first());
    return true;
}
