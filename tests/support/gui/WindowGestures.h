#pragma once

#include <QVector>
#include <Qt>

#include <functional>
#include <memory>

class CItemPanel;
class CMainWindow;
class ISelectable;
class QAction;
class QAbstractSpinBox;
class QMainWindow;
class QLineEdit;
class QMimeData;
class QString;
class QStringList;
class QTreeWidgetItem;
class QWidget;

// The shown entry at the end of the path of captions from the window's menu
// bar down through shown submenus ("Create", "Phantom", "Cylinder"), or null:
// other modules keep hidden entries of the same captions.
QAction *ShownMenuPath(const QMainWindow &window, const QStringList &path);
// Triggers the entry at the end of the path, as a user chooses it, and lets
// the window follow; false when it is not shown or not enabled.
bool ChooseShownMenuPath(const QMainWindow &window, const QStringList &path);
// The shown entry with the text in any shown menu of the window, or null.
QAction *ShownMenuEntry(const QMainWindow &window, const QString &text);
// Opens the shown menu of the caption on the menu bar with the mouse, as a
// user does, so that it takes the focus from the focused field; then clicks
// its entry of the caption, or closes it with Escape when none is given.
// False when the menu or the enabled entry is not shown, or the menu stayed
// open.
bool ClickMenuBarEntry(const QMainWindow &window, const QString &menuCaption,
                       const QString &entryCaption = QString());
// Opens the window's Colormap dialog from its tool bar, types the maximum
// on its first tab, leaves the field with Tab and clicks OK; false when the
// tool bar has no Colormap command or no dialog opened.
bool TypeColormapMaximum(CMainWindow &window, const QString &maximum);

// The window's item panel of the view and simulation, or null.
CItemPanel *FindItemPanel(const QWidget &window, qint64 viewId, qint64 simulationId);

// Clicks the category entries of the selectables in the panel, the first
// alone and the others with Ctrl held, as a user selects them; false when
// one is not listed or its entry cannot be shown.
bool ClickItemPanelEntries(CItemPanel &panel, const QVector<const ISelectable *> &selectables);
// Clicks the selectable's entry alone, then double-clicks it; false when it
// cannot be clicked or the tree did not take the double-click on it.
bool DoubleClickItemPanelEntry(CItemPanel &panel, const ISelectable *selectable);
// Runs the action from an event loop, as the application's loop runs a
// user's gesture (the loop waits between its turns), until `done` holds
// and the loop has waited once more, at most a minute; whether it did.
bool RunFromEventLoop(const std::function<void()> &action, const std::function<bool()> &done);
// Clicks the heading of the category in the panel, which selects its
// entries, as a user clicks it; false when the panel lists no such heading.
bool ClickItemPanelHeading(CItemPanel &panel, qint64 category);

// Clicks, then double-clicks the first row with the text in one of the
// window's shown trees, all rows expanded; false when no shown tree has one.
bool DoubleClickTreeRow(const QWidget &window, const QString &text);

// Clicks the row of the name among the variables of the Variables dialog,
// scrolled to; the row when that made it the one selected, else null.
QTreeWidgetItem *ClickVariableRow(const QWidget &dialog, const QString &name);

// Clicks the button of the tool-box page with the title among the widget's
// children.
void OpenToolBoxPage(QWidget &widget, const QString &title);

// A setting of a dock as a user makes it: the caption chosen in the list of
// that name, or the check box of that name set ("on") or cleared ("off").
struct SDockChoice {
    const char *widget;
    const char *value;
};
// Makes the choice among the dock's widgets; false when the dock has no
// such list, caption or check box.
bool MakeDockChoice(QWidget &dock, const SDockChoice &choice);

// Gives the field the focus, replaces its text by typing and presses Return
// (or the key given).
void TypeIntoField(QLineEdit &field, const QString &text, Qt::Key finish = Qt::Key_Return);
void TypeIntoField(QAbstractSpinBox &field, const QString &text, Qt::Key finish = Qt::Key_Return);
// Puts the focus into the field and tabs out of it without typing; false
// when the focus did not go in and out.
bool EnterAndTabOut(QWidget &field);
// The enabled field of the name among the dock's children, its text kept in
// before and replaced by typing the text and Return; null when the dock
// has no such enabled field or the field does not mark the text red.
QLineEdit *TypeMarkedText(QWidget &dock, const QString &name, const QString &text, QString &before);
// Whether the field shows its text in red, as a number field marks what it
// cannot take.
bool IsMarkedRed(const QLineEdit &field);

// What a drag of the panel's selected category entries carries: the tree's
// model asked for the data of the selected, shown, drag-enabled entries, as
// the tree does when its drag starts; null when the tree starts no drag.
std::unique_ptr<QMimeData> ItemPanelSelectionDrag(const CItemPanel &panel);

// The command of the window's menus, searched through their sub-menus, whose
// shown caption is the text; or null.
QAction *FindMenuAction(const QMainWindow &window, const QString &caption);
// The same, else the window's command (tool bars' commands included) of
// that shown caption; or null.
QAction *FindWindowCommand(const CMainWindow &window, const QString &caption);
// The action of one of the window's shown tool bars with the tool tip, or null.
QAction *FindToolBarAction(const QWidget &window, const QString &toolTip);
// The entry of the window's tool button with the text ("New Simulation...",
// "Analyze..."), or null.
QAction *FindToolButtonEntry(const QWidget &window, const QString &buttonText, const QString &entryText);
