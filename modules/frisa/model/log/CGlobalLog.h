#pragma once

#include "data/memory/CMemoryBudget.h"

#include <QString>
#include <QStringList>
#include <QVector>

class QTextStream;

// The echoed set-up of a solver run as its global log keeps it: the comment
// lines of the last run from its "# Execution H-hour:" line on, without the
// banner block of a run that stopped before it. Sections are looked up by
// header substring; the headers that stand once per item (transformations,
// disturbances) are indexed once so that one block per item does not rescan
// the log.
class CGlobalLog
{
public:
    // What a kept line is asked of the memory budget at: its list entry,
    // string header and line number, and two bytes a character. A line is
    // refused while it is read when kReadBytesPerCharacter bytes a
    // character exceed what the budget leaves: the stream's buffer and the
    // line read hold it at two bytes a character each. Both stay below what
    // bench_ItemMemoryGrowthWindowBench measured: a kept line of 10
    // characters 71 to 80 bytes, of 100 characters 256 to 260; a long
    // line's read 4.8 to 9 bytes a character at its peak.
    static constexpr qint64 kBytesPerKeptLine = 48;
    static constexpr qint64 kBytesPerKeptCharacter = 2;
    static constexpr qint64 kReadBytesPerCharacter = 4;

    // Replaces the lines by the kept lines of the stream. False, with no
    // lines and the reason set when given, when a line is longer than a
    // quarter of what the budget leaves (or 2^28 characters) or the kept
    // lines take more than it leaves; a budget of no bound sets no limit
    // but the length of a string.
    bool Read(QTextStream &in, const CMemoryBudget &budget = CMemoryBudget(0), QString *reason = nullptr);
    void Clear();
    // Why the last read was refused (the file named); empty after a read.
    const QString &Refusal() const { return m_Refusal; }
    void SetRefusal(const QString &refusal) { m_Refusal = refusal; }
    const QStringList &Lines() const { return m_Lines; }
    bool IsEmpty() const { return m_Lines.isEmpty(); }
    // The absolute folder of the log file read, which the run's files lie in.
    const QString &Folder() const { return m_Folder; }
    void SetFolder(const QString &folder) { m_Folder = folder; }

    // The lines after the first one that contains the header, up to the
    // first later one that holds an end marker and no exclusion; to the end
    // without markers, empty without the header.
    QStringList Extract(const QString &header, const QStringList &endMarkers, const QStringList &exclusions) const;
    // The number in the file of the n-th (0-based) line that Extract gives
    // for the header; 0 when there is none.
    qint64 SectionLineNumber(const QString &header, int n) const;
    // The same through the position of the header's line, FindHeader's
    // (-1 without it), so that many lines cost one search.
    int HeaderPosition(const QString &header) const { return FindHeader(header); }
    qint64 SectionLineNumberAt(int headerPosition, int n) const;
    // The first line that contains the text; empty when none does.
    QString FirstLineContaining(const QString &text) const;
    // The lookups since the last read that searched the stored lines rather
    // than an index of item headers.
    int LineScans() const { return m_nLineScans; }
    // Whether the kept lines end inside a section: the last of them closes
    // none (holds no run of thirteen "#"), as in a file cut short.
    bool EndsInsideSection() const;
    // The header line of the first section since the last read that an
    // extraction with end markers found unclosed, or empty; the number of
    // the file's last line.
    const QString &CutSection() const { return m_CutSection; }
    qint64 LastLineNumber() const { return m_nLastLine; }

private:
    int FindHeader(const QString &header) const;
    void IndexItemHeaders();

    QStringList m_Lines;
    // The number in the file of each kept line.
    QVector<qint64> m_LineNumbers;
    QString m_Folder;
    QString m_Refusal;
    // Per item header prefix, the positions of the lines that hold it.
    QVector<QVector<int>> m_ItemHeaderLines;
    mutable int m_nLineScans = 0;
    mutable QString m_CutSection;
    qint64 m_nLastLine = 0;
};
