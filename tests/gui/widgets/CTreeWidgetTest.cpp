// The tree's selection made in one change: exactly the chosen entries end
// up selected, at any depth, closed, hidden or below a closed entry, and greyed
// entries (disabled themselves or below a disabled one) keep the flag they
// are given, which the toolkit's own record leaves out.
#include "gui/widgets/CTreeWidget.h"

#include <QSet>
#include <QStringList>

#include <gtest/gtest.h>

#include <map>

namespace
{
class CIndexedTree : public CTreeWidget
{
public:
    using CTreeWidget::indexFromItem;
};

QTreeWidgetItem *Row(QTreeWidgetItem *parent, const QString &name, bool enabled)
{
    auto *row = new QTreeWidgetItem(parent, QStringList{name});
    row->setFlags(enabled ? Qt::ItemIsSelectable | Qt::ItemIsEnabled : Qt::ItemIsSelectable);
    return row;
}
} // namespace

TEST(CTreeWidgetTest, SelectExactlyLeavesTheChosenEntriesSelectedGreyedOnesToo)
{
    CIndexedTree tree;
    tree.setColumnCount(2);
    tree.setSelectionMode(QAbstractItemView::ExtendedSelection);
    std::map<QString, QTreeWidgetItem *> rows;
    QTreeWidgetItem *root = tree.invisibleRootItem();
    for (const char *name : {"a", "b", "c", "d"})
        rows[name] = Row(root, name, QString(name) != "b");
    for (const char *name : {"a1", "a2", "a3"})
        rows[name] = Row(rows["a"], name, QString(name) != "a2");
    rows["b1"] = Row(rows["b"], "b1", true); // greyed by its parent
    for (const char *name : {"d1", "d2"})
        rows[name] = Row(rows["d"], name, true);
    rows["a1x"] = Row(rows["a1"], "a1x", true);
    rows["c"]->setHidden(true);
    rows["a"]->setExpanded(true);

    const QStringList all{"a", "a1", "a1x", "a2", "a3", "b", "b1", "c", "d", "d1", "d2"};
    const QStringList sequence[] = {{"a", "a1", "a3", "d1", "d2", "c"},
                                    {"a2", "b", "b1", "a1x"},
                                    {},
                                    all,
                                    {"a1"},
                                    {"b1", "d2"},
                                    {"b1", "d2"}};
    for (const QStringList &chosen : sequence) {
        SCOPED_TRACE(chosen.join(' ').toStdString());
        const QSet<QString> wanted(chosen.begin(), chosen.end());
        tree.SelectExactly([&wanted](const QTreeWidgetItem *row) { return wanted.contains(row->text(0)); });
        QStringList listed;
        for (const QTreeWidgetItem *row : tree.selectedItems())
            listed.append(row->text(0));
        // The toolkit lists the selected entries that are neither greyed nor hidden.
        QStringList shown;
        for (const QString &name : all) {
            QTreeWidgetItem *row = rows[name];
            EXPECT_EQ(row->isSelected(), wanted.contains(name)) << name.toStdString();
            EXPECT_EQ(tree.selectionModel()->isSelected(tree.indexFromItem(row)), wanted.contains(name))
                << name.toStdString();
            if (wanted.contains(name) && row->flags().testFlag(Qt::ItemIsEnabled) && !row->isHidden())
                shown.append(name);
        }
        listed.sort();
        EXPECT_EQ(listed.join(' ').toStdString(), shown.join(' ').toStdString());
    }
}
