// The iso-surface of a node scalar over a zone of 56^3 x 6 (about 1 M)
// tetrahedra by angle-ordered fans of the element crossings, beside VTK's
// vtkContourFilter on the same nodes, tetrahedra and values (written by this
// benchmark as raw arrays, read by Debian's /usr/bin/python3 with
// python3-vtk9; filter update only), in triangles per second.
// Run by hand: build with -DMORVA_BENCH=ON, then build/bench/bench_UnstructuredIsoSurfaceBench.

#include "data/solution/CUnstructredSolution.h"
#include "selection/extraction/IsoSurfaceExtraction.h"

#include "CBenchDataDir.h"
#include "ChildProcess.h"
#include "PageFaults.h"
#include "TetrahedralLatticeZone.h"
#include "VtkPython.h"

#include <QFile>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <vector>

namespace {

// Gives 57^3 = 185,193 nodes and 6 * 56^3 = 1,053,696 tetrahedra. The 28 in Scalar is half this
// number, so the two must change together to keep the surface centred.
constexpr qint64 kCubes = 56;
// Both sides cut at this value: the extraction takes it directly, the script as its fifth
// argument. With the 10 in Scalar it puts the surface where distance plus wave is 18, so 17 to 19
// from the centre, closed well inside the zone.
constexpr double kIsoValue = 28.0;

// Each coordinate is shifted by at most 0.1 of the unit spacing, by a sine of another index, so
// the cells are no longer regular but keep their order: node (0, 5, 0) lands at x = 0.1 *
// sin(1.5), about 0.0997.
DVector3D Place(qint64 i, qint64 j, qint64 k)
{
    return DVector3D{i + 0.1 * std::sin(0.3 * j), j + 0.1 * std::sin(0.3 * k), k + 0.1 * std::sin(0.3 * i)};
}

// Distance from the zone's centre, rippled by at most 1 either way, plus 10.
double Scalar(const DVector3D &p)
{
    const DVector3D d = p - DVector3D{28, 28, 28};
    return d.Length() + std::sin(0.4 * p.x) * std::cos(0.3 * p.y) + 10.0;
}

// Node values held in memory.
class CBenchNodeValues : public CUnstructredSolution
{
public:
    explicit CBenchNodeValues(std::vector<double> values) : m_values(std::move(values))
    {
        // The count comes from the member, since the parameter has already been moved from.
        SetNodeCount(qint64(m_values.size()));
    }
    void Dispose() override {}
    // The scalar is repeated in all three components, so a caller reading any one of them gets the
    // node's value.
    DVector3D GetVector(const qint64 &index) override
    {
        const double v = GetValue(index);
        return DVector3D{v, v, v};
    }
    double GetVectorInto(const qint64 &index, DVector3D &out) override
    {
        out = GetVector(index);
        return out.x;
    }
    double GetValue(const qint64 &index) override
    {
        // An index outside the array yields 0.0 instead of reading past its end.
        return index >= 0 && index < qint64(m_values.size()) ? m_values[size_t(index)] : 0.0;
    }
    double GetValueForNode(const qint64 &index, IGrid *) override { return GetValue(index); }

private:
    std::vector<double> m_values;
};

// Prints exactly two lines, the triangle count and then the best time in milliseconds; SScene
// reads them by position.
const char *kVtkScript = R"(
grid = tetrahedra(sys.argv[1], sys.argv[2])
scalars = numpy_support.numpy_to_vtk(np.fromfile(sys.argv[3], dtype='<f8'), deep=True)
scalars.SetName('s')
grid.GetPointData().SetScalars(scalars)
contour = vtk.vtkContourFilter()
contour.SetInputData(grid)
contour.SetValue(0, float(sys.argv[5]))
contour.ComputeNormalsOff()
contour.ComputeScalarsOff()
best = best_update_ms(contour, int(sys.argv[4]))
print(contour.GetOutput().GetNumberOfCells())
print(best)
)";

// The zone and its values are written by a child process, then the zone is
// loaded by its own load and the values read from their file, so that this
// process's heap holds what the application's does after opening them.
struct SScene
{
    std::unique_ptr<CGridCGNS> zone = std::make_unique<CGridCGNS>();
    std::unique_ptr<CBenchNodeValues> values;
    // Stays negative when VTK gave no time, which makes the benchmark leave out the comparison.
    double vtkMilliseconds = -1.0;
    double vtkTriangles = 0.0;

