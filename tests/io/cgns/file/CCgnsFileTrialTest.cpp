/*
 * Runs the helper process that walks a CGNS file's nodes and checks the verdict and reason it
 * reports. RunTrial starts it directly with limits chosen by the test, while Try goes through the
 * entry that identifies a file by its stat data and runs under the CGNS lock. Most files are ADF
 * boxes, some damaged after writing. The later tests look at the processes themselves through
 * /proc, to see that a helper outlives neither its deadline nor its parent.
 */
#include "io/cgns/file/CCgnsFileTrial.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

// POSIX leaves this declaration to the program; the shell started below inherits the environment
// through it.
extern char **environ;

namespace {

// Passes size, device, inode and change time along with the name, as the identity of the file
// tried. For a missing file stat fails and they stay zero. The lock object keeps the CGNS lock
// until the result is back.
CCgnsFileTrial::SResult Try(const QString &path)
{
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    ::stat(name.constData(), &status);
    CCgnsFile lock;
    return CCgnsFileTrial::Try(name, status.st_size, status.st_dev, status.st_ino, status.st_ctim.tv_nsec);
}

CCgnsFileTrial::SResult RunTrial(const QString &path, const CCgnsFileTrial::SLimits &limits)
{
    const QByteArray name = QFile::encodeName(path);
    CCgnsFileTrial::SResult result;
    // Set beforehand so that a Run that returns without touching the result fails the reason
    // checks with a readable message.
    result.reason = QStringLiteral("the helper was not started");
    CCgnsFileTrial::Run(name, QFileInfo(path).size(), limits, result);
    return result;
}

bool WriteAdfBox(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges, CCgnsWriter::EFormat::Adf);
}

// An ADF base of `count` families, which the walk lists and keeps.
bool WriteManyFamilies(const QString &path, int count)
{
    CCgnsWriter::SBase base = CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
    for (int f = 0; f < count; ++f)
        base.families.push_back({"Family" + QByteArray::number(f)});
    return CCgnsWriter::Write(path, {base}, CCgnsWriter::EFormat::Adf);
}

// The pids of the helpers whose parent is `parent`.
std::vector<pid_t> HelpersOf(pid_t parent)
{
    // Goes through the numeric folders of /proc, which are the running processes. One may end
    // between the listing and the read, so a status file that does not open is skipped.
    std::vector<pid_t> helpers;
    for (const QString &entry : QDir(QStringLiteral("/proc")).entryList(QDir::Dirs)) {
        bool number = false;
        const pid_t pid = entry.toInt(&number);
        if (!number)
            continue;
        QFile status(QStringLiteral("/proc/%1/status").arg(pid));
        if (!status.open(QIODevice::ReadOnly))
            continue;
        const QByteArray text = status.readAll();
        // Only the start of the name is compared, since Linux cuts a process name to 15
        // characters.
        const bool helper = text.startsWith("Name:\tmorva-cgns-tri");
        const int at = text.indexOf("\nPPid:\t");
        // The number begins 7 characters after the match, the length of the searched text, and
        // ends at the next newline. Zombies are left out: they no longer run.
        if (helper && at >= 0 && text.mid(at + 7, text.indexOf('\n', at + 7) - at - 7).toInt() == parent &&
            !text.contains("\nState:\tZ"))
            helpers.push_back(pid);
    }
    return helpers;
}

// Waits (a minute at most) until `done` holds.
bool Eventually(const std::function<bool()> &done)
{
    for (int i = 0; i < 600; ++i) {
        if (done())
            return true;
        QThread::msleep(100);
    }
    // One last look after the final sleep, so that a change during those 100 ms still counts.
    return done();
}

} // namespace

