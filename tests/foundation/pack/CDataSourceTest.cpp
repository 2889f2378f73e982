/*
 * Exercises how a data source is created, copied, saved, loaded and edited, against fake
 * registries. The fixture installs one object as both the item and the filter registry, through
 * which a source reaches its owner and its filter. Saving writes identity keys and encoded column
 * ids instead of the ids themselves, so loading resolves them against whatever is registered at
 * that moment. The fake item logs the calls it receives, which shows where editor events end up.
 */
#include "foundation/pack/CDataSource.h"

#include "foundation/pack/IAnalyzeItem.h"
#include "foundation/pack/IAnalyzeItemRegistry.h"
#include "foundation/pack/IDataFilter.h"
#include "foundation/pack/IDataFilterRegistry.h"
#include "support/PackAssertions.h"

#include <gtest/gtest.h>

#include <QDataStream>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// Identity keys as the analysis objects write them: type, then identity number.
QByteArray MakeKey(qint64 type, qint64 identity)
{
    // The stream writes each number as eight big-endian bytes, so a key is 16 bytes long.
    QByteArray key;
    QDataStream out(&key, QIODevice::WriteOnly);
    out << type << identity;
    return key;
}

// Reads a key as they do: a key of no bytes reads as zeros.
bool KeyMatches(const QByteArray &key, qint64 type, qint64 identity)
{
    // Reading past the end yields zero, so an empty key matches an object of type 0 and identity
    // 0. The deleted filter test relies on this.
    QDataStream in(key);
    qint64 keyType = 0;
    qint64 keyIdentity = 0;
    in >> keyType >> keyIdentity;
    return keyType == type && keyIdentity == identity;
}

// Stands in for the owner of data sources: it holds them by value and logs the notifications
// without acting on them.
class CFakeAnalyzeItem : public IAnalyzeItem
{
public:
    CFakeAnalyzeItem(qint64 id, qint64 identity) : Id(id), Identity(identity) {}

    qint64 GetId() const override { return Id; }
    QByteArray IdentityKey() const override { return MakeKey(0, Identity); }
    qint64 IndexOfDataSource(const CDataSource *source) const override
    {
        // Compares addresses and not contents, so an equal copy held elsewhere gives -1. Const
        // access also keeps the vector from detaching, which would move the elements being
        // compared.
        for (int i = 0; i < Sources.size(); ++i)
            if (&Sources[i] == source)
                return i;
        return -1;
    }
    void DataSourcePropertyButtonPressed(qint64 index, const QString &property) override
    {
        Pressed.append({index, property});
    }
    void DataSourcePropertyParameterChanged(CDataSource *source, const QString &property,
                                            const QString &parameter) override
    {
        Changed.append(std::make_tuple(source, property, parameter));
    }

    qint64 Id;
    qint64 Identity;
    // Appending can move the elements, so take the address of a source only once the list is
    // complete.
    QVector<CDataSource> Sources;
    QVector<QPair<qint64, QString>> Pressed;
    // Keeps the raw pointer of the notifying source, which lets a test compare it with the address
    // of the element it changed.
    QVector<std::tuple<CDataSource *, QString, QString>> Changed;
};

// Encodes a column id as its text; column 999 no longer exists.
class CFakeDataFilter : public IDataFilter
{
public:
    CFakeDataFilter(qint64 id, qint64 identity) : Id(id), Identity(identity) {}

    qint64 GetId() const override { return Id; }
    QByteArray IdentityKey() const override { return MakeKey(Type, Identity); }
    QByteArray EncodeDataId(qint64 columnId) const override { return QByteArray::number(columnId); }
    qint64 DecodeDataId(const QByteArray &bytes) const override
    {
        // Empty or non-numeric bytes give 0 here, not -1. A test that expects -1 for an empty
        // encoded id therefore depends on the loader handling it before this call.
        const qint64 id = bytes.toLongLong();
        return id == 999 ? -1 : id;
    }

    qint64 Id;
    qint64 Identity;
    // With 1, filter keys differ from item keys, which use type 0. One test sets it to 0 so that
    // the filter matches an empty key.
    qint64 Type = 1;
};

// Serves both lookups from two plain lists. Each search returns the first match, so when two
// objects share an identity the one added earlier wins.
class CFakeRegistries : public IAnalyzeItemRegistry, public IDataFilterRegistry
{
public:
    IAnalyzeItem *FindAnalyzeItem(qint64 id) const override
    {
        for (const auto &item : Items)
            if (item->Id == id)
                return item.get();
        return nullptr;
    }
    IAnalyzeItem *FindAnalyzeItemByIdentityKey(const QByteArray &key) const override
    {
        for (const auto &item : Items)
            if (KeyMatches(key, 0, item->Identity))
                return item.get();
        return nullptr;
    }
    IDataFilter *FindDataFilter(qint64 id) const override
    {
        for (const auto &filter : Filters)
            if (filter->Id == id)
                return filter.get();
        return nullptr;
    }
    IDataFilter *FindDataFilterByIdentityKey(const QByteArray &key) const override
    {
        for (const auto &filter : Filters)
            if (KeyMatches(key, filter->Type, filter->Identity))
                return filter.get();
        return nullptr;
    }

