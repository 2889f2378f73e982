#include "io/starcd/CStarCdAsciiReader.h"

#include "data/grid/CGridStarCDASCII.h"
#include "data/grid/IGrid.h"
#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/CDebugLog.h"
#include "io/text/CTextLines.h"
#include "io/text/ParsePlainDecimal.h"

#include <QFileInfo>

#include <algorithm>
#include <array>
#include <charconv>
#include <numeric>
#include <cstring>
#include <utility>

namespace {

constexpr int kFieldWidth = 16;
constexpr int kFirstFieldColumn = 15;
// Longer lines are cut here.
constexpr qint64 kMaxLineLength = 99;
// Three coordinate arrays of doubles, exactly what the storage allocates.
constexpr qint64 kBytesPerVertex = CGridStarCDASCII::kBytesPerNode;
// Records checked per read.
constexpr qint64 kRecordsPerRead = 1 << 14;

// Longer fields than this are no number.
constexpr int kMostNumberCharacters = 64;

bool IsBlank(char c)
{
    return c == ' ' || c == '\t';
}

// The bytes without the blanks around them.
void Trim(const char *&begin, const char *&end)
{
    while (begin != end && IsBlank(*begin))
        ++begin;
    while (end != begin && IsBlank(end[-1]))
        --end;
}

// A coordinate field: blank (0) or a finite decimal number, its exponent
// written with E or, as Fortran writes it, D. False for any other text.
bool ReadCoordinate(const char *begin, const char *end, double &value)
{
    Trim(begin, end);
    value = 0.0;
    if (begin == end)
        return true;
    if (end - begin > kMostNumberCharacters)
        return false;
    char number[kMostNumberCharacters];
    const qint64 size = end - begin;
    for (qint64 n = 0; n < size; ++n)
        number[n] = begin[n] == 'D' || begin[n] == 'd' ? 'E' : begin[n];
    return ParsePlainDecimal(number, number + size, value);
}

// A vertex number field: blank (0) or a whole number above 0.
bool ReadVertexNumber(const char *begin, const char *end, qint64 &number)
{
    Trim(begin, end);
    number = 0;
    if (begin == end)
        return true;
    const auto result = std::from_chars(begin, end, number);
    return result.ec == std::errc() && result.ptr == end && number > 0;
}

using SField = std::pair<const char *, const char *>;

// The fields of a record's characters: the vertex number, then x, y and z,
// in their columns or, in the newer form, apart by blanks; the first four
// are kept, and their count returned.
int RecordFields(const char *bytes, qint64 characters, bool separated, std::array<SField, 4> &fields)
{
    const char *end = bytes + characters;
    if (separated) {
        int count = 0;
        for (const char *at = bytes; at != end;) {
            while (at != end && IsBlank(*at))
                ++at;
            const char *start = at;
            while (at != end && !IsBlank(*at))
                ++at;
            if (at != start && count++ < 4)
                fields[size_t(count - 1)] = {start, at};
        }
        return count;
    }
    fields[0] = {bytes, bytes + std::min<qint64>(characters, kFirstFieldColumn)};
    for (int field = 0; field < 3; ++field) {
        const qint64 first = std::min<qint64>(characters, kFirstFieldColumn + field * kFieldWidth);
        fields[size_t(field) + 1] = {bytes + first, bytes + std::min<qint64>(characters, first + kFieldWidth)};
    }
    return 4;
}

// What a record holds: its vertex number (0 when blank), its coordinates
// and whether one of them is written.
struct SVertexRecord
{
    qint64 number = 0;
    double xyz[3] = {0.0, 0.0, 0.0};
    bool anyCoordinate = false;
};

// Why the record's characters hold no vertex, or empty with the vertex.
QString RecordFault(const char *bytes, qint64 characters, bool separated, SVertexRecord &vertex)
{
    std::array<SField, 4> fields;
    const int count = RecordFields(bytes, characters, separated, fields);
    vertex = SVertexRecord();
    if (count != 4)
        return QStringLiteral("it holds %1 fields, not a vertex number, x, y and z").arg(count);
    const auto shown = [](const SField &field) {
        const char *begin = field.first;
        const char *end = field.second;
        Trim(begin, end);
        QString text = QString::fromLatin1(begin, int(end - begin));
        for (QChar &c : text) {
            if (c.category() == QChar::Other_Control)
                c = QLatin1Char('?');
        }
        return text;
    };
    if (!ReadVertexNumber(fields[0].first, fields[0].second, vertex.number) || (separated && vertex.number == 0))
        return QStringLiteral("its vertex number, \"%1\", is no whole number above 0").arg(shown(fields[0]));
    for (int axis = 0; axis < 3; ++axis) {
        const auto &field = fields[size_t(axis) + 1];
        if (!ReadCoordinate(field.first, field.second, vertex.xyz[axis]))
            return QStringLiteral("its %1, \"%2\", is no number").arg(QLatin1Char("xyz"[axis])).arg(shown(field));
        const char *begin = field.first;
        const char *end = field.second;
        Trim(begin, end);
        vertex.anyCoordinate = vertex.anyCoordinate || begin != end;
    }
    return QString();
}

// Appends the face of one boundary line (from 1) to its boundary; the
// vertices it names that the vertex file holds are recorded even when the
// face is dropped.
void ReadBoundaryLine(const QString &line, qint64 lineNumber, const CStarCdAsciiReader &reader,
                      SStarCdBoundaries &out, std::vector<qint64> &vertices)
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
    QString missing;
    for (int p = 1; p <= 4; ++p) {
        bool ok = false;
        const qint64 number = parts.at(p).toLongLong(&ok, 10);
        const qint64 vertex = ok ? reader.RecordOf(number) : -1;
        if (vertex >= 0) {
            face.push_back(vertex);
            vertices.push_back(vertex);
        } else if ((!ok || number != 0) && missing.isEmpty()) {
            // 0 fills the corners a triangle lacks.
            missing = parts.at(p);
        }
    }
    if (!missing.isEmpty() && out.facesWithMissingVertices++ == 0) {
        out.firstMissingLine = lineNumber;
        out.firstMissingVertex = missing;
    }
    if (face.size() >= 3) {
        out.faces[static_cast<size_t>(boundary)].push_back(std::move(face));
        ++out.faceCount;
    }
}

