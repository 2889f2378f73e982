#pragma once

#include <QIcon>
#include <QSet>

class CVariableTreeItem;
class IVariable;
class QTreeWidget;
class QTreeWidgetItem;

// The group a variable's row sorts into: 0 file variables, 1 the constants
// "Pinf", "Rhoinf", "Vinf", "gamma" and "Rgas", 2 any other variable (and a
// missing one), 3 gradient variables, 4 the user's own formulas.
int VariableGroup(const IVariable *variable);

// A new separator row ("------", gray) that heads the group.
CVariableTreeItem *CreateGroupSeparator(int group);

// Adds a separator for each of the groups but the lowest, under the
// section item, or at the tree's top level without one.
void AddGroupSeparators(QTreeWidget *tree, QTreeWidgetItem *section, const QSet<int> &groups);

// The icon's 16 x 16 picture with the warning picture in its lower right
// corner, 10 x 10 at (6, 6).
QIcon WarningBadgeIcon(const QIcon &icon);
QIcon WarningIcon();
