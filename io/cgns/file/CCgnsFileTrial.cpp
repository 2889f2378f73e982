/*
 * Has a separate helper process go through a CGNS file's nodes first, so that a crash, a hang or a
 * lack of memory there ends the helper and becomes a refusal here. Try looks for a remembered
 * verdict and otherwise calls Run, which starts the helper with a pipe as its standard output,
 * collects what it writes until the end, the deadline or a cancel, and then reaps it. The verdict
 * counts only together with a clean exit status. Remembered verdicts live in one map for the life
 * of the process, which takes no lock, so calls of Try must not overlap.
 */
#include "io/cgns/file/CCgnsFileTrial.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "data/task/CReadProgress.h"

#include <QElapsedTimer>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstring>
#include <iterator>
#include <map>
#include <memory>
#include <tuple>

extern char **environ;

#if defined(__SANITIZE_ADDRESS__)
// GCC announces the address sanitizer by a macro, Clang through __has_feature; both end in the one
// name that LimitsMemory tests.
#define MORVA_ADDRESS_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define MORVA_ADDRESS_SANITIZER 1
#endif
#endif

namespace {

constexpr char kHelperName[] = "morva-cgns-trial";
// The descriptor the helper finds the file's folder on, when the file is
// named through the folder's descriptor here.
constexpr int kHelperFolder = 3;

using SKey = std::tuple<dev_t, ino_t, qint64, qint64>;

// The key holds size and change value besides device and inode, so a file altered in place is
// tried again instead of getting its old verdict.
std::map<SKey, CCgnsFileTrial::SResult> &Verdicts()
{
    static std::map<SKey, CCgnsFileTrial::SResult> verdicts;
    return verdicts;
}

bool IsExecutable(const QByteArray &path)
{
    // The test for a regular file is needed as well, because a folder can also pass the X_OK
    // check.
    struct stat status = {};
    return ::stat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) && ::access(path.constData(), X_OK) == 0;
}

CCgnsFileTrial::SResult Refused(const QString &reason)
{
    return {CCgnsFileTrial::EVerdict::Refused, reason};
}

// The memory exit code is tested first, as it would otherwise read as a plain failure. The last
// message also covers a helper that ended with code 0 but wrote no known verdict.
CCgnsFileTrial::SResult Ended(int status, const CCgnsFileTrial::SLimits &limits)
{
    if (WIFEXITED(status) && WEXITSTATUS(status) == CCgnsFileTrial::kOutOfMemoryExit)
        return Refused(QStringLiteral("the trial of the file's nodes ran out of its memory limit (%1 MB)")
                           .arg(limits.memoryMegabytes));
    if (WIFSIGNALED(status))
        return Refused(QStringLiteral("the CGNS library fails on the file's nodes (it ends on signal %1, %2)")
                           .arg(WTERMSIG(status))
                           .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status)))));
    return Refused(QStringLiteral("the CGNS library fails on the file's nodes (it ends with exit code %1)")
                       .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1));
}

// The name as the helper gets it: a name through a descriptor of this
// process ("/proc/self/fd/N/file") goes through kHelperFolder there, and N
// into `folder`; -1 for any other name.
QByteArray HelperName(const QByteArray &name, int &folder)
{
    // "/proc/self/fd/12/a.cgns" becomes "/proc/self/fd/3/a.cgns" with `folder` 12. In the helper
    // "self" means the helper, where descriptor 12 is not this process's folder, so Spawn must
    // also copy 12 to 3.
    folder = -1;
    static const QByteArray prefix = QByteArrayLiteral("/proc/self/fd/");
    if (!name.startsWith(prefix))
        return name;
    const int slash = name.indexOf('/', prefix.size());
    bool number = false;
    const int descriptor = name.mid(prefix.size(), slash < 0 ? -1 : slash - prefix.size()).toInt(&number);
    if (!number || descriptor < 0)
        return name;
    folder = descriptor;
    return prefix + QByteArray::number(kHelperFolder) + (slash < 0 ? QByteArray() : name.mid(slash));
}

