/*
 * Checks the tree and the table list side by side: keys, drag records, drops, copying, row
 * colours, moved entries and mouse signals. A tree's drag takes its record from the supplier, if
 * one is set. A drop goes to the handler, if one is set, and only when the drag came from a list
 * of the program's own. CRecordSupplier and CRecordHandler play these two roles, and TDropTarget
 * names the drag's source. The list's m_nId travels with records, drops and signals, so the tests
 * compare it at the far end.
 */
#include "gui/docks/IMimeDataHandler.h"
#include "gui/docks/IMimeDataSupplier.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CTableWidget.h"
#include "gui/widgets/CTreeWidget.h"

#include "support/TSignalLog.h"

#include <QApplication>
#include <QClipboard>
#include <QDropEvent>
#include <QMimeData>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace {

// Qt's item models store their own drag record under this type too, so only the content tells a
// supplier's record from Qt's.
const QString kRecordType = QStringLiteral("application/x-qabstractitemmodeldatalist");

// Writes the list's id and the number of entries, so a drag of two entries from list 3 gives "3:2"
// and shows that both arguments arrived. The caller owns the returned object.
class CRecordSupplier : public IMimeDataSupplier
{
public:
    QMimeData *CreateTreeMimeData(qint64 nTreeId, const QList<QTreeWidgetItem *> &items) override
    {
        auto *data = new QMimeData;
        data->setData(kRecordType, QByteArray::number(nTreeId) + ":" + QByteArray::number(items.size()));
        return data;
    }
};

// Logs each drop as an id and a record at the same index, so a test can tell how often it was
// called and with what.
class CRecordHandler : public IMimeDataHandler
{
public:
    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override
    {
        m_Ids.append(nWidgetId);
        m_Records.append(pData->data(kRecordType));
    }
    QVector<qint64> m_Ids;
    QVector<QByteArray> m_Records;
};

// Drops as if the drag had started from the given widget (null: another
// program); the toolkit fills the source only during a real drag.
template <class Widget>
class TDropTarget : public Widget
{
public:
    const QObject *m_pSource = nullptr;
    using Widget::dropEvent;

protected:
    const QObject *DropSource(const QDropEvent *) const override { return m_pSource; }
};

// The event keeps only a pointer to the data, so the data has to outlive it. Both move and copy
// are offered, which leaves the choice to the widget and lets a test check it.
std::unique_ptr<QDropEvent> MakeDrop(const QPoint &at, QMimeData *data)
{
    return std::make_unique<QDropEvent>(QPointF(at), Qt::MoveAction | Qt::CopyAction, data, Qt::LeftButton,
                                        Qt::NoModifier);
}

QTreeWidgetItem *AddTopLevel(QTreeWidget &tree, const QString &text)
{
    auto *item = new QTreeWidgetItem(QStringList{text});
    tree.addTopLevelItem(item);
    return item;
}

} // namespace

