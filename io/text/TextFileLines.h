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

// The lines of the device from its position to its end, read line by line
// and decoded as DecodeTextBytes and split as SplitTextLines would do for
// all its bytes. False, with lines left alone, when a read fails, a line is
// longer than a quarter GiB or there are more than 2^26 lines; a device
// that is not UTF-8 is read twice, so it must be able to seek back.
bool ReadTextLines(QIODevice &device, QStringList &lines);

// ReadTextLines of the file. False, with lines left alone, when the file
// does not open for reading or cannot be read.
bool ReadTextFileLines(const QString &path, QStringList &lines);