// The header of the newer form: a line naming the file's kind, then a
// version line, before records of 76 characters.
constexpr const char *kHeaderPrefix = "PROSTAR_";
constexpr qint64 kHeaderLines = 2;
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

// Whether the first record of the measured file holds the fields of its
// form, one coordinate at least written; the file is left at its start.
bool HasFieldsOfItsForm(QFile &file, const SStarCdRecordLayout &layout)
{
    if (layout.count == 0 || !file.seek(layout.offset))
        return false;
    const QByteArray characters = file.read(layout.characters);
    SVertexRecord vertex;
    const bool shaped = file.seek(0) && characters.size() == layout.characters &&
                        RecordFault(characters.constData(), characters.size(), layout.offset > 0, vertex).isEmpty();
    return shaped && vertex.anyCoordinate;
}

QString MissingVerticesText(const SStarCdBoundaries &boundaries, const QString &vertexPath)
{
    return QStringLiteral("%1 of the faces of %2 name vertices that %3 does not hold (the first on line %4 names "
                          "vertex %5); those vertices are left out of their faces")
        .arg(boundaries.facesWithMissingVertices)
        .arg(CStarCdAsciiReader::BoundaryFilePath(vertexPath), vertexPath)
        .arg(boundaries.firstMissingLine)
        .arg(boundaries.firstMissingVertex);
}

QString NumbersRefusal(qint64 records, const QString &why)
{
    return QStringLiteral("the numbers of its %1 records cannot be held: %2").arg(records).arg(why);
}

