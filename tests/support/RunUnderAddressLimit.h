#pragma once

#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <fstream>
#include <functional>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

// Runs the work in a child process whose address space may grow by no more
// than `extraBytes` beyond what it maps when it starts, so that a reader
// which asks for more memory than that fails there instead of in the test
// process. The work's expectations are checked in the child; true when it
// ended on its own within `seconds` with none of them failed.
inline bool RunUnderAddressLimit(const std::function<void()> &work, rlim_t extraBytes = rlim_t(1) << 30,
                                 unsigned seconds = 120)
{
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child < 0)
        return false;
    if (child == 0) {
        alarm(seconds);
        unsigned long long pages = 0;
        std::ifstream("/proc/self/statm") >> pages;
        const rlim_t mapped = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE));
        const rlimit limit{mapped + extraBytes, mapped + extraBytes};
        if (pages == 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            _exit(2);
        work();
        std::fflush(nullptr);
        _exit(::testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    if (waitpid(child, &status, 0) != child)
        return false;
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
