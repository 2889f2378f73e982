// Reading a binary STL file of two million triangles with vertex merging,
// as the module imports it for the user (the geometry import of a PLOT3D
// simulation: the file chosen, read behind the busy dialog, its item and
// selectables made and the views fitted) and through the reader alone,
// beside a plain sequential read of the same file as the baseline and the
// true ceiling: the same bytes read on all cores into new memory. The merge
// may add what a hash of the file's corners costs: each core puts its slice
// of the corners, by their exact coordinates, into a table of its own.
#include "core/simulation/CSimulationManager.h"
#include "data/gradients/ParallelChunks.h"
#include "io/stl/StlGeometryImport.h"
#include "io/stl/StlReader.h"
#include "modules/structured/model/CPlot3DSimulation.h"

#include "BenchApplication.h"
#include "CBenchDataDir.h"
#include "CRecordedAnswers.h"
#include "ChildProcess.h"
#include "PageFaults.h"
#include "ParallelFileRead.h"
#include "SequentialFileRead.h"
#include "SimulationDataFetch.h"

#include <QFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <functional>
#include <vector>

namespace
{
constexpr int kQuadsPerSide = 1000; // 2 * 1000 * 1000 triangles

void AppendFloat(std::vector<char> &bytes, float value)
{
    quint32 bits;
    std::memcpy(&bits, &value, sizeof(bits));
    char le[4];
    qToLittleEndian(bits, le);
    bytes.insert(bytes.end(), le, le + 4);
}

void AppendPoint(std::vector<char> &bytes, float x, float y, float z)
{
    AppendFloat(bytes, x);
    AppendFloat(bytes, y);
    AppendFloat(bytes, z);
}

// A wavy height field, two triangles per quad, so that every inner corner
// appears six times in the file.
class CGeneratedStl
{
public:
    // Written by a child process, so that the buffers made to write it never
    // enter this process's heap.
    CGeneratedStl()
    {
        m_Path = m_Dir.filePath(QStringLiteral("surface.stl"));
        m_bReady = RunInChildProcess([this] { return Write(); });
    }

