/*
 * Exercises a property pack: a table pack that also holds an ordered list of named property
 * descriptors. A small subclass overrides the change hook and logs each call, so tests can compare
 * what a setter did with what it reported. The first tests cover setters, lookups by name,
 * replacement, category icons and copying on packs in memory. The later ones push a pack through
 * Save and Load, including hand-built and damaged bytes, and check which descriptors change and
 * which stay as they were. Several tests depend on the four descriptors the subclass creates and
 * on their order.
 */
#include "foundation/pack/CDataPropertyPack.h"
#include "foundation/pack/PropertyBuilders.h"

#include "support/PackAssertions.h"

#include <gtest/gtest.h>

#include <QDataStream>
#include <QPair>

#include <functional>

namespace {

using Notification = QPair<QString, QString>;

// A pack that records every notification it receives.
class CListeningPack : public CDataPropertyPack
{
public:
    // Descriptors land in call order, so Flag, Count, Label and Ratio take indexes 0 to 3. Other
    // tests rely on the total of four and on Count being at index 1, so adding or reordering
    // entries here breaks them.
    CListeningPack()
    {
        SetProperty(CDataProperty("General", "Flag", "Flag", CheckBox, ""));
        SetProperty(MakeSpinBoxProperty("General", "Count", "Count", QPoint(0, 10), "", "", true));
        SetProperty(MakeLineEditProperty("General", "Label", "Label", false, "", "", 999999));
        SetProperty(MakeSliderProperty("General", "Ratio", "Ratio", QPointF(0, 1), 999999, false));
    }

    // The second argument is the key inside the descriptor that changed: "Value" for the typed
    // setters and "IsVisible" for visibility.
    void PropertyParameterChanged(const QString &name, const QString &parameter) override
    {
        Notifications.append({name, parameter});
    }
    void PropertyButtonClicked(const QString &name) override { Buttons.append(name); }

