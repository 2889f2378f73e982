/*
 * Shares one sshd among the tests of a suite and gives each test its own folder, known-hosts file
 * and credential store. The connection settings and preferences are global to the process, so
 * TearDown resets them and removes the servers a test added.
 */
#include "CSshTestFixture.h"

#include "core/preferences/CPreferences.h"
#include "remote/CProcess.h"
#include "remote/ssh/CSshConnection.h"
#include "support/core/CMemoryCredentialStore.h"

#include <QFile>

std::unique_ptr<CTestSshServer> CSshTestFixture::s_pServer;

void CSshTestFixture::SetUpTestSuite()
{
    // Suites derived from this fixture share the pointer; each one's teardown clears it, so the
    // next starts a new server.
    if (!s_pServer)
        s_pServer = std::make_unique<CTestSshServer>();
}

void CSshTestFixture::TearDownTestSuite()
{
    s_pServer.reset();
}

void CSshTestFixture::SetUp()
{
    ASSERT_TRUE(m_Local.isValid());
    CPreferences::Instance().SetCredentialStore(std::make_shared<CMemoryCredentialStore>());
    CSshConnection::SetKnownHostsFile(m_Local.filePath("known_hosts"));
    // Without an sshd there is no host key to write, and set-up still succeeds so that the test
    // can skip itself.
    if (Server().IsRunning())
        WriteKnownHosts(Server().KnownHostsLine());
}

void CSshTestFixture::TearDown()
{
    for (const qint64 id : m_AddedServers)
        CPreferences::Instance().RemoveRemoteServer(id);
    CSshConnection::SetKnownHostsFile(QString());
    CSshConnection::SetKeepAliveSeconds(0);
    CSshConnection::SetTimeoutSeconds(0);
    CProcess::SetReconnectMilliseconds(0);
    // The server is shared by the suite: back as it was for the next test.
    if (Server().IsRunning()) {
        // Frozen sessions are resumed first; Restart then launches the daemon only if the test had
        // stopped it.
        Server().Freeze(false);
        EXPECT_TRUE(Server().Restart());
    }
}

void CSshTestFixture::WriteKnownHosts(const QByteArray &bytes) const
{
    QFile file(m_Local.filePath("known_hosts"));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    ASSERT_EQ(file.write(bytes), bytes.size());
}

qint64 CSshTestFixture::AddKeyFileServer(const QString &name, qint64 port)
{
    const qint64 id = CPreferences::Instance().AddRemoteServer(
        name, CTestSshServer::Host(), port ? port : Server().Port(), CTestSshServer::User(),
        RemoteAuthenticationKeyFile, QString(), Server().UserKeyFile());
    m_AddedServers.append(id);
    return id;
}