// The helper's verdicts, each with the reason it hands back: a readable
// file, one the library does not open, a damaged node, nodes that form a
// cycle, a node reached twice (walked once) and more nodes than the limit.
TEST(CCgnsFileTrialTest, TheHelperTellsEachFileItsVerdict)
{
    ASSERT_FALSE(CCgnsFileTrial::HelperPath().isEmpty());
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    // The reason is a fragment the result must contain; an empty one demands that the result's
    // reason is empty too.
    struct SCase
    {
        const char *name;
        std::function<bool(const QString &)> write;
        qint64 maxNodes;
        CCgnsFileTrial::EVerdict verdict;
        QString reason;
    };
    using EVerdict = CCgnsFileTrial::EVerdict;
    // 1 << 22 allows about four million nodes, far beyond these boxes, so only the last case meets
    // the limit. Pointing the child at Box or Base makes a node its own descendant, which is a
    // cycle. The version node is not above the zone, so reaching it a second time is still
    // readable.
    const std::vector<SCase> cases{
        {"a readable box", WriteAdfBox, 1 << 22, EVerdict::Readable, QString()},
        {"no file", [](const QString &) { return true; }, 1 << 22, EVerdict::Unopened, QString()},
        {"a damaged data type",
         [](const QString &path) { return WriteAdfBox(path) && CHostileCgnsFiles::TailAdfDataType(path, "R4", 'X'); },
         1 << 22, EVerdict::Refused, QStringLiteral("node 'CGNSLibraryVersion' is damaged: its data type 'R4")},
        {"a zone whose child is the zone",
         [](const QString &path) {
             return WriteAdfBox(path) && CHostileCgnsFiles::PointAdfChild(path, "GridCoordinates", "Box");
         },
         1 << 22, EVerdict::Refused,
         QStringLiteral("node 'Box' is damaged: its nodes form a cycle (its child 'Box' is the node itself or one "
                        "above it)")},
        {"a zone whose child is the base",
         [](const QString &path) {
             return WriteAdfBox(path) && CHostileCgnsFiles::PointAdfChild(path, "GridCoordinates", "Base");
         },
         1 << 22, EVerdict::Refused, QStringLiteral("its nodes form a cycle (its child 'Base'")},
        {"a zone whose child is the version node",
         [](const QString &path) {
             return WriteAdfBox(path) && CHostileCgnsFiles::PointAdfChild(path, "GridCoordinates", "CGNSLibraryVersion");
         },
         1 << 22, EVerdict::Readable, QString()},
        {"more nodes than the limit", WriteAdfBox, 5, EVerdict::Refused,
         QStringLiteral("the file has more than 5 nodes")},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString::fromLatin1(c.name).replace(' ', '-') + ".cgns");
        ASSERT_TRUE(c.write(path));
        CCgnsFileTrial::SLimits limits;
        // Only the node limit is changed; the other limits keep their defaults.
        limits.maxNodes = c.maxNodes;
        const CCgnsFileTrial::SResult result = RunTrial(path, limits);
        EXPECT_EQ(result.verdict, c.verdict) << result.reason.toStdString();
        if (c.reason.isEmpty())
            EXPECT_TRUE(result.reason.isEmpty()) << result.reason.toStdString();
        else
            EXPECT_TRUE(result.reason.contains(c.reason)) << result.reason.toStdString();
    }
}

// The verdict through the file's descriptor, as CCgnsFile names it, and
// kept for the unchanged file.
TEST(CCgnsFileTrialTest, AFileIsTriedThroughItsFolderDescriptorAndItsVerdictKept)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("cycle.cgns");
    ASSERT_TRUE(WriteAdfBox(path) && CHostileCgnsFiles::PointAdfChild(path, "GridCoordinates", "Box"));
    CCgnsFile file;
    // Open itself must refuse the file with the helper's reason, which shows that the trial is
    // part of opening.
    EXPECT_FALSE(file.Open(path));
    EXPECT_TRUE(CCgnsFile::LastError().contains("its nodes form a cycle")) << CCgnsFile::LastError().toStdString();
    // file is still alive here, so Try takes the lock a second time on the same thread, which does
    // not wait.
    EXPECT_TRUE(Try(path).reason.contains("its nodes form a cycle"));
    EXPECT_EQ(Try(dir.filePath("missing.cgns")).verdict, CCgnsFileTrial::EVerdict::Unopened);
}

// A walk past its memory limit ends in the helper, with that reason.
TEST(CCgnsFileTrialTest, AWalkPastItsMemoryLimitIsRefusedWithThatReason)
{
    if (!CCgnsFileTrial::LimitsMemory())
        GTEST_SKIP() << "a sanitizer build does not limit the helper's memory";
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("families.cgns");
    ASSERT_TRUE(WriteManyFamilies(path, 5000));
    // With the default limits the same file is readable, so the refusal below can only come from
    // the tighter memory limit.
    EXPECT_EQ(RunTrial(path, {}).verdict, CCgnsFileTrial::EVerdict::Readable);
    CCgnsFileTrial::SLimits tight;
    tight.memoryMegabytes = 1;
    const CCgnsFileTrial::SResult result = RunTrial(path, tight);
    EXPECT_EQ(result.verdict, CCgnsFileTrial::EVerdict::Refused);
    EXPECT_EQ(result.reason, "the trial of the file's nodes ran out of its memory limit (1 MB)");
}

