/*
 * Pins down a tree of named values with typed or text storage, dotted keys that walk through child
 * packs, and a binary record of the whole tree. Names and values stand in parallel lists, and in
 * typed mode a setter leaves an entry only where the value differs from the default passed in, so
 * many tests check the lists as well as the getters. Setters create missing children and drop
 * those left empty. Tests that copy, move or load children also check the parent pointers, and a
 * refused record must leave its target as it was.
 */
#include "foundation/pack/CDataPack.h"

#include "support/PackAssertions.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

namespace {

// In text mode the setters put their values into the string table as text, whatever their type.
CDataPack TextModePack()
{
    CDataPack pack;
    pack.TextModeFlag = true;
    return pack;
}

} // namespace

// ---- keys, sparse storage and the changed flag ----

TEST(CDataPackTest, NewPackReadsDefaults)
{
    const CDataPack pack;
    EXPECT_TRUE(pack.IsEmpty());
    // A new pack counts as changed before any setter has run, so a test that wants to see the flag
    // left alone has to clear it first.
    EXPECT_TRUE(pack.ChangedFlag);
    EXPECT_FALSE(pack.TextModeFlag);
    EXPECT_EQ(pack.GetParent(), nullptr);
    EXPECT_EQ(pack.GetInt("Run.Steps", 12), 12);
    EXPECT_EQ(pack.GetString("Name", "none"), "none");
    EXPECT_TRUE(pack.GetDVector3D("Origin", DVector3D::Set(1, 2, 3)).Equals(DVector3D::Set(1, 2, 3)));
}

// The steps share one pack, so each row starts from what the row before left: 3 adds the entry, 3
// again does nothing, 5 replaces it and 7, the default, removes it.
TEST(CDataPackTest, SetterStoresOnlyWhatDiffersFromTheDefault)
{
    struct Step {
        qint64 value;
        bool changed;
        int stored;
    };
    // Default 7 throughout.
    const Step steps[] = {
        {7, false, 0},
        {3, true, 1},
        {3, false, 1},
        {5, true, 1},
        {7, true, 0},
    };
    CDataPack pack;
    for (const Step &step : steps) {
        pack.SetInt("Value", step.value, 7);
        // The flag tells about the latest set alone. It falls back to false when 3 is set a second
        // time, although the pack was changed by the step before.
        EXPECT_EQ(pack.ChangedFlag, step.changed) << step.value;
        // Names and values belong together by index, so both lists have to grow and shrink in
        // step.
        EXPECT_EQ(pack.IntNames.size(), step.stored) << step.value;
        EXPECT_EQ(pack.IntValues.size(), step.stored) << step.value;
        EXPECT_EQ(pack.GetInt("Value", 7), step.value);
    }
}

TEST(CDataPackTest, ReplacedValueKeepsItsPlaceAndRemovalClosesTheGap)
{
    CDataPack pack;
    pack.SetInt("a", 1, 0);
    pack.SetInt("b", 2, 0);
    pack.SetInt("c", 3, 0);
    // Replacing keeps index 0, so the order of the entries is the order in which they were first
    // set.
    pack.SetInt("a", 10, 0);
    EXPECT_EQ(pack.IntNames, QStringList({"a", "b", "c"}));
    // Setting the default removes index 1 from both lists, which leaves a, c beside 10, 3.
    pack.SetInt("b", 0, 0);
    EXPECT_EQ(pack.IntNames, QStringList({"a", "c"}));
    EXPECT_EQ(pack.IntValues, QVector<qint64>({10, 3}));
}

TEST(CDataPackTest, DottedKeyCreatesAndPrunesChild)
{
    CDataPack pack;
    pack.ChangedFlag = false;
    pack.SetInt("Data.DebugLevel", 5, 0);
    ASSERT_EQ(pack.ChildNames, QStringList({"Data"}));
    EXPECT_EQ(pack.Children[0].IntNames, QStringList({"DebugLevel"}));
    // The change is marked on the child that holds the entry, while the pack the key started from
    // keeps its flag. Looking at the top flag alone therefore misses changes further down.
    EXPECT_TRUE(pack.Children[0].ChangedFlag);
    EXPECT_EQ(pack.GetInt("Data.DebugLevel", 0), 5);
    EXPECT_FALSE(pack.ChangedFlag);

    // Going back to the default removes the entry, and the child, now empty, goes with it. The top
    // flag stays false even though a child has disappeared.
    pack.SetInt("Data.DebugLevel", 0, 0);
    EXPECT_TRUE(pack.ChildNames.isEmpty());
    EXPECT_TRUE(pack.IsEmpty());
    EXPECT_FALSE(pack.ChangedFlag);
}

TEST(CDataPackTest, DefaultThroughMissingChildLeavesNoChild)
{
    CDataPack pack;
    pack.SetInt("Data.DebugLevel", 0, 0);
    // Neither a nor any deeper level may stay behind when the value equals its default, here over
    // two missing levels.
    pack.SetString("A.B.C", "", "");
    EXPECT_TRUE(pack.IsEmpty());
}

TEST(CDataPackTest, GetterThroughMissingChildCreatesNothing)
{
    CDataPack pack;
    pack.SetInt("Other", 1, 0);
    // The look-up ends at the first missing child and hands back the default, so reading can't
    // make a pack non-empty.
    EXPECT_EQ(pack.GetInt("Missing.Deeper.Value", 4), 4);
    EXPECT_EQ(pack.GetString("Missing.Value", "d"), "d");
    EXPECT_TRUE(pack.ChildNames.isEmpty());
}

TEST(CDataPackTest, TablesAndChildrenShareNamesIndependently)
{
    // A name is unique within one table, not across the pack: an integer, a string and a child can
    // all be called "Value". Removing one leaves the others alone.
    CDataPack pack;
    pack.SetInt("Value", 4, 0);
    pack.SetString("Value", "text", "");
    pack.SetDouble("Value.Inner", 2.5, 0.0);
    EXPECT_EQ(pack.GetInt("Value", 0), 4);
    EXPECT_EQ(pack.GetString("Value", ""), "text");
    EXPECT_EQ(pack.GetDouble("Value.Inner", 0.0), 2.5);
    // There is no double called "Value" on this level, so the default comes back even though an
    // integer and a string of that name exist.
    EXPECT_EQ(pack.GetDouble("Value", 9.0), 9.0);
    pack.SetInt("Value", 0, 0);
    EXPECT_EQ(pack.GetString("Value", ""), "text");
    EXPECT_EQ(pack.ChildNames, QStringList({"Value"}));
}

// A dot splits a key only if something follows it. "A.B." therefore gives child A with an entry
// called "B.", and "Name." isn't split at all. A leading dot means a child with an empty name, and
// a setter takes "*" as a plain name.
TEST(CDataPackTest, KeyFormsReachTheirEntry)
{
    struct Case {
        QString key;
        QStringList childNames;  // children of the pack after the set
        QString entryChild;      // child holding the entry ("-" for the pack itself)
        QString entryName;
    };
    const Case cases[] = {
        {"Name.", {}, "-", "Name."},
        {".Name", {""}, "", "Name"},
        {"*.Name", {"*"}, "*", "Name"},
        {"A.B.", {"A"}, "A", "B."},
        {"Plain", {}, "-", "Plain"},
    };
    for (const Case &c : cases) {
        CDataPack pack;
        pack.SetString(c.key, "v", "");
        EXPECT_EQ(pack.ChildNames, c.childNames) << c.key.toStdString();
        const CDataPack *holder = &pack;
        if (c.entryChild != "-") {
            const int i = pack.ChildNames.indexOf(c.entryChild);
            // Must stop the test here, since a result of -1 would index outside the children
            // below.
            ASSERT_GE(i, 0) << c.key.toStdString();
            holder = &pack.Children[i];
        }
        EXPECT_EQ(holder->StringNames, QStringList({c.entryName})) << c.key.toStdString();
        EXPECT_EQ(pack.GetString(c.key, ""), "v") << c.key.toStdString();
    }
}

TEST(CDataPackTest, EmptyNameIsValidEverywhere)
{
    CDataPack pack;
    pack.SetInt("", 3, 0);
    // Two leading dots walk through two nested children that both have an empty name, then reach
    // entry x.
    pack.SetInt("..x", 4, 0);
    EXPECT_EQ(pack.GetInt("", 0), 3);
    EXPECT_EQ(pack.GetInt("..x", 0), 4);
    // For GetChildNames an empty path means the pack itself, so this lists the one child with the
    // empty name.
    EXPECT_EQ(pack.GetChildNames(""), QStringList({""}));
    EXPECT_EQ(pack.GetChildNames("."), QStringList());
    // For GetChild, by contrast, an empty path is the name of a child, so this steps one level
    // down before listing.
    EXPECT_EQ(pack.GetChild("").GetChildNames(""), QStringList({""}));
}

