#pragma once

#include "CTestSshServer.h"

#include <QTemporaryDir>
#include <QVector>

#include <gtest/gtest.h>

#include <memory>

// Tests against the private sshd, started once for the suite. Each test has
// its own known-hosts file, which knows the server unless the test says
// otherwise; a test is skipped when no sshd can run here.
class CSshTestFixture : public ::testing::Test
{
protected:
    static void SetUpTestSuite();
    static void TearDownTestSuite();
    void SetUp() override;
    void TearDown() override;

    static CTestSshServer &Server() { return *s_pServer; }
    // Makes the known-hosts file hold exactly these bytes.
    void WriteKnownHosts(const QByteArray &bytes) const;
    // A server entry in the preferences that logs in with the user key, at
    // the port given (the test server's when 0); removed after the test.
    qint64 AddKeyFileServer(const QString &name, qint64 port = 0);

    QTemporaryDir m_Local;

private:
    static std::unique_ptr<CTestSshServer> s_pServer;
    QVector<qint64> m_AddedServers;
};

// Skips the test when the sshd is not running.
#define MORVA_REQUIRE_SSHD()                                                                                \
    do {                                                                                                   \
        if (!Server().IsRunning())                                                                         \
            GTEST_SKIP() << Server().SkipReason().toStdString();                                           \
    } while (false)
