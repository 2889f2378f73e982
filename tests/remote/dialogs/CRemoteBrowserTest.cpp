/*
 * Drives the remote file browser by calling its slots directly and reading its widgets by object
 * name. SetUp replaces the configured servers and installs a maker of fake connections over a
 * temporary folder; m_pLast points to the newest of these, which records the servers it was asked
 * to connect to. A start path is set before Initialize, which connects and shows the first folder,
 * and the navigation tests build on its success. The preferences and the maker are shared by the
 * whole process, so TearDown puts the earlier maker back and removes the servers.
 */
#include "core/preferences/CPreferences.h"
#include "core/remote/RemoteConnectionFactory.h"
#include "remote/dialogs/CRemoteBrowser.h"

#include "support/core/CMemoryCredentialStore.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CTextTestDir.h"
#include "support/remote/CFakeRemoteConnection.h"

#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace
{
// Three configured servers, of which the first refuses; the others show
// the same folder: /runs with a, b and .hidden, and the file notes.txt.
class RemoteBrowserTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CPreferences &preferences = CPreferences::Instance();
        // Set before any server is removed or added, so that those steps already work with the
        // store in memory.
        preferences.SetCredentialStore(std::make_shared<CMemoryCredentialStore>());
        for (const qint64 id : preferences.GetRemoteServerIds())
            preferences.RemoveRemoteServer(id);
        for (const char *name : {"refusing", "second", "third"})
            m_Ids.append(preferences.AddRemoteServer(name, "h", 22, "u", 1, QString(), "/k"));
        m_Root.MakeFolder("runs/a");
        m_Root.MakeFolder("runs/b");
        m_Root.MakeFolder("runs/.hidden");
        m_Root.Write("runs/notes.txt", "n");
        m_Root.Write(".profile", "p");
        const QString root = m_Root.Root();
        // m_Ids follows the order of the names above; leaving out entry 0 is what makes the first
        // server refuse.
        const QSet<qint64> reachable{m_Ids[1], m_Ids[2]};
        m_Previous = InstallRemoteConnectionMaker([this, root, reachable] {
            auto connection = std::make_unique<CFakeRemoteConnection>(root);
            connection->m_ReachableServers = reachable;
            // Not owned: the pointer is valid only as long as the connection handed out below
            // lives, and a newer connection replaces it.
            m_pLast = connection.get();
            return std::unique_ptr<IRemoteConnection>(std::move(connection));
        });
    }
    void TearDown() override
    {
        InstallRemoteConnectionMaker(m_Previous);
        for (const qint64 id : m_Ids)
            CPreferences::Instance().RemoveRemoteServer(id);
    }

    // Directories are shown in bold and get a slash here, so that one comparison covers names,
    // order and kind, as in "a/" and "notes.txt".
    QStringList Entries() const
    {
        QStringList names;
        auto *list = m_Browser.findChild<QListWidget *>("m_pList");
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text() + (list->item(i)->font().bold() ? "/" : ""));
        return names;
    }
    // Gives null if the list has no entry of that name.
    QListWidgetItem *Entry(const QString &name) const
    {
        return m_Browser.findChild<QListWidget *>("m_pList")->findItems(name, Qt::MatchExactly).value(0);
    }
    void TypePath(const QString &path)
    {
        m_Browser.findChild<QLineEdit *>("m_pPathE")->setText(path);
        m_Browser.on_m_pChangePathB_clicked();
    }

    CTextTestDir m_Root;
    QVector<qint64> m_Ids;
    RemoteConnectionMaker m_Previous;
    CFakeRemoteConnection *m_pLast = nullptr;
    // Built before SetUp installs the maker, so it gets a fake connection only because it asks for
    // one later. As the last member it is destroyed first, while the folder still exists.
    CRemoteBrowser m_Browser;
};
} // namespace

TEST_F(RemoteBrowserTest, ItOpensAtTheRootOfTheFirstServerThatAccepts)
{
    ASSERT_TRUE(m_Browser.Initialize());
    // Servers are asked in their configured order until one accepts: the first refuses, the second
    // accepts and the third is not asked.
    EXPECT_EQ(m_pLast->m_ConnectRequests, (QVector<qint64>{m_Ids[0], m_Ids[1]}));
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/");
    // The file .profile also lies in this folder but is not listed.
    EXPECT_EQ(Entries(), QStringList{"runs/"});
    EXPECT_EQ(m_Browser.findChild<QTreeWidget *>("m_pLocationTree")->topLevelItemCount(), 3);
    EXPECT_FALSE(m_Browser.findChild<QToolButton *>("m_pBackB")->isEnabled());
    for (const char *name : {"m_pBackB", "m_pForwardB", "m_pUpB", "m_pChangePathB", "m_pRefreshB", "m_pNewB",
                             "m_pDeleteB"})
        EXPECT_FALSE(m_Browser.findChild<QToolButton *>(name)->icon().availableSizes().isEmpty()) << name;
}

