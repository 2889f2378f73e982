// CFrisaSimulation::AnalyzeRunDirectory on a generated run directory of the
// size of a large chimera run: a global log of 200 zones of 9 x 9 x 5 nodes
// with 50 BC lines each (10,000 in all), one output over all zones, and
// 1,000,000 residual lines; a grid and 20 solution steps of 200 blocks (only
// their headers are read); a force file per zone of 20 records of 10
// triangles (40,000 polygons). Beside it the plain sequential read of the
// same files: the log line by line (QTextStream::readLine), the force files
// whole and the PLOT3D headers (QFile). One view. The resident memory each
// adds at its peak is printed beside the size of the files read.
#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "FrisaAnalysisLoop.h"
#include "PeakMemory.h"
#include "PlainLineRead.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/io/CFrisaRunWriter.h"
#include "support/io/CPlot3DWriter.h"

#include <QCoreApplication>
#include <QDir>
#include <QEvent>
#include <QFile>
#include <QFileInfo>

#include <benchmark/benchmark.h>

#include <cstdio>

namespace
{
constexpr int kZones = 200;
constexpr int kBCLinesPerZone = 50;
constexpr int kResiduals = 1000000;
constexpr int kSteps = 20;
constexpr int kRecords = 20;
constexpr int kTrianglesPerRecord = 10;
const IVector3D kDims{9, 9, 5};

// The run directory, written once per process.
const QString &RunFolder()
{
    static CBenchDataDir folder;
    static const QString path = [] {
        const QString root = folder.filePath(QStringLiteral("frisa-run"));
        if (QFile::exists(root + QStringLiteral("/global.log")) || !QDir().mkpath(root))
            return root;
        CFrisaRunWriter run;
        const char *faces[] = {"Imin", "Imax", "Jmin", "Jmax", "Kmin", "Kmax"};
        QStringList out{QStringLiteral("# p3d:global_n; node; do; a; b; whole; start:end:10")};
        QByteArray forces;
        for (int r = 0; r < kRecords; ++r) {
            QVector<CFrisaRunWriter::SForcePolygon> triangles;
            for (int n = 0; n < kTrianglesPerRecord; ++n)
                triangles << CFrisaRunWriter::ForcePolygon(
                    {{double(n), double(r), 0}, {n + 1.0, double(r), 0}, {double(n), r + 1.0, 0}});
            forces += CFrisaRunWriter::ForceRecord(quint32(r % 6), {1, 1, 1}, quint32(kTrianglesPerRecord), 0.5 + r,
                                                   2.0, triangles);
        }
        for (int z = 0; z < kZones; ++z) {
            const QString name = QStringLiteral("zone%1").arg(z);
            run.Zone(name, kDims);
            for (int n = 0; n < kBCLinesPerZone; ++n)
                run.Line(QStringLiteral("# %1; %2=1,%3; noslip, T=300.5, p=1e5")
                             .arg(faces[n % 6])
                             .arg(n % 6 < 4 ? "k" : "i")
                             .arg(n % 6 < 4 ? kDims.k : kDims.i));
            out << QStringLiteral("# zone: %1; i=1,9; j=1,9; k=1,5").arg(name);
            CPlot3DWriter::WriteFile(root + QStringLiteral("/%1.force").arg(name), forces);
        }
        run.Section(QStringLiteral("###### Out ######"), out);
        run.Section(QStringLiteral("## Global Reference Values"), {"# Moments About: (1, 2, 3) m", "# Area: 2 m2"});
        run.Residuals(kResiduals);
        const std::vector<IVector3D> blocks(kZones, kDims);
        CFrisaRunWriter::WriteGrid(root + QStringLiteral("/global_n-10.xyzb"), blocks);
        for (int s = 1; s <= kSteps; ++s)
            CFrisaRunWriter::WriteSolution(root + QStringLiteral("/global_n-%1.q").arg(10 * s), blocks);
        CFrisaRunWriter::WriteLog(root + QStringLiteral("/global.log"), {run.Run()});
        return root;
    }();
    return path;
}

// The bytes of the files the analysis reads whole (the log and the force
// files) and of the PLOT3D headers.
qint64 FilesRead()
{
    const QDir folder(RunFolder());
    qint64 bytes = QFileInfo(folder.filePath(QStringLiteral("global.log"))).size();
    for (const QFileInfo &file : folder.entryInfoList({QStringLiteral("*.force")}, QDir::Files))
        bytes += file.size();
    return bytes + (kSteps + 1) * (4 + 12 * kZones);
}

// The floor: every file read once in sequence.
qint64 PlainSequentialRead()
{
    const QDir folder(RunFolder());
    qint64 characters = 0;
    if (ReadLinesOf(folder.filePath(QStringLiteral("global.log")), characters) < 0)
        return -1;
    for (const QString &name : folder.entryList({QStringLiteral("*.force")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            characters += file.readAll().size();
    }
    for (const QString &name :
         folder.entryList({QStringLiteral("*.q"), QStringLiteral("*.xyzb")}, QDir::Files, QDir::Name)) {
        QFile file(folder.filePath(name));
        if (file.open(QIODevice::ReadOnly))
            characters += file.read(4 + 12 * kZones).size();
    }
    return characters;
}

CFrisaSimulation &Simulation()
{
    // The items find their simulation through the manager, which owns it.
    static CFrisaSimulation *simulation = [] {
        auto *held = new CFrisaSimulation();
        CSimulationManager::Instance()->AddSimulation(held, 1);
        held->SetString(QStringLiteral("Directory"), RunFolder(), QString());
        return held;
    }();
    return *simulation;
}

void PrintMemory(const char *what, qint64 bytes)
{
    const double files = double(FilesRead());
    std::printf("%s: peak resident memory added %.1f MB, %.2fx the %.1f MB of files read\n", what, bytes / 1e6,
                bytes / files, files / 1e6);
}

void BM_AnalyzeRunDirectory(benchmark::State &state)
{
    CFrisaSimulation &simulation = Simulation();
    // The memory of the process's first analysis, and of a second one, which
    // builds its items while the selectables it replaces wait for the event
    // loop to delete them; measured once per process.
    static bool analysed = true;
    static const qint64 peak = CPeakMemory::Measure([&] { analysed = simulation.AnalyzeRunDirectory(false); });
    static const qint64 again = [&] {
        const qint64 bytes =
            CPeakMemory::Measure([&] { analysed = analysed && simulation.AnalyzeRunDirectory(false); });
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        PrintMemory("AnalyzeRunDirectory, the first in the process", peak);
        PrintMemory("AnalyzeRunDirectory, a second one", bytes);
        return bytes;
    }();
    if (!analysed) {
        state.SkipWithError("the run was not analysed");
        return;
    }
    AnalyzeRunEachIteration(state, simulation);
    state.counters["peak MB"] = peak / 1e6;
    state.counters["second peak MB"] = again / 1e6;
    state.SetLabel("200 zones, 10,000 BC lines, 1,000,000 residual lines, 21 PLOT3D files, 200 force files");
}

void BM_PlainSequentialRead(benchmark::State &state)
{
    RunFolder();
    qint64 characters = 0;
    static const qint64 peak = [&] {
        const qint64 bytes = CPeakMemory::Measure([&] { characters = PlainSequentialRead(); });
        PrintMemory("plain sequential read", bytes);
        return bytes;
    }();
    for (auto _ : state) {
        characters = PlainSequentialRead();
        benchmark::DoNotOptimize(characters);
    }
    state.counters["characters"] = double(characters);
    state.counters["peak MB"] = peak / 1e6;
    state.SetLabel("baseline: the log by QTextStream::readLine, force files and PLOT3D headers by QFile");
}
} // namespace

BENCHMARK(BM_AnalyzeRunDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainSequentialRead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
