/*
 * Plays a user's gestures on a window: it finds menu, tool bar and tree entries, clicks and types,
 * and mostly reports whether that worked. The finders give null when nothing matches, and the
 * gestures build on them, as ChooseShownMenuPath does on ShownMenuPath. Tree clicks go to the
 * viewport at the item's rectangle, so the item is scrolled into view first. Events are processed
 * after many gestures so that queued reactions have run when the caller looks.
 */
#include "support/gui/WindowGestures.h"

#include "gui/commands/CVariableCommands.h"
#include "gui/dialogs/CColormapDialog.h"
#include "gui/dialogs/CColormapDialogForm.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/panels/CItemPanel.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/CTreeWidget.h"
#include "support/WaitUntil.h"
#include "support/gui/ShownCaption.h"

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QEventLoop>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMimeData>
#include <QPushButton>
#include <QStringList>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include <utility>

CItemPanel *FindItemPanel(const QWidget &window, qint64 viewId, qint64 simulationId)
{
    for (CItemPanel *panel : window.findChildren<CItemPanel *>())
        if (panel->GetViewId() == viewId && panel->GetSimulationId() == simulationId)
            return panel;
    return nullptr;
}

// Selects the entries in order: for A and B, a plain click on A drops the old selection and a
// Ctrl-click adds B. It stops with false at the first entry it cannot reach or select, and those
// before it stay selected.
bool ClickItemPanelEntries(CItemPanel &panel, const QVector<const ISelectable *> &selectables)
{
    CTreeWidget *tree = panel.GetCategoryTree();
    if (!tree->isVisible())
        return false;
    for (int n = 0; n < selectables.size(); ++n) {
        QTreeWidgetItem *entry = panel.FindCategoryEntry(selectables.at(n));
        if (!entry)
            return false;
        // Opens the entry's heading and group as a user would to reach it.
        tree->scrollToItem(entry);
        const QRect rect = tree->visualItemRect(entry);
        if (!rect.isValid() || !tree->viewport()->rect().contains(rect.center()))
            return false;
        // The tree takes no clicks while it animates the opening: the user
        // clicks again until the entry shows the click. An entry selected
        // already shows none, so the click alone counts once the tree took
        // its press, as a double-click that follows needs.
        const bool alone = n == 0;
        bool clicked = false;
        // Only the plain click has to be seen as a press; for a Ctrl-click the selection itself is
        // the proof.
        bool pressed = !alone;
        const QMetaObject::Connection press = QObject::connect(
            tree, &QTreeWidget::itemPressed, [&pressed, entry](QTreeWidgetItem *item) { pressed |= item == entry; });
        const bool taken = WaitUntil([&] {
            // The check stands before the click, so success is seen on the call after a click at
            // the earliest; clicked keeps an entry that was selected beforehand from passing on
            // the first call.
            if (clicked && pressed && entry->isSelected() && (!alone || tree->selectedItems().size() == 1))
                return true;
            // A Ctrl-click on a selected entry would deselect it, so a retry skips it, while a
            // plain click can be repeated without harm to the selection.
            if (alone || !entry->isSelected())
                QTest::mouseClick(tree->viewport(), Qt::LeftButton, alone ? Qt::NoModifier : Qt::ControlModifier,
                                  rect.center());
            clicked = true;
            return false;
        });
        // The connected lambda refers to pressed, which ends with this round of the loop, so the
        // connection must not outlive it.
        QObject::disconnect(press);
        if (!taken)
            return false;
    }
    return true;
}

// Runs the action from within an event loop, as a user's input would be handled, and keeps polling
// until done holds. Timers also fire inside a loop the action opens itself, such as that of a
// modal dialog, so done can come true while the action is still running.
bool RunFromEventLoop(const std::function<void()> &action, const std::function<bool()> &done)
{
    QEventLoop loop;
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        // The loop then waits for the user before it ends.
        if (done()) {
            poll.stop();
            QTimer::singleShot(20, &loop, &QEventLoop::quit);
        }
    });
    // The zero timer holds the action back until the loop is running.
    QTimer::singleShot(0, action);
    // After 60 seconds the loop is told to quit even if done never held; the final call of done
    // then decides the result. The loop is the timer's context, so a timer still pending when the
    // loop is gone does nothing.
    QTimer::singleShot(60000, &loop, &QEventLoop::quit);
    poll.start();
    loop.exec();
    return done();
}

