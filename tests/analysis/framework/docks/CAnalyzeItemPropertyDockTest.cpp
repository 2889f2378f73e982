/*
 * Checks the dock that shows an activated item's properties, its data sources and the filter
 * behind the current source. Each test builds an item, gives it sources through AddSource where
 * needed, activates it by id and then works the dock's own widgets. Changes are expected to travel
 * both ways: an edit in a widget reaches the item or filter, and a change made on either of those
 * reaches the widgets. Items and filters live in shared managers, which TearDown resets.
 */
#include "analysis/framework/docks/CAnalyzeItemPropertyDock.h"

#include "analysis/framework/docks/CCustomDataWidget.h"
#include "analysis/framework/tables/CTableItem.h"

#include "support/analysis/AnalysisReset.h"
#include "support/analysis/TestDataFilter.h"

#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
// A table item whose source rules and one range property the test sets.
class CRuledTable : public CTableItem
{
public:
    explicit CRuledTable(bool fixed = false, bool linked = false) : CTableItem(true), m_bFixed(fixed), m_bLinked(linked)
    {
        CDataProperty bounds("Range", "Bounds", "Bounds", CDataProperty::RangeSlider, "");
        // The last argument is the default. It differs from the value here and in the next call,
        // so both entries are really stored.
        bounds.SetPointF("Value", QPointF(2, 8), QPointF(999999, 999999));
        bounds.SetPointF("Range", QPointF(0, 10), QPointF(0, 1));
        SetProperty(bounds);
    }
    bool HasFixedDataSource() const override { return m_bFixed; }
    bool IsLinkedTable() const override { return m_bLinked; }

private:
    bool m_bFixed;
    bool m_bLinked;
};

class AnalyzeItemPropertyDockTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetAnalysis(); }
    // Gives the item one more source, reading column 0 of a new filter with three samples. The
    // source refers to the filter by id, so the filter is registered on construction (the true).
    // The returned pointer is not the caller's to delete.
    CTestDataFilter *AddSource(CAnalyzeItem *item)
    {
        auto *filter = new CTestDataFilter({1, 2, 3}, true);
        CDataSource source(item->GetId(), filter->FilterId);
        source.SetColumnData({0}, 0);
        item->AddDataSource(source);
        return filter;
    }

    CAnalyzeItemPropertyDock m_Dock;
};
} // namespace

TEST_F(AnalyzeItemPropertyDockTest, TheSourceRulesOfTheItemDecideWhatTheDataTabOffers)
{
    // A fixed source hides the table and both buttons even though a filter type is supported. An
    // empty type list takes away just the add button, and a linked table keeps its table but loses
    // both buttons.
    const struct
    {
        const char *label;
        bool fixed;
        bool linked;
        QVector<qint64> types;
        bool table;
        bool add;
        bool remove;
    } cases[] = {
        {"an item with filter types", false, false, {0, 1}, true, true, true},
        {"a fixed source", true, false, {8}, false, false, false},
        {"no filter types", false, false, {}, true, false, true},
        {"a linked table", false, true, {}, true, false, false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.label);
        auto *item = new CRuledTable(c.fixed, c.linked);
        item->SetSupportedDataFilterTypes(c.types);
        m_Dock.SlotAnalyzeItemActivated(item->GetId());
        EXPECT_EQ(m_Dock.ShownItemId(), item->GetId());
        // Asks isHidden because the dock itself is not shown here, and isVisible would then be
        // false for every child widget.
        EXPECT_EQ(!m_Dock.DataSourceTable()->isHidden(), c.table);
        EXPECT_EQ(!m_Dock.AddDataButton()->isHidden(), c.add);
        EXPECT_EQ(!m_Dock.RemoveDataButton()->isHidden(), c.remove);
        // Without sources there is no current index, which reads as -1, and the data tree stays
        // empty.
        EXPECT_EQ(m_Dock.CurrentDataSourceIndex(), -1);
        EXPECT_EQ(m_Dock.DataTree()->topLevelItemCount(), 0);
    }
}

