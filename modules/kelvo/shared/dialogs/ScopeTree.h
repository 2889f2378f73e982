#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QStringList>
#include <QVector>

#include <Qt>

class QIcon;
class QTreeWidget;
class QTreeWidgetItem;

// The checkable parameter tree of the scope dialogs: group rows take the
// state their children share, a click or Check and Uncheck set whole
// groups, a filter hides what neither matches nor holds a match. The busy
// flag is held while states are set, so that row clicks are ignored.
class CScopeTree
{
public:
    // A row without children keeps its state; a group takes the state all
    // its children share, else PartiallyChecked.
    void UpdateGroupState(QTreeWidgetItem *row);
    void SetCheckStateRecursive(QTreeWidgetItem *row, Qt::CheckState state);
    // A click in column 0 sets the row's state on all its descendants and
    // brings its top-level ancestor in line.
    void RowClicked(QTreeWidgetItem *row, int column);
    // The selected rows and their descendants take the state.
    void SetSelectedCheckState(QTreeWidget *tree, Qt::CheckState state);
    // Visible when empty text, column 0 or 1 contains it (any case), or a
    // child stays visible; whether the row stays visible.
    static bool FilterItem(QTreeWidgetItem *row, const QString &text);
    static void FilterTree(QTreeWidget *tree, const QString &text);
    // The checked parameter rows from the last to the first with their
    // scopes at the same positions.
    static void CollectChecked(const QVector<QTreeWidgetItem *> &rows, const QVector<IVector3D> &scopes,
                               QStringList &names, QVector<IVector3D> &checkedScopes);

    // A checkable group row below the parent, or at the top without one.
    static QTreeWidgetItem *AddGroup(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text,
                                     const QIcon &icon);
    // One checkable row per name, checked when selected lists it; each row
    // and its scope are appended to rows and scopes.
    static void AddParameters(QTreeWidget *tree, QTreeWidgetItem *parent, const QStringList &names,
                              const QStringList &descriptions, const QStringList &selected, const IVector3D &scope,
                              QVector<QTreeWidgetItem *> &rows, QVector<IVector3D> &scopes);

    bool IsBusy() const { return m_bBusy; }
    void SetBusy(bool busy) { m_bBusy = busy; }

private:
    bool m_bBusy = false;
};
