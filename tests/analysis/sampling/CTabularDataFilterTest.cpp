/*
 * Drives a tabular data filter over a log table held in memory and checks its samples, ranges,
 * exclusions and saved state. The fixture puts a table item into a test simulation and a
 * selectable on that item, and Make builds a filter from the selectable's serial. Tests shape the
 * table with Fill before they call Make, because a filter takes its sample count when it is built
 * and keeps it if the table changes later. TearDown deletes the filters through their manager,
 * before the selectable and the simulation go.
 */
#include "analysis/sampling/CTabularDataFilter.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "selection/CSelectableManager.h"
#include "support/analysis/SampleMarksRoundTrip.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"
#include "support/selection/CTestSelectable.h"

#include <gtest/gtest.h>

#include <memory>

namespace
{
constexpr qint64 kView = 41;
// Stands for "no value" in a number column. The same number is also the id of the "Filter Type"
// column, so as a column argument and as an expected value it means two different things.
constexpr double kNone = 999999.0;

// A log table held in memory: one text row and one number row per line.
class CTableLogItem : public CItem
{
public:
    bool HasHistory() const override { return true; }
    QString GetHistoryTitle() const override { return "run.log"; }
    QStringList GetHistoryColumnNames() const override { return m_Names; }
    qint64 GetHistoryRowCount() const override { return m_Texts.size(); }
    // Returns the cells as texts, while GetHistoryLabels returns the same cells as numbers. Both
    // give one nested list per table row.
    QVariantList GetHistoryData() const override
    {
        QVariantList rows;
        for (const QStringList &row : m_Texts)
            rows.append(row);
        return rows;
    }
    QVariantList GetHistoryLabels() const override
    {
        QVariantList rows;
        for (const QStringList &texts : m_Texts) {
            QVariantList row;
            for (const QString &text : texts) {
                bool ok = false;
                const double value = text.toDouble(&ok);
                row.append(ok ? value : kNone);
            }
            // The explicit QVariant keeps the row as one nested entry. Appending the bare list
            // would pick the overload that joins two lists and flatten the table.
            rows.append(QVariant(row));
        }
        return rows;
    }
    bool IsHistoryColumnEnabled(int column) const override { return column != m_nTextColumn; }

    QStringList m_Names;
    QVector<QStringList> m_Texts;
    // The one column reported as not enabled. The default -1 equals no column number, so the whole
    // table is enabled until a test sets it.
    int m_nTextColumn = -1;
};

class TabularDataFilterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CTabularDataFilter::InstallCreator();
        m_nSimulation = OpenTestSimulation(kView, &m_pSimulation);
        m_pItem = new CTableLogItem();
        m_pItem->SetName("Log", 0);
        // The simulation takes the item over. The fixture keeps a bare pointer to edit the table
        // through and never deletes it.
        m_pSimulation->AdoptForTest(m_pItem);
        m_pSelectable = std::make_unique<CTestSelectable>(32, m_nSimulation, kView, m_pItem->GetId());
        m_pSelectable->SetMainSelectable(true);
    }
    void TearDown() override
    {
        CDataFilterManager *filters = CDataFilterManager::Instance();
        // Asks for the first filter afresh on each turn, because a deletion changes the list and
        // would upset an iterator running over it.
        while (!filters->DataFilters().isEmpty())
            filters->DeleteDataFilter(filters->DataFilters().first()->FilterId);
        m_pSelectable.reset();
        ResetSimulationManager();
    }
    void Fill(const QStringList &names, int rows)
    {
        m_pItem->m_Names = names;
        m_pItem->m_Texts.clear();
        for (int r = 0; r < rows; ++r) {
            QStringList row;
            // A cell tells its own place: row 3, column 1 holds 31. The values stay distinct for
            // up to ten columns.
            for (int c = 0; c < names.size(); ++c)
                row.append(QString::number(r * 10 + c));
            m_pItem->m_Texts.append(row);
        }
    }
    CTabularDataFilter *Make() { return new CTabularDataFilter(m_pSelectable->GetSerial(), true); }

    qint64 m_nSimulation = -1;
    CTestSimulation *m_pSimulation = nullptr;
    CTableLogItem *m_pItem = nullptr;
    std::unique_ptr<CTestSelectable> m_pSelectable;
};
} // namespace

