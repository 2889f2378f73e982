// The Tarno help-text reader over small texts, and the embedded text.
#include "modules/tarno/model/TarnoVocabulary.h"

#include <gtest/gtest.h>

namespace
{
struct SHelpCase {
    const char *name;
    const char *text;
    // Index into the per-system lists; the cases pair 0 with --uns, 1 with --bc, 2 with --solve, 3
    // with ablation.energy.eq and 4 with ablation.gas.
    int system;
    // True compares the log lists of the system, false its plot lists.
    bool log;
    QStringList names;
    QStringList descriptions;
};

class TarnoHelpTextTest : public ::testing::TestWithParam<SHelpCase>
{
};

TEST_P(TarnoHelpTextTest, FillsTheListsOfTheSystemAndKind)
{
    const SHelpCase &c = GetParam();
    STarnoParameterTables tables;
    // The tables are new for each case, so the lists hold just what its own text gave. For "<Pg>
    // gas > rest" the name is Pg and the description gas: the second > ends it and the blanks
    // around it are dropped.
    ParseTarnoHelpText(QString::fromUtf8(c.text), tables);
    const size_t s = size_t(c.system);
    EXPECT_EQ(c.log ? tables.logNames[s] : tables.plotNames[s], c.names);
    EXPECT_EQ(c.log ? tables.logDescriptions[s] : tables.plotDescriptions[s], c.descriptions);
}

// The case name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, TarnoHelpTextTest,
    ::testing::Values(
        SHelpCase{
            "LogAfterSolve", "[--solve]\n{-log}\n<iter>\tAdds iteration #\n", 2, true, {"iter"}, {"Adds iteration #"}},
        SHelpCase{"UnknownHeaderIgnoresItsEntries",
                  "[--solve]\n{-log}\n<iter> a\n[--nothing]\n{-log}\n<lost> b\n",
                  2,
                  true,
                  {"iter"},
                  {"a"}},
        SHelpCase{"DuplicateAddsNothing", "[--uns]\n{-log}\n<cl> first\n<cl> second\n", 0, true, {"cl"}, {"first"}},
        SHelpCase{"SecondGreaterThanEndsTheDescription",
                  "[ablation.gas]\n{-plot}\n<Pg> gas > rest\n",
                  4,
                  false,
                  {"Pg"},
                  {"gas"}},
        SHelpCase{"NoGreaterThanGivesAnEmptyDescription", "[ablation.gas]\n{-plot}\n<Pg\n", 4, false, {"Pg"}, {""}},
        SHelpCase{"EntriesBeforeAKindAreIgnored", "[--bc]\n<x> y\n{-plot}\n<z> w\n", 1, false, {"z"}, {"w"}},
        SHelpCase{"SameNameUnderAnotherKindIsAdded",
                  "[ablation.energy.eq]\n{-plot}\n<residual> Residual field\n{-log}\n<residual> residual\n",
                  3,
                  true,
                  {"residual"},
                  {"residual"}},
        SHelpCase{"CommentsAndLinesBeforeAHeaderAreSkipped", "# [--uns]\n<cl> x\n{-log}\n<cd> y\n", 0, true, {}, {}}),
    [](const ::testing::TestParamInfo<SHelpCase> &info) { return std::string(info.param.name); });

TEST(TarnoVocabularyTest, TheEmbeddedTextFillsEverySystemOnce)
{
    // The second read must leave the lists as they are; if it added its entries again, system 2
    // would show ten log names instead of five.
    ReadTarnoHelpFile();
    ReadTarnoHelpFile();
    EXPECT_EQ(TarnoLogParameterNames(2), (QStringList{"iter", "step", "pos", "time", "exec.time"}));
    EXPECT_EQ(TarnoLogParameterDescriptions(2).first(), "Adds iteration #");
    EXPECT_EQ(TarnoLogParameterNames(0).size(), 17);
    EXPECT_TRUE(TarnoPlotParameterNames(0).isEmpty());
    EXPECT_TRUE(TarnoLogParameterNames(1).isEmpty());
    EXPECT_EQ(TarnoPlotParameterNames(3), (QStringList{"residual", "relax", "Ts", "qs"}));
    // Only the ends of a description are trimmed: the 37 spaces and four tabs inside this one stay
    // as they are.
    EXPECT_EQ(TarnoPlotParameterDescriptions(3).at(3), "heat flux [W / m2 / s] (applies only to ablation.energy.eq "
                                                       "system)" +
                                                           QString(37, ' ') + QString(4, '\t') + "pressure [pa]");
    EXPECT_EQ(TarnoPlotParameterNames(6), (QStringList{"residual", "relax"}));
    EXPECT_TRUE(TarnoLogParameterNames(6).isEmpty());
}

TEST(TarnoVocabularyTest, OnlyAWallOffersSubtypes)
{
    // The codes index the list of names directly: 1 is Temperature and 5 is Radiation, so the
    // names have an entry 0 that no wall code refers to.
    EXPECT_EQ(TarnoBCSubTypeCodes(0), (QVector<qint64>{1, 2, 3, 4, 5}));
    for (const qint64 type : {1, 2, 3, 4})
        EXPECT_TRUE(TarnoBCSubTypeCodes(type).isEmpty()) << type;
    EXPECT_EQ(TarnoBCSubTypeNames().at(1), "Temperature");
    EXPECT_EQ(TarnoBCSubTypeNames().at(5), "Radiation");
}

TEST(TarnoVocabularyTest, SystemsOutsideTheTableHaveNoKeyOrIcon)
{
    EXPECT_EQ(TarnoSystemKeys(1), QStringList{"--bc"});
    // 7 and -1 lie beyond either end of the systems, and both must give an empty result and not an
    // access out of range.
    EXPECT_TRUE(TarnoSystemKeys(7).isEmpty());
    EXPECT_TRUE(TarnoSystemKeys(-1).isEmpty());
    EXPECT_TRUE(TarnoSystemIcon(7).isNull());
    // The names and codes are parallel lists: the entry at one position in both describes the same
    // choice.
    EXPECT_EQ(TarnoTimeMarchingNames(true), QStringList{"Unsteady"});
    EXPECT_EQ(TarnoTimeMarchingCodes(true), QVector<qint64>{1});
}
} // namespace
