#pragma once

#include <QPoint>

class QAction;
class QMimeData;
class QString;
class QStringList;
class QToolButton;
class QTreeWidget;
class QWidget;

// Drops the data on the widget at the point while a drag of this process
// runs from the source, as a drag from the item panel would: enter, one
// move, drop; then Escape ends the drag. True when the drop was taken.
bool DropDuringDrag(QWidget *target, const QMimeData *data, QWidget *source, const QPoint &at = QPoint(5, 5));

// The entry at the end of the path through the button's menu, each menu
// told that it is about to show as it opens; null when one is missing.
QAction *ButtonMenuEntry(const QToolButton *button, const QStringList &path);

// Makes the one row of the tree whose text is the title the current one, as
// a dialog opened by a drop is driven (the drag's own event filter takes
// mouse and key events until it ends); false unless exactly one row has it.
bool PickTreeRow(QTreeWidget *tree, const QString &title);
