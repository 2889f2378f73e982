#include "io/stl/CStlParallelMesh.h"

#include "data/gradients/ParallelChunks.h"
#include "foundation/LargeArrayAdvice.h"

#include <QFile>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <type_traits>

namespace
{
constexpr qint64 kRecordSize = 50;
constexpr qint64 kRecordsPerRead = 4096;
constexpr qint64 kTrianglesPerChunk = 16384;
// Lattice cells fit 21 bits per axis in a packed key.
constexpr int kCellBits = 21;
constexpr qint64 kCellLimit = qint64{1} << kCellBits;
// Buckets by the top bits of the key hash.
constexpr int kBucketBits = 10;
constexpr size_t kBuckets = size_t{1} << kBucketBits;
constexpr quint64 kNoKey = ~quint64{0};

float LittleEndianFloat(const char *bytes)
{
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

quint64 Mix(quint64 key)
{
    key ^= key >> 33;
    key *= 0xFF51AFD7ED558CCDULL;
    key ^= key >> 33;
    key *= 0xC4CEB9FE1A85EC53ULL;
    key ^= key >> 33;
    return key;
}

template <typename T>
std::unique_ptr<T[]> Unfilled(size_t count)
{
    std::unique_ptr<T[]> array(new T[std::max<size_t>(count, 1)]);
    AdviseLargeArray(array.get(), count * sizeof(T));
    return array;
}

// A vector of count entries left as allocated, advised onto huge pages, for
// tasks that write every entry: its pages are faulted in by them on all
// cores instead of being cleared on this thread first.
template <typename T>
QVector<T> UnfilledVector(qint64 count)
{
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "entries are written, never constructed");
    if (count <= 0)
        return QVector<T>();
    QTypedArrayData<T> *data = QTypedArrayData<T>::allocate(static_cast<size_t>(count));
    if (data == nullptr)
        throw std::bad_alloc();
    data->size = static_cast<int>(count);
    AdviseLargeArray(data->data(), static_cast<size_t>(count) * sizeof(T));
    return QVector<T>(QArrayDataPointerRef<T>{data});
}

// A slot of the open-addressing table of one bucket's keys and the first
// corner of each; entries of another bucket's stamp are empty, so that the
// table is cleared only when it grows.
struct SFirstSlot
{
    quint64 key = 0;
    qint32 corner = -1;
    quint32 stamp = 0;
};

// The table of one bucket range's task, and per corner chunk how many first
// corners the task met.
struct SFirstTable
{
    std::vector<SFirstSlot> entries;
    std::vector<qint64> firsts;
};

// Sets index[corner] of the corners of one bucket, given as runs in corner
// order, to the first of them with the same key.
void FirstCorners(const std::vector<std::pair<const quint64 *, const qint32 *>> &runs,
                  const std::vector<qint64> &runLengths, quint32 stamp, qint64 cornersPerChunk, SFirstTable &table,
                  qint32 *index)
{
    std::vector<SFirstSlot> &entries = table.entries;
    size_t mask = entries.size() - 1;
    size_t used = 0;
    for (size_t run = 0; run < runs.size(); ++run) {
        const quint64 *keys = runs[run].first;
        const qint32 *corners = runs[run].second;
        for (qint64 at = 0; at < runLengths[run]; ++at) {
            const quint64 key = keys[at];
            size_t slot = static_cast<size_t>(Mix(key)) & mask;
            while (entries[slot].stamp == stamp && entries[slot].key != key)
                slot = (slot + 1) & mask;
            if (entries[slot].stamp == stamp) {
                index[corners[at]] = entries[slot].corner;
                continue;
            }
            entries[slot] = SFirstSlot{key, corners[at], stamp};
            index[corners[at]] = corners[at];
            ++table.firsts[static_cast<size_t>(corners[at] / cornersPerChunk)];
            if (2 * ++used <= entries.size())
                continue;
            std::vector<SFirstSlot> grown(2 * entries.size());
            mask = grown.size() - 1;
            for (const SFirstSlot &entry : entries) {
                if (entry.stamp != stamp)
                    continue;
                size_t to = static_cast<size_t>(Mix(entry.key)) & mask;
                while (grown[to].stamp == stamp)
                    to = (to + 1) & mask;
                grown[to] = entry;
            }
            entries.swap(grown);
        }
    }
}

} // namespace

bool CStlParallelMesh::ReadRecords(const QString &path, qint64 offset, quint32 count, QString &error)
{
    m_triangles = 0;
    m_floats.reset();
    m_chunks.clear();
    const qint64 bytes = QFile(path).size() - offset;
    // What the file holds; a shorter file is refused where it ends.
    const qint64 present = std::min<qint64>(count, std::max<qint64>(bytes, 0) / kRecordSize);
    std::unique_ptr<float[]> floats = Unfilled<float>(static_cast<size_t>(9 * present));
    const Chunks chunks = SplitForAllCores(present, kTrianglesPerChunk);
    std::vector<std::vector<char>> buffers(chunks.size(), std::vector<char>(kRecordsPerRead * kRecordSize));
    // Per chunk: the first triangle not finite and where the file ended.
    std::vector<qint64> invalid(chunks.size(), -1), ended(chunks.size(), -1);
    std::vector<DVector3D> chunkLo(chunks.size()), chunkHi(chunks.size());
    RunIndexed(chunks.size(), [&](size_t c) {
        QFile file(path);
        qint64 done = chunks[c].first;
        const qint64 end = chunks[c].second;
        if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered) || !file.seek(offset + done * kRecordSize)) {
            ended[c] = done;
            return;
        }
        char *buffer = buffers[c].data();
        DVector3D lo, hi;
        const auto keepBounds = [&] {
            chunkLo[c] = lo;
            chunkHi[c] = hi;
        };
        while (done < end) {
            const qint64 wanted = std::min(end - done, kRecordsPerRead) * kRecordSize;
            qint64 got = 0;
            while (got < wanted) {
                const qint64 read = file.read(buffer + got, wanted - got);
                if (read <= 0)
                    break;
                got += read;
            }
            const qint64 records = got / kRecordSize;
            float *out = floats.get() + 9 * done;
            for (qint64 r = 0; r < records; ++r) {
                const char *record = buffer + r * kRecordSize + 12;
                bool finite = true;
                for (int v = 0; v < 9; ++v) {
                    out[v] = LittleEndianFloat(record + 4 * v);
                    finite = finite && std::isfinite(out[v]);
                }
                if (!finite) {
                    invalid[c] = done + r;
                    return;
                }
                out += 9;
            }
            // Bounds in corner order, ties keeping the earlier corner.
            const float *in = floats.get() + 9 * done;
            if (done == chunks[c].first && records > 0)
                lo = hi = DVector3D::FromFloat(in[0], in[1], in[2]);
            for (const float *p = in; p != in + 9 * records; p += 3) {
                lo = DVector3D{std::min<double>(lo.x, p[0]), std::min<double>(lo.y, p[1]),
                               std::min<double>(lo.z, p[2])};
                hi = DVector3D{std::max<double>(hi.x, p[0]), std::max<double>(hi.y, p[1]),
                               std::max<double>(hi.z, p[2])};
            }
            if (got < wanted) {
                ended[c] = done + records;
                return;
            }
            done += records;
        }
        keepBounds();
    });
    qint64 firstInvalid = -1;
    qint64 end = present < count ? present : -1;
    for (size_t c = 0; c < chunks.size(); ++c) {
        if (firstInvalid < 0 && invalid[c] >= 0)
            firstInvalid = invalid[c];
        if (ended[c] >= 0 && (end < 0 || ended[c] < end))
            end = ended[c];
    }
    if (firstInvalid >= 0 && (end < 0 || firstInvalid < end)) {
        error = QStringLiteral("Invalid vertex coordinates in binary STL at triangle %1").arg(firstInvalid);
        return false;
    }
    if (end >= 0) {
        error = QStringLiteral("Truncated binary STL at triangle %1 of %2").arg(end).arg(count);
        return false;
    }
    m_floats = std::move(floats);
    m_triangles = present;
    m_chunks = chunks;
    m_chunkLo = std::move(chunkLo);
    m_chunkHi = std::move(chunkHi);
    return true;
}

