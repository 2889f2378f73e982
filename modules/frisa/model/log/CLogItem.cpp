#include "modules/frisa/model/log/CLogItem.h"

#include "core/items/ISelectable.h"
#include "foundation/UsableThreadCount.h"

#include <QFile>

#include "data/memory/CMemoryBudget.h"
#include "io/text/ParsePlainDecimal.h"
#include "io/text/RegularFile.h"

#include <QFile>
#include <QFileInfo>
#include <QtConcurrent>

#include <algorithm>
#include <charconv>
#include <memory>
#include <new>

namespace
{
const QString kFileName = QStringLiteral("FileName");
// The bytes read, their text (two per byte, twice while decoded) and the
// header positions, by the bytes of the file.
constexpr qint64 kBytesPerFileByte = 7;
// A string holds no more characters.
constexpr qint64 kMostFileBytes = qint64(1) << 30;
// Tables up to this many cells are read whatever their text.
constexpr qint64 kSmallTableCells = qint64(1) << 20;

bool IsComment(QStringView line)
{
    return line.startsWith(QLatin1Char('#'));
}

bool IsHeaderStart(QStringView line)
{
    return line.size() >= 2 && line[0] == QLatin1Char('#') && line[1] == QLatin1Char('!');
}

// The text without its leading and trailing blanks. The header and the
// cells are read here rather than in Qt, so that an instrumented build
// checks every character the parser reads.
QStringView Trimmed(QStringView text)
{
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && text[begin].isSpace())
        ++begin;
    while (end > begin && text[end - 1].isSpace())
        --end;
    return text.mid(begin, end - begin);
}

// The cell's number, or 999999 when it holds none.
double ParseValue(QStringView text)
{
    char buffer[64];
    const int size = int(text.size());
    if (size == 0)
        return CLogItem::kNoValue;
    if (size >= int(sizeof(buffer))) {
        bool ok = false;
        const double value = text.toString().toDouble(&ok);
        return ok ? value : CLogItem::kNoValue;
    }
    for (int n = 0; n < size; ++n) {
        const ushort c = text[n].unicode();
        if (c > 127)
            return CLogItem::kNoValue;
        buffer[n] = char(c);
    }
    double value = 0.0;
    if (ParsePlainDecimal(buffer, buffer + size, value))
        return value;
    const char *first = buffer[0] == '+' ? buffer + 1 : buffer;
    const auto result = std::from_chars(first, buffer + size, value);
    return result.ec == std::errc() && result.ptr == buffer + size ? value : CLogItem::kNoValue;
}

// The line that starts at the position: its text without the line end,
// and the position of the next line.
QStringView LineAt(QStringView text, int start, int &next)
{
    int end = int(text.indexOf(QLatin1Char('\n'), start));
    next = end < 0 ? int(text.size()) : end + 1;
    if (end < 0)
        end = int(text.size());
    if (end > start && text[end - 1] == QLatin1Char('\r'))
        --end;
    return text.mid(start, end - start);
}

// The six lines from the position on, as far as the text reaches: enough
// for a header and its first data line.
QVector<QStringView> HeaderLines(QStringView text, int start)
{
    QVector<QStringView> lines;
    int at = start;
    while (lines.size() < 6 && at < text.size())
        lines.append(LineAt(text, at, at));
    return lines;
}

// A piece of the data lines read on its own: the lines from begin to end
// (character positions at line starts), the rows before its first.
struct SChunk {
    int begin = 0;
    int end = 0;
    qint64 firstRow = 0;
    qint64 rowCount = 0;
    QVector<bool> enabled;
    QVector<int> headers;
};

// Pieces of the text from the position to its end, one per core (fewer for
// a short text), each starting at a line start.
QVector<SChunk> SplitAtLines(QStringView text, int from)
{
    const qint64 length = text.size() - from;
    const int pieces = int(qBound<qint64>(1, length / 65536 + 1, UsableThreadCount()));
    QVector<SChunk> chunks(pieces);
    int begin = from;
    for (int n = 0; n < pieces; ++n) {
        chunks[n].begin = begin;
        int end = n + 1 == pieces ? int(text.size()) : from + int(length * (n + 1) / pieces);
        if (end < text.size()) {
            const int lineEnd = end > 0 ? int(text.indexOf(QLatin1Char('\n'), end - 1)) : end - 1;
            end = lineEnd < 0 ? int(text.size()) : lineEnd + 1;
        }
        chunks[n].end = qMax(end, begin);
        begin = chunks[n].end;
    }
    return chunks;
}

