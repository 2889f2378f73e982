#include "io/starcd/CStarCdAsciiReader.h"

#include "data/grid/IGrid.h"
#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/CDebugLog.h"
#include "io/text/CTextLines.h"

#include <QFileInfo>

#include <algorithm>
#include <cstring>

namespace {

constexpr qint64 kShortRecordLength = 64;
constexpr qint64 kLongRecordLength = 65;
constexpr int kFieldWidth = 16;
constexpr int kFirstFieldColumn = 15;
// Longer lines are cut here.
constexpr qint64 kMaxLineLength = 99;
constexpr qint64 kRecordCharacters = 63;
// Three coordinate arrays of doubles.
constexpr qint64 kBytesPerVertex = 3 * static_cast<qint64>(sizeof(double));
// Records checked per read.
constexpr qint64 kRecordsPerRead = 1 << 14;

double FieldValue(const QByteArray &line, int field)
{
    bool ok = false;
    const double value = line.mid(kFirstFieldColumn + field * kFieldWidth, kFieldWidth).toDouble(&ok);
    return ok ? value : 0.0;
}

// Appends the face of one boundary line to its boundary; the vertices it
// names within range are recorded even when the face is dropped.
void ReadBoundaryLine(const QString &line, qint64 vertexCount, SStarCdBoundaries &out,
                      std::vector<qint64> &vertices)
{
    const QStringList parts = line.simplified().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    if (parts.size() < 6)
        return;
    const QString &name = parts.last();
    int boundary = out.names.indexOf(name);
    if (boundary < 0) {
        boundary = out.names.size();
        out.names.append(name);
        out.faces.emplace_back();
    }
    std::vector<qint64> face;
    for (int p = 1; p <= 4; ++p) {
        bool ok = false;
        const qint64 number = parts.at(p).toLongLong(&ok, 10);
        if (!ok)
            return;
        // Numbers count from 1; compared first, so that none overflows.
        if (number >= 1 && number <= vertexCount) {
            const qint64 vertex = number - 1;
            face.push_back(vertex);
            vertices.push_back(vertex);
        }
    }
    if (face.size() >= 3)
        out.faces[static_cast<size_t>(boundary)].push_back(std::move(face));
}

// Record length and count from the first line: its length with its line
// end, 64 or 65 bytes (63 characters and LF or CR LF). The size must be
// whole records; only the last may lack its line end.
bool MeasureRecords(QFile &file, qint64 &recordLength, qint64 &count)
{
    const qint64 size = file.size();
    recordLength = kShortRecordLength;
    count = 0;
    if (size == 0)
        return true;
    if (!file.seek(0))
        return false;
    const QByteArray first = file.readLine(kMaxLineLength + 1);
    if (!first.endsWith('\n')) {
        // A single record without line end.
        count = 1;
        recordLength = size + 1;
        return (recordLength == kShortRecordLength || recordLength == kLongRecordLength) && file.seek(0);
    }
    recordLength = first.size();
    if (recordLength != kShortRecordLength && recordLength != kLongRecordLength)
        return false;
    const qint64 lineEnd = first.endsWith("\r\n") ? 2 : 1;
    const qint64 remainder = size % recordLength;
    if (remainder != 0 && remainder != recordLength - lineEnd)
        return false;
    count = size / recordLength + (remainder != 0 ? 1 : 0);
    return file.seek(0);
}

// Whether the bytes are a record: 63 characters without a line end among
// them, then the record's line end; the last record may lack the end of it.
bool IsRecord(const char *bytes, qint64 size, qint64 recordLength, bool last)
{
    if (size < kRecordCharacters || size > recordLength || (size < recordLength && !last))
        return false;
    if (std::memchr(bytes, '\n', kRecordCharacters) || std::memchr(bytes, '\r', kRecordCharacters))
        return false;
    const char *lineEnd = recordLength == kShortRecordLength ? "\n" : "\r\n";
    return std::memcmp(bytes + kRecordCharacters, lineEnd, static_cast<size_t>(size - kRecordCharacters)) == 0;
}

void LogLoadRefused(qint64 count)
{
    DebugLog(QStringLiteral("failed to assign memory of %1").arg(count), 2);
}

} // namespace

QString CStarCdAsciiReader::BoundaryFilePath(const QString &vertexPath)
{
    const QFileInfo info(vertexPath);
    return QStringLiteral("%1.bnd").arg(QStringLiteral("%1/%2").arg(info.absolutePath(), info.completeBaseName()));
}

qint64 CStarCdAsciiReader::CountVertices(const QString &vertexPath)
{
    QFile file(vertexPath);
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    qint64 recordLength = 0;
    qint64 count = 0;
    return MeasureRecords(file, recordLength, count) ? count : -1;
}

