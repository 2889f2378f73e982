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

constexpr int kFieldWidth = 16;
constexpr int kFirstFieldColumn = 15;
// Longer lines are cut here.
constexpr qint64 kMaxLineLength = 99;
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

// The newer form's fields stand apart by blanks: the vertex number, x, y, z.
double SeparatedFieldValue(const QByteArray &line, int field)
{
    const QList<QByteArray> parts = line.simplified().split(' ');
    bool ok = false;
    const double value = field + 1 < parts.size() ? parts.at(field + 1).toDouble(&ok) : 0.0;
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

// The header of the newer form: a line naming the file's kind, then a
// version line, before records of 76 characters.
constexpr const char *kHeaderPrefix = "PROSTAR_";
constexpr qint64 kHeaderRecordCharacters = 76;

// Whether the line opens the newer form's header.
bool IsHeaderLine(const QByteArray &line)
{
    return line.trimmed().startsWith(kHeaderPrefix);
}

// Record length, count, characters and where the records start, from the
// first record line: its length with its line end, the characters of the
// form and LF or CR LF. The size must be whole records after the header;
// only the last may lack its line end.
bool MeasureRecords(QFile &file, SStarCdRecordLayout &layout)
{
    layout = SStarCdRecordLayout();
    if (file.size() == 0 || !file.seek(0))
        return file.size() == 0;
    QByteArray first = file.readLine(kMaxLineLength + 1);
    if (IsHeaderLine(first)) {
        const QByteArray version = file.readLine(kMaxLineLength + 1);
        if (!version.endsWith('\n'))
            return false;
        layout.offset = first.size() + version.size();
        layout.characters = kHeaderRecordCharacters;
        if (file.size() == layout.offset)
            return file.seek(0);
        first = file.readLine(kMaxLineLength + 1);
    }
    const qint64 size = file.size() - layout.offset;
    const qint64 shortLength = layout.characters + 1;
    if (!first.endsWith('\n')) {
        // A single record without line end.
        layout.count = 1;
        layout.length = size + 1;
        return (layout.length == shortLength || layout.length == shortLength + 1) && file.seek(0);
    }
    layout.length = first.size();
    if (layout.length != shortLength && layout.length != shortLength + 1)
        return false;
    const qint64 lineEnd = first.endsWith("\r\n") ? 2 : 1;
    const qint64 remainder = size % layout.length;
    if (remainder != 0 && remainder != layout.length - lineEnd)
        return false;
    layout.count = size / layout.length + (remainder != 0 ? 1 : 0);
    return file.seek(0);
}

// Whether the bytes are a record: the form's characters without a line end
// among them, then the record's line end; the last record may lack the end
// of it.
bool IsRecord(const char *bytes, qint64 size, const SStarCdRecordLayout &layout, bool last)
{
    const qint64 characters = layout.characters;
    if (size < characters || size > layout.length || (size < layout.length && !last))
        return false;
    if (std::memchr(bytes, '\n', size_t(characters)) || std::memchr(bytes, '\r', size_t(characters)))
        return false;
    const char *lineEnd = layout.length == characters + 1 ? "\n" : "\r\n";
    return std::memcmp(bytes + characters, lineEnd, static_cast<size_t>(size - characters)) == 0;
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
    SStarCdRecordLayout layout;
    return MeasureRecords(file, layout) ? layout.count : -1;
}

bool CStarCdAsciiReader::Open(const QString &vertexPath)
{
    m_file.close();
    m_layout = SStarCdRecordLayout();
    m_refusal.clear();
    m_file.setFileName(vertexPath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        DebugLog(QStringLiteral("Failed to open grid file for reading"), 0);
        m_refusal = QStringLiteral("%1 does not open for reading").arg(vertexPath);
        return false;
    }
    if (!MeasureRecords(m_file, m_layout)) {
        DebugLog(QStringLiteral("Failed to open grid file for reading"), 0);
        m_refusal = m_layout.offset > 0
                        ? QStringLiteral("%1: %2 bytes after its header are no whole number of vertex records of "
                                         "77 or 78 bytes")
                              .arg(vertexPath)
                              .arg(m_file.size() - m_layout.offset)
                        : QStringLiteral("%1: %2 bytes are no whole number of vertex records of 64 or 65 bytes")
                              .arg(vertexPath)
                              .arg(m_file.size());
        DebugLog(m_refusal, 0);
        m_file.close();
        m_layout = SStarCdRecordLayout();
        return false;
    }
    return true;
}

bool CStarCdAsciiReader::CheckRecords()
{
    const auto refuse = [this](const QString &reason) {
        DebugLog(QStringLiteral("Failed to open grid file for reading"), 0);
        m_refusal = QStringLiteral("%1: %2").arg(m_file.fileName(), reason);
        DebugLog(m_refusal, 0);
        return false;
    };
    const qint64 count = m_layout.count;
    const qint64 length = m_layout.length;
    if (!m_file.seek(m_layout.offset))
        return refuse(QStringLiteral("the records cannot be read"));
    QByteArray chunk;
    for (qint64 first = 0; first < count; first += kRecordsPerRead) {
        const qint64 records = std::min(kRecordsPerRead, count - first);
        chunk.resize(static_cast<int>(records * length));
        const qint64 got = m_file.read(chunk.data(), chunk.size());
        for (qint64 r = 0; r < records; ++r) {
            const qint64 start = r * length;
            const qint64 size = std::max<qint64>(0, std::min(length, got - start));
            if (!IsRecord(chunk.constData() + start, size, m_layout, first + r == count - 1))
                return refuse(QStringLiteral("record %1 of %2 is no line of %3 characters")
                                  .arg(first + r + 1)
                                  .arg(count)
                                  .arg(m_layout.characters));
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
    // The newer form's header line and version line hold no face.
    const int first = lines.Count() > 0 && lines.Line(0).trimmed().startsWith(QLatin1String(kHeaderPrefix)) ? 2 : 0;
    for (int i = first; i < lines.Count(); ++i)
        ReadBoundaryLine(lines.Line(i), m_layout.count, read, vertices);
    std::sort(vertices.begin(), vertices.end());
    vertices.erase(std::unique(vertices.begin(), vertices.end()), vertices.end());
    read.vertices = std::move(vertices);
    out = std::move(read);
    return true;
}

void CStarCdAsciiReader::ReadVertices(const std::vector<qint64> &vertices, double *x, double *y, double *z)
{
    const bool separated = m_layout.offset > 0;
    for (const qint64 n : vertices) {
        if (n < 0 || n >= m_layout.count || !m_file.seek(m_layout.offset + n * m_layout.length))
            continue;
        const QByteArray line = m_file.readLine(kMaxLineLength + 1);
        if (line.isEmpty())
            continue;
        x[n] = separated ? SeparatedFieldValue(line, 0) : FieldValue(line, 0);
        y[n] = separated ? SeparatedFieldValue(line, 1) : FieldValue(line, 1);
        z[n] = separated ? SeparatedFieldValue(line, 2) : FieldValue(line, 2);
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

QString CStarCdAsciiReader::DescribeUnreadable(const QString &vertexPath)
{
    if (!QFileInfo(vertexPath).isFile())
        return QStringLiteral("The vertex file %1 does not exist").arg(vertexPath);
    CStarCdAsciiReader reader;
    if (!reader.Open(vertexPath) || !reader.CheckRecords())
        return reader.m_refusal;
    if (reader.VertexCount() == 0)
        return QStringLiteral("The vertex file %1 holds no vertex").arg(vertexPath);
    return QString();
}