// The file's text: ASCII converted on all cores, anything else decoded in
// the local 8-bit encoding.
QString DecodeText(const QByteArray &bytes)
{
    QString text(bytes.size(), Qt::Uninitialized);
    const int pieces = int(qBound<qint64>(1, bytes.size() / 65536 + 1, UsableThreadCount()));
    QVector<QPair<int, bool>> ranges;
    for (int n = 0; n < pieces; ++n)
        ranges.append({n, true});
    QChar *out = text.data();
    const char *in = bytes.constData();
    const qint64 size = bytes.size();
    QtConcurrent::blockingMap(ranges, [&](QPair<int, bool> &range) {
        const qint64 begin = size * range.first / pieces;
        const qint64 end = size * (range.first + 1) / pieces;
        uchar seen = 0;
        for (qint64 i = begin; i < end; ++i) {
            const uchar c = uchar(in[i]);
            seen |= c;
            out[i] = QChar(ushort(c));
        }
        range.second = seen < 0x80;
    });
    for (const auto &range : std::as_const(ranges)) {
        if (!range.second)
            return QString::fromLocal8Bit(bytes);
    }
    return text;
}

// The line before the position that does not start with "#", not before
// the first position; empty when there is none. A data line repeats it
// exactly when it repeats the last data row.
QStringView PreviousDataLine(QStringView text, int first, int position)
{
    int end = position - 1;
    while (end > first) {
        int start = int(text.lastIndexOf(QLatin1Char('\n'), end - 1)) + 1;
        if (start < first)
            start = first;
        int next = 0;
        const QStringView line = LineAt(text, start, next);
        if (!IsComment(line))
            return line;
        end = start - 1;
    }
    return QStringView();
}

// Calls the function with each data row of the chunk.
template <typename Row> void ForEachRow(QStringView text, int first, const SChunk &chunk, Row &&row)
{
    QStringView last = PreviousDataLine(text, first, chunk.begin);
    int at = chunk.begin;
    while (at < chunk.end) {
        const QStringView line = LineAt(text, at, at);
        if (IsComment(line))
            continue;
        if (line != last)
            row(line);
        last = line;
    }
}
} // namespace

CLogItem::CLogItem()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

CLogItem::~CLogItem() = default;

QString CLogItem::GetFileName() const
{
    return GetString(kFileName, QString());
}

void CLogItem::SetFileName(const QString &fileName)
{
    SetString(kFileName, fileName, QString());
}

QString CLogItem::GetLogName() const
{
    return GetString(QStringLiteral("LogName"), QString());
}
void CLogItem::SetLogName(const QString &name)
{
    SetString(QStringLiteral("LogName"), name, QString());
}
qint64 CLogItem::GetLogEvery() const
{
    return GetInt(QStringLiteral("LogEvery"), 2);
}
void CLogItem::SetLogEvery(qint64 every)
{
    SetInt(QStringLiteral("LogEvery"), every, 2);
}
QVector<qint64> CLogItem::GetScopeIds() const
{
    return GetIntList(QStringLiteral("ScopeIdList"), {});
}
QStringList CLogItem::GetParameterKeywords() const
{
    return GetStringList(QStringLiteral("ParameterList"), {});
}

void CLogItem::AddColumn(qint64 scopeId, const QString &keyword)
{
    SetIntList(QStringLiteral("ScopeIdList"), GetScopeIds() << scopeId, {});
    SetStringList(QStringLiteral("ParameterList"), GetParameterKeywords() << keyword, {});
}

