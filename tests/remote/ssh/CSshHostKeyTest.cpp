/*
 * Connects to a local SSH server through CSshConnection and checks how the host key and failed
 * logins are handled. The fixture demands sshd before its tests run; each test then sets the scene
 * through the known-hosts file or the stored servers, and a CScriptedPromptService supplies
 * answers and records the dialogs. Results are read from the connect call, the recorded prompts
 * and the known-hosts file. The final test needs no server, as it looks only at the known-hosts
 * path, which CSshConnection keeps for the whole process.
 */
#include "core/preferences/CPreferences.h"
#include "core/remote/RemoteConnectionFactory.h"
#include "remote/ssh/CSshConnection.h"

#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/CSshTestFixture.h"

#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>

#include <gtest/gtest.h>

namespace
{
class SshHostKeyTest : public CSshTestFixture
{
protected:
    void SetUp() override
    {
        CSshTestFixture::SetUp();
        MORVA_REQUIRE_SSHD();
    }

    // Logs in with the key file the server accepts, so that a failure in the host key tests comes
    // from the host key and not from the login.
    bool Connect(CSshConnection &connection, qint64 port = 0)
    {
        return connection.ConnectWithKeyFile(CTestSshServer::Host(), port ? port : Server().Port(),
                                             CTestSshServer::User(), Server().UserKeyFile());
    }

    QString KnownHosts() const { return m_Local.filePath("known_hosts"); }

    // "SHA256:..." as ssh-keygen gives it for the server's key.
    static QString ExpectedFingerprint()
    {
        QProcess keygen;
        keygen.start("/usr/bin/ssh-keygen", {"-l", "-E", "sha256", "-f", Server().Path("host_key.pub")});
        keygen.waitForFinished(30000);
        // ssh-keygen -l prints the bit count, the fingerprint, the comment and the key type
        // separated by spaces, so field 1 is the fingerprint. value(1) gives an empty string if
        // the tool printed nothing.
        return QString::fromUtf8(keygen.readAllStandardOutput()).split(' ').value(1);
    }
};
} // namespace

TEST_F(SshHostKeyTest, AFirstContactAsksWithTheFingerprintAndStoresTheKeyOnlyWhenAccepted)
{
    // The file has to be absent, not merely empty, because the refusal below is checked by the
    // file still not existing.
    QFile::remove(KnownHosts());
    const QString fingerprint = ExpectedFingerprint();
    // Every text contains an empty string, so without this check a failed ssh-keygen would let the
    // search in the prompt pass.
    ASSERT_TRUE(fingerprint.startsWith("SHA256:"));
    {
        CScriptedPromptService prompts;
        prompts.Answer(int(QMessageBox::No));
        CSshConnection connection;
        EXPECT_FALSE(Connect(connection));
        ASSERT_EQ(prompts.Kinds(), QStringList{"question"});
        EXPECT_TRUE(prompts.Prompts().first().text.contains(fingerprint));
        EXPECT_FALSE(QFileInfo::exists(KnownHosts()));
    }
    {
        CScriptedPromptService prompts;
        prompts.Answer(int(QMessageBox::Yes));
        CSshConnection connection;
        EXPECT_TRUE(Connect(connection));
        // The earlier refusal was not remembered: the second contact brings the same single
        // question.
        EXPECT_EQ(prompts.Kinds(), QStringList{"question"});
        EXPECT_TRUE(connection.IsConnected());
    }
    // Qt on Unix reports the Owner and the User flags together when the current user owns the
    // file, so mode 0600 reads as these four flags.
    EXPECT_EQ(QFileInfo(KnownHosts()).permissions(),
              QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser | QFileDevice::WriteUser);
    // OpenSSH writes a host on a port other than 22 as the address in brackets, a colon and the
    // port.
    EXPECT_TRUE(CTextTestDir::Read(KnownHosts()).contains(QString("[127.0.0.1]:%1").arg(Server().Port()).toUtf8()));
    // Known now: asked no more (the test's guard fails any prompt).
    CSshConnection again;
    EXPECT_TRUE(Connect(again));
}

TEST_F(SshHostKeyTest, AChangedKeyIsRefused)
{
    const QStringList keygen{"-q", "-t", "ed25519", "-N", "", "-f", m_Local.filePath("other")};
    ASSERT_EQ(QProcess::execute("/usr/bin/ssh-keygen", keygen), 0);
    const QList<QByteArray> other = CTextTestDir::Read(m_Local.filePath("other.pub")).split(' ');
    // A .pub file holds key type, key and comment; the first two after the host name make a
    // known_hosts line. The host is then known, but with a key the server does not hold.
    WriteKnownHosts(QString("[127.0.0.1]:%1 ").arg(Server().Port()).toUtf8() + other.value(0) + ' ' +
                    other.value(1) + '\n');
    CScriptedPromptService prompts;
    CSshConnection connection;
    EXPECT_FALSE(Connect(connection));
    EXPECT_FALSE(connection.IsConnected());
    ASSERT_EQ(prompts.Titles(), QStringList{"Connection Failed"});
    // The only dialog is an error and not a question, so the user gets no chance to accept the
    // changed key.
    EXPECT_EQ(prompts.Kinds(), QStringList{"critical"});
    // The message shows the key the server presented, not the one stored in the file.
    EXPECT_TRUE(prompts.Prompts().first().text.contains(ExpectedFingerprint()));
}

