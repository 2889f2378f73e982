/*
 * Checks that a path names a regular file and opens it without waiting on anything else.
 * OpenRegularFile first asks RegularFileRefusal, then opens a descriptor itself, checks that
 * descriptor and hands it to the QFile. Each refusal is a finished sentence naming the path, and
 * an empty string means no refusal.
 */
#include "io/text/RegularFile.h"

#include <QFile>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString KindRefusal(const QString &path, mode_t mode)
{
    const char *kind = S_ISFIFO(mode)   ? "a FIFO"
                       : S_ISCHR(mode)  ? "a character device"
                       : S_ISBLK(mode)  ? "a block device"
                       : S_ISDIR(mode)  ? "a folder"
                       : S_ISSOCK(mode) ? "a socket"
                                        : nullptr;
    if (!kind)
        return QStringLiteral("File %1 is not a regular file").arg(path);
    return QStringLiteral("File %1 is not a regular file but %2").arg(path, QLatin1String(kind));
}

QString ErrnoRefusal(const QString &path, int error)
{
    if (error == ENOENT)
        return QStringLiteral("File %1 does not exist").arg(path);
    return QStringLiteral("File %1 does not open for reading: %2").arg(path, QString::fromLocal8Bit(std::strerror(error)));
}

} // namespace

QString RegularFileRefusal(const QString &path)
{
    if (path.isEmpty())
        return QStringLiteral("No file is named");
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return ErrnoRefusal(path, errno);
    return S_ISREG(info.st_mode) ? QString() : KindRefusal(path, info.st_mode);
}

bool OpenRegularFile(QFile &file, QString *reason, int extraFlags)
{
    // Taken before the open, since opening by descriptor clears the name and the later refusals
    // still need it.
    const QString path = file.fileName();
    const auto refuse = [reason](const QString &why) {
        if (reason)
            *reason = why;
        return false;
    };
    if (const QString why = RegularFileRefusal(path); !why.isEmpty())
        return refuse(why);
    // What the path names may change between the check and the open: the
    // open does not wait for a writer and the opened file is checked again.
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return refuse(ErrnoRefusal(path, errno));
    struct stat info {};
    // fstat looks at the file actually opened, so a path swapped after the first check is caught
    // here.
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const mode_t mode = info.st_mode;
        ::close(fd);
        return refuse(KindRefusal(path, mode));
    }
    ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
    // QFile does not open while it is already open, so an earlier opening is ended first.
    if (file.isOpen())
        file.close();
    // AutoCloseHandle makes the QFile close the descriptor from here on; only when this open fails
    // does it remain ours to close.
    if (!file.open(fd, QIODevice::ReadOnly | QIODevice::OpenMode(extraFlags), QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return refuse(QStringLiteral("File %1 does not open for reading").arg(path));
    }
    return true;
}