TEST_F(RemoteBrowserTest, NamesBeginningWithADotNeverShowAndDirectoriesComeFirst)
{
    m_Browser.SetStartPath("/runs");
    ASSERT_TRUE(m_Browser.Initialize());
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/runs/");
    EXPECT_EQ(Entries(), (QStringList{"a/", "b/", "notes.txt"}));
}

TEST_F(RemoteBrowserTest, BackAcrossServersReconnectsAndWithinOneDoesNot)
{
    ASSERT_TRUE(m_Browser.Initialize());
    m_Browser.on_m_pList_itemActivated(Entry("runs"));
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/runs/");
    auto *tree = m_Browser.findChild<QTreeWidget *>("m_pLocationTree");
    // The history is now / and /runs/ on the second server, then / on the third. The steps below
    // walk back and forth through these three places.
    m_Browser.on_m_pLocationTree_itemClicked(tree->topLevelItem(2), 0);
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/");
    // The current server's item changes nothing.
    const int requests = m_pLast->m_ConnectRequests.size();
    m_Browser.on_m_pLocationTree_itemClicked(tree->topLevelItem(2), 0);
    EXPECT_EQ(m_pLast->m_ConnectRequests.size(), requests);

    m_Browser.on_m_pBackB_clicked();
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/runs/");
    EXPECT_EQ(m_pLast->m_ConnectRequests.mid(requests), QVector<qint64>{m_Ids[1]});
    m_Browser.on_m_pBackB_clicked();
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/");
    // This step back stayed on the second server, so the count is still one above the start.
    EXPECT_EQ(m_pLast->m_ConnectRequests.size(), requests + 1);
    m_Browser.on_m_pForwardB_clicked();
    m_Browser.on_m_pForwardB_clicked();
    // Of the two steps forward only the one to the third server connects, which adds a single
    // request.
    EXPECT_EQ(m_pLast->m_ConnectRequests.mid(requests), (QVector<qint64>{m_Ids[1], m_Ids[2]}));
    // Another visited server returns to its newest location.
    m_Browser.on_m_pLocationTree_itemClicked(tree->topLevelItem(1), 0);
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/runs/");
}

TEST_F(RemoteBrowserTest, SelectPicksTheNamedEntryOrTheCurrentDirectory)
{
    m_Browser.SetStartPath("/runs");
    ASSERT_TRUE(m_Browser.Initialize());
    // No entry is named, so in directory mode the current directory itself is the choice.
    m_Browser.on_m_pSelectB_clicked();
    EXPECT_EQ(m_Browser.result(), QDialog::Accepted);
    EXPECT_EQ(m_Browser.GetSelectedPath(), "/runs/");

    m_Browser.SetDirectoryMode(false);
    // The dialog still holds Accepted from the selection above, which would hide whether the next
    // one was refused.
    m_Browser.setResult(QDialog::Rejected);
    m_Browser.findChild<QLineEdit *>("m_pFileNameE")->clear();
    m_Browser.on_m_pSelectB_clicked();
    EXPECT_EQ(m_Browser.result(), QDialog::Rejected);
    // Activating a file accepts the dialog at once, while activating a directory opens it.
    m_Browser.on_m_pList_itemActivated(Entry("notes.txt"));
    EXPECT_EQ(m_Browser.result(), QDialog::Accepted);
    EXPECT_EQ(m_Browser.GetSelectedPath(), "/runs/notes.txt");

    CScriptedPromptService prompts;
    // A typed name is looked up before the dialog accepts it, and the message gives the full path
    // made from the current directory and the name.
    m_Browser.findChild<QLineEdit *>("m_pFileNameE")->setText("gone.txt");
    m_Browser.on_m_pSelectB_clicked();
    ASSERT_EQ(prompts.Titles(), QStringList{"Invalid Path"});
    EXPECT_EQ(prompts.Prompts().first().text, "'/runs/gone.txt' could not be found.");
}

TEST_F(RemoteBrowserTest, ATypedFilePathOpensItsDirectoryAndNamesTheFile)
{
    ASSERT_TRUE(m_Browser.Initialize());
    TypePath("/runs/notes.txt");
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/runs/");
    EXPECT_EQ(m_Browser.findChild<QLineEdit *>("m_pFileNameE")->text(), "notes.txt");
    // A relative path starts from the home directory, the root here.
    TypePath("runs/a");
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/runs/a/");
    CScriptedPromptService prompts;
    TypePath("/nowhere");
    EXPECT_EQ(prompts.Titles(), QStringList{"Invalid Path"});
    EXPECT_EQ(prompts.Prompts().first().text, "The entered path is not valid");
    // A path that is not found leaves the browser where it was.
    EXPECT_EQ(m_Browser.GetCurrentPath(), "/runs/a/");
}

TEST_F(RemoteBrowserTest, ABrowserOfOneServerThatRefusesDoesNotOpen)
{
    // The other two servers would accept, so the empty result shows that a browser opened for one
    // server does not go on to the next.
    EXPECT_EQ(CRemoteBrowser::GetRemoteDirectory(m_Ids[0], nullptr, "Pick", QString()), QString());
}
