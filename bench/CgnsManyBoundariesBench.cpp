// Kelvo's AnalyzeFolder of a folder holding one CGNS file whose one zone
// has many boundaries, as Analyze... -> CGNS reads it (with its progress,
// which paints the window past a second): a hexahedron with 1,000, 10,000
// or 100,000 one-face boundary sections before its MIXED cell
// section, or with as many boundary conditions, each over one face of a
// QUAD_4 section of that many faces (the library writes one of them, whose
// HDF5 group is then copied). Beside it, opening the file and
// listing the zone's children once with CCgnsFile, and the floor of any
// reader through the library's node interface: each node of the zone read
// once (label, type, dimensions, data) with no check. The caches are
// emptied before each run; one run of each. BM_LibraryMidLevelRead reads
// the same files through the library's mid-level interface: every
// section's header and elements, every condition's header and points.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsManyBoundariesBench.

#include "core/simulation/CSimulationManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/gridio/CGridIO.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/model/ReadAnalyzed.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "CgnsFileTiming.h"
#include "support/io/ManyBoundaryCgnsFiles.h"
#include "PageFaults.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutexLocker>

#include <cgns_io.h>
#include <cgnslib.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string_view>
#include <vector>

namespace
{
// The folder of the one file, written once per kind and count.
QString Folder(bool sections, qint64 count)
{
    static CBenchDataDir data;
    static std::map<std::pair<bool, qint64>, QString> written;
    QString &folder = written[{sections, count}];
    if (!folder.isEmpty())
        return folder;
    const QString path = data.filePath(QStringLiteral("%1-%2").arg(sections ? "sections" : "conditions").arg(count));
    const QString file = path + "/flow.cgns";
    // Written by a child, so that the writer's buffers never enter this heap.
    const bool made = RunInChildProcess([&path, &file, sections, count] {
        return QDir().mkpath(path) && WriteManyBoundaries(file, sections, count);
    });
    if (!made)
        return QString();
    folder = path;
    return folder;
}

// The state's file folder; empty, the state skipping, when it could not be
// written.
QString StateFolder(benchmark::State &state, bool sections, qint64 count)
{
    const QString folder = Folder(sections, count);
    if (folder.isEmpty())
        state.SkipWithError("the file could not be written");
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

int StoredBytes(const char *type)
{
    return type[0] == 'C' || type[0] == 'B' ? 1 : type[1] == '4' ? 4 : 8;
}

// Reads the node's label, type, dimensions and data and those of each node
// below it, through the library's node interface; false when a call fails.
bool ReadNodeAndBelow(int file, double node, qint64 &nodes)
{
    char label[CGIO_MAX_LABEL_LENGTH + 1] = {};
    char type[CGIO_MAX_DATATYPE_LENGTH + 1] = {};
    int rank = 0;
    cgsize_t dims[CGIO_MAX_DIMENSIONS] = {};
    if (cgio_get_label(file, node, label) != CGIO_ERR_NONE || cgio_get_data_type(file, node, type) != CGIO_ERR_NONE ||
        cgio_get_dimensions(file, node, &rank, dims) != CGIO_ERR_NONE)
        return false;
    ++nodes;
    qint64 entries = rank > 0 ? 1 : 0;
    for (int d = 0; d < rank; ++d)
        entries *= dims[d];
    if (entries > 0 && std::string_view(type) != "MT") {
        std::vector<char> data(size_t(entries) * size_t(StoredBytes(type)));
        if (cgio_read_all_data_type(file, node, type, data.data()) != CGIO_ERR_NONE)
            return false;
    }
    int children = 0;
    if (cgio_number_children(file, node, &children) != CGIO_ERR_NONE)
        return false;
    std::vector<double> ids(size_t(std::max(children, 1)));
    int listed = 0;
    if (children > 0 && cgio_children_ids(file, node, 1, children, &listed, ids.data()) != CGIO_ERR_NONE)
        return false;
    bool read = true;
    for (int c = 0; c < listed; ++c) {
        read = read && ReadNodeAndBelow(file, ids[size_t(c)], nodes);
        cgio_release_id(file, ids[size_t(c)]);
    }
    return read;
}

// Opening the file, reading every node of its zone once through the
// library's node interface and closing it; -1 when it fails.
double ReadZoneNodes(const QString &path, qint64 &nodes)
{
    QMutexLocker lock(&CGNSAccessMutex());
    QElapsedTimer timer;
    timer.start();
    int file = -1;
    double root = 0.0;
    double zone = 0.0;
    if (cgio_open_file(path.toUtf8().constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &file) != CGIO_ERR_NONE)
        return -1.0;
    nodes = 0;
    const bool read = cgio_get_root_id(file, &root) == CGIO_ERR_NONE &&
                      cgio_get_node_id(file, root, "/Base/Zone", &zone) == CGIO_ERR_NONE &&
                      ReadNodeAndBelow(file, zone, nodes);
    return cgio_close_file(file) == CGIO_ERR_NONE && read ? timer.nsecsElapsed() * 1e-9 : -1.0;
}

void BM_AnalyzeManyBoundaries(benchmark::State &state)
{
    const bool sections = state.range(0) != 0;
    const qint64 count = state.range(1);
    const QString folder = StateFolder(state, sections, count);
    if (folder.isEmpty())
        return;
    CRecordedAnswers answers;
    const QString workingFolder = QDir::currentPath();
    double seconds = 0.0;
    double floor = 0.0;
    double nodeFloor = 0.0;
    qint64 nodes = 0;
    qint64 blocks = 0;
    qint64 faults = 0;
    qint64 nodeFaults = 0;
    for (auto _ : state) {
        ForgetCgnsCaches();
        floor = OpenAndList(folder + "/flow.cgns");
        const qint64 floorFaultsBefore = MinorPageFaults();
        nodeFloor = ReadZoneNodes(folder + "/flow.cgns", nodes);
        nodeFaults = MinorPageFaults() - floorFaultsBefore;
        ForgetCgnsCaches();
        auto *simulation = new CKelvoSimulation();
        CSimulationManager *simulations = CSimulationManager::Instance();
        const qint64 id = simulations->AddSimulation(simulation, -1);
        const qint64 faultsBefore = MinorPageFaults();
        QElapsedTimer timer;
        timer.start();
        // As Analyze... runs it: with its progress, which paints past a second.
        const bool analysed = ReadAnalyzed(folder, [&] { return simulation->AnalyzeFolder(folder, false); });
        seconds = timer.nsecsElapsed() * 1e-9;
        faults = MinorPageFaults() - faultsBefore;
        blocks = simulation->GetItemList(CKelvoSimulation::BlockItemType).size();
        simulations->DiscardSimulation(id);
        QCoreApplication::processEvents();
        if (!analysed || floor < 0.0 || nodeFloor < 0.0) {
            state.SkipWithError("the folder did not analyse");
            break;
        }
        state.SetIterationTime(seconds);
    }
    QDir::setCurrent(workingFolder);
    std::printf("AnalyzeFolder of one zone with %lld boundary %s (%.1f MB, %lld block, %d boxes): %.3f s, %lld page "
                "faults; opening and listing the zone: %.3f s; reading each of the zone's %lld nodes once through "
                "the library's node interface, unchecked: %.3f s, %lld page faults, ratio %.2f\n",
                static_cast<long long>(count), sections ? "sections" : "conditions",
                QFileInfo(folder + "/flow.cgns").size() / 1e6, static_cast<long long>(blocks),
                int(answers.TakeBoxes().size()), seconds, static_cast<long long>(faults), floor,
                static_cast<long long>(nodes), nodeFloor, static_cast<long long>(nodeFaults), seconds / nodeFloor);
}
// Opening the file with cg_open, reading each section's header and elements
// and each condition's header and points, and closing it; -1 when it fails.
double ReadThroughMidLevel(const QString &path)
{
    QMutexLocker lock(&CGNSAccessMutex());
    QElapsedTimer timer;
    timer.start();
    int file = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_READ, &file) != CG_OK)
        return -1.0;
    int sections = 0;
    int conditions = 0;
    bool read = cg_nsections(file, 1, 1, &sections) == CG_OK && cg_nbocos(file, 1, 1, &conditions) == CG_OK;
    for (int s = 1; read && s <= sections; ++s) {
        char name[CGIO_MAX_NAME_LENGTH + 1] = {};
        CGNS_ENUMT(ElementType_t) type = CGNS_ENUMV(ElementTypeNull);
        cgsize_t first = 0;
        cgsize_t last = 0;
        cgsize_t size = 0;
        int boundary = 0;
        int parents = 0;
        read = cg_section_read(file, 1, 1, s, name, &type, &first, &last, &boundary, &parents) == CG_OK &&
               cg_ElementDataSize(file, 1, 1, s, &size) == CG_OK;
        std::vector<cgsize_t> elements(size_t(std::max<cgsize_t>(size, 1)));
        read = read && (type == CGNS_ENUMV(MIXED)
                            ? cg_poly_elements_read(file, 1, 1, s, elements.data(), nullptr, nullptr)
                            : cg_elements_read(file, 1, 1, s, elements.data(), nullptr)) == CG_OK;
    }
    for (int b = 1; read && b <= conditions; ++b) {
        char name[CGIO_MAX_NAME_LENGTH + 1] = {};
        CGNS_ENUMT(BCType_t) type = CGNS_ENUMV(BCTypeNull);
        CGNS_ENUMT(PointSetType_t) set = CGNS_ENUMV(PointSetTypeNull);
        CGNS_ENUMT(DataType_t) normalType = CGNS_ENUMV(DataTypeNull);
        cgsize_t points = 0;
        cgsize_t normalSize = 0;
        int normalIndex[3] = {};
        int datasets = 0;
        read = cg_boco_info(file, 1, 1, b, name, &type, &set, &points, normalIndex, &normalSize, &normalType,
                            &datasets) == CG_OK;
        std::vector<cgsize_t> list(size_t(std::max<cgsize_t>(points, 1)));
        read = read && cg_boco_read(file, 1, 1, b, list.data(), nullptr) == CG_OK;
    }
    return cg_close(file) == CG_OK && read ? timer.nsecsElapsed() * 1e-9 : -1.0;
}

void BM_LibraryMidLevelRead(benchmark::State &state)
{
    const bool sections = state.range(0) != 0;
    const qint64 count = state.range(1);
    const QString folder = StateFolder(state, sections, count);
    if (folder.isEmpty())
        return;
    double seconds = 0.0;
    const qint64 faultsBefore = MinorPageFaults();
    for (auto _ : state) {
        seconds = ReadThroughMidLevel(folder + "/flow.cgns");
        if (seconds < 0.0) {
            state.SkipWithError("the library did not read the file");
            break;
        }
        state.SetIterationTime(seconds);
    }
    std::printf("The library's mid-level read of one zone with %lld boundary %s: %.3f s, %lld page faults\n",
                static_cast<long long>(count), sections ? "sections" : "conditions", seconds,
                static_cast<long long>(MinorPageFaults() - faultsBefore));
}
BENCHMARK(BM_LibraryMidLevelRead)
    ->ArgsProduct({{1, 0}, {1000, 10000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

BENCHMARK(BM_AnalyzeManyBoundaries)
    ->ArgsProduct({{1, 0}, {1000, 10000, 100000}})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);
} // namespace

int main(int argc, char **argv)
{
    return RunBenchmarksInApplication(argc, argv);
}
