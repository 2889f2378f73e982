#include "foundation/SFileStamp.h"

#include <QDateTime>
#include <QFileInfo>

SFileStamp SFileStamp::Of(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return SFileStamp{};
    return SFileStamp{info.size(), info.lastModified().toMSecsSinceEpoch()};
}
