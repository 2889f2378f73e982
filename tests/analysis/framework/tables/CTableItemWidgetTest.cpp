#include "analysis/framework/tables/CTableItem.h"
#include "analysis/framework/tables/CTableItemWidget.h"
#include "gui/widgets/CTableWidget.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"
#include "support/gui/CScriptedPromptService.h"

#include <QApplication>
#include <QClipboard>
#include <QHeaderView>

#include <gtest/gtest.h>

namespace
{
class TableItemWidgetTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetAnalysis(); }

    // A table reading column 0 of each filter, its widget number index
    // built.
    static CTableItemWidget *NewTable(const QVector<CTestDataFilter *> &filters, int index = 0)
    {
        auto *table = new CTableItem(true);
        for (const CTestDataFilter *filter : filters) {
            CDataSource source(table->ItemId, filter->FilterId);
            source.SetColumnData({0}, 0);
            table->AddDataSource(source);
        }
        auto *widget = static_cast<CTableItemWidget *>(table->Widget(index));
        table->RefreshWidgetOnce(index);
        return widget;
    }

    static QStringList Column(const CTableItemWidget *widget, int column, bool shownOnly = false)
    {
        QStringList texts;
        const QTableWidget *table = widget->Table();
        for (int row = 0; row < table->rowCount(); ++row)
            if (!shownOnly || !table->isRowHidden(row))
                texts.append(table->item(row, column)->text());
        return texts;
    }

    static QVector<int> SelectedRows(const CTableItemWidget *widget)
    {
        QVector<int> rows;
        for (const QModelIndex &index : widget->Table()->selectionModel()->selectedRows(1))
            rows.append(index.row());
        std::sort(rows.begin(), rows.end());
        return rows;
    }

    // Selects the rows as a user does, a run of consecutive rows at once.
    static void SelectRows(CTableItemWidget *widget, const QVector<int> &rows)
    {
        QTableWidget *table = widget->Table();
        table->clearSelection();
        const int last = table->columnCount() - 1;
        for (int r = 0; r < rows.size();) {
            int end = r;
            while (end + 1 < rows.size() && rows.at(end + 1) == rows.at(end) + 1)
                ++end;
            table->setRangeSelected(QTableWidgetSelectionRange(rows.at(r), 0, rows.at(end), last), true);
            r = end + 1;
        }
    }
};
} // namespace

TEST_F(TableItemWidgetTest, CellsShowWholeNumbersPlainlyAndOthersInTheChosenFormat)
{
    auto *filter = new CTestDataFilter({3.0, 1234567.0, 0.1234567, 999999.0}, true);
    CTableItemWidget *widget = NewTable({filter});
    CAnalyzeItem *item = widget->Item();
    EXPECT_EQ(widget->Table()->columnCount(), 2);
    EXPECT_EQ(widget->Table()->horizontalHeaderItem(1)->text(), "f");
    const struct
    {
        int format;
        QStringList texts;
    } cases[] = {
        {0, {"3", "1.23457e+06", "0.12346", "-"}},
        {1, {"3", "1.23457e+06", "0.12346", "-"}},
        {2, {"3", "1.23457e+06", "1.23457E-01", "-"}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.format);
        item->SetPropertyInt("Format", c.format);
        EXPECT_EQ(Column(widget, 1), c.texts);
    }
    const QString dot(QChar(0x25CF));
    EXPECT_EQ(Column(widget, 0), (QStringList{dot, dot, dot, dot}));

    // Sorting a data column orders by value; "-" stands for 999999.
    widget->Table()->sortItems(1, Qt::AscendingOrder);
    EXPECT_EQ(Column(widget, 1), (QStringList{"1.23457E-01", "3", "-", "1.23457e+06"}));

    // A table without data columns shows no column at all.
    auto *empty = new CTableItem(true);
    auto *bare = static_cast<CTableItemWidget *>(empty->Widget(0));
    empty->RefreshWidgetOnce(0);
    EXPECT_EQ(bare->Table()->columnCount(), 0);
}

TEST_F(TableItemWidgetTest, RowSelectionsReachTheFilterAndOtherItemsButNotTheTablesOwnWidgets)
{
    auto *filter = new CTestDataFilter({1, 2, 3, 4}, true);
    CTableItemWidget *first = NewTable({filter}, 0);
    auto *firstWindow = static_cast<CTableItemWidget *>(first->Item()->Widget(1));
    first->Item()->RefreshWidgetOnce(1);
    CTableItemWidget *other = NewTable({filter}, 0);

    SelectRows(first, {0, 2});
    EXPECT_EQ(filter->SelectedFlags, (QVector<bool>{true, false, true, false}));
    EXPECT_EQ(SelectedRows(other), (QVector<int>{0, 2}));
    EXPECT_TRUE(SelectedRows(firstWindow).isEmpty());

    // Hidden samples leave the selection and come back unselected.
    filter->SetKeptSamples({1, 3}, false);
    EXPECT_EQ(Column(other, 1, true), (QStringList{"2", "4"}));
    EXPECT_TRUE(SelectedRows(other).isEmpty());
    filter->SetKeptSamples({}, false);
    EXPECT_EQ(Column(other, 1, true).size(), 4);
    EXPECT_TRUE(SelectedRows(other).isEmpty());
}

TEST_F(TableItemWidgetTest, ShowOnlySelectedLeavesAFilterWithoutSelectionWithoutRows)
{
    auto *picked = new CTestDataFilter({1, 2, 3}, true);
    auto *unpicked = new CTestDataFilter({7, 8}, true);
    CTableItemWidget *widget = NewTable({picked, unpicked});
    picked->SetSelectedSamples({1}, -1);
    CScriptedPromptService prompts;
    prompts.Answer(2);
    widget->SlotCustomContextMenuRequested(QPoint());
    EXPECT_EQ(prompts.Prompts().value(0).options,
              (QStringList{"Copy Text", "Resize columns to contents", "Show only selected"}));
    EXPECT_EQ(Column(widget, 1, true), QStringList{"2"});
    EXPECT_EQ(picked->KeptSamples, QVector<qint64>{1});
    EXPECT_EQ(unpicked->KeptSamples, QVector<qint64>{-1});
    EXPECT_FALSE(picked->IsSampleSelected(1));
}

TEST_F(TableItemWidgetTest, CopyTextCopiesOneBlockOfRowsAndNothingForTwo)
{
    auto *filter = new CTestDataFilter({1, 2, 3, 4}, true);
    CTableItemWidget *widget = NewTable({filter});
    const struct
    {
        QVector<int> rows;
        QString copied;
    } cases[] = {
        {{1, 2}, " \t2\n \t3"},
        {{0, 2}, "unchanged"},
    };
    for (const auto &c : cases) {
        QApplication::clipboard()->setText("unchanged");
        SelectRows(widget, c.rows);
        widget->CopyText();
        EXPECT_EQ(QApplication::clipboard()->text(), c.copied);
    }
}

TEST_F(TableItemWidgetTest, ARefillKeepsTheOrderOfTheSortColumn)
{
    auto *filter = new CTestDataFilter({3, 1, 2}, true);
    CTableItemWidget *widget = NewTable({filter});
    widget->Table()->sortItems(1, Qt::AscendingOrder);
    // A new format fills the rows anew, in the filter's order.
    widget->Item()->SetPropertyInt("Format", 2);
    EXPECT_EQ(Column(widget, 1), (QStringList{"1", "2", "3"}));
    widget->Table()->sortItems(1, Qt::DescendingOrder);
    widget->Item()->SetPropertyInt("Format", 0);
    EXPECT_EQ(Column(widget, 1), (QStringList{"3", "2", "1"}));
}
