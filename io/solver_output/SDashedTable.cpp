#include "io/solver_output/SDashedTable.h"

#include "data/memory/CMemoryBudget.h"
#include "foundation/LargeArrayAdvice.h"
#include "io/text/CTextLines.h"
#include "io/text/ParsePlainDecimal.h"
#include "io/text/TableCell.h"

#include <QLocale>

#include <algorithm>
#include <utility>

namespace {

// The header is read from the lines decoded; titles can also be built from
// a list of lines.
const QString &LineAt(const QStringList &lines, int index)
{
    return lines.at(index);
}

int LineCount(const CTextLines &lines)
{
    return lines.Count();
}

// At least the characters of the lines and one per line end.
qint64 CharacterBound(const CTextLines &lines)
{
    return lines.ByteCount() + lines.Count();
}

QString LineAt(const CTextLines &lines, int index)
{
    return lines.Line(index);
}

bool IsDashLine(const QString &line)
{
    return line.startsWith(QLatin1Char('#')) && line.contains(QLatin1String("-----"));
}

template <typename Lines>
int NextDashLine(const Lines &lines, int from)
{
    for (int i = from; i < LineCount(lines); ++i) {
        if (IsDashLine(LineAt(lines, i)))
            return i;
    }
    return -1;
}

QString Cell(const QString &line, const SDashedTableSpan &span)
{
    return line.mid(span.start, span.length).trimmed();
}

bool IsAscii(std::string_view bytes)
{
    unsigned char seen = 0;
    for (const char c : bytes)
        seen |= static_cast<unsigned char>(c);
    return seen < 0x80;
}

// The cell within the line, trimmed, a trailing "*" dropped.
std::string_view DataCell(std::string_view line, const SDashedTableSpan &span)
{
    return TableCellBytes(line, span.start, span.length);
}

QStringRef DataCell(const QString &line, const SDashedTableSpan &span)
{
    QStringRef cell = line.midRef(span.start, span.length).trimmed();
    if (cell.endsWith(QLatin1Char('*')))
        cell.chop(1);
    return cell;
}

// Group separators are refused, so "1,5" is no number rather than 15.
const QLocale &NumberLocale()
{
    static const QLocale locale = [] {
        QLocale c = QLocale::c();
        c.setNumberOptions(QLocale::RejectGroupSeparator);
        return c;
    }();
    return locale;
}

double CellValue(const QStringRef &cell)
{
    bool ok = false;
    const double value = cell.isEmpty() ? SDashedTable::kNoValue : NumberLocale().toDouble(cell, &ok);
    return ok ? value : SDashedTable::kNoValue;
}

// A plain decimal is read in place; any other text as the locale reads it.
double CellValue(std::string_view cell)
{
    if (cell.empty())
        return SDashedTable::kNoValue;
    double value = 0.0;
    if (ParsePlainDecimal(cell.data(), cell.data() + cell.size(), value))
        return value;
    const QString text = QString::fromLatin1(cell.data(), static_cast<int>(cell.size()));
    return CellValue(QStringRef(&text));
}

bool IsDataRow(const QString &line)
{
    return !line.startsWith(QLatin1Char('#')) && !QStringRef(&line).trimmed().isEmpty();
}

bool IsDataRow(std::string_view line)
{
    return (line.empty() || line.front() != '#') && !std::all_of(line.begin(), line.end(), IsTableBlank);
}

// A line of the text: its bytes, and when they are not all ASCII, the
// decoded line.
struct SLine
{
    std::string_view bytes;
    bool ascii = true;
    QString text;