    // Owning pointers keep each object at a fixed address while the list grows, so references from
    // AddItem and AddFilter stay valid until the list is cleared.
    std::vector<std::unique_ptr<CFakeAnalyzeItem>> Items;
    std::vector<std::unique_ptr<CFakeDataFilter>> Filters;
};

class CDataSourceTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The registries must be in place before a test saves, loads or edits a source, as those
        // steps look up objects through them.
        IAnalyzeItemRegistry::Install(&registries);
        IDataFilterRegistry::Install(&registries);
    }
    void TearDown() override
    {
        // The registries object is a member of the fixture and dies with it, so the installed
        // pointers are withdrawn first.
        IAnalyzeItemRegistry::Install(nullptr);
        IDataFilterRegistry::Install(nullptr);
    }

    CFakeAnalyzeItem &AddItem(qint64 id, qint64 identity)
    {
        registries.Items.push_back(std::make_unique<CFakeAnalyzeItem>(id, identity));
        return *registries.Items.back();
    }
    CFakeDataFilter &AddFilter(qint64 id, qint64 identity)
    {
        registries.Filters.push_back(std::make_unique<CFakeDataFilter>(id, identity));
        return *registries.Filters.back();
    }

    CFakeRegistries registries;
};

TEST_F(CDataSourceTest, NewSourceCarriesHiddenNameAndColour)
{
    const CDataSource source(4, 9);
    EXPECT_EQ(source.OwnerItemId, 4);
    EXPECT_EQ(source.FilterId, 9);
    EXPECT_TRUE(source.ColumnData.isEmpty());
    // The order counts as well: Name comes first and Color second.
    ASSERT_EQ(source.Properties.size(), 2);
    EXPECT_EQ(source.Properties[0].GetString("Name", ""), QString("Name"));
    EXPECT_EQ(source.Properties[1].GetString("Name", ""), QString("Color"));
    for (const char *name : {"Name", "Color"}) {
        EXPECT_EQ(source.Property(name).GetString("IsHiddenData", ""), QString("1")) << name;
        EXPECT_EQ(source.Property(name).GetString("Category", ""), QString("Hidden")) << name;
    }
    EXPECT_EQ(source.Property("Name").GetString("Text", ""), QString("Display Name"));
    EXPECT_EQ(source.Property("Name").GetInt("Property", 12), 0);
    // The display name starts out empty, which is its default, so no Value entry is stored for it.
    EXPECT_FALSE(source.Property("Name").StringNames.contains("Value"));
    EXPECT_EQ(source.Property("Color").GetInt("Property", 12), 2);
    EXPECT_EQ(source.GetPropertyString("Color", ""), QString("#00aaff"));
    // Hex aa is 170 and ff is 255; black as the fallback shows that the stored text was parsed.
    EXPECT_EQ(source.GetPropertyColor("Color", Qt::black), QColor(0, 170, 255));
}

TEST_F(CDataSourceTest, SetColumnDataGrowsTheListsUpToTheIndex)
{
    CDataSource source;
    // Index 2 in an empty source creates lists 0 and 1 as empty ones before placing the data.
    source.SetColumnData({5, 6}, 2);
    EXPECT_EQ(source.ColumnData, (QVector<QVector<qint64>>{{}, {}, {5, 6}}));
    source.SetColumnData({7}, 0);
    // A negative index is ignored: the later comparison finds only list 0 changed.
    source.SetColumnData({8}, -1);
    EXPECT_EQ(source.ColumnData, (QVector<QVector<qint64>>{{7}, {}, {5, 6}}));
}

TEST_F(CDataSourceTest, CopyTakesIdsListsAndDescriptors)
{
    CDataSource source(3, 8);
    source.SetColumnData({1, 2}, 0);
    source.SetPropertyString("Name", "pressure");
    source.SetCategoryIcon("Hidden", ":/Icons/x.png");

    const CDataSource copy(source);
    EXPECT_EQ(copy.OwnerItemId, 3);
    EXPECT_EQ(copy.FilterId, 8);
    EXPECT_EQ(copy.ColumnData, source.ColumnData);
    EXPECT_EQ(copy.GetPropertyString("Name", ""), QString("pressure"));
    // The category icon set on the source does not travel with the copy constructor, unlike the
    // ids, column lists and property values.
    EXPECT_TRUE(copy.CategoryNames.isEmpty());

    CDataSource assigned;
    assigned = source;
    EXPECT_EQ(assigned.OwnerItemId, 3);
    EXPECT_EQ(assigned.FilterId, 8);
    EXPECT_EQ(assigned.ColumnData, source.ColumnData);
    EXPECT_EQ(assigned.GetPropertyString("Name", ""), QString("pressure"));
}

