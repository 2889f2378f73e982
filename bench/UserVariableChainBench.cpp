// A saved simulation's record of user variables opened and saved again, as
// File > Open and File > Save go through it: a chain (v0 = <v1>+1, ...,
// the last = <Density>+1) or a binary tree (v_k = <v_2k+1>+<v_2k+2>, the
// leaves over <Density>) of 1,000, 10,000 or 100,000 variables, stored from
// v0 on, each before the one it uses. Open: the record read from its file
// and every variable made again (`ReadSimulationVariables`,
// `RestoreSimulationVariables`); save: the record written again
// (`WriteSimulationVariables`); then the simulation's variables removed, as
// its close does. Each size prints its times, the peak memory the open adds
// and the ratio to the size a decade below (about 10 is linear); the record
// is written by a child process. Beside it, the warning of an open whose
// variables cannot be made again (their used name is not in the data): its
// text, however many it names, stays a few lines.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_UserVariableChainBench.

#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/SavedSimulationVariables.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CBenchSimulation.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "PageFaults.h"
#include "PeakMemory.h"

#include <benchmark/benchmark.h>

#include <QDataStream>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <map>

namespace
{
enum EShape { Chain = 0, Tree = 1, Unmade = 2 };

const char *ShapeName(int shape)
{
    return shape == Chain ? "chain" : shape == Tree ? "tree" : "variables over a missing name";
}

// The record's entries: v0 first, each entry before those it uses.
SCustomVariableLists Entries(int shape, qint64 count)
{
    SCustomVariableLists lists;
    for (qint64 n = 0; n < count; ++n) {
        QStringList used;
        if (shape == Unmade) {
            used = QStringList{QStringLiteral("Q")};
        } else if (shape == Chain) {
            used = QStringList{n + 1 < count ? QStringLiteral("v%1").arg(n + 1) : QStringLiteral("Density")};
        } else {
            for (qint64 child : {2 * n + 1, 2 * n + 2})
                used.append(child < count ? QStringLiteral("v%1").arg(child) : QStringLiteral("Density"));
            used.removeDuplicates();
        }
        QStringList references;
        for (const QString &name : used)
            references.append(QStringLiteral("<%1>").arg(name));
        lists.Ids.append(QString());
        lists.Names.append(QStringLiteral("v%1").arg(n));
        lists.Formulas.append(references.join(QLatin1Char('+')) + QStringLiteral("+1"));
        lists.Positions.append(QStringLiteral("1"));
        lists.UsedVariables.append(used);
    }
    return lists;
}

// The record's file, written once per shape and size by a child process;
// empty when it could not be written.
QString RecordFile(int shape, qint64 count)
{
    static CBenchDataDir data;
    static std::map<std::pair<int, qint64>, QString> written;
    QString &path = written[{shape, count}];
    if (!path.isEmpty())
        return path;
    const QString file = data.filePath(QStringLiteral("variables-%1-%2.record").arg(shape).arg(count));
    if (RunInChildProcess([&file, shape, count] {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly))
                return false;
            QDataStream stream(&out);
            WriteCustomVariables(stream, Entries(shape, count));
            return stream.status() == QDataStream::Ok;
        }))
        path = file;
    return path;
}

struct SRun
{
    double openMs = -1.0;
    double saveMs = -1.0;
    double closeMs = -1.0;
    qint64 peakBytes = -1;
    qint64 openFaults = 0;
    qint64 made = 0;
    QString warning;
};

SRun OpenAndSave(const QString &path)
{
    SRun run;
    auto *simulation = new CBenchSimulation();
    simulation->SetName(QStringLiteral("case"));
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 id = simulations->AddSimulation(simulation, -1);
    AddBenchNodeVariable(id, QStringLiteral("Density"));
    const qint64 before = CVariableManager::Instance()->GetVariables().size();
    CRecordedAnswers answers;
    bool read = false;
    run.peakBytes = CPeakMemory::Measure([&] {
        const qint64 faults = MinorPageFaults();
        QElapsedTimer timer;
        timer.start();
        // The simulation file is read whole, its records from memory.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = file.readAll();
        QDataStream in(bytes);
        CCheckedStreamReader reader(in);
        SCustomVariableLists lists;
        read = ReadSimulationVariables(reader, lists);
        if (read)
            RestoreSimulationVariables(lists, *simulation, 1.0);
        run.openMs = timer.nsecsElapsed() * 1e-6;
        run.openFaults = MinorPageFaults() - faults;
    });
    if (!read)
        run.openMs = -1.0;
    run.made = CVariableManager::Instance()->GetVariables().size() - before;
    run.warning = answers.TakeBoxes().join(QLatin1Char('\n'));
    QElapsedTimer timer;
    timer.start();
    QByteArray saved;
    QDataStream out(&saved, QIODevice::WriteOnly);
    WriteSimulationVariables(out, id);
    run.saveMs = timer.nsecsElapsed() * 1e-6;
    timer.restart();
    CVariableManager::Instance()->RemoveSimulationVariables(id);
    run.closeMs = timer.nsecsElapsed() * 1e-6;
    simulations->DiscardSimulation(id);
    return run;
}

void BM_UserVariablesOpenAndSave(benchmark::State &state)
{
    const int shape = int(state.range(0));
    const qint64 count = state.range(1);
    const QString path = RecordFile(shape, count);
    if (path.isEmpty()) {
        state.SkipWithError("the record could not be written");
        return;
    }
    EnsureBenchApplication();
    static std::map<int, std::pair<qint64, SRun>> previous;
    SRun run;
    for (auto _ : state) {
        run = OpenAndSave(path);
        if (run.openMs < 0.0) {
            state.SkipWithError("the record did not read");
            return;
        }
        state.SetIterationTime((run.openMs + run.saveMs) * 1e-3);
    }
    const auto below = previous.find(shape);
    const bool decade = below != previous.end() && below->second.first * 10 == count;
    std::printf("%s of %lld: open %.1f ms, save %.1f ms, close %.1f ms, peak memory added by the open %.1f MB; "
                "%lld made, minor page faults of the open %lld; ratio to a decade below: open %.1f, save %.1f\n",
                ShapeName(shape), static_cast<long long>(count), run.openMs, run.saveMs, run.closeMs,
                run.peakBytes / 1e6, static_cast<long long>(run.made), static_cast<long long>(run.openFaults),
                decade ? run.openMs / below->second.second.openMs : 0.0,
                decade ? run.saveMs / below->second.second.saveMs : 0.0);
    if (shape == Unmade)
        std::printf("  its warning: %d characters, %d lines\n", int(run.warning.size()),
                    int(run.warning.count(QLatin1Char('\n')) + 1));
    previous[shape] = {count, run};
    state.counters["open_ms"] = run.openMs;
    state.counters["save_ms"] = run.saveMs;
    state.counters["peak_MB"] = run.peakBytes / 1e6;
    state.counters["faults"] = double(run.openFaults);
}

BENCHMARK(BM_UserVariablesOpenAndSave)
    ->ArgsProduct({{Chain, Tree, Unmade}, {1000, 10000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace
