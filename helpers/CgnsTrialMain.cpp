// morva-cgns-trial NAME SIZE MAX_NODES MEMORY_MB PARENT: the walk of a CGNS
// file's nodes in a process of its own, started by CCgnsFileTrial. Its
// address space grows by MEMORY_MB at most; it dies with the process that
// started it (PARENT, its pid) and ends with _exit, running no teardown of
// the libraries it links. The verdict's code, then its reason in UTF-8,
// go to standard output.
#include "io/cgns/file/CCgnsFileTrial.h"
#include "io/cgns/file/CgnsNodeWalk.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <new>

namespace {

// Bytes of address space the process has mapped now.
long long MappedBytes()
{
    std::FILE *statm = std::fopen("/proc/self/statm", "r");
    long long pages = 0;
    if (statm != nullptr) {
        if (std::fscanf(statm, "%lld", &pages) != 1)
            pages = 0;
        std::fclose(statm);
    }
    return pages * ::sysconf(_SC_PAGESIZE);
}

// The address space limited to what is mapped now and `megabytes` more.
// (AddressSanitizer reserves terabytes for its shadow: such a build runs
// unlimited.)
void LimitMemory(long long megabytes)
{
    if (!CCgnsFileTrial::LimitsMemory())
        return;
    const rlim_t bytes = rlim_t(MappedBytes() + megabytes * 1024 * 1024);
    const rlimit limit{bytes, bytes};
    ::setrlimit(RLIMIT_AS, &limit);
}

void WriteAll(const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(STDOUT_FILENO, bytes.constData() + written, size_t(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += n;
    }
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 6)
        ::_exit(CCgnsFileTrial::kUsageExit);
    ::prctl(PR_SET_PDEATHSIG, SIGKILL);
    // The parent may have gone before the line above.
    if (::getppid() != pid_t(std::atoll(argv[5])))
        ::_exit(CCgnsFileTrial::kUsageExit);
    LimitMemory(std::atoll(argv[4]));
    std::set_new_handler([] { ::_exit(CCgnsFileTrial::kOutOfMemoryExit); });
    SCgnsWalkResult result;
    try {
        result = WalkCgnsFileNodes(QByteArray(argv[1]), std::atoll(argv[2]), std::atoll(argv[3]));
    } catch (const std::bad_alloc &) {
        ::_exit(CCgnsFileTrial::kOutOfMemoryExit);
    }
    WriteAll(QByteArray(1, char(result.verdict)) + result.reason.toUtf8());
    ::_exit(0);
}
