// The children of a FlowSolution of N one-value fields (an HDF5 CGNS file,
// the fields copied from the first through HDF5) listed:
// - BM_LibraryListing/N: by the CGNS library in one call of
//   cgio_children_ids, as the program listed a table of up to 32 children;
// - BM_LibraryFirstChildren/N: the library's call for the first 32 alone,
//   which the program made before the rest: the library opens every child
//   at each call, whatever part of them it is asked for;
// - BM_ChildListing/N: by CHdf5ChildListing, the program's one walk that
//   looks for the Cancel every 256 children (counters "longest stretch ms"
//   between two looks, and "first stretch ms" until the first, which holds
//   HDF5's sort of the links);
// - BM_TreeListing/N: CCgnsNodeTree::Children, the listing with each child
//   checked before the library reads it;
// - BM_LibraryFieldInfos/N: the library's mid-level names of the fields:
//   cg_open (counter "open ms"), then cg_nfields and cg_field_info of every
//   field ("infos ms"), the time of both;
// - BM_LinkedLibraryListing/N, BM_LinkedChildListing/N: the same two
//   listings of a FlowSolution that is a CGNS link to that of another file
//   (the file of the run's count): the library's one call, and
//   CHdf5ChildListing::ListLinked, which walks the target the link leads to.
// Each run opens the file anew and releases the ids before the close
// (neither timed). The walk should cost at most about a tenth more than
// the library's one call. N: 1000, 10000, 100000 (MORVA_BENCH_FIELDS).
// Run by hand: build with -DMORVA_BENCH=ON, then
// build/bench/bench_CgnsChildListingBench.
#include "data/task/CReadProgress.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CCgnsNodeTree.h"
#include "io/cgns/file/CHdf5ChildListing.h"
#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/ManyFieldCgnsFiles.h"

#include "CBenchDataDir.h"
#include "WindowBenchRuns.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <benchmark/benchmark.h>
#include <cgns_io.h>
#include <cgnslib.h>

#include <algorithm>
#include <functional>
#include <vector>