bool CStarCdAsciiReader::Open(const QString &vertexPath)
{
    m_file.close();
    m_vertexCount = 0;
    m_file.setFileName(vertexPath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        DebugLog(QStringLiteral("Failed to open grid file for reading"), 0);
        return false;
    }
    if (!MeasureRecords(m_file, m_recordLength, m_vertexCount)) {
        DebugLog(QStringLiteral("Failed to open grid file for reading"), 0);
        DebugLog(QStringLiteral("%1: %2 bytes are no whole number of vertex records of 64 or 65 bytes")
                     .arg(vertexPath)
                     .arg(m_file.size()),
                 0);
        m_file.close();
        m_vertexCount = 0;
        return false;
    }
    return true;
}

bool CStarCdAsciiReader::CheckRecords()
{
    const auto refuse = [this](const QString &reason) {
        DebugLog(QStringLiteral("Failed to open grid file for reading"), 0);
        DebugLog(QStringLiteral("%1: %2").arg(m_file.fileName(), reason), 0);
        return false;
    };
    if (!m_file.seek(0))
        return refuse(QStringLiteral("the records cannot be read"));
    QByteArray chunk;
    for (qint64 first = 0; first < m_vertexCount; first += kRecordsPerRead) {
        const qint64 records = std::min(kRecordsPerRead, m_vertexCount - first);
        chunk.resize(static_cast<int>(records * m_recordLength));
        const qint64 got = m_file.read(chunk.data(), chunk.size());
        for (qint64 r = 0; r < records; ++r) {
            const qint64 start = r * m_recordLength;
            const qint64 size = std::max<qint64>(0, std::min(m_recordLength, got - start));
            if (!IsRecord(chunk.constData() + start, size, m_recordLength, first + r == m_vertexCount - 1))
                return refuse(QStringLiteral("record %1 of %2 is no line of %3 characters")
                                  .arg(first + r + 1)
                                  .arg(m_vertexCount)
                                  .arg(kRecordCharacters));
        }
    }
    return m_file.seek(0) || refuse(QStringLiteral("the records cannot be read"));
}

bool CStarCdAsciiReader::ReadBoundaries(SStarCdBoundaries &out) const
{
    CTextLines lines;
    if (!lines.ReadFile(BoundaryFilePath(m_file.fileName())))
        return false;
    SStarCdBoundaries read;
    std::vector<qint64> vertices;
    for (int i = 0; i < lines.Count(); ++i)
        ReadBoundaryLine(lines.Line(i), m_vertexCount, read, vertices);
    std::sort(vertices.begin(), vertices.end());
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    read.vertices = std::move(vertices);
    out = std::move(read);
    return true;
}

void CStarCdAsciiReader::ReadVertices(const std::vector<qint64> &vertices, double *x, double *y, double *z)
{
    for (const qint64 n : vertices) {
        if (n < 0 || n >= m_vertexCount || !m_file.seek(n * m_recordLength))
            continue;
        const QByteArray line = m_file.readLine(kMaxLineLength + 1);
        if (line.isEmpty())
            continue;
        x[n] = FieldValue(line, 0);
        y[n] = FieldValue(line, 1);
        z[n] = FieldValue(line, 2);
    }
}

qint32 LoadStarCdAsciiGrid(IGrid &storage)
{
    CStarCdAsciiReader reader;
    if (!reader.Open(storage.GetFileName()))
        return LoadStateFailed;
    const qint64 count = reader.VertexCount();
    // The size alone gives the count: a sparse file may claim any number.
    if (!CMemoryBudget().Fits(count, kBytesPerVertex)) {
        LogLoadRefused(count);
        return LoadStateOutOfMemory;
    }
    if (!reader.CheckRecords())
        return LoadStateFailed;
    if (!storage.AllocateNodes(count)) {
        LogLoadRefused(count);
        return LoadStateOutOfMemory;
    }
    storage.SetNodeDims(IVector3D{count, 1, 1});
    double *x = storage.GetCoordinateArray(0);
    double *y = storage.GetCoordinateArray(1);
    double *z = storage.GetCoordinateArray(2);
    SStarCdBoundaries boundaries;
    if (!reader.ReadBoundaries(boundaries))
        return LoadStateLoaded;
    storage.GetBoundaryNames() = boundaries.names;
    storage.GetBoundaryFaces() = std::move(boundaries.faces);
    if (x && y && z)
        reader.ReadVertices(boundaries.vertices, x, y, z);
    return LoadStateLoaded;
}