// A helper past its deadline is killed with its group and reaped: none of
// it could start, open and walk the file within a millisecond.
TEST(CCgnsFileTrialTest, AHelperPastItsDeadlineIsKilled)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("box.cgns");
    ASSERT_TRUE(WriteAdfBox(path));
    CCgnsFileTrial::SLimits limits;
    limits.milliseconds = 1;
    const CCgnsFileTrial::SResult result = RunTrial(path, limits);
    EXPECT_EQ(result.verdict, CCgnsFileTrial::EVerdict::Refused);
    EXPECT_EQ(result.reason, "the CGNS library does not finish reading the file's nodes within 0.001 s");
    // Checked right after Run returns, without waiting: by then no helper may still be running
    // under this process.
    EXPECT_TRUE(HelpersOf(::getpid()).empty());
}

// A helper whose parent is killed dies with it: a shell starts the helper
// as the program does, on a pipe so full that the helper's verdict never
// leaves it, and is killed.
TEST(CCgnsFileTrialTest, AHelperDiesWithItsParent)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("box.cgns");
    ASSERT_TRUE(WriteAdfBox(path));
    // Close-on-exec keeps both original ends out of the shell. The read end stays open here until
    // the end of the test, because without a reader the helper's write would fail instead of
    // blocking.
    int full[2] = {-1, -1};
    ASSERT_EQ(::pipe2(full, O_CLOEXEC | O_NONBLOCK), 0);
    const std::vector<char> block(4096, 'x');
    // Non-blocking mode ends this loop with an error once no block fits. The mode is then switched
    // off, since the shell's copy shares it and the helper's write has to wait on the full pipe.
    while (::write(full[1], block.data(), block.size()) > 0) {
    }
    ::fcntl(full[1], F_SETFL, ::fcntl(full[1], F_GETFL) & ~O_NONBLOCK);
    const QByteArray helper = CCgnsFileTrial::HelperPath();
    const QByteArray name = QFile::encodeName(path);
    const QByteArray size = QByteArray::number(QFileInfo(path).size());
    // After -c and the script come $0, the helper, then $1, the file, and $2, its size; the quotes
    // keep paths with spaces whole. $$ hands over the shell's own pid as the parent. Running in
    // the background with wait keeps the shell alive as that parent.
    const char *argv[] = {"sh", "-c", "\"$0\" \"$1\" \"$2\" 100 100 $$ & wait", helper.constData(), name.constData(),
                          size.constData(), nullptr};
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    // The copy made as standard output does not carry close-on-exec, so it survives into the shell
    // and the helper.
    posix_spawn_file_actions_adddup2(&actions, full[1], STDOUT_FILENO);
    pid_t shell = -1;
    ASSERT_EQ(posix_spawn(&shell, "/bin/sh", &actions, nullptr, const_cast<char **>(argv), environ), 0);
    posix_spawn_file_actions_destroy(&actions);
    ::close(full[1]);
    std::vector<pid_t> helpers;
    // The helper has to be seen under the shell before the kill; afterwards its parent changes and
    // this search no longer finds it.
    EXPECT_TRUE(Eventually([&] { return !(helpers = HelpersOf(shell)).empty(); }));
    ::kill(shell, SIGKILL);
    int status = 0;
    ::waitpid(shell, &status, 0);
    // Stops here if no helper was found, since front() needs an entry.
    ASSERT_EQ(helpers.size(), 1u);
    const pid_t orphan = helpers.front();
    EXPECT_TRUE(Eventually([&] {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(orphan));
        // No stat file means the process is gone and already reaped.
        if (!stat.open(QIODevice::ReadOnly))
            return true;
        // A different name means the pid now belongs to another process. The state letter follows
        // the closing parenthesis and a space; the last parenthesis is taken because the name may
        // contain one itself.
        const QByteArray text = stat.readAll();
        // Killed, a zombie until whoever adopted it reaps it.
        return !text.contains("morva-cgns-tri") || text.mid(text.lastIndexOf(')') + 2, 1) == "Z";
    }));
    ::close(full[0]);
}
