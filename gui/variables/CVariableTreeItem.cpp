/*
 * Keeps a row's group and separator mark in the item's data rather than in fields, so that the
 * comparison can read them from a plain QTreeWidgetItem as well.
 */
#include "gui/variables/CVariableTreeItem.h"

#include <QTreeWidget>

CVariableTreeItem::CVariableTreeItem(int group)
{
    setData(0, GroupRole, group);
}

int CVariableTreeItem::Group() const
{
    return data(0, GroupRole).toInt();
}

bool CVariableTreeItem::IsSeparator() const
{
    return data(0, SeparatorRole).toBool();
}

bool CVariableTreeItem::operator<(const QTreeWidgetItem &other) const
{
    const int group = Group();
    const int otherGroup = other.data(0, GroupRole).toInt();
    if (group != otherGroup)
        return group < otherGroup;
    const bool separator = IsSeparator();
    const bool otherSeparator = other.data(0, SeparatorRole).toBool();
    // Two separators of one group count as equal, which keeps the ordering consistent for the
    // sort.
    if (separator || otherSeparator)
        return separator && !otherSeparator;
    const QTreeWidget *tree = treeWidget();
    // A row outside a tree, or in one without a sort column, is compared by column 0.
    const int column = tree && tree->sortColumn() >= 0 ? tree->sortColumn() : 0;
    return text(column).compare(other.text(column), Qt::CaseInsensitive) < 0;
}
