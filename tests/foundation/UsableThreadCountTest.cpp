// The usable thread count follows the CPUs the process may run on, as
// taskset or a container's cpuset restrict them, and a user's lower limit.
#include "foundation/UsableThreadCount.h"

#include <QThreadPool>

#include <gtest/gtest.h>

#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace
{
// The CPUs of the calling thread's mask, in order.
std::vector<int> AllowedCpus()
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    std::vector<int> cpus;
    if (sched_getaffinity(0, sizeof(mask), &mask) != 0)
        return cpus;
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &mask))
            cpus.push_back(cpu);
    return cpus;
}

bool RestrictTo(const std::vector<int> &cpus)
{
    cpu_set_t mask;
    CPU_ZERO(&mask);
    for (int cpu : cpus)
        CPU_SET(cpu, &mask);
    return sched_setaffinity(0, sizeof(mask), &mask) == 0;
}
} // namespace

TEST(UsableThreadCountTest, FollowsTheAffinityMaskAndTheUsersLowerLimit)
{
    const std::vector<int> allowed = AllowedCpus();
    ASSERT_FALSE(allowed.empty());
    EXPECT_EQ(UsableThreadCount(), int(allowed.size()));
    const struct
    {
        size_t cpus;
        qint64 userLimit;
        int expected;
    } cases[] = {
        {1, 0, 1}, {1, 8, 1}, {1, -1, 1}, {2, 0, 2}, {2, 1, 1}, {2, 2, 2}, {2, 64, 2},
    };
    for (const auto &c : cases) {
        if (allowed.size() < c.cpus)
            continue;
        int counted = -1;
        // A thread of its own restricts only itself; the test's mask stays.
        std::thread restricted([&] {
            if (RestrictTo(std::vector<int>(allowed.begin(), allowed.begin() + long(c.cpus))))
                counted = UsableThreadCount(c.userLimit);
        });
        restricted.join();
        EXPECT_EQ(counted, c.expected) << c.cpus << " CPUs, limit " << c.userLimit;
    }
    EXPECT_EQ(AllowedCpus(), allowed);
}

TEST(UsableThreadCountTest, StartUpSizesTheGlobalPoolToAOneCpuMask)
{
    const std::vector<int> allowed = AllowedCpus();
    ASSERT_FALSE(allowed.empty());
    // A process pinned to one CPU, as taskset -c would start it.
    const pid_t child = fork();
    ASSERT_NE(child, -1);
    if (child == 0) {
        if (!RestrictTo({allowed.back()}))
            _exit(2);
        SizeGlobalThreadPool();
        _exit(QThreadPool::globalInstance()->maxThreadCount() == 1 && UsableThreadCount() == 1 ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 0);

    SizeGlobalThreadPool();
    EXPECT_EQ(QThreadPool::globalInstance()->maxThreadCount(), int(allowed.size()));
}
