#include "io/solver_output/SDashedTable.h"

#include "io/text/CTextLines.h"

#include <QLocale>

#include <algorithm>

namespace {

// A table is read from a list of lines or from the lines of a file, each
// decoded when it is looked at.
int LineCount(const QStringList &lines)
{
    return lines.size();
}

const QString &LineAt(const QStringList &lines, int index)
{
    return lines.at(index);
}

int LineCount(const CTextLines &lines)
{
    return lines.Count();
}

// At least the characters of the lines and one per line end.
qint64 CharacterBound(const QStringList &lines)
{
    qint64 characters = 0;
    for (const QString &line : lines)
        characters += line.size() + 1;
    return characters;
}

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

bool IsDataRow(const QString &line)
{
    return !line.startsWith(QLatin1Char('#')) && !QStringRef(&line).trimmed().isEmpty();
}

// Calls take(row) for every data row, a row equal to the one before
// skipped, each line decoded once; stops early when take returns false.
// The characters of the lines and their ends are added up.
template <typename Lines, typename Take>
void ForEachDataRow(const Lines &lines, qint64 &characters, Take take)
{
    QString previousRow;
    bool anyRow = false;
    for (int i = 0; i < LineCount(lines); ++i) {
        const QString line = LineAt(lines, i);
        characters += line.size() + 1;
        if (!IsDataRow(line) || (anyRow && previousRow == line))
            continue;
        previousRow = line;
        anyRow = true;
        if (!take(line))
            return;
    }
}

// Every row holds a cell per column, so a dash line of many short runs over
// many rows would make far more cells than the text has characters. A cell
// is kept as its own string beside its value (some 60 bytes): tables of
// more cells than a quarter of their characters (beyond a million cells)
// are refused, as are titles of more columns than that, so that a table
// stays within some 15 times its text.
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
    const int rows = table.valueRows.size();
    if (rows < 2 || !table.textRows.last().last().isEmpty())
        return;
    const int columns = table.valueRows.last().size();
    QVector<bool> numeric(columns, true);
    for (int row = 0; row + 1 < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (table.valueRows.at(row).at(column) == SDashedTable::kNoValue)
                numeric[column] = false;
        }
    }
    if (!numeric.last())
        return;
    table.textRows.removeLast();
    table.valueRows.removeLast();
    table.numeric = numeric;
}

// Refused tells a table refused by the cell budget from one without a header.
template <typename Lines>
SDashedTable ParseTable(const Lines &lines, bool &refused)
{
    refused = false;
    const int first = NextDashLine(lines, 0);
    if (first < 0)
        return SDashedTable();
    const int second = NextDashLine(lines, first + 1);
    if (second < 0)
        return SDashedTable();
    const QVector<SDashedTableSpan> spans = FindDashRuns(LineAt(lines, first));
    if (spans.isEmpty())
        return SDashedTable();

    if (spans.size() > CellBudget(CharacterBound(lines))) {
        refused = true;
        return SDashedTable();
    }
    SDashedTable table;
    table.valid = true;
    table.titles = BuildTitles(lines, first, second, spans);
    table.numeric.fill(true, spans.size());
    // Group separators are refused, so "1,5" is no number rather than 15.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    // The rows are made as the lines are read; a table sure to exceed the
    // budget stops at once, the exact budget is checked at the end.
    const qint64 mostCells = CellBudget(CharacterBound(lines));
    qint64 characters = 0;
    qint64 cells = 0;
    ForEachDataRow(lines, characters, [&](const QString &line) {
        cells += spans.size();
        if (cells > mostCells)
            return false;
        QStringList texts;
        QVector<double> values;
        texts.reserve(spans.size());
        values.reserve(spans.size());
        for (int column = 0; column < spans.size(); ++column) {
            const SDashedTableSpan &span = spans.at(column);
            QStringRef cell = line.midRef(span.start, span.length).trimmed();
            if (cell.endsWith(QLatin1Char('*')))
                cell.chop(1);
            bool ok = false;
            double value = cell.isEmpty() ? SDashedTable::kNoValue : c.toDouble(cell, &ok);
            if (!ok)
                value = SDashedTable::kNoValue;
            if (value == SDashedTable::kNoValue)
                table.numeric[column] = false;
            texts.append(cell.toString());
            values.append(value);
        }
        table.textRows.append(texts);
        table.valueRows.append(values);
        return true;
    });
    if (cells > CellBudget(characters)) {
        refused = true;
        return SDashedTable();
    }
    DropUnfinishedLastRow(table);
    return table;
}

} // namespace

SDashedTable ReadDashedTableFile(const QString &path, QString *reason)
{
    CTextLines lines;
    if (!lines.ReadFile(path, reason))
        return SDashedTable();
    bool refused = false;
    SDashedTable table = ParseTable(lines, refused);
    if (refused && reason)
        *reason = QStringLiteral("File %1 is refused: its dashed columns make more cells than its text can hold")
                      .arg(path);
    return table;
}

SDashedTable ParseDashedTable(const QStringList &lines)
{
    bool refused = false;
    return ParseTable(lines, refused);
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
