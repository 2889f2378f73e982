#pragma once

#include <QString>
#include <QtGlobal>

// Size and last modification of a file, taken to tell whether a file has
// changed since something was read from it.
struct SFileStamp
{
    // -1 for both when the file does not exist.
    qint64 size = -1;
    qint64 modifiedMs = -1;

    static SFileStamp Of(const QString &path);

    bool Exists() const { return size >= 0; }
    bool operator==(const SFileStamp &other) const { return size == other.size && modifiedMs == other.modifiedMs; }
    bool operator!=(const SFileStamp &other) const { return !(*this == other); }
};
