/*
 * Reads a column-formatted text log into memory and serves its cells as text or numbers.
 * ReadLogFile finds the last header block, goes back over earlier blocks with the same columns,
 * and then stores the rows that follow. ParseHeader takes the column positions from a line of
 * dashes, and Cell cuts a row at those positions. The text is kept once in m_Text and rows are
 * offsets into it, so m_Text, m_RowLines, m_Spans and m_Values belong to one read and must be
 * replaced together.
 */
#include "modules/frisa/model/CLogItem.h"

#include "core/items/ISelectable.h"

#include <QFile>

#include <charconv>

namespace
{
const QString kFileName = QStringLiteral("FileName");

bool IsComment(QStringView line)
{
    return line.startsWith(QLatin1Char('#'));
}

// Such a line also passes IsComment, so header starts are skipped along with other comments when
// rows are read.
bool IsHeaderStart(QStringView line)
{
    return line.startsWith(QLatin1String("#!"));
}

// The cell's number, or 999999 when it holds none.
double ParseValue(QStringView text)
{
    char buffer[64];
    const int size = int(text.size());
    if (size == 0)
        return CLogItem::kNoValue;
    // Text too long for the buffer takes the slower QString route, so its length does not make it
    // lose its value.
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
    // std::from_chars accepts a minus sign but no leading plus, so the plus is stepped over. The
    // buffer has at least one character here.
    const char *first = buffer[0] == '+' ? buffer + 1 : buffer;
    double value = 0.0;
    const auto result = std::from_chars(first, buffer + size, value);
    // The whole cell has to be consumed: "12" is a number, while "12ab" gives kNoValue although
    // its start parses.
    return result.ec == std::errc() && result.ptr == buffer + size ? value : CLogItem::kNoValue;
}

// The file's lines without their line ends; no line after a final break.
QVector<QStringView> SplitLines(const QString &text)
{
    // The views point into the given text, which must outlive them unchanged. "a\r\nb\n" gives the
    // two lines "a" and "b".
    QVector<QStringView> lines;
    const QStringView all(text);
    int start = 0;
    while (start < all.size()) {
        int end = int(all.indexOf(QLatin1Char('\n'), start));
        if (end < 0)
            end = int(all.size());
        int stop = end;
        if (stop > start && all[stop - 1] == QLatin1Char('\r'))
            --stop;
        lines.append(all.mid(start, stop - start));
        start = end + 1;
    }
    return lines;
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

// A header is the start line at index, three title lines and a line of dashes, with no further
// comment line after it. On false, names and spans are left untouched.
bool CLogItem::ParseHeader(const QVector<QStringView> &lines, int index, QStringList &names, QVector<Span> &spans)
{
    int data = index + 1;
    while (data < lines.size() && IsComment(lines[data]))
        ++data;
    if (data >= lines.size() || data - 1 != index + 4)
        return false;
    const QStringView dashes = lines[index + 4];
    if (dashes.isEmpty() || !dashes.contains(QLatin1Char('-')))
        return false;
    QVector<Span> found;
    int position = 0;
    // Positions count from the line's start, with one space between pieces. In "# ---- ---" the
    // lone # moves the position to 2, so the spans are 2 with length 4 and 7 with length 3.
    for (const QStringRef &piece : dashes.toString().splitRef(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (piece.contains(QLatin1Char('-')))
            found.append({position, piece.size()});
        position += piece.size() + 1;
    }
    QStringList titles;
    for (int c = 0; c < found.size(); ++c)
        titles.append(QString());
    // Titles are gathered from the lowest line upwards and put in front of what is there, so
    // "Total" above "Lift" reads "Total Lift".
    for (int line = index + 3; line >= index + 1; --line) {
        const QStringView title = lines[line];
        if (!IsComment(title) || IsHeaderStart(title))
            break;
        for (int c = 0; c < found.size(); ++c) {
            const QStringView text = title.mid(found[c].first, found[c].second).trimmed();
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

// A row shorter than the header gives an empty cell for the columns it does not reach. One
// trailing star is taken off, so "1.5*" still parses as a number.
QStringView CLogItem::Cell(QStringView line, const Span &span) const
{
    if (span.first >= line.size())
        return QStringView();
    QStringView text = line.mid(span.first, span.second).trimmed();
    if (text.endsWith(QLatin1Char('*')))
        text.chop(1);
    return text;
}

// Everything is built in locals and stored at the end, so a file that can't be opened or has no
// usable header leaves the earlier contents in place.
bool CLogItem::ReadLogFile()
{
    QFile file(GetFileName());
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromLocal8Bit(file.readAll());
    file.close();
    const QVector<QStringView> lines = SplitLines(text);

    int header = int(lines.size()) - 1;
    while (header >= 0 && !IsHeaderStart(lines[header]))
        --header;
    QStringList names;
    QVector<Span> spans;
    if (header < 0 || !ParseHeader(lines, header, names, spans))
        return false;
    int start = header;
    // A block with the same titles and spans extends the data backwards. The first one that
    // differs or can't be parsed ends the search, because its rows would not fit these columns.
    for (int line = header - 1; line >= 0; --line) {
        if (!IsHeaderStart(lines[line]))
            continue;
        QStringList earlierNames;
        QVector<Span> earlierSpans;
        if (!ParseHeader(lines, line, earlierNames, earlierSpans) || earlierNames != names || earlierSpans != spans)
            break;
        start = line;
    }

    const int columns = spans.size();
    QVector<bool> enabled(columns, true);
    std::vector<QPair<int, int>> rows;
    std::vector<double> values;
    QStringView last;
    bool anyRow = false;
    const QChar *base = text.constData();
    for (int line = start + 1; line < lines.size(); ++line) {
        const QStringView row = lines[line];
        // Before the first kept row an empty line is skipped; afterwards a line equal to the last
        // kept one is, so a row repeated directly, even across comments, is stored once.
        if (IsComment(row) || (anyRow ? row == last : row.isEmpty()))
            continue;
        last = row;
        anyRow = true;
        rows.push_back({int(row.data() - base), int(row.size())});
        for (int c = 0; c < columns; ++c) {
            const double value = ParseValue(Cell(row, spans[c]));
            // One cell without a number disables its column, but the value is still stored so that
            // m_Values keeps one entry per row and column.
            if (value == kNoValue)
                enabled[c] = false;
            values.push_back(value);
        }
    }

    m_ColumnNames = names;
    m_Spans = spans;
    m_Enabled = enabled;
    m_Text = std::move(text);
    m_RowLines = std::move(rows);
    m_Values = std::move(values);
    // The lists built from the previous rows must go, since the getters refill them only when they
    // are empty.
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
    // Values lie row after row: with 5 columns, row 2 and column 3 is entry 13.
    return m_Values[size_t(row) * size_t(m_Spans.size()) + size_t(column)];
}

QString CLogItem::GetText(qint64 row, int column) const
{
    if (row < 0 || row >= GetHistoryRowCount() || column < 0 || column >= m_Spans.size())
        return QString();
    const QPair<int, int> &line = m_RowLines[size_t(row)];
    return Cell(QStringView(m_Text).mid(line.first, line.second), m_Spans[column]).toString();
}

QVariantList CLogItem::GetHistoryData() const
{
    // Filled on the first call and kept until the next successful ReadLogFile. This list holds the
    // cells' text, and GetHistoryLabels holds their numbers.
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
