#include "io/solver_output/SDashedTable.h"

#include "io/text/TextFileLines.h"

#include <QLocale>

namespace {

bool IsDashLine(const QString &line)
{
    return line.startsWith(QLatin1Char('#')) && line.contains(QLatin1String("-----"));
}

int NextDashLine(const QStringList &lines, int from)
{
    for (int i = from; i < lines.size(); ++i) {
        if (IsDashLine(lines.at(i)))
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
    return !line.startsWith(QLatin1Char('#')) && !line.trimmed().isEmpty();
}

} // namespace

SDashedTable ReadDashedTableFile(const QString &path)
{
    QStringList lines;
    if (!ReadTextFileLines(path, lines))
        return SDashedTable();
    return ParseDashedTable(lines);
}

SDashedTable ParseDashedTable(const QStringList &lines)
{
    const int first = NextDashLine(lines, 0);
    if (first < 0)
        return SDashedTable();
    const int second = NextDashLine(lines, first + 1);
    if (second < 0)
        return SDashedTable();
    const QVector<SDashedTableSpan> spans = FindDashRuns(lines.at(first));
    if (spans.isEmpty())
        return SDashedTable();

    SDashedTable table;
    table.valid = true;
    table.titles = BuildDashedTableTitles(lines, first, second, spans);
    table.numeric.fill(true, spans.size());
    // Group separators are refused, so "1,5" is no number rather than 15.
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    const QString *previousRow = nullptr;
    for (const QString &line : lines) {
        if (!IsDataRow(line) || (previousRow && *previousRow == line))
            continue;
        previousRow = &line;
        QStringList texts;
        QVector<double> values;
        texts.reserve(spans.size());
        values.reserve(spans.size());
        for (int column = 0; column < spans.size(); ++column) {
            QString cell = Cell(line, spans.at(column));
            if (cell.endsWith(QLatin1Char('*')))
                cell.chop(1);
            bool ok = false;
            double value = cell.isEmpty() ? SDashedTable::kNoValue : c.toDouble(cell, &ok);
            if (!ok)
                value = SDashedTable::kNoValue;
            if (value == SDashedTable::kNoValue)
                table.numeric[column] = false;
            texts.append(cell);
            values.append(value);
        }
        table.textRows.append(texts);
        table.valueRows.append(values);
    }
    return table;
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
    QStringList titles;
    for (int column = 0; column < spans.size(); ++column)
        titles.append(QString());
    for (int i = secondDashLine - 1; i > firstDashLine; --i) {
        const QString &line = lines.at(i);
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