TEST_F(AnalyzeItemPropertyDockTest, RemovingTheCurrentLastSourceSelectsTheOneBeforeAndAddingSelectsTheNewOne)
{
    auto *item = new CRuledTable;
    AddSource(item);
    AddSource(item);
    CTestDataFilter *last = AddSource(item);
    m_Dock.SlotAnalyzeItemActivated(item->GetId());
    ASSERT_EQ(m_Dock.DataSourceTable()->rowCount(), 3);
    EXPECT_EQ(m_Dock.CurrentDataSourceIndex(), 0);
    m_Dock.DataSourceTable()->selectRow(2);
    EXPECT_EQ(m_Dock.CurrentDataSourceIndex(), 2);
    EXPECT_EQ(m_Dock.CurrentFilterId(), last->FilterId);
    EXPECT_NE(m_Dock.Row(CAnalyzeItemPropertyDock::FilterPack, "TotalSamples"), nullptr);

    // Index 2 no longer exists once two sources are left, so the selection has to fall back to 1.
    m_Dock.RemoveDataButton()->click();
    EXPECT_EQ(item->DataSourceCount(), 2);
    EXPECT_EQ(m_Dock.DataSourceTable()->rowCount(), 2);
    EXPECT_EQ(m_Dock.CurrentDataSourceIndex(), 1);

    // The source is added to the item, not through the dock's button, so the dock must notice it
    // by itself and move from row 1 to the new row 2.
    AddSource(item);
    EXPECT_EQ(m_Dock.CurrentDataSourceIndex(), 2);
    EXPECT_EQ(m_Dock.DataSourceTable()->currentRow(), 2);
}

TEST_F(AnalyzeItemPropertyDockTest, ANameTypedInTheTableRenamesTheFilterInEveryRowUnlessItIsTheCurrentOne)
{
    auto *item = new CRuledTable;
    CTestDataFilter *filter = AddSource(item);
    // A second source reads the same filter.
    CDataSource again(item->GetId(), filter->FilterId);
    again.SetColumnData({0}, 0);
    item->AddDataSource(again);
    // Named before activation, so both rows are built with this text in column 2.
    filter->SetPropertyString("Name", "Cut");
    m_Dock.SlotAnalyzeItemActivated(item->GetId());
    QTableWidget *table = m_Dock.DataSourceTable();
    ASSERT_EQ(table->rowCount(), 2);
    EXPECT_EQ(table->item(1, 2)->text(), "Cut");

    int renames = 0;
    // Counts changes of the name alone; other properties of the filter may change without
    // affecting the result.
    QObject::connect(filter, &CDataFilter::SignalPropertyParameterChanged,
                     [&](qint64, QString name, QString) { renames += name == "Name" ? 1 : 0; });
    // Typing the name the filter already has must not reach it as a rename.
    table->item(0, 2)->setText("Cut");
    EXPECT_EQ(renames, 0);
    table->item(0, 2)->setText("Wing section");
    // The rename also rewrites the other row. A count of 1 shows that this refresh is not taken
    // for another edit.
    EXPECT_EQ(renames, 1);
    EXPECT_EQ(filter->GetPropertyString("Name", ""), "Wing section");
    EXPECT_EQ(table->item(1, 2)->text(), "Wing section");
    // The source keeps a name entry of its own, which has to follow the filter too.
    EXPECT_EQ(item->DataSourceAt(1).GetString("Name", ""), "Wing section");
}

TEST_F(AnalyzeItemPropertyDockTest, AMinimumMaximumEditorSendingNoValueForOneSideChangesOnlyTheOther)
{
    auto *item = new CRuledTable;
    m_Dock.SlotAnalyzeItemActivated(item->GetId());
    CCustomDataWidget *editor = m_Dock.Editor(CAnalyzeItemPropertyDock::ItemPack, "Bounds");
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->SpinBoxes().size(), 2);
    // Moves the lower side alone: (2, 8) becomes (4, 8).
    editor->SpinBoxes().at(0)->setValue(4);
    EXPECT_EQ(item->GetPropertyPointF("Bounds", QPointF()), QPointF(4, 8));
    // 999999 marks a side without a value. The lower side therefore keeps its 4, the upper one
    // takes 6, and the marker itself must not be stored.
    m_Dock.SlotQPointFChanged(editor->m_nId, QPointF(999999, 6));
    EXPECT_EQ(item->GetPropertyPointF("Bounds", QPointF()), QPointF(4, 6));
}

