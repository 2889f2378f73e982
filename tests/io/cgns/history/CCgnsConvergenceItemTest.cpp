/*
 * Tests the item that shows a convergence history as a table of texts. A history reaches it in two
 * ways: handed over by LoadHistory, or read again by RefreshFromFile from the file and position
 * that BindHistory gave it. The first two tests build histories in memory and check the cells, the
 * names and the column flags; the last one writes a real file and checks when a refresh succeeds
 * and what a failed one leaves.
 */
#include "io/cgns/history/CCgnsConvergenceItem.h"

#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/cgns/history/SCgnsConvergenceHistory.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

namespace {

const double kNaN = std::numeric_limits<double>::quiet_NaN();

// The iteration column, then one per array of `values`.
SCgnsConvergenceHistory MakeHistory(QStringList columns, QVector<QVector<double>> values)
{
    SCgnsConvergenceHistory history;
    history.name = "GlobalConvergenceHistory";
    history.columnNames = columns;
    history.columnEnabled = QVector<bool>(columns.size(), true);
    // The longest array sets the row count; shorter ones are stored as they are, not padded.
    for (const QVector<double> &column : values)
        history.rowCount = std::max(history.rowCount, column.size());
    history.columns = values;
    return history;
}

TEST(CCgnsConvergenceItemTest, RowsAreShownAsTexts)
{
    struct SCase
    {
        const char *name;
        QVector<double> a;
        QVector<double> b;
        QStringList texts;
    };
    // The first text is the row's iteration, counted from 1. 1234567 turns to exponent form
    // because its seven digits exceed the six kept, and in the last case the second row has no
    // value for b, which gives an empty cell just as NaN does.
    const SCase cases[] = {
        {"a missing value is an empty cell", {0.5}, {kNaN}, {"1", "0.5", ""}},
        {"six significant digits", {1.0 / 3.0}, {1234567.0}, {"1", "0.333333", "1.23457e+06"}},
        {"past a shorter array", {-2.5, 0.0}, {}, {"2", "0", ""}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCgnsConvergenceItem item(1000, 256);
        item.LoadHistory(MakeHistory({"Iteration", "a", "b"}, {c.a, c.b}));
        // In each case a is at least as long as b, so its last index is also the table's last row.
        const int last = c.a.size() - 1;
        ASSERT_EQ(item.GetHistoryRowCount(), last + 1);
        EXPECT_EQ(item.GetTextRows()[last], c.texts);
        EXPECT_EQ(item.GetHistoryData()[last].toStringList(), c.texts);
        EXPECT_EQ(item.GetHistoryLabels()[last].toList().size(), 3);
    }
}

TEST(CCgnsConvergenceItemTest, TheItemTellsItsTable)
{
    CCgnsConvergenceItem item(1001, 32);
    EXPECT_EQ(item.GetItemType(), 1001);
    EXPECT_EQ(item.GetCategory(), 32);
    EXPECT_TRUE(item.HasHistory());
    EXPECT_EQ(item.GetHistoryIndex(), CCgnsConvergenceItem::kNoHistoryIndex);
    SCgnsConvergenceHistory history = MakeHistory({"Iteration", "CL"}, {{0.1, 0.2}});
    // Replaces the flags MakeHistory set, so that one column is disabled.
    history.columnEnabled = {true, false};
    history.zoneName = "wing";
    history.file = "/data/run.cgns";
    item.BindHistory(history, 3);
    item.LoadHistory(history);
    EXPECT_EQ(item.GetName(0), "GlobalConvergenceHistory [wing]");
    EXPECT_EQ(item.GetString("LogName", QString()), "GlobalConvergenceHistory [wing]");
    EXPECT_EQ(item.GetHistoryTitle(), "/data/run.cgns");
    EXPECT_EQ(item.GetHistoryIndex(), 3);
    EXPECT_EQ(item.GetHistoryColumnNames(), QStringList({"Iteration", "CL"}));
    EXPECT_TRUE(item.IsHistoryColumnEnabled(0));
    EXPECT_FALSE(item.IsHistoryColumnEnabled(1));
    // Two columns make 2 the first index past the end; it and a negative index answer false rather
    // than read the flags.
    EXPECT_FALSE(item.IsHistoryColumnEnabled(2));
    EXPECT_FALSE(item.IsHistoryColumnEnabled(-1));
    EXPECT_EQ(item.GetHistoryRowCount(), 2);
}

TEST(CCgnsConvergenceItemTest, RefreshingReadsTheHistoryAgainFromItsFile)
{
    // Cleared before and after, so that no metadata cached by another test is used here and none
    // of this file's is left behind.
    ClearCgnsMetadataCache();
    CCgnsTestDir files;
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
    // The base's history has one row and the zone's has three, so the names and row count below
    // tell which one was read.
    base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1})};
    base.zones[0].flow.historyArrays = {CCgnsWriter::Array("CD", {0.01, 0.02, 0.03})};
    const QString path = files.Write("run.cgns", {base});

    CCgnsConvergenceItem item(1000, 256);
    // Nothing is bound yet, so there is no file to read.
    EXPECT_FALSE(item.RefreshFromFile());
    const QVector<SCgnsConvergenceHistory> histories = GetCgnsConvergenceHistories(path);
    ASSERT_EQ(histories.size(), 2);
    item.BindHistory(histories[1], 1);
    // LoadHistory is not called in this test: the columns and rows checked next come from the
    // refresh.
    ASSERT_TRUE(item.RefreshFromFile());
    EXPECT_EQ(item.GetHistoryColumnNames(), QStringList({"Iteration", "CD"}));
    EXPECT_EQ(item.GetHistoryRowCount(), 3);

    // A position the file no longer has leaves the table as it was.
    item.SetInt("HistoryIndex", 2, CCgnsConvergenceItem::kNoHistoryIndex);
    EXPECT_FALSE(item.RefreshFromFile());
    EXPECT_EQ(item.GetHistoryRowCount(), 3);
    // Taking the position away makes the refresh fail again, although a file was bound before.
    item.SetInt("HistoryIndex", CCgnsConvergenceItem::kNoHistoryIndex, CCgnsConvergenceItem::kNoHistoryIndex);
    EXPECT_FALSE(item.RefreshFromFile());
    ClearCgnsMetadataCache();
}

} // namespace