TEST(TreeTableWidgetTest, KeyReleasesEmitDeleteAndEnterOnlyWhenMeant)
{
    enum Setup { Selected, NothingSelected, Editing };
    struct Case
    {
        Setup setup;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        int deletes, enters;
    };
    // Backspace counts as delete, and Return as enter, but the keypad's Enter does not. While an
    // entry is being edited the same keys belong to the editor, so the lists must stay silent even
    // though the entry is selected.
    const Case cases[] = {
        {Selected, Qt::Key_Delete, Qt::NoModifier, 1, 0},
        {Selected, Qt::Key_Backspace, Qt::NoModifier, 1, 0},
        {NothingSelected, Qt::Key_Delete, Qt::NoModifier, 0, 0},
        {Editing, Qt::Key_Delete, Qt::NoModifier, 0, 0},
        {Selected, Qt::Key_Return, Qt::NoModifier, 0, 1},
        {Selected, Qt::Key_Enter, Qt::KeypadModifier, 0, 0},
        {Editing, Qt::Key_Return, Qt::NoModifier, 0, 0},
    };
    for (const Case &c : cases) {
        CTreeWidget tree;
        tree.m_nId = 7;
        QTreeWidgetItem *item = AddTopLevel(tree, QStringLiteral("a"));
        // Tree entries are not editable by default, while table items are, so without this flag
        // the tree could not open its editor below.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        CTableWidget table;
        table.m_nId = 8;
        table.setRowCount(1);
        table.setColumnCount(1);
        table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
        tree.show();
        table.show();
        if (c.setup != NothingSelected) {
            item->setSelected(true);
            table.item(0, 0)->setSelected(true);
        }
        if (c.setup == Editing) {
            // An open editor puts the list in its editing state. The key releases below still go
            // to the list itself, so it is that state which has to hold the signals back.
            tree.editItem(item);
            table.editItem(table.item(0, 0));
        }
        TSignalLog<QList<QTreeWidgetItem *>, qint64> treeDeletes(&tree, &CTreeWidget::SignalDeleteItem);
        TSignalLog<QList<QTableWidgetItem *>, qint64> tableDeletes(&table, &CTableWidget::SignalDeleteItem);
        QSignalSpy treeEnters(&tree, &CTreeWidget::SignalEnterPressed);
        QSignalSpy tableEnters(&table, &CTableWidget::SignalEnterPressed);
        // Only the release is sent, without a press before it, so a list that acted on the press
        // would fail here.
        QTest::keyRelease(&tree, c.key, c.modifiers);
        QTest::keyRelease(&table, c.key, c.modifiers);
        EXPECT_EQ(treeDeletes.Count(), c.deletes) << c.setup << " " << c.key;
        EXPECT_EQ(tableDeletes.Count(), c.deletes) << c.setup << " " << c.key;
        EXPECT_EQ(treeEnters.count(), c.enters) << c.setup << " " << c.key;
        EXPECT_EQ(tableEnters.count(), c.enters) << c.setup << " " << c.key;
        if (c.deletes) {
            EXPECT_EQ(treeDeletes.At(0), std::make_tuple(QList<QTreeWidgetItem *>{item}, qint64(7)));
            EXPECT_EQ(std::get<1>(tableDeletes.At(0)), 8);
        }
    }
}

TEST(TreeTableWidgetTest, ADragCarriesTheSuppliersRecordWithTheId)
{
    CRecordSupplier supplier;
    for (bool withSupplier : {true, false}) {
        CTreeWidget tree;
        tree.m_nId = 3;
        if (withSupplier)
            tree.m_pDragSupplier = &supplier;
        AddTopLevel(tree, QStringLiteral("a"));
        AddTopLevel(tree, QStringLiteral("b"));
        const QModelIndexList dragged{tree.model()->index(0, 0), tree.model()->index(1, 0)};
        // A drag asks the model for its data in this way, so no mouse is needed. The result
        // belongs to the caller, hence the unique_ptr.
        std::unique_ptr<QMimeData> data(tree.model()->mimeData(dragged));
        ASSERT_TRUE(data);
        if (withSupplier) {
            EXPECT_EQ(data->data(kRecordType), QByteArray("3:2"));
        } else {
            // The toolkit's own record of the entries.
            EXPECT_TRUE(data->hasFormat(kRecordType));
            EXPECT_NE(data->data(kRecordType), QByteArray("3:2"));
        }
    }
}

TEST(TreeTableWidgetTest, DropsReachTheHandlerOnlyFromOurOwnWidgets)
{
    CTreeWidget otherTree;
    CTableWidget otherTable;
    QWidget stranger;
    struct Case
    {
        const QObject *source;
        bool withHandler;
        int handled;
        int moved;
    };
    // With a handler, a drop counts if it comes from a tree or table of the program's own; no
    // source or a foreign widget is refused. Without one, the tree falls back to Qt's own drop and
    // reports the entries as moved, but still refuses a drag with no source.
    const Case cases[] = {
        {&otherTree, true, 1, 0},
        {&otherTable, true, 1, 0},
        {nullptr, true, 0, 0},
        {&stranger, true, 0, 0},
        {&otherTree, false, 0, 1},
        {nullptr, false, 0, 0},
    };
    for (const Case &c : cases) {
        CRecordHandler handler;
        TDropTarget<CTreeWidget> tree;
        tree.m_nId = 5;
        tree.m_pSource = c.source;
        tree.resize(200, 200);
        tree.show();
        QTreeWidgetItem *first = AddTopLevel(tree, QStringLiteral("a"));
        AddTopLevel(tree, QStringLiteral("b"));
        first->setSelected(true);
        if (c.withHandler)
            tree.m_pDropHandler = &handler;
        TSignalLog<QList<QTreeWidgetItem *>, qint64> moved(&tree, &CTreeWidget::SignalItemsMoved);
        // The toolkit's record of the first entry, which the base drop reads.
        std::unique_ptr<QMimeData> ownRecord(tree.model()->mimeData({tree.model()->index(0, 0)}));
        QMimeData data;
        // The handler only logs the bytes, so any recognisable text will do. Qt's own drop decodes
        // them and needs a record that a model wrote.
        data.setData(kRecordType, c.withHandler ? QByteArray("record") : ownRecord->data(kRecordType));
        const QPoint onFirst = tree.visualItemRect(first).center();
        std::unique_ptr<QDropEvent> drop = MakeDrop(onFirst, &data);
        // The call skips the drag enter and move events that come first in a real drag, so the
        // widget has to find its target from this event alone.
        tree.dropEvent(drop.get());
        EXPECT_EQ(handler.m_Ids.size(), c.handled) << c.source << c.withHandler;
        EXPECT_EQ(moved.Count(), c.moved) << c.source << c.withHandler;
        if (c.handled) {
            EXPECT_EQ(handler.m_Ids.at(0), 5);
            EXPECT_EQ(handler.m_Records.at(0), QByteArray("record"));
            EXPECT_EQ(tree.m_pLastDropTarget, first);
            // Copy tells the source to keep its entries. After a move, a Qt list deletes the
            // dragged ones itself, on top of what the handler did.
            EXPECT_EQ(drop->dropAction(), Qt::CopyAction);
        }
        if (c.moved) {
            EXPECT_EQ(moved.At(0), std::make_tuple(QList<QTreeWidgetItem *>{first}, qint64(5)));
        }
        if (!c.handled && !c.moved) {
            EXPECT_FALSE(drop->isAccepted());
        }

        CRecordHandler tableHandler;
        TDropTarget<CTableWidget> table;
        table.m_nId = 6;
        table.m_pSource = c.source;
        if (c.withHandler)
            table.m_pDropHandler = &tableHandler;
        std::unique_ptr<QDropEvent> tableDrop = MakeDrop(QPoint(1, 1), &data);
        table.dropEvent(tableDrop.get());
        // A table without handler refuses every drop.
        EXPECT_EQ(tableHandler.m_Ids, c.handled ? QVector<qint64>{6} : QVector<qint64>{}) << c.source;
        // Accepted has to match handled, so the table refuses even the drop from otherTree that
        // the tree without handler carried out as a move.
        EXPECT_EQ(tableDrop->isAccepted(), c.handled == 1) << c.source << c.withHandler;
    }
}

// The toolkit lets a drag enter only a list whose types it carries: the
// record of dragged selectable rows is one of both lists'.
TEST(TreeTableWidgetTest, BothListsTakeADragOfSelectableRows)
{
    QMimeData rows;
    rows.setData(QString::fromLatin1(SSelectableDragRecord::kMimeType), QByteArray("record"));
    CTreeWidget tree;
    QTreeWidgetItem *group = AddTopLevel(tree, QStringLiteral("group"));
    // The group can take drops but cannot be selected or dragged, and the model still has to
    // accept rows on it.
    group->setFlags(Qt::ItemIsDropEnabled | Qt::ItemIsEnabled);
    // Row and column -1 mean a drop on the given index itself; the invalid index used for the
    // table below stands for its empty area. The answer comes from the types and actions the model
    // supports.
    EXPECT_TRUE(tree.model()->canDropMimeData(&rows, Qt::CopyAction, -1, -1, tree.model()->index(0, 0)));
    CTableWidget table;
    table.setRowCount(1);
    table.setColumnCount(1);
    EXPECT_TRUE(table.model()->canDropMimeData(&rows, Qt::CopyAction, -1, -1, QModelIndex()));
}