// With what the vertices take and what bounds them when the budget
// refused them.
void LogLoadRefused(qint64 count, const QString &why = QString())
{
    DebugLog(why.isEmpty() ? QStringLiteral("failed to assign memory of %1").arg(count)
                           : QStringLiteral("failed to assign memory of %1: %2").arg(count).arg(why),
             2);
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
    NoteNumbers({});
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
    const bool separated = m_layout.offset > 0;
    std::vector<qint64> numbers;
    bool inOrder = true;
    for (qint64 first = 0; first < count; first += kRecordsPerRead) {
        const qint64 records = std::min(kRecordsPerRead, count - first);
        chunk.resize(static_cast<int>(records * length));
        const qint64 got = m_file.read(chunk.data(), chunk.size());
        for (qint64 r = 0; r < records; ++r) {
            const qint64 start = r * length;
            const qint64 size = std::max<qint64>(0, std::min(length, got - start));
            const qint64 record = first + r;
            if (!IsRecord(chunk.constData() + start, size, m_layout, record == count - 1))
                return refuse(QStringLiteral("record %1 of %2 is no line of %3 characters")
                                  .arg(record + 1)
                                  .arg(count)
                                  .arg(m_layout.characters));
            SVertexRecord vertex;
            const QString fault = RecordFault(chunk.constData() + start, m_layout.characters, separated, vertex);
            if (!fault.isEmpty())
                return refuse(QStringLiteral("line %1 holds no vertex: %2")
                                  .arg(record + 1 + (separated ? kHeaderLines : 0))
                                  .arg(fault));
            const qint64 taken = vertex.number > 0 ? vertex.number : record + 1;
            if (inOrder && taken != record + 1) {
                inOrder = false;
                if (const CMemoryBudget budget; !budget.Resize(numbers, count))
                    return refuse(NumbersRefusal(count, budget.Refusal(count, kBytesPerNumber)));
                std::iota(numbers.begin(), numbers.begin() + record, qint64(1));
            }
            if (!inOrder)
                numbers[static_cast<size_t>(record)] = taken;
        }
    }
    // Numbers out of order are sorted beside their records': two lists more
    // beside the numbers held.
    if (!std::is_sorted(numbers.begin(), numbers.end())) {
        CMemoryBudget budget;
        budget.Held(count * kBytesPerNumber);
        if (!budget.Fits(count, kBytesPerSortedNumber))
            return refuse(NumbersRefusal(count, budget.Refusal(count, kBytesPerSortedNumber)));
    }
    NoteNumbers(std::move(numbers));
    return m_file.seek(0) || refuse(QStringLiteral("the records cannot be read"));
}

bool CStarCdAsciiReader::FirstRecordHasFields()
{
    return HasFieldsOfItsForm(m_file, m_layout);
}

bool CStarCdAsciiReader::HasVertexFileShape(const QString &vertexPath)
{
    QFile file(vertexPath);
    SStarCdRecordLayout layout;
    return file.open(QIODevice::ReadOnly) && MeasureRecords(file, layout) && HasFieldsOfItsForm(file, layout);
}

void CStarCdAsciiReader::NoteNumbers(std::vector<qint64> numbers)
{
    m_numbers.clear();
    m_numberRecords.clear();
    if (numbers.empty())
        return;
    if (std::is_sorted(numbers.begin(), numbers.end())) {
        m_numbers = std::move(numbers);
        return;
    }
    std::vector<qint64> records(numbers.size());
    std::iota(records.begin(), records.end(), qint64(0));
    // Ties keep their file order, so that the first record of a number is
    // found first.
    std::stable_sort(records.begin(), records.end(),
                     [&numbers](qint64 a, qint64 b) { return numbers[size_t(a)] < numbers[size_t(b)]; });
    m_numbers.resize(numbers.size());
    for (size_t i = 0; i < records.size(); ++i)
        m_numbers[i] = numbers[size_t(records[i])];
    m_numberRecords = std::move(records);
}