    QVector<Notification> Notifications;
    QStringList Buttons;
};

struct SetCase {
    const char *what;
    std::function<void(CListeningPack &)> set;
    // Expected calls for this step alone; an empty list means the setter must stay silent.
    QVector<Notification> notifications;
};

TEST(CDataPropertyPack, NotifiesOncePerRealChangeAndNeverForANoOp)
{
    CListeningPack pack;
    // The steps run in order on one pack, so each expectation depends on the state left by earlier
    // ones. Setting Count to 3 a second time is silent only because the step before stored 3. The
    // Label steps reuse one "Value" entry for text, point, colour and font in turn, so moving or
    // removing a step can change what later ones should report.
    const SetCase steps[] = {
        {"bool set to its default", [](CListeningPack &p) { p.SetPropertyBool("Flag", true); }, {}},
        {"bool cleared", [](CListeningPack &p) { p.SetPropertyBool("Flag", false); }, {{"Flag", "Value"}}},
        {"bool cleared again", [](CListeningPack &p) { p.SetPropertyBool("Flag", false); }, {}},
        {"bool back to default", [](CListeningPack &p) { p.SetPropertyBool("Flag", true); }, {{"Flag", "Value"}}},
        {"integer at no value", [](CListeningPack &p) { p.SetPropertyInt("Count", 999999); }, {}},
        {"integer set", [](CListeningPack &p) { p.SetPropertyInt("Count", 3); }, {{"Count", "Value"}}},
        {"integer same", [](CListeningPack &p) { p.SetPropertyInt("Count", 3); }, {}},
        {"text set", [](CListeningPack &p) { p.SetPropertyString("Label", "x"); }, {{"Label", "Value"}}},
        {"text same", [](CListeningPack &p) { p.SetPropertyString("Label", "x"); }, {}},
        {"text emptied", [](CListeningPack &p) { p.SetPropertyString("Label", ""); }, {{"Label", "Value"}}},
        {"text empty again", [](CListeningPack &p) { p.SetPropertyString("Label", ""); }, {}},
        {"double set", [](CListeningPack &p) { p.SetPropertyDouble("Ratio", 0.5); }, {{"Ratio", "Value"}}},
        {"double same", [](CListeningPack &p) { p.SetPropertyDouble("Ratio", 0.5); }, {}},
        {"double equal within written digits",
         [](CListeningPack &p) { p.SetPropertyDouble("Ratio", 0.5 + 1e-15); }, {}},
        {"row hidden", [](CListeningPack &p) { p.SetPropertyVisible("Label", false); }, {{"Label", "IsVisible"}}},
        {"row hidden again", [](CListeningPack &p) { p.SetPropertyVisible("Label", false); }, {}},
        {"row shown", [](CListeningPack &p) { p.SetPropertyVisible("Label", true); }, {{"Label", "IsVisible"}}},
        {"point set", [](CListeningPack &p) { p.SetPropertyPointF("Label", QPointF(1, 2)); }, {{"Label", "Value"}}},
        {"point same", [](CListeningPack &p) { p.SetPropertyPointF("Label", QPointF(1, 2)); }, {}},
        {"colour set", [](CListeningPack &p) { p.SetPropertyColor("Label", Qt::red); }, {{"Label", "Value"}}},
        {"colour same", [](CListeningPack &p) { p.SetPropertyColor("Label", Qt::red); }, {}},
        {"font set", [](CListeningPack &p) { p.SetPropertyFont("Label", QFont("Serif", 7)); }, {{"Label", "Value"}}},
        {"font same", [](CListeningPack &p) { p.SetPropertyFont("Label", QFont("Serif", 7)); }, {}},
        {"unknown name", [](CListeningPack &p) { p.SetPropertyString("Missing", "x"); }, {}},
        {"unknown name, visibility", [](CListeningPack &p) { p.SetPropertyVisible("Missing", false); }, {}},
    };
    for (const SetCase &step : steps) {
        // Clearing first keeps the log of one step from leaking into the comparison for the next.
        pack.Notifications.clear();
        step.set(pack);
        EXPECT_EQ(pack.Notifications, step.notifications) << step.what;
    }
    // Returning Flag to its default leaves no stored "Value", so the raw read falls back to
    // "absent".
    EXPECT_EQ(pack.GetProperty("Flag").GetString("Value", "absent"), QString("absent"));
    EXPECT_EQ(pack.GetPropertyInt("Count", 0), 3);
    // The comparison is exact. 0.5 + 1e-15 is a different double from 0.5, yet the setter treated
    // it as equal and left the first value in place.
    EXPECT_EQ(pack.GetPropertyDouble("Ratio", 0), 0.5);
    EXPECT_EQ(pack.GetPropertyFont("Label", QFont()).pointSize(), 7);
    // Count holds the integer 3, which does not read as a point, so the caller's default (4, 5)
    // comes back.
    EXPECT_EQ(pack.GetPropertyPointF("Count", QPointF(4, 5)), QPointF(4, 5));
}

TEST(CDataPropertyPack, WritesThroughMissingNamesReachNoLaterLookup)
{
    CListeningPack pack;
    pack.SetPropertyString("Missing", "stray");
    // GetProperty hands back a writable descriptor even for an unknown name. What is written into
    // it must not show up when another unknown name, or the same one, is looked up later.
    pack.GetProperty("Other").SetString("Value", "also stray", QString());

    EXPECT_EQ(pack.Properties.size(), 4);
    EXPECT_EQ(pack.IndexOfProperty("Missing"), -1);
    EXPECT_TRUE(pack.Property("Third").IsEmpty());
    EXPECT_TRUE(pack.GetProperty("Fourth").IsEmpty());
    // The descriptor returned for an unknown name is empty but still in text mode.
    EXPECT_TRUE(pack.GetProperty("Fourth").TextModeFlag);
    EXPECT_EQ(pack.GetPropertyString("Missing", "default"), QString("default"));
    EXPECT_EQ(pack.GetPropertyString("Other", "default"), QString("default"));
    EXPECT_EQ(pack.GetPropertyInt("Other", 42), 42);
}

TEST(CDataPropertyPack, ReadsValuesWithTheCallersDefault)
{
    CListeningPack pack;
    pack.GetProperty("Label").SetColor("Value", QColor(255, 0, 0), QColor(Qt::black));
    EXPECT_EQ(pack.GetPropertyColor("Label", Qt::black), QColor(255, 0, 0));
    pack.GetProperty("Label").SetDVector3D("Value", DVector3D::Set(1, 2, 3), DVector3D());
    EXPECT_EQ(pack.GetPropertyPoint3D("Label", DVector3D()), DVector3D::Set(1, 2, 3));
    EXPECT_TRUE(pack.GetPropertyBool("Flag", true));
    // Nothing has been set on Flag, so the same read gives true or false purely according to the
    // default passed in.
    EXPECT_FALSE(pack.GetPropertyBool("Flag", false));
    EXPECT_EQ(pack.GetPropertyDouble("Ratio", 7.0), 7.0); // "Default" reads as the caller's default
}

TEST(CDataPropertyPack, SetPropertyReplacesInPlaceOrAppends)
{
    CListeningPack pack;
    // Matching is by name alone: the category, text and control type all differ here, yet the
    // entry at index 1 is replaced and the size stays 4.
    pack.SetProperty(CDataProperty("Other", "Count", "Number", CDataProperty::LineEdit, "5"));
    ASSERT_EQ(pack.Properties.size(), 4);
    EXPECT_EQ(pack.IndexOfProperty("Count"), 1);
    EXPECT_EQ(pack.Property("Count").GetString("Text", ""), QString("Number"));
    EXPECT_EQ(pack.GetPropertyString("Count", ""), QString("5"));
    // Replacing a descriptor is not reported as a parameter change, even though its value is now
    // "5".
    EXPECT_TRUE(pack.Notifications.isEmpty());

    pack.SetProperty(CDataProperty("Other", "New", "New", CDataProperty::LineEdit, ""));
    ASSERT_EQ(pack.Properties.size(), 5);
    EXPECT_EQ(pack.IndexOfProperty("New"), 4);

    // Appending to the list directly bypasses the replace-by-name step and creates a duplicate.
    // Lookup returns the first match, so index 4 with text "New" wins over "Second".
    pack.Properties.append(CDataProperty("Other", "New", "Second", CDataProperty::LineEdit, ""));
    EXPECT_EQ(pack.IndexOfProperty("New"), 4);
    EXPECT_EQ(pack.Property("New").GetString("Text", ""), QString("New"));
}

TEST(CDataPropertyPack, CategoryIconsAreAddedOrReplaced)
{
    CDataPropertyPack pack;
    pack.SetCategoryIcon("General Information", ":/Icons/Info.png");
    pack.SetCategoryIcon("Filter", ":/Icons/a.png");
    pack.SetCategoryIcon("General Information", ":/Icons/b.png");
    // Names and icons are parallel lists. Setting an icon for a known name overwrites it at the
    // same position, so "General Information" stays first and now pairs with b.png.
    EXPECT_EQ(pack.CategoryNames, (QStringList{"General Information", "Filter"}));
    EXPECT_EQ(pack.CategoryIcons, (QStringList{":/Icons/b.png", ":/Icons/a.png"}));
}

TEST(CDataPropertyPack, CopiesTablesAndDescriptorsButNotCategoryIcons)
{
    CListeningPack source;
    source.SetCategoryIcon("General", ":/Icons/x.png");
    source.SetString("Own", "value", QString());
    source.SetPropertyInt("Count", 4);

    CDataPropertyPack copy(source);
    EXPECT_TRUE(copy.TextModeFlag);
    EXPECT_TRUE(copy.CategoryNames.isEmpty());
    EXPECT_TRUE(copy.CategoryIcons.isEmpty());
    EXPECT_EQ(copy.GetString("Own", ""), QString("value"));
    ASSERT_EQ(copy.Properties.size(), 4);
    EXPECT_EQ(copy.GetPropertyInt("Count", 0), 4);

    // Descriptors are copied by value: changing Count to 6 in the copy leaves 4 in the source.
    copy.SetPropertyInt("Count", 6);
    EXPECT_EQ(source.GetPropertyInt("Count", 0), 4);

    CDataPropertyPack assigned;
    assigned.SetCategoryIcon("Mine", ":/Icons/y.png");
    assigned = source;
    EXPECT_EQ(assigned.Properties.size(), 4);
    EXPECT_EQ(assigned.GetString("Own", ""), QString("value"));
    // Assignment replaces tables and descriptors but leaves the target's own category icons alone,
    // so "Mine" survives and "General" does not arrive.
    EXPECT_EQ(assigned.CategoryNames, QStringList{"Mine"});
}

TEST(CDataPropertyPack, EmptyPackSavesAsWrappedEmptyRecordAndZeroCount)
{
    const QByteArray bytes = CDataPropertyPack().Save();
    // The layout is a 4-byte length, the pack's own record, then an 8-byte descriptor count. For
    // an empty pack that is 4 + 100 + 8 = 112, where hex 64 is the 100; the remaining 108 bytes,
    // record and count, are all zero.
    ASSERT_EQ(bytes.size(), 112);
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("00000064"));
    EXPECT_EQ(bytes.mid(4), QByteArray(108, '\0'));
}

