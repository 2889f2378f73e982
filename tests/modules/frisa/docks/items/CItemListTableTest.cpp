// The item list of the Frisa docks: which drag records give which items,
// rows mapped through their table items after sorting, and the popup of the
// list's actions.
#include "modules/frisa/docks/items/CItemListTable.h"

#include "core/modules/CModuleRegistry.h"
#include "modules/frisa/CFrisaModule.h"
#include "modules/frisa/model/chimera/CBody.h"
#include "modules/frisa/model/phantoms/CPhantom.h"
#include "modules/frisa/model/zones/CZone.h"
#include "gui/widgets/CTableWidget.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/modules/frisa/CFrisaTestSimulation.h"
#include "support/modules/frisa/DragRecordBytes.h"

#include <QAction>
#include <QMimeData>
#include <QSignalSpy>

#include <gtest/gtest.h>

namespace
{
// No simulation with this id is created for the record test: the function only compares the number
// with the one in the record.
constexpr qint64 kSimulation = 7;
constexpr qint64 kZone = CZone::kCategory;
constexpr qint64 kBody = CBody::kCategory;
constexpr qint64 kPhantom = CPhantom::kCategory;

TEST(CItemListTableTest, DroppedItemsComeOnlyFromAWholeRecordOfTheSourceAndSimulation)
{
    // The whole record that the cases cut or extend. Ids and masks belong together by position, so
    // asking for zones and bodies gives 11 and 13 and leaves out the phantom 12. Source -1 is the
    // item panel, 0 a table.
    const QByteArray panel = DragRecordBytes(-1, 1, kSimulation, {11, 12, 13}, {kZone, kPhantom, kBody});
    // Given separately so that only the masks come up short: three ids, three serials, two masks.
    const QVector<qint64> threeSerials{1, 2, 3};
    const QVector<qint64> twoMasks{kZone, kPhantom};
    const struct {
        const char *name;
        QByteArray bytes;
        QVector<qint64> categories;
        QVector<qint64> sources;
        QVector<qint64> expected;
    } cases[] = {
        {"zones and bodies of the item panel", panel, {kZone, kBody}, {-1}, {11, 13}},
        {"any category", panel, {}, {-1}, {11, 12, 13}},
        {"another simulation", DragRecordBytes(-1, 1, kSimulation + 1, {11}, {kZone}), {kZone}, {-1}, {}},
        {"a table where only the panel is taken", DragRecordBytes(0, 1, kSimulation, {11}, {kZone}), {kZone}, {-1}, {}},
        {"a table where it is taken", DragRecordBytes(0, 1, kSimulation, {11}, {kZone}), {kZone}, {-1, 0}, {11}},
        {"a kind the record never has", DragRecordBytes(2, 1, kSimulation, {11}, {kZone}), {kZone}, {2}, {}},
        {"cut in its last number", panel.left(panel.size() - 4), {}, {-1}, {}},
        {"cut inside the ids", panel.left(30), {}, {-1}, {}},
        {"fewer masks than ids",
         DragRecordBytes(-1, 1, kSimulation, {11, 12, 13}, twoMasks, &threeSerials),
         {},
         {-1},
         {}},
        {"trailing bytes", panel + QByteArray(4, '\0'), {}, {-1}, {}},
        {"no bytes", QByteArray(), {}, {-1}, {}},
    };
    for (const auto &c : cases) {
        const std::unique_ptr<QMimeData> data = DragRecordData(c.bytes);
        // A record that does not fit gives an empty list, never a part of it: even the one cut in
        // its last number, where the ids come before the cut, yields none.
        EXPECT_EQ(CItemListTable::DroppedItems(data.get(), kSimulation, c.categories, c.sources), c.expected) << c.name;
    }
    // The bytes form a valid record but are offered as hex text and under Qt's own item format, so
    // only the data type can be the reason for ignoring them.
    QMimeData text;
    text.setText(QString::fromLatin1(panel.toHex()));
    text.setData(QStringLiteral("application/x-qabstractitemmodeldatalist"), panel);
    EXPECT_TRUE(CItemListTable::DroppedItems(&text, kSimulation, {}).isEmpty()) << "another type";
    EXPECT_TRUE(CItemListTable::DroppedItems(nullptr, kSimulation, {}).isEmpty());
}

class CItemListTableFillTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { RegisterModules(GetModuleRegistry(), {&CFrisaModule::Create}); }
    static void TearDownTestSuite() { UnregisterModules(GetModuleRegistry()); }
    void SetUp() override
    {
        m_pSimulation = CFrisaTestSimulation::Added(1);
        // A QTableWidget starts without columns and has no place for an item in a column that does
        // not exist, so this comes before Fill.
        m_Table.setColumnCount(1);
    }
    void TearDown() override { ResetSimulationManager(); }

