#pragma once

#include <QString>

class QFile;

// Run files are written by solvers and may lie in a folder anyone can write
// to: a FIFO, a device or a link to one there must neither block a read nor
// feed it without end. These helpers let through regular files only (a link
// is followed to what it names).

// Why the path cannot be read as a run file ("... is not a regular file",
// "... does not exist"); empty for a regular file.
QString RegularFileRefusal(const QString &path);

// Opens the file (its fileName()) for reading with the extra open flags
// (e.g. QIODevice::Text) when it is a regular file. The open never blocks:
// the kind is checked before the open and again on the opened file. False,
// with the reason set when given, for anything else or a failed open. The
// file is opened by its descriptor, so its fileName() is empty afterwards:
// callers name it by the path they gave.
bool OpenRegularFile(QFile &file, QString *reason = nullptr, int extraFlags = 0);