    SScene()
    {
        const CBenchDataDir dir;
        const QString path = dir.filePath(QStringLiteral("iso-zone.cgns"));
        const QString files[3] = {dir.filePath(QStringLiteral("iso-nodes.raw")),
                                  dir.filePath(QStringLiteral("iso-tets.raw")),
                                  dir.filePath(QStringLiteral("iso-values.raw"))};
        const bool written = RunInChildProcess([&] {
            std::unique_ptr<CGridCGNS> made = MakeTetrahedralLatticeZone(kCubes, Place);
            std::vector<double> xyz, s;
            std::vector<qint64> tets;
            TetrahedralLatticeArrays(*made, xyz, tets);
            // Steps one node, three doubles, at a time, so values follow node order: xyz[3] to
            // xyz[5] give s[1].
            for (size_t n = 0; n < xyz.size(); n += 3)
                s.push_back(Scalar(DVector3D{xyz[n], xyz[n + 1], xyz[n + 2]}));
            WriteRawFile(files[0], xyz.data(), xyz.size() * 8);
            WriteRawFile(files[1], tets.data(), tets.size() * 8);
            WriteRawFile(files[2], s.data(), s.size() * 8);
            return WriteTetrahedralZoneFile(*made, path);
        });
        zone->Init(path, 1, IVector3D{1, 1, 1}, IVector3D{1, 1, 1}, false);
        QFile file(files[2]);
        // The load is tried only after the child reports success, and the values file is opened
        // only after the load.
        if (!written || zone->Load() != 0 || !file.open(QIODevice::ReadOnly))
            qFatal("the iso-surface zone could not be written and loaded (%s)", qPrintable(path));
        std::vector<double> s(size_t(zone->GetNodeCount()));
        file.read(reinterpret_cast<char *>(s.data()), qint64(s.size() * sizeof(double)));
        values = std::make_unique<CBenchNodeValues>(std::move(s));
        const QList<QByteArray> lines =
            RunVtkScript(kVtkScript, {files[0], files[1], files[2], QStringLiteral("3"), QString::number(kIsoValue)},
                         600000);
        // Without VTK's output the scene is still usable and the extraction is timed alone.
        if (lines.isEmpty())
            return;
        vtkTriangles = lines.value(0).toDouble();
        vtkMilliseconds = lines.size() == 2 ? lines[1].toDouble() : -1.0;
        std::fprintf(stderr, "VTK vtkContourFilter: %.0f triangles; best %.2f ms\n", vtkTriangles, vtkMilliseconds);
    }
};

void BM_TetrahedralIsoSurface(benchmark::State &state)
{
    // Built on the first call and kept, so repeated calls by the library neither write the zone
    // nor run VTK again.
    static SScene scene;
    SIsoSurfaceResult result;
    double seconds = 0.0;
    const CPageFaultCount faults;
    for (auto _ : state) {
        result.Clear();
        // This clock spans the extraction alone; the library's own time also includes the
        // clearing.
        const auto start = std::chrono::steady_clock::now();
        ExtractUnstructuredIso(*scene.zone, *scene.values, kIsoValue, result);
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    faults.Report(state);
    // The mean over all iterations, set below against VTK's best run.
    const double milliseconds = 1000.0 * seconds / double(state.iterations());
    // Three consecutive vertices make one triangle.
    const double triangles = double(result.vertices.size() / 3);
    state.counters["triangles"] = triangles;
    state.counters["MORVA_tri_per_s"] = triangles / (milliseconds / 1000.0);
    if (scene.vtkMilliseconds > 0.0) {
        // Triangles per millisecond on each side: 100 in 2 ms against 80 in 4 ms is 50 / 20 = 2.5.
        const double ratio = triangles / milliseconds / (scene.vtkTriangles / scene.vtkMilliseconds);
        state.counters["MORVA/VTK"] = ratio;
        std::fprintf(stderr, "tetrahedral iso-surface: MORVA %.0f triangles in %.2f ms, VTK %.0f in %.2f ms, "
                             "MORVA %.2fx VTK in triangles per second (goal 1.5x)\n",
                     triangles, milliseconds, scene.vtkTriangles, scene.vtkMilliseconds, ratio);
    }
}
BENCHMARK(BM_TetrahedralIsoSurface)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace
