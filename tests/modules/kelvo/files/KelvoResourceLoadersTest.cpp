// The Kelvo help text and component table, read from fixtures and from the
// module's embedded resources.
#include "modules/kelvo/files/KelvoResourceLoaders.h"

#include "io/text/SSpeciesTable.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"

#include <gtest/gtest.h>

namespace
{
struct SLists
{
    QStringList names;
    QStringList descriptions;
};

SLists Plot(const SKelvoParameterLists &lists, int scope)
{
    return {lists.PlotNames[scope], lists.PlotDescriptions[scope]};
}

SLists Log(const SKelvoParameterLists &lists, int scope)
{
    return {lists.LogNames[scope], lists.LogDescriptions[scope]};
}

TEST(KelvoResourceLoadersTest, HelpEntriesCountUnderAScopeSectionAndAPlotOrLogKind)
{
    struct Case
    {
        const char *name;
        QString text;
        SLists (*kind)(const SKelvoParameterLists &, int);
        int scope;
        SLists expected;
    };
    const Case cases[] = {
        {"an entry before any section adds nothing", "{-plot}\n<p>  pressure\n[--bc]\n", Plot, 1, {}},
        {"an entry before a kind adds nothing", "[--bc]\n<p>  pressure\n", Plot, 1, {}},
        {"an entry under another kind adds nothing", "[--bc]\n{-trace}\n<p>  pressure\n", Log, 1, {}},
        {"a plot entry", "[--bc]\n{-plot}\n<cp>\t\tpressure coefficient\n", Plot, 1,
         {{"cp"}, {"pressure coefficient"}}},
        {"a log entry of the solve scope", "[--solve]\n{-log}\n<iter> iteration\n", Log, 2, {{"iter"}, {"iteration"}}},
        {"a second --bc section adds only new names",
         "[--bc]\n{-plot}\n<cp> first\n<cf> friction\n[--bc]\n{-plot}\n<cp> second\n<yplus> y+\n", Plot, 1,
         {{"cp", "cf", "yplus"}, {"first", "friction", "y+"}}},
        {"the sections of a scope collect together",
         "[turbulent.kw.tnt]\n{-log}\n<k> energy\n[turbulent.kw.sst]\n{-log}\n<omega> rate\n<k> again\n", Log, 4,
         {{"k", "omega"}, {"energy", "rate"}}},
        {"a section no scope lists adds nothing, even under -log", "[--plot]\n{-log}\n<prefix> prefix\n", Log, 2, {}},
        {"a new section ends the kind", "[--bc]\n{-plot}\n[--uns]\n<volume> cell volume\n", Plot, 0, {}},
        {"a description stops at >", "[--uns]\n{-plot}\n<vol>  cell > volume\n", Plot, 0, {{"vol"}, {"cell"}}},
        {"lines are trimmed and comments skipped",
         "   [--uns]  \n# <no> comment\n\t{-plot}\n   <vol>   volume  \n", Plot, 0, {{"vol"}, {"volume"}}},
        {"a header without its bracket names the whole line", "[--bc\n{-plot}\n<cp> c\n", Plot, 1,
         {{"cp"}, {"c"}}},
        {"an entry without its bracket is all name", "[--bc]\n{-plot}\n<cp pressure\n", Plot, 1,
         {{"cp pressure"}, {""}}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CTextTestDir dir;
        SKelvoParameterLists lists;
        ReadKelvoHelpText(dir.Write("help.txt", c.text.toUtf8()), lists);
        const SLists got = c.kind(lists, c.scope);
        EXPECT_EQ(got.names, c.expected.names);
        EXPECT_EQ(got.descriptions, c.expected.descriptions);
    }
}

TEST(KelvoResourceLoadersTest, AHelpTextThatDoesNotOpenKeepsTheLists)
{
    SKelvoParameterLists lists;
    lists.PlotNames[3] = QStringList{"kept"};
    ReadKelvoHelpText(QStringLiteral("/nonexistent/help.txt"), lists);
    EXPECT_EQ(lists.PlotNames[3], QStringList{"kept"});
}

TEST(KelvoResourceLoadersTest, TheEmbeddedHelpListsTheDefaultOutputsButNoTurbulenceMt)
{
    SKelvoParameterLists lists;
    ReadKelvoHelpText(KelvoHelpResource(), lists);
    for (const char *name : {"velocity", "p", "mach"})
        EXPECT_TRUE(lists.PlotNames[3].contains(name)) << name;
    EXPECT_FALSE(lists.PlotNames[4].contains("mt"));
    for (const char *name : {"cfl", "residual", "log.residual"}) {
        EXPECT_TRUE(lists.LogNames[3].contains(name)) << name;
        EXPECT_TRUE(lists.LogNames[4].contains(name)) << name;
    }
    for (const char *name : {"iter", "exec.time"})
        EXPECT_TRUE(lists.LogNames[2].contains(name)) << name;
    EXPECT_FALSE(lists.LogNames[4].contains("max(mt)"));
    for (int scope = 0; scope < 5; ++scope) {
        EXPECT_EQ(lists.PlotNames[scope].size(), lists.PlotDescriptions[scope].size());
        EXPECT_EQ(lists.LogNames[scope].size(), lists.LogDescriptions[scope].size());
    }
}

TEST(KelvoResourceLoadersTest, ComponentHeadersAddTheirFirstWord)
{
    struct Case
    {
        const char *name;
        QString text;
        QStringList added;
    };
    const Case cases[] = {
        {"the first other species is name 12", "Ar   argon\n 1 record line\nCO2  carbon dioxide\n", {"Ar", "CO2"}},
        {"headers a,b and e add nothing", "a,b  phase\ne    electron\nH2O  water\n", {"H2O"}},
        {"section ends and records add nothing", "END PRODUCTS\n-1.0 2.0\n 200.0 6000.0\n\nEND REACTANTS\n", {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CTextTestDir dir;
        SSpeciesTable table;
        CScriptedPromptService prompts;
        EXPECT_TRUE(ReadKelvoComponents(dir.Write("thermo.inp", c.text.toUtf8()), table));
        EXPECT_EQ(table.Names, SSpeciesTable::AirSpecies() + c.added);
        EXPECT_EQ(table.Names.value(11), c.added.value(0));
        EXPECT_TRUE(prompts.Prompts().isEmpty());
    }
}

TEST(KelvoResourceLoadersTest, AMissingComponentTableIsReportedAndChangesNothing)
{
    SSpeciesTable table;
    table.Names = QStringList{"kept"};
    CScriptedPromptService prompts;
    EXPECT_FALSE(ReadKelvoComponents(QStringLiteral("/nonexistent/thermo.inp"), table));
    EXPECT_EQ(table.Names, QStringList{"kept"});
    ASSERT_EQ(prompts.Prompts().size(), 1);
    EXPECT_EQ(prompts.Prompts().first().title, "Read Error");
    EXPECT_EQ(prompts.Prompts().first().text, "Failed to load components");
}

// The Kelvo and CGNS Unstructured modules both load the vocabulary.
TEST(KelvoResourceLoadersTest, LoadingTheComponentsTwiceRebuildsTheAirIndexes)
{
    LoadKelvoComponents();
    LoadKelvoComponents();
    EXPECT_EQ(KelvoFiveSpeciesAirIndexes(), (QVector<qint64>{0, 1, 2, 3, 4}));
    EXPECT_EQ(KelvoElevenSpeciesAirIndexes(), (QVector<qint64>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_EQ(KelvoComponentNames().mid(0, 11), SSpeciesTable::AirSpecies());
    EXPECT_EQ(KelvoComponentNames().value(11), "Ar");
}

// Reading the help text again adds nothing.
TEST(KelvoResourceLoadersTest, LoadingTheHelpTextTwiceKeepsOneEntryPerName)
{
    LoadKelvoHelpText();
    const QStringList once = KelvoLogParameterNames(3);
    LoadKelvoHelpText();
    EXPECT_EQ(KelvoLogParameterNames(3), once);
    EXPECT_EQ(once.count("cfl"), 1);
}
} // namespace
