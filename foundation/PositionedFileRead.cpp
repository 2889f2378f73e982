/*
 * Repeats pread until the request is filled; without pread, only an empty request succeeds.
 */
#include "foundation/PositionedFileRead.h"

#include <cerrno>

#if defined(Q_OS_UNIX)
#include <unistd.h>
#endif

bool ReadAtOffset(int descriptor, qint64 offset, qint64 bytes, void *target)
{
#if defined(Q_OS_UNIX)
    auto *at = static_cast<char *>(target);
    while (bytes > 0) {
        const ssize_t got = ::pread(descriptor, at, static_cast<size_t>(bytes), static_cast<off_t>(offset));
        // Interrupted by a signal before reading anything: the same range is asked for again.
        if (got < 0 && errno == EINTR)
            continue;
        // Zero is the end of the file; target may already hold the part read.
        if (got <= 0)
            return false;
        at += got;
        offset += got;
        bytes -= got;
    }
    return true;
#else
    (void)descriptor;
    (void)offset;
    (void)target;
    return bytes == 0;
#endif
}

bool HasPositionedReads()
{
#if defined(Q_OS_UNIX)
    return true;
#else
    return false;
#endif
}