    QString Text() const
    {
        return ascii ? QString::fromLatin1(bytes.data(), static_cast<int>(bytes.size())) : text;
    }
    bool operator==(const SLine &other) const
    {
        return ascii && other.ascii ? bytes == other.bytes : Text() == other.Text();
    }
};

SLine LineOf(const CTextLines &lines, int index)
{
    SLine line;
    line.bytes = lines.LineBytes(index);
    line.ascii = lines.IsAscii() || IsAscii(line.bytes);
    if (!line.ascii)
        line.text = lines.Line(index);
    return line;
}

// Calls take(line index, line) for every data row, a row equal to the one
// before skipped; stops early when take returns false. The characters of
// the lines and their ends are added up.
template <typename Take>
void ForEachDataRow(const CTextLines &lines, qint64 &characters, Take take)
{
    SLine previousRow;
    bool anyRow = false;
    for (int i = 0; i < lines.Count(); ++i) {
        SLine line = LineOf(lines, i);
        characters += (line.ascii ? static_cast<qint64>(line.bytes.size()) : line.text.size()) + 1;
        if (!(line.ascii ? IsDataRow(line.bytes) : IsDataRow(line.text)) || (anyRow && previousRow == line))
            continue;
        anyRow = true;
        if (!take(i, line))
            return;
        previousRow = std::move(line);
    }
}

// At most the data rows of the lines: those that do not start with "#".
qint64 MostDataRows(const CTextLines &lines)
{
    qint64 rows = 0;
    for (int i = 0; i < lines.Count(); ++i) {
        const std::string_view line = lines.LineBytes(i);
        rows += line.empty() || line.front() != '#' ? 1 : 0;
    }
    return rows;
}

// Every row holds a cell per column, so a dash line of many short runs over
// many rows would make far more cells than the text has characters. Tables
// of more cells than a quarter of their characters (beyond a million cells)
// are refused, as are titles of more columns than that.
constexpr qint64 kSmallTableCells = qint64(1) << 20;
constexpr qint64 kCharactersPerCell = 4;

qint64 CellBudget(qint64 characters)
{
    return std::max(characters / kCharactersPerCell, kSmallTableCells);
}

template <typename Lines>
QStringList BuildTitles(const Lines &lines, int firstDashLine, int secondDashLine,
                        const QVector<SDashedTableSpan> &spans)
{
    QStringList titles;
    for (int column = 0; column < spans.size(); ++column)
        titles.append(QString());
    for (int i = secondDashLine - 1; i > firstDashLine; --i) {
        const QString line = LineAt(lines, i);
        if (!line.startsWith(QLatin1Char('#')))
            break;
        if (line.contains(QLatin1String("-----")))
            continue;
        for (int column = 0; column < spans.size(); ++column) {
            const QString cell = Cell(line, spans.at(column));
            if (cell.isEmpty())
                continue;
            titles[column] = titles.at(column).isEmpty() ? cell : QStringLiteral("%1 %2").arg(cell, titles.at(column));
        }
    }
    for (int column = 0; column < spans.size(); ++column) {
        if (titles.at(column).isEmpty())
            titles[column] = QStringLiteral("Column %1").arg(column + 1);
    }
    return titles;
}

// A solver that dies while it writes a row leaves the row cut short, its last
// cell empty. Kept, the row would make the columns it leaves empty
// non-numeric, so a last row whose last cell is empty while every row before
// it has a number there is left out.
void DropUnfinishedLastRow(SDashedTable &table)
{
    const int rows = table.RowCount();
    const int columns = table.ColumnCount();
    if (rows < 2 || !table.Text(rows - 1, columns - 1).isEmpty())
        return;
    QVector<bool> numeric(columns, true);
    for (size_t cell = 0; cell < static_cast<size_t>(rows - 1) * static_cast<size_t>(columns); ++cell) {
        if (table.values[cell] == SDashedTable::kNoValue)
            numeric[static_cast<int>(cell % static_cast<size_t>(columns))] = false;
    }
    if (!numeric.last())
        return;
    table.rowLines.pop_back();
    table.values.resize(static_cast<size_t>(rows - 1) * static_cast<size_t>(columns));
    table.numeric = numeric;
}

enum class ERefusal { None, Cells, Memory };

template <typename Line>
void ReadCells(const Line &line, const QVector<SDashedTableSpan> &spans, SDashedTable &table)
{
    for (int column = 0; column < spans.size(); ++column) {
        const double value = CellValue(DataCell(line, spans.at(column)));
        if (value == SDashedTable::kNoValue)
            table.numeric[column] = false;
        table.values.push_back(value);
    }
}

// With ERefusal::Memory, what the table asked for and what bounds it into
// `memory`.
SDashedTable ParseTable(std::shared_ptr<const CTextLines> text, ERefusal &refusal, QString &memory)
{
    refusal = ERefusal::None;
    const CTextLines &lines = *text;
    const int first = NextDashLine(lines, 0);
    if (first < 0)
        return SDashedTable();
    const int second = NextDashLine(lines, first + 1);
    if (second < 0)
        return SDashedTable();
    const QVector<SDashedTableSpan> spans = FindDashRuns(LineAt(lines, first));
    if (spans.isEmpty())
        return SDashedTable();

    const qint64 mostCells = CellBudget(CharacterBound(lines));
    if (spans.size() > mostCells) {
        refusal = ERefusal::Cells;
        return SDashedTable();
    }
    // The values are sized once, for the rows there can be, beside the
    // text, held by now: asked at exactly what they take (the rows' lines
    // are kept as runs, a few for a table of few comment lines).
    const qint64 mostRows = std::min(MostDataRows(lines), mostCells / spans.size() + 1);
    const qint64 rowBytes = spans.size() * SDashedTable::kBytesPerCell;
    CMemoryBudget budget;
    budget.Held(lines.ByteCount() + CTextLines::kBytesPerLine * lines.Count());
    if (!budget.Fits(mostRows, rowBytes)) {
        refusal = ERefusal::Memory;
        memory = budget.Refusal(mostRows, rowBytes);
        return SDashedTable();
    }
    SDashedTable table;
    table.valid = true;
    table.titles = BuildTitles(lines, first, second, spans);
    table.numeric.fill(true, spans.size());
    table.spans = spans;
    table.lines = text;
    table.values.reserve(static_cast<size_t>(mostRows * spans.size()));
    AdviseLargeArray(table.values.data(), table.values.capacity() * sizeof(double));
    // A table sure to exceed the budget stops at once, the exact budget is
    // checked at the end.
    qint64 characters = 0;
    qint64 cells = 0;
    ForEachDataRow(lines, characters, [&](int index, const SLine &line) {
        cells += spans.size();
        if (cells > mostCells)
            return false;
        table.rowLines.push_back(index);
        if (line.ascii)
            ReadCells(line.bytes, spans, table);
        else
            ReadCells(line.text, spans, table);
        return true;
    });
    if (cells > CellBudget(characters)) {
        refusal = ERefusal::Cells;
        return SDashedTable();
    }
    DropUnfinishedLastRow(table);
    return table;
}

} // namespace