TEST_F(TabularDataFilterTest, EveryRowIsASampleNumberedFromOneAndTextCellsReadAsNoValue)
{
    Fill({"Iteration", "Residual", "Note"}, 12);
    m_pItem->m_Texts[4][2] = "restart";
    m_pItem->m_nTextColumn = 2;
    CTabularDataFilter *filter = Make();

    EXPECT_EQ(filter->SampleCount, 12);
    // Two built-in columns frame the table's own 0 to 2: the line number at -17 and the filter
    // type at 999999.
    EXPECT_EQ(filter->ColumnIds(), (QVector<qint64>{-17, 0, 1, 2, 999999}));
    EXPECT_EQ(filter->ColumnTitles(), (QStringList{"Line #", "Iteration", "Residual", "Note", "Filter Type"}));
    QVector<double> lines;
    for (int i = 1; i <= 12; ++i)
        lines.append(i);
    EXPECT_EQ(filter->AllColumnValues(-17, false), lines);
    // Only the number is missing. The text of the cell is still there to be shown, as the next two
    // checks expect.
    EXPECT_EQ(filter->Value(4, 2), kNone);
    EXPECT_EQ(filter->ValueText(4, 2), "restart");
    EXPECT_EQ(filter->AllColumnTexts(2, false).at(4), "restart");
    EXPECT_EQ(filter->Value(3, 1), 31.0);
    EXPECT_EQ(filter->Value(0, 999999), 6.0);
    // The disabled text column 2 and the filter type are left out, while the line number counts as
    // data.
    EXPECT_EQ(filter->DataColumnIds(), (QVector<qint64>{-17, 0, 1}));
    EXPECT_EQ(filter->GetPropertyString("ItemName", ""), "Log");
    EXPECT_EQ(filter->GetPropertyString("FileName", ""), "run.log");
    EXPECT_FALSE(filter->ShowsInView());

    // Rows beyond a shrunken table read as no value until the filter rebuilds.
    m_pItem->m_Texts.resize(5);
    EXPECT_EQ(filter->SampleCount, 12);
    EXPECT_EQ(filter->Value(8, 1), kNone);
    EXPECT_EQ(filter->ValueText(8, 1), "-");
}

TEST_F(TabularDataFilterTest, RangeRowsAndExclusionsCountApart)
{
    Fill({"Iteration", "Residual"}, 6);
    // This does not convert, so row 2 has no value in column 1. Column 0 reads 0, 10, 20, 30, 40,
    // 50 and column 1 reads 1, 11, none, 31, 41, 51.
    m_pItem->m_Texts[2][1] = "nan?";
    CTabularDataFilter *filter = Make();
    // In the second case column 0 keeps rows 1 to 4 and column 1 keeps rows 3 to 5, so 3 and 4
    // pass both; row 4 sits right on the bound 40. In the third the kept list shuts out 2, 4 and 5
    // and the range 3, 4 and 5: three excluded, four filtered.
    const struct
    {
        const char *label;
        // An empty list excludes nothing. Shutting out the whole table therefore takes an entry
        // such as -1, which matches no row.
        QVector<qint64> kept;
        // A column id with its lower bound in x and its upper bound in y. kNone itself lies within
        // -1e9 to 1e9, so the first case shows that a missing value fails whatever the bounds are.
        QVector<QPair<qint64, QPointF>> rows;
        qint64 remaining;
        qint64 excluded;
        qint64 filtered;
    } cases[] = {
        {"a row on a column with a text cell drops it whatever the range", {}, {{1, QPointF(-1e9, 1e9)}}, 5, 0, 1},
        {"two rows keep what lies within both, bounds included",
         {},
         {{0, QPointF(10, 40)}, {1, QPointF(21, 51)}},
         2,
         0,
         4},
        {"exclusions count as excluded and as filtered", {0, 1, 3}, {{0, QPointF(0, 20)}}, 2, 3, 4},
        {"a kept list holding -1 leaves nothing", {-1}, {}, 0, 6, 6},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        // The two lists run in parallel, one pair of bounds per column id, so they are cleared and
        // filled together.
        filter->RangeColumnIds.clear();
        filter->Ranges.clear();
        for (const auto &row : c.rows) {
            filter->RangeColumnIds.append(row.first);
            filter->Ranges.append(row.second);
        }
        filter->SetSelectedSamples({0, 1, 2, 3, 4, 5}, -1);
        filter->SetKeptSamples(c.kept, false);
        EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), c.remaining);
        EXPECT_EQ(filter->GetPropertyInt("ExcludedSamples", -1), c.excluded);
        EXPECT_EQ(filter->GetPropertyInt("FilteredSamples", -1), c.filtered);
        EXPECT_EQ(filter->VisibleFlags.count(true), c.remaining);
        // All six rows were selected, but a row that is filtered out does not carry the selected
        // flag.
        EXPECT_EQ(filter->SelectedFlags.count(true), c.remaining);
    }
}

