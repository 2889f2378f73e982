/*
 * Counts the CPUs the calling thread may run on and uses that number as a bound or as the global
 * pool's size. On Linux the affinity mask decides; elsewhere, or after a failed read, Qt's ideal
 * thread count does.
 */
#include "foundation/UsableThreadCount.h"

#include <QThread>
#include <QThreadPool>

#include <algorithm>
#include <cerrno>

#if defined(Q_OS_LINUX)
#include <sched.h>
#endif

int UsableThreadCount()
{
#if defined(Q_OS_LINUX)
    // A mask too small for the kernel's CPU count fails with EINVAL: grow it.
    for (int cpus = 1024; cpus <= (1 << 20); cpus *= 4) {
        cpu_set_t *mask = CPU_ALLOC(size_t(cpus));
        if (!mask)
            break;
        const size_t size = CPU_ALLOC_SIZE(size_t(cpus));
        CPU_ZERO_S(size, mask);
        const bool read = sched_getaffinity(0, size, mask) == 0;
        const int count = read ? CPU_COUNT_S(size, mask) : 0;
        CPU_FREE(mask);
        if (read)
            return std::max(1, count);
        if (errno != EINVAL)
            break;
    }
#endif
    return std::max(1, QThread::idealThreadCount());
}

int UsableThreadCount(qint64 userLimit)
{
    const int usable = UsableThreadCount();
    // The minimum is taken in 64 bits, so a huge limit cannot overflow int. With 8 usable CPUs,
    // limit 4 gives 4 and limit 16 gives 8.
    return userLimit > 0 ? int(std::min<qint64>(userLimit, usable)) : usable;
}

void SizeGlobalThreadPool()
{
    QThreadPool::globalInstance()->setMaxThreadCount(UsableThreadCount());
}
