// The Kelvo solver settings pack: its default entries, entry ids, scoped
// parameters and the effective CFL numbers.
#include "modules/kelvo/model/solver/CKelvoSolver.h"

#include "modules/kelvo/files/KelvoResourceLoaders.h"
#include "modules/kelvo/model/solver/KelvoScopes.h"

#include <gtest/gtest.h>

namespace
{
// Checks the solver settings as a store of log, output and table entries, and the CFL numbers
// worked out from a preset. An entry is addressed by its position, while its keys carry an id that
// can differ from it once entries were removed. Its parameters and scope triples are parallel
// lists, so every edit has to keep both in step. Queries match with wildcards, and removing a
// block's scopes spares the requests for any block.
constexpr qint64 kAny = kKelvoAnyScope;

IVector3D Scope(qint64 kind, qint64 block, qint64 bc)
{
    return IVector3D{kind, block, bc};
}

TEST(CKelvoSolverTest, DefaultsKeepTheCandidatesTheHelpTextLists)
{
    // The help text is loaded before SetDefaults, because the default parameters are kept
    // according to what it lists.
    LoadKelvoHelpText();
    CKelvoSolver solver;
    solver.SetDefaults();
    ASSERT_EQ(solver.GetOutputCount(), 1);
    EXPECT_EQ(solver.GetOutputId(0), 0);
    EXPECT_EQ(solver.GetString("Output.0.Name", QString()), "plot");
    EXPECT_EQ(solver.GetOutputParameterList(0), (QStringList{"velocity", "p", "mach"}));
    // There is one triple per parameter, so a scope shared by three parameters is stored three
    // times.
    EXPECT_EQ(solver.GetOutputScopeInfoList(0), QVector<IVector3D>(3, Scope(3, kAny, kAny)));

    ASSERT_EQ(solver.GetLogCount(), 1);
    EXPECT_EQ(solver.GetString("Log.0.Name", QString()), "convergence");
    EXPECT_TRUE(solver.GetBool("Log.0.WriteToScreen", false));
    // The names cfl, residual and log.residual come twice on purpose: a parameter is identified by
    // its name together with the triple at the same position.
    EXPECT_EQ(solver.GetLogParameterList(0), (QStringList{"cfl", "residual", "log.residual", "iter", "exec.time",
                                                          "cfl", "residual", "log.residual"}));
    const QVector<IVector3D> logScopes = solver.GetLogScopeInfoList(0);
    // Eight triples for eight parameters. The size is asserted because positions 3 and 7 are read
    // next.
    ASSERT_EQ(logScopes.size(), 8);
    EXPECT_EQ(logScopes[3], Scope(2, kAny, kAny));
    EXPECT_EQ(logScopes[7], Scope(4, kAny, kAny));

    ASSERT_EQ(solver.GetTableCount(), 1);
    EXPECT_EQ(solver.GetString("Table.0.Name", QString()), "table");
    EXPECT_TRUE(solver.GetTableParameterList(0).isEmpty());
}

TEST(CKelvoSolverTest, ANewEntryTakesTheLastIdPlusOne)
{
    struct Case
    {
        const char *name;
        qint64 removedId;
        qint64 newId;
    };
    // The ids start as 0, 1, 2. Without 1 the last id is still 2, so the new one is 3. Without 2
    // the last is 1, so 2 is used again.
    const Case cases[] = {
        {"a removed middle id is not given out again", 1, 3},
        {"a removed last id is given out again", 2, 2},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        CKelvoSolver solver;
        for (qint64 n = 0; n < 3; ++n)
            EXPECT_EQ(solver.AddLogEntry(), n);
        solver.RemoveChild(QStringLiteral("Log.%1").arg(c.removedId));
        // The return value is the position, which is 2 in both cases because two entries are left.
        // The id has to be asked for separately.
        EXPECT_EQ(solver.AddLogEntry(), 2);
        EXPECT_EQ(solver.GetLogId(2), c.newId);
        // A position before the first or past the last entry has no id and gives -1.
        EXPECT_EQ(solver.GetLogId(-1), -1);
        EXPECT_EQ(solver.GetLogId(3), -1);
    }
}

TEST(CKelvoSolverTest, ParametersInAScopeComeInListOrder)
{
    CKelvoSolver solver;
    const qint64 output = solver.AddOutputEntry();
    solver.SetOutputParameterList(output, {"a", "b", "c", "d"});
    // The triples belong to a, b, c and d in this order.
    solver.SetOutputScopeInfoList(output, {Scope(3, kAny, kAny), Scope(1, 4, 12), Scope(3, 7, 12), Scope(1, 4, 13)});
    struct Case
    {
        const char *name;
        IVector3D scope;
        QStringList parameters;
    };
    // (3,7,12) finds c by equality and a through its wildcards. The fully open query returns every
    // parameter.
    const Case cases[] = {
        {"a block of the mean flow", Scope(3, 7, 12), {"a", "c"}},
        {"one boundary condition", Scope(1, 4, 12), {"b"}},
        {"every scope", Scope(kAny, kAny, kAny), {"a", "b", "c", "d"}},
        {"no parameter", Scope(2, kAny, kAny), {}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(solver.GetOutputParametersInScope(output, c.scope), c.parameters);
    }
}

TEST(CKelvoSolverTest, ListsOfUnequalLengthAreTrimmedWhenAScopeIsRemoved)
{
    CKelvoSolver solver;
    const qint64 log = solver.AddLogEntry();
    solver.SetLogParameterList(log, {"a", "b", "c"});
    solver.SetLogScopeInfoList(log, {Scope(3, kAny, kAny), Scope(4, kAny, kAny)});
    // The parameter c has no triple, so even the fully open query leaves it out.
    EXPECT_EQ(solver.GetLogParametersInScope(log, Scope(kAny, kAny, kAny)), (QStringList{"a", "b"}));

    // No triple has scope 2, yet the call still writes the lists back at their common length, and
    // c is lost.
    solver.RemoveLogParametersInScope(log, Scope(2, kAny, kAny));
    EXPECT_EQ(solver.GetLogParameterList(log), (QStringList{"a", "b"}));
    EXPECT_EQ(solver.GetLogScopeInfoList(log).size(), 2);

    // Removal matches with wildcards too: the specific (3,1,1) takes away a, which was asked for
    // the whole of scope 3.
    solver.RemoveLogParametersInScope(log, Scope(3, 1, 1));
    EXPECT_EQ(solver.GetLogParameterList(log), QStringList{"b"});
    EXPECT_EQ(solver.GetLogScopeInfoList(log), QVector<IVector3D>{Scope(4, kAny, kAny)});
}

TEST(CKelvoSolverTest, AnEmptyScopeListRemovesItsKey)
{
    CKelvoSolver solver;
    const qint64 log = solver.AddLogEntry();
    solver.SetLogScopeInfoList(log, {Scope(3, kAny, kAny)});
    // A value no scope list would hold, so reading it back proves that the key is gone and not
    // merely empty.
    const QVector<qint64> absent{-7};
    // A triple is stored flat, as three integers in a row.
    EXPECT_EQ(solver.GetIntList("Log.0.ScopeInfoList", absent), (QVector<qint64>{3, kAny, kAny}));
    solver.SetLogScopeInfoList(log, {});
    EXPECT_EQ(solver.GetIntList("Log.0.ScopeInfoList", absent), absent);
    EXPECT_TRUE(solver.GetLogScopeInfoList(log).isEmpty());
}

// Deleting block 5 drops what was asked of block 5 and its boundary
// conditions, not what was asked of every block.
TEST(CKelvoSolverTest, RemovingAnItemsScopesKeepsTheRequestsForAnyBlock)
{
    CKelvoSolver solver;
    const QStringList parameters{"own", "bc", "anyBlock", "other", "meanFlow"};
    // By position: block 5 itself, a condition of block 5, any block, block 6, and a whole scope.
    const QVector<IVector3D> scopes{Scope(0, 5, kAny), Scope(1, 5, 12), Scope(0, kAny, kAny), Scope(0, 6, kAny),
                                    Scope(3, kAny, kAny)};
    const qint64 log = solver.AddLogEntry();
    const qint64 output = solver.AddOutputEntry();
    const qint64 table = solver.AddTableEntry();
    solver.SetLogParameterList(log, parameters);
    solver.SetLogScopeInfoList(log, scopes);
    solver.SetOutputParameterList(output, parameters);
    solver.SetOutputScopeInfoList(output, scopes);
    solver.SetTableParameterList(table, parameters);
    solver.SetTableScopeInfoList(table, scopes);

    // Unlike the removal by scope, this compares the block number exactly. With wildcards,
    // (0,any,any) would match block 5 and be lost as well.
    solver.RemoveItemScopes(5);

    const QStringList kept{"anyBlock", "other", "meanFlow"};
    const QVector<IVector3D> keptScopes{Scope(0, kAny, kAny), Scope(0, 6, kAny), Scope(3, kAny, kAny)};
    EXPECT_EQ(solver.GetLogParameterList(log), kept);
    EXPECT_EQ(solver.GetLogScopeInfoList(log), keptScopes);
    EXPECT_EQ(solver.GetOutputParameterList(output), kept);
    EXPECT_EQ(solver.GetOutputScopeInfoList(output), keptScopes);
    // The table keeps all five parameters and triples, since this call trims logs and outputs.
    EXPECT_EQ(solver.GetTableParameterList(table), parameters);
    EXPECT_EQ(solver.GetTableScopeInfoList(table), scopes);
}

TEST(CKelvoSolverTest, TheCflPresetGivesTheFinalCflNumbers)
{
    struct Case
    {
        qint64 preset;
        double meanFlow;
        double turbulence;
    };
    // Presets 0 to 2 carry fixed numbers, and 2 is the one with different values for the two
    // equations. Preset 3 takes the stored 80 and 90. Unknown presets such as 7 and -1 act like
    // preset 1.
    const Case cases[] = {{0, 20, 20}, {1, 50, 50}, {2, 100, 500}, {3, 80, 90}, {7, 50, 50}, {-1, 50, 50}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.preset);
        CKelvoSolver solver;
        solver.SetInt("CFL.Preset", c.preset, 1);
        // The custom numbers are set for every preset, which shows that all but preset 3 ignore
        // them.
        solver.SetDouble("CFL.MFFinalCFL", 80, 50);
        solver.SetDouble("CFL.TurbFinalCFL", 90, 50);
        EXPECT_EQ(solver.GetFinalMeanFlowCfl(), c.meanFlow);
        EXPECT_EQ(solver.GetFinalTurbulenceCfl(), c.turbulence);
    }
}
} // namespace