TEST_F(TabularDataFilterTest, ARangeRowFollowsItsColumnByNameAcrossASaveAndIsDroppedWhenTheNameIsGone)
{
    Fill({"a", "b", "c", "Residual", "d", "e"}, 4);
    CTabularDataFilter *filter = Make();
    // The id 3 is only a position. After the move it belongs to "d", so a range restored by number
    // alone would filter the wrong column.
    filter->SetRangeRow(3, QPointF(0, 100));
    const QByteArray saved = filter->Save();

    const struct
    {
        const char *label;
        QStringList names;
        QVector<qint64> rows;
    } cases[] = {
        {"the column moved from 3 to 5", {"a", "b", "c", "d", "e", "Residual"}, {5}},
        {"the column is gone", {"a", "b", "c", "d", "e", "f"}, {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        Fill(c.names, 4);
        CTabularDataFilter *loaded = Make();
        ASSERT_TRUE(loaded->Load(saved, 1.0));
        EXPECT_EQ(loaded->RangeColumnIds, c.rows);
        EXPECT_EQ(loaded->Ranges.size(), c.rows.size());
        EXPECT_EQ(loaded->SampleCount, 4);
    }
    // A record cut short in its data ids changes nothing.
    CTabularDataFilter *target = Make();
    // A mark set beforehand shows whether a failed load had already overwritten something.
    target->SetKeptSamples({1}, false);
    EXPECT_FALSE(target->Load(saved.left(saved.size() - 2), 1.0));
    EXPECT_EQ(target->KeptSamples, QVector<qint64>{1});
    EXPECT_TRUE(target->RangeColumnIds.isEmpty());
}

TEST_F(TabularDataFilterTest, ASavedStateRecreatesTheFilterOfTheItemAndTheItemsSelectableTakesItAlong)
{
    Fill({"Iteration", "Residual"}, 3);
    m_pSimulation->m_RestartKey = "sim";
    CTabularDataFilter *filter = Make();
    filter->SetKeptSamples({2}, false);
    CDataFilterManager *manager = CDataFilterManager::Instance();
    const QByteArray state = manager->SaveState();
    // The first filter is gone from here on, so the restored one is fetched from the manager and
    // not through the old pointer.
    manager->DeleteDataFilter(filter->FilterId);

    ASSERT_TRUE(manager->RestoreState(state, {kView}, {kView}, 1.0));
    ASSERT_EQ(manager->DataFilters().size(), 1);
    auto *restored = dynamic_cast<CTabularDataFilter *>(manager->DataFilters().first());
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ(restored->SourceItemId, m_pItem->GetId());
    EXPECT_EQ(restored->SampleCount, 3);
    EXPECT_EQ(restored->Value(1, 1), 11.0);

    // Deleting the item's main selectable in the view deletes the filter.
    m_pSelectable.reset();
    EXPECT_TRUE(manager->DataFilters().isEmpty());
}

TEST_F(TabularDataFilterTest, ADroppedSelectableOfATableItemBecomesATabularFilterOfThatItem)
{
    Fill({"Iteration", "Residual"}, 2);
    CDataFilter *filter = CDataFilterManager::CreateForSelectable(6, m_pSelectable.get());
    ASSERT_NE(dynamic_cast<CTabularDataFilter *>(filter), nullptr);
    EXPECT_EQ(filter->SourceItemId, m_pItem->GetId());
    EXPECT_EQ(filter->SampleCount, 2);
    EXPECT_NE(CDataFilterManager::Instance()->FindDataFilter(filter->FilterId), nullptr);
}

TEST_F(TabularDataFilterTest, TheSelectionAndTheKeptSamplesComeBackFromTheSavedStateByteForByte)
{
    Fill({"a", "b", "c"}, 4);
    // The lambda makes the filter that the saved state is loaded into. It reads the same table and
    // so has the same four rows, without which the marks would be dropped.
    ExpectSampleMarksSurviveASaveAndLoad(Make(), [&] { return Make(); });
}

TEST_F(TabularDataFilterTest, TheSavedMarksAreDroppedWhenTheTableNoLongerHasTheSavedRowCount)
{
    Fill({"a", "b", "c"}, 4);
    CTabularDataFilter *filter = Make();
    filter->SetKeptSamples({1, 2}, false);
    filter->SetSelectedSamples({2}, -1);
    const QByteArray saved = filter->Save();

    // The table grows from 4 to 6 rows between save and load. The load still succeeds, but marks 1
    // and 2 are not carried over, and with no kept list all 6 rows remain.
    Fill({"a", "b", "c"}, 6);
    CTabularDataFilter *loaded = Make();
    ASSERT_TRUE(loaded->Load(saved, 1.0));
    EXPECT_EQ(loaded->SampleCount, 6);
    EXPECT_TRUE(loaded->KeptSamples.isEmpty());
    EXPECT_TRUE(loaded->SelectedVisibleSamples().isEmpty());
    EXPECT_EQ(loaded->GetPropertyInt("RemainingSamples", -1), 6);
}
