#pragma once

#include <QString>
#include <QtGlobal>

class QDataStream;

// Reads the 64-bit count of a section of a Frisa display-state record into
// count; a stream that fails or a negative count is refused with the warning
// "Failed to load Frisa display section count:" and the section's name.
bool ReadDisplaySectionCount(QDataStream &stream, qint64 &count, const QString &section);
