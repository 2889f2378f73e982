#pragma once

#include <QByteArray>
#include <QString>

// Scripts for a solver run that outlives its SSH connection. The launch
// starts the command in a session of its own on the server, its output and
// error output going to files of a private folder made with mktemp, and a
// keeper shell that waits for it and writes its exit status there. A follow
// script then streams both files from given byte offsets until the status
// is written (or the keeper or the folder is gone) and ends with the
// command's exit status (by a signal when it is unknown), so that a new
// connection picks the run up where the last one broke. The client removes
// the folder once it has read the end; when it does not (it quit as the run
// ended), the keeper does, once no follower has been on the ended run for a
// while. Each
// script writes "<process id> <folder>" as its first output line; the
// process id leads the command's own session and process group.
namespace DetachedRunCommand
{
// Launches the command (given to "sh -c" quoted) and follows it from the start.
QByteArray Launch(const QByteArray &command);
// How long the folder of an ended run waits on the server for a follower
// before its keeper removes it (for tests; 0 restores 300 seconds).
void SetEndedRunKeepSeconds(int seconds);
// Follows the run from the offsets, the bytes of either output already read.
QByteArray Follow(qint64 processId, const QString &folder, qint64 outputOffset, qint64 errorOffset);
// Removes the run's folder, once its end has been read.
QByteArray Remove(const QString &folder);
// Kills the run's process group, waits a little for its keeper to note the
// end and removes the folder.
QByteArray Stop(qint64 processId, const QString &folder);
} // namespace DetachedRunCommand
