// Kelvo's AnalyzeFolder of a folder holding one CGNS file whose one zone
// has many boundaries, as Analyze... -> CGNS reads it: a hexahedron with
// 10,000 or 100,000 one-face boundary sections before its MIXED cell
// section, or with as many boundary conditions, each over one face of a
// QUAD_4 section of that many faces (the library writes one of them, whose
// HDF5 group is then copied). Beside it, opening the file and
// listing the zone's children once with CCgnsFile. The caches are emptied
// before each run; one run of each.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_CgnsManyBoundariesBench.

#include "core/simulation/CSimulationManager.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/gridio/CGridIO.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "CgnsFileTiming.h"
#include "PageFaults.h"

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutexLocker>

#include <hdf5.h>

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

// A section "s0" of one face, then the hexahedron in a MIXED section.
Writer::SZone OneSection()
{
    Writer::SZone zone = Writer::Hexahedron();
    zone.sections = {Writer::SSection{"s0", CgnsQuad4, 1, Face(0)},
                     Writer::SSection{"Cells", CgnsMixed, 1, {CgnsHexa8, 1, 2, 3, 4, 5, 6, 7, 8}}};
    zone.cellCount = 1;
    return zone;
}

// The hexahedron, a QUAD_4 section of `count` faces and a condition "b0"
// over its first.
Writer::SZone FacesAndOneCondition(qint64 count)
{
    Writer::SZone zone = Writer::Hexahedron();
    std::vector<qint64> faces;
    for (qint64 n = 0; n < count; ++n) {
        const std::vector<qint64> face = Face(n);
        faces.insert(faces.end(), face.begin(), face.end());
    }
    zone.sections.push_back(Writer::SSection{"Faces", CgnsQuad4, count, faces});
    zone.boundaryConditions = {
        CCgnsWriter::SBoundaryCondition{"b0", CCgnsFile::kPointRange, CCgnsFile::kLocationFaceCenter, {2, 2}}};
    zone.cellCount = 1;
    return zone;
}

// Copies the HDF5 group of a CGNS node to a sibling named `name`, whose
// node name (its "name" attribute) it becomes: the library takes minutes
// to write 100,000 sibling nodes, checking each new name against all.
bool CopyNode(hid_t file, const QByteArray &parent, const QByteArray &from, const QByteArray &name)
{
    const QByteArray to = parent + '/' + name;
    if (H5Ocopy(file, (parent + '/' + from).constData(), file, to.constData(), H5P_DEFAULT, H5P_DEFAULT) < 0)
        return false;
    const hid_t group = H5Gopen2(file, to.constData(), H5P_DEFAULT);
    if (group < 0)
        return false;
    bool written = false;
    const hid_t attribute = H5Aopen(group, "name", H5P_DEFAULT);
    if (attribute >= 0) {
        const hid_t type = H5Aget_type(attribute);
        QByteArray text(int(H5Tget_size(type)), '\0');
        text.replace(0, qMin(name.size(), text.size()), name.left(text.size()));
        written = H5Awrite(attribute, type, text.constData()) >= 0;
        H5Tclose(type);
        H5Aclose(attribute);
    }
    H5Gclose(group);
    return written;
}

// Makes the file's one boundary section or condition `count` of them: the
// sections "s<n>" before the MIXED cell section (moved last as "Fluid"),
// or the conditions "b<n>" over face n + 2 each.
bool Multiply(const QString &path, bool sections, qint64 count)
{
    const hid_t file = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    const QByteArray parent = sections ? "/Base/Zone" : "/Base/Zone/ZoneBC";
    bool made = true;
    for (qint64 n = 1; made && n < count; ++n) {
        const QByteArray name = (sections ? "s" : "b") + QByteArray::number(n);
        made = CopyNode(file, parent, sections ? "s0" : "b0", name);
        if (made && !sections) {
            const hid_t range = H5Dopen2(file, (parent + '/' + name + "/PointRange/ data").constData(), H5P_DEFAULT);
            const qint32 faces[2] = {qint32(n + 2), qint32(n + 2)};
            made = range >= 0 && H5Dwrite(range, H5T_NATIVE_INT32, H5S_ALL, H5S_ALL, H5P_DEFAULT, faces) >= 0;
            if (range >= 0)
                H5Dclose(range);
        }
    }
    if (made && sections)
        made = CopyNode(file, parent, "Cells", "Fluid") && H5Ldelete(file, "/Base/Zone/Cells", H5P_DEFAULT) >= 0;
    return H5Fclose(file) >= 0 && made;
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
    const QString file = path + "/flow.cgns";
    // Written by a child, so that the writer's buffers never enter this heap.
    const bool made = RunInChildProcess([&path, &file, sections, count] {
        const Writer::SZone zone = sections ? OneSection() : FacesAndOneCondition(count);
        if (!QDir().mkpath(path) || !Writer::Write(file, Writer::WithField(zone, "Pressure", 2)))
            return false;
        QMutexLocker lock(&CGNSAccessMutex());
        return Multiply(file, sections, count);
    });
    if (!made)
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
    qint64 faults = 0;
    for (auto _ : state) {
        ForgetCgnsCaches();
        floor = OpenAndList(folder + "/flow.cgns");
        ForgetCgnsCaches();
        auto *simulation = new CKelvoSimulation();
        CSimulationManager *simulations = CSimulationManager::Instance();
        const qint64 id = simulations->AddSimulation(simulation, -1);
        const qint64 faultsBefore = MinorPageFaults();
        QElapsedTimer timer;
        timer.start();
        const bool analysed = simulation->AnalyzeFolder(folder, false);
        seconds = timer.nsecsElapsed() * 1e-9;
        faults = MinorPageFaults() - faultsBefore;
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
    std::printf("AnalyzeFolder of one zone with %lld boundary %s (%.1f MB, %lld block, %d boxes): %.3f s, %lld page "
                "faults; opening and listing the zone: %.3f s\n",
                static_cast<long long>(count), sections ? "sections" : "conditions",
                QFileInfo(folder + "/flow.cgns").size() / 1e6, static_cast<long long>(blocks),
                int(answers.TakeBoxes().size()), seconds, static_cast<long long>(faults), floor);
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