bool CLogItem::ParseHeader(const QVector<QStringView> &lines, int index, QStringList &names, QVector<Span> &spans)
{
    int data = index + 1;
    while (data < lines.size() && IsComment(lines[data]))
        ++data;
    if (data >= lines.size() || data - 1 != index + 4)
        return false;
    const QStringView dashes = lines[index + 4];
    // The blank-separated pieces of the dash line, read in place: the
    // columns are the pieces that hold a "-", placed as if one blank stood
    // between pieces.
    QVector<Span> found;
    const int length = int(dashes.size());
    int position = 0;
    for (int at = 0; at < length;) {
        if (dashes[at] == QLatin1Char(' ')) {
            ++at;
            continue;
        }
        const int begin = at;
        bool dash = false;
        for (; at < length && dashes[at] != QLatin1Char(' '); ++at)
            dash = dash || dashes[at] == QLatin1Char('-');
        if (dash)
            found.append({position, at - begin});
        position += at - begin + 1;
    }
    if (found.isEmpty())
        return false;
    QStringList titles;
    for (int c = 0; c < found.size(); ++c)
        titles.append(QString());
    for (int line = index + 3; line >= index + 1; --line) {
        const QStringView title = lines[line];
        if (!IsComment(title) || IsHeaderStart(title))
            break;
        for (int c = 0; c < found.size(); ++c) {
            const QStringView text = Trimmed(title.mid(found[c].first, found[c].second));
            if (text.isEmpty())
                continue;
            titles[c] = titles[c].isEmpty() ? text.toString() : text.toString() + QLatin1Char(' ') + titles[c];
        }
    }
    for (int c = 0; c < titles.size(); ++c) {
        if (titles[c].isEmpty())
            titles[c] = QStringLiteral("Column %1").arg(c + 1);
    }
    names = titles;
    spans = found;
    return true;
}

QStringView CLogItem::Cell(QStringView line, const Span &span)
{
    if (span.first >= line.size())
        return QStringView();
    QStringView text = Trimmed(line.mid(span.first, span.second));
    if (text.endsWith(QLatin1Char('*')))
        text.chop(1);
    return text;
}

