/*
 * Checks how the range dialog validates typed bounds, proposes ranges for added parameters and
 * removes rows. The dialog loads its rows from a filter through SetDataFilter and exposes its
 * result as the parallel lists ColumnIds and Ranges, which the last test copies back to the filter
 * after OK. A subclass replaces the parameter chooser, so adding a parameter needs no user.
 */
#include "analysis/framework/filters/CRangeFilterDialog.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"
#include "support/gui/CScriptedPromptService.h"

#include <QTableWidget>

#include <gtest/gtest.h>

namespace
{
// Ticks the given parameters instead of asking.
class CScriptedRangeDialog : public CRangeFilterDialog
{
public:
    // Returned unchanged by ChooseParameters, so it must be set before the Add slot is called.
    QVector<qint64> Ticked;

protected:
    QVector<qint64> ChooseParameters(const QVector<qint64> &, const QStringList &, const QVector<QIcon> &,
                                     const QVector<qint64> &) override
    {
        return Ticked;
    }
};

class RangeFilterDialogTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetAnalysis(); }
};
} // namespace

TEST_F(RangeFilterDialogTest, OnlyTwoNumbersInOrderAreARange)
{
    auto *filter = new CTestDataFilter({1, 2, 3}, true);
    filter->SetRangeRow(0, QPointF(1, 3));
    const struct
    {
        QString minimum;
        QString maximum;
        bool accepted;
    } cases[] = {
        {"1e3", "2000", true}, {"-2.5", "-1", true}, {"5", "5", true},
        {"", "1", false},      {"abc", "1", false},  {"3", "2", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE((c.minimum + " " + c.maximum).toStdString());
        CRangeFilterDialog dialog;
        dialog.SetDataFilter(filter->FilterId);
        // Cell 0 of a row holds the parameter name; cells 1 and 2 hold the lower and upper bound
        // as text.
        dialog.Table()->item(0, 1)->setText(c.minimum);
        dialog.Table()->item(0, 2)->setText(c.maximum);
        // Created anew for each case, so the expected count of one covers this case alone.
        CScriptedPromptService prompts;
        dialog.on_m_pOKB_clicked();
        EXPECT_EQ(dialog.result() == QDialog::Accepted, c.accepted);
        if (c.accepted) {
            EXPECT_EQ(dialog.Ranges.value(0), QPointF(c.minimum.toDouble(), c.maximum.toDouble()));
            EXPECT_TRUE(prompts.Prompts().isEmpty());
        } else {
            ASSERT_EQ(prompts.Prompts().size(), 1);
            EXPECT_EQ(prompts.Prompts().first().title, "Invalid Range");
            EXPECT_EQ(prompts.Prompts().first().text, "f: The entered range is not valid");
        }
    }
}

TEST_F(RangeFilterDialogTest, AddedParametersSpanTheRemainingSamplesOrZeroToOne)
{
    auto *filter = new CTestDataFilter({4, 2, 9}, true);
    const struct
    {
        QVector<qint64> kept;
        QPointF range;
    } cases[] = {{{}, {2, 9}}, {{0, 1}, {2, 4}}, {{-1}, {0, 1}}};
    for (const auto &c : cases) {
        filter->SetKeptSamples(c.kept, false);
        CScriptedRangeDialog dialog;
        dialog.SetDataFilter(filter->FilterId);
        dialog.Ticked = {0};
        dialog.on_m_pAddB_clicked();
        ASSERT_EQ(dialog.ColumnIds, QVector<qint64>{0});
        EXPECT_EQ(dialog.Ranges.value(0), c.range);
        EXPECT_EQ(dialog.Table()->item(0, 0)->text(), "f");

        // A parameter listed already keeps its row.
        dialog.Ranges[0] = QPointF(-7, 7);
        // Ticked still holds 0, so this adds a listed parameter again. A recomputed range would
        // overwrite the -7 to 7 set by hand.
        dialog.on_m_pAddB_clicked();
        EXPECT_EQ(dialog.Ranges, QVector<QPointF>{QPointF(-7, 7)});
    }
}

TEST_F(RangeFilterDialogTest, AnAcceptedEmptyTableRemovesEveryRangeRow)
{
    auto *filter = new CTestDataFilter({1, 2, 3}, true);
    filter->SetRangeRow(0, QPointF(2, 3));
    filter->SetRangeRow(CDataFilter::TypeColumn, QPointF(6, 6));
    CRangeFilterDialog dialog;
    dialog.SetDataFilter(filter->FilterId);
    ASSERT_EQ(dialog.Table()->rowCount(), 2);
    // One selected cell is enough to remove row 0, and two selected cells in row 1 must still
    // count as one row.
    dialog.Table()->item(0, 2)->setSelected(true);
    dialog.Table()->item(1, 1)->setSelected(true);
    dialog.Table()->item(1, 2)->setSelected(true);
    dialog.on_m_pRemoveB_clicked();
    EXPECT_EQ(dialog.Table()->rowCount(), 0);
    dialog.on_m_pOKB_clicked();
    ASSERT_EQ(dialog.result(), int(QDialog::Accepted));
    filter->SetRangeRows(dialog.ColumnIds, dialog.Ranges);
    EXPECT_TRUE(filter->RangeColumnIds.isEmpty());
    EXPECT_EQ(filter->GetPropertyInt("RemainingSamples", -1), 3);
}
