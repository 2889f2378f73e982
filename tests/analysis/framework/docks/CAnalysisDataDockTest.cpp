/*
 * Checks a dock whose tree groups analysis items by kind, mirrors the item manager's selection and
 * packs a dragged node into a binary record. The tests don't hand new items to the dock: creating
 * one registers it with the singleton manager, and the dock has to follow. The dock is a fixture
 * member, so it exists before the first item, and TearDown resets the shared state while the dock
 * is still alive.
 */
#include "analysis/framework/docks/CAnalysisDataDock.h"
#include "analysis/framework/tables/CTableItem.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CTreeWidget.h"

#include "support/analysis/AnalysisReset.h"

#include <QDataStream>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace
{
// An item of a plot kind.
class CPlotItem : public CAnalyzeItem
{
public:
    CPlotItem()
    {
        // Set before registering, so the item already has its kind when the manager takes it in.
        Type = 4;
        CAnalyzeItemManager::Instance()->AddAnalyzeItem(this, -1);
    }
};

class AnalysisDataDockTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetAnalysis(); }

    QStringList TopLevel() const
    {
        QStringList texts;
        for (int i = 0; i < m_Dock.Tree()->topLevelItemCount(); ++i)
            texts.append(m_Dock.Tree()->topLevelItem(i)->text(0));
        return texts;
    }

    CAnalysisDataDock m_Dock;
};
} // namespace

TEST_F(AnalysisDataDockTest, GroupsFollowTheirKindAndGoWithTheirLastItem)
{
    auto *plot = new CPlotItem;
    auto *first = new CTableItem(true);
    auto *second = new CTableItem(true);
    // The plot was created first yet is listed second, so the group order does not follow creation
    // order.
    EXPECT_EQ(TopLevel(), (QStringList{"Table", "Plot"}));
    // Announcing a known item again must not give it a second node; the count stays at 2.
    m_Dock.SlotAnalyzeItemCreated(first->ItemId);
    EXPECT_EQ(m_Dock.Tree()->topLevelItem(0)->childCount(), 2);
    EXPECT_EQ(m_Dock.NodeOf(first->ItemId)->text(0), "Table: No Data [0 Items]");
    first->SetName("Pressure line");
    EXPECT_EQ(m_Dock.NodeOf(first->ItemId)->text(0), "Pressure line");

    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    items->DeleteAnalyzeItem(first->ItemId);
    EXPECT_EQ(TopLevel(), (QStringList{"Table", "Plot"}));
    items->DeleteAnalyzeItem(second->ItemId);
    EXPECT_EQ(TopLevel(), QStringList{"Plot"});
    items->DeleteAnalyzeItem(plot->ItemId);
    EXPECT_TRUE(TopLevel().isEmpty());
}

TEST_F(AnalysisDataDockTest, SelectionsComeFromTheManagerWithoutEchoAndGoBackFromTheTree)
{
    auto *table = new CTableItem(true);
    auto *other = new CTableItem(true);
    CAnalyzeItemManager *items = CAnalyzeItemManager::Instance();
    QSignalSpy fromItem(table, SIGNAL(SignalItemSelected(qint64)));
    emit table->SignalItemSelected(table->ItemId);
    EXPECT_TRUE(m_Dock.NodeOf(table->ItemId)->isSelected());
    // One signal means that selecting the node did not send the selection back through the item.
    EXPECT_EQ(fromItem.count(), 1);

    m_Dock.Tree()->clearSelection();
    m_Dock.NodeOf(other->ItemId)->setSelected(true);
    EXPECT_EQ(items->SelectedItemId(), other->ItemId);
}

TEST_F(AnalysisDataDockTest, ADraggedNodeCarriesItsItemIdUnderTheItemPanelsType)
{
    auto *table = new CTableItem(true);
    const std::unique_ptr<QMimeData> data(m_Dock.CreateTreeMimeData(0, {m_Dock.NodeOf(table->ItemId)}));
    EXPECT_FALSE(data->hasFormat("application/x-qabstractitemmodeldatalist"));
    // The record is read as 8 bytes of kind, 4 of count and 8 per id; other widths would shift the
    // later fields.
    QDataStream in(data->data(SSelectableDragRecord::kMimeType));
    qint64 kind = 0;
    qint32 count = 0;
    qint64 id = 0;
    in >> kind >> count >> id;
    EXPECT_EQ(in.status(), QDataStream::Ok);
    EXPECT_TRUE(in.atEnd());
    EXPECT_EQ(kind, -2);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(id, table->ItemId);
}
