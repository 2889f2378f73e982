/*
 * Checks how a program, its arguments and a directory become one command for a shell, and which
 * words are refused.
 */
#include "remote/RemoteShellCommand.h"

#include <gtest/gtest.h>

TEST(RemoteShellCommandTest, EveryWordIsSingleQuoted)
{
    struct Case
    {
        QString program;
        QStringList arguments;
        QByteArray command;
    };
    // A quote cannot stand within single quotes, so it's closes them, adds an escaped quote and
    // opens them again. An empty word still needs '' or the argument would vanish.
    const Case cases[] = {
        {"solver", {}, "'solver'"},
        {"/opt/my solver", {"-i", "my dir; rm x"}, "'/opt/my solver' '-i' 'my dir; rm x'"},
        {"echo", {"it's", "$(id)", "`id`", ""}, "'echo' 'it'\\''s' '$(id)' '`id`' ''"},
        {"echo", {"caf\u00e9"}, "'echo' 'caf\xc3\xa9'"},
    };
    for (const Case &c : cases) {
        QByteArray command;
        EXPECT_TRUE(RemoteShellCommand::Build(c.program, c.arguments, command));
        EXPECT_EQ(command, c.command);
    }
}

TEST(RemoteShellCommandTest, LineFeedsAndNulCharactersAreRefused)
{
    const QStringList refused[] = {{"a\nb"}, {QString("a") + QChar(0)}, {"ok", "x\n"}};
    for (const QStringList &words : refused) {
        // Filled beforehand to show that a refusal empties it.
        QByteArray command = "left";
        EXPECT_FALSE(RemoteShellCommand::Build(words.first(), words.mid(1), command));
        EXPECT_TRUE(command.isEmpty());
        EXPECT_FALSE(RemoteShellCommand::BuildInDirectory("/runs", "solver", words, command));
    }
    QByteArray command;
    EXPECT_FALSE(RemoteShellCommand::BuildInDirectory("/a\nb", "solver", {}, command));
}

TEST(RemoteShellCommandTest, ARunInADirectoryEntersItAndTellsTheShellsId)
{
    QByteArray command;
    ASSERT_TRUE(RemoteShellCommand::BuildInDirectory("/runs/case 1", "kelvo", {"in put.txt"}, command));
    // exec keeps the process id, so the id printed by the shell is also that of the program.
    EXPECT_EQ(command, "cd '/runs/case 1' || exit 1; echo pid $$; exec 'kelvo' 'in put.txt'");
}
