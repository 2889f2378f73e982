// Kelvo's AnalyzeFolder of a folder holding one CGNS file whose one zone
// has many boundaries, as Analyze... -> CGNS reads it: a hexahedron with
// 10,000 or 100,000 one-face boundary sections before its MIXED cell
// section, or with as many boundary conditions, each over one face of a
// QUAD_4 section of that many faces. Beside it, opening the file and
// listing the zone's children once with CCgnsFile. The caches are emptied
// before each run; one run of each.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsManyBoundariesBench.

#include "core/simulation/CSimulationManager.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsFile.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "CgnsFileTiming.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>

#include <cstdio>
#include <map>

namespace
{
using Writer = CUnstructuredCgnsWriter;

const std::vector<qint64> kHexFaces = {1, 4, 3, 2, 1, 2, 6, 5, 2, 3, 7, 6, 3, 4, 8, 7, 1, 5, 8, 4, 5, 6, 7, 8};

std::vector<qint64> Face(qint64 n)
{
    const auto first = kHexFaces.begin() + (n % 6) * 4;
    return std::vector<qint64>(first, first + 4);
}

// Sections "s<n>" of one face each, then the hexahedron in a MIXED section.
Writer::SZone ManySections(qint64 count)
{
    Writer::SZone zone = Writer::Hexahedron();
    zone.sections.clear();
    for (qint64 n = 0; n < count; ++n)
        zone.sections.push_back(Writer::SSection{"s" + QByteArray::number(n), CgnsQuad4, 1, Face(n)});
    zone.sections.push_back(Writer::SSection{"Cells", CgnsMixed, 1, {CgnsHexa8, 1, 2, 3, 4, 5, 6, 7, 8}});
    zone.cellCount = 1;
    return zone;
}

// The hexahedron, a QUAD_4 section of `count` faces and a condition "b<n>"
// over each.
Writer::SZone ManyConditions(qint64 count)
{
    Writer::SZone zone = Writer::Hexahedron();
    std::vector<qint64> faces;
    for (qint64 n = 0; n < count; ++n) {
        const std::vector<qint64> face = Face(n);
        faces.insert(faces.end(), face.begin(), face.end());
        zone.boundaryConditions.push_back(
            CCgnsWriter::SBoundaryCondition{"b" + QByteArray::number(n), CCgnsFile::kPointRange,
                                            CCgnsFile::kLocationFaceCenter, {n + 2, n + 2}});
    }
    zone.sections.push_back(Writer::SSection{"Faces", CgnsQuad4, count, faces});
    zone.cellCount = 1;
    return zone;
}

// The folder of the one file, written once per kind and count.
QString Folder(bool sections, qint64 count)
{
    static CBenchDataDir data;
    static std::map<std::pair<bool, qint64>, QString> written;
    QString &folder = written[{sections, count}];
    if (!folder.isEmpty())
        return folder;
    const QString path = data.filePath(QStringLiteral("%1-%2").arg(sections ? "sections" : "conditions").arg(count));
    // A kept folder (MORVA_BENCH_DATA) is written once: the library takes
    // minutes to write 100,000 sections.
    const bool kept = QFileInfo::exists(path + "/flow.cgns");
    const Writer::SZone zone = sections ? ManySections(count) : ManyConditions(count);
    if (!QDir().mkpath(path) || (!kept && !Writer::Write(path + "/flow.cgns", Writer::WithField(zone, "Pressure", 2))))
        return QString();
    folder = path;
    return folder;
}

// Opening the file and listing the zone's children; -1 when it fails.
double OpenAndList(const QString &path)
{
    QElapsedTimer timer;
    timer.start();
    CCgnsFile file;
    int sections = 0;
    if (!file.Open(path) || !file.SectionCount(1, 1, sections))
        return -1.0;
    return timer.nsecsElapsed() * 1e-9;
}

void BM_AnalyzeManyBoundaries(benchmark::State &state)
{
    const bool sections = state.range(0) != 0;
    const qint64 count = state.range(1);
    const QString folder = Folder(sections, count);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    CRecordedAnswers answers;
    const QString workingFolder = QDir::currentPath();
    double seconds = 0.0;
    double floor = 0.0;
    qint64 blocks = 0;
    for (auto _ : state) {
        ForgetCgnsCaches();
        floor = OpenAndList(folder + "/flow.cgns");
        ForgetCgnsCaches();
        auto *simulation = new CKelvoSimulation();
        CSimulationManager *simulations = CSimulationManager::Instance();
        const qint64 id = simulations->AddSimulation(simulation, -1);
        QElapsedTimer timer;
        timer.start();
        const bool analysed = simulation->AnalyzeFolder(folder, false);
        seconds = timer.nsecsElapsed() * 1e-9;
        blocks = simulation->GetItemList(CKelvoSimulation::BlockItemType).size();
        simulations->DiscardSimulation(id);
        QCoreApplication::processEvents();
        if (!analysed || floor < 0.0) {
            state.SkipWithError("the folder did not analyse");
            break;
        }
        state.SetIterationTime(seconds);
    }
    QDir::setCurrent(workingFolder);
    std::printf("AnalyzeFolder of one zone with %lld boundary %s (%.1f MB, %lld block, %d boxes): %.3f s; opening "
                "and listing the zone: %.3f s\n",
                static_cast<long long>(count), sections ? "sections" : "conditions",
                QFileInfo(folder + "/flow.cgns").size() / 1e6, static_cast<long long>(blocks),
                int(answers.TakeBoxes().size()), seconds, floor);
}
BENCHMARK(BM_AnalyzeManyBoundaries)
    ->ArgsProduct({{1, 0}, {10000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