// ---- text mode ----

TEST(CDataPackTest, ModeIsDecidedByEachPackAlongTheKey)
{
    CDataPack typedRoot;
    CDataPack textChild = TextModePack();
    typedRoot.SetChild("Text", textChild);
    // The text child decides for its own entries, so 5 is stored as text under a typed root, while
    // its typed sibling keeps a number.
    typedRoot.SetInt("Text.Count", 5, 0);
    typedRoot.SetInt("Typed.Count", 5, 0);
    EXPECT_EQ(typedRoot.GetChild("Text").StringValues, QStringList({"5"}));
    EXPECT_TRUE(typedRoot.GetChild("Text").IntNames.isEmpty());
    EXPECT_EQ(typedRoot.GetChild("Typed").IntValues, QVector<qint64>({5}));
    EXPECT_EQ(typedRoot.GetInt("Text.Count", 0), 5);

    CDataPack textRoot = TextModePack();
    textRoot.SetChild("Typed", CDataPack());
    ASSERT_FALSE(textRoot.Children[0].TextModeFlag);
    // The text mode of the starting pack carries down the whole key: 6 is stored as text in Inner,
    // although neither Typed nor Inner has the flag.
    textRoot.SetInt("Typed.Inner.Count", 6, 0);
    const CDataPack typedChild = textRoot.GetChild("Typed");
    EXPECT_TRUE(typedChild.IntNames.isEmpty());
    EXPECT_EQ(typedChild.GetChild("Inner").StringValues, QStringList({"6"}));
    EXPECT_EQ(textRoot.GetInt("Typed.Inner.Count", 0), 6);
    // Read through the typed child itself, the text is not seen.
    EXPECT_FALSE(typedChild.Children[0].TextModeFlag);
    // Started from the typed child, no pack on the key is in text mode, so the integer table is
    // searched and the default 0 comes back. The result depends on where a key starts.
    EXPECT_EQ(typedChild.GetInt("Inner.Count", 0), 0);
}

TEST(CDataPackTest, TextModeDoubleAtItsDefaultStaysAsDefault)
{
    CDataPack pack = TextModePack();
    // A double is the exception to leaving defaults out: in text mode it stores the word
    // "Default", which counts as a change the first time.
    pack.SetDouble("Value", 2.5, 2.5);
    EXPECT_TRUE(pack.ChangedFlag);
    EXPECT_EQ(pack.GetString("Value", ""), "Default");
    // The word stands for whatever default the reader passes, so 7.25 comes back and not the 2.5
    // that was set. It isn't a number either, so GetInt gives its own default.
    EXPECT_EQ(pack.GetDouble("Value", 7.25), 7.25);
    EXPECT_EQ(pack.GetInt("Value", 42), 42);
    pack.SetDouble("Value", 2.5, 2.5);
    EXPECT_FALSE(pack.ChangedFlag);

    // An integer at its default adds no entry in text mode, unlike the double above.
    pack.SetInt("Count", 3, 3);
    EXPECT_FALSE(pack.ChangedFlag);
    EXPECT_EQ(pack.StringNames, QStringList({"Value"}));
}

// Text can hold less than the value did: 0.1 + 0.2 becomes "0.3", and a colour loses its alpha of
// 100. Integers keep every digit, as 5000000000 shows, and lists and vectors are joined with
// commas.
TEST(CDataPackTest, TextModeWritesEachTypeAsText)
{
    struct Case {
        const char *what;
        std::function<void(CDataPack &)> set;
        QString text;  // stored text; empty: no entry
    };
    QFont font("Sans", 11);
    const Case cases[] = {
        {"double", [](CDataPack &p) { p.SetDouble("v", 1.0, 0.0); }, "1"},
        {"double sum", [](CDataPack &p) { p.SetDouble("v", 0.1 + 0.2, 0.0); }, "0.3"},
        {"double small", [](CDataPack &p) { p.SetDouble("v", 1.5e-12, 0.0); }, "1.5e-12"},
        {"wide int", [](CDataPack &p) { p.SetInt("v", 5000000000LL, 0); }, "5000000000"},
        {"int default", [](CDataPack &p) { p.SetInt("v", 4, 4); }, ""},
        {"bool true", [](CDataPack &p) { p.SetBool("v", true, false); }, "1"},
        {"bool false", [](CDataPack &p) { p.SetBool("v", false, true); }, "0"},
        {"bool default", [](CDataPack &p) { p.SetBool("v", true, true); }, ""},
        {"point", [](CDataPack &p) { p.SetPoint("v", QPoint(-3, 4), QPoint()); }, "-3,4"},
        {"pointf", [](CDataPack &p) { p.SetPointF("v", QPointF(0.5, 2), QPointF()); }, "0.5,2"},
        {"colour", [](CDataPack &p) { p.SetColor("v", QColor(255, 0, 16, 100), Qt::black); },
         "#ff0010"},
        {"font", [&](CDataPack &p) { p.SetFont("v", font, QFont()); }, font.toString()},
        {"int list", [](CDataPack &p) { p.SetIntList("v", {1, -2, 3}, {}); }, "1,-2,3"},
        {"int list default", [](CDataPack &p) { p.SetIntList("v", {1}, {1}); }, ""},
        {"string list", [](CDataPack &p) { p.SetStringList("v", {"a", "b"}, {}); }, "a,b"},
        {"index triple",
         [](CDataPack &p) { p.SetIVector3D("v", IVector3D::Set(1, 2, 3), IVector3D()); },
         "1,2,3"},
        {"vector",
         [](CDataPack &p) { p.SetDVector3D("v", DVector3D::Set(1, 0.25, -2), DVector3D()); },
         "1,0.25,-2"},
        {"vector default", [](CDataPack &p) { p.SetDVector3D("v", DVector3D(), DVector3D()); },
         ""},
    };
    for (const Case &c : cases) {
        CDataPack pack = TextModePack();
        c.set(pack);
        EXPECT_EQ(pack.GetString("v", ""), c.text) << c.what;
        // Counting names tells a missing entry from one that holds an empty text, which GetString
        // alone can't do here.
        EXPECT_EQ(pack.StringNames.size(), c.text.isEmpty() ? 0 : 1) << c.what;
        EXPECT_TRUE(pack.IntNames.isEmpty() && pack.DoubleNames.isEmpty()) << c.what;
    }
}

TEST(CDataPackTest, TextModeReadsTextWrittenByAnotherAccessor)
{
    CDataPack pack = TextModePack();
    pack.SetBool("Flag", true, false);
    // The flag was stored as "1", so it reads back as the integer 1.
    EXPECT_EQ(pack.GetInt("Flag", 0), 1);
    pack.SetInt("Wide", 5000000000LL, 0);
    // The ten digits are stored, but reading text as an integer stops at the 32-bit range, so the
    // default -1 comes back. The typed table has no such limit, as the loaded pack with
    // -5000000000 shows.
    EXPECT_EQ(pack.GetInt("Wide", -1), -1);
    pack.SetColor("Shade", QColor(10, 20, 30, 40), Qt::white);
    const QColor shade = pack.GetColor("Shade", Qt::white);
    // The stored text is "#0a141e" without the alpha of 40, so the colour comes back opaque.
    EXPECT_EQ(shade, QColor(10, 20, 30));
    pack.SetString("Shade", "no colour at all", "");
    // Text that isn't a colour gives an invalid colour and not the white default, unlike an
    // unreadable integer.
    EXPECT_FALSE(pack.GetColor("Shade", Qt::white).isValid());
}

TEST(CDataPackTest, TextModeChangedFlagFollowsTheTexts)
{
    CDataPack pack = TextModePack();
    pack.SetDouble("v", 1.0, 0.0);
    // The difference lies beyond the digits that are written, so both values give the text "1" and
    // the set counts as no change.
    pack.SetDouble("v", 1.0 + 1e-12, 0.0);
    EXPECT_FALSE(pack.ChangedFlag);
    EXPECT_EQ(pack.GetString("v", ""), "1");
}

TEST(CDataPackTest, TextAndTypedTablesDoNotSeeEachOther)
{
    CDataPack typed;
    typed.SetInt("Count", 9, 0);
    CDataPack text = TextModePack();
    // Loading fills the integer table even though the pack is in text mode, so the 9 is present
    // but hidden from GetInt.
    ASSERT_TRUE(text.Load(typed.Save(), 1.0));
    EXPECT_EQ(text.GetInt("Count", 0), 0);
    // Adds the text "3" beside the typed 9 without touching it. Clearing the flag brings the 9
    // back into view, so switching modes converts nothing.
    text.SetInt("Count", 3, 0);
    EXPECT_EQ(text.IntValues, QVector<qint64>({9}));
    text.TextModeFlag = false;
    EXPECT_EQ(text.GetInt("Count", 0), 9);
}

// ---- typed values ----

TEST(CDataPackTest, EachAccessorRoundTripsInBothModes)
{
    struct Case {
        const char *what;
        std::function<void(CDataPack &)> set;
        std::function<bool(const CDataPack &)> readsBack;
        std::function<void(CDataPack &)> setDefault;
        // Points at the list that must receive the name in typed mode. In text mode every row is
        // checked against StringNames instead.
        const QStringList CDataPack::*typedNames;
    };
    const QFont font("Serif", 13);
    DMatrix4x4 matrix;
    matrix.Translation(DVector3D::Set(1, 2, 3));
    const Case cases[] = {
        {"string", [](CDataPack &p) { p.SetString("a.k", "x", "d"); },
         [](const CDataPack &p) { return p.GetString("a.k", "d") == "x"; },
         [](CDataPack &p) { p.SetString("a.k", "d", "d"); }, &CDataPack::StringNames},
        {"double", [](CDataPack &p) { p.SetDouble("a.k", -0.125, 1.0); },
         [](const CDataPack &p) { return p.GetDouble("a.k", 1.0) == -0.125; },
         [](CDataPack &p) { p.SetDouble("a.k", 1.0, 1.0); }, &CDataPack::DoubleNames},
        {"int", [](CDataPack &p) { p.SetInt("a.k", -77, 1); },
         [](const CDataPack &p) { return p.GetInt("a.k", 1) == -77; },
         [](CDataPack &p) { p.SetInt("a.k", 1, 1); }, &CDataPack::IntNames},
        {"bool", [](CDataPack &p) { p.SetBool("a.k", false, true); },
         [](const CDataPack &p) { return !p.GetBool("a.k", true); },
         [](CDataPack &p) { p.SetBool("a.k", true, true); }, &CDataPack::BoolNames},
        {"point", [](CDataPack &p) { p.SetPoint("a.k", QPoint(5, -6), QPoint(1, 1)); },
         [](const CDataPack &p) { return p.GetPoint("a.k", QPoint(1, 1)) == QPoint(5, -6); },
         [](CDataPack &p) { p.SetPoint("a.k", QPoint(1, 1), QPoint(1, 1)); },
         &CDataPack::PointNames},
        {"pointf", [](CDataPack &p) { p.SetPointF("a.k", QPointF(0.5, 9), QPointF()); },
         [](const CDataPack &p) { return p.GetPointF("a.k", QPointF()) == QPointF(0.5, 9); },
         [](CDataPack &p) { p.SetPointF("a.k", QPointF(), QPointF()); },
         &CDataPack::PointFNames},
        {"colour", [](CDataPack &p) { p.SetColor("a.k", QColor(1, 2, 3), Qt::red); },
         [](const CDataPack &p) { return p.GetColor("a.k", Qt::red) == QColor(1, 2, 3); },
         [](CDataPack &p) { p.SetColor("a.k", Qt::red, Qt::red); }, &CDataPack::ColorNames},
        {"font", [&](CDataPack &p) { p.SetFont("a.k", font, QFont()); },
         [&](const CDataPack &p) { return p.GetFont("a.k", QFont()) == font; },
         [](CDataPack &p) { p.SetFont("a.k", QFont(), QFont()); }, &CDataPack::FontNames},
        {"int list", [](CDataPack &p) { p.SetIntList("a.k", {4, 5}, {1}); },
         [](const CDataPack &p) { return p.GetIntList("a.k", {1}) == QVector<qint64>({4, 5}); },
         [](CDataPack &p) { p.SetIntList("a.k", {1}, {1}); }, &CDataPack::IntListNames},
        {"string list", [](CDataPack &p) { p.SetStringList("a.k", {"p", "q"}, {}); },
         [](const CDataPack &p) { return p.GetStringList("a.k", {}) == QStringList({"p", "q"}); },
         [](CDataPack &p) { p.SetStringList("a.k", {}, {}); }, &CDataPack::StringListNames},
        {"index triple",
         [](CDataPack &p) { p.SetIVector3D("a.k", IVector3D::Set(7, 8, 9), IVector3D()); },
         [](const CDataPack &p) {
             return p.GetIVector3D("a.k", IVector3D()).Equals(IVector3D::Set(7, 8, 9));
         },
         [](CDataPack &p) { p.SetIVector3D("a.k", IVector3D(), IVector3D()); },
         &CDataPack::IVector3DNames},
        {"vector",
         [](CDataPack &p) { p.SetDVector3D("a.k", DVector3D::Set(0.5, 1, 2), DVector3D()); },
         [](const CDataPack &p) {
             return p.GetDVector3D("a.k", DVector3D()).Equals(DVector3D::Set(0.5, 1, 2));
         },
         [](CDataPack &p) { p.SetDVector3D("a.k", DVector3D(), DVector3D()); },
         &CDataPack::DVector3DNames},
        {"matrix", [&](CDataPack &p) { p.SetMatrix("a.k", matrix, DMatrix4x4()); },
         [&](const CDataPack &p) { return p.GetMatrix("a.k", DMatrix4x4()).Equals(matrix); },
         [](CDataPack &p) { p.SetMatrix("a.k", DMatrix4x4(), DMatrix4x4()); },
         &CDataPack::MatrixNames},
    };
    // Each row gets a fresh pack in both modes. The key "a.k" goes through a child, so setting the
    // default also proves that an emptied child is removed.
    for (bool textMode : {false, true}) {
        for (const Case &c : cases) {
            CDataPack pack;
            pack.TextModeFlag = textMode;
            c.set(pack);
            EXPECT_TRUE(c.readsBack(pack)) << c.what << " text mode " << textMode;
            ASSERT_EQ(pack.Children.size(), 1) << c.what;
            const CDataPack &child = pack.Children[0];
            const QStringList &names = textMode ? child.StringNames : child.*c.typedNames;
            EXPECT_EQ(names, QStringList({"k"})) << c.what << " text mode " << textMode;
            c.setDefault(pack);
            // The text "Default" of a double stays behind as an entry, so this is the one row
            // whose pack isn't empty at the end.
            const bool keepsDefaultText = textMode && QString(c.what) == "double";
            EXPECT_EQ(pack.IsEmpty(), !keepsDefaultText) << c.what << " text mode " << textMode;
        }
    }
}

TEST(CDataPackTest, NaNIsAlwaysStoredAndAlwaysAChange)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    CDataPack pack;
    for (int n = 0; n < 2; ++n) {
        // NaN is unequal to itself, so it never matches its default or the stored value. Both
        // rounds store it and report a change, yet the second replaces the entry and doesn't add
        // another.
        pack.SetDouble("v", nan, nan);
        EXPECT_TRUE(pack.ChangedFlag);
        EXPECT_EQ(pack.DoubleNames.size(), 1);
        EXPECT_TRUE(std::isnan(pack.GetDouble("v", 0.0)));
    }
    // An ordinary value equal to its default removes the stored NaN, and that counts as a change
    // too.
    pack.SetDouble("v", 1.0, 1.0);
    EXPECT_TRUE(pack.ChangedFlag);
    EXPECT_TRUE(pack.IsEmpty());
}

TEST(CDataPackTest, PointFComparesFuzzily)
{
    CDataPack pack;
    // QPointF compares its coordinates with a relative tolerance, so a difference of 1e-14 at 1.0
    // counts as the default and nothing is stored.
    pack.SetPointF("r", QPointF(1.0 + 1e-14, 2.0), QPointF(1.0, 2.0));
    EXPECT_TRUE(pack.IsEmpty());
    pack.SetPointF("r", QPointF(3.0, 4.0), QPointF());
    // The tolerance also applies against the stored value: 1e-13 at 3.0 isn't a change.
    pack.SetPointF("r", QPointF(3.0 + 1e-13, 4.0), QPointF());
    EXPECT_FALSE(pack.ChangedFlag);
}

// ---- children ----

TEST(CDataPackTest, GetChildOfNowhereIsAPlainEmptyPack)
{
    CDataPack pack = TextModePack();
    pack.SetInt("A.B.x", 1, 0);
    // "A.B.x" names an entry and not a child, and the empty path looks for a child with an empty
    // name. All four therefore give a plain pack, which doesn't take over the text mode of the
    // pack it was asked from.
    for (const QString path : {"Missing", "A.Missing", "A.B.x", ""}) {
        const CDataPack child = pack.GetChild(path);
        EXPECT_TRUE(child.IsEmpty()) << path.toStdString();
        EXPECT_FALSE(child.TextModeFlag) << path.toStdString();
        EXPECT_EQ(child.GetParent(), nullptr) << path.toStdString();
    }
}