// Reads the helper's verdict until it closes its end or the deadline
// passes; false when it passed, or when the user cancelled the trial
// (`cancelled` then set). Between two looks the read's progress may
// paint the window and, past its delay, offer Cancel (CReadProgress).
bool ReadVerdict(int from, int milliseconds, const QByteArray &name, QByteArray &verdict, bool &cancelled)
{
    const CReadProgress checking(QStringLiteral("Checking the nodes of '%1'...")
                                     .arg(QString::fromLocal8Bit(name.mid(name.lastIndexOf('/') + 1))));
    char buffer[4096];
    QElapsedTimer clock;
    clock.start();
    for (;;) {
        pollfd ready{from, POLLIN, 0};
        // Taken from the clock in each round, so interrupted waits, partial reads and painting do
        // not extend the deadline.
        const qint64 left = milliseconds - clock.elapsed();
        if (left <= 0)
            return false;
        const int wait = int(CReadProgress::Active() ? std::min<qint64>(left, CReadProgress::kPaintInterval) : left);
        const int polled = ::poll(&ready, 1, wait);
        // Any other failure of poll counts as the end of the output; Run then judges by the exit
        // status and the bytes read so far.
        if (polled < 0 && errno != EINTR)
            return true;
        if (polled > 0) {
            const ssize_t n = ::read(from, buffer, sizeof(buffer));
            // The verdict may arrive in several parts, so data alone does not end the loop; a read
            // of 0 bytes, the closed pipe, does.
            if (n > 0)
                verdict.append(buffer, int(n));
            else if (n == 0 || errno != EINTR)
                return true;
        }
        if (!CReadProgress::Continue()) {
            cancelled = true;
            return false;
        }
    }
}

// Starts the helper with its standard output on `to`; -1 when it cannot.
pid_t Spawn(const QByteArray &helper, const QByteArray &name, qint64 size, const CCgnsFileTrial::SLimits &limits,
            int to)
{
    int folder = -1;
    const QByteArray helperName = HelperName(name, folder);
    const QByteArray arguments[] = {helper,
                                    helperName,
                                    QByteArray::number(size),
                                    QByteArray::number(limits.maxNodes),
                                    QByteArray::number(limits.memoryMegabytes),
                                    QByteArray::number(qint64(::getpid()))};
    // One slot more than the arguments, zeroed, gives the closing null that posix_spawn needs. The
    // pointers lead into `arguments`, which must outlive the call.
    char *argv[std::size(arguments) + 1] = {};
    for (size_t i = 0; i < std::size(arguments); ++i)
        argv[i] = const_cast<char *>(arguments[i].constData());

    posix_spawn_file_actions_t actions;
    posix_spawnattr_t attributes;
    posix_spawn_file_actions_init(&actions);
    posix_spawnattr_init(&attributes);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // The copy on standard output stays open in the helper, while the pipe's own descriptors close
    // there by O_CLOEXEC. It is made before the folder's copy, which would overwrite the pipe if
    // that were descriptor 3.
    posix_spawn_file_actions_adddup2(&actions, to, STDOUT_FILENO);
    if (folder >= 0)
        posix_spawn_file_actions_adddup2(&actions, folder, kHelperFolder);
    // A group of its own, to be killed whole; no signal blocked or ignored.
    sigset_t none;
    sigset_t all;
    sigemptyset(&none);
    sigfillset(&all);
    // Group 0 means a new group numbered like the child, which is what lets Run kill it by the
    // negative process id.
    posix_spawnattr_setpgroup(&attributes, 0);
    posix_spawnattr_setsigmask(&attributes, &none);
    posix_spawnattr_setsigdefault(&attributes, &all);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETPGROUP | POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);
    pid_t child = -1;
    if (posix_spawn(&child, helper.constData(), &actions, &attributes, argv, environ) != 0)
        child = -1;
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    return child;
}

} // namespace