TEST_F(SshHostKeyTest, AnUnattendedRunRefusesAnUnknownHostUnasked)
{
    WriteKnownHosts(QByteArray());
    SetRemoteConnectionsUnattended(true);
    CSshConnection connection;
    const bool connected = Connect(connection);
    // The switch lies outside the connection and would carry over to other tests, so it is put
    // back before any result is checked.
    SetRemoteConnectionsUnattended(false);
    EXPECT_FALSE(connected);
    EXPECT_TRUE(CTextTestDir::Read(KnownHosts()).isEmpty());
}

TEST_F(SshHostKeyTest, ARefusedConnectionOrKeyFailsWithTheConnectionsMessage)
{
    struct Case
    {
        qint64 port;
        QString keyFile;
    };
    // Connecting fails at a different stage in each case: reaching the port, reading the key file,
    // and having a real key accepted that is not the user's.
    const Case cases[] = {
        {CTestSshServer::FreePort(), Server().UserKeyFile()},
        {Server().Port(), m_Local.filePath("no-such-key")},
        {Server().Port(), Server().Path("host_key")},
    };
    for (const Case &c : cases) {
        CScriptedPromptService prompts;
        CSshConnection connection;
        EXPECT_FALSE(connection.ConnectWithKeyFile(CTestSshServer::Host(), c.port, CTestSshServer::User(), c.keyFile));
        EXPECT_EQ(prompts.Titles(), QStringList{"Connection Failed"});
        EXPECT_FALSE(connection.IsConnected());
    }
}

TEST_F(SshHostKeyTest, AServerIsReachedByItsIdWithItsOwnKind)
{
    const qint64 id = AddKeyFileServer("loopback");
    CSshConnection connection;
    EXPECT_TRUE(connection.ConnectToServer(id));
    EXPECT_FALSE(connection.ConnectToServer(id + 100));
    // Changes the stored kind under an id that has just connected. The failure that follows shows
    // that the settings are read again at each ConnectToServer.
    CPreferences::Instance().SetInt(QString("Remote.%1.AuthenticationType").arg(id), 2, 0);
    EXPECT_FALSE(connection.ConnectToServer(id));
    // A password server logs in with the password of the credential store.
    const qint64 passwordId = CPreferences::Instance().AddRemoteServer(
        "password", CTestSshServer::Host(), Server().Port(), CTestSshServer::User(), RemoteAuthenticationPassword,
        "not-the-password", QString());
    // Prompts are scripted only from here on, so the unknown id and the changed kind above must
    // fail without a dialog.
    CScriptedPromptService prompts;
    EXPECT_FALSE(connection.ConnectToServer(passwordId));
    // Removed before the ASSERT, which would leave the test at once and keep the entry in the
    // preferences.
    CPreferences::Instance().RemoveRemoteServer(passwordId);
    ASSERT_EQ(prompts.Titles(), QStringList{"Connection Failed"});
    EXPECT_EQ(prompts.Prompts().first().text, "The server refused the user name or password");
}

TEST_F(SshHostKeyTest, APasswordTheServerRefusesNeverShowsInTheMessage)
{
    const QString secret = "s3cret-55-password";
    CScriptedPromptService prompts;
    CSshConnection connection;
    EXPECT_FALSE(
        connection.ConnectWithPassword(CTestSshServer::Host(), Server().Port(), CTestSshServer::User(), secret));
    ASSERT_EQ(prompts.Titles(), QStringList{"Connection Failed"});
    // Comparing the whole text, rather than searching it for the password, also rules out a part
    // of the password or any other addition.
    EXPECT_EQ(prompts.Prompts().first().text, "The server refused the user name or password");
}

TEST(SshKnownHostsTest, TheStoreIsAFileOfTheApplicationsConfigFolder)
{
    CSshConnection::SetKnownHostsFile(QString());
    EXPECT_EQ(CSshConnection::KnownHostsFile(),
              QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + "/BRELIN/MORVA/known_hosts");
    CSshConnection::SetKnownHostsFile("/tmp/other_known_hosts");
    EXPECT_EQ(CSshConnection::KnownHostsFile(), "/tmp/other_known_hosts");
    // Goes back to the default path, since the setting is static and would otherwise reach later
    // tests.
    CSshConnection::SetKnownHostsFile(QString());
}
