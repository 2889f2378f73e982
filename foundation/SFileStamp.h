#pragma once

#include <QString>
#include <QtGlobal>

// Size and last modification of a file, taken to tell whether a file has
// changed since something was read from it. Besides the size and the
// modification time, which a writer may set back (touch -r), it holds the
// file's device and inode and the time of its last status change, with
// nanoseconds, which no user can set: a file rewritten in place, or
// replaced, under the same size and modification time has another stamp.
// One stat takes it.
struct SFileStamp
{
    // -1 for both when the file does not exist.
    qint64 size = -1;
    qint64 modifiedMs = -1;
    quint64 device = 0;
    quint64 inode = 0;
    qint64 changedNs = -1;

    static SFileStamp Of(const QString &path);

    bool Exists() const { return size >= 0; }
    bool operator==(const SFileStamp &other) const
    {
        return size == other.size && modifiedMs == other.modifiedMs && device == other.device &&
               inode == other.inode && changedNs == other.changedNs;
    }
    bool operator!=(const SFileStamp &other) const { return !(*this == other); }
};