TEST(TreeTableWidgetTest, ADropOnEmptySpaceLeavesNoDropTarget)
{
    CRecordHandler handler;
    CTreeWidget source;
    TDropTarget<CTreeWidget> tree;
    tree.m_pSource = &source;
    tree.m_pDropHandler = &handler;
    tree.resize(200, 200);
    tree.show();
    // A target left over from before is set on purpose, so the null below shows that this drop
    // cleared it.
    tree.m_pLastDropTarget = AddTopLevel(tree, QStringLiteral("a"));
    QMimeData data;
    // The only entry takes up the top of the 200-pixel tree, so y 180 is well below it.
    std::unique_ptr<QDropEvent> drop = MakeDrop(QPoint(100, 180), &data);
    tree.dropEvent(drop.get());
    EXPECT_EQ(tree.m_pLastDropTarget, nullptr);
    // Empty space is still a valid place to drop: the handler is called, just without a target
    // entry.
    EXPECT_EQ(handler.m_Ids.size(), 1);
}

TEST(TreeTableWidgetTest, CopyTakesTheOneSelectedRangeAsText)
{
    struct Case
    {
        QVector<QTableWidgetSelectionRange> ranges;
        QString expected;
    };
    // Tabs part the cells and line breaks the rows; the cell without an item at (0, 1) becomes a
    // blank. A line break inside a cell turns into a space, or it would read as a new row. Two
    // ranges or none copy nothing.
    const Case cases[] = {
        {{QTableWidgetSelectionRange(0, 0, 1, 1)}, QStringLiteral("a\t \nb\tc")},
        {{QTableWidgetSelectionRange(0, 0, 0, 0), QTableWidgetSelectionRange(1, 1, 1, 1)},
         QStringLiteral("unchanged")},
        {{}, QStringLiteral("unchanged")},
        {{QTableWidgetSelectionRange(2, 0, 2, 0)}, QStringLiteral("two lines")},
    };
    for (const Case &c : cases) {
        CTableWidget table;
        table.setRowCount(3);
        table.setColumnCount(2);
        table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
        table.setItem(1, 0, new QTableWidgetItem(QStringLiteral("b")));
        table.setItem(1, 1, new QTableWidgetItem(QStringLiteral("c")));
        table.setItem(2, 0, new QTableWidgetItem(QStringLiteral("two\nlines")));
        for (const QTableWidgetSelectionRange &range : c.ranges)
            table.setRangeSelected(range, true);
        // The clipboard is shared by the whole application, so each case starts from a known text,
        // which also shows when nothing was copied.
        QApplication::clipboard()->setText(QStringLiteral("unchanged"));
        QTest::keySequence(&table, QKeySequence::Copy);
        EXPECT_EQ(QApplication::clipboard()->text(), c.expected) << c.ranges.size();
    }
}

TEST(TreeTableWidgetTest, RowColoursReachEveryCellOfRowsInsideTheTable)
{
    // The table has rows 0 to 2, so -1 and 3 must be ignored without colouring anything.
    for (int row : {-1, 0, 2, 3}) {
        QTableWidget table(3, 2);
        // Only one cell has an item. The colour is stored in items, so colouring a row has to
        // create those that are missing, which the check for null below relies on.
        table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
        SetTableRowColor(&table, row, Qt::yellow);
        for (int r = 0; r < 3; ++r) {
            for (int column = 0; column < 2; ++column) {
                const QTableWidgetItem *item = table.item(r, column);
                if (r == row) {
                    ASSERT_NE(item, nullptr) << row << " " << column;
                    EXPECT_EQ(item->background().color(), QColor(Qt::yellow));
                } else {
                    // Cells of the other rows may have no item at all; where there is one, it must
                    // not have a background.
                    EXPECT_TRUE(!item || item->background().style() == Qt::NoBrush) << row << " " << r;
                }
            }
        }
    }
}