    bool IsReady() const { return m_bReady; }
    const QString &Path() const { return m_Path; }

private:
    bool Write() const
    {
        QFile file(m_Path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        const quint32 count = 2u * kQuadsPerSide * kQuadsPerSide;
        std::vector<char> bytes(80, '\0');
        char le[4];
        qToLittleEndian(count, le);
        bytes.insert(bytes.end(), le, le + 4);
        const auto height = [](int i, int j) {
            return static_cast<float>(0.05 * std::sin(0.01 * i) * std::cos(0.013 * j));
        };
        for (int j = 0; j < kQuadsPerSide; ++j) {
            for (int i = 0; i < kQuadsPerSide; ++i) {
                const float x0 = static_cast<float>(i) / kQuadsPerSide;
                const float x1 = static_cast<float>(i + 1) / kQuadsPerSide;
                const float y0 = static_cast<float>(j) / kQuadsPerSide;
                const float y1 = static_cast<float>(j + 1) / kQuadsPerSide;
                const float corners[2][3][3] = {
                    {{x0, y0, height(i, j)}, {x1, y0, height(i + 1, j)}, {x1, y1, height(i + 1, j + 1)}},
                    {{x0, y0, height(i, j)}, {x1, y1, height(i + 1, j + 1)}, {x0, y1, height(i, j + 1)}}};
                for (const auto &triangle : corners) {
                    AppendPoint(bytes, 0.0f, 0.0f, 1.0f);
                    for (const auto &p : triangle)
                        AppendPoint(bytes, p[0], p[1], p[2]);
                    bytes.push_back('\0');
                    bytes.push_back('\0');
                }
            }
            file.write(bytes.data(), static_cast<qint64>(bytes.size()));
            bytes.clear();
        }
        return file.error() == QFileDevice::NoError;
    }

    CBenchDataDir m_Dir;
    QString m_Path;
    bool m_bReady = false;
};

const CGeneratedStl &GeneratedFile()
{
    static const CGeneratedStl file;
    return file;
}

void BM_PlainRead(benchmark::State &state)
{
    const CGeneratedStl &generated = GeneratedFile();
    if (!generated.IsReady()) {
        state.SkipWithError("could not write the STL file");
        return;
    }
    std::vector<char> buffer(1 << 20);
    qint64 total = 0;
    for (auto _ : state) {
        QFile file(generated.Path());
        if (!file.open(QIODevice::ReadOnly)) {
            state.SkipWithError("could not open the STL file");
            return;
        }
        qint64 got = 0;
        total = 0;
        while ((got = file.read(buffer.data(), static_cast<qint64>(buffer.size()))) > 0)
            total += got;
        benchmark::DoNotOptimize(total);
    }
    state.SetBytesProcessed(state.iterations() * total);
}

void BM_ReadStlWithMerging(benchmark::State &state)
{
    const CGeneratedStl &generated = GeneratedFile();
    if (!generated.IsReady()) {
        state.SkipWithError("could not write the STL file");
        return;
    }
    const qint64 size = QFile(generated.Path()).size();
    const CPageFaultCount faults;
    for (auto _ : state) {
        StlReadResult result;
        if (!ReadStl(result, generated.Path())) {
            state.SkipWithError(result.Error.toUtf8().constData());
            return;
        }
        state.counters["vertices"] = static_cast<double>(result.Mesh.Vertices.size());
        benchmark::DoNotOptimize(result.Mesh.Indices.constData());
    }
    faults.Report(state);
    state.SetBytesProcessed(state.iterations() * size);
}

void BM_ParallelFreshRead(benchmark::State &state)
{
    const CGeneratedStl &generated = GeneratedFile();
    if (!generated.IsReady()) {
        state.SkipWithError("could not write the STL file");
        return;
    }
    ParallelFreshFileRead(state, generated.Path());
}

// The corners of the file as floats, read once.
const std::vector<float> &CornerFloats()
{
    static const std::vector<float> floats = [] {
        std::vector<float> values;
        QFile file(GeneratedFile().Path());
        if (!file.open(QIODevice::ReadOnly))
            return values;
        const QByteArray bytes = file.readAll();
        const qint64 triangles = (bytes.size() - 84) / 50;
        values.reserve(static_cast<size_t>(triangles * 9));
        for (qint64 t = 0; t < triangles; ++t) {
            const char *record = bytes.constData() + 84 + t * 50 + 12;
            for (int f = 0; f < 9; ++f) {
                const quint32 bits = qFromLittleEndian<quint32>(record + 4 * f);
                float value;
                std::memcpy(&value, &bits, sizeof(value));
                values.push_back(value);
            }
        }
        return values;
    }();
    return floats;
}

// The allowance: each core's slice of the corners put into an
// open-addressing table of its own by their exact coordinates; the number
// of distinct corners the tables hold.
qint64 HashCornersOnAllCores(const std::vector<float> &floats)
{
    struct SSlot
    {
        quint64 xy = 0;
        quint32 z = 0;
        qint32 index = -1;
    };
    std::atomic<qint64> distinct{0};
    RunChunks(SplitForAllCores(static_cast<qint64>(floats.size() / 3), 4096), [&](qint64 first, qint64 end) {
        size_t capacity = 16;
        while (capacity < static_cast<size_t>(end - first) * 2)
            capacity *= 2;
        std::vector<SSlot> table(capacity);
        qint64 count = 0;
        for (qint64 c = first; c < end; ++c) {
            quint32 bits[3];
            std::memcpy(bits, floats.data() + 3 * c, sizeof(bits));
            const quint64 xy = (quint64(bits[0]) << 32) | bits[1];
            quint64 h = (xy ^ (quint64(bits[2]) * 0x9E3779B97F4A7C15ULL)) * 0xBF58476D1CE4E5B9ULL;
            h ^= h >> 31;
            size_t slot = static_cast<size_t>(h) & (capacity - 1);
            while (table[slot].index >= 0 && !(table[slot].xy == xy && table[slot].z == bits[2]))
                slot = (slot + 1) & (capacity - 1);
            if (table[slot].index < 0)
                table[slot] = SSlot{xy, bits[2], static_cast<qint32>(count++)};
        }
        distinct += count;
    });
    return distinct;
}

void BM_HashStlCorners(benchmark::State &state)
{
    const std::vector<float> &floats = CornerFloats();
    if (floats.empty()) {
        state.SkipWithError("could not read the STL file");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(HashCornersOnAllCores(floats));
    state.counters["threads"] = UsableThreadCount();
}

// An operation on the file (read, and release untimed after it) against
// the ceiling, with the hash of the corners as the merge's allowance.
void AgainstCeilingAndHash(benchmark::State &state, const std::function<bool(const QString &)> &read,
                           const std::function<void()> &release = {})
{
    const CGeneratedStl &generated = GeneratedFile();
    const std::vector<float> &floats = CornerFloats();
    if (!generated.IsReady() || floats.empty()) {
        state.SkipWithError("could not write the STL file");
        return;
    }
    ReaderAgainstCeiling(
        state, QStringList{generated.Path()}, [&] { return read(generated.Path()); }, release,
        [&] { benchmark::DoNotOptimize(HashCornersOnAllCores(floats)); });
}

void BM_ReadStlWithMergingAgainstCeiling(benchmark::State &state)
{
    AgainstCeilingAndHash(state, [](const QString &path) {
        StlReadResult result;
        const bool read = ReadStl(result, path);
        benchmark::DoNotOptimize(result.Mesh.Indices.constData());
        return read;
    });
}

// Answers the file dialog with the one file.
class CChosenFile : public CRecordedAnswers
{
public:
    explicit CChosenFile(const QString &path) : m_Path(path) {}

protected:
    QStringList ShowFileDialog(FileDialogKind, QWidget *, const QString &, const QString &, const QString &) override
    {
        return {m_Path};
    }

private:
    QString m_Path;
};

// The module's import into an empty PLOT3D simulation of view 1. The
// simulation is closed untimed.
void BM_ImportStlGeometryAgainstCeiling(benchmark::State &state)
{
    EnsureBenchApplication();
    CChosenFile answers(GeneratedFile().Path());
    qint64 simulationId = -1;
    AgainstCeilingAndHash(
        state,
        [&](const QString &) {
            auto *simulation = new CPlot3DSimulation();
            simulationId = CSimulationManager::Instance()->AddSimulation(simulation, 1);
            ImportStlGeometry(simulation, 1, 1);
            return simulation->GetItemCount() == 1 && answers.TakeBoxes().isEmpty();
        },
        [&] { DiscardSimulation(simulationId); });
}

} // namespace

BENCHMARK(BM_ImportStlGeometryAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
BENCHMARK(BM_HashStlCorners)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_PlainRead)->Unit(benchmark::kMillisecond);

void BM_FreshRead(benchmark::State &state)
{
    const CGeneratedStl &generated = GeneratedFile();
    if (!generated.IsReady()) {
        state.SkipWithError("could not write the STL file");
        return;
    }
    FreshFileRead(state, generated.Path());
}
BENCHMARK(BM_FreshRead)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReadStlWithMerging)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ParallelFreshRead)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BM_ReadStlWithMergingAgainstCeiling)->Unit(benchmark::kMillisecond)->MinTime(2.0)->UseRealTime();
