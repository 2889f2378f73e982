/*
 * Checks the path prefix translation between remote and local paths, and the storage of
 * preferences in either a given pack or the application's own. The translation functions take no
 * list and read the application's, so the fixture saves and restores it around each test. The
 * setters and getters work on the application's preferences when no pack is passed.
 */
#include "modules/frisa/model/simulation/FrisaPreferences.h"

#include "core/preferences/CPreferences.h"

#include <gtest/gtest.h>

namespace
{
// Runs with the pairs as the application's prefix list and restores it.
class FrisaPrefixTest : public ::testing::Test
{
protected:
    void SetUp() override { m_Saved = GetPrefixTranslationList(); }
    void TearDown() override { SetPrefixTranslationList(m_Saved); }

    QStringList m_Saved;
};
} // namespace

TEST_F(FrisaPrefixTest, PrefixesTranslateBothWaysByTheFirstMatchingPair)
{
    // The list is flat, remote prefix then local prefix. A prefix matches only at the end of the
    // path or before a separator, so /data leaves /database/x alone. Each row is checked in both
    // directions, which also shows that the separator after the prefix is kept as written,
    // backslash included.
    struct Case
    {
        const char *name;
        QStringList pairs;
        QString remote;
        QString local;
    };
    const Case cases[] = {
        {"a pair maps both ways", {"/scratch", "D:/runs"}, "/scratch/case1/grid.x", "D:/runs/case1/grid.x"},
        {"a remote prefix does not match within a name", {"/data", "L:"}, "/database/x", "/database/x"},
        {"nor a local one", {"/data", "D:/runs"}, "D:/runs2/x", "D:/runs2/x"},
        {"a prefix that is the whole path", {"/scratch", "D:/runs"}, "/scratch", "D:/runs"},
        {"prefixes ending in a separator", {"/scratch/", "D:/runs/"}, "/scratch/a", "D:/runs/a"},
        {"backslashes", {"//srv/data", "E:"}, "//srv/data\\x", "E:\\x"},
        {"the earlier pair wins", {"/scratch", "D:/runs", "/scratch/case1", "E:/c1"}, "/scratch/case1/g.x",
         "D:/runs/case1/g.x"},
        {"no pair matches", {"/scratch", "D:/runs"}, "/home/case1", "/home/case1"},
        {"an empty list", {}, "/scratch/a", "/scratch/a"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        SetPrefixTranslationList(c.pairs);
        EXPECT_EQ(TranslatePathPrefix(c.remote), c.local);
        EXPECT_EQ(LocalToRemotePath(c.local), c.remote);
    }
}

TEST_F(FrisaPrefixTest, LetterCaseMatters)
{
    SetPrefixTranslationList({"/Scratch", "d:/Runs"});
    EXPECT_EQ(TranslatePathPrefix("/scratch/a"), "/scratch/a");
    EXPECT_EQ(LocalToRemotePath("D:/runs/a"), "D:/runs/a");
}

// Setting a value back to its default removes its key, which is why the pack ends up empty. The
// literal keys differ in the case of their prefix, Frisa and FRISA.
TEST(FrisaPreferencesTest, KeysHoldOnlyWhatDiffersFromTheirDefaults)
{
    CDataPack pack;
    EXPECT_TRUE(IsSplitInputFile(&pack));
    EXPECT_EQ(GetDefaultFrisaExec(&pack), "");
    EXPECT_TRUE(GetPrefixTranslationList(&pack).isEmpty());

    SetDefaultFrisaExec("/opt/frisa/bin/frisa", &pack);
    SetSplitInputFile(false, &pack);
    SetPrefixTranslationList({"/a", "/b"}, &pack);
    EXPECT_EQ(pack.GetString("Frisa.DefaultFrisaExec", ""), "/opt/frisa/bin/frisa");
    EXPECT_FALSE(pack.GetBool("FRISA.IsSplitInputFile", true));
    EXPECT_EQ(pack.GetStringList("FRISA.PrefixTranslationList", {}), (QStringList{"/a", "/b"}));

    SetDefaultFrisaExec("", &pack);
    SetSplitInputFile(true, &pack);
    SetPrefixTranslationList({}, &pack);
    EXPECT_TRUE(pack.IsEmpty());
}

TEST(FrisaPreferencesTest, WithoutAPackTheApplicationPreferencesAnswer)
{
    // This changes the application's real preference, so it is put back by hand. The check is an
    // EXPECT because a failing ASSERT would return before the restore.
    const QString saved = GetDefaultFrisaExec();
    SetDefaultFrisaExec("/usr/local/bin/frisa");
    EXPECT_EQ(CPreferences::Instance().Get(PreferenceKey::DefaultFrisaExec), "/usr/local/bin/frisa");
    SetDefaultFrisaExec(saved);
}
