/*
 * Splits solver output into numbered lines and keeps the newest ones in a deque. Line numbers go
 * on counting when old lines are dropped, so a reader can pass the endLineNumber of its last slice
 * to GetLinesFrom and get just what came since.
 */
#include "core/simulation/runs/CProcessOutputLines.h"

#include <QTextStream>

#include <algorithm>

CProcessOutputLines::CProcessOutputLines(qint64 maxLines, qint64 maxCharacters)
    : m_nMaxLines(std::max<qint64>(1, maxLines)), m_nMaxCharacters(std::max<qint64>(1, maxCharacters))
{
}

void CProcessOutputLines::AppendDelivery(const QByteArray &bytes)
{
    QTextStream stream(bytes, QIODevice::ReadOnly);
    while (!stream.atEnd())
        Append(stream.readLine());
}

void CProcessOutputLines::Append(const QString &line)
{
    m_Lines.push_back(line);
    m_nCharacters += line.size();
    // The newest line stays even when it alone is over the budget.
    while (m_Lines.size() > 1 &&
           (qint64(m_Lines.size()) > m_nMaxLines || m_nCharacters > m_nMaxCharacters)) {
        m_nCharacters -= m_Lines.front().size();
        m_Lines.pop_front();
        ++m_nFirstLineNumber;
    }
}

QStringList CProcessOutputLines::GetLines() const
{
    return GetLinesFrom(m_nFirstLineNumber).lines;
}

SProcessOutputSlice CProcessOutputLines::GetLinesFrom(qint64 lineNumber) const
{
    SProcessOutputSlice slice;
    // A number past the end gives an empty slice.
    slice.firstLineNumber = std::clamp(lineNumber, m_nFirstLineNumber, GetEndLineNumber());
    slice.endLineNumber = GetEndLineNumber();
    const auto begin = m_Lines.begin() + (slice.firstLineNumber - m_nFirstLineNumber);
    slice.lines.reserve(int(slice.endLineNumber - slice.firstLineNumber));
    for (auto it = begin; it != m_Lines.end(); ++it)
        slice.lines.append(*it);
    return slice;
}