TEST(CDataPackTest, GetChildReturnsAnIndependentCopy)
{
    CDataPack pack;
    pack.SetInt("A.B.x", 1, 0);
    CDataPack copy = pack.GetChild("A");
    // The copy still names pack as its parent, although it isn't one of pack's children and its
    // changes don't flow back. The pointer is of use only while pack exists.
    EXPECT_EQ(copy.GetParent(), &pack);
    copy.SetInt("B.x", 2, 0);
    copy.SetInt("y", 3, 0);
    EXPECT_EQ(pack.GetInt("A.B.x", 0), 1);
    EXPECT_EQ(pack.GetInt("A.y", 0), 0);
    EXPECT_TRUE(ParentsConsistent(copy));
}

TEST(CDataPackTest, SetChildTakesThePacksOwnModeBelowCreatedLevels)
{
    CDataPack pack = TextModePack();
    CDataPack given;
    given.SetInt("n", 4, 0);
    given.ChangedFlag = false;
    // "First" has to be created and takes the text mode of pack. The given pack is stored as it
    // is, so it stays typed and keeps its cleared changed flag.
    pack.SetChild("First.Second", given);
    ASSERT_EQ(pack.ChildNames, QStringList({"First"}));
    const CDataPack &first = pack.Children[0];
    EXPECT_TRUE(first.TextModeFlag);
    ASSERT_EQ(first.ChildNames, QStringList({"Second"}));
    EXPECT_FALSE(first.Children[0].TextModeFlag);
    EXPECT_FALSE(first.Children[0].ChangedFlag);
    const CDataPack back = pack.GetChild("First.Second");
    EXPECT_EQ(back.GetParent(), &first);
    EXPECT_EQ(back.IntValues, QVector<qint64>({4}));
}

TEST(CDataPackTest, SetChildReplacesInPlace)
{
    CDataPack pack;
    pack.SetInt("a.v", 1, 0);
    pack.SetInt("b.v", 2, 0);
    CDataPack replacement;
    replacement.SetString("s", "new", "");
    // The child is replaced as a whole and not merged, so a.v is gone, but it keeps its place
    // before b.
    pack.SetChild("a", replacement);
    EXPECT_EQ(pack.ChildNames, QStringList({"a", "b"}));
    EXPECT_EQ(pack.GetInt("a.v", 0), 0);
    EXPECT_EQ(pack.GetString("a.s", ""), "new");
}

TEST(CDataPackTest, StoredEmptyChildStaysUntilASetLeavesItEmpty)
{
    CDataPack pack;
    // A child that is stored empty on purpose stays, and it makes its parent non-empty.
    pack.SetChild("Empty", CDataPack());
    EXPECT_EQ(pack.ChildNames, QStringList({"Empty"}));
    EXPECT_FALSE(pack.IsEmpty());
    EXPECT_EQ(pack.GetInt("Empty.v", 0), 0);
    EXPECT_EQ(pack.ChildNames, QStringList({"Empty"}));
    // Reading left the empty child alone, but a set that ends with nothing stored in it removes
    // it, even though the set itself had nothing to remove.
    pack.SetInt("Empty.v", 0, 0);
    EXPECT_TRUE(pack.ChildNames.isEmpty());
}

TEST(CDataPackTest, PackThatHoldsOnlyChildrenIsNotEmpty)
{
    CDataPack pack;
    pack.AddChild("x");
    EXPECT_FALSE(pack.IsEmpty());
    // Indexes outside the list are ignored. Only the call with 0 finds a child, which is empty and
    // so is removed.
    pack.PruneChild(5);
    pack.PruneChild(-1);
    EXPECT_EQ(pack.ChildNames.size(), 1);
    pack.PruneChild(0);
    EXPECT_TRUE(pack.IsEmpty());
}

TEST(CDataPackTest, SetChildAcceptsThisPackOrItsOwnChild)
{
    CDataPack pack;
    pack.SetInt("A.v", 1, 0);
    // The argument is the pack being changed, so it has to be copied before the new child goes in.
    // That is why Self holds A but no Self of its own.
    pack.SetChild("Self", pack);
    EXPECT_EQ(pack.GetInt("Self.A.v", 0), 1);
    EXPECT_TRUE(pack.GetChildNames("Self.Self").isEmpty());
    // The argument lies inside the child list that the call works on, so a reference to it must
    // not be relied on once that list changes.
    pack.SetChild("A.Nested", pack.Children[0]);
    EXPECT_EQ(pack.GetInt("A.Nested.v", 0), 1);
    EXPECT_TRUE(ParentsConsistent(pack));
}

TEST(CDataPackTest, CopyFromItsOwnChildOrParent)
{
    CDataPack pack;
    pack.SetInt("A.B.v", 1, 0);
    pack.SetInt("top", 2, 0);
    CDataPack fromChild = pack;
    // The source is part of what gets replaced. Clearing the old children before copying would
    // destroy it, so its contents have to be secured first.
    fromChild.CopyFrom(fromChild.Children[0]);
    EXPECT_EQ(fromChild.GetInt("B.v", 0), 1);
    EXPECT_EQ(fromChild.GetInt("top", 0), 0);
    EXPECT_TRUE(ParentsConsistent(fromChild));

    CDataPack intoChild = pack;
    // The other direction: the child takes in its parent's tree, including the child as it was
    // before. Hence the key A.A.B.v, while A.top is the parent's own entry.
    intoChild.Children[0].CopyFrom(intoChild);
    EXPECT_EQ(intoChild.GetInt("A.A.B.v", 0), 1);
    EXPECT_EQ(intoChild.GetInt("A.top", 0), 2);
    EXPECT_TRUE(ParentsConsistent(intoChild.Children[0]));
}

TEST(CDataPackTest, ParentsStayRightAsChildrenComeAndGo)
{
    CDataPack pack;
    // Forty children make the list grow several times, and growing can move the packs in memory.
    // Parent pointers kept from before would then point at the wrong place.
    for (int n = 0; n < 40; ++n)
        pack.SetInt(QStringLiteral("C.%1.Sub.v").arg(n), n + 1, 0);
    EXPECT_TRUE(ParentsConsistent(pack));
    // Removing the last entry empties Sub and then child 3, so this takes a child out of the
    // middle of the list, as the next line does by path.
    pack.SetInt("C.3.Sub.v", 0, 0);
    pack.RemoveChild("C.10");
    pack.SwapChildren("C", 0, 20, false);
    EXPECT_TRUE(ParentsConsistent(pack));
    CDataPack loaded;
    ASSERT_TRUE(loaded.Load(pack.Save(), 1.0));
    EXPECT_TRUE(ParentsConsistent(loaded));
    CDataPack copied(pack);
    EXPECT_TRUE(ParentsConsistent(copied));
}

TEST(CDataPackTest, MovedPackTakesItsSubtreeAlong)
{
    CDataPack pack;
    pack.SetInt("A.B.v", 1, 0);
    pack.SetInt("C.v", 2, 0);
    // Copied before the move, because the contents of pack can't be relied on afterwards.
    const CDataPack expected(pack);
    CDataPack moved(std::move(pack));
    EXPECT_TRUE(SamePackContents(expected, moved));
    EXPECT_TRUE(ParentsConsistent(moved));
    CDataPack assigned;
    assigned.SetInt("Old.v", 1, 0);
    assigned = std::move(moved);
    EXPECT_TRUE(SamePackContents(expected, assigned));
    EXPECT_TRUE(ParentsConsistent(assigned));
    // The source is a child of the target, so it has to be taken out before the target's old
    // children are destroyed. Children[0] is A, hence B is found at the top afterwards.
    assigned = std::move(assigned.Children[0]);
    EXPECT_EQ(assigned.GetInt("B.v", 0), 1);
    EXPECT_TRUE(assigned.GetChildNames("").contains("B"));
    EXPECT_TRUE(ParentsConsistent(assigned));
}

TEST(CDataPackTest, ChildIdsAreTheNumericNames)
{
    CDataPack pack;
    // Names count as ids only if they are whole decimal numbers within 32 bits, so 4294967296 and
    // 1e2 are left out along with x. The ids keep the order of the children, which puts -3 last.
    for (const char *name : {"0", "2", "x", "10", "4294967296", "-3", "1e2"})
        pack.AddChild(name);
    EXPECT_EQ(pack.GetChildIds(""), QVector<qint64>({0, 2, 10, -3}));
    CDataPack outer;
    outer.SetChild("Remote", pack);
    EXPECT_EQ(outer.GetChildIds("Remote"), QVector<qint64>({0, 2, 10, -3}));
    EXPECT_TRUE(outer.GetChildIds("Nowhere").isEmpty());
}

