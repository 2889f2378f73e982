#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

// Command lines for a server's POSIX shell. Every word is single-quoted
// (a ' inside becomes '\''), so blanks, ";", "$" and the like reach the
// program as they are; a word with a NUL or a line feed cannot be passed
// safely and refuses the whole line.
namespace RemoteShellCommand
{
// The word quoted for the shell.
QString Quote(const QString &word);
// True when the word may be quoted.
bool IsQuotable(const QString &word);
// The program followed by its arguments, each quoted, as UTF-8; false (and
// the command left empty) when a word cannot be quoted.
bool Build(const QString &program, const QStringList &arguments, QByteArray &command);
// A run in a directory: "cd 'dir' || exit 1; echo pid $$; exec 'program'
// ...", the program's process id on the first output line ("pid <id>");
// false as for Build.
bool BuildInDirectory(const QString &directory, const QString &program, const QStringList &arguments,
                      QByteArray &command);
// The message a refused word gives.
QString RefusalText();
} // namespace RemoteShellCommand