// Each test gets a newly built saved pack. Flag is deliberately left untouched in it, while the
// other three descriptors and the pack's own table carry changes that a load should bring across.
class CDataPropertyPackStream : public ::testing::Test
{
protected:
    CDataPropertyPackStream()
    {
        saved.SetString("Own", "table entry", QString());
        saved.SetPropertyInt("Count", 7);
        saved.SetPropertyString("Label", "text");
        saved.SetPropertyVisible("Ratio", false);
    }
    CListeningPack saved;
};

TEST_F(CDataPropertyPackStream, LoadRefreshesTheDescriptorsTheObjectHas)
{
    CListeningPack loaded;
    loaded.SetPropertyBool("Flag", false); // the saved record of "Flag" replaces this
    ASSERT_TRUE(loaded.Load(saved.Save(), 1.0));
    EXPECT_TRUE(loaded.TextModeFlag);
    EXPECT_EQ(loaded.GetString("Own", ""), QString("table entry"));
    EXPECT_EQ(loaded.GetPropertyInt("Count", 0), 7);
    EXPECT_EQ(loaded.GetPropertyString("Label", ""), QString("text"));
    EXPECT_FALSE(loaded.Property("Ratio").GetBool("IsVisible", true));
    // The saved Flag had no value set, so the false stored before loading is gone and the caller's
    // default decides. A merge of old and new entries would have kept false.
    EXPECT_TRUE(loaded.GetPropertyBool("Flag", true)); // the saved descriptor replaced it
    for (const char *name : {"Flag", "Count", "Label", "Ratio"})
        EXPECT_TRUE(SamePackContents(saved.Property(name), loaded.Property(name))) << name;
}