// Children added in one append are found and saved as children added one by one, whether the name
// index was current before, was never made, or the pack is in text mode.
TEST(CDataPackTest, ChildrenAddedTogetherAreFoundAndSavedAsOneByOne)
{
    // Gives count numbers as names, so names(40, 30) runs from "40" to "69" and continues where
    // the first children ended.
    const auto names = [](int first, int count) {
        QStringList list;
        for (int n = first; n < first + count; ++n)
            list << QString::number(n);
        return list;
    };
    const struct
    {
        const char *name;
        int before;
        bool text;
    } cases[] = {{"no index yet", 3, false}, {"index current", 40, false}, {"text mode", 40, true}};
    for (const auto &c : cases) {
        CDataPack together, oneByOne;
        together.TextModeFlag = oneByOne.TextModeFlag = c.text;
        for (const QString &name : names(0, c.before)) {
            together.AddChild(name);
            oneByOne.AddChild(name);
        }
        // A look-up makes the index of a long list current.
        EXPECT_EQ(together.IndexOfChild("2"), 2) << c.name;
        const QStringList added = names(c.before, 30);
        // The result is the index of the first added child, which equals the number of children
        // before.
        EXPECT_EQ(together.AddChildren(added), c.before) << c.name;
        for (const QString &name : added)
            oneByOne.AddChild(name);
        // Searches old and new names alike, since a name index that missed the appended part would
        // find just the older ones.
        for (int n = 0; n < c.before + 30; ++n)
            EXPECT_EQ(together.IndexOfChild(QString::number(n)), n) << c.name << " child " << n;
        EXPECT_EQ(together.IndexOfChild("x"), -1) << c.name;
        together.SetInt(QString::number(c.before + 29) + ".v", 7, 0);
        oneByOne.SetInt(QString::number(c.before + 29) + ".v", 7, 0);
        // Equal bytes mean equal names, order and contents, whichever way the children were added.
        EXPECT_EQ(together.Save(), oneByOne.Save()) << c.name;
        EXPECT_TRUE(ParentsConsistent(together)) << c.name;
        EXPECT_EQ(together.Children.last().TextModeFlag, c.text) << c.name;
    }
}

TEST(CDataPackTest, NamesOfListsAtAPath)
{
    CDataPack pack;
    pack.SetDouble("BC.1.Parameter.Mach", 0.8, 0.0);
    pack.SetDouble("BC.1.Parameter.Alpha", 2.0, 0.0);
    pack.SetDouble("Top", 1.0, 0.0);
    // The whole path leads to a child here, unlike in a value key, whose last part names the
    // entry. A path that leads nowhere gives an empty list.
    EXPECT_EQ(pack.GetDoubleNames("BC.1.Parameter"), QStringList({"Mach", "Alpha"}));
    EXPECT_EQ(pack.GetDoubleNames(""), QStringList({"Top"}));
    EXPECT_TRUE(pack.GetDoubleNames("BC.2").isEmpty());
    EXPECT_EQ(pack.GetChildNames("BC"), QStringList({"1"}));
    // Takes the path of the child and the entry name apart, and falls back to the last argument if
    // the entry is missing.
    EXPECT_EQ(pack.GetGroupString("BC.1", "Missing", "dflt"), "dflt");
    pack.SetString("BC.1.Type", "Wall", "");
    EXPECT_EQ(pack.GetGroupString("BC.1", "Type", ""), "Wall");
}

TEST(CDataPackTest, CopyIsIndependentAndRewiresParents)
{
    CDataPack container;
    container.AddChild("holder");
    CDataPack &source = container.Children[0];
    source.TextModeFlag = true;
    source.SetInt("A.B.v", 1, 0);
    source.ChangedFlag = false;

    CDataPack copy;
    copy.CopyFrom(source);
    // The copy takes over the source's parent pointer, while the children inside it must point to
    // their new holder and not to the source's tree.
    EXPECT_EQ(copy.GetParent(), &container);
    EXPECT_TRUE(copy.TextModeFlag);
    EXPECT_FALSE(copy.ChangedFlag);
    EXPECT_TRUE(ParentsConsistent(copy));
    EXPECT_TRUE(SamePackContents(source, copy));
    copy.SetInt("A.B.v", 5, 0);
    EXPECT_EQ(source.GetInt("A.B.v", 0), 1);

    // Plain assignment is checked on its own, because it has to rewire the parent pointers just as
    // CopyFrom does.
    CDataPack assigned;
    assigned = source;
    EXPECT_TRUE(SamePackContents(source, assigned));
    EXPECT_TRUE(ParentsConsistent(assigned));
}

// ---- stream form ----

namespace {

// A pack with an entry in every table, children and grandchildren.
CDataPack RichPack()
{
    CDataPack pack;
    pack.SetString("Name", "Wing", "");
    // An empty text that differs from its default is a real entry and has to survive saving,
    // unlike an absent one.
    pack.SetString("Empty", QString(""), QString("x"));
    pack.SetDouble("Mach", 0.85, 0.0);
    pack.SetInt("Steps", -5000000000LL, 0);
    pack.SetBool("On", true, false);
    pack.SetPoint("Range", QPoint(-1, 7), QPoint());
    pack.SetPointF("Limits", QPointF(0.25, 1e300), QPointF());
    pack.SetColor("Shade", QColor(10, 20, 30, 40), Qt::black);
    // A second colour in the HSV model shows whether the model itself is saved, not just the
    // colour it amounts to.
    pack.SetColor("Hue", QColor::fromHsv(120, 200, 100), Qt::black);
    pack.SetFont("Label", QFont("Sans", 9), QFont());
    QFont listed("Serif", 12);
    listed.setFamilies({"Serif", "Sans"});
    pack.SetFont("Listed", listed, QFont());
    pack.SetIntList("Ids", {1, -2, 3000000000LL}, {});
    // The empty list is stored because its default is {0}, which covers an entry whose saved value
    // has no elements.
    pack.SetIntList("NoIds", {}, {0});
    pack.SetStringList("Words", {"a", "", "b,c"}, {});
    pack.SetIVector3D("Dims", IVector3D::Set(33, 17, 9), IVector3D());
    pack.SetDVector3D("Origin", DVector3D::Set(1.5, -2, 1e-9), DVector3D());
    DMatrix4x4 matrix;
    matrix.Rotation(0.3, DVector3D::Set(1, 1, 0));
    pack.SetMatrix("Frame", matrix, DMatrix4x4());
    // The transform lists are filled directly, so name and value have to be added together to keep
    // both lists equally long.
    pack.TransformNames << "Move";
    DMatrix4x4 move;
    move.Translation(DVector3D::Set(1, 2, 3));
    pack.TransformValues << STransformMatrix::FromMatrix(move);
    pack.SetString("BC.1.Type", "Wall", "");
    pack.SetDouble("BC.1.Parameter.T", 300.0, 0.0);
    pack.SetIVector3D("BC.2.IStart", IVector3D::Set(1, 1, 2), IVector3D());
    pack.SetChild("Blank", CDataPack());
    return pack;
}

// Relies on QDataStream writing big-endian unless told otherwise: the value 8 gives the bytes 00
// 00 00 08.
QByteArray BigEndian32(quint32 value)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << value;
    return bytes;
}

} // namespace

TEST(CDataPackTest, EmptyPackSavesAsOneHundredZeroBytes)
{
    const QByteArray bytes = CDataPack().Save();
    // An empty pack is just its 25 counts of 4 bytes, all zero. The text-mode pack below gives the
    // same bytes, so the mode isn't part of the record.
    EXPECT_EQ(bytes, QByteArray(100, '\0'));
    CDataPack text = TextModePack();
    EXPECT_EQ(text.Save(), QByteArray(100, '\0'));
}

TEST(CDataPackTest, OneStringSavesInTheExactLayout)
{
    CDataPack pack;
    pack.SetString("Name", "A", "");
    QByteArray expected;
    expected += BigEndian32(1);
    // Text lengths are given in bytes and not in characters: "Name" has 4 units of 2 bytes.
    expected += BigEndian32(8);
    expected += QByteArray("\0N\0a\0m\0e", 8);
    expected += BigEndian32(1);
    expected += BigEndian32(2);
    expected += QByteArray("\0A", 2);
    // Two of the 25 counts, those of the string names and values, have been written; the other 23
    // take 92 bytes of zeros.
    expected += QByteArray(92, '\0');
    EXPECT_EQ(pack.Save(), expected);
}

TEST(CDataPackTest, UncountedSectionsHoldOneValuePerName)
{
    // Three entries are used because the section for triples has no value count: the reader has to
    // take one 24-byte triple per name, 72 bytes here.
    CDataPack pack;
    pack.SetIVector3D("a", IVector3D::Set(1, 2, 3), IVector3D());
    pack.SetIVector3D("b", IVector3D::Set(4, 5, 6), IVector3D());
    pack.SetIVector3D("c", IVector3D::Set(7, 8, 9), IVector3D());
    const QByteArray bytes = pack.Save();
    // 25 counts, three one-letter names and 72 bytes of triples.
    EXPECT_EQ(bytes.size(), 100 + 3 * 6 + 72);
    CDataPack back;
    ASSERT_TRUE(back.Load(bytes, 1.0));
    EXPECT_TRUE(SamePackContents(pack, back));
}

