/*
 * Builds single command lines for a POSIX shell out of separate words. The two builders check each
 * word with IsQuotable before Quote wraps it, and one refused word leaves the caller's command
 * empty.
 */
#include "remote/RemoteShellCommand.h"

namespace RemoteShellCommand
{
QString Quote(const QString &word)
{
    QString quoted = word;
    // Closes the quotes, adds an escaped quote and opens them again, as nothing can be escaped
    // inside single quotes: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QLatin1String("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

bool IsQuotable(const QString &word)
{
    return !word.contains(QChar(0)) && !word.contains(QLatin1Char('\n'));
}

bool Build(const QString &program, const QStringList &arguments, QByteArray &command)
{
    command.clear();
    if (!IsQuotable(program))
        return false;
    QString line = Quote(program);
    for (const QString &argument : arguments) {
        if (!IsQuotable(argument))
            return false;
        line += QLatin1Char(' ') + Quote(argument);
    }
    command = line.toUtf8();
    return true;
}

bool BuildInDirectory(const QString &directory, const QString &program, const QStringList &arguments,
                      QByteArray &command)
{
    QByteArray run;
    // Builds into a local first, so that a refused directory or word never leaves half a line in
    // the result.
    if (!IsQuotable(directory) || !Build(program, arguments, run)) {
        command.clear();
        return false;
    }
    // A directory that cannot be entered ends the line before the program runs;
    // exec keeps the shell's process id, told first, for the program.
    command = "cd " + Quote(directory).toUtf8() + " || exit 1; echo pid $$; exec " + run;
    return true;
}

QString RefusalText()
{
    return QStringLiteral("The command cannot be sent to the server: a word of it holds a line feed or a NUL "
                          "character.");
}
} // namespace RemoteShellCommand