TEST_F(CDataSourceTest, LoadFindsOwnerAndFilterAgainByIdentity)
{
    AddItem(1, 500);
    AddFilter(2, 600);
    CDataSource source(1, 2);
    // The fake filter encodes 999 without complaint but decodes it to -1, as for a column deleted
    // in between. The -5 shows that a negative id passes through unchanged.
    source.SetColumnData({-5, 3, 999}, 0);
    source.SetColumnData({4}, 1);
    source.SetPropertyString("Name", "shown");
    const QByteArray bytes = source.Save();

    // After a restore the same objects come back under other ids.
    registries.Items.clear();
    // The old objects have to go before the new ones arrive: with both present, the lookup by
    // identity would return the earlier ones with ids 1 and 2.
    registries.Filters.clear();
    AddItem(11, 500);
    AddFilter(12, 600);

    CDataSource loaded;
    ASSERT_TRUE(loaded.Load(bytes, 1.7));
    EXPECT_EQ(loaded.OwnerItemId, 11);
    EXPECT_EQ(loaded.FilterId, 12);
    // The entry for the vanished column stays as -1, so the other ids keep their positions in the
    // list.
    EXPECT_EQ(loaded.ColumnData, (QVector<QVector<qint64>>{{-5, 3, -1}, {4}}));
    EXPECT_EQ(loaded.GetPropertyString("Name", ""), QString("shown"));
    EXPECT_TRUE(SamePackContents(source.Property("Color"), loaded.Property("Color")));
}

TEST_F(CDataSourceTest, MissingOwnerStillLoads)
{
    AddFilter(2, 600);
    // No item 7 is registered, so there is no owner whose key could be found again.
    CDataSource source(7, 2);
    source.SetColumnData({3}, 0);

    // Starts with owner 5, so the -1 below proves that loading overwrote it. A lost owner is
    // tolerated, whereas a lost filter makes the load fail, as the next test shows.
    CDataSource loaded(5, -1);
    ASSERT_TRUE(loaded.Load(source.Save(), 1.0));
    EXPECT_EQ(loaded.OwnerItemId, -1);
    EXPECT_EQ(loaded.FilterId, 2);
    EXPECT_EQ(loaded.ColumnData, (QVector<QVector<qint64>>{{3}}));
}

TEST_F(CDataSourceTest, SourceOfDeletedFilterSavesEmptyKeysAndDoesNotLoad)
{
    AddItem(1, 500);
    CDataSource source(1, 2); // filter 2 is gone
    source.SetColumnData({3, 4}, 0);
    const QByteArray bytes = source.Save();

    // Reads the saved form piece by piece: property pack, owner key, filter key, number of lists,
    // then for the list its id count and each encoded id. The final atEnd check proves that
    // nothing else follows.
    QDataStream in(bytes);
    QByteArray pack, owner, filter, firstId, secondId;
    qint64 lists = 0;
    qint64 ids = 0;
    in >> pack >> owner >> filter >> lists >> ids >> firstId >> secondId;
    EXPECT_EQ(owner, MakeKey(0, 500));
    EXPECT_TRUE(filter.isEmpty());
    EXPECT_EQ(lists, 1);
    EXPECT_EQ(ids, 2);
    // Without the filter the column ids cannot be encoded, yet each still takes its place as an
    // empty array, so the count of 2 stays true.
    EXPECT_TRUE(firstId.isEmpty());
    EXPECT_TRUE(secondId.isEmpty());
    EXPECT_TRUE(in.atEnd());

    // A filter that happens to read an empty key as its own must not be taken.
    AddFilter(3, 0).Type = 0;
    // Starts out with filter 3, the one that would match the empty key, so a lookup with that key
    // would leave FilterId at 3.
    CDataSource loaded(1, 3);
    loaded.SetColumnData({8}, 0);
    EXPECT_FALSE(loaded.Load(bytes, 1.0));
    // This failure clears the filter id but keeps the column lists. Damaged bytes, tested further
    // down, leave the filter id alone too.
    EXPECT_EQ(loaded.FilterId, -1);
    EXPECT_EQ(loaded.OwnerItemId, 1);
    EXPECT_EQ(loaded.ColumnData, (QVector<QVector<qint64>>{{8}}));
}

TEST_F(CDataSourceTest, EmptyEncodedIdLoadsAsNoColumn)
{
    AddFilter(2, 600);
    CDataSource source(-1, 2);
    source.SetColumnData({3}, 0);
    QByteArray bytes;
    {
        // Builds the saved form by hand, as the fake filter never encodes an id to nothing. The
        // qualified Save call writes the property part alone; an empty owner key, the filter key
        // and one list of two ids follow.
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out << source.CDataPropertyPack::Save() << QByteArray() << MakeKey(1, 600) << qint64(1) << qint64(2)
            << QByteArray() << QByteArray("6");
    }
    CDataSource loaded;
    ASSERT_TRUE(loaded.Load(bytes, 1.0));
    // The empty id becomes -1 and the next one is still read as 6, so one unusable id does not
    // spoil the list.
    EXPECT_EQ(loaded.ColumnData, (QVector<QVector<qint64>>{{-1, 6}}));
}

TEST_F(CDataSourceTest, RefusesDamagedBytesAndChangesNothing)
{
    AddItem(1, 500);
    AddFilter(2, 600);
    CDataSource source(1, 2);
    source.SetColumnData({3, 4}, 0);
    const QByteArray good = source.Save();

    // A stream that announces 100000000 ids but carries only one.
    QByteArray hugeList;
    {
        QDataStream out(&hugeList, QIODevice::WriteOnly);
        out << source.CDataPropertyPack::Save() << MakeKey(0, 500) << MakeKey(1, 600) << qint64(1)
            << qint64(100000000) << QByteArray("3");
    }
    // Counted from the end, the two ids take 5 bytes each, the two counts 8 each and the filter
    // key 20. Cutting 2 bytes therefore damages the last id, while cutting 40 removes the 26 bytes
    // after the key and 14 bytes of the key itself.
    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"truncated inside the ids", good.left(good.size() - 2)},
        {"truncated inside the keys", good.left(good.size() - 40)},
        {"id count beyond the bytes", hugeList},
        {"nothing", QByteArray()},
    };
    for (const auto &c : cases) {
        // Each case starts from a fresh source whose ids, column list and name differ from those
        // in the bytes, so a partly applied load would show.
        CDataSource loaded(7, 8);
        loaded.SetColumnData({9}, 0);
        loaded.SetPropertyString("Name", "before");
        EXPECT_FALSE(loaded.Load(c.bytes, 1.0)) << c.what;
        EXPECT_EQ(loaded.OwnerItemId, 7) << c.what;
        EXPECT_EQ(loaded.FilterId, 8) << c.what;
        EXPECT_EQ(loaded.ColumnData, (QVector<QVector<qint64>>{{9}})) << c.what;
        EXPECT_EQ(loaded.GetPropertyString("Name", ""), QString("before")) << c.what;
    }
}

TEST_F(CDataSourceTest, EditorEventsReachTheOwningItem)
{
    CFakeAnalyzeItem &item = AddItem(1, 500);
    // The owner id given here must equal the id of the registered item, or the events would not
    // find it.
    item.Sources.append(CDataSource(1, 2));
    item.Sources.append(CDataSource(1, 2));
    // Bound after both appends, so the reference and the address compared below stay valid.
    CDataSource &second = item.Sources[1];

    second.SetPropertyString("Name", "renamed");
    // Setting the same text again is no change, so a single notification is expected.
    second.SetPropertyString("Name", "renamed");
    ASSERT_EQ(item.Changed.size(), 1);
    EXPECT_EQ(std::get<0>(item.Changed[0]), &second);
    EXPECT_EQ(std::get<1>(item.Changed[0]), QString("Name"));
    EXPECT_EQ(std::get<2>(item.Changed[0]), QString("Value"));

    second.PropertyButtonClicked("SelectData");
    // The item is told the position of the source in its own list, here 1 for the second one.
    EXPECT_EQ(item.Pressed, (QVector<QPair<qint64, QString>>{{1, "SelectData"}}));

    // A copy is none of the item's sources; a source without a registered
    // owner forwards nothing.
    CDataSource copy(second);
    // The copy still names item 1 as its owner, but its address is not in Sources, so the index is
    // -1 and the click is dropped.
    copy.PropertyButtonClicked("UnifyData");
    CDataSource orphan(42, 2);
    orphan.PropertyButtonClicked("SelectData");
    orphan.SetPropertyString("Name", "x");
    EXPECT_EQ(item.Pressed.size(), 1);
    EXPECT_EQ(item.Changed.size(), 1);
}

} // namespace