bool CLogItem::ReadLogFile(QString *reason)
{
    const auto refuse = [&](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    // A log the solver has not written yet is no refusal.
    if (!QFileInfo::exists(GetFileName()))
        return false;
    QFile file(GetFileName());
    if (!OpenRegularFile(file, reason))
        return false;
    // The bytes, their text and the rows' positions come to about eleven
    // times the file.
    const qint64 size = file.size();
    CMemoryBudget budget;
    if (size > kMostFileBytes || !budget.Take(size, kBytesPerFileByte))
        return refuse(QStringLiteral("File %1 of %2 bytes is not read: it would exceed the memory limit")
                          .arg(GetFileName())
                          .arg(size));
    QString content;
    try {
        content = DecodeText(file.read(size));
    } catch (const std::bad_alloc &) {
        return refuse(QStringLiteral("File %1 of %2 bytes is not read: the memory does not suffice")
                          .arg(GetFileName())
                          .arg(size));
    }
    file.close();
    const QStringView text(content);

    // The header lines of the whole file, then the header to read by.
    QVector<SChunk> chunks = SplitAtLines(text, 0);
    QtConcurrent::blockingMap(chunks, [text](SChunk &chunk) {
        for (int at = chunk.begin; at < chunk.end;) {
            const int start = at;
            if (IsHeaderStart(LineAt(text, start, at)))
                chunk.headers.append(start);
        }
    });
    QVector<int> headers;
    for (const SChunk &chunk : std::as_const(chunks))
        headers += chunk.headers;
    QStringList names;
    QVector<Span> spans;
    if (headers.isEmpty() || !ParseHeader(HeaderLines(text, headers.last()), 0, names, spans))
        return false;
    int start = headers.last();
    for (int h = headers.size() - 2; h >= 0; --h) {
        QStringList earlierNames;
        QVector<Span> earlierSpans;
        if (!ParseHeader(HeaderLines(text, headers[h]), 0, earlierNames, earlierSpans) || earlierNames != names ||
            earlierSpans != spans)
            break;
        start = headers[h];
    }
    int first = 0;
    LineAt(text, start, first);

    // The rows are counted, then read, in pieces on all cores.
    const int columns = spans.size();
    chunks = SplitAtLines(text, first);
    for (SChunk &chunk : chunks)
        chunk.enabled = QVector<bool>(columns, true);
    QtConcurrent::blockingMap(chunks, [text, first](SChunk &chunk) {
        ForEachRow(text, first, chunk, [&chunk](QStringView) { ++chunk.rowCount; });
    });
    qint64 rowCount = 0;
    for (SChunk &chunk : chunks) {
        chunk.firstRow = rowCount;
        rowCount += chunk.rowCount;
    }
    // A header of many narrow columns over many rows would make far more
    // cells than the text has characters: a cell takes at least two of them
    // (beyond a million cells), and the cells stay within the memory limit.
    const qint64 cells = rowCount * qint64(columns);
    if (cells > std::max<qint64>(text.size() / 2, kSmallTableCells) || !budget.Take(cells, qint64(sizeof(double))))
        return refuse(QStringLiteral("File %1 is not read: its %2 rows of %3 columns exceed what its %4 bytes can hold")
                          .arg(GetFileName())
                          .arg(rowCount)
                          .arg(columns)
                          .arg(size));
    // Left uninitialised: the pieces write every entry, on their own cores.
    std::unique_ptr<SRowLine[]> rows(new SRowLine[size_t(rowCount)]);
    std::unique_ptr<double[]> values(new double[size_t(cells)]);
    const QChar *base = text.data();
    QtConcurrent::blockingMap(chunks, [&](SChunk &chunk) {
        size_t row = size_t(chunk.firstRow);
        ForEachRow(text, first, chunk, [&](QStringView line) {
            rows[row] = SRowLine{int(line.data() - base), int(line.size())};
            double *cells = values.get() + row * size_t(columns);
            for (int c = 0; c < columns; ++c) {
                cells[c] = ParseValue(Cell(line, spans[c]));
                if (cells[c] == kNoValue)
                    chunk.enabled[c] = false;
            }
            ++row;
        });
    });
    QVector<bool> enabled(columns, true);
    for (const SChunk &chunk : std::as_const(chunks)) {
        for (int c = 0; c < columns; ++c)
            enabled[c] = enabled[c] && chunk.enabled[c];
    }
    // A solver that dies while it writes a row leaves the row cut short, its
    // last cell empty. Kept, the row would disable the columns it leaves
    // empty, so it is left out when every row before it has a number there.
    if (rowCount >= 2 && columns > 0) {
        const SRowLine &last = rows[size_t(rowCount - 1)];
        if (Cell(text.mid(last.start, last.length), spans.last()).isEmpty()) {
            QVector<bool> before(columns, true);
            for (size_t cell = 0; cell < size_t(rowCount - 1) * size_t(columns); ++cell) {
                if (values[cell] == kNoValue)
                    before[int(cell % size_t(columns))] = false;
            }
            if (before.last()) {
                --rowCount;
                enabled = before;
            }
        }
    }

    m_ColumnNames = names;
    m_Spans = spans;
    m_Enabled = enabled;
    m_Text = std::move(content);
    m_nRowCount = rowCount;
    m_RowLines = std::move(rows);
    m_Values = std::move(values);
    m_DataCache.clear();
    m_ValueCache.clear();
    return true;
}

bool CLogItem::IsHistoryColumnEnabled(int column) const
{
    return column >= 0 && column < m_Enabled.size() && m_Enabled[column];
}

double CLogItem::GetValue(qint64 row, int column) const
{
    if (row < 0 || row >= GetHistoryRowCount() || column < 0 || column >= m_Spans.size())
        return kNoValue;
    return m_Values[size_t(row) * size_t(m_Spans.size()) + size_t(column)];
}

QString CLogItem::GetText(qint64 row, int column) const
{
    if (row < 0 || row >= GetHistoryRowCount() || column < 0 || column >= m_Spans.size())
        return QString();
    const SRowLine &line = m_RowLines[size_t(row)];
    return Cell(QStringView(m_Text).mid(line.start, line.length), m_Spans[column]).toString();
}

QVariantList CLogItem::GetHistoryData() const
{
    if (m_DataCache.isEmpty() && m_nRowCount > 0) {
        m_DataCache.reserve(int(m_nRowCount));
        for (qint64 row = 0; row < GetHistoryRowCount(); ++row) {
            QVariantList cells;
            for (int c = 0; c < m_Spans.size(); ++c)
                cells.append(GetText(row, c));
            m_DataCache.append(QVariant(cells));
        }
    }
    return m_DataCache;
}

QVariantList CLogItem::GetHistoryLabels() const
{
    if (m_ValueCache.isEmpty() && m_nRowCount > 0) {
        m_ValueCache.reserve(int(m_nRowCount));
        for (qint64 row = 0; row < GetHistoryRowCount(); ++row) {
            QVariantList cells;
            for (int c = 0; c < m_Spans.size(); ++c)
                cells.append(GetValue(row, c));
            m_ValueCache.append(QVariant(cells));
        }
    }
    return m_ValueCache;
}

ISelectable *CLogItem::MakeMainSelectable(qint64 viewId)
{
    ISelectable *selectable = CFrisaItem::MakeMainSelectable(viewId);
    selectable->SetAnalyzeDataFilterList({kTabularFilterType});
    return selectable;
}