bool ClickItemPanelHeading(CItemPanel &panel, qint64 category)
{
    QTreeWidgetItem *heading = panel.FindHeading(category);
    if (!heading)
        return false;
    CTreeWidget *tree = panel.GetCategoryTree();
    tree->scrollToItem(heading);
    const QRect rect = tree->visualItemRect(heading);
    if (!rect.isValid())
        return false;
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    return true;
}

bool DoubleClickItemPanelEntry(CItemPanel &panel, const ISelectable *selectable)
{
    // This first click also waits until the tree takes presses again after opening a group; a
    // double-click sent during the animation would be lost.
    if (!ClickItemPanelEntries(panel, {selectable}))
        return false;
    CTreeWidget *tree = panel.GetCategoryTree();
    QTreeWidgetItem *entry = panel.FindCategoryEntry(selectable);
    bool taken = false;
    // The signal has to come for this very entry; a double-click that lands on another row leaves
    // taken false.
    const QMetaObject::Connection doubleClick = QObject::connect(
        tree, &QTreeWidget::itemDoubleClicked, [&taken, entry](QTreeWidgetItem *item) { taken |= item == entry; });
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, tree->visualItemRect(entry).center());
    QCoreApplication::processEvents();
    QObject::disconnect(doubleClick);
    return taken;
}

// Clicks the variable's row and returns it only if it is selected afterwards. The name must match
// exactly one top-level row: with none or two of that name nothing is clicked and the result is
// null.
QTreeWidgetItem *ClickVariableRow(const QWidget &dialog, const QString &name)
{
    auto *tree = dialog.findChild<QTreeWidget *>("m_pVariableTree");
    const QList<QTreeWidgetItem *> rows = tree ? tree->findItems(name, Qt::MatchExactly) : QList<QTreeWidgetItem *>();
    if (rows.size() != 1)
        return nullptr;
    tree->scrollToItem(rows.first());
    const QRect rect = tree->visualItemRect(rows.first());
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    return rows.first()->isSelected() ? rows.first() : nullptr;
}

// Builds the data a drag of the panel's selection would carry, without moving the pointer; null
// when no selected entry can be dragged. The caller owns the result.
std::unique_ptr<QMimeData> ItemPanelSelectionDrag(const CItemPanel &panel)
{
    const CTreeWidget *tree = panel.GetCategoryTree();
    // A tree without drags starts none when the pointer moves.
    if (!tree->dragEnabled())
        return nullptr;
    const QAbstractItemModel *model = tree->model();
    // Walks up to the root, so an entry under a hidden heading counts as hidden too. The selection
    // model still lists such entries, which a user could not see to drag.
    auto shown = [tree](QModelIndex index) {
        for (; index.isValid(); index = index.parent())
            if (tree->isRowHidden(index.row(), index.parent()))
                return false;
        return true;
    };
    QModelIndexList dragged;
    for (const QModelIndex &index : tree->selectionModel()->selectedIndexes())
        if (shown(index) && (model->flags(index) & Qt::ItemIsDragEnabled))
            dragged.append(index);
    if (dragged.isEmpty())
        return nullptr;
    return std::unique_ptr<QMimeData>(model->mimeData(dragged));
}

// Searches the menus breadth first, so an entry nearer the menu bar wins over a deeper one with
// the same caption. An action that opens a menu is only descended into and never returned, and
// hidden or disabled entries are found as well.
QAction *FindMenuAction(const QMainWindow &window, const QString &caption)
{
    QList<QAction *> pending = window.menuBar()->actions();
    while (!pending.isEmpty()) {
        QAction *action = pending.takeFirst();
        if (action->menu())
            pending += action->menu()->actions();
        else if (ShownCaption(action->text()) == caption)
            return action;
    }
    return nullptr;
}

// The menu bar comes first; the window's own action list is asked only for commands that no menu
// holds.
QAction *FindWindowCommand(const CMainWindow &window, const QString &caption)
{
    if (QAction *action = FindMenuAction(window, caption))
        return action;
    for (QAction *action : window.GetWindowActions()) {
        if (ShownCaption(action->text()) == caption)
            return action;
    }
    return nullptr;
}

