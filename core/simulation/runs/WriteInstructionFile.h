#pragma once

#include <QByteArray>
#include <QString>

// Writes a running solver's instruction file on this machine beside the
// path and renames it into place, so that the solver never reads half a
// file; a failure is reported ("Error") and leaves any earlier file.
bool WriteInstructionFile(const QString &path, const QByteArray &content);
