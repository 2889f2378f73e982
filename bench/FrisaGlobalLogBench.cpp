// CFrisaSimulation::AnalyzeRunDirectory on a generated global log of 200
// zones (ten BC lines each, 2,000 in all), ten bodies, one formation and one
// transformation block per zone, followed by 100,000 residual lines, beside
// a plain line-by-line read of the same file (QFile and
// QTextStream::readLine). The solution and force files are not read; the
// analysis makes every item's selectables in one view. The log is read once
// and the item blocks are found through an index of their headers, not by a
// scan of the log per item.
#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "FrisaAnalysisLoop.h"
#include "PlainLineRead.h"

#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "support/io/CFrisaRunWriter.h"

#include <QFile>
#include <QTextStream>

#include <benchmark/benchmark.h>

namespace
{
constexpr int kZones = 200;
constexpr int kBodies = 10;
constexpr int kResiduals = 100000;

// The run directory, written once per process.
const QString &RunFolder()
{
    static CBenchDataDir folder;
    static const QString path = [] {
        CFrisaRunWriter run;
        const char *faces[] = {"Imin", "Imax", "Jmin", "Jmax", "Kmin", "Kmax"};
        QStringList chimera;
        QStringList transformations{"# Transformations for formation: formation "};
        for (int b = 0; b < kBodies; ++b) {
            chimera << QStringLiteral("# body: body%1; multiblock").arg(b);
            transformations << QStringLiteral("# Transformations for body: body%1 ").arg(b) << "# offset (1, 0, 0)";
            for (int z = b; z < kZones; z += kBodies)
                chimera << QStringLiteral("# zone: zone%1").arg(z);
        }
        for (int z = 0; z < kZones; ++z) {
            run.Zone(QStringLiteral("zone%1").arg(z), {33, 33, 17});
            for (int n = 0; n < 10; ++n)
                run.Line(QStringLiteral("# %1; %2=1,17; noslip, T=300.5, p=1e5")
                             .arg(faces[n % 6])
                             .arg(n % 6 < 4 ? "k" : "i"));
            transformations << QStringLiteral("# Transformations for zone: zone%1 ").arg(z) << "# scale (2, 2, 2)"
                            << "# convert J";
        }
        run.Section("### Chimera #####", chimera);
        run.Section("# Transformations for :  ", transformations);
        run.Section("## Global Reference Values", {"# Moments About: (1, 2, 3) m", "# Area: 2 m2"});
        run.Residuals(kResiduals);
        const QString file = folder.filePath(QStringLiteral("global.log"));
        if (!QFile::exists(file))
            CFrisaRunWriter::WriteLog(file, {run.Run()});
        return folder.path();
    }();
    return path;
}

void BM_AnalyzeRunDirectory(benchmark::State &state)
{
    // The items find their simulation through the manager, which owns it.
    auto *held = new CLogOnlyFrisaSimulation();
    CSimulationManager::Instance()->AddSimulation(held, 1);
    CLogOnlyFrisaSimulation &simulation = *held;
    simulation.SetString(QStringLiteral("Directory"), RunFolder(), QString());
    AnalyzeRunEachIteration(state, simulation);
    state.SetLabel("200 zones, 2,000 BC lines, 100,000 residual lines");
}

void BM_PlainLineRead(benchmark::State &state)
{
    PlainLineRead(state, RunFolder() + QStringLiteral("/global.log"));
}
} // namespace

BENCHMARK(BM_AnalyzeRunDirectory)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLineRead)->Unit(benchmark::kMillisecond);

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
