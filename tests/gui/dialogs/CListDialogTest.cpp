/*
 * Exercises the list dialog through its own widgets: text typed in the filter hides table rows, OK
 * turns the selection into row numbers, and an extra row or check box can be added. The last test
 * covers FillListDialog, which puts the current file first and reorders the caller's lists to
 * match the table.
 */
#include "gui/dialogs/CListDialog.h"

#include "support/gui/ShownText.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace
{
// Filtering hides rows without removing them, so the numbers returned here are the original row
// indexes, in ascending order.
QVector<int> VisibleRows(const CListDialog &dialog)
{
    QVector<int> rows;
    for (int row = 0; row < dialog.GetTable()->rowCount(); ++row) {
        if (!dialog.GetTable()->isRowHidden(row))
            rows.append(row);
    }
    return rows;
}

// The button is found by object name; if that name changes, findChild returns null and the click
// crashes the test.
void PressOk(CListDialog &dialog)
{
    dialog.findChild<QPushButton *>("m_pOKB")->click();
}
} // namespace

TEST(ListDialogTest, TheFilterKeepsRowsWithAMatchingCell)
{
    // A row stays when either of its two cells contains the filter: "RIGHT" without case finds row
    // 2 through column 1 alone, while "WING" with case drops row 0 and keeps "WING-2.disp".
    struct Case
    {
        const char *filter;
        bool caseSensitive;
        QVector<int> visible;
    };
    const Case cases[] = {
        {"", false, {0, 1, 2}},
        {"wing", false, {0, 2}},
        {"WING", false, {0, 2}},
        {"WING", true, {2}},
        {"tail", false, {1}},
        {"RIGHT", false, {2}},
        {"nothing", false, {}},
        {"", true, {0, 1, 2}},
    };
    for (const Case &c : cases) {
        CListDialog dialog;
        dialog.SetColumnCount(2);
        dialog.SetItems({"wing.disp", "tail.disp", "WING-2.disp"}, 0, false);
        dialog.SetItems({"left", "tail", "right"}, 1, false);
        dialog.ShowFilter(true, c.caseSensitive);
        // QLineEdit signals a change only when the text differs, so setting an empty filter on an
        // empty edit would test nothing. "x" matches no cell and hides all the rows first, which
        // makes the empty cases prove that rows come back.
        dialog.GetFilterEdit()->setText("x");
        dialog.GetFilterEdit()->setText(c.filter);
        EXPECT_EQ(VisibleRows(dialog), c.visible) << c.filter << " " << c.caseSensitive;
    }
}

TEST(ListDialogTest, OkGivesEachSelectedRowOnce)
{
    CListDialog dialog;
    dialog.SetColumnCount(2);
    dialog.SetItems({"a", "b", "c", "d"}, 0, false);
    dialog.SetItems({"1", "2", "3", "4"}, 1, false);
    // Only 0 to 3 are rows here, so 17 and -1 must be ignored. Each row has two cells, yet must be
    // reported once.
    dialog.SelectItem({3, 1, 17, -1});
    PressOk(dialog);
    QVector<qint64> rows = dialog.GetSelectedRows();
    // Order is left to the next test; sorting keeps this one about which rows are returned.
    std::sort(rows.begin(), rows.end());
    EXPECT_EQ(rows, (QVector<qint64>{1, 3}));
    EXPECT_EQ(dialog.result(), QDialog::Accepted);
}