QAction *FindToolBarAction(const QWidget &window, const QString &toolTip)
{
    // A module's tool bars are hidden while another module's simulation is
    // active, and modules may share tool tips.
    for (const QToolBar *toolBar : window.findChildren<QToolBar *>()) {
        // isHidden, unlike a test of isVisible, still accepts a tool bar whose window has not been
        // shown yet.
        if (toolBar->isHidden())
            continue;
        for (QAction *action : toolBar->actions())
            if (action->toolTip() == toolTip)
                return action;
    }
    return nullptr;
}

QAction *FindToolButtonEntry(const QWidget &window, const QString &buttonText, const QString &entryText)
{
    for (const QToolButton *button : window.findChildren<QToolButton *>()) {
        if (button->text() != buttonText)
            continue;
        // These are the actions added to the button itself, not those of a menu set on it. When no
        // entry matches, the search goes on with the next button of the same text.
        for (QAction *action : button->actions()) {
            if (action->text() == entryText)
                return action;
        }
    }
    return nullptr;
}

// Follows the path one caption per menu level and returns the action of the last one; an empty
// path gives null. Captions are compared with the raw action text, so an '&' in it has to be in
// the path too, unlike in FindMenuAction.
QAction *ShownMenuPath(const QMainWindow &window, const QStringList &path)
{
    QList<QAction *> level = window.menuBar()->actions();
    QAction *found = nullptr;
    for (const QString &caption : path) {
        found = nullptr;
        for (QAction *action : std::as_const(level)) {
            if (action->text() == caption && action->isVisible()) {
                found = action;
                break;
            }
        }
        if (!found)
            return nullptr;
        // An entry without a menu leaves an empty level, so a path that goes on below it ends in
        // null.
        level = found->menu() ? found->menu()->actions() : QList<QAction *>();
    }
    return found;
}

bool ChooseShownMenuPath(const QMainWindow &window, const QStringList &path)
{
    QAction *entry = ShownMenuPath(window, path);
    if (!entry || !entry->isEnabled())
        return false;
    entry->trigger();
    QCoreApplication::processEvents();
    return true;
}

// Opens the menu by a real click on the menu bar, then clicks the entry, or closes the menu with
// Escape when the entry caption is empty. The result also requires that the menu has closed again.
bool ClickMenuBarEntry(const QMainWindow &window, const QString &menuCaption, const QString &entryCaption)
{
    QAction *top = ShownMenuPath(window, {menuCaption});
    QAction *entry = entryCaption.isEmpty() ? nullptr : ShownMenuPath(window, {menuCaption, entryCaption});
    QMenuBar *bar = window.menuBar();
    // Checked before the first click, so that a missing or disabled entry leaves no menu open.
    if (!top || !top->menu() || (!entryCaption.isEmpty() && (!entry || !entry->isEnabled())))
        return false;
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(top).center());
    QMenu *menu = top->menu();
    if (!WaitUntil([menu] { return menu->isVisible(); }))
        return false;
    if (entry)
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(entry).center());
    else
        QTest::keyClick(menu, Qt::Key_Escape);
    QCoreApplication::processEvents();
    return !menu->isVisible();
}

// Opens the colormap dialog from the tool bar, types the maximum and confirms with OK. True means
// that the steps were carried out, not that the value was accepted.
bool TypeColormapMaximum(CMainWindow &window, const QString &maximum)
{
    QAction *colormap = FindToolBarAction(window, "Colormap");
    if (!colormap)
        return false;
    colormap->trigger();
    CColormapDialog *dialog = window.GetVariableCommands()->GetColormapDialog();
    if (!dialog)
        return false;
    QApplication::setActiveWindow(dialog);
    SColormapDialogForm &form = dialog->Form();
    // The first page is brought up before typing, since a field on a hidden page gets no focus.
    form.m_pTabWidget->setCurrentIndex(0);
    // Tab takes the focus out of the field, which ends the edit before OK is clicked.
    TypeIntoField(*form.m_pMaxE, maximum, Qt::Key_Tab);
    QTest::mouseClick(form.m_pOKB, Qt::LeftButton);
    QCoreApplication::processEvents();
    return true;
}

// Searches breadth first by raw text. Unlike FindMenuAction it can return an entry that opens a
// submenu, and a hidden menu is skipped together with everything below it.
QAction *ShownMenuEntry(const QMainWindow &window, const QString &text)
{
    QList<QAction *> pending = window.menuBar()->actions();
    while (!pending.isEmpty()) {
        QAction *action = pending.takeFirst();
        if (!action->isVisible())
            continue;
        if (action->text() == text)
            return action;
        if (action->menu())
            pending += action->menu()->actions();
    }
    return nullptr;
}

