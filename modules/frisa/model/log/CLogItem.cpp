#include "modules/frisa/model/log/CLogItem.h"

#include "core/items/ISelectable.h"
#include "data/memory/CMemoryBudget.h"
#include "foundation/LargeArrayAdvice.h"
#include "io/text/CTextLines.h"
#include "io/text/ParsePlainDecimal.h"
#include "io/text/TableCell.h"

#include <QFileInfo>

#include <algorithm>
#include <charconv>
#include <memory>
#include <new>
#include <string_view>

namespace
{
const QString kFileName = QStringLiteral("FileName");
// Tables up to this many cells are read whatever their text.
constexpr qint64 kSmallTableCells = qint64(1) << 20;
// A header is its "#!" line and four more; its first data line follows.
constexpr int kHeaderAndDataLines = 6;

bool IsComment(QStringView line)
{
    return line.startsWith(QLatin1Char('#'));
}

bool IsComment(std::string_view line)
{
    return !line.empty() && line.front() == '#';
}

bool IsHeaderStart(QStringView line)
{
    return line.size() >= 2 && line[0] == QLatin1Char('#') && line[1] == QLatin1Char('!');
}

bool IsHeaderStart(std::string_view line)
{
    return line.size() >= 2 && line[0] == '#' && line[1] == '!';
}

bool IsAscii(std::string_view bytes)
{
    unsigned char seen = 0;
    for (const char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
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
double ParseValue(std::string_view cell)
{
    if (cell.empty())
        return CLogItem::kNoValue;
    double value = 0.0;
    const char *end = cell.data() + cell.size();
    if (ParsePlainDecimal(cell.data(), end, value))
        return value;
    const char *first = cell.front() == '+' ? cell.data() + 1 : cell.data();
    const auto result = std::from_chars(first, end, value);
    return result.ec == std::errc() && result.ptr == end ? value : CLogItem::kNoValue;
}

double ParseValue(QStringView text)
{
    // Only an ASCII cell holds a number.
    for (const QChar c : text) {
        if (c.unicode() > 127)
            return CLogItem::kNoValue;
    }
    const QByteArray bytes = text.toLatin1();
    return ParseValue(std::string_view(bytes.constData(), static_cast<size_t>(bytes.size())));
}

// The decoded lines from the index on, as many as a header and its first
// data line take, as far as the text reaches.
QStringList HeaderLines(const CTextLines &lines, int index)
{
    QStringList header;
    for (int i = index; i < lines.Count() && header.size() < kHeaderAndDataLines; ++i)
        header.append(lines.Line(i));
    return header;
}

bool ParseHeaderAt(const CTextLines &lines, int index, QStringList &names, QVector<CLogItem::Span> &spans)
{
    const QStringList header = HeaderLines(lines, index);
    const QVector<QStringView> views(header.begin(), header.end());
    return CLogItem::ParseHeader(views, 0, names, spans);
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
    auto text = std::make_shared<CTextLines>();
    if (!text->ReadFile(GetFileName(), reason))
        return false;
    const qint64 fileBytes = QFileInfo(GetFileName()).size();
    const CTextLines &lines = *text;

    // The last header, then the earlier ones of the same columns before it.
    std::vector<int> headers;
    for (int i = 0; i < lines.Count(); ++i) {
        if (IsHeaderStart(lines.LineBytes(i)))
            headers.push_back(i);
    }
    QStringList names;
    QVector<Span> spans;
    if (headers.empty() || !ParseHeaderAt(lines, headers.back(), names, spans))
        return false;
    int start = headers.back();
    for (auto h = headers.rbegin() + 1; h != headers.rend(); ++h) {
        QStringList earlierNames;
        QVector<Span> earlierSpans;
        if (!ParseHeaderAt(lines, *h, earlierNames, earlierSpans) || earlierNames != names || earlierSpans != spans)
            break;
        start = *h;
    }

    // A header of many narrow columns over many rows would make far more
    // cells than the text has characters: a cell takes at least two of them
    // (beyond a million cells), and the cells stay within the memory limit.
    const int columns = spans.size();
    const qint64 characters = lines.ByteCount() + lines.Count();
    const qint64 mostCells = std::max<qint64>(characters / 2, kSmallTableCells);
    // The rows are stored no further than the memory limit lets them beside
    // the lines, held by now: a row asked at exactly what its values take
    // (the rows' lines are kept as runs, a few for a log of few comment
    // lines).
    const qint64 rowBytes = columns * kBytesPerCell;
    CMemoryBudget budget;
    budget.Held(lines.ByteCount() + CTextLines::kBytesPerLine * lines.Count());
    qint64 storedRows = std::min<qint64>(lines.Count() - start - 1, mostCells / columns + 1);
    if (budget.Left() >= 0)
        storedRows = std::clamp<qint64>(budget.Left() / rowBytes, 0, storedRows);
    CRowLines rows;
    std::vector<double> values;
    values.reserve(size_t(storedRows) * size_t(columns));
    AdviseLargeArray(values.data(), values.capacity() * sizeof(double));
    QVector<bool> enabled(columns, true);
    // The data lines: a line that repeats the data line before it repeats
    // its row, and an empty line before any row is none. Beyond the cells
    // the text can hold the rows are only counted.
    qint64 rowCount = 0;
    std::string_view last;
    for (int i = start + 1; i < lines.Count(); ++i) {
        const std::string_view line = lines.LineBytes(i);
        if (IsComment(line) || line == last)
            continue;
        last = line;
        if (++rowCount * columns > mostCells || rowCount > storedRows)
            continue;
        rows.push_back(i);
        if (IsAscii(line)) {
            for (int c = 0; c < columns; ++c)
                values.push_back(ParseValue(TableCellBytes(line, spans[c].first, spans[c].second)));
        } else {
            const QString decoded = lines.Line(i);
            for (int c = 0; c < columns; ++c)
                values.push_back(ParseValue(Cell(decoded, spans[c])));
        }
        const double *cells = values.data() + values.size() - size_t(columns);
        for (int c = 0; c < columns; ++c) {
            if (cells[c] == kNoValue)
                enabled[c] = false;
        }
    }
    if (rowCount * columns > mostCells)
        return refuse(QStringLiteral("File %1 is not read: its %2 rows of %3 columns exceed what its %4 bytes can hold")
                          .arg(GetFileName())
                          .arg(rowCount)
                          .arg(columns)
                          .arg(fileBytes));
    if (rowCount > storedRows)
        return refuse(QStringLiteral("File %1 of %2 bytes is not read: its %3 rows cannot be held: %4")
                          .arg(GetFileName())
                          .arg(fileBytes)
                          .arg(rowCount)
                          .arg(budget.Refusal(rowCount, rowBytes)));
    // A solver that dies while it writes a row leaves the row cut short, its
    // last cell empty. Kept, the row would disable the columns it leaves
    // empty, so it is left out when every row before it has a number there.
    if (rowCount >= 2 && columns > 0 && CellText(lines, rows.back(), spans.last()).isEmpty()) {
        QVector<bool> before(columns, true);
        for (size_t cell = 0; cell < size_t(rowCount - 1) * size_t(columns); ++cell) {
            if (values[cell] == kNoValue)
                before[int(cell % size_t(columns))] = false;
        }
        if (before.last()) {
            --rowCount;
            rows.pop_back();
            values.resize(rows.size() * size_t(columns));
            enabled = before;
        }
    }

    m_ColumnNames = names;
    m_Spans = spans;
    m_Enabled = enabled;
    m_Lines = std::move(text);
    m_RowLines = std::move(rows);
    m_Values = std::move(values);
    m_DataCache.clear();
    m_ValueCache.clear();
    return true;
}

QString CLogItem::CellText(const CTextLines &lines, int line, const Span &span)
{
    const std::string_view bytes = lines.LineBytes(line);
    if (IsAscii(bytes)) {
        const std::string_view cell = TableCellBytes(bytes, span.first, span.second);
        return QString::fromLatin1(cell.data(), int(cell.size()));
    }
    return Cell(lines.Line(line), span).toString();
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
    return CellText(*m_Lines, m_RowLines[size_t(row)], m_Spans[column]);
}

QVariantList CLogItem::GetHistoryData() const
{
    if (m_DataCache.isEmpty() && !m_RowLines.empty()) {
        m_DataCache.reserve(int(m_RowLines.size()));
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
    if (m_ValueCache.isEmpty() && !m_RowLines.empty()) {
        m_ValueCache.reserve(int(m_RowLines.size()));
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
