/*
 * Keeps the comment lines of a log's last execution in memory and serves sections of them by
 * header text. Read filters the stream under a memory budget, then indexes the headers that occur
 * once per item, so that looking up many items does not scan the whole log each time. Kept lines
 * and their line numbers in the file lie in two parallel lists, and every position handed around
 * is an index into both. Extract, SectionLineNumber and FirstLineContaining all go through
 * FindHeader, which returns the first match.
 */
#include "modules/frisa/model/log/CGlobalLog.h"

#include <QTextStream>

#include <algorithm>

namespace
{
const QString kExecutionBanner = QStringLiteral("##### Execution #####");
const QString kExecutionStart = QStringLiteral("# Execution H-hour:");
// Headers of which a log holds one per item.
const QString kItemHeaderPrefixes[] = {QStringLiteral("# Transformations for "), QStringLiteral("## Disturbances ")};
const QString kSectionEnd = QStringLiteral("#############");
// Taken from the array, so a further prefix is indexed and searched without other changes.
constexpr int kItemHeaderKinds = int(sizeof(kItemHeaderPrefixes) / sizeof(kItemHeaderPrefixes[0]));
// Longer lines than a string can hold are refused whatever the limit.
constexpr qint64 kMostLineChars = qint64(1) << 28;
} // namespace

// Returns false with the log emptied, and the reason set if asked for, when a line is too long or
// the kept lines exceed the budget.
bool CGlobalLog::Read(QTextStream &in, const CMemoryBudget &budget, QString *reason)
{
    // A negative figure is treated as no memory limit; kMostLineChars then bounds a line alone.
    const qint64 mostBytes = budget.Left();
    Clear();
    const auto refuse = [&](const QString &why) {
        Clear();
        if (reason)
            *reason = why;
        return false;
    };
    // No line can be longer than the memory limit allows while it is read,
    // nor than a string can hold.
    const qint64 mostLine =
        mostBytes >= 0 ? std::min<qint64>(kMostLineChars, std::max<qint64>(1, mostBytes / kReadBytesPerCharacter))
                       : kMostLineChars;
    qint64 kept = 0;
    bool inBanner = false;
    QString line;
    // One character more than allowed is requested: a line of exactly mostLine passes, while a
    // longer one shows itself by its size without being read whole.
    while (in.readLineInto(&line, mostLine + 1)) {
        // Counts skipped lines too, so messages give the position in the file.
        ++m_nLastLine;
        if (line.size() > mostLine)
            return refuse(QStringLiteral("line %1 is longer than %2 characters").arg(m_nLastLine).arg(mostLine));
        if (!line.startsWith(QLatin1Char('#')) || line.contains(QLatin1String("---")))
            continue;
        // A start line discards what earlier executions left, so the last one remains. It also
        // ends the banner, whose lines are skipped from its title on, and is itself kept.
        if (line.contains(kExecutionStart)) {
            m_Lines.clear();
            m_LineNumbers.clear();
            inBanner = line.contains(kExecutionBanner);
        } else if (!inBanner) {
            inBanner = line.contains(kExecutionBanner);
        }
        if (!inBanner) {
            // Kept at its size: the read buffer's room stays with the reader.
            m_Lines.append(QString(line.unicode(), line.size()));
            m_LineNumbers.append(m_nLastLine);
            kept += kBytesPerKeptLine + kBytesPerKeptCharacter * line.size();
            if (!budget.Fits(kept, 1))
                return refuse(QStringLiteral("its comment lines up to line %1 cannot be held: %2")
                                  .arg(m_nLastLine)
                                  .arg(budget.Refusal(kept, 1)));
        }
    }
    // Has to wait for the end of the loop, because a start line empties m_Lines and would leave
    // indexed positions pointing at other lines.
    IndexItemHeaders();
    return true;
}

// True when the last kept line is no end marker, as in a log that breaks off. An empty log gives
// false.
bool CGlobalLog::EndsInsideSection() const
{
    return !m_Lines.isEmpty() && !m_Lines.last().contains(kSectionEnd);
}

// Read begins with this, so a folder set before reading is lost.
void CGlobalLog::Clear()
{
    m_Lines.clear();
    m_LineNumbers.clear();
    m_ItemHeaderLines.clear();
    m_Folder.clear();
    m_Refusal.clear();
    m_nLineScans = 0;
    m_CutSection.clear();
    m_nLastLine = 0;
}

void CGlobalLog::IndexItemHeaders()
{
    m_ItemHeaderLines.fill(QVector<int>(), kItemHeaderKinds);
    for (int n = 0; n < m_Lines.size(); ++n) {
        for (int kind = 0; kind < kItemHeaderKinds; ++kind) {
            if (m_Lines[n].contains(kItemHeaderPrefixes[kind]))
                m_ItemHeaderLines[kind].append(n);
        }
    }
}

int CGlobalLog::FindHeader(const QString &header) const
{
    // A line that holds the header holds the prefix the header holds.
    for (int kind = 0; kind < kItemHeaderKinds; ++kind) {
        // A header with an indexed prefix is searched among that kind's lines alone, and a miss
        // there is final. Before a read the index is empty and value() gives an empty list.
        if (!header.contains(kItemHeaderPrefixes[kind]))
            continue;
        for (const int n : m_ItemHeaderLines.value(kind)) {
            if (m_Lines[n].contains(header))
                return n;
        }
        return -1;
    }
    ++m_nLineScans;
    for (int n = 0; n < m_Lines.size(); ++n) {
        if (m_Lines[n].contains(header))
            return n;
    }
    return -1;
}

// Returns the lines between header and end marker, without either. A line that also holds an
// exclusion does not end the section. A missing header gives an empty list, just as an empty
// section does.
QStringList CGlobalLog::Extract(const QString &header, const QStringList &endMarkers,
                                const QStringList &exclusions) const
{
    QStringList section;
    const int start = FindHeader(header);
    if (start < 0)
        return section;
    const auto containsAny = [](const QString &line, const QStringList &words) {
        for (const QString &word : words) {
            if (line.contains(word))
                return true;
        }
        return false;
    };
    for (int n = start + 1; n < m_Lines.size(); ++n) {
        const QString &line = m_Lines[n];
        if (containsAny(line, endMarkers) && !containsAny(line, exclusions))
            return section;
        section.append(line);
    }
    // Reached when no end marker came before the end of the log. The first section cut this way is
    // remembered until Clear; a call without end markers expects to run to the end and is not
    // noted.
    if (!endMarkers.isEmpty() && m_CutSection.isEmpty())
        m_CutSection = m_Lines[start];
    return section;
}

qint64 CGlobalLog::SectionLineNumber(const QString &header, int n) const
{
    return SectionLineNumberAt(FindHeader(header), n);
}

qint64 CGlobalLog::SectionLineNumberAt(int headerPosition, int n) const
{
    return headerPosition < 0 || n < 0 ? 0 : m_LineNumbers.value(headerPosition + 1 + n, 0);
}

QString CGlobalLog::FirstLineContaining(const QString &text) const
{
    const int n = FindHeader(text);
    return n < 0 ? QString() : m_Lines[n];
}
