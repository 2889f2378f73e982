/*
 * Puts path queries and directory listings to a fake server that serves a temporary folder. A
 * query starts a job, waits for its reports and gives its answer from the result they leave, so
 * the tests check the answer, how many jobs were started and whether one is still pending
 * afterwards. Switches of the fake, set before the query, decide whether it takes a job and how it
 * reports. The m_DuringWait hook runs code in the middle of a wait, which is how nested queries
 * and stray reports are brought about.
 */
#include "support/ClearApplicationExit.h"
#include "support/remote/CFakeRemoteConnection.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace
{
// A connected fake server holding the directory /runs with the file
// /runs/case.cgns and the empty directory /runs/empty.
class RemoteJobConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_Root.isValid());
        ASSERT_TRUE(QDir(m_Root.path()).mkpath("runs/empty"));
        QFile file(m_Root.filePath("runs/case.cgns"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("data");
        // The fake accepts the servers listed here, so this has to come before the connect.
        m_Connection.m_ReachableServers = {1};
        ASSERT_TRUE(m_Connection.ConnectToServer(1));
    }

    // Must stay before m_Connection, whose initializer uses its path. Members are destroyed in
    // reverse order, so the folder also outlives the connection.
    QTemporaryDir m_Root;
    CFakeRemoteConnection m_Connection{m_Root.path()};
};

struct SFlags
{
    bool isDirectory;
    bool isFile;
    bool isExist;
};

// A flag that the pack does not hold counts as false.
SFlags FlagsOf(const CDataPack &pack)
{
    return SFlags{pack.GetBool("IsDirectory", false), pack.GetBool("IsFile", false),
                  pack.GetBool("IsExist", false)};
}
} // namespace

TEST_F(RemoteJobConnectionTest, PathQueriesTellDirectoriesFilesAndMissingPaths)
{
    struct Case
    {
        const char *path;
        bool connected;
        SFlags flags;
        int jobs; // jobs the queries hand to the channel
    };
    // Each row puts three queries. A count of 3 shows that each starts a job of its own; a count
    // of 0 shows that an empty path or a missing connection is answered with false before a job is
    // started.
    const Case cases[] = {
        {"/runs", true, {true, false, true}, 3},
        {"/runs/empty", true, {true, false, true}, 3},
        {"/runs/case.cgns", true, {false, true, true}, 3},
        {"/runs/missing.cgns", true, {false, false, false}, 3},
        {"", true, {false, false, false}, 0},
        {"/runs", false, {false, false, false}, 0},
    };
    for (const Case &c : cases) {
        m_Connection.m_bConnected = c.connected;
        m_Connection.m_nJobsStarted = 0;
        EXPECT_EQ(m_Connection.IsDirectory(c.path), c.flags.isDirectory) << c.path;
        EXPECT_EQ(m_Connection.IsFile(c.path), c.flags.isFile) << c.path;
        EXPECT_EQ(m_Connection.IsExist(c.path), c.flags.isExist) << c.path;
        EXPECT_EQ(m_Connection.m_nJobsStarted, c.jobs) << c.path;
        EXPECT_FALSE(m_Connection.IsJobPending()) << c.path;
    }
}

TEST_F(RemoteJobConnectionTest, PathInfoGivesTheJobResult)
{
    CDataPack found = m_Connection.pathInfo("/runs/case.cgns");
    EXPECT_EQ(found.GetString("JobInfo", QString()), "pathInfo");
    EXPECT_TRUE(found.GetBool("Success", true));
    EXPECT_EQ(found.GetStringList("FileList", {}), QStringList{"case.cgns"});

    CDataPack missing = m_Connection.pathInfo("/runs/missing.cgns");
    // The default is the opposite of the expected value, so this passes only if the job itself
    // stored the failure.
    EXPECT_FALSE(missing.GetBool("Success", true));
    EXPECT_EQ(missing.GetString("Error", QString()), "No such file");
    EXPECT_TRUE(missing.GetStringList("FileList", {}).isEmpty());

    // An empty path gives an empty pack, not one that holds an error.
    EXPECT_TRUE(m_Connection.pathInfo(QString()).IsEmpty());
}

