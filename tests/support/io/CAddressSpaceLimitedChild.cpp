/*
 * Forks a child, caps its address space at its current size plus a given allowance and runs a
 * check there, so that the cap ends with the child and the test process keeps its own limits. The
 * check's text comes back through a pipe, with the word passed standing for an empty result. The
 * parent reads the pipe to its end, then reaps the child and turns the way it ended into the
 * returned text.
 */
#include "support/io/CAddressSpaceLimitedChild.h"

#include <QByteArray>
#include <QFile>

#include <cerrno>
#include <exception>
#include <csignal>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

#if defined(__SANITIZE_ADDRESS__)
// GCC defines this macro, while Clang answers through __has_feature, which is tested in a nested
// #if because a preprocessor without it cannot parse the call.
constexpr bool kAddressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kAddressSanitizer = true;
#else
constexpr bool kAddressSanitizer = false;
#endif
#else
constexpr bool kAddressSanitizer = false;
#endif

// Writes all bytes; stops at an error.
void WriteAll(int fd, const QByteArray &bytes)
{
    qint64 written = 0;
    while (written < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + written, static_cast<size_t>(bytes.size() - written));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return;
        written += n;
    }
}

// What the check returns, or the exception it throws: the child must not go
// on with the parent's tests.
QString Checked(const std::function<QString()> &check)
{
    try {
        return check();
    } catch (const std::exception &error) {
        return QStringLiteral("the check threw %1").arg(QString::fromLocal8Bit(error.what()));
    } catch (...) {
        return QStringLiteral("the check threw");
    }
}

} // namespace

bool CAddressSpaceLimitedChild::IsAvailable()
{
    return !kAddressSanitizer && CurrentBytes() > 0;
}

qint64 CAddressSpaceLimitedChild::CurrentBytes()
{
    QFile statm(QStringLiteral("/proc/self/statm"));
    if (!statm.open(QIODevice::ReadOnly))
        return -1;
    bool ok = false;
    // The first number in statm is the total size in pages: 25000 pages of 4096 bytes give
    // 102400000.
    const qint64 pages = statm.readAll().split(' ').value(0).toLongLong(&ok);
    const long pageSize = sysconf(_SC_PAGESIZE);
    return ok && pageSize > 0 ? pages * pageSize : -1;
}

QString CAddressSpaceLimitedChild::Run(qint64 extraBytes, const std::function<QString()> &check)
{
    int fds[2];
    if (pipe(fds) != 0)
        return QStringLiteral("no pipe to the child");
    const pid_t pid = fork();
    if (pid < 0) {
        close(fds[0]);
        close(fds[1]);
        return QStringLiteral("no child process");
    }
    if (pid == 0) {
        close(fds[0]);
        // A check that hangs ends the child instead of the test run.
        alarm(120);
        QString result;
        const qint64 baseline = CurrentBytes();
        rlimit limit{};
        limit.rlim_cur = static_cast<rlim_t>(baseline + extraBytes);
        limit.rlim_max = limit.rlim_cur;
        // An unknown size comes back as -1 and is refused here, before a meaningless limit is set.
        if (baseline <= 0 || setrlimit(RLIMIT_AS, &limit) != 0)
            result = QStringLiteral("the address space limit was not set");
        else
            result = Checked(check);
        // Passed or not, the child says so and ends without running the
        // parent's exit handlers.
        WriteAll(fds[1], result.isEmpty() ? QByteArray("passed") : result.toUtf8());
        close(fds[1]);
        _exit(0);
    }
    // The parent gives up its write end first, or its reads would never see the end of the pipe.
    close(fds[1]);
    QByteArray said;
    char buffer[4096];
    for (;;) {
        const ssize_t n = ::read(fds[0], buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        said.append(buffer, static_cast<int>(n));
    }
    close(fds[0]);
    int status = 0;
    while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // A signal outranks whatever text arrived; a check that hangs shows up here as SIGALRM.
    if (WIFSIGNALED(status))
        return QStringLiteral("the child ended by signal %1").arg(WTERMSIG(status));
    if (said.isEmpty())
        return QStringLiteral("the child ended without finishing its check");
    return said == "passed" ? QString() : QString::fromUtf8(said);
}