bool CStlParallelMesh::BuildMesh(StlMesh &mesh) const
{
    if (m_triangles == 0) {
        mesh.Vertices.clear();
        mesh.Indices.clear();
        mesh.Normals.clear();
        mesh.BoundsMin = DVector3D::Zero();
        mesh.BoundsMax = DVector3D::Zero();
        return true;
    }
    const qint64 corners = 3 * m_triangles;
    const Chunks &chunks = m_chunks;
    const size_t chunkCount = chunks.size();
    // The chunks' bounds in chunk order, ties keeping the earlier corner.
    DVector3D lo = m_chunkLo[0];
    DVector3D hi = m_chunkHi[0];
    for (size_t c = 0; c < chunkCount; ++c) {
        const DVector3D &p = m_chunkLo[c];
        const DVector3D &q = m_chunkHi[c];
        lo = DVector3D{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = DVector3D{std::max(hi.x, q.x), std::max(hi.y, q.y), std::max(hi.z, q.z)};
    }
    const double extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    if (!std::isfinite(extent))
        return false;
    double tolerance = extent > 0.0 ? extent * 1e-6 : 1.0;
    if (!(tolerance > 0.0))
        tolerance = std::numeric_limits<double>::denorm_min();
    // The packed key of a corner, or kNoKey beyond the packed lattice.
    // Inside the packed lattice the truncation is the lattice cell.
    const auto keyOf = [lo, tolerance, this](qint64 c) {
        const DVector3D p = Corner(c);
        const double i = (p.x - lo.x) / tolerance + 0.5;
        const double j = (p.y - lo.y) / tolerance + 0.5;
        const double k = (p.z - lo.z) / tolerance + 0.5;
        if (!(i >= 0.0 && j >= 0.0 && k >= 0.0 && i < kCellLimit && j < kCellLimit && k < kCellLimit))
            return kNoKey;
        return static_cast<quint64>(i) | static_cast<quint64>(j) << kCellBits |
               static_cast<quint64>(k) << (2 * kCellBits);
    };
    const auto bucketOf = [](quint64 key) { return static_cast<size_t>(Mix(key) >> (64 - kBucketBits)); };

    // Each chunk sorts its corners by bucket inside its own stretch of the
    // bucket arrays, in corner order inside each bucket.
    std::unique_ptr<quint64[]> cornerKeys = Unfilled<quint64>(static_cast<size_t>(corners));
    std::unique_ptr<quint64[]> bucketKeys = Unfilled<quint64>(static_cast<size_t>(corners));
    std::unique_ptr<qint32[]> bucketCorners = Unfilled<qint32>(static_cast<size_t>(corners));
    std::vector<qint64> runStart(chunkCount * (kBuckets + 1), 0);
    std::vector<char> packed(chunkCount, 1);
    RunIndexed(chunkCount, [&](size_t c) {
        qint64 *starts = runStart.data() + c * (kBuckets + 1);
        const qint64 first = 3 * chunks[c].first, end = 3 * chunks[c].second;
        for (qint64 at = first; at < end; ++at) {
            const quint64 key = keyOf(at);
            if (key == kNoKey) {
                packed[c] = 0;
                return;
            }
            cornerKeys[static_cast<size_t>(at)] = key;
            ++starts[bucketOf(key) + 1];
        }
        for (size_t b = 0; b < kBuckets; ++b)
            starts[b + 1] += starts[b];
        std::vector<qint64> fill(starts, starts + kBuckets);
        for (qint64 at = first; at < end; ++at) {
            const quint64 key = cornerKeys[static_cast<size_t>(at)];
            const auto slot = static_cast<size_t>(first + fill[bucketOf(key)]++);
            bucketKeys[slot] = key;
            bucketCorners[slot] = static_cast<qint32>(at);
        }
    });
    cornerKeys.reset();
    if (std::find(packed.begin(), packed.end(), 0) != packed.end())
        return false;

    // Per bucket, in corner order: every corner's first corner of its key,
    // and per chunk how many first corners it holds. The tables grow inside
    // the tasks, so running out of memory there is carried back here.
    QVector<qint32> indices = UnfilledVector<qint32>(corners);
    qint32 *index = indices.data();
    const Chunks bucketRanges = SplitForAllCores(static_cast<qint64>(kBuckets), 1);
    std::vector<SFirstTable> tables(bucketRanges.size());
    std::vector<char> failed(bucketRanges.size(), 0);
    const qint64 cornersPerChunk = 3 * (chunks[0].second - chunks[0].first);
    RunIndexed(bucketRanges.size(), [&](size_t r) {
        try {
            SFirstTable &table = tables[r];
            table.firsts.assign(chunkCount, 0);
            qint64 largest = 0;
            for (auto b = static_cast<size_t>(bucketRanges[r].first); b < static_cast<size_t>(bucketRanges[r].second);
                 ++b) {
                qint64 length = 0;
                for (size_t c = 0; c < chunkCount; ++c)
                    length += runStart[c * (kBuckets + 1) + b + 1] - runStart[c * (kBuckets + 1) + b];
                largest = std::max(largest, length);
            }
            size_t size = 16;
            while (size < static_cast<size_t>(largest / 2))
                size *= 2;
            table.entries.assign(size, SFirstSlot());
            std::vector<std::pair<const quint64 *, const qint32 *>> runs(chunkCount);
            std::vector<qint64> lengths(chunkCount);
            for (auto b = static_cast<size_t>(bucketRanges[r].first); b < static_cast<size_t>(bucketRanges[r].second);
                 ++b) {
                for (size_t c = 0; c < chunkCount; ++c) {
                    const qint64 *starts = runStart.data() + c * (kBuckets + 1);
                    const auto from = static_cast<size_t>(3 * chunks[c].first + starts[b]);
                    runs[c] = {bucketKeys.get() + from, bucketCorners.get() + from};
                    lengths[c] = starts[b + 1] - starts[b];
                }
                FirstCorners(runs, lengths, static_cast<quint32>(b + 1), cornersPerChunk, table, index);
            }
        } catch (const std::bad_alloc &) {
            failed[r] = 1;
        }
    });
    if (std::find(failed.begin(), failed.end(), 1) != failed.end())
        throw std::bad_alloc();
    bucketKeys.reset();
    bucketCorners.reset();

    // Vertices numbered by first occurrence from each chunk's start; the
    // first corners take their numbers, the others are marked by their
    // first corner's complement and take its number last.
    std::vector<qint64> vertexStart(chunkCount + 1, 0);
    for (size_t c = 0; c < chunkCount; ++c) {
        vertexStart[c + 1] = vertexStart[c];
        for (const SFirstTable &table : tables)
            vertexStart[c + 1] += table.firsts[c];
    }
    tables.clear();
    QVector<DVector3D> vertices = UnfilledVector<DVector3D>(vertexStart.back());
    QVector<DVector3D> normals = UnfilledVector<DVector3D>(m_triangles);
    DVector3D *vertex = vertices.data();
    DVector3D *normal = normals.data();
    RunIndexed(chunkCount, [&](size_t c) {
        qint64 number = vertexStart[c];
        for (qint64 at = 3 * chunks[c].first; at < 3 * chunks[c].second; ++at) {
            if (index[at] == at) {
                vertex[number] = Corner(at);
                index[at] = static_cast<qint32>(number++);
            } else {
                index[at] = ~index[at];
            }
        }
        for (qint64 t = chunks[c].first; t < chunks[c].second; ++t)
            normal[t] = TriangleNormal(Corner(3 * t), Corner(3 * t + 1), Corner(3 * t + 2), extent);
    });
    RunIndexed(chunkCount, [&](size_t c) {
        for (qint64 at = 3 * chunks[c].first; at < 3 * chunks[c].second; ++at) {
            if (index[at] < 0)
                index[at] = index[~index[at]];
        }
    });
    mesh.Vertices = std::move(vertices);
    mesh.Indices = std::move(indices);
    mesh.Normals = std::move(normals);
    mesh.BoundsMin = lo;
    mesh.BoundsMax = hi;
    return true;
}
