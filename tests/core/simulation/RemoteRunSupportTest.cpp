/*
 * Checks how a simulation turns its remote run settings into a first server, a process total and a
 * host file, and how it picks its working directory. Chosen servers and their process counts are
 * two lists of the simulation, while the configured servers come from a separate preferences pack.
 * Both tests are tables that use a new simulation for each row, so no setting carries over.
 */
#include "core/simulation/ISimulation.h"

#include "support/core/CTestSimulation.h"

#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// The two lists are matched by position: the second count belongs to the second id.
const QString kIds = QStringLiteral("Run.RemoteServerIdList");
const QString kCounts = QStringLiteral("Run.RemoteServerProcessCountList");

// Servers 3 "alpha" and 5 "beta" are configured.
CDataPack Preferences()
{
    CDataPack preferences;
    preferences.SetString(QStringLiteral("Remote.3.Name"), QStringLiteral("alpha"), QString());
    preferences.SetString(QStringLiteral("Remote.5.Name"), QStringLiteral("beta"), QString());
    // Server 5 has a host as well as a name, yet the host file lines expected below start with
    // "beta", the name.
    preferences.SetString(QStringLiteral("Remote.5.Host"), QStringLiteral("beta.lan"), QString());
    return preferences;
}
} // namespace

TEST(RemoteRunSupportTest, RunRecordsCountOnlyConfiguredServers)
{
    struct Case
    {
        const char *name;
        QVector<qint64> ids;
        QVector<qint64> counts;
        qint64 firstServer;
        qint64 processes;
        QByteArray hostFile;
    };
    // An ignored id must not shift the counts: for ids {9, 3} and counts {2, 6}, server 3 keeps
    // its own 6 and the 2 is dropped. A negative count adds nothing to the total, so {-2, 3} gives
    // 3 and not 1. Server 3 is still the first server there, because that depends on being
    // configured, not on having processes. Without a configured server the id is -1.
    const Case cases[] = {
        {"a server without processes gets no line", {3, 5}, {4, 0}, 3, 4, "alpha slots=4\n"},
        {"a removed server is ignored", {9, 3}, {2, 6}, 3, 6, "alpha slots=6\n"},
        {"both in the chosen order", {5, 3}, {2, 8}, 5, 10, "beta slots=2\nalpha slots=8\n"},
        {"an id without a count counts nothing", {3, 5}, {4}, 3, 4, "alpha slots=4\n"},
        {"a negative count names no process", {3, 5}, {-2, 3}, 3, 3, "beta slots=3\n"},
        {"no configured server", {9}, {4}, -1, 0, ""},
        {"nothing chosen", {}, {}, -1, 0, ""},
    };
    const CDataPack preferences = Preferences();
    for (const Case &c : cases) {
        CTestSimulation simulation;
        simulation.SetIntList(kIds, c.ids, {});
        simulation.SetIntList(kCounts, c.counts, {});
        EXPECT_EQ(simulation.GetFirstRemoteServerId(preferences), c.firstServer) << c.name;
        EXPECT_EQ(simulation.CountRemoteProcesses(preferences), c.processes) << c.name;
        EXPECT_EQ(simulation.BuildHostFile(preferences), c.hostFile) << c.name;
    }
}

TEST(RemoteRunSupportTest, WorkingDirectoryFallsBackToTheFilesDirectory)
{
    QTemporaryDir root;
    ASSERT_TRUE(root.isValid());
    const QString run = root.filePath(QStringLiteral("run"));
    const QString cases = root.filePath(QStringLiteral("cases"));
    ASSERT_TRUE(QDir().mkpath(run));
    ASSERT_TRUE(QDir().mkpath(cases));
    // The file is never created; the fallback needs just the directory that would hold it.
    const QString file = cases + QStringLiteral("/wing.morva");

    struct Case
    {
        const char *name;
        QString workingDirectory;
        QString filePath;
        QString expected;
    };
    // An existing working directory wins, then an existing directory of the file. If neither
    // exists the result is empty, so a caller never gets the path of a missing directory from
    // these cases.
    const Case table[] = {
        {"an existing directory", run, file, run},
        {"a missing directory", root.filePath(QStringLiteral("gone")), file, cases},
        {"no directory", QString(), file, cases},
        {"no directory and no file", QString(), QString(), QString()},
        {"a file in a missing directory", QString(), root.filePath(QStringLiteral("gone/a.morva")),
         QString()},
    };
    for (const Case &c : table) {
        CTestSimulation simulation;
        simulation.SetString(QStringLiteral("Run.WorkingDirectory"), c.workingDirectory, QString());
        simulation.SetFilePath(c.filePath);
        EXPECT_EQ(simulation.GetWorkingDirectory(), c.expected) << c.name;
    }
}