TEST(TreeTableWidgetTest, MoveTreeItemReparentsOnlyWhenTheParentChanges)
{
    QTreeWidget tree;
    QTreeWidgetItem *a = AddTopLevel(tree, QStringLiteral("a"));
    QTreeWidgetItem *b = AddTopLevel(tree, QStringLiteral("b"));
    QTreeWidgetItem *c = AddTopLevel(tree, QStringLiteral("c"));

    // A null parent means the top level, where the entry already is, so it has to keep its place
    // at 0.
    MoveTreeItem(&tree, a, nullptr); // already top level
    EXPECT_EQ(tree.indexOfTopLevelItem(a), 0);

    MoveTreeItem(&tree, a, c);
    EXPECT_EQ(a->parent(), c);
    // The entry leaves the top level when it gets a parent, so three entries become two.
    EXPECT_EQ(tree.topLevelItemCount(), 2);

    MoveTreeItem(&tree, b, c);
    // A moved entry goes to the end of its new parent's children: a is at 0, so b comes to 1.
    EXPECT_EQ(c->indexOfChild(b), 1);

    MoveTreeItem(&tree, a, nullptr);
    EXPECT_EQ(a->parent(), nullptr);
    // Only c is left at the top level, so a is added after it at 1 and does not return to its old
    // place 0.
    EXPECT_EQ(tree.indexOfTopLevelItem(a), 1);
    EXPECT_EQ(c->childCount(), 1);
}

TEST(TreeTableWidgetTest, MouseSignalsCarryTheButtonAndTheId)
{
    CTableWidget table;
    table.m_nId = 4;
    table.setRowCount(2);
    table.setColumnCount(1);
    table.setItem(0, 0, new QTableWidgetItem(QStringLiteral("a")));
    table.resize(200, 200);
    table.show();
    TSignalLog<Qt::MouseButton, qint64> pressed(&table, &CTableWidget::SignalMousePress);
    TSignalLog<Qt::MouseButton, qint64> released(&table, &CTableWidget::SignalMouseRelease);
    QSignalSpy clicked(&table, &CTableWidget::SignalClicked);
    QSignalSpy doubleClicked(&table, &CTableWidget::SignalDoubleClicked);
    TSignalLog<QTableWidgetItem *, qint64> hover(&table, &CTableWidget::SignalItemHover);
    const QPoint cell = table.visualItemRect(table.item(0, 0)).center();
    // Item views get their mouse events through the viewport, and visualItemRect counts in
    // viewport coordinates too, so the events go there and not to the table.
    QTest::mouseClick(table.viewport(), Qt::RightButton, Qt::NoModifier, cell);
    QTest::mouseDClick(table.viewport(), Qt::LeftButton, Qt::NoModifier, cell);
    // A move with no button held is what makes a hover; sent directly, it arrives whether or not
    // mouse tracking is on.
    QMouseEvent move(QEvent::MouseMove, cell, table.viewport()->mapToGlobal(cell), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(table.viewport(), &move);
    // The simulated double click brings presses of its own, so their number is left open. The
    // right click came first and has to be entry 0.
    ASSERT_GE(pressed.Count(), 1);
    EXPECT_EQ(pressed.At(0), std::make_tuple(Qt::RightButton, qint64(4)));
    EXPECT_EQ(released.At(0), std::make_tuple(Qt::RightButton, qint64(4)));
    // Whatever the number of presses, each has to be matched by one click signal.
    EXPECT_EQ(clicked.count(), pressed.Count());
    EXPECT_EQ(doubleClicked.count(), 1);
    // One move gives one hover; the clicks before it must not add any.
    ASSERT_EQ(hover.Count(), 1);
    EXPECT_EQ(hover.At(0), std::make_tuple(table.item(0, 0), qint64(4)));
}
