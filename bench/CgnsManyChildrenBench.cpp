// Kelvo's AnalyzeFolder of a folder holding one CGNS file whose one zone
// has many children the reader does not use (UserDefinedData_t nodes), or
// whose base has many families, each copied from the first through HDF5, beside Kelvo's import of the same
// file as "CGNS..." makes it (ImportCgnsFile in an open scope): Analyze should take at most about one and a half
// times the import, each node checked once. 10,000 or 100,000 children;
// the caches are emptied before each run; one run of each.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsManyChildrenBench.

#include "core/simulation/CSimulationManager.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/gridio/CGridIO.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "CgnsFileTiming.h"
#include "support/io/CgnsNodeCopy.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutexLocker>

#include <cgns_io.h>

#include <cstdio>
#include <map>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Adds the UserDefinedData_t node "u0" to the zone, or the Family_t node
// "u0" to the base (`families`), through the library's node interface,
// then `count` - 1 copies of it through HDF5.
bool AddChildren(const QString &path, bool families, qint64 count)
{
    const QByteArray parent = families ? "/Base" : "/Base/Zone";
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    double root = 0.0;
    double zone = 0.0;
    double child = 0.0;
    if (cgio_open_file(path.toUtf8().constData(), CGIO_MODE_MODIFY, CGIO_FILE_NONE, &file) != CGIO_ERR_NONE)
        return false;
    const bool made = cgio_get_root_id(file, &root) == CGIO_ERR_NONE &&
                      cgio_get_node_id(file, root, parent.constData(), &zone) == CGIO_ERR_NONE &&
                      cgio_create_node(file, zone, "u0", &child) == CGIO_ERR_NONE &&
                      cgio_set_label(file, child, families ? "Family_t" : "UserDefinedData_t") == CGIO_ERR_NONE;
    if (cgio_close_file(file) != CGIO_ERR_NONE || !made)
        return false;
    const hid_t hdf5 = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (hdf5 < 0)
        return false;
    bool copied = true;
    for (qint64 n = 1; copied && n < count; ++n)
        copied = CopyNode(hdf5, parent, "u0", "u" + QByteArray::number(n));
    return H5Fclose(hdf5) >= 0 && copied;
}

// The folder of the one file, written once per kind and count; empty when
// it could not be written.
QString Folder(bool families, qint64 count)
{
    static CBenchDataDir data;
    static std::map<std::pair<bool, qint64>, QString> written;
    QString &folder = written[{families, count}];
    if (!folder.isEmpty())
        return folder;
    const QString path = data.filePath(QStringLiteral("%1-%2").arg(families ? "families" : "children").arg(count));
    const QString file = path + "/flow.cgns";
    // Written by a child, so that the writer's buffers never enter this heap.
    const bool made = RunInChildProcess([&path, &file, families, count] {
        return QDir().mkpath(path) && Writer::Write(file, Writer::WithField(Writer::Hexahedron(), "Pressure", 2)) &&
               AddChildren(file, families, count);
    });
    if (made)
        folder = path;
    return folder;
}

// One Kelvo simulation's Analyze of the folder (`analyze`) or import of its
// file; the seconds it took, -1 when it failed.
double TimeKelvo(const QString &folder, bool analyze)
{
    ForgetCgnsCaches();
    auto *simulation = new CKelvoSimulation();
    CSimulationManager *simulations = CSimulationManager::Instance();
    const qint64 id = simulations->AddSimulation(simulation, -1);
    QElapsedTimer timer;
    timer.start();
    bool done = false;
    if (analyze) {
        done = simulation->AnalyzeFolder(folder, false);
    } else {
        // As "CGNS..." imports it: the file opened once for the checks and
        // the import.
        const CCgnsOpenScope openOnce;
        done = simulation->ImportCgnsFile(folder + "/flow.cgns");
    }
    const double seconds = timer.nsecsElapsed() * 1e-9;
    const bool block = !simulation->GetItemList(CKelvoSimulation::BlockItemType).isEmpty();
    simulations->DiscardSimulation(id);
    QCoreApplication::processEvents();
    return done && block ? seconds : -1.0;
}

void BM_AnalyzeManyChildren(benchmark::State &state)
{
    const bool families = state.range(0) != 0;
    const qint64 count = state.range(1);
    const QString folder = Folder(families, count);
    if (folder.isEmpty()) {
        state.SkipWithError("the file could not be written");
        return;
    }
    EnsureBenchApplication();
    CRecordedAnswers answers;
    const QString workingFolder = QDir::currentPath();
    double analyze = 0.0;
    double import = 0.0;
    for (auto _ : state) {
        import = TimeKelvo(folder, false);
        analyze = TimeKelvo(folder, true);
        if (analyze < 0.0 || import < 0.0) {
            state.SkipWithError("the folder did not analyse or import");
            break;
        }
        state.SetIterationTime(analyze);
    }
    QDir::setCurrent(workingFolder);
    std::printf("one zone with %lld unused %s (%.1f MB, %d boxes): AnalyzeFolder %.3f s, ImportCgnsFile "
                "%.3f s, ratio %.2f\n",
                static_cast<long long>(count), families ? "families in its base" : "children", QFileInfo(folder + "/flow.cgns").size() / 1e6,
                int(answers.TakeBoxes().size()), analyze, import, import > 0.0 ? analyze / import : 0.0);
}

BENCHMARK(BM_AnalyzeManyChildren)
    ->ArgsProduct({{0, 1}, {10000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace
