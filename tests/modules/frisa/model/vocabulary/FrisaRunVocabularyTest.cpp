// The run words: input-file names, save modes, scope words, integrator
// types, solver versions with their missing features, and the bit layout
// of the error file's status word.
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"

#include <gtest/gtest.h>

#include <limits>

// The list starts with the newest group and each older version appends to it: 2.2 lacks 6
// features, and 2.1 lacks those plus Automatic Crop Options, which makes 7. Version 1.0 is older
// than any listed version and still gets the full 26.
TEST(FrisaRunVocabularyTest, OlderSolverVersionsCollectTheFeaturesOfEveryNewerGroup)
{
    struct Case
    {
        double version;
        int count;
        QString first;
        QStringList last;
    };
    const Case cases[] = {
        {2.8, 0, "", {}},
        {2.3, 0, "", {}},
        {2.2, 6, "Hybrid Blend Function", {"SGS Length", "GIS Shield"}},
        {2.1, 7, "Hybrid Blend Function", {"GIS Shield", "Automatic Crop Options"}},
        {1.7, 17, "Hybrid Blend Function", {"Zone Inner Interpolation", "Zone FreeStreem Interpolation"}},
        {1.4, 25, "Hybrid Blend Function", {"Solver Surface Cut", "Automatic Hole Cutting Options"}},
        {1.0, 26, "Hybrid Blend Function", {"Automatic Hole Cutting Options", "Uniform DT"}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.version);
        const QStringList features = FrisaUnsupportedFeatures(c.version);
        EXPECT_EQ(features.size(), c.count);
        // value(0) gives an empty string for an empty list, which lets the versions that lack
        // nothing share the same checks.
        EXPECT_EQ(features.value(0), c.first);
        EXPECT_EQ(features.mid(features.size() - c.last.size()), c.last);
    }
    EXPECT_TRUE(FrisaUnsupportedFeatures(1.6).contains(QString::fromUtf8("\u0394Q option")));
}

TEST(FrisaRunVocabularyTest, TheSolverVersionsRunNewestFirst)
{
    EXPECT_EQ(FrisaSolverVersions(), (QVector<double>{2.8, 2.3, 2.2, 2.1, 1.9, 1.8, 1.7, 1.6, 1.5, 1.4}));
}

// Kind k from 1 on sits at bit 12 + (k - 1), so kind 18 is at 29. The last of the 21 offsets is
// 31, the top bit of a 32-bit word, so one more kind would not fit in 32 bits.
TEST(FrisaRunVocabularyTest, KindZeroTakesTwelveBitsAndEachLaterKindOneBit)
{
    struct Case
    {
        int kind;
        qint64 offset;
        qint64 width;
    };
    const Case cases[] = {{0, 0, 12}, {1, 12, 1}, {2, 13, 1}, {18, 29, 1}, {19, 30, 1}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.kind);
        EXPECT_EQ(FrisaErrorFlagOffset(c.kind), c.offset);
        EXPECT_EQ(FrisaErrorFlagWidth(c.kind), c.width);
    }
    EXPECT_EQ(FrisaErrorFlagOffsets().size(), 21);
    EXPECT_EQ(FrisaErrorFlagOffsets().last(), 31);
}

TEST(FrisaRunVocabularyTest, CollectiveScopesHaveWordsAndItemsNone)
{
    struct Case
    {
        qint64 scope;
        const char *word;
    };
    // Only -1 to -5 have words; zero, positive ids and lower values give an empty string. The
    // smallest qint64 is included because negating it overflows, which matters to a lookup that
    // turns the scope into an index.
    const Case cases[] = {{-1, "global"},         {-2, "all.zones"}, {-3, "all.bodies"}, {-4, "all.formations"},
                          {-5, "all.forces"},     {-6, ""},          {0, ""},            {7, ""},
                          {std::numeric_limits<qint64>::min(), ""}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.scope);
        EXPECT_EQ(FrisaScopeKeyword(c.scope), c.word);
    }
}

TEST(FrisaRunVocabularyTest, FileNamesSaveModesAndIntegratorTypes)
{
    EXPECT_EQ(FrisaInputFileNames(), (QStringList{"input_file", "geometry_input", "solver_input"}));
    EXPECT_EQ(FrisaOutputSaveKeywords(), (QStringList{"do", "do.overwrite", "do.solution", "do.all"}));
    QStringList names = FrisaIntegratorTypeNames();
    // Editing the returned list must not reach the shared table, so the names are fetched again
    // below and compared with the originals.
    names[0] = QStringLiteral("changed");
    EXPECT_EQ(FrisaIntegratorTypeNames(), (QStringList{"Force", "Mass Flow", "Heat Flux"}));
    EXPECT_EQ(FrisaIntegratorTypeKeywords(), (QStringList{"force", "mass.flow", "heat.flux"}));
}