namespace
{
constexpr const char *kSolution = "/Base/Zone/FlowSolution";

// The file of the run's count of fields, written once; empty, the run
// skipped, when it could not be.
QString File(benchmark::State &state)
{
    static CBenchDataDir data;
    const qint64 fields = state.range(0);
    const QString path = data.filePath(QStringLiteral("listing-%1.cgns").arg(fields));
    if (!QFile::exists(path) && !WriteManyFields(path, false, fields)) {
        state.SkipWithError("the file could not be written");
        return QString();
    }
    return path;
}

// The file whose FlowSolution links to that of File's, written once.
QString LinkedFile(benchmark::State &state)
{
    const QString target = File(state);
    if (target.isEmpty())
        return QString();
    const QString path = QFileInfo(target).absolutePath() + QStringLiteral("/linked-%1.cgns").arg(state.range(0));
    const QString named = QFileInfo(target).fileName();
    if (!QFile::exists(path) &&
        (!WriteManyFields(path, false, 1) || !CCgnsNodeEditor::LinkToFile(path, kSolution, named, kSolution))) {
        state.SkipWithError("the file could not be written");
        return QString();
    }
    return path;
}

// Times `list` of the solution's children in a file opened anew (File's
// unless `linked`); the ids it returns are released before the close.
void RunLibrary(benchmark::State &state, const std::function<std::vector<double>(int, double)> &list,
                bool linked = false)
{
    const QString path = linked ? LinkedFile(state) : File(state);
    if (path.isEmpty())
        return;
    QMutexLocker lock(&CGNSAccessMutex());
    for (auto _ : state) {
        int file = -1;
        double root = 0;
        double solution = 0;
        if (cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &file) != CG_OK ||
            cgio_get_root_id(file, &root) != CG_OK || cgio_get_node_id(file, root, kSolution, &solution) != CG_OK) {
            state.SkipWithError("the library did not open the file");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const std::vector<double> ids = list(file, solution);
        state.SetIterationTime(timer.nsecsElapsed() * 1e-9);
        state.counters["children"] = double(ids.size());
        for (const double id : ids)
            cgio_release_id(file, id);
        cgio_release_id(file, solution);
        cgio_close_file(file);
    }
}

// The library's listing in one call.
std::vector<double> LibraryListing(int file, double solution)
{
    int count = 0;
    cgio_number_children(file, solution, &count);
    std::vector<double> ids(static_cast<size_t>(std::max(count, 0)));
    int listed = 0;
    cgio_children_ids(file, solution, 1, count, &listed, ids.data());
    ids.resize(static_cast<size_t>(std::max(listed, 0)));
    return ids;
}

void BM_LibraryListing(benchmark::State &state)
{
    RunLibrary(state, LibraryListing);
}

void BM_LinkedLibraryListing(benchmark::State &state)
{
    RunLibrary(state, LibraryListing, true);
}

void BM_LibraryFirstChildren(benchmark::State &state)
{
    RunLibrary(state, [](int file, double solution) {
        std::vector<double> ids(CCgnsNodeTree::kFirstListing);
        int listed = 0;
        cgio_children_ids(file, solution, 1, CCgnsNodeTree::kFirstListing, &listed, ids.data());
        ids.resize(static_cast<size_t>(std::max(listed, 0)));
        return ids;
    });
}

// Times `walk` of the solution's children (File's, or the link's of
// LinkedFile), with the stretches between two looks, in a read's scope
// that never paints.
void RunWalk(benchmark::State &state, bool linked, const std::function<void(double, std::vector<double> &)> &walk)
{
    const CReadProgress scope(QStringLiteral("Listing"));
    const CReadProgress::CHold quiet;
    QElapsedTimer since;
    double longest = 0;
    double first = -1;
    const CReadProgress::LookHook before = CReadProgress::SetLookHook([&](qint64) {
        const double stretch = since.nsecsElapsed() * 1e-6;
        longest = std::max(longest, stretch);
        if (first < 0)
            first = stretch;
        since.restart();
        return false;
    });
    RunLibrary(
        state,
        [&](int, double solution) {
            std::vector<double> ids;
            first = -1;
            since.start();
            walk(solution, ids);
            longest = std::max(longest, since.nsecsElapsed() * 1e-6);
            return ids;
        },
        linked);
    CReadProgress::SetLookHook(before);
    state.counters["longest stretch ms"] = longest;
    state.counters["first stretch ms"] = first;
}

void BM_ChildListing(benchmark::State &state)
{
    RunWalk(state, false, [](double solution, std::vector<double> &ids) { CHdf5ChildListing::List(solution, ids); });
}

void BM_LinkedChildListing(benchmark::State &state)
{
    RunWalk(state, true,
            [](double solution, std::vector<double> &ids) { CHdf5ChildListing::ListLinked(solution, ids); });
}

void BM_TreeListing(benchmark::State &state)
{
    const QString path = File(state);
    if (path.isEmpty())
        return;
    for (auto _ : state) {
        CCgnsFile lock;
        CCgnsNodeTree tree;
        CCgnsNodeTree::SNode base, zone, solution;
        if (!tree.Open(QFile::encodeName(path)) || !tree.Child(tree.Root(), "Base", base) ||
            !tree.Child(base.id, "Zone", zone) || !tree.Child(zone.id, "FlowSolution", solution)) {
            state.SkipWithError("the tree did not open the file");
            return;
        }
        QElapsedTimer timer;
        timer.start();
        const size_t listed = tree.Children(solution.id).size();
        state.SetIterationTime(timer.nsecsElapsed() * 1e-9);
        state.counters["children"] = double(listed);
        tree.Close();
    }
}

void BM_LibraryFieldInfos(benchmark::State &state)
{
    const QString path = File(state);
    if (path.isEmpty())
        return;
    QMutexLocker lock(&CGNSAccessMutex());
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        int file = -1;
        if (cg_open(QFile::encodeName(path).constData(), CG_MODE_READ, &file) != CG_OK) {
            state.SkipWithError("the library did not open the file");
            return;
        }
        const double opened = timer.nsecsElapsed() * 1e-6;
        int count = 0;
        bool read = cg_nfields(file, 1, 1, 1, &count) == CG_OK;
        for (int f = 1; read && f <= count; ++f) {
            CGNS_ENUMT(DataType_t) type = CGNS_ENUMV(DataTypeNull);
            char name[CGIO_MAX_NAME_LENGTH + 1] = {};
            read = cg_field_info(file, 1, 1, 1, f, &type, name) == CG_OK;
        }
        const double total = timer.nsecsElapsed() * 1e-6;
        state.SetIterationTime(total * 1e-3);
        state.counters["open ms"] = opened;
        state.counters["infos ms"] = total - opened;
        state.counters["children"] = count;
        cg_close(file);
        if (!read) {
            state.SkipWithError("the library did not read the fields");
            return;
        }
    }
}

} // namespace

int main(int argc, char **argv)
{
    // The read's scope lives on the application's thread.
    QCoreApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    for (const qint64 fields : BenchCounts("MORVA_BENCH_FIELDS", {1000, 10000, 100000})) {
        for (const auto &bench : {std::make_pair("BM_LibraryListing", &BM_LibraryListing),
                                  std::make_pair("BM_LibraryFirstChildren", &BM_LibraryFirstChildren),
                                  std::make_pair("BM_ChildListing", &BM_ChildListing),
                                  std::make_pair("BM_TreeListing", &BM_TreeListing),
                                  std::make_pair("BM_LibraryFieldInfos", &BM_LibraryFieldInfos),
                                  std::make_pair("BM_LinkedLibraryListing", &BM_LinkedLibraryListing),
                                  std::make_pair("BM_LinkedChildListing", &BM_LinkedChildListing)})
            benchmark::RegisterBenchmark(bench.first, bench.second)
                ->Arg(fields)
                ->UseManualTime()
                ->Unit(benchmark::kMillisecond)
                ->Iterations(3);
    }
    benchmark::RunSpecifiedBenchmarks();
    return 0;
}