qint64 CStarCdAsciiReader::RecordOf(qint64 number) const
{
    if (m_numbers.empty())
        return number >= 1 && number <= m_layout.count ? number - 1 : -1;
    const auto found = std::lower_bound(m_numbers.begin(), m_numbers.end(), number);
    if (found == m_numbers.end() || *found != number)
        return -1;
    const size_t at = size_t(found - m_numbers.begin());
    return m_numberRecords.empty() ? qint64(at) : m_numberRecords[at];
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
        ReadBoundaryLine(lines.Line(i), i + 1, *this, read, vertices);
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
        const QByteArray line = m_file.read(m_layout.characters);
        // The records were checked: each reads whole.
        SVertexRecord vertex;
        RecordFault(line.constData(), line.size(), separated, vertex);
        x[n] = vertex.xyz[0];
        y[n] = vertex.xyz[1];
        z[n] = vertex.xyz[2];
    }
}

qint32 LoadStarCdAsciiGrid(IGrid &storage)
{
    CStarCdAsciiReader reader;
    if (!reader.Open(storage.GetFileName()))
        return LoadStateFailed;
    const qint64 count = reader.VertexCount();
    // The size alone gives the count: a sparse file may claim any number.
    if (const CMemoryBudget budget; !budget.Fits(count, kBytesPerVertex)) {
        LogLoadRefused(count, budget.Refusal(count, kBytesPerVertex));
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
    if (boundaries.facesWithMissingVertices > 0)
        DebugLog(MissingVerticesText(boundaries, storage.GetFileName()), 0);
    storage.GetBoundaryNames() = boundaries.names;
    storage.GetBoundaryFaces() = std::move(boundaries.faces);
    if (x && y && z)
        reader.ReadVertices(boundaries.vertices, x, y, z);
    return LoadStateLoaded;
}

QString CStarCdAsciiReader::DescribeUnreadable(const QString &vertexPath)
{
    return Inspect(vertexPath).refusal;
}

SStarCdInspection CStarCdAsciiReader::Inspect(const QString &vertexPath)
{
    SStarCdInspection inspection;
    if (!QFileInfo(vertexPath).isFile()) {
        inspection.refusal = QStringLiteral("The vertex file %1 does not exist").arg(vertexPath);
        return inspection;
    }
    // A file whose first record is no vertex is no vertex file; one whose
    // later record is none is a damaged one, refused by that record's line.
    CStarCdAsciiReader reader;
    if (!reader.Open(vertexPath)) {
        inspection.refusal = reader.m_refusal;
        return inspection;
    }
    if (reader.VertexCount() == 0) {
        inspection.refusal = QStringLiteral("The vertex file %1 holds no vertex").arg(vertexPath);
        return inspection;
    }
    if (!reader.FirstRecordHasFields()) {
        inspection.refusal =
            QStringLiteral("The vertex file %1 is no STAR-CD vertex file: its first record holds no vertex number "
                           "followed by x, y and z")
                .arg(vertexPath);
        return inspection;
    }
    if (!reader.CheckRecords()) {
        inspection.refusal = reader.m_refusal;
        return inspection;
    }
    const QString boundaryPath = BoundaryFilePath(vertexPath);
    SStarCdBoundaries boundaries;
    if (!reader.ReadBoundaries(boundaries)) {
        inspection.warning =
            QStringLiteral("The boundary file %1 %2. Only the boundary faces of a STAR-CD grid are read, so "
                           "nothing of it can be drawn.")
                .arg(boundaryPath, QFileInfo::exists(boundaryPath) ? QStringLiteral("cannot be read")
                                                                   : QStringLiteral("is missing"));
    } else if (boundaries.faceCount == 0) {
        inspection.warning = QStringLiteral("The boundary file %1 holds no face of three vertices or more that %2 "
                                            "holds, so nothing of the grid can be drawn.")
                                 .arg(boundaryPath, vertexPath);
    }
    if (boundaries.facesWithMissingVertices > 0) {
        const QString missing = MissingVerticesText(boundaries, vertexPath) + QLatin1Char('.');
        inspection.warning += (inspection.warning.isEmpty() ? QString() : QStringLiteral("\n")) + missing;
    }
    return inspection;
}