QString SDashedTable::Text(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return QString();
    const SLine line = LineOf(*lines, rowLines[static_cast<size_t>(row)]);
    const SDashedTableSpan &span = spans.at(column);
    if (!line.ascii)
        return DataCell(line.text, span).toString();
    const std::string_view cell = DataCell(line.bytes, span);
    return QString::fromLatin1(cell.data(), static_cast<int>(cell.size()));
}

double SDashedTable::Value(int row, int column) const
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= ColumnCount())
        return kNoValue;
    return values[static_cast<size_t>(row) * static_cast<size_t>(ColumnCount()) + static_cast<size_t>(column)];
}

QStringList SDashedTable::TextRow(int row) const
{
    QStringList texts;
    for (int column = 0; column < ColumnCount(); ++column)
        texts.append(Text(row, column));
    return texts;
}

QVector<double> SDashedTable::ValueRow(int row) const
{
    QVector<double> row_values;
    for (int column = 0; column < ColumnCount(); ++column)
        row_values.append(Value(row, column));
    return row_values;
}

SDashedTable ReadDashedTableFile(const QString &path, QString *reason)
{
    auto lines = std::make_shared<CTextLines>();
    if (!lines->ReadFile(path, reason))
        return SDashedTable();
    ERefusal refusal = ERefusal::None;
    QString memory;
    SDashedTable table = ParseTable(std::move(lines), refusal, memory);
    if (refusal == ERefusal::Cells && reason)
        *reason = QStringLiteral("File %1 is refused: its dashed columns make more cells than its text can hold")
                      .arg(path);
    if (refusal == ERefusal::Memory && reason)
        *reason = QStringLiteral("File %1 is refused: its table cannot be held: %2").arg(path, memory);
    return table;
}

SDashedTable ParseDashedTable(const QStringList &lines)
{
    ERefusal refusal = ERefusal::None;
    QString memory;
    return ParseTable(std::make_shared<CTextLines>(CTextLines::FromLines(lines)), refusal, memory);
}

QVector<SDashedTableSpan> FindDashRuns(const QString &line)
{
    QVector<SDashedTableSpan> spans;
    int start = -1;
    for (int i = 0; i <= line.size(); ++i) {
        const bool dash = i < line.size() && line.at(i) == QLatin1Char('-');
        if (dash && start < 0)
            start = i;
        else if (!dash && start >= 0) {
            spans.append(SDashedTableSpan{start, i - start});
            start = -1;
        }
    }
    return spans;
}

QStringList BuildDashedTableTitles(const QStringList &lines, int firstDashLine, int secondDashLine,
                                   const QVector<SDashedTableSpan> &spans)
{
    return BuildTitles(lines, firstDashLine, secondDashLine, spans);
}