TEST(CDataPackTest, SavedPackLoadsBackEqual)
{
    const CDataPack pack = RichPack();
    CDataPack back;
    ASSERT_TRUE(back.Load(pack.Save(), 1.0));
    EXPECT_TRUE(SamePackContents(pack, back));
    EXPECT_TRUE(ParentsConsistent(back));
    // Saving the loaded pack again must give the same bytes, which also catches a value that was
    // altered but still compares equal.
    EXPECT_EQ(back.Save(), pack.Save());
    EXPECT_EQ(back.GetString("Empty", "x"), "");
}

TEST(CDataPackTest, LoadReplacesEverythingButFlagsAndParent)
{
    CDataPack container;
    container.AddChild("slot");
    CDataPack &target = container.Children[0];
    target.TextModeFlag = true;
    target.SetString("Stale", "old", "");
    target.SetString("StaleChild.v", "old", "");
    // Cleared on purpose, so the check after loading shows that Load leaves the flag as it was and
    // doesn't report a change.
    target.ChangedFlag = false;

    CDataPack source;
    source.SetInt("A.B.v", 1, 0);
    // Old entries and old children are dropped and not merged with the record, while the text
    // mode, the changed flag and the parent belong to the target and survive.
    ASSERT_TRUE(target.Load(source.Save(), 2.0));
    EXPECT_TRUE(target.TextModeFlag);
    EXPECT_FALSE(target.ChangedFlag);
    EXPECT_EQ(target.GetParent(), &container);
    EXPECT_TRUE(SamePackContents(source, target));
    ASSERT_EQ(target.Children.size(), 1);
    // Children take the container's mode once loaded; theirs stay typed.
    EXPECT_TRUE(target.Children[0].TextModeFlag);
    EXPECT_FALSE(target.Children[0].Children[0].TextModeFlag);
    EXPECT_TRUE(ParentsConsistent(container));
}

TEST(CDataPackTest, TransformFlagIsRebuiltFromTheMatrix)
{
    struct Case {
        double offDiagonal;
        // Each row stores the flag the wrong way round, so the test passes only if loading works
        // it out from the matrix. An off-diagonal of 1e-17 already makes it false, so the check
        // has no tolerance.
        bool storedFlag;
        bool loadedFlag;
    };
    const Case cases[] = {
        {0.0, false, true},
        {1e-17, true, false},
    };
    for (const Case &c : cases) {
        CDataPack pack;
        STransformMatrix t;
        t.matrix.m[1] = c.offDiagonal;
        t.bIdentity = c.storedFlag;
        pack.TransformNames << "T";
        pack.TransformValues << t;
        CDataPack back;
        ASSERT_TRUE(back.Load(pack.Save(), 1.0));
        ASSERT_EQ(back.TransformValues.size(), 1);
        const STransformMatrix &loaded = back.TransformValues[0];
        EXPECT_EQ(loaded.bIdentity, c.loadedFlag) << c.offDiagonal;
        // Element 1 of the row-wise matrix is row 0, column 1, which is element 1 * 4 + 0 = 4 when
        // counted by columns.
        EXPECT_EQ(loaded.columnMajor[4], c.offDiagonal);
        EXPECT_FALSE(back.IsEmpty());
    }
}

TEST(CDataPackTest, TruncatedBytesAreRefusedAndChangeNothing)
{
    const QByteArray bytes = RichPack().Save();
    CDataPack target;
    target.SetString("Keep", "me", "");
    target.SetInt("Child.v", 3, 0);
    const QByteArray before = target.Save();
    // Tries every shorter length, so a cut falls inside each count, text and value of the record.
    // The full length is left out, as it would load.
    for (int length = 0; length < bytes.size(); ++length) {
        ASSERT_FALSE(target.Load(bytes.left(length), 1.0)) << length;
        // Compares the saved bytes of the target, which shows that no part of a record is taken
        // over before the whole has been read.
        ASSERT_EQ(target.Save(), before) << length;
    }
    EXPECT_TRUE(ParentsConsistent(target));
}

TEST(CDataPackTest, CorruptBytesAreRefused)
{
    CDataPack one;
    one.SetDouble("d", 1.0, 0.0);
    const QByteArray doubleRecord = one.Save();
    // Offsets: double names at 8 (count), "d" 4+2, values count at 18.
    struct Case {
        const char *what;
        std::function<QByteArray()> bytes;
    };
    const Case cases[] = {
        {"huge name count",
         [] { return BigEndian32(0x7fffffff) + QByteArray(96, '\0'); }},
        {"huge value count",
         [&] {
             QByteArray b = doubleRecord;
             // At 8 bytes per double, 0x10000000 values would need 2 GiB, far more than the bytes
             // that follow.
             b.replace(18, 4, BigEndian32(0x10000000));
             return b;
         }},
        {"more values than names",
         [&] {
             QByteArray b = doubleRecord;
             b.replace(18, 4, BigEndian32(2));
             // Adds the 8 bytes of a second value at 30, right behind the first at 22. The data is
             // then complete, and the sole error is that two values stand against one name.
             b.insert(30, QByteArray(8, '\0'));
             return b;
         }},
        {"odd text length",
         [] { return BigEndian32(1) + BigEndian32(3) + QByteArray(100, '\0'); }},
        {"unknown colour model",
         [] {
             CDataPack p;
             p.SetColor("c", Qt::red, Qt::black);
             QByteArray b = p.Save();
             // Colour names at 48: count, "c" (6 bytes), value count, model byte.
             b[48 + 4 + 6 + 4] = char(77);
             return b;
         }},
        {"huge font family count",
         [] {
             CDataPack p;
             p.SetFont("f", QFont("Sans", 9), QFont());
             QByteArray b = p.Save();
             // The font's empty family list ends it; nine empty counts follow.
             b.replace(b.size() - 9 * 4 - 4, 4, BigEndian32(0x7fffffff));
             return b;
         }},
        {"odd font family length",
         [] {
             // Font names at 56, the font record at 70, nine empty counts behind it.
             return QByteArray(56, '\0') + BigEndian32(1) + BigEndian32(2) + QByteArray("\0f", 2)
                    + BigEndian32(1) + BigEndian32(1) + QByteArray(35, '\0') + BigEndian32(0x10000000)
                    + QByteArray(9 * 4, '\0');
         }},
        {"null child record",
         [] {
             CDataPack p;
             p.AddChild("c");
             QByteArray b = p.Save();
             // Cuts off the child's record, a 4-byte length and the 100 bytes of an empty pack.
             // The length put in its place is the one QDataStream uses for a null byte array.
             b.chop(4 + 100);
             return b + BigEndian32(0xffffffff);
         }},
        {"huge child count",
         [] {
             QByteArray b = CDataPack().Save();
             // The last of the 25 counts belongs to the child records, so replacing it announces
             // children that have neither names nor data.
             b.chop(4);
             return b + BigEndian32(0x40000000);
         }},
    };
    for (const Case &c : cases) {
        CDataPack target;
        target.SetInt("Keep", 1, 0);
        const QByteArray before = target.Save();
        EXPECT_FALSE(target.Load(c.bytes(), 1.0)) << c.what;
        EXPECT_EQ(target.Save(), before) << c.what;
    }
}

TEST(CDataPackTest, DamagedChildRefusesTheWholeRecord)
{
    CDataPack pack;
    pack.SetInt("A.v", 1, 0);
    pack.SetInt("B.v", 2, 0);
    QByteArray bytes = pack.Save();
    // The last child's record ends the stream; damage its first count.
    const int lastChildStart = bytes.size() - pack.Children[1].Save().size();
    bytes.replace(lastChildStart, 4, BigEndian32(0x7fffffff));
    CDataPack target;
    // Child A comes first and is intact, yet it isn't kept: damage in one child refuses the whole
    // tree.
    EXPECT_FALSE(target.Load(bytes, 1.0));
    EXPECT_TRUE(target.IsEmpty());
}

TEST(CDataPackTest, ImplausiblyDeepNestingIsRefused)
{
    QString key;
    for (int n = 0; n < 600; ++n)
        key += "a.";
    CDataPack deep;
    deep.SetInt(key + "v", 1, 0);
    CDataPack target;
    EXPECT_FALSE(target.Load(deep.Save(), 1.0));
    EXPECT_TRUE(target.IsEmpty());

    CDataPack modest;
    // Each level takes the two characters "a.", so the first 100 characters give a key 50 levels
    // deep.
    modest.SetInt(key.left(2 * 50) + "v", 1, 0);
    ASSERT_TRUE(target.Load(modest.Save(), 1.0));
    EXPECT_EQ(target.GetInt(key.left(2 * 50) + "v", 0), 1);
}

TEST(CDataPackTest, NestingUpToTheDepthLimitLoadsInPlace)
{
    // Each level holds a value of its own beside its child; the deepest
    // child lies 512 levels down, the most a record may nest.
    struct Case {
        int levels;
        bool loads;
    };
    // The limit is included: 512 levels load and 513 don't.
    const Case cases[] = {{500, true}, {512, true}, {513, false}};
    for (const Case &c : cases) {
        CDataPack deep;
        QString path;
        for (int n = 0; n < c.levels; ++n) {
            path += "a.";
            deep.SetString(path + "name", QString("level %1").arg(n + 1), "");
        }
        CDataPack target;
        target.SetInt("Keep", 1, 0);
        const QByteArray before = target.Save();
        // Saved before the load, so the bytes can be compared with what the target gives back once
        // it holds the tree.
        const QByteArray bytes = deep.Save();
        ASSERT_EQ(target.Load(bytes, 1.0), c.loads) << c.levels;
        if (!c.loads) {
            EXPECT_EQ(target.Save(), before) << c.levels;
            continue;
        }
        // Equal bytes also show that the earlier entry Keep has gone, since a successful load
        // replaces the contents.
        EXPECT_EQ(target.Save(), bytes) << c.levels;
        EXPECT_EQ(target.GetString(path + "name", ""), QString("level %1").arg(c.levels));
        EXPECT_TRUE(ParentsConsistent(target)) << c.levels;
    }
}

// ---- path-wide operations ----

namespace {

CDataPack BoundaryConditions()
{
    CDataPack pack;
    for (const char *id : {"1", "2", "3"})
        pack.SetString(QStringLiteral("BC.%1.Type").arg(id), "Wall", "");
    pack.SetInt("Top", 1, 0);
    pack.SetInt("Remote.1.Port", 22, 0);
    // A child whose name contains a star shows that "*" is a wildcard only when it is a whole part
    // of the path.
    pack.SetInt("B*.v", 1, 0);
    return pack;
}

} // namespace

TEST(CDataPackTest, RemoveChildByPath)
{
    struct Case {
        QString path;
        QStringList topChildren;
        QStringList bcChildren;
    };
    const Case cases[] = {
        {"BC.*", {"BC", "Remote", "B*"}, {}},
        {"BC.2", {"BC", "Remote", "B*"}, {"1", "3"}},
        {"*", {}, {}},
        {"Remote.4", {"BC", "Remote", "B*"}, {"1", "2", "3"}},
        {"B*", {"BC", "Remote"}, {"1", "2", "3"}},
        {"Nowhere.*", {"BC", "Remote", "B*"}, {"1", "2", "3"}},
        {"*.1", {"BC", "Remote", "B*"}, {"2", "3"}},
    };
    for (const Case &c : cases) {
        CDataPack pack = BoundaryConditions();
        // "*.1" takes child 1 out of BC and out of Remote alike, "B*" removes just the child of
        // that exact name, and a path without a match does nothing. Entries such as Top stay even
        // when "*" removes every child.
        pack.RemoveChild(c.path);
        EXPECT_EQ(pack.GetChildNames(""), c.topChildren) << c.path.toStdString();
        EXPECT_EQ(pack.GetChildNames("BC"), c.bcChildren) << c.path.toStdString();
        EXPECT_EQ(pack.GetInt("Top", 0), 1) << c.path.toStdString();
    }
    CDataPack pack = BoundaryConditions();
    pack.RemoveChild("*.1");
    // Remote has lost its one child but stays in the list: removing by path doesn't drop emptied
    // parents, unlike the setters.
    EXPECT_TRUE(pack.GetChildNames("Remote").isEmpty());
    EXPECT_EQ(pack.GetChildNames(""), QStringList({"BC", "Remote", "B*"}));
}

TEST(CDataPackTest, ClampIntOverEveryChild)
{
    struct Case {
        qint64 stored;  // 999999 leaves the entry unset
        qint64 min, max, defaultValue;
        qint64 expected;
        bool entryRemains;
    };
    const Case cases[] = {
        {0, 1, 40, 1, 1, false},
        {55, 1, 40, 1, 40, true},
        {20, 1, 40, 1, 20, true},
        {999999, 1, 40, 1, 999999, true},
        {-3, 10, 5, 1, 5, true},
        {7, 10, 5, 1, 5, true},
        {-3, 10, 5, 5, 5, false},
    };
    for (const Case &c : cases) {
        CDataPack pack;
        // Stored against the default 0, so the row with 0 leaves no entry and the read below
        // simply gives that row's default 1.
        pack.SetInt("BC.4.IStart", c.stored, 0);
        pack.SetString("BC.4.Type", "Wall", "");
        // The value is raised to min first and then lowered to max. With the reversed range 10 to
        // 5, -3 goes to 10 and then to 5, so max wins. The value 999999 isn't clamped at all, and
        // a result equal to the default removes the entry.
        pack.ClampInt("BC.*.IStart", c.min, c.max, c.defaultValue);
        EXPECT_EQ(pack.GetInt("BC.4.IStart", c.defaultValue), c.expected) << c.stored;
        EXPECT_EQ(pack.GetChild("BC.4").IntNames.size(), c.entryRemains ? 1 : 0) << c.stored;
    }
}

TEST(CDataPackTest, ClampIntLeavesAbsentEntriesAndPrunesEmptiedChildren)
{
    CDataPack pack;
    // The default 5 makes sure that the 0 is really stored, so the clamp has an entry to work on.
    pack.SetInt("BC.1.IStart", 0, 5);
    pack.SetInt("BC.2.IEnd", 9, 0);
    // In BC.1 the 0 rises to 1, which is the default, so the entry goes and the emptied child with
    // it. BC.2 has no IStart and must not be given one.
    pack.ClampInt("BC.*.IStart", 1, 40, 1);
    EXPECT_EQ(pack.GetChildNames("BC"), QStringList({"2"}));
    EXPECT_EQ(pack.GetInt("BC.2.IEnd", 0), 9);
    EXPECT_TRUE(pack.GetChild("BC.2").GetChildNames("").isEmpty());

    pack.SetInt("Range.Lo", -8, 0);
    pack.SetInt("Range.Hi", 80, 0);
    // As the last part of the path, "*" stands for all integer entries of the child: -8 rises to
    // -5 and 80 drops to 50.
    pack.ClampInt("Range.*", -5, 50, 0);
    EXPECT_EQ(pack.GetInt("Range.Lo", 0), -5);
    EXPECT_EQ(pack.GetInt("Range.Hi", 0), 50);

    pack.SetInt("Only.Lo", -8, 0);
    pack.ClampInt("Only.Lo", 0, 50, 0);
    EXPECT_FALSE(pack.GetChildNames("").contains("Only"));
}

TEST(CDataPackTest, ClampIVector3DPerComponent)
{
    const IVector3D min = IVector3D::Set(1, 1, 1);
    const IVector3D max = IVector3D::Set(33, 17, 9);
    const IVector3D one = IVector3D::Set(1, 1, 1);
    struct Case {
        IVector3D stored;
        IVector3D expected;
    };
    const Case cases[] = {
        {IVector3D::Set(0, 20, 999999), IVector3D::Set(1, 17, 1)},
        {IVector3D::Set(33, 17, 9), IVector3D::Set(33, 17, 9)},
        {IVector3D::Set(40, 5, -2), IVector3D::Set(33, 5, 1)},
        {IVector3D::Set(999999, 999999, 999999), one},
    };
    for (const Case &c : cases) {
        CDataPack pack;
        pack.SetIVector3D("Zone.7.Start", c.stored, IVector3D());
        pack.SetIVector3D("Zone.8.Start", c.stored, IVector3D());
        // The components are clamped one by one: 0, 20, 999999 becomes 1, 17, 1. The 999999 gives
        // 1 here and not the maximum 9, whereas ClampInt leaves that value as it is.
        pack.ClampIVector3D("Zone.*.Start", min, max, one);
        for (const char *key : {"Zone.7.Start", "Zone.8.Start"})
            EXPECT_TRUE(pack.GetIVector3D(key, one).Equals(c.expected))
                << c.stored.i << "," << c.stored.j << "," << c.stored.k;
        if (c.expected.Equals(one)) {
            // A triple that ends up equal to the default is removed, and both zones then disappear
            // because nothing else is in them.
            EXPECT_TRUE(pack.IsEmpty());
        }
    }
}

