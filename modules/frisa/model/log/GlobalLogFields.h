#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QStringList>
#include <QVector>

// The pieces the section readers take a global-log line apart into.

// A line without its "#" signs, cut at ":" with empty pieces dropped: the
// first piece (the label) and the second (the value), each as written;
// empty when missing.
struct SLogEntry {
    QString label;
    QString value;
};
SLogEntry SplitLogEntry(const QString &line);

// The text as the user reads it in a message: control characters (a NUL)
// shown as "?".
QString ShownLogText(QString text);

// The text without any blank (space character).
QString RemoveBlanks(QString text);

// A number with blanks around it allowed; false for empty or other text.
bool ReadLogDouble(const QString &text, double &value);
bool ReadLogInteger(const QString &text, qint64 &value);

// The first count words as numbers; false as soon as one is missing or
// does not read.
bool ReadLogNumbers(const QStringList &words, int count, QVector<double> &numbers);

// The text after " keyword=" in the line up to the next "#" (none: empty):
// the line with " keyword=" replaced by "#", cut at "#", second piece.
QString TextAfterKeyword(const QString &line, const QString &keyword);

// A box "i,j,k-i,j,k" of a block of the size: 1 <= start <= end <= size on
// every axis. Empty pieces between the separators are dropped or kept as
// asked; kept, the text must hold exactly two corners.
bool ReadLogIndexBox(const QString &text, const IVector3D &size, Qt::SplitBehavior pieces, IVector3D &start,
                     IVector3D &end);
