/*
 * Drives the data source dialog by acting on its trees and calling its button slots directly, then
 * reads back titles, row texts, selection and result. The dialog is filled either from a filter
 * and a table named by id or from plain lists given to SetData. Where a refusal is expected, the
 * scripted prompt service is created before OK is pressed, so the message lands in its list. The
 * tests do not delete the filter and table they create; ResetAnalysis in TearDown is the only
 * clean-up step.
 */
#include "analysis/framework/filters/CDataSourceDialog.h"
#include "analysis/framework/tables/CTableItem.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"
#include "support/gui/CScriptedPromptService.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
class DataSourceDialogTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetAnalysis(); }

    // Toggles the check mark instead of setting it, so a second call on the same row unticks it.
    // The row must exist, because the item is used at once.
    static void Tick(CDataSourceDialog &dialog, int row)
    {
        QTreeWidgetItem *item = dialog.DataTree()->topLevelItem(row);
        item->setCheckState(0, item->checkState(0) == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    }
    static QStringList Texts(const QTreeWidget *tree, bool shownOnly = false)
    {
        QStringList texts;
        for (int r = 0; r < tree->topLevelItemCount(); ++r)
            if (!shownOnly || !tree->topLevelItem(r)->isHidden())
                texts.append(tree->topLevelItem(r)->text(0));
        return texts;
    }
};
} // namespace

TEST_F(DataSourceDialogTest, ATableNumbersItsTicksInOrderAndNamesTheNextPosition)
{
    auto *filter = new CTestDataFilter({1, 2}, true);
    auto *table = new CTableItem(true);
    CDataSourceDialog dialog;
    dialog.SetFilter(filter->FilterId, table->SelectsBothAxes());
    dialog.SetBaseTitle("Select data coordinates");
    dialog.SetItem(table->ItemId, {});
    EXPECT_EQ(dialog.windowTitle(), "Select data coordinates - 1");
    // Ticking row 1 before row 0 separates tick order from row order: row 1 becomes number 1, row
    // 0 number 2, and the title names the next position, 3.
    Tick(dialog, 1);
    Tick(dialog, 0);
    EXPECT_EQ(Texts(dialog.DataTree()), (QStringList{"f (2)", "Filter Type (1)"}));
    EXPECT_EQ(dialog.windowTitle(), "Select data coordinates - 3");
    EXPECT_EQ(dialog.Selection(), (QVector<qint64>{CDataFilter::TypeColumn, 0}));
    // Undo takes back the latest tick, column 0, while the earlier one keeps its number.
    dialog.on_m_pUndoB_clicked();
    EXPECT_EQ(dialog.Selection(), QVector<qint64>{CDataFilter::TypeColumn});
    EXPECT_EQ(Texts(dialog.DataTree()), (QStringList{"f", "Filter Type (1)"}));
}

TEST_F(DataSourceDialogTest, WithAMaximumOfOneATickMovesAndATickedRowTakesItBack)
{
    CDataSourceDialog dialog;
    dialog.SetData({4, 5, 6}, {"a", "b", "c"}, {}, {}, QPoint(1, 1), {});
    const struct
    {
        int row;
        QVector<qint64> selection;
    } steps[] = {{0, {4}}, {2, {6}}, {2, {}}};
    for (const auto &step : steps) {
        Tick(dialog, step.row);
        EXPECT_EQ(dialog.Selection(), step.selection);
    }

    // Nothing ticked falls short of the minimum.
    CScriptedPromptService prompts;
    dialog.on_m_pOKB_clicked();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().title, "No Selection");
    EXPECT_EQ(prompts.Prompts().first().text, "Not enough data was selected");
}

TEST_F(DataSourceDialogTest, PairModeShowsTwoWideTreesAndWantsBothAxes)
{
    CDataSourceDialog dialog;
    dialog.SetData({4, 5}, {"Pressure", "density"}, {}, {"X", "Y"}, QPoint(2, 2), {});
    ASSERT_TRUE(dialog.IsPairMode());
    EXPECT_FALSE(dialog.SecondaryGroup()->isHidden());
    EXPECT_GE(dialog.minimumWidth(), 800);
    EXPECT_EQ(dialog.PrimaryGroup()->title(), "X: Not selected");
    EXPECT_EQ(dialog.SecondaryGroup()->title(), "Y: Not selected");
    // In pair mode the current row, not a check mark, picks the data of an axis.
    dialog.DataTree()->setCurrentItem(dialog.DataTree()->topLevelItem(1));
    EXPECT_EQ(dialog.PrimaryGroup()->title(), "X: density");

    CScriptedPromptService prompts;
    dialog.on_m_pOKB_clicked();
    EXPECT_EQ(dialog.result(), int(QDialog::Rejected));
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().text, "Select data for both axes");

    // Both axes may use the same id, hence {5, 5} below.
    dialog.DataTreeY()->setCurrentItem(dialog.DataTreeY()->topLevelItem(1));
    dialog.on_m_pOKB_clicked();
    EXPECT_EQ(dialog.result(), int(QDialog::Accepted));
    EXPECT_EQ(dialog.Selection(), (QVector<qint64>{5, 5}));

    // The filter text matches either case in both trees.
    dialog.FilterEdit()->setText("dens");
    EXPECT_EQ(Texts(dialog.DataTree(), true), QStringList{"density"});
    EXPECT_EQ(Texts(dialog.DataTreeY(), true), QStringList{"density"});
    dialog.FilterEdit()->setText("PRESS");
    EXPECT_EQ(Texts(dialog.DataTreeY(), true), QStringList{"Pressure"});
    dialog.FilterEdit()->clear();
    EXPECT_EQ(Texts(dialog.DataTree(), true).size(), 2);
}

TEST_F(DataSourceDialogTest, PreselectedIdsLoseOnlyTrailingUnknownIds)
{
    CDataSourceDialog dialog;
    // 8 and 7 are unknown and come last, so they go. 9 is just as unknown but stays, because
    // dropping it would move the known 4 from third to second place.
    dialog.SetData({4, 5}, {"a", "b"}, {}, {}, QPoint(0, -1), {5, 9, 4, 8, 7});
    EXPECT_EQ(dialog.Selection(), (QVector<qint64>{5, 9, 4}));
}