// Uses the first visible tree that holds the text at any depth. True means the clicks were sent;
// whether the tree acted on them is left to the caller, unlike in DoubleClickItemPanelEntry.
bool DoubleClickTreeRow(const QWidget &window, const QString &text)
{
    for (QTreeWidget *tree : window.findChildren<QTreeWidget *>()) {
        if (!tree->isVisible())
            continue;
        // A row under a collapsed parent has no rectangle to click, so everything is opened first.
        tree->expandAll();
        const QList<QTreeWidgetItem *> rows = tree->findItems(text, Qt::MatchExactly | Qt::MatchRecursive);
        if (rows.isEmpty())
            continue;
        tree->scrollToItem(rows.first());
        const QPoint at = tree->visualItemRect(rows.first()).center();
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QTest::mouseDClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, at);
        QCoreApplication::processEvents();
        return true;
    }
    return false;
}

void OpenToolBoxPage(QWidget &widget, const QString &title)
{
    // This is the object name QToolBox gives the buttons of its pages. A title that no button has
    // leaves the page as it is, without a report.
    for (QAbstractButton *button : widget.findChildren<QAbstractButton *>("qt_toolbox_toolboxbutton")) {
        if (button->text() == title)
            QTest::mouseClick(button, Qt::LeftButton);
    }
    QCoreApplication::processEvents();
}

// Sets a combo box to the entry with the value's text, or a checkable button to "on" or "off". The
// combo box is looked for first; an unknown name or value gives false and changes nothing.
bool MakeDockChoice(QWidget &dock, const SDockChoice &choice)
{
    const QString name = QLatin1String(choice.widget);
    const QString value = QLatin1String(choice.value);
    if (auto *list = dock.findChild<QComboBox *>(name)) {
        if (list->findText(value) < 0)
            return false;
        list->setCurrentIndex(list->findText(value));
    } else {
        auto *box = dock.findChild<QAbstractButton *>(name);
        if (!box || (value != QLatin1String("on") && value != QLatin1String("off")))
            return false;
        // click() toggles, so a box that is already "on" must not be clicked for "on".
        if (box->isChecked() != (value == QLatin1String("on")))
            box->click();
    }
    QCoreApplication::processEvents();
    return true;
}

namespace
{
// A spin box takes the keys itself and hands them to its text.
template <typename Field>
void ReplaceByTyping(Field &field, const QString &text, Qt::Key finish)
{
    // The old text is selected and deleted, then the new one is typed key by key, so that a
    // validator and the edit signals see it as from a keyboard; setText would bypass both. The
    // finish key then ends the edit.
    field.setFocus();
    field.selectAll();
    QTest::keyClick(&field, Qt::Key_Delete);
    QTest::keyClicks(&field, text);
    QTest::keyClick(&field, finish);
    QCoreApplication::processEvents();
}
} // namespace

void TypeIntoField(QLineEdit &field, const QString &text, Qt::Key finish)
{
    ReplaceByTyping(field, text, finish);
}

void TypeIntoField(QAbstractSpinBox &field, const QString &text, Qt::Key finish)
{
    ReplaceByTyping(field, text, finish);
}

// True only when the field had the focus and Tab moved it on. In a window that is not active the
// field never has the focus, which gives false.
bool EnterAndTabOut(QWidget &field)
{
    field.setFocus();
    QCoreApplication::processEvents();
    const bool entered = field.hasFocus();
    QTest::keyClick(&field, Qt::Key_Tab);
    QCoreApplication::processEvents();
    return entered && !field.hasFocus();
}

// Types the text and returns the field only if it is then marked red. The earlier text is in
// before even when the mark is missing, so the caller can put it back; without an enabled field of
// that name before stays untouched.
QLineEdit *TypeMarkedText(QWidget &dock, const QString &name, const QString &text, QString &before)
{
    auto *field = dock.findChild<QLineEdit *>(name);
    if (!field || !field->isEnabled())
        return nullptr;
    before = field->text();
    TypeIntoField(*field, text);
    return IsMarkedRed(*field) ? field : nullptr;
}

bool IsMarkedRed(const QLineEdit &field)
{
    // Compares with pure red, 255, 0, 0, in the palette's current colour group; a slightly
    // different red does not count as marked.
    return field.palette().color(QPalette::Text) == QColor(Qt::red);
}