TEST_F(RemoteJobConnectionTest, ListingSortsEntriesIntoDirectoriesAndFilesOverSeveralReports)
{
    // With one entry in each report, the lists below are complete only if the entries of
    // successive reports are added up and not replaced.
    m_Connection.m_nEntriesPerReport = 1;
    const CDataPack listing = m_Connection.listDirectory("/runs");
    EXPECT_EQ(listing.GetString("JobInfo", QString()), "listDirectory");
    // The parent entry is dropped; the single-dot entry is the caller's to hide.
    EXPECT_EQ(listing.GetStringList("DirectoryList", {}), (QStringList{".", "empty"}));
    EXPECT_EQ(listing.GetStringList("FileList", {}), QStringList{"case.cgns"});
    // Entries came back, yet the listing does not say that its path exists.
    EXPECT_FALSE(FlagsOf(listing).isExist);
}

TEST_F(RemoteJobConnectionTest, AListingOfAMissingDirectoryHasNoEntries)
{
    const CDataPack listing = m_Connection.listDirectory("/nowhere");
    EXPECT_FALSE(listing.GetBool("Success", true));
    EXPECT_TRUE(listing.GetStringList("DirectoryList", {}).isEmpty());
    EXPECT_TRUE(listing.GetStringList("FileList", {}).isEmpty());
}

TEST_F(RemoteJobConnectionTest, AQueryDuringAWaitIsRefusedAndLeavesThePendingJobAlone)
{
    // Starts as true, so that only a nested query that was answered with false passes.
    bool nestedAnswer = true;
    CDataPack nestedPack;
    m_Connection.m_DuringWait = [&] {
        m_Connection.m_DuringWait = nullptr;
        nestedAnswer = m_Connection.IsExist("/runs");
        nestedPack = m_Connection.listDirectory("/runs");
    };
    EXPECT_TRUE(m_Connection.IsDirectory("/runs/empty"));
    EXPECT_FALSE(nestedAnswer);
    EXPECT_TRUE(nestedPack.IsEmpty());
    // The one job is that of the outer query: the two nested ones started none, and the outer
    // answer above is still right.
    EXPECT_EQ(m_Connection.m_nJobsStarted, 1);
}

TEST_F(RemoteJobConnectionTest, AJobEndingWhileItStartsIsNotWaitedFor)
{
    // The finish report comes while the job is being started. A wait begun after that would have
    // no further report to end it.
    m_Connection.m_bReportAtOnce = true;
    EXPECT_TRUE(m_Connection.IsFile("/runs/case.cgns"));
    EXPECT_FALSE(m_Connection.IsJobPending());
}

TEST_F(RemoteJobConnectionTest, ARefusedJobKeepsNoResultOfTheJobBefore)
{
    // Leaves a result that says directory and existing. The refused job asks for the same path, so
    // a leftover of this one would show in the flags below.
    ASSERT_TRUE(m_Connection.IsDirectory("/runs"));
    m_Connection.m_bRefuseJobs = true;
    const CDataPack refused = m_Connection.pathInfo("/runs");
    EXPECT_FALSE(refused.GetBool("Success", true));
    const SFlags flags = FlagsOf(refused);
    EXPECT_FALSE(flags.isDirectory);
    EXPECT_FALSE(flags.isExist);
    EXPECT_FALSE(m_Connection.IsDirectory("/runs"));
    EXPECT_FALSE(m_Connection.IsJobPending());
}

TEST_F(RemoteJobConnectionTest, ReportsOfAnotherJobAreIgnored)
{
    m_Connection.m_DuringWait = [&] {
        // An earlier job's late report must neither end the wait nor change
        // the result.
        m_Connection.ReportStrayFinish(9999);
        EXPECT_TRUE(m_Connection.IsJobPending());
    };
    EXPECT_TRUE(m_Connection.IsFile("/runs/case.cgns"));
}

TEST_F(RemoteJobConnectionTest, AJobIsWaitedForAlsoOnceTheApplicationWasToldToExit)
{
    // After this call a new QEventLoop returns from exec() at once, so a wait resting on a single
    // exec() would answer before the job has reported.
    QCoreApplication::exit(0);
    const CDataPack info = m_Connection.pathInfo("/runs/case.cgns");
    const bool pending = m_Connection.IsJobPending();
    // The exit state belongs to the whole process and would reach later tests, so it is cleared
    // before the results are judged.
    ClearApplicationExit();
    EXPECT_TRUE(info.GetBool("IsFile", false));
    EXPECT_FALSE(pending);
}
