/*
 * Checks file jobs, transfers and failure handling of an SSH connection against a server on this
 * machine. Since the server's file system is the local one, each remote effect is verified by
 * reading the disk directly and not through the connection under test. The fixture connects before
 * each test, and a temporary folder serves as the remote side. Calls either wait for their job and
 * return its outcome or return a job number whose end is signalled later. The last tests freeze or
 * mute a server to check the time-out.
 */
#include "remote/ssh/CSshConnection.h"

#include "support/WaitUntil.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/CSshTestFixture.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRandomGenerator>
#include <QTimer>

#include <gtest/gtest.h>

namespace
{
class SshConnectionTest : public CSshTestFixture
{
protected:
    void SetUp() override
    {
        CSshTestFixture::SetUp();
        MORVA_REQUIRE_SSHD();
        ASSERT_TRUE(m_Remote.isValid());
        ASSERT_TRUE(m_Connection.ConnectWithKeyFile(CTestSshServer::Host(), Server().Port(),
                                                    CTestSshServer::User(), Server().UserKeyFile()));
    }

    // A folder of the server's file system, which is this machine's.
    QString RemotePath(const QString &relative) const { return m_Remote.filePath(relative); }

    // The fixed seed gives the same bytes in every run, so a failure can be repeated. The values
    // span 0 to 255, so zero bytes and line ends are part of the data.
    static QByteArray RandomBytes(int size)
    {
        QByteArray bytes(size, Qt::Uninitialized);
        QRandomGenerator generator(55);
        for (char &byte : bytes)
            byte = char(generator.bounded(256));
        return bytes;
    }

    // Every file below the folder with its bytes, by relative path.
    static QMap<QString, QByteArray> Tree(const QString &root)
    {
        QMap<QString, QByteArray> files;
        // Hidden files are included, so a stray or lost one makes two trees differ. Only files are
        // listed; an empty folder leaves no trace in the map and has to be checked separately.
        QDirIterator it(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString path = it.next();
            files.insert(QDir(root).relativeFilePath(path), CTextTestDir::Read(path));
        }
        return files;
    }

    // Declared before the connection and so destroyed after it: the folder outlives whatever the
    // connection does while closing.
    QTemporaryDir m_Remote;
    CSshConnection m_Connection;
};
} // namespace

