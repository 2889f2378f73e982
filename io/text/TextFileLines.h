#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Text files written by the solvers on Windows carry CR LF line ends and the
// local 8-bit encoding. These helpers decode them the same way everywhere:
// UTF-8 (a byte-order mark is dropped) when the bytes are valid UTF-8, else
// Windows-1252.
QString DecodeTextBytes(const QByteArray &bytes);

// The lines of the bytes without their line ends (LF, CR LF or a lone CR);
// a final line end does not start another line.
QStringList SplitTextLines(const QString &text);

// Reads the whole file into lines. False, with lines left alone, when the
// file does not open for reading.
bool ReadTextFileLines(const QString &path, QStringList &lines);
