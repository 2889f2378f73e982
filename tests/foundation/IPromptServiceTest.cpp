/*
 * Checks how prompts behave when a scripted service answers instead of a real window. Constructing
 * a CScriptedPromptService makes it the one that IPromptService::Instance() returns, and its end
 * brings the previous one back, so a case calls the interface and then reads the recorded prompts
 * from the script object. The first-dialog flag is shared through static methods, so the fixture
 * sets it before each case and clears it afterwards.
 */
#include "foundation/IPromptService.h"

#include "support/gui/CScriptedPromptService.h"

#include <QDir>

#include <gtest/gtest.h>

namespace
{
// Each case starts as the process does, with the first-dialog flag set.
class PromptServiceTest : public ::testing::Test
{
protected:
    void SetUp() override { IPromptService::SetFirstFileDialogPending(true); }
    void TearDown() override { IPromptService::SetFirstFileDialogPending(false); }

    CScriptedPromptService m_Prompts;
};
} // namespace

TEST_F(PromptServiceTest, OnlyTheFirstFileDialogStartsInTheCurrentDirectoryForAnEmptyStart)
{
    IPromptService &service = IPromptService::Instance();
    // The flag is still set and the start is empty, so this call is given the current directory
    // and uses the flag up. The two calls below also pass an empty start but have it recorded
    // unchanged.
    service.GetOpenFileName(nullptr, QStringLiteral("Select grid file"), QString(),
                            QStringLiteral("All Files (*)"));
    service.GetSaveFileName(nullptr, QStringLiteral("Save Input File"), QString(), QString());
    service.GetExistingDirectory(nullptr, QStringLiteral("Analyze CGNS Folder"), QString());
    // Stops the case here if a prompt was not recorded, since the at() calls below need three
    // entries.
    ASSERT_EQ(m_Prompts.Prompts().size(), 3);
    EXPECT_EQ(m_Prompts.Prompts().at(0).directory, QDir::currentPath());
    EXPECT_EQ(m_Prompts.Prompts().at(0).filter, QStringLiteral("All Files (*)"));
    EXPECT_TRUE(m_Prompts.Prompts().at(1).directory.isEmpty());
    EXPECT_TRUE(m_Prompts.Prompts().at(2).directory.isEmpty());
    EXPECT_EQ(m_Prompts.Kinds(), (QStringList{"open", "save", "directory"}));
}

TEST_F(PromptServiceTest, AFirstDialogWithItsOwnStartKeepsItAndStillClearsTheFlag)
{
    IPromptService &service = IPromptService::Instance();
    service.GetOpenFileNames(nullptr, QStringLiteral("Select grid file(s)"),
                             QStringLiteral("/data/run"), QString());
    EXPECT_FALSE(IPromptService::IsFirstFileDialogPending());
    // The start is empty here, yet the current directory is not filled in, because the call above
    // has already cleared the flag.
    service.GetOpenFileName(nullptr, QStringLiteral("again"), QString(), QString());
    EXPECT_EQ(m_Prompts.Prompts().at(0).directory, QStringLiteral("/data/run"));
    EXPECT_TRUE(m_Prompts.Prompts().at(1).directory.isEmpty());
}

TEST_F(PromptServiceTest, AnswersComeFromTheScriptAndCancelWhenItIsUsedUp)
{
    IPromptService &service = IPromptService::Instance();
    // The answers are queued in the order in which the calls below ask for them: a file list, a
    // button, then a text.
    m_Prompts.Answer(QStringList{QStringLiteral("/tmp/a.x"), QStringLiteral("/tmp/b.x")});
    m_Prompts.Answer(int(QMessageBox::No));
    m_Prompts.Answer(QStringLiteral("renamed"));
    EXPECT_EQ(service.GetOpenFileNames(nullptr, QString(), QString(), QString()).size(), 2);
    EXPECT_EQ(service.Question(nullptr, QStringLiteral("Close"), QStringLiteral("Save?"),
                               QMessageBox::Yes | QMessageBox::No, QMessageBox::Yes),
              QMessageBox::No);
    // AskText reads and writes this variable through a reference: it turns from "old" to "renamed"
    // on an accepted prompt and must stay as it is on a cancelled one.
    QString name = QStringLiteral("old");
    EXPECT_TRUE(service.AskText(nullptr, QStringLiteral("Rename Simulation"),
                                QStringLiteral("Name"), name));
    EXPECT_EQ(name, QStringLiteral("renamed"));

    // From here the script is empty. Each kind of prompt has its own result for that: an empty
    // path, false, -1, or for Question the button passed last, here Yes.
    EXPECT_TRUE(service.GetOpenFileName(nullptr, QString(), QString(), QString()).isEmpty());
    EXPECT_FALSE(service.AskText(nullptr, QString(), QString(), name));
    EXPECT_EQ(name, QStringLiteral("renamed"));
    EXPECT_EQ(service.ChooseOption(nullptr, QString(), QString(), QString(),
                                   {QStringLiteral("a"), QStringLiteral("b")}),
              -1);
    EXPECT_EQ(service.Question(nullptr, QString(), QString(), QMessageBox::Yes | QMessageBox::No,
                               QMessageBox::Yes),
              QMessageBox::Yes);
}

TEST(PromptServiceInstallTest, NestedServicesPutThePreviousOneBack)
{
    IPromptService *outer = &IPromptService::Instance();
    {
        CScriptedPromptService inner;
        EXPECT_EQ(&IPromptService::Instance(), &inner);
    }
    // The inner service was destroyed at the closing brace, which must restore the very object
    // that was installed before, hence the comparison of addresses.
    EXPECT_EQ(&IPromptService::Instance(), outer);
}
