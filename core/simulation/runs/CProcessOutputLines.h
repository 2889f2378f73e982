#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <deque>

// The lines a slice of output gives: the number of its first line and one
// past its last, counted from the first line the run ever wrote.
struct SProcessOutputSlice
{
    QStringList lines;
    qint64 firstLineNumber = 0;
    qint64 endLineNumber = 0;
};

// The solver output of one simulation as text lines, numbered in arrival
// order. It keeps the newest lines within a line and a character budget and
// drops the oldest beyond it, so a long run neither grows without bound nor
// needs to be copied whole to be shown.
class CProcessOutputLines
{
public:
    static constexpr qint64 kDefaultMaxLines = 100000;
    static constexpr qint64 kDefaultMaxCharacters = 16 * 1024 * 1024;

    explicit CProcessOutputLines(qint64 maxLines = kDefaultMaxLines,
                                 qint64 maxCharacters = kDefaultMaxCharacters);

    // Reads one delivery as text in the default encoding and appends each
    // line without its line feed or carriage return and line feed; a delivery
    // that ends inside a line still adds that partial line.
    void AppendDelivery(const QByteArray &bytes);

    QStringList GetLines() const;
    // The kept lines from that number on (from the oldest kept one when it
    // has been dropped).
    SProcessOutputSlice GetLinesFrom(qint64 lineNumber) const;
    qint64 GetEndLineNumber() const { return m_nFirstLineNumber + qint64(m_Lines.size()); }

private:
    void Append(const QString &line);

    qint64 m_nMaxLines;
    qint64 m_nMaxCharacters;
    std::deque<QString> m_Lines;
    qint64 m_nFirstLineNumber = 0;
    qint64 m_nCharacters = 0;
};
