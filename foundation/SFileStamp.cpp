#include "foundation/SFileStamp.h"

#include <QFile>

#include <sys/stat.h>

SFileStamp SFileStamp::Of(const QString &path)
{
    // One stat, with the millisecond time QFileInfo::lastModified gives
    // (and none of its time-zone lookups, which read the zone file).
    struct stat status = {};
    if (path.isEmpty() || ::stat(QFile::encodeName(path).constData(), &status) != 0 || !S_ISREG(status.st_mode))
        return SFileStamp{};
    SFileStamp stamp;
    stamp.size = qint64(status.st_size);
    stamp.modifiedMs = qint64(status.st_mtim.tv_sec) * 1000 + status.st_mtim.tv_nsec / 1000000;
    stamp.device = quint64(status.st_dev);
    stamp.inode = quint64(status.st_ino);
    stamp.changedNs = qint64(status.st_ctim.tv_sec) * 1000000000 + status.st_ctim.tv_nsec;
    return stamp;
}
