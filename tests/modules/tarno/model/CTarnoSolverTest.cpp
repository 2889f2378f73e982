// The Tarno solver pack: its default entries, its id-keyed lists and the
// purge of a deleted item's scopes.
#include "modules/tarno/model/CTarnoSolver.h"

#include "core/simulation/SolverPackEntries.h"

#include <gtest/gtest.h>

namespace
{
// The wildcard under a short name, which keeps the scope triples below readable.
constexpr qint64 U = kAnyScope;

// The order counts, since the lists are compared element by element: 3 comes after 5.
QVector<IVector3D> SystemScopes()
{
    return {{2, U, U}, {4, U, U}, {5, U, U}, {3, U, U}, {6, U, U}};
}

// A log entry requesting a, b, c with the scopes (0, 7, U), (2, U, U), (1, 7, 3).
CTarnoSolver ScopedLog()
{
    CTarnoSolver pack;
    const qint64 log = AddLogEntry(pack);
    // Parameters and scopes are paired by position: a goes with (0, 7, U), b with (2, U, U), c
    // with (1, 7, 3).
    SetLogParameterList(pack, log, {"a", "b", "c"});
    SetLogScopeInfoList(pack, log, {{0, 7, U}, {2, U, U}, {1, 7, 3}});
    return pack;
}

TEST(CTarnoSolverTest, TheDefaultsHoldOneEntryPerListAndNoParameter)
{
    CTarnoSolver pack;
    AddDefaultSolverEntries(pack);
    for (const char *list : {"Material", "Output", "Log", "Table"}) {
        EXPECT_EQ(GetEntryCount(pack, list), 1) << list;
        EXPECT_EQ(GetEntryId(pack, list, 0), 0) << list;
    }
    EXPECT_EQ(GetMaterialName(pack, 0), "Material 1");
    EXPECT_EQ(pack.GetString("Material.0.junk", {}), "Junk");
    EXPECT_EQ(GetOutputName(pack, 0), "plot");
    EXPECT_EQ(GetLogName(pack, 0), "convergence");
    EXPECT_TRUE(pack.GetBool("Log.0.WriteToScreen", false));
    EXPECT_EQ(GetTableName(pack, 0), "table");
    EXPECT_EQ(pack.GetString("Table.0.Junk", {}), "Junk");
    EXPECT_TRUE(GetOutputScopeInfoList(pack, 0) == SystemScopes());
    EXPECT_TRUE(GetLogScopeInfoList(pack, 0) == SystemScopes());
    EXPECT_TRUE(GetOutputParameterList(pack, 0).isEmpty());
    // The entry holds five scopes but no parameter. The query must give an empty list here and not
    // reach for a parameter that has no place in the shorter list.
    EXPECT_TRUE(GetOutputParametersInScope(pack, 0, {2, U, U}).isEmpty());
}

TEST(CTarnoSolverTest, ANewEntryFollowsTheLastId)
{
    CTarnoSolver pack;
    pack.SetString("Output.0.Junk", "Junk", {});
    pack.SetString("Output.5.Junk", "Junk", {});
    // A child whose key is not a number is no entry: the count stays at 2.
    pack.SetString("Output.name.Junk", "Junk", {});
    EXPECT_EQ(GetOutputCount(pack), 2);
    EXPECT_EQ(GetOutputId(pack, 1), 5);
    EXPECT_EQ(GetOutputId(pack, -1), -1);
    // Adding returns the position of the new entry, here 2, while its id is the last id plus one,
    // 5 + 1 = 6. The getters take positions; only the keys hold ids.
    EXPECT_EQ(AddOutputEntry(pack), 2);
    EXPECT_EQ(GetOutputId(pack, 2), 6);
}

TEST(CTarnoSolverTest, AnAbsentListReadsAsEmptyDefaults)
{
    CTarnoSolver pack;
    EXPECT_EQ(GetLogCount(pack), 0);
    EXPECT_EQ(GetLogId(pack, 0), -1);
    EXPECT_EQ(GetLogName(pack, 0), "NONAME");
    EXPECT_TRUE(GetLogParameterList(pack, 0).isEmpty());
    // An entry that exists but has no name reads as an empty string; "NONAME" is kept for an entry
    // that is not there.
    AddMaterialEntry(pack);
    EXPECT_EQ(GetMaterialName(pack, 0), "");
}

TEST(CTarnoSolverTest, ComponentsAreCountedBelowTheMaterialsId)
{
    CTarnoSolver pack;
    // The only material has id 4 but position 0. The calls below pass the position, and the
    // components land under the key with the id.
    pack.SetString("Material.4.junk", "Junk", {});
    EXPECT_EQ(AddMaterialAblationComponent(pack, 0), 0);
    EXPECT_EQ(AddMaterialAblationComponent(pack, 0), 1);
    EXPECT_EQ(pack.GetString("Material.4.AblationComponent.1.junk", {}), "Junk");
    EXPECT_EQ(GetMaterialAblationComponentCount(pack, 0), 2);
    EXPECT_EQ(GetMaterialAblationComponentId(pack, 0, 1), 1);
    EXPECT_EQ(GetMaterialAblationComponentId(pack, 0, 2), -1);
}

struct SScopeCase {
    IVector3D scope;
    QStringList expected;
};

// Holds no state: each case builds its own pack and runs one query against it.
class TarnoScopeQueryTest : public ::testing::TestWithParam<SScopeCase>
{
};

TEST_P(TarnoScopeQueryTest, MatchesEachComponentOrTheWildcard)
{
    const CTarnoSolver pack = ScopedLog();
    EXPECT_EQ(GetLogParametersInScope(pack, 0, GetParam().scope), GetParam().expected);
}

// A wildcard matches on either side. {2, 1, 1} finds b because b's stored scope is open in its
// last two places, and {U, 7, U} finds all three, b again through its own wildcard. {0, 8, U}
// finds nothing, since a names item 7.
INSTANTIATE_TEST_SUITE_P(Scopes, TarnoScopeQueryTest,
                         ::testing::Values(SScopeCase{{1, 7, 3}, {"c"}}, SScopeCase{{0, U, U}, {"a"}},
                                           SScopeCase{{0, 8, U}, {}}, SScopeCase{{2, 1, 1}, {"b"}},
                                           SScopeCase{{U, 7, U}, {"a", "b", "c"}}));

TEST(CTarnoSolverTest, RemovingAnItemKeepsTheScopesNotNamingIt)
{
    CTarnoSolver pack = ScopedLog();
    RemoveItemScopes(pack, 7);
    EXPECT_EQ(GetLogParameterList(pack, 0), QStringList{"b"});
    // The inner parentheses keep the preprocessor from taking the commas within the braces as
    // separators of macro arguments.
    EXPECT_TRUE(GetLogScopeInfoList(pack, 0) == (QVector<IVector3D>{{2, U, U}}));
}

TEST(CTarnoSolverTest, ARequestForEveryBlockOutlivesTheRemovalOfOne)
{
    CTarnoSolver pack;
    const qint64 output = AddOutputEntry(pack);
    SetOutputParameterList(pack, output, {"all", "seven"});
    SetOutputScopeInfoList(pack, output, {{0, U, U}, {0, 7, U}});
    // Here, unlike in a query, a wildcard does not count as a match: only the scope that names 7
    // itself goes, together with its parameter "seven".
    RemoveItemScopes(pack, 7);
    EXPECT_EQ(GetOutputParameterList(pack, output), QStringList{"all"});
}

TEST(CTarnoSolverTest, RemovingAnItemPurgesTablesAndMaterialBlockLists)
{
    CTarnoSolver pack;
    AddDefaultSolverEntries(pack);
    SetTableParameterList(pack, 0, {"Ts", "qs"});
    SetTableScopeInfoList(pack, 0, {{0, 7, U}, {3, U, U}});
    // These are block ids, so 7 goes and 3 stays. The 3 in the table scope above is its first
    // component and has nothing to do with block 3.
    SetMaterialBlockList(pack, 0, {3, 7});
    RemoveItemScopes(pack, 7);
    EXPECT_EQ(GetTableParameterList(pack, 0), QStringList{"qs"});
    EXPECT_EQ(GetMaterialBlockList(pack, 0), QVector<qint64>{3});
}

TEST(CTarnoSolverTest, AnUnrelatedRemovalAlignsUnevenLists)
{
    CTarnoSolver pack;
    const qint64 log = AddLogEntry(pack);
    SetLogParameterList(pack, log, {"a", "b", "c"});
    SetLogScopeInfoList(pack, log, {{2, U, U}, {3, U, U}});
    // No scope names 42, yet the lists are still brought to one length: "c" is third of three
    // parameters with only two scopes, so it has no partner and is dropped.
    RemoveItemScopes(pack, 42);
    EXPECT_EQ(GetLogParameterList(pack, log), (QStringList{"a", "b"}));
    EXPECT_EQ(GetLogScopeInfoList(pack, log).size(), 2);
}

TEST(CTarnoSolverTest, StoringAnEmptyParameterListRemovesTheKey)
{
    CTarnoSolver pack;
    const qint64 log = AddLogEntry(pack);
    SetLogParameterList(pack, log, {"a"});
    SetLogParameterList(pack, log, {});
    // The default comes back only if the key is gone; a stored empty list would be read as empty.
    EXPECT_FALSE(pack.GetStringList("Log.0.ParameterList", {"absent"}).isEmpty());
    EXPECT_TRUE(GetLogParameterList(pack, log).isEmpty());
}
} // namespace