QByteArray CCgnsFileTrial::HelperPath()
{
    // The helper beside the running program is preferred to the one in the build folder; an empty
    // result means neither is there. For a program /opt/bin/viewer the first place is
    // /opt/bin/morva-cgns-trial.
    char executable[PATH_MAX] = {};
    const ssize_t length = ::readlink("/proc/self/exe", executable, sizeof(executable) - 1);
    if (length > 0) {
        QByteArray beside(executable, int(length));
        beside = beside.left(beside.lastIndexOf('/') + 1) + kHelperName;
        if (IsExecutable(beside))
            return beside;
    }
    const QByteArray built = QByteArrayLiteral(MORVA_BINARY_DIR "/") + kHelperName;
    return IsExecutable(built) ? built : QByteArray();
}

bool CCgnsFileTrial::LimitsMemory()
{
#ifdef MORVA_ADDRESS_SANITIZER
    return false;
#else
    return true;
#endif
}

// False means the helper could not be started, and `result` and `cancelled` are then untouched.
// True means `result` is filled, be it with a refusal.
bool CCgnsFileTrial::Run(const QByteArray &name, qint64 size, const SLimits &limits, SResult &result,
                         bool *cancelled)
{
    const QByteArray helper = HelperPath();
    if (helper.isEmpty())
        return false;
    int pipe[2] = {-1, -1};
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return false;
    // This process's write end is closed right after the start; while it stayed open, ReadVerdict
    // would never see the end of the pipe.
    const pid_t child = Spawn(helper, name, size, limits, pipe[1]);
    ::close(pipe[1]);
    if (child < 0) {
        ::close(pipe[0]);
        return false;
    }
    QByteArray verdict;
    bool stopped = false;
    const bool ended = ReadVerdict(pipe[0], limits.milliseconds, name, verdict, stopped);
    ::close(pipe[0]);
    // Late or cancelled: the helper is killed with its group, whatever it
    // started.
    if (!ended)
        ::kill(-child, SIGKILL);
    int status = 0;
    // Reaps the helper in all cases, killed or not, so that no zombie stays behind; a wait broken
    // by a signal is taken up again.
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (cancelled)
        *cancelled = stopped;
    // Comes before the deadline's message, since ReadVerdict returns false for both.
    if (stopped) {
        result = Refused(QStringLiteral("cancelled"));
        return true;
    }
    if (!ended) {
        result = Refused(QStringLiteral("the CGNS library does not finish reading the file's nodes within %1 s")
                             .arg(limits.milliseconds / 1000.0));
        return true;
    }
    // The first byte is the verdict's code and the rest its reason in UTF-8.
    const char code = verdict.isEmpty() ? 0 : verdict.at(0);
    const bool known = code == char(EVerdict::Readable) || code == char(EVerdict::Unopened) ||
                       code == char(EVerdict::Refused);
    // A known code is not enough: a helper that writes its verdict and then crashes is still
    // refused.
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || !known) {
        result = Ended(status, limits);
        return true;
    }
    result.verdict = static_cast<EVerdict>(code);
    result.reason = QString::fromUtf8(verdict.mid(1));
    return true;
}

CCgnsFileTrial::SResult CCgnsFileTrial::Try(const QByteArray &name, qint64 size, dev_t device, ino_t inode,
                                            qint64 changed)
{
    const SKey key{device, inode, size, changed};
    const auto known = Verdicts().find(key);
    if (known != Verdicts().end())
        return known->second;
    SResult result;
    bool cancelled = false;
    // A helper that did not start is reported but not remembered, so the next call for the same
    // file tries again.
    if (!Run(name, size, SLimits(), result, &cancelled))
        return Refused(HelperPath().isEmpty()
                           ? QStringLiteral("the program's file check %1 is missing beside it").arg(kHelperName)
                           : QStringLiteral("the program's file check %1 cannot be started: %2")
                                 .arg(kHelperName, QString::fromLocal8Bit(strerror(errno))));
    // A cancelled trial tells nothing of the file.
    if (!cancelled)
        Verdicts()[key] = result;
    return result;
}