TEST_F(AnalyzeItemPropertyDockTest, ACollapsedCategoryStaysCollapsedForTheNextItem)
{
    auto *first = new CRuledTable;
    AddSource(first);
    auto *second = new CRuledTable;
    AddSource(second);
    m_Dock.SlotAnalyzeItemActivated(first->GetId());
    QTreeWidget *tree = m_Dock.DataTree();
    // Searches the tree anew on each call, so no row pointer is kept across an activation that may
    // rebuild the tree. Gives null when no heading has the caption.
    auto heading = [tree](const QString &caption) -> QTreeWidgetItem * {
        for (int i = 0; i < tree->topLevelItemCount(); ++i)
            if (tree->topLevelItem(i)->text(0) == caption)
                return tree->topLevelItem(i);
        return nullptr;
    };
    ASSERT_NE(heading("General Information"), nullptr);
    EXPECT_TRUE(heading("General Information")->isExpanded());
    heading("General Information")->setExpanded(false);

    m_Dock.SlotAnalyzeItemActivated(second->GetId());
    ASSERT_NE(heading("General Information"), nullptr);
    // The collapsed state is remembered by caption, not by item, so it carries over to the second
    // one. The Filter heading shows that other categories are unaffected.
    EXPECT_FALSE(heading("General Information")->isExpanded());
    EXPECT_TRUE(heading("Filter")->isExpanded());
    EXPECT_TRUE(m_Dock.CollapsedCategories().contains("General Information"));
}

TEST_F(AnalyzeItemPropertyDockTest, EditorsWriteBackAndFollowTheirPacksChanges)
{
    auto *item = new CRuledTable;
    CTestDataFilter *filter = AddSource(item);
    m_Dock.SlotAnalyzeItemActivated(item->GetId());
    CCustomDataWidget *digits = m_Dock.Editor(CAnalyzeItemPropertyDock::ItemPack, "Digits");
    ASSERT_NE(digits, nullptr);
    digits->SpinBoxes().first()->setValue(7);
    EXPECT_EQ(item->GetPropertyInt("Digits", -1), 7);
    // The reverse direction: the open editor must follow a value set on the item.
    item->SetPropertyInt("Digits", 3);
    EXPECT_EQ(digits->SpinBoxes().first()->value(), 3);

    // A filter property the pack hides leaves the tree; its counters follow.
    filter->SetKeptSamples({0}, false);
    CCustomDataWidget *excluded = m_Dock.Editor(CAnalyzeItemPropertyDock::FilterPack, "ExcludedSamples");
    ASSERT_NE(excluded, nullptr);
    // Keeping sample 0 of three excludes samples 1 and 2, hence the 2.
    EXPECT_EQ(excluded->LineEdits().first()->text(), "2");
    filter->SetPropertyVisible("ExcludedSamples", false);
    // The row can still be looked up after this; it is hidden, not removed.
    EXPECT_TRUE(m_Dock.Row(CAnalyzeItemPropertyDock::FilterPack, "ExcludedSamples")->isHidden());

    // The item going away empties and hides the dock.
    CAnalyzeItemManager::Instance()->DeleteAnalyzeItem(item->GetId());
    EXPECT_EQ(m_Dock.ShownItemId(), -1);
    EXPECT_EQ(m_Dock.ItemTree()->topLevelItemCount(), 0);
}

TEST_F(AnalyzeItemPropertyDockTest, ATableColumnHeaderIsTypedInItsRowAndASourceColumnIsShownReadOnly)
{
    auto *item = new CRuledTable;
    AddSource(item);
    m_Dock.SlotAnalyzeItemActivated(item->GetId());
    CCustomDataWidget *header = m_Dock.Editor(CAnalyzeItemPropertyDock::ItemPack, "Column0");
    ASSERT_NE(header, nullptr);
    // Both packs have a property called Column0, so the pack argument decides which one is found:
    // the item's editable header here, the source's column further down.
    EXPECT_FALSE(m_Dock.Row(CAnalyzeItemPropertyDock::ItemPack, "Column0")->isHidden());
    EXPECT_FALSE(header->LineEdits().first()->isReadOnly());
    header->LineEdits().first()->setText("Pressure");
    // Setting the text from code does not raise editingFinished in Qt, so the test emits it to
    // stand for the user leaving the field.
    emit header->LineEdits().first()->editingFinished();
    EXPECT_EQ(item->ColumnHeader(0), "Pressure");
    CCustomDataWidget *column = m_Dock.Editor(CAnalyzeItemPropertyDock::SourcePack, "Column0");
    ASSERT_NE(column, nullptr);
    EXPECT_TRUE(column->LineEdits().first()->isReadOnly());
    EXPECT_EQ(column->LineEdits().first()->text(), "f");
}
