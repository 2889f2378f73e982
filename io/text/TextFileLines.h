#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

class QIODevice;

// Text files written by the solvers on Windows carry CR LF line ends and the
// local 8-bit encoding. These helpers decode them the same way everywhere:
// UTF-8 (a byte-order mark is dropped) when the bytes are valid UTF-8, else
// Windows-1252.
QString DecodeTextBytes(const QByteArray &bytes);

// The lines of the bytes without their line ends (LF, CR LF or a lone CR);
// a final line end does not start another line.
QStringList SplitTextLines(const QString &text);

// The lines of the device from its position to its end, as CTextLines reads
// them, decoded as DecodeTextBytes and split as SplitTextLines would do for
// all its bytes. False, with lines left alone, when CTextLines::Read fails.
// Each line costs a string of its own: readers of files of any size go
// through CTextLines and decode the lines they use.
bool ReadTextLines(QIODevice &device, QStringList &lines);

// ReadTextLines of the file. False, with lines left alone, when the file
// does not open for reading or cannot be read.
bool ReadTextFileLines(const QString &path, QStringList &lines);