TEST(CDataPackTest, ClampIVector3DWithEmptyRangeGivesMax)
{
    CDataPack pack;
    pack.SetIVector3D("r", IVector3D::Set(0, 12, 7), IVector3D());
    // A path of just "*" reaches the entries of the pack itself. Raising 0, 12, 7 to at least 10
    // gives 10, 12, 10, and lowering that to at most 5 gives 5, 5, 5.
    pack.ClampIVector3D("*", IVector3D::Set(10, 10, 10), IVector3D::Set(5, 5, 5), IVector3D());
    EXPECT_TRUE(pack.GetIVector3D("r", IVector3D()).Equals(IVector3D::Set(5, 5, 5)));
}

TEST(CDataPackTest, OffsetChildIdsRenumbersOnlyNumericNames)
{
    struct Case {
        QStringList names;
        qint64 offset;
        QStringList expected;
    };
    // Only names that are numbers within 32 bits are shifted, so "x3" and "2147483648" stay. The
    // sum itself may leave that range, as 2147483647 + 1 does. With 1, 2, 3 the new names overlap
    // the old ones, and no child may be shifted twice or lost.
    const Case cases[] = {
        {{"3", "12", "x3"}, 100, {"103", "112", "x3"}},
        {{"103", "7"}, -100, {"3", "-93"}},
        {{"1", "2", "3"}, 1, {"2", "3", "4"}},
        {{"2147483647"}, 1, {"2147483648"}},
        {{"2147483648"}, 1, {"2147483648"}},
    };
    for (const Case &c : cases) {
        CDataPack pack;
        for (int n = 0; n < c.names.size(); ++n) {
            pack.SetInt(QStringLiteral("Subject.10.%1.id").arg(c.names[n]), n + 1, 0);
            pack.SetInt(QStringLiteral("Subject.20.%1.id").arg(c.names[n]), n + 1, 0);
        }
        // The names at the last part of the path are shifted; 10 and 20 on the level above are
        // numbers too, but stay.
        pack.OffsetChildIds("Subject.*.*", c.offset);
        EXPECT_EQ(pack.GetChildNames("Subject"), QStringList({"10", "20"}));
        for (const char *item : {"Subject.10", "Subject.20"}) {
            EXPECT_EQ(pack.GetChildNames(item), c.expected) << c.names.join(' ').toStdString();
            // Contents stay with their child.
            for (int n = 0; n < c.expected.size(); ++n)
                EXPECT_EQ(pack.GetInt(QStringLiteral("%1.%2.id").arg(item, c.expected[n]), 0),
                          n + 1);
        }
    }
}

TEST(CDataPackTest, OffsetChildIdsOfOneName)
{
    CDataPack pack;
    pack.SetInt("List.5.v", 1, 0);
    pack.SetInt("List.6.v", 2, 0);
    // A plain last part picks a single child, so 5 becomes 15 in its place and 6 is left alone.
    // The path below finds no child and changes nothing.
    pack.OffsetChildIds("List.5", 10);
    EXPECT_EQ(pack.GetChildNames("List"), QStringList({"15", "6"}));
    pack.OffsetChildIds("List.99", 10);
    EXPECT_EQ(pack.GetChildNames("List"), QStringList({"15", "6"}));
}

TEST(CDataPackTest, RenameChildLevelByLevel)
{
    struct Case {
        QString from;
        QString to;
        QStringList top;
        QStringList underFirst;  // children of the first top-level child
    };
    const Case cases[] = {
        {"A", "B", {"A", "B"}, {"x"}},
        {"A.x", "B", {"A", "B"}, {"x"}},
        {"A", "C", {"C", "B"}, {"x"}},
        {"A.x", "C.y", {"C", "B"}, {"y"}},
        {"A.x", "A.z", {"A", "B"}, {"z"}},
        {"Missing", "D", {"A", "B"}, {"x"}},
        {"B.1", "B.2", {"A", "B"}, {"x"}},
    };
    for (const Case &c : cases) {
        CDataPack pack;
        pack.SetInt("A.x.v", 1, 0);
        pack.SetInt("B.1.v", 1, 0);
        pack.SetInt("B.2.v", 2, 0);
        // Old and new path are compared part by part, so "A.x" to "C.y" renames both levels and
        // "A.x" to "A.z" just the second. A new name that a sibling already has is refused: "A"
        // can't become "B", nor "B.1" become "B.2".
        pack.RenameChild(c.from, c.to);
        EXPECT_EQ(pack.GetChildNames(""), c.top) << c.from.toStdString() << c.to.toStdString();
        EXPECT_EQ(pack.GetChildNames(c.top[0]), c.underFirst) << c.from.toStdString();
        EXPECT_EQ(pack.GetChildNames("B"), QStringList({"1", "2"})) << c.from.toStdString();
    }
}

TEST(CDataPackTest, SwapChildren)
{
    struct Case {
        QString path;
        qint64 a, b;
        // If false, the names move along with the contents and only the order changes. If true,
        // the names stay put and the contents change places, so what was made under "a" is then
        // found under "b".
        bool keepNames;
        QStringList names;
        QString holder;  // the child that holds the contents first made under "a"
    };
    const Case cases[] = {
        {"", 0, 1, false, {"b", "a"}, "a"},
        {"", 1, 0, false, {"b", "a"}, "a"},
        {"", 0, 1, true, {"a", "b"}, "b"},
        {"", 0, 5, false, {"a", "b"}, "a"},
        {"", -1, 0, false, {"a", "b"}, "a"},
        {"", 1, 1, false, {"a", "b"}, "a"},
        {"Missing", 0, 1, false, {"a", "b"}, "a"},
    };
    for (const Case &c : cases) {
        CDataPack pack;
        pack.SetString("a.v", "held", "");
        pack.SetInt("a.Deep.n", 3, 0);
        pack.AddChild("b");
        // The numbers are positions in the child list and not names. Positions outside the list,
        // equal positions and a path that leads nowhere change nothing.
        pack.SwapChildren(c.path, c.a, c.b, c.keepNames);
        const QString other = c.holder == "a" ? "b" : "a";
        EXPECT_EQ(pack.ChildNames, c.names) << c.a << c.b << c.keepNames;
        EXPECT_EQ(pack.GetString(c.holder + ".v", ""), "held") << c.a << c.b << c.keepNames;
        EXPECT_EQ(pack.GetInt(c.holder + ".Deep.n", 0), 3) << c.a << c.b << c.keepNames;
        EXPECT_TRUE(pack.GetChild(other).IsEmpty()) << c.a << c.b << c.keepNames;
        EXPECT_TRUE(ParentsConsistent(pack));
    }
}

TEST(CDataPackTest, SwapChildrenBelowAPath)
{
    CDataPack pack;
    pack.SetInt("Out.1.Data.x", 1, 0);
    pack.SetInt("Out.1.Data.y", 2, 0);
    // Data now has both an entry x and a child x, so the swap has to carry the entries and the
    // deeper tree together.
    pack.SetInt("Out.1.Data.x.v", 5, 0);
    // Swapping the one child with itself must leave it whole.
    pack.SwapChildren("Out.1", 0, 0, false);
    pack.SetInt("Out.1.Other.v", 9, 0);
    pack.SwapChildren("Out.1", 0, 1, false);
    EXPECT_EQ(pack.GetChildNames("Out.1"), QStringList({"Other", "Data"}));
    EXPECT_EQ(pack.GetInt("Out.1.Data.x.v", 0), 5);
    EXPECT_TRUE(ParentsConsistent(pack));
}

TEST(CDataPackTest, TripleListsFlattenAndBack)
{
    const CDataPack pack;
    const QVector<qint64> flat = {1, 2, 3, 4, 5, 6};
    const QVector<IVector3D> triples = pack.ToIVector3D(flat);
    ASSERT_EQ(triples.size(), 2);
    EXPECT_TRUE(triples[0].Equals(IVector3D::Set(1, 2, 3)));
    EXPECT_TRUE(triples[1].Equals(IVector3D::Set(4, 5, 6)));
    EXPECT_EQ(pack.FlattenIVector3D(triples), flat);
    // Values are grouped by three and an incomplete last group is dropped: from five values the
    // first three make a triple and 4, 5 are lost.
    EXPECT_EQ(pack.ToIVector3D({1, 2, 3, 4, 5}).size(), 1);

    const QVector<double> reals = {0.5, 1, 2, -3, 4, 5e10};
    const QVector<DVector3D> vectors = pack.ToDVector3D(reals);
    ASSERT_EQ(vectors.size(), 2);
    EXPECT_TRUE(vectors[1].Equals(DVector3D::Set(-3, 4, 5e10)));
    EXPECT_EQ(pack.FlattenDVector3D(vectors), reals);
    EXPECT_TRUE(pack.ToDVector3D({}).isEmpty());
    EXPECT_TRUE(pack.FlattenIVector3D({}).isEmpty());
}
