#include "remote/DetachedRunCommand.h"

#include "remote/RemoteShellCommand.h"

namespace
{
// Seconds an ended run's folder waits for a follower, unless a test set them.
constexpr int kEndedRunKeepSeconds = 300;
int &KeepOverride()
{
    static int seconds = 0;
    return seconds;
}

// Runs as "sh -c KEEPER sh COMMAND FOLDER KEEP": the command in a session of
// its own, its id in "pid" once started, its exit status in "status" once
// ended. Both files appear whole (written aside, then renamed). Then the
// folder waits for its client: once no follower has been on it for KEEP
// seconds (the client quit, or stayed away that long), the keeper removes
// it; a client that read the end removes it first.
const QByteArray kKeeper =
    "echo $$ >\"$2/keeper\"; "
    "setsid sh -c \"$1\" </dev/null >>\"$2/out\" 2>>\"$2/err\" & "
    "echo $! >\"$2/pid.new\" && mv \"$2/pid.new\" \"$2/pid\"; "
    "wait $!; echo $? >\"$2/status.new\" && mv \"$2/status.new\" \"$2/status\"; "
    "n=0; while [ -d \"$2\" ]; do "
    "f=$(cat \"$2/follower\" 2>/dev/null); "
    "if [ -n \"$f\" ] && kill -0 \"$f\" 2>/dev/null; then n=0; else n=$((n + 1)); fi; "
    "if [ $n -gt \"$3\" ]; then rm -rf \"$2\"; break; fi; "
    "sleep 1; done";

// Streams what the files hold past $o and $e, then ends as described above.
// The last round reads after the end was seen, so nothing written before it
// is left out. A keeper that is gone or a zombie ended without a status. A
// follower that a newer one replaced (its connection broken, maybe not yet
// noticed by its server) ends. The folder stays: what a follower wrote
// last may never have reached the client, which removes it once it has (or
// else the keeper, later).
const QByteArray kFollow =
    "printf '%s %s\\n' \"$p\" \"$d\"\n"
    "if [ ! -f \"$d/out\" ]; then printf 'The output of the run is no longer on the server (%s)\\n' \"$d\" >&2; "
    "exit 1; fi\n"
    "q=$(cat \"$d/keeper\" 2>/dev/null)\n"
    "echo $$ >\"$d/follower\"\n"
    "while :; do\n"
    "  f=0; [ -d \"$d\" ] || break\n"
    "  [ \"$(cat \"$d/follower\" 2>/dev/null)\" = $$ ] || exit 1\n"
    "  [ -f \"$d/status\" ] && f=1\n"
    "  if [ $f = 0 ]; then case $(ps -o stat= -p \"$q\" 2>/dev/null) in ''|Z*) f=2 ;; esac; fi\n"
    "  [ $f = 2 ] && [ -f \"$d/status\" ] && f=1\n"
    "  s=$({ wc -c <\"$d/out\"; } 2>/dev/null) && [ \"$s\" -gt \"$o\" ] && { tail -c +$((o + 1)) \"$d/out\" | head -c $((s - o)); "
    "o=$s; }\n"
    "  s=$({ wc -c <\"$d/err\"; } 2>/dev/null) && [ \"$s\" -gt \"$e\" ] && { tail -c +$((e + 1)) \"$d/err\" | head -c $((s - e)) >&2; "
    "e=$s; }\n"
    "  [ $f != 0 ] && break\n"
    "  sleep 0.2\n"
    "done\n"
    "if [ $f = 1 ] && s=$(cat \"$d/status\" 2>/dev/null) && [ -n \"$s\" ]; then exit \"$s\"; fi\n"
    "kill -KILL $$\n";

QByteArray Quoted(const QString &word)
{
    return RemoteShellCommand::Quote(word).toUtf8();
}
} // namespace

namespace DetachedRunCommand
{
QByteArray Launch(const QByteArray &command)
{
    return "d=$(mktemp -d \"${TMPDIR:-/tmp}/morva-run.XXXXXX\") || exit 1\n"
           ": >\"$d/out\" && : >\"$d/err\" || exit 1\n"
           "(setsid sh -c " +
           Quoted(QString::fromUtf8(kKeeper)) + " sh " + Quoted(QString::fromUtf8(command)) + " \"$d\" " +
           QByteArray::number(KeepOverride() > 0 ? KeepOverride() : kEndedRunKeepSeconds) +
           " </dev/null >/dev/null 2>&1 &)\n"
           "n=0\n"
           "while [ ! -f \"$d/pid\" ]; do\n"
           "  n=$((n + 1)); if [ $n -gt 400 ]; then echo 'The solver did not start on the server' >&2; exit 1; fi\n"
           "  sleep 0.025\n"
           "done\n"
           "p=$(cat \"$d/pid\"); o=0; e=0\n" +
           kFollow;
}

void SetEndedRunKeepSeconds(int seconds)
{
    KeepOverride() = seconds;
}

QByteArray Follow(qint64 processId, const QString &folder, qint64 outputOffset, qint64 errorOffset)
{
    return "p=" + QByteArray::number(processId) + "; d=" + Quoted(folder) + "; o=" + QByteArray::number(outputOffset) +
           "; e=" + QByteArray::number(errorOffset) + "\n" + kFollow;
}

QByteArray Remove(const QString &folder)
{
    return "rm -rf " + Quoted(folder);
}

QByteArray Stop(qint64 processId, const QString &folder)
{
    const QByteArray id = QByteArray::number(processId);
    return "d=" + Quoted(folder) + "\nkill -KILL -- -" + id + " 2>/dev/null || kill -KILL " + id +
           " 2>/dev/null\n"
           "n=0; while [ -d \"$d\" ] && [ ! -f \"$d/status\" ] && [ $n -lt 100 ]; do n=$((n + 1)); sleep 0.05; done\n"
           "rm -rf \"$d\"\n";
}
} // namespace DetachedRunCommand
