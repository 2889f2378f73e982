// Reading a binary STL file of two million triangles with vertex merging,
// beside a plain sequential read of the same file as the baseline and the
// true ceiling: the same bytes read on all cores into new memory.
#include "io/stl/StlReader.h"

#include "CBenchDataDir.h"
#include "ParallelFileRead.h"
#include "SequentialFileRead.h"

#include <QFile>
#include <QtEndian>

#include <benchmark/benchmark.h>

#include <cmath>
#include <cstring>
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
    CGeneratedStl()
    {
        m_Path = m_Dir.filePath(QStringLiteral("surface.stl"));
        QFile file(m_Path);
        if (!file.open(QIODevice::WriteOnly))
            return;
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
        m_bReady = file.error() == QFileDevice::NoError;
    }

    bool IsReady() const { return m_bReady; }
    const QString &Path() const { return m_Path; }

private:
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
    for (auto _ : state) {
        StlReadResult result;
        if (!ReadStl(result, generated.Path())) {
            state.SkipWithError(result.Error.toUtf8().constData());
            return;
        }
        state.counters["vertices"] = static_cast<double>(result.Mesh.Vertices.size());
        benchmark::DoNotOptimize(result.Mesh.Indices.constData());
    }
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

void BM_ReadStlWithMergingAgainstCeiling(benchmark::State &state)
{
    const CGeneratedStl &generated = GeneratedFile();
    if (!generated.IsReady()) {
        state.SkipWithError("could not write the STL file");
        return;
    }
    ReaderAgainstCeiling(state, generated.Path(), [&generated] {
        StlReadResult result;
        const bool read = ReadStl(result, generated.Path());
        benchmark::DoNotOptimize(result.Mesh.Indices.constData());
        return read;
    });
}
} // namespace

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
BENCHMARK(BM_ReadStlWithMergingAgainstCeiling)->Unit(benchmark::kMillisecond)->UseRealTime();
