#pragma once

#include <QIcon>
#include <QSet>
#include <QString>
#include <QVector>

class CVariableTreeItem;
class IVariable;
class QTreeWidget;
class QTreeWidgetItem;

// The group a variable's row sorts into: 0 file variables, 1 the constants
// "Pinf", "Rhoinf", "Vinf", "gamma" and "Rgas", 2 any other variable (and a
// missing one), 3 gradient variables, 4 the user's own formulas.
int VariableGroup(const IVariable *variable);

// A variable the tree lists for a simulation: one of its own, or under
// "Compare" one of no simulation or of several that include it.
struct SListedVariable
{
    const IVariable *variable = nullptr;
    bool compare = false;
};

// The variables the tree lists for the simulation in the order it adds
// them: its own, then those it compares, each listed and of the value kind
// (-1 any).
QVector<SListedVariable> ListedVariables(qint64 simulationId, qint32 valueKindFilter);

// Whether the typed text names the row's variable: the name in any case.
bool NamesVariable(const QString &typed, const QString &name);

// The first listed variable the typed text names, -1 for none: what the
// tree selects for it.
qint64 FindListedVariable(qint64 simulationId, qint32 valueKindFilter, const QString &typed);

// A new separator row ("------", gray) that heads the group.
CVariableTreeItem *CreateGroupSeparator(int group);

// Adds a separator for each of the groups but the lowest, under the
// section item, or at the tree's top level without one.
void AddGroupSeparators(QTreeWidget *tree, QTreeWidgetItem *section, const QSet<int> &groups);

// The icon's 16 x 16 picture with the warning picture in its lower right
// corner, 10 x 10 at (6, 6).
QIcon WarningBadgeIcon(const QIcon &icon);
QIcon WarningIcon();