// Load matches records to existing descriptors by name. Unknown has no counterpart and is dropped,
// Label is overwritten, and Count, which the bytes do not mention, keeps its 2.
TEST_F(CDataPropertyPackStream, LoadAddsNoDescriptorAndKeepsThoseTheBytesLack)
{
    CDataPropertyPack other;
    other.SetProperty(CDataProperty("General", "Unknown", "Unknown", CDataProperty::LineEdit, "u"));
    other.SetProperty(CDataProperty("General", "Label", "Label", CDataProperty::LineEdit, "from other"));

    CListeningPack loaded;
    loaded.SetPropertyInt("Count", 2);
    ASSERT_TRUE(loaded.Load(other.Save(), 1.0));
    EXPECT_EQ(loaded.Properties.size(), 4);
    EXPECT_EQ(loaded.IndexOfProperty("Unknown"), -1);
    EXPECT_EQ(loaded.GetPropertyString("Label", ""), QString("from other"));
    EXPECT_EQ(loaded.GetPropertyInt("Count", 0), 2);
}

TEST_F(CDataPropertyPackStream, SkipsDescriptorRecordsThatDoNotLoad)
{
    CListeningPack source;
    source.SetPropertyString("Label", "kept");
    QByteArray bytes;
    {
        QDataStream out(&bytes, QIODevice::WriteOnly);
        // Builds the saved layout by hand: the own record, a count of 2, then two length-prefixed
        // records. The first is two bytes that form no valid pack; its length prefix still lets
        // the reader step over it and reach Label.
        out << CDataPack().Save() << qint64(2) << QByteArray("xx") << source.Property("Label").Save();
    }
    CListeningPack loaded;
    ASSERT_TRUE(loaded.Load(bytes, 1.0));
    EXPECT_EQ(loaded.GetPropertyString("Label", ""), QString("kept"));
}

TEST_F(CDataPropertyPackStream, RefusesDamagedBytesAndChangesNothing)
{
    const QByteArray good = saved.Save();
    QByteArray hugeCount = good;
    // The count follows the own record and its 4-byte length prefix, so its offset depends on how
    // large that record is.
    const int countAt = 4 + int(saved.CDataPack::Save().size());
    QDataStream patch(&hugeCount, QIODevice::ReadWrite);
    patch.device()->seek(countAt);
    // Overwrites the 8-byte count in place, so the size is unchanged but a million records are
    // claimed where four exist.
    patch << qint64(1000000);

    const struct {
        const char *what;
        QByteArray bytes;
    } cases[] = {
        {"truncated inside a descriptor", good.left(good.size() - 3)},
        {"truncated inside the own tables", good.left(20)},
        {"count beyond the bytes", hugeCount},
        {"nothing", QByteArray()},
    };
    for (const auto &c : cases) {
        CListeningPack loaded;
        // These values differ from the saved ones ("table entry" and 7), so a load that applied
        // part of the data before failing would be noticed.
        loaded.SetString("Own", "before", QString());
        loaded.SetPropertyInt("Count", 1);
        // The snapshot is an independent copy, so it keeps the state from before the load attempt.
        const CListeningPack before(loaded);
        EXPECT_FALSE(loaded.Load(c.bytes, 1.0)) << c.what;
        EXPECT_TRUE(SamePackContents(before, loaded)) << c.what;
        for (const char *name : {"Flag", "Count", "Label", "Ratio"})
            EXPECT_TRUE(SamePackContents(before.Property(name), loaded.Property(name))) << c.what << " " << name;
    }
}

} // namespace
