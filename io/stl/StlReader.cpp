/*
 * Reads binary and ASCII STL files and merges their loose corners into a mesh of shared vertices.
 * ReadStl first decides the encoding, then fetches the corners by the matching route and builds
 * the mesh. Binary files go through a parallel reader and merger, with the serial merger as its
 * fallback; ASCII files go through a line-driven state machine and the serial merger. Merging puts
 * corners on a lattice sized by the extent of the geometry and looks their cells up in a hash
 * table. Failures travel back as false plus an error text.
 */
#include "io/stl/StlReader.h"

#include "io/stl/CStlParallelMesh.h"

#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QStringRef>
#include <QTextStream>
#include <QtEndian>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>
#include <limits>
#include <new>
#include <vector>

namespace
{
constexpr qint64 kBinaryHeaderSize = 80;
// Twelve floats, the normal and three corners, make 48 bytes; a two-byte attribute field completes
// the record.
constexpr qint64 kBinaryRecordSize = 50;
// Three times this is 2147483646, the last whole number of triangles whose corner count fits a
// signed 32-bit integer.
constexpr quint32 kMaxBinaryTriangles = 0x2AAAAAAA;
// Caps memory reserved on the strength of a count alone, before the data behind it has been seen.
constexpr int kMaxReservedCorners = 30000000;
constexpr int kRecordsPerChunk = 4096;

// The longest corner list a toolkit vector can hold, a whole number of
// triangles; larger files are refused instead of failing the allocation.
constexpr qint64 kMaxCorners =
    ((static_cast<qint64>(INT_MAX) - 64) / static_cast<qint64>(sizeof(DVector3D))) / 3 * 3;
// The limit is tested before a facet's three corners are added, so it lies three below the most
// the list can hold.
constexpr qint64 kMaxAsciiCorners = std::min<qint64>(0x7FFFFFFC, kMaxCorners - 3);

// ASCII lines are read at most this many characters at a time, so that a
// file without line breaks costs no more than one such piece; a longer line
// is refused. The refusal shows the start of the line.
constexpr int kMaxAsciiLineLength = 1 << 20;
constexpr int kShownLineLength = 80;
// Shared because ReadStl recognises this failure by comparing the text.
const char *const kControlCharacterError = "Invalid control character in ASCII STL";

bool IsFinite(const DVector3D &v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

// Control characters other than the white space characters 9 to 13.
bool IsControlCode(uint code)
{
    return (code < 32 && (code < 9 || code > 13)) || code == 127;
}

bool HasControlCharacter(const QStringRef &text)
{
    for (const QChar c : text) {
        if (IsControlCode(c.unicode()))
            return true;
    }
    return false;
}

// Splits at runs of white space; the text is already trimmed.
void SplitWords(const QStringRef &text, QVector<QStringRef> &words)
{
    words.clear();
    int start = -1;
    for (int i = 0; i < text.size(); ++i) {
        if (text.at(i).isSpace()) {
            if (start >= 0) {
                // The words are views into the line, not copies, and are valid only until the line
                // buffer is read into again.
                words.append(text.mid(start, i - start));
                start = -1;
            }
        } else if (start < 0) {
            start = i;
        }
    }
    if (start >= 0)
        words.append(text.mid(start));
}

bool IsWord(const QStringRef &word, const char *expected)
{
    return word.compare(QLatin1String(expected), Qt::CaseInsensitive) == 0;
}

float LittleEndianFloat(const char *bytes)
{
    // The bytes are put into host order as an integer first; copying the bits with memcpy avoids
    // reading an integer through a float pointer.
    const quint32 bits = qFromLittleEndian<quint32>(bytes);
    float value;
    std::memcpy(&value, &bits, sizeof(value));
    return value;
}

// Reads up to size bytes, also from devices that deliver them in pieces.
qint64 ReadFully(QIODevice &device, char *data, qint64 size)
{
    qint64 total = 0;
    while (total < size) {
        const qint64 got = device.read(data + total, size - total);
        // Both the end of the data (0) and an error (-1) stop the loop. Callers detect either by
        // comparing the returned total with what they asked for.
        if (got <= 0)
            break;
        total += got;
    }
    return total;
}

// Integer cell of a corner on the merge lattice.
struct SMergeKey
{
    qint64 i;
    qint64 j;
    qint64 k;
};

// Open-addressing map from merge key to vertex index. A slot holds the index
// and part of the hash; the keys themselves sit in a list by vertex index.
// Grows by doubling, so no element costs an allocation of its own.
class CMergeKeyTable
{
public:
    explicit CMergeKeyTable(qint64 expected)
    {
        size_t capacity = 16;
        // Starts with at least twice as many slots as expected keys: 100 keys lead to 256 slots.
        // The capacity stays a power of two, so that masking can stand in for a remainder.
        while (capacity < static_cast<size_t>(expected) * 2)
            capacity *= 2;
        m_Slots.assign(capacity, SSlot());
        m_Mask = capacity - 1;
        m_Keys.reserve(static_cast<size_t>(expected));
    }

    static quint64 Hash(const SMergeKey &key)
    {
        // Each coordinate gets its own odd multiplier, so that swapping coordinates usually
        // changes the hash. Negative cells simply wrap in unsigned arithmetic.
        quint64 h = static_cast<quint64>(key.i) * 0x9E3779B97F4A7C15ULL;
        h ^= static_cast<quint64>(key.j) * 0xC2B2AE3D27D4EB4FULL;
        h ^= static_cast<quint64>(key.k) * 0x165667B19E3779F9ULL;
        h ^= h >> 29;
        h *= 0xBF58476D1CE4E5B9ULL;
        // Folds the upper half into the lower one, since the slot is picked from the low bits
        // alone.
        h ^= h >> 32;
        return h;
    }

    // Asks for the slot of a hash ahead of its lookup.
    void Prefetch(quint64 hash) const
    {
        // Merely a hint to the processor. If the table grows before the lookup, the hint is wasted
        // but the result is the same.
        __builtin_prefetch(&m_Slots[static_cast<size_t>(hash) & m_Mask]);
    }

    // The index stored under the key; a new key gets the next index.
    qint32 FindOrInsert(const SMergeKey &key, quint64 hash)
    {
        // Keeps at least half of the slots free, which guarantees that the probe loop meets an
        // empty one and ends. With 16 slots and eight keys stored, the next call grows the table
        // to 32, even if its key is already known. It must precede the slot computation, because
        // growing changes the mask.
        if ((m_Keys.size() + 1) * 2 > m_Slots.size())
            Grow();
        const quint32 tag = static_cast<quint32>(hash >> 32);
        size_t slot = static_cast<size_t>(hash) & m_Mask;
        while (true) {
            SSlot &entry = m_Slots[slot];
            if (entry.index < 0) {
                entry.index = static_cast<qint32>(m_Keys.size());
                entry.tag = tag;
                m_Keys.push_back(key);
                return entry.index;
            }
            // The tag rules out most foreign keys without touching the key list. Equal tags prove
            // nothing, so the full key is still compared.
            if (entry.tag == tag) {
                const SMergeKey &stored = m_Keys[static_cast<size_t>(entry.index)];
                if (stored.i == key.i && stored.j == key.j && stored.k == key.k)
                    return entry.index;
            }
            // Tries the following slot and wraps at the end. This works because entries are never
            // removed, so no gap can appear in a probe chain.
            slot = (slot + 1) & m_Mask;
        }
    }

private:
    struct SSlot
    {
        qint32 index = -1;
        quint32 tag = 0;
    };

    void Grow()
    {
        // Clears all slots and refills them from the key list. Vertex indices are positions in
        // that list, so those already handed out stay valid.
        m_Slots.assign(m_Slots.size() * 2, SSlot());
        m_Mask = m_Slots.size() - 1;
        for (size_t index = 0; index < m_Keys.size(); ++index) {
            const quint64 hash = Hash(m_Keys[index]);
            size_t slot = static_cast<size_t>(hash) & m_Mask;
            // The stored keys are distinct, so an empty slot is all that has to be found and no
            // keys are compared.
            while (m_Slots[slot].index >= 0)
                slot = (slot + 1) & m_Mask;
            m_Slots[slot].index = static_cast<qint32>(index);
            m_Slots[slot].tag = static_cast<quint32>(hash >> 32);
        }
    }

    std::vector<SSlot> m_Slots;
    std::vector<SMergeKey> m_Keys;
    size_t m_Mask = 0;
};

qint64 NearestCell(double offset, double tolerance)
{
    // Uses the parallel mesh's own lattice rule, so both ways of merging assign cells alike.
    return CStlParallelMesh::LatticeCell(offset, tolerance);
}

DVector3D TriangleNormal(const DVector3D &c0, const DVector3D &c1, const DVector3D &c2, double extent)
{
    return CStlParallelMesh::TriangleNormal(c0, c1, c2, extent);
}

// For a file whose triangle count is binary (a control byte or one beyond
// ASCII among its four) and asks for more than the file's size: both sizes;
// empty otherwise.
QString DescribeCutBinaryStl(const QString &path)
{
    QFile file(path);
    char countBytes[4];
    if (!file.open(QIODevice::ReadOnly) || !file.seek(kBinaryHeaderSize) || ReadFully(file, countBytes, 4) != 4)
        return QString();
    const auto binary = [](char byte) {
        const auto code = static_cast<unsigned char>(byte);
        return IsControlCode(code) || code >= 0x80;
    };
    // Four bytes of ordinary text also form a huge count: four spaces read as 538976288 triangles.
    // Such a file is more likely text, so no claim about its size is made.
    if (std::none_of(countBytes, countBytes + 4, binary))
        return QString();
    const quint32 count = qFromLittleEndian<quint32>(countBytes);
    // Computed in 64 bits, as a large count times 50 exceeds 32 bits. For 100 triangles it gives
    // 5084 bytes.
    const qint64 needed = kBinaryHeaderSize + 4 + kBinaryRecordSize * static_cast<qint64>(count);
    if (needed <= file.size())
        return QString();
    return QStringLiteral("Truncated binary STL: its %1 triangles need %2 bytes, the file has %3")
        .arg(count)
        .arg(needed)
        .arg(file.size());
}

// Reads the 80-byte header and the triangle count.
bool ReadBinaryHeader(QIODevice &device, QString &solidName, quint32 &count, QString &error)
{
    char header[kBinaryHeaderSize];
    if (ReadFully(device, header, kBinaryHeaderSize) != kBinaryHeaderSize) {
        error = QStringLiteral("File too small for 80-byte binary STL header");
        return false;
    }
    const char *end = static_cast<const char *>(std::memchr(header, 0, kBinaryHeaderSize));
    // A header filled without a zero byte is all name; the explicit length keeps the conversion
    // inside the 80 bytes.
    const int nameLength = end ? static_cast<int>(end - header) : int(kBinaryHeaderSize);
    solidName = QString::fromLatin1(header, nameLength).trimmed();

    char countBytes[4];
    if (ReadFully(device, countBytes, 4) != 4) {
        error = QStringLiteral("Cannot read triangle count from binary STL");
        return false;
    }
    count = qFromLittleEndian<quint32>(countBytes);
    // Refused before any record is read or memory reserved. Later conversions of three times the
    // count to int rely on this test.
    if (count > kMaxBinaryTriangles || 3 * static_cast<qint64>(count) > kMaxCorners) {
        error = QStringLiteral("Too many vertices in binary STL");
        return false;
    }
    return true;
}

// Reads the binary records into nine floats per triangle, as they appear.
bool ReadBinaryFloats(QIODevice &device, std::vector<float> &floats, QString &solidName, QString &error)
{
    quint32 count = 0;
    if (!ReadBinaryHeader(device, solidName, count, error))
        return false;
    // Nine floats per triangle, but at most 90000000 in advance. Files beyond that still load; the
    // vector then grows as records arrive.
    floats.reserve(floats.size() + static_cast<size_t>(std::min<qint64>(9 * qint64(count), 3 * kMaxReservedCorners)));

    std::vector<char> chunk(static_cast<size_t>(kRecordsPerChunk * kBinaryRecordSize));
    quint32 done = 0;
    while (done < count) {
        const qint64 wanted = std::min<qint64>(count - done, kRecordsPerChunk);
        const qint64 got = ReadFully(device, chunk.data(), wanted * kBinaryRecordSize);
        // Whole records only: a piece of a record at the end is dropped, while the complete ones
        // before it are still stored.
        const qint64 records = got / kBinaryRecordSize;
        for (qint64 r = 0; r < records; ++r) {
            // Skips the 12 bytes of the stored normal. The attribute bytes are passed over by the
            // record stride.
            const char *record = chunk.data() + r * kBinaryRecordSize + 12;
            float values[9];
            bool finite = true;
            for (int v = 0; v < 9; ++v) {
                values[v] = LittleEndianFloat(record + 4 * v);
                finite = finite && std::isfinite(values[v]);
            }
            // Tested before the insert, so a bad triangle adds nothing. The reported number counts
            // from 0.
            if (!finite) {
                error = QStringLiteral("Invalid vertex coordinates in binary STL at triangle %1")
                            .arg(done + r);
                return false;
            }
            floats.insert(floats.end(), values, values + 9);
        }
        // ReadFully comes up short only at the end of the data or on an error, so missing records
        // mean that no more will follow.
        if (records < wanted) {
            error = QStringLiteral("Truncated binary STL at triangle %1 of %2")
                        .arg(done + records)
                        .arg(count);
            return false;
        }
        done += static_cast<quint32>(records);
    }
    return true;
}

// The merged mesh of cornerCount corners (a whole number of triangles),
// corner(c) giving corner c; see BuildStlMesh.
template <typename Corner>
bool BuildMesh(const Corner &corner, int cornerCount, StlMesh &mesh, QString &error);

} // namespace

bool ReadStl(StlReadResult &result, const QString &path)
{
    // Resets a reused result, so no mesh or error from an earlier file survives.
    result = StlReadResult();
    result.Path = path;
    if (!QFileInfo::exists(path)) {
        result.Error = QStringLiteral("File does not exist: %1").arg(path);
        return false;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        result.Error = QStringLiteral("Cannot open file: %1").arg(path);
        return false;
    }
    if (file.size() == 0) {
        result.Error = QStringLiteral("File is empty: %1").arg(path);
        return false;
    }
    StlMesh &mesh = result.Mesh;
    try {
        // The test opens the file on its own, which leaves the position of this handle at the
        // start for the reading below.
        mesh.Binary = IsBinaryStl(path);
        QString solidName;
        bool built = false;
        if (mesh.Binary) {
            // Kept as the file's floats, half the size of the corners, and
            // read and merged on all cores; corners beyond the packed
            // lattice are merged here.
            quint32 count = 0;
            const bool headed = ReadBinaryHeader(file, solidName, count, result.Error);
            // Set whatever the outcome, so a failed result still carries the name that could be
            // read.
            mesh.SolidName = solidName;
            file.close();
            CStlParallelMesh records;
            // The records begin after the header and the count, at byte 84. The parallel reader
            // gets the path and not this handle, which is already closed.
            const bool read = headed && records.ReadRecords(path, kBinaryHeaderSize + 4, count, result.Error);
            // Points into records, which therefore has to outlive the corner function. It is
            // dereferenced only after a successful read.
            const float *floats = records.GetFloats();
            const auto corner = [floats](int c) {
                const float *p = floats + 3 * static_cast<size_t>(c);
                return DVector3D::FromFloat(p[0], p[1], p[2]);
            };
            // The serial merge runs only if the parallel one returns false, and works from the
            // same floats without reading the file again. It supplies the error text if it fails
            // too.
            built = read && (records.BuildMesh(mesh) ||
                             BuildMesh(corner, static_cast<int>(3 * records.GetTriangleCount()), mesh, result.Error));
        } else {
            QVector<DVector3D> corners;
            const bool read = ReadAsciiStl(file, corners, solidName, result.Error, true);
            mesh.SolidName = solidName;
            file.close();
            // A binary file that was cut short is too small for its count and so ends up in the
            // ASCII reader, where it usually fails on a control character. The size mismatch tells
            // the user more than that message.
            if (!read && result.Error == QLatin1String(kControlCharacterError)) {
                if (const QString cut = DescribeCutBinaryStl(path); !cut.isEmpty())
                    result.Error = cut;
            }
            built = read && BuildStlMesh(corners, mesh, result.Error);
        }
        if (!built)
            return false;
    } catch (const std::bad_alloc &) {
        // Clearing gives back the partly built lists but also resets name and encoding, so these
        // are saved first and put back.
        const QString name = mesh.SolidName;
        const bool binary = mesh.Binary;
        mesh.Clear();
        mesh.SolidName = name;
        mesh.Binary = binary;
        result.Error = QStringLiteral("Not enough memory to read: %1").arg(path);
        return false;
    }
    return true;
}

bool IsBinaryStl(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    // Header and count alone take 84 bytes; anything shorter cannot be binary.
    if (size < kBinaryHeaderSize + 4)
        return false;
    if (!file.seek(kBinaryHeaderSize))
        return false;
    char countBytes[4];
    if (ReadFully(file, countBytes, 4) != 4)
        return false;
    const quint32 count = qFromLittleEndian<quint32>(countBytes);
    // Only too few bytes rule out binary. With one triangle 134 bytes are needed, and extra bytes
    // after the last record are accepted.
    if (size < kBinaryHeaderSize + 4 + kBinaryRecordSize * static_cast<qint64>(count))
        return false;
    for (const char byte : countBytes) {
        // Text has no such bytes at this place. A count below 16777216 has a zero top byte and is
        // settled here, without parsing the file.
        if (IsControlCode(static_cast<unsigned char>(byte)))
            return true;
    }
    if (!file.seek(0))
        return false;
    QVector<DVector3D> none;
    QString name;
    QString error;
    // The count could still be text, so the whole file is tried as ASCII and counts as binary if
    // that fails. Nothing is collected, which keeps the trial from storing the corners.
    return !ReadAsciiStl(file, none, name, error, false);
}

namespace
{
bool ReadAsciiCorners(QIODevice &device, QVector<DVector3D> &corners, QString &solidName,
                      QString &error, bool collect)
{
    // The normal course is Outside, InSolid, InFacet, InLoop, LoopClosed and back to InSolid for
    // the next facet. The word endsolid leads to Outside, where another solid may begin.
    enum class EState
    {
        Outside,
        InSolid,
        InFacet,
        InLoop,
        LoopClosed
    };

    if (device.atEnd()) {
        error = QStringLiteral("No 'solid' keyword found");
        return false;
    }
    QTextStream in(&device);
    // Numbers use a decimal point in the file, whatever the user's locale says.
    const QLocale c = QLocale::c();
    EState state = EState::Outside;
    bool solidSeen = false;
    DVector3D facet[3];
    int facetCount = 0;
    QString line;
    QVector<QStringRef> words;
    // Asks for one character more than allowed, so that an overlong line shows by its size while
    // one of exactly the limit passes.
    while (in.readLineInto(&line, kMaxAsciiLineLength + 1)) {
        // Comes before the length test, so that binary data without line breaks gives the control
        // character error, which ReadStl looks for.
        if (HasControlCharacter(QStringRef(&line))) {
            error = QString::fromLatin1(kControlCharacterError);
            return false;
        }
        const QStringRef text = QStringRef(&line).trimmed();
        if (line.size() > kMaxAsciiLineLength) {
            error = QStringLiteral("Unexpected ASCII STL line: %1...").arg(text.left(kShownLineLength));
            return false;
        }
        // Blank lines are allowed in every state. Past this point the text holds at least one
        // word, which words.first() needs.
        if (text.isEmpty())
            continue;
        SplitWords(text, words);
        const QStringRef &keyword = words.first();
        const int count = words.size();
        const auto unexpected = [&]() {
            error = QStringLiteral("Unexpected ASCII STL line: %1").arg(text);
            return false;
        };

        switch (state) {
        case EState::Outside:
            if (!IsWord(keyword, "solid")) {
                error = QStringLiteral("Expected 'solid' keyword, got '%1'").arg(keyword);
                return false;
            }
            // Only the first solid names the mesh; facets of later solids join the same corner
            // list. Rejoining the words shrinks runs of white space to one blank each.
            if (!solidSeen) {
                QStringList rest;
                for (int w = 1; w < count; ++w)
                    rest.append(words.at(w).toString());
                solidName = rest.join(QLatin1Char(' '));
                solidSeen = true;
            }
            state = EState::InSolid;
            break;
        case EState::InSolid:
            // Anything after endsolid is accepted, and a name there is not compared with the
            // opening one.
            if (IsWord(keyword, "endsolid")) {
                // The three normal components must be present but are not parsed, since normals
                // are computed from the corners later.
                state = EState::Outside;
            } else if (IsWord(keyword, "facet") && count == 5 && IsWord(words.at(1), "normal")) {
                facetCount = 0;
                state = EState::InFacet;
            } else {
                return unexpected();
            }
            break;
        case EState::InFacet:
            if (!(IsWord(keyword, "outer") && count == 2 && IsWord(words.at(1), "loop")))
                return unexpected();
            state = EState::InLoop;
            break;
        case EState::InLoop:
            if (IsWord(keyword, "vertex")) {
                if (count != 4) {
                    error = QStringLiteral("vertex line must have exactly 3 coordinates");
                    return false;
                }
                bool okX = false;
                bool okY = false;
                bool okZ = false;
                const DVector3D corner{c.toDouble(words.at(1), &okX), c.toDouble(words.at(2), &okY),
                                       c.toDouble(words.at(3), &okZ)};
                // The number parser may accept words for infinity or NaN, so success alone is not
                // enough.
                if (!okX || !okY || !okZ || !IsFinite(corner)) {
                    error = QStringLiteral("Invalid vertex coordinates: %1").arg(text);
                    return false;
                }
                // Tested before the store below, because facet has room for three corners only.
                if (facetCount == 3) {
                    error = QStringLiteral("Expected 3 vertices per facet, got more than 3");
                    return false;
                }
                facet[facetCount++] = corner;
            } else if (IsWord(keyword, "endloop") && count == 1) {
                if (facetCount != 3) {
                    error = QStringLiteral("Expected 3 vertices per facet, got %1").arg(facetCount);
                    return false;
                }
                state = EState::LoopClosed;
            } else {
                return unexpected();
            }
            break;
        case EState::LoopClosed:
            if (!(IsWord(keyword, "endfacet") && count == 1))
                return unexpected();
            // Corners enter the list only when the facet is complete, so it grows by whole
            // triangles.
            if (collect) {
                if (corners.size() > kMaxAsciiCorners) {
                    error = QStringLiteral("Too many vertices in ASCII STL");
                    return false;
                }
                corners.append(facet[0]);
                corners.append(facet[1]);
                corners.append(facet[2]);
            }
            facetCount = 0;
            state = EState::InSolid;
            break;
        }
    }

    // Reached by a file holding nothing but blank lines, which leaves the state at Outside just as
    // a proper ending does.
    if (!solidSeen) {
        error = QStringLiteral("No 'solid' keyword found");
        return false;
    }
    if (state == EState::InSolid) {
        error = QStringLiteral("Missing 'endsolid' keyword");
        return false;
    }
    if (state != EState::Outside) {
        error = QStringLiteral("File ended inside a facet block");
        return false;
    }
    return true;
}
} // namespace

bool ReadAsciiStl(QIODevice &device, QVector<DVector3D> &corners, QString &solidName,
                  QString &error, bool collect)
{
    // On failure the list is cut back to this length, so the caller keeps earlier corners and sees
    // none from the broken file.
    const int kept = corners.size();
    if (ReadAsciiCorners(device, corners, solidName, error, collect))
        return true;
    corners.resize(kept);
    return false;
}

bool ReadBinaryStl(QIODevice &device, QVector<DVector3D> &corners, QString &solidName,
                   QString &error)
{
    std::vector<float> floats;
    // Unlike the ASCII reader, this keeps the triangles read before a failure: they are appended
    // to corners even when false is returned.
    const bool read = ReadBinaryFloats(device, floats, solidName, error);
    corners.reserve(corners.size() + static_cast<int>(floats.size() / 3));
    for (size_t f = 0; f + 2 < floats.size(); f += 3)
        corners.append(DVector3D::FromFloat(floats[f], floats[f + 1], floats[f + 2]));
    return read;
}

bool BuildStlMesh(const QVector<DVector3D> &corners, StlMesh &mesh, QString &error)
{
    // Rounds down to whole triangles: of 8 corners, 6 are used.
    return BuildMesh([&corners](int c) { return corners.at(c); }, corners.size() / 3 * 3, mesh, error);
}

namespace
{
template <typename Corner>
bool BuildMesh(const Corner &corner, int cornerCount, StlMesh &mesh, QString &error)
{
    // Emptied first, so a failure below leaves no stale geometry. Solid name and encoding are not
    // touched, and zero triangles count as success with an empty mesh.
    mesh.Vertices.clear();
    mesh.Indices.clear();
    mesh.Normals.clear();
    mesh.BoundsMin = DVector3D::Zero();
    mesh.BoundsMax = DVector3D::Zero();
    const int triangles = cornerCount / 3;
    if (triangles == 0)
        return true;

    DVector3D lo = corner(0);
    DVector3D hi = lo;
    for (int c = 0; c < cornerCount; ++c) {
        const DVector3D p = corner(c);
        // Must be checked per corner, because std::min and std::max can silently pass over a NaN.
        if (!IsFinite(p)) {
            error = QStringLiteral("Invalid vertex coordinates in STL geometry");
            return false;
        }
        lo = DVector3D{std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = DVector3D{std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    const double extent = std::max({hi.x - lo.x, hi.y - lo.y, hi.z - lo.z});
    // Finite corners can still be too far apart: from -1e308 to 1e308 the difference overflows to
    // infinity.
    if (!std::isfinite(extent)) {
        error = QStringLiteral("STL coordinates span a range too large to process");
        return false;
    }
    // A millionth of the longest edge, so 0.0002 for an extent of 200. If all corners coincide any
    // positive cell size will do, hence 1.
    double tolerance = extent > 0.0 ? extent * 1e-6 : 1.0;
    // A tolerance that underflows to zero would make the quotients infinite.
    if (!(tolerance > 0.0))
        tolerance = std::numeric_limits<double>::denorm_min();

    // A closed triangle mesh has about half as many vertices as triangles; the 8 covers tiny ones,
    // giving 14 for the 12 triangles of a cube. Too low a guess only costs some growth.
    const qint64 expected = triangles / 2 + 8;
    CMergeKeyTable table(expected);
    mesh.Vertices.reserve(static_cast<int>(expected));
    mesh.Indices.reserve(cornerCount);
    mesh.Normals.reserve(triangles);
    // Keys are computed a block ahead so that their slots are fetched from
    // memory while the block before is merged.
    constexpr int kBlock = 48;
    SMergeKey keys[kBlock];
    quint64 hashes[kBlock];
    for (int first = 0; first < cornerCount; first += kBlock) {
        const int count = std::min(kBlock, cornerCount - first);
        for (int b = 0; b < count; ++b) {
            const DVector3D p = corner(first + b);
            keys[b] = SMergeKey{NearestCell(p.x - lo.x, tolerance), NearestCell(p.y - lo.y, tolerance),
                                NearestCell(p.z - lo.z, tolerance)};
            hashes[b] = CMergeKeyTable::Hash(keys[b]);
            table.Prefetch(hashes[b]);
        }
        for (int b = 0; b < count; ++b) {
            const qint32 index = table.FindOrInsert(keys[b], hashes[b]);
            // An index equal to the vertex count means the key was new. Appending at once keeps
            // table and vertex list in step, and the first corner of a cell gives the position
            // that all later ones in it share.
            if (index == mesh.Vertices.size())
                mesh.Vertices.append(corner(first + b));
            mesh.Indices.append(index);
        }
    }
    // Uses the corners as read, not the merged vertices, so merging cannot tilt or flatten a small
    // triangle's normal.
    for (int t = 0; t < triangles; ++t)
        mesh.Normals.append(
            TriangleNormal(corner(3 * t), corner(3 * t + 1), corner(3 * t + 2), extent));
    // Set only now, so a mesh that failed keeps the zero box from the start.
    mesh.BoundsMin = lo;
    mesh.BoundsMax = hi;
    return true;
}
} // namespace
