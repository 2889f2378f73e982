/*
 * Keeps the check states of a parameter tree consistent in two directions: a state set on a row
 * runs down to its descendants, then the group is recomputed from its leaves upward. Building,
 * filtering and collecting use no member state and work on the rows passed in. Rows made by
 * AddParameters are paired with their scopes by position, and CollectChecked relies on that
 * pairing.
 */
#include "modules/kelvo/shared/dialogs/ScopeTree.h"

#include <QTreeWidget>

namespace
{
// A top-level row is its own ancestor, and null gives null.
QTreeWidgetItem *TopLevelAncestor(QTreeWidgetItem *row)
{
    while (row && row->parent())
        row = row->parent();
    return row;
}
} // namespace

void CScopeTree::UpdateGroupState(QTreeWidgetItem *row)
{
    if (!row || row->childCount() == 0)
        return;
    // The flag is put back to its former value rather than cleared, because the method calls
    // itself and also runs while RowClicked holds the flag.
    const bool was = m_bBusy;
    m_bBusy = true;
    // Children come first, so a nested group has its final state before it is compared below.
    for (int i = 0; i < row->childCount(); ++i)
        UpdateGroupState(row->child(i));
    Qt::CheckState shared = row->child(0)->checkState(0);
    // Once two children differ the result stays partial: with Checked, Unchecked, Checked the
    // third child differs from PartiallyChecked as well.
    for (int i = 1; i < row->childCount(); ++i) {
        if (row->child(i)->checkState(0) != shared)
            shared = Qt::PartiallyChecked;
    }
    row->setCheckState(0, shared);
    m_bBusy = was;
}

void CScopeTree::SetCheckStateRecursive(QTreeWidgetItem *row, Qt::CheckState state)
{
    const bool was = m_bBusy;
    m_bBusy = true;
    row->setCheckState(0, state);
    for (int i = 0; i < row->childCount(); ++i)
        SetCheckStateRecursive(row->child(i), state);
    m_bBusy = was;
}

void CScopeTree::RowClicked(QTreeWidgetItem *row, int column)
{
    if (!row || column != 0 || m_bBusy)
        return;
    m_bBusy = true;
    const Qt::CheckState state = row->checkState(0);
    // Anything but Unchecked counts as Checked, so a partial state is never passed down to the
    // descendants.
    SetCheckStateRecursive(row, state == Qt::Unchecked ? Qt::Unchecked : Qt::Checked);
    if (row->parent())
        UpdateGroupState(TopLevelAncestor(row));
    m_bBusy = false;
}

void CScopeTree::SetSelectedCheckState(QTreeWidget *tree, Qt::CheckState state)
{
    QVector<QTreeWidgetItem *> ancestors;
    for (QTreeWidgetItem *row : tree->selectedItems()) {
        if (row->checkState(0) == state)
            continue;
        SetCheckStateRecursive(row, state);
        // Each top-level ancestor is noted once and recomputed after the loop, so ten selected
        // rows of one group cost one pass over it.
        QTreeWidgetItem *top = row->parent() ? TopLevelAncestor(row) : nullptr;
        if (top && !ancestors.contains(top))
            ancestors.append(top);
    }
    for (QTreeWidgetItem *top : ancestors)
        UpdateGroupState(top);
}

bool CScopeTree::FilterItem(QTreeWidgetItem *row, const QString &text)
{
    const bool matches = text.isEmpty() || row->text(0).contains(text, Qt::CaseInsensitive) ||
                         row->text(1).contains(text, Qt::CaseInsensitive);
    bool childVisible = false;
    // The recursive call stands left of the || so that it runs for every child; the other way
    // round, children after the first visible one would keep their old hidden state.
    for (int i = 0; i < row->childCount(); ++i)
        childVisible = FilterItem(row->child(i), text) || childVisible;
    const bool visible = matches || childVisible;
    row->setHidden(!visible);
    return visible;
}

void CScopeTree::FilterTree(QTreeWidget *tree, const QString &text)
{
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        FilterItem(tree->topLevelItem(i), text);
}

void CScopeTree::CollectChecked(const QVector<QTreeWidgetItem *> &rows, const QVector<IVector3D> &scopes,
                                QStringList &names, QVector<IVector3D> &checkedScopes)
{
    names.clear();
    checkedScopes.clear();
    for (int i = rows.size() - 1; i >= 0; --i) {
        if (rows.at(i)->checkState(0) != Qt::Checked)
            continue;
        names.append(rows.at(i)->text(0));
        // With rows A, B, C and only A and C checked, names becomes C, A. A position missing in
        // scopes gives a default vector, which keeps both results equally long.
        checkedScopes.append(scopes.value(i));
    }
}

QTreeWidgetItem *CScopeTree::AddGroup(QTreeWidget *tree, QTreeWidgetItem *parent, const QString &text,
                                      const QIcon &icon)
{
    auto *row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
    row->setText(0, text);
    row->setIcon(0, icon);
    row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled | Qt::ItemIsAutoTristate);
    row->setCheckState(0, Qt::Unchecked);
    return row;
}

void CScopeTree::AddParameters(QTreeWidget *tree, QTreeWidgetItem *parent, const QStringList &names,
                               const QStringList &descriptions, const QStringList &selected, const IVector3D &scope,
                               QVector<QTreeWidgetItem *> &rows, QVector<IVector3D> &scopes)
{
    for (int j = 0; j < names.size(); ++j) {
        auto *row = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(tree);
        row->setText(0, names.at(j));
        // A list of descriptions shorter than names leaves column 1 empty for the rest.
        row->setText(1, descriptions.value(j));
        row->setFlags(Qt::ItemIsSelectable | Qt::ItemIsUserCheckable | Qt::ItemIsEnabled);
        row->setCheckState(0, selected.contains(names.at(j)) ? Qt::Checked : Qt::Unchecked);
        rows.append(row);
        scopes.append(scope);
    }
}
