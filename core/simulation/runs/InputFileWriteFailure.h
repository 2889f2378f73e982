#pragma once

#include <QString>

class QFileDevice;

// "Failed to write input file <path>", followed by the reason when the file
// reported an error: the system's own (a full disk, for instance) or, for a
// write cut short, that only part of the file could be written.
QString InputFileWriteFailure(const QString &path, const QFileDevice &file);
