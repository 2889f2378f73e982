#include "io/cgns/file/CCgnsFileTrial.h"

#include "io/cgns/file/CCgnsNodeTree.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QElapsedTimer>

#include <cerrno>
#include <cstring>
#include <map>
#include <tuple>
#include <vector>

namespace {

using SKey = std::tuple<dev_t, ino_t, qint64, qint64>;

std::map<SKey, CCgnsFileTrial::SResult> &Verdicts()
{
    static std::map<SKey, CCgnsFileTrial::SResult> verdicts;
    return verdicts;
}

// What the child writes back: its verdict's code, then the reason.
QByteArray WalkInChild(const QByteArray &name, qint64 size)
{
    CCgnsNodeTree tree;
    tree.SetFileSize(size);
    if (!tree.Open(name))
        return QByteArray(1, char(CCgnsFileTrial::EVerdict::Unopened));
    std::vector<double> pending{tree.Root()};
    qint64 walked = 0;
    while (!pending.empty() && tree.Damage().isEmpty() && walked < CCgnsFileTrial::kMaxNodes) {
        const double id = pending.back();
        pending.pop_back();
        ++walked;
        std::vector<qint64> dims;
        tree.DataType(id);
        tree.Dimensions(id, dims);
        for (const CCgnsNodeTree::SNode &child : tree.Children(id))
            pending.push_back(child.id);
    }
    const QString damage = tree.Damage();
    if (damage.isEmpty())
        return QByteArray(1, char(CCgnsFileTrial::EVerdict::Readable));
    return QByteArray(1, char(CCgnsFileTrial::EVerdict::Refused)) + damage.toUtf8();
}

CCgnsFileTrial::SResult Ended(int status)
{
    CCgnsFileTrial::SResult result;
    result.verdict = CCgnsFileTrial::EVerdict::Refused;
    if (WIFSIGNALED(status))
        result.reason = QStringLiteral("the CGNS library fails on the file's nodes (it ends on signal %1, %2)")
                            .arg(WTERMSIG(status))
                            .arg(QString::fromLocal8Bit(strsignal(WTERMSIG(status))));
    else
        result.reason = QStringLiteral("the CGNS library fails on the file's nodes (it ends with exit code %1)")
                            .arg(WIFEXITED(status) ? WEXITSTATUS(status) : -1);
    return result;
}

// A walk that takes longer than this is taken as the library looping.
constexpr int kTrialMilliseconds = 120000;

// Whether the child could be run at all: a failed pipe or fork is no verdict.
bool TryInChild(const QByteArray &name, qint64 size, CCgnsFileTrial::SResult &result)
{
    int pipe[2] = {-1, -1};
    if (::pipe2(pipe, O_CLOEXEC) != 0)
        return false;
    const pid_t child = ::fork();
    if (child < 0) {
        ::close(pipe[0]);
        ::close(pipe[1]);
        return false;
    }
    if (child == 0) {
        ::close(pipe[0]);
        const QByteArray verdict = WalkInChild(name, size);
        qint64 written = 0;
        while (written < verdict.size()) {
            const ssize_t n = ::write(pipe[1], verdict.constData() + written, size_t(verdict.size() - written));
            if (n <= 0 && errno != EINTR)
                break;
            written += n > 0 ? n : 0;
        }
        ::_exit(0);
    }
    ::close(pipe[1]);
    QByteArray verdict;
    char buffer[4096];
    QElapsedTimer clock;
    clock.start();
    bool late = false;
    for (;;) {
        pollfd ready{pipe[0], POLLIN, 0};
        const int left = int(kTrialMilliseconds - clock.elapsed());
        const int polled = left > 0 ? ::poll(&ready, 1, left) : 0;
        if (polled == 0) {
            late = true;
            ::kill(child, SIGKILL);
            break;
        }
        if (polled < 0) {
            if (errno == EINTR)
                continue;
            break;
        }
        const ssize_t n = ::read(pipe[0], buffer, sizeof(buffer));
        if (n > 0)
            verdict.append(buffer, int(n));
        else if (n == 0 || errno != EINTR)
            break;
    }
    ::close(pipe[0]);
    int status = 0;
    while (::waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
    if (late) {
        result.verdict = CCgnsFileTrial::EVerdict::Refused;
        result.reason = QStringLiteral("the CGNS library does not finish reading the file's nodes within %1 s")
                            .arg(kTrialMilliseconds / 1000);
        return true;
    }
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0 || verdict.isEmpty()) {
        result = Ended(status);
        return true;
    }
    result.verdict = static_cast<CCgnsFileTrial::EVerdict>(verdict.at(0));
    result.reason = QString::fromUtf8(verdict.mid(1));
    return true;
}

} // namespace

CCgnsFileTrial::SResult CCgnsFileTrial::Try(const QByteArray &name, qint64 size, dev_t device, ino_t inode,
                                            qint64 changed)
{
    const SKey key{device, inode, size, changed};
    const auto known = Verdicts().find(key);
    if (known != Verdicts().end())
        return known->second;
    SResult result;
    if (TryInChild(name, size, result))
        Verdicts()[key] = result;
    return result;
}
