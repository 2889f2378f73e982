/*
 * Runs the remote browser against the loopback SSH server and checks the result both in the
 * dialog's list and directly on disk, which works because the server's home is a local folder.
 * Each test sets a start path, calls Initialize and then calls the button slots itself. The folder
 * cases/one is made before each test and removed after it.
 */
#include "remote/dialogs/CRemoteBrowser.h"
#include "remote/ssh/CSshConnection.h"

#include "support/gui/CScriptedPromptService.h"
#include "support/remote/CSshTestFixture.h"

#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QListWidget>

#include <gtest/gtest.h>

namespace
{
// The browser on the loopback server, through the connection the program
// installs.
class RemoteBrowserOverSshTest : public CSshTestFixture
{
protected:
    void SetUp() override
    {
        CSshTestFixture::SetUp();
        MORVA_REQUIRE_SSHD();
        ASSERT_TRUE(QDir(Server().SftpHome()).mkpath("cases/one"));
        m_Browser.SetServerId(AddKeyFileServer("loopback"));
    }
    void TearDown() override
    {
        // Cleaned up before the base class tears down, while the server can still be asked for its
        // home.
        QDir(Server().SftpHome() + "/cases").removeRecursively();
        CSshTestFixture::TearDown();
    }

    QStringList Entries() const
    {
        QStringList names;
        auto *list = m_Browser.findChild<QListWidget *>("m_pList");
        for (int i = 0; i < list->count(); ++i)
            names.append(list->item(i)->text());
        return names;
    }

    CRemoteBrowser m_Browser;
};
} // namespace

TEST_F(RemoteBrowserOverSshTest, ATypedRelativePathOpensBelowTheHomeDirectory)
{
    m_Browser.SetStartPath("cases");
    ASSERT_TRUE(m_Browser.Initialize());
    // The browser shows the path with links resolved, so the expected home is made canonical too.
    const QString home = QFileInfo(Server().SftpHome()).canonicalFilePath();
    EXPECT_EQ(m_Browser.GetCurrentPath(), home + "/cases/");
    EXPECT_EQ(Entries(), QStringList{"one"});
    EXPECT_EQ(m_Browser.findChild<QLineEdit *>("m_pPathE")->text(), home + "/cases/");
}

TEST_F(RemoteBrowserOverSshTest, NewMakesADirectoryAndDeleteRemovesTheSelectedOne)
{
    m_Browser.SetStartPath("cases");
    ASSERT_TRUE(m_Browser.Initialize());
    CScriptedPromptService prompts;
    prompts.Answer(QString("made"));
    m_Browser.on_m_pNewB_clicked();
    EXPECT_EQ(prompts.Titles(), QStringList{"New Directory"});
    EXPECT_TRUE(QFileInfo(Server().SftpHome() + "/cases/made").isDir());
    EXPECT_EQ(Entries(), (QStringList{"made", "one"}));

    auto *list = m_Browser.findChild<QListWidget *>("m_pList");
    // The new folder "made" sorts before "one", so item 0 is the one to delete.
    list->setCurrentItem(list->item(0));
    prompts.Answer(int(QMessageBox::Yes));
    m_Browser.on_m_pDeleteB_clicked();
    EXPECT_EQ(prompts.Titles().last(), "Delete");
    EXPECT_FALSE(QFileInfo::exists(Server().SftpHome() + "/cases/made"));
    EXPECT_EQ(Entries(), QStringList{"one"});
}