TEST(ListDialogTest, OkGivesTheShownSelectedRowsInTheOrderSelected)
{
    struct SCase
    {
        const char *name;
        QVector<qint64> selected;
        const char *filter;
        QVector<qint64> rows;
    };
    QVector<qint64> all;
    for (qint64 row = 0; row < 40; ++row)
        all.append(row);
    // In the second case the repeated 6 is dropped and keeps its first place. In the third, "row
    // 1" matches row 1 and rows 10 to 19, so 11 of the 40 selected rows are returned.
    const SCase cases[] = {
        {"all of many", all, "", all},
        {"runs and repeats", {5, 6, 7, 2, 6, 39, 38}, "", {5, 6, 7, 2, 39, 38}},
        {"the filtered out left out", all, "row 1", {1, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CListDialog dialog;
        QStringList texts;
        for (int row = 0; row < 40; ++row)
            texts.append(QString("row %1").arg(row));
        dialog.SetItems(texts, 0, false);
        dialog.ShowFilter(true, false);
        dialog.GetFilterEdit()->setText(c.filter);
        dialog.SelectItem(c.selected);
        PressOk(dialog);
        EXPECT_EQ(dialog.GetSelectedRows(), c.rows);
    }
}

TEST(ListDialogTest, TheNoDisplayRowComesFirst)
{
    CListDialog dialog;
    // The last argument puts an extra row on top, which shifts the items down by one: "zone 2",
    // index 1 in the list, is found at table row 2.
    dialog.SetItems({"zone 1", "zone 2"}, 0, true);
    ASSERT_EQ(dialog.GetTable()->rowCount(), 3);
    EXPECT_EQ(dialog.GetTable()->item(0, 0)->text(), "No Display");
    EXPECT_EQ(dialog.GetTable()->item(2, 0)->text(), "zone 2");
}

TEST(ListDialogTest, TheCheckBoxTakesThePlaceBesideTheButtons)
{
    CListDialog dialog;
    // Asking before a check box has been added is allowed and gives false.
    EXPECT_FALSE(dialog.IsCheckBoxChecked());
    dialog.AddCheckBox("Read Data (Refresh)", false);
    auto *box = dialog.findChild<QCheckBox *>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->text(), "Read Data (Refresh)");
    EXPECT_FALSE(dialog.IsCheckBoxChecked());
    box->setChecked(true);
    EXPECT_TRUE(dialog.IsCheckBoxChecked());
}

TEST(ListDialogTest, TheCurrentFileComesFirst)
{
    struct Case
    {
        const char *name;
        QStringList paths;
        QString current;
        QStringList expectedPaths;
        QStringList expectedNames;
        int currentRow;
    };
    const QStringList four{"/d/a.disp", "/d/b.disp", "/d/c.disp", "/d/e.disp"};
    // The current file moves to row 0 while the others keep their order, and it is inserted when
    // the list lacks it. With no current file the order stays, and currentRow -1 equals no row, so
    // none may be marked.
    const Case cases[] = {
        {"third of four", four, "/d/c.disp",
         {"/d/c.disp", "/d/a.disp", "/d/b.disp", "/d/e.disp"},
         {"c.disp", "a.disp", "b.disp", "e.disp"}, 0},
        {"already first", four, "/d/a.disp", four, {"a.disp", "b.disp", "c.disp", "e.disp"}, 0},
        {"not listed", four, "/other/x.disp",
         QStringList{"/other/x.disp"} + four,
         {"x.disp", "a.disp", "b.disp", "c.disp", "e.disp"}, 0},
        {"empty list", {}, "/other/x.disp", {"/other/x.disp"}, {"x.disp"}, 0},
        {"no current file", four, QString(), four, {"a.disp", "b.disp", "c.disp", "e.disp"}, -1},
    };
    for (const Case &c : cases) {
        QStringList paths = c.paths;
        QStringList names;
        for (const QString &path : paths)
            names.append(path.section('/', -1));
        CListDialog dialog;
        // Both lists are changed in place, so a row number from the dialog indexes the reordered
        // lists and not the ones passed in.
        FillListDialog(dialog, paths, names, c.current);
        EXPECT_EQ(paths, c.expectedPaths) << c.name;
        EXPECT_EQ(names, c.expectedNames) << c.name;
        const QTableWidget *table = dialog.GetTable();
        ASSERT_EQ(table->rowCount(), names.size()) << c.name;
        for (int row = 0; row < names.size(); ++row) {
            EXPECT_EQ(table->item(row, 0)->text(), names.at(row)) << c.name;
            EXPECT_EQ(ShownToolTip(table->item(row, 0)->toolTip()), paths.at(row)) << c.name;
            // Comparing the two conditions checks both sides: the current row must have this
            // weight and the other rows must not.
            EXPECT_EQ(table->item(row, 0)->font().weight() == 75, row == c.currentRow) << c.name;
        }
    }
}