TEST_F(SshConnectionTest, PathInfoTellsDirectoriesFilesAndMissingPaths)
{
    ASSERT_TRUE(QDir(m_Remote.path()).mkpath("d"));
    QFile file(RemotePath("f.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    struct Case
    {
        QString path;
        bool success, isDirectory, isFile, isExist;
    };
    const Case cases[] = {
        {RemotePath("d"), true, true, false, true},
        {RemotePath("f.txt"), true, false, true, true},
        {RemotePath("missing"), false, false, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        const CDataPack info = m_Connection.pathInfo(c.path);
        EXPECT_EQ(info.GetString("JobInfo", QString()), "pathInfo");
        // The default is the opposite of what the missing path expects, so a false must really be
        // in the pack. The false defaults below do the same for the keys expected to be true.
        EXPECT_EQ(info.GetBool("Success", true), c.success);
        EXPECT_EQ(info.GetBool("IsDirectory", false), c.isDirectory);
        EXPECT_EQ(info.GetBool("IsFile", false), c.isFile);
        EXPECT_EQ(info.GetBool("IsExist", false), c.isExist);
        EXPECT_EQ(m_Connection.IsExist(c.path), c.isExist);
    }
    EXPECT_FALSE(m_Connection.pathInfo(RemotePath("missing")).GetString("Error", QString()).isEmpty());
}

TEST_F(SshConnectionTest, AListingSortsEntriesIntoDirectoriesAndFilesWithoutTheParent)
{
    ASSERT_TRUE(QDir(m_Remote.path()).mkpath("list/a"));
    QFile file(RemotePath("list/b.txt"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    const CDataPack listing = m_Connection.listDirectory(RemotePath("list"));
    // Sorted here, so the test does not depend on the order in which the server lists entries. "."
    // is part of the listing, ".." is not.
    QStringList directories = listing.GetStringList("DirectoryList", QStringList());
    directories.sort();
    EXPECT_EQ(directories, (QStringList{".", "a"}));
    EXPECT_EQ(listing.GetStringList("FileList", QStringList()), QStringList{"b.txt"});
    EXPECT_TRUE(listing.GetBool("Success", true));
}

TEST_F(SshConnectionTest, RelativeDirectoriesAreMadeUnderTheHomeAgainAndAgain)
{
    EXPECT_EQ(m_Connection.GetHomeDirectory(), QFileInfo(Server().SftpHome()).canonicalFilePath());
    EXPECT_TRUE(m_Connection.createDirectory("runs/a", true));
    EXPECT_TRUE(QFileInfo(Server().SftpHome() + "/runs/a").isDir());
    // A directory that is already there counts as success.
    EXPECT_TRUE(m_Connection.createDirectory("runs/a", true));
    // A file in the way fails the level it stands on.
    QFile(Server().SftpHome() + "/runs/file").open(QIODevice::WriteOnly);
    EXPECT_FALSE(m_Connection.createDirectory("runs/file/b", true));
    // An absolute path is taken as it is, and its missing parent "abs" is made along with it.
    EXPECT_TRUE(m_Connection.createDirectory(RemotePath("abs/x"), true));
    EXPECT_TRUE(QFileInfo(RemotePath("abs/x")).isDir());
    // The home lies outside m_Remote, so what was made there has to be removed by hand.
    QDir(Server().SftpHome() + "/runs").removeRecursively();
}

TEST_F(SshConnectionTest, FilesAndTreesGoBothWaysByteForByte)
{
    CTextTestDir local;
    const QByteArray big = RandomBytes(1024 * 1024);
    const QString source = local.Write("big.bin", big);
    // A transfer that is waited for returns 1 on success and 0 on failure, not a job number.
    EXPECT_EQ(m_Connection.uploadFile(source, RemotePath("big.bin"), true), 1);
    EXPECT_EQ(CTextTestDir::Read(RemotePath("big.bin")), big);
    EXPECT_EQ(m_Connection.downloadFile(RemotePath("big.bin"), local.Path("back.bin"), true), 1);
    EXPECT_EQ(CTextTestDir::Read(local.Path("back.bin")), big);

    // Three files at three depths and one empty folder, so the transfers have to descend and also
    // carry a folder without files.
    local.Write("tree/top.txt", "top");
    local.Write("tree/one/mid.txt", RandomBytes(70000));
    local.Write("tree/one/two/deep.bin", RandomBytes(33));
    local.MakeFolder("tree/one/two/empty");
    ASSERT_TRUE(QDir().mkpath(RemotePath("up")));
    // The upload puts the folder itself below the target, giving up/tree, while the download
    // further down puts the contents straight into "down".
    EXPECT_EQ(m_Connection.uploadDirectory(local.Path("tree"), RemotePath("up"), true), 1);
    EXPECT_EQ(Tree(RemotePath("up/tree")), Tree(local.Path("tree")));
    EXPECT_TRUE(QFileInfo(RemotePath("up/tree/one/two/empty")).isDir());
    EXPECT_EQ(m_Connection.downloadDirectory(RemotePath("up/tree"), local.Path("down"), true), 1);
    EXPECT_EQ(Tree(local.Path("down")), Tree(local.Path("tree")));
    // Two empty maps would also be equal; the count shows that the three files really arrived.
    EXPECT_EQ(Tree(local.Path("down")).size(), 3);
}

TEST_F(SshConnectionTest, FailedTransfersReportAndLeaveTheLocalFileAlone)
{
    CTextTestDir local;
    const QString kept = local.Write("kept.txt", "old");
    // The target already exists, so a download that opened it for writing before finding the
    // source missing would lose the old text.
    EXPECT_EQ(m_Connection.downloadFile(RemotePath("missing"), kept, true), 0);
    EXPECT_EQ(CTextTestDir::Read(kept), "old");
    // A local file that cannot be read is refused at once.
    EXPECT_EQ(m_Connection.uploadFile(local.Path("none"), RemotePath("x"), true), 0);
    // Without waiting, a positive job number would be the normal answer; 0 means that no job was
    // started.
    EXPECT_EQ(m_Connection.uploadFile(local.Path("none"), RemotePath("x"), false), 0);
}

TEST_F(SshConnectionTest, TransfersNotWaitedForEndWithTheirJobNumber)
{
    CTextTestDir local;
    const QString source = local.Write("a.txt", "abc");
    QVector<QPair<qint64, QString>> completed;
    // Connected before the first job starts, so no completion can be missed.
    QObject::connect(&m_Connection, &IRemoteConnection::SignalJobCompleted,
                     [&](qint64 job, const QString &error) { completed.append({job, error}); });
    // Both jobs are asked for before either is waited for. They get rising numbers and complete in
    // the order asked, and the failure of the second does not touch the first.
    const qint64 good = m_Connection.uploadFile(source, RemotePath("a.txt"), false);
    const qint64 bad = m_Connection.downloadFile(RemotePath("missing"), local.Path("b.txt"), false);
    EXPECT_GT(good, 0);
    EXPECT_GT(bad, good);
    ASSERT_TRUE(WaitUntil([&] { return completed.size() == 2; }));
    EXPECT_EQ(completed.at(0), qMakePair(good, QString()));
    EXPECT_EQ(completed.at(1).first, bad);
    // Failure is told by the error text; the job that succeeded reported an empty one.
    EXPECT_FALSE(completed.at(1).second.isEmpty());
    EXPECT_EQ(CTextTestDir::Read(RemotePath("a.txt")), "abc");
}

TEST_F(SshConnectionTest, TextArrivesAsTheBytesGiven)
{
    // The length is given because the ninth byte is zero and would end a plain C string. Bytes
    // such as 0xff are never valid UTF-8, so a detour through text decoding would change them.
    const QByteArray bytes("caf\xe9 \xff\xfe\x80\x00 end\r\n", 15);
    EXPECT_EQ(m_Connection.UploadText(bytes, RemotePath("t.txt")), 1);
    EXPECT_EQ(CTextTestDir::Read(RemotePath("t.txt")), bytes);
    // Empty text still makes the file, with a size of 0.
    EXPECT_EQ(m_Connection.UploadText(QByteArray(), RemotePath("empty.txt")), 1);
    EXPECT_TRUE(QFileInfo(RemotePath("empty.txt")).isFile());
    EXPECT_EQ(QFileInfo(RemotePath("empty.txt")).size(), 0);
}

TEST_F(SshConnectionTest, FileAndDirectoryJobsDoWhatTheySay)
{
    EXPECT_TRUE(m_Connection.createFile(RemotePath("new.txt")));
    EXPECT_TRUE(QFileInfo(RemotePath("new.txt")).isFile());
    EXPECT_TRUE(m_Connection.RenamePath(RemotePath("new.txt"), RemotePath("renamed.txt")));
    EXPECT_TRUE(QFileInfo(RemotePath("renamed.txt")).isFile());
    EXPECT_TRUE(m_Connection.removeFile(RemotePath("renamed.txt")));
    EXPECT_FALSE(QFileInfo::exists(RemotePath("renamed.txt")));
    // Removing what is already gone fails, whereas making a directory that exists, as below,
    // succeeds.
    EXPECT_FALSE(m_Connection.removeFile(RemotePath("renamed.txt")));
    EXPECT_TRUE(m_Connection.createDirectory(RemotePath("dir"), false));
    EXPECT_TRUE(m_Connection.createDirectory(RemotePath("dir"), false));
    EXPECT_TRUE(m_Connection.removeDirectory(RemotePath("dir")));
    EXPECT_FALSE(QFileInfo::exists(RemotePath("dir")));
}

TEST_F(SshConnectionTest, AJobAskedInsideAnothersWaitIsRefused)
{
    CTextTestDir local;
    const QString source = local.Write("a.txt", "abc");
    bool asked = false;
    // The timer fires inside the event loop that listDirectory runs while it waits, which is how a
    // second request can arrive in the middle of a job. The refusals take the form each call has
    // for them: an empty pack, false, 0 for the upload and -1 for the text.
    QTimer::singleShot(0, [&] {
        asked = true;
        EXPECT_TRUE(m_Connection.IsJobPending());
        EXPECT_TRUE(m_Connection.pathInfo(m_Remote.path()).IsEmpty());
        EXPECT_FALSE(m_Connection.createFile(RemotePath("nested.txt")));
        EXPECT_EQ(m_Connection.uploadFile(source, RemotePath("nested.txt"), true), 0);
        EXPECT_EQ(m_Connection.UploadText("x", RemotePath("nested.txt")), -1);
        EXPECT_FALSE(m_Connection.createDirectory(RemotePath("nested"), true));
    });
    const CDataPack listing = m_Connection.listDirectory(m_Remote.path());
    // Without this check the test would pass even if the timer had never fired and nothing had
    // been refused.
    EXPECT_TRUE(asked);
    EXPECT_TRUE(listing.GetBool("Success", true));
    // The outer listing comes through undisturbed, and the folder is still empty but for its own
    // entry.
    EXPECT_EQ(listing.GetStringList("DirectoryList", QStringList()), QStringList{"."});
    EXPECT_FALSE(QFileInfo::exists(RemotePath("nested.txt")));
}

TEST_F(SshConnectionTest, ADisconnectedConnectionRefusesEverything)
{
    m_Connection.Disconnect();
    EXPECT_FALSE(m_Connection.IsConnected());
    EXPECT_TRUE(m_Connection.pathInfo(m_Remote.path()).IsEmpty());
    EXPECT_FALSE(m_Connection.createFile(RemotePath("x")));
    // Without a connection the upload returns -1, unlike the 0 it gives for an unreadable local
    // file or a job asked inside another's wait.
    EXPECT_EQ(m_Connection.uploadFile(RemotePath("x"), RemotePath("y"), false), -1);
    EXPECT_EQ(m_Connection.UploadText("x", RemotePath("x")), -1);
    EXPECT_EQ(m_Connection.RunCommand("true", false), -1);
}

TEST_F(SshConnectionTest, AServerThatStopsAnsweringEndsTheWaitedJobAndTheConnectionComesBackAfter)
{
    CSshConnection::SetTimeoutSeconds(2);
    // Connected again after the time-out is changed, so the connection under test is opened with
    // the 2 seconds in force.
    ASSERT_TRUE(m_Connection.ConnectWithKeyFile(CTestSshServer::Host(), Server().Port(), CTestSshServer::User(),
                                                Server().UserKeyFile()));
    CScriptedPromptService prompts;
    Server().Freeze(true);
    // The job was started and then failed, so the result is 0. The same call further down never
    // starts and returns -1.
    EXPECT_EQ(m_Connection.UploadText("data", RemotePath("a.txt")), 0);
    EXPECT_FALSE(m_Connection.IsConnected());
    ASSERT_EQ(prompts.Titles(), QStringList{"Connection Failed"});
    EXPECT_EQ(prompts.Prompts().first().text, QString("The server %1 (port %2) did not answer for 2 seconds")
                                                  .arg(CTestSshServer::Host())
                                                  .arg(Server().Port()));
    // Refused at once now, not waited for.
    EXPECT_EQ(m_Connection.UploadText("data", RemotePath("a.txt")), -1);

    Server().Freeze(false);
    ASSERT_TRUE(m_Connection.ConnectWithKeyFile(CTestSshServer::Host(), Server().Port(), CTestSshServer::User(),
                                                Server().UserKeyFile()));
    EXPECT_EQ(m_Connection.UploadText("data", RemotePath("a.txt")), 1);
    EXPECT_EQ(CTextTestDir::Read(RemotePath("a.txt")), "data");
    // Still the one box from the time-out: neither the refused upload nor the new connection added
    // another.
    EXPECT_EQ(prompts.Prompts().size(), 1);
}

TEST_F(SshConnectionTest, AServerWhoseFileChannelNeverAnswersFailsTheConnectAfterTheTimeOut)
{
    CTestSshServer mute(CTestSshServer::EFileChannel::Mute);
    ASSERT_TRUE(mute.IsRunning()) << mute.SkipReason().toStdString();
    // Both servers' lines are written, so the mute server's host key is known too and the connect
    // gets as far as the file channel.
    WriteKnownHosts(Server().KnownHostsLine() + mute.KnownHostsLine());
    CSshConnection::SetTimeoutSeconds(2);
    CScriptedPromptService prompts;
    // A connection of its own, because m_Connection is already connected to the fixture's server.
    CSshConnection connection;
    EXPECT_FALSE(
        connection.ConnectWithKeyFile(CTestSshServer::Host(), mute.Port(), CTestSshServer::User(), mute.UserKeyFile()));
    // A connect that fails at the file channel must not leave the connection marked as connected.
    EXPECT_FALSE(connection.IsConnected());
    ASSERT_EQ(prompts.Titles(), QStringList{"Connection Failed"});
    EXPECT_EQ(
        prompts.Prompts().first().text,
        QString("The server %1 (port %2) did not answer for 2 seconds").arg(CTestSshServer::Host()).arg(mute.Port()));
}