    CFrisaTestSimulation *m_pSimulation = nullptr;
    CTableWidget m_Table;
};

TEST_F(CItemListTableFillTest, RowsKeepTheirItemsWhenTheTableSortsAndMissingIdsLeaveNoRow)
{
    const qint64 zoneB = m_pSimulation->Add(new CZone(), "B-zone");
    const qint64 zoneA = m_pSimulation->Add(new CZone(), "A-zone");
    CItemListTable list(m_Table);
    // The id 9999 belongs to no item. It is skipped without an empty row, so three ids give two
    // rows.
    list.Fill(m_pSimulation, {zoneB, 9999, zoneA});
    ASSERT_EQ(m_Table.rowCount(), 2);
    m_Table.sortItems(0, Qt::AscendingOrder);
    EXPECT_EQ(m_Table.item(0, 0)->text(), "A-zone");
    // The ids are found through the table items, not the row numbers: after sorting, row 0 is
    // A-zone although it was filled in last.
    EXPECT_EQ(list.IdsOf({m_Table.item(0, 0), m_Table.item(1, 0)}), (QVector<qint64>{zoneA, zoneB}));
    // GetIds keeps the order given to Fill, whatever the table does afterwards.
    EXPECT_EQ(list.GetIds(), (QVector<qint64>{zoneB, zoneA}));
    // It has the text of a real row but was not made by the list, so a lookup by name would
    // wrongly find zoneB.
    QTableWidgetItem stranger("B-zone");
    EXPECT_TRUE(list.IdsOf({&stranger}).isEmpty());
    // Without a simulation the old rows go and the given id is ignored.
    list.Fill(nullptr, {zoneA});
    EXPECT_EQ(m_Table.rowCount(), 0);
    EXPECT_TRUE(list.GetIds().isEmpty());
}

TEST(CItemListTablePopupTest, TheChosenActionRunsOnlyWhenEnabled)
{
    QAction select(QStringLiteral("Select Items"));
    QAction modify(QStringLiteral("Modify Zones Inside"));
    QSignalSpy selected(&select, &QAction::triggered);
    QSignalSpy modified(&modify, &QAction::triggered);
    CScriptedPromptService prompts;
    // A disabled action is still offered, and the options checked below contain it, so its index
    // stays valid; choosing it just does nothing.
    select.setEnabled(false);
    // Answers are used up in order, one for each popup: the disabled first action, the enabled
    // second one, then an invalid value for a dismissed menu. Only the second popup triggers
    // anything.
    prompts.Answer(0);
    prompts.Answer(1);
    prompts.Answer(QVariant());
    for (int i = 0; i < 3; ++i)
        CItemListTable::Popup({&select, &modify});
    ASSERT_EQ(prompts.Prompts().size(), 3);
    EXPECT_EQ(prompts.Prompts().first().options, (QStringList{"Select Items", "Modify Zones Inside"}));
    EXPECT_EQ(selected.count(), 0);
    EXPECT_EQ(modified.count(), 1);
}
} // namespace
