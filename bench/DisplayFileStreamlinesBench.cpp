// A display file whose "streamlines" list holds 1,000, 10,000 or 100,000
// empty entries loaded into a view of a Frisa simulation of one zone
// (`LoadDisplayFile`, as the item panel's display files button and the
// analysis's offer load it), then the simulation's display record of those
// streamlines saved and restored onto a new simulation of the same zone, as
// File > Save and File > Open do. Each size prints its times, the peak
// memory the load adds and the ratio to the size a decade below (about 10 is
// linear); the file is written by a child process.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_DisplayFileStreamlinesBench.

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaDisplayState.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "selection/CSelectableManager.h"

#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "CurvedBlockPoints.h"
#include "PageFaults.h"
#include "PeakMemory.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>

#include <cstdio>
#include <map>
#include <string>

namespace
{
constexpr qint64 kViewId = 1;

QString DisplayFile(qint64 count)
{
    static CBenchDataDir data;
    static std::map<qint64, QString> written;
    QString &path = written[count];
    if (!path.isEmpty())
        return path;
    const QString file = data.filePath(QStringLiteral("streamlines-%1.disp").arg(count));
    if (RunInChildProcess([&file, count] {
            QFile out(file);
            if (!out.open(QIODevice::WriteOnly))
                return false;
            QByteArray text = "{\"version\": 1, \"viewportDisp\": {\"streamlines\": [{}";
            for (qint64 n = 1; n < count; ++n)
                text += ",{}";
            text += "]}}";
            return out.write(text) == text.size();
        }))
        path = file;
    return path;
}

// A Frisa simulation of one zone in the view.
CFrisaSimulation *OpenZone()
{
    auto *simulation = new CFrisaSimulation();
    CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
    const qint64 id = simulation->CreateItem(CZone::kItemType, -1, false, -1, -1, 0);
    auto *zone = dynamic_cast<CZone *>(simulation->FindItem(id, -1));
    zone->SetName(QStringLiteral("Zone"), 0);
    zone->SetDimensions(IVector3D{9, 9, 5});
    zone->CreateSelectables(kViewId);
    return simulation;
}

qint64 Streamlines(const ISimulation &simulation)
{
    return CSelectableManager::Instance()
        ->GetSelectablesByMask(kViewId, simulation.GetSimulationId(), CFrisaDisplayState::Masks().streamlineMask,
                               false)
        .size();
}

void Close(CFrisaSimulation *simulation)
{
    CSimulationManager::Instance()->DiscardSimulation(simulation->GetSimulationId());
    // The selectables go on the event loop.
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

struct SRun
{
    double loadMs = -1.0;
    double saveMs = -1.0;
    double restoreMs = -1.0;
    qint64 peakBytes = -1;
    qint64 loadFaults = 0;
    qint64 loaded = 0;
    qint64 restored = 0;
};

void BM_DisplayFileStreamlines(benchmark::State &state)
{
    const qint64 count = state.range(0);
    const QString path = DisplayFile(count);
    if (path.isEmpty()) {
        state.SkipWithError("the display file could not be written");
        return;
    }
    CurvedBlock::EnsureApplication();
    CRecordedAnswers answers;
    static std::map<qint64, SRun> runs;
    SRun run;
    for (auto _ : state) {
        CFrisaSimulation *simulation = OpenZone();
        bool loaded = false;
        run.peakBytes = CPeakMemory::Measure([&] {
            const qint64 faults = MinorPageFaults();
            QElapsedTimer timer;
            timer.start();
            loaded = simulation->LoadDisplayFile(path, kViewId);
            run.loadMs = timer.nsecsElapsed() * 1e-6;
            run.loadFaults = MinorPageFaults() - faults;
        });
        run.loaded = Streamlines(*simulation);
        QElapsedTimer timer;
        timer.start();
        const QByteArray record = simulation->SaveDisplayState(kViewId);
        run.saveMs = timer.nsecsElapsed() * 1e-6;
        Close(simulation);
        CFrisaSimulation *opened = OpenZone();
        timer.restart();
        const bool restored = opened->RestoreDisplayState(record, kViewId, -1.0);
        run.restoreMs = timer.nsecsElapsed() * 1e-6;
        run.restored = Streamlines(*opened);
        Close(opened);
        if (!loaded || !restored || run.loaded != count || run.restored != count) {
            static std::string reason;
            reason = "not every streamline came back: " + answers.TakeBoxes().join(QLatin1Char('\n')).toStdString();
            state.SkipWithError(reason.c_str());
            return;
        }
        state.SetIterationTime(run.loadMs * 1e-3);
    }
    const auto below = runs.find(count / 10);
    const bool decade = below != runs.end();
    std::printf("%lld streamline entries: load %.1f ms, record save %.1f ms, restore %.1f ms, peak memory added "
                "by the load %.1f MB, minor page faults of the load %lld; ratio to a decade below: load %.1f, restore %.1f\n",
                static_cast<long long>(count), run.loadMs, run.saveMs, run.restoreMs, run.peakBytes / 1e6,
                static_cast<long long>(run.loadFaults),
                decade ? run.loadMs / below->second.loadMs : 0.0,
                decade ? run.restoreMs / below->second.restoreMs : 0.0);
    runs[count] = run;
    state.counters["load_ms"] = run.loadMs;
    state.counters["restore_ms"] = run.restoreMs;
    state.counters["peak_MB"] = run.peakBytes / 1e6;
    state.counters["faults"] = double(run.loadFaults);
}

BENCHMARK(BM_DisplayFileStreamlines)
    ->Arg(1000)
    ->Arg(10000)
    ->Arg(100000)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace
