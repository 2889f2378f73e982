#pragma once

#include <QTreeWidgetItem>

// A row of the variable lists: Qt::UserRole of column 0 holds its group,
// Qt::UserRole + 1 is true on a group's separator. Rows sort by group, a
// separator heading its group, then by the sort column's text ignoring case.
class CVariableTreeItem : public QTreeWidgetItem
{
public:
    static constexpr int GroupRole = Qt::UserRole;
    static constexpr int SeparatorRole = Qt::UserRole + 1;

    CVariableTreeItem() = default;
    explicit CVariableTreeItem(int group);

    int Group() const;
    bool IsSeparator() const;

    bool operator<(const QTreeWidgetItem &other) const override;
};
