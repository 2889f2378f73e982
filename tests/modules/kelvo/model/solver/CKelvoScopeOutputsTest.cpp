// The scope lines of the solver's plot, table and log entries read once:
// parameters of a scope's own triple, of triples that leave a part open and
// of open queries, always in the order of the entry's list.
#include "modules/kelvo/model/solver/CKelvoScopeOutputs.h"

#include "modules/kelvo/model/solver/CKelvoSolver.h"

#include <QTextStream>

#include <gtest/gtest.h>

namespace
{
// Checks the plot, table and log lines that a solver's entries produce for one scope triple. Each
// entry keeps a parameter list and a list of triples paired by position. Asking for a scope picks
// the parameters whose triple matches it, and kAny leaves a component open on either side. Every
// entry with at least one match writes one line.
constexpr qint64 kAny = 999999;

std::string Lines(const CKelvoSolver &solver, const IVector3D &scope)
{
    QString text;
    QTextStream out(&text);
    CKelvoScopeOutputs(solver).Write(scope, out);
    out.flush();
    return text.toStdString();
}

TEST(CKelvoScopeOutputsTest, EachScopeGetsItsParametersInListOrder)
{
    CKelvoSolver solver;
    const qint64 log = solver.AddLogEntry();
    solver.SetString(QStringLiteral("Log.%1.Name").arg(solver.GetLogId(log)), QStringLiteral("walls"), QString());
    // Six parameters meet five triples, paired from the front.
    solver.SetLogParameterList(log, {"any", "own", "block", "other", "kind", "extra"});
    // One parameter more than triples: the last has no scope and is never written.
    solver.SetLogScopeInfoList(log, {IVector3D::Set(kAny, kAny, kAny), IVector3D::Set(1, 5, 7),
                                     IVector3D::Set(1, 5, kAny), IVector3D::Set(1, 5, 8), IVector3D::Set(0, 5, kAny)});
    // For (1,5,7) the triples of any, own and block match, while other asks for condition 8 and
    // kind has the first component 0. The open query (1,any,any) collects all that start with 1,
    // and the fully open triple joins every scope.
    const struct {
        const char *name;
        IVector3D scope;
        const char *lines;
    } cases[] = {
        {"a condition", IVector3D::Set(1, 5, 7), "\t-log walls any own block\n\n"},
        {"another condition of the block", IVector3D::Set(1, 5, 8), "\t-log walls any block other\n\n"},
        {"every condition", IVector3D::Set(1, kAny, kAny), "\t-log walls any own block other\n\n"},
        {"a block", IVector3D::Set(0, 5, kAny), "\t-log walls any kind\n\n"},
        {"a scope nobody asked for", IVector3D::Set(2, 3, 4), "\t-log walls any\n\n"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Lines(solver, c.scope), c.lines);
        QString text;
        QTextStream out(&text);
        // The solver's own method must write the same text as the class used directly.
        solver.WriteScopeOutputs(c.scope, out);
        out.flush();
        EXPECT_EQ(text.toStdString(), c.lines);
    }
}

TEST(CKelvoScopeOutputsTest, PlotsComeFirstWithoutAClosingLineThenTablesAndLogs)
{
    CKelvoSolver solver;
    const IVector3D scope = IVector3D::Set(1, 5, 7);
    // The entries are added as log, table, plots, the reverse of the written order, so the output
    // cannot simply follow their creation.
    const qint64 log = solver.AddLogEntry();
    solver.SetLogParameterList(log, {"force"});
    solver.SetLogScopeInfoList(log, {scope});
    const qint64 table = solver.AddTableEntry();
    solver.SetString(QStringLiteral("Table.%1.Name").arg(solver.GetTableId(table)), QStringLiteral("t"), QString());
    solver.SetTableParameterList(table, {"p"});
    solver.SetTableScopeInfoList(table, {scope});
    for (const char *name : {"first", "second"}) {
        const qint64 plot = solver.AddOutputEntry();
        solver.SetString(QStringLiteral("Output.%1.Name").arg(solver.GetOutputId(plot)), QLatin1String(name),
                         QString());
        solver.SetOutputParameterList(plot, {"mach", "cp"});
        // The pairing splits each plot: mach belongs to condition 7 and cp to condition 9.
        solver.SetOutputScopeInfoList(plot, {scope, IVector3D::Set(1, 5, 9)});
    }
    // A table or log line is followed by an empty line, a plot line is not. The log was given no
    // name and writes NONAME.
    EXPECT_EQ(Lines(solver, scope), "\t-plot first mach\n\t-plot second mach\n\t-table t p\n\n\t-log NONAME force\n\n");
    EXPECT_EQ(Lines(solver, IVector3D::Set(1, 5, 9)), "\t-plot first cp\n\t-plot second cp\n");
    // Without a match there is no output at all, not even an empty line.
    EXPECT_EQ(Lines(solver, IVector3D::Set(1, 6, 7)), "");
}
} // namespace
