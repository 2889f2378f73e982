#pragma once

#include "foundation/pack/CDataPack.h"

#include <QByteArray>
#include <QObject>
#include <QString>

// A handle on one remote server: connects to a configured server or to
// explicit parameters, runs file jobs one at a time, each waited for while a
// local event loop keeps the user interface alive, and runs shell commands.
// Every user creates, owns and destroys its own connection object.
//
// Waited jobs answer with a refusal value at once when the connection is not
// up or another job is still pending; results of the last job are kept in a
// job pack under "JobInfo", "Success", "Error", "DirectoryList",
// "FileList", "IsDirectory", "IsFile" and "IsExist".
class IRemoteConnection : public QObject
{
    Q_OBJECT

public:
    ~IRemoteConnection() override = default;

    // The server stored in the preferences under "Remote.<id>"; false for
    // an id that is not configured, an unknown authentication kind or a
    // failed connection.
    virtual bool ConnectToServer(qint64 serverId) = 0;
    virtual bool ConnectWithPassword(const QString &host, qint64 port, const QString &user,
                                     const QString &password) = 0;
    virtual bool ConnectWithKeyFile(const QString &host, qint64 port, const QString &user,
                                    const QString &keyFile) = 0;
    // Drops the connection and its file channel and releases every command
    // runner (their runs stay listed).
    virtual void Disconnect() = 0;
    // True while the connection is up and its file channel is ready.
    virtual bool IsConnected() const = 0;
    // The directory that relative remote paths start from, with no
    // trailing "/" unless it is the root.
    virtual QString GetHomeDirectory() const { return QStringLiteral("/"); }

    // The job pack after a file-information job on the path: "IsDirectory",
    // "IsFile" and "IsExist" tell what the path names. Empty for an empty
    // path, a connection that is not up or a pending job.
    virtual CDataPack pathInfo(const QString &path) = 0;
    virtual bool IsDirectory(const QString &path) = 0;
    virtual bool IsFile(const QString &path) = 0;
    // True when the path names a directory or a file.
    virtual bool IsExist(const QString &path) = 0;
    // The job pack after listing the directory: "DirectoryList" and
    // "FileList" hold the names of its entries. Empty when not connected or
    // while a job is pending.
    virtual CDataPack listDirectory(const QString &directory) = 0;
    // Recursive: every level from the root, "/a/", "/a/b/", ...; an existing
    // directory counts as success, an existing file as failure.
    virtual bool createDirectory(const QString &path, bool recursive) = 0;
    virtual bool removeDirectory(const QString &path) = 0;
    // Transfers: -1 when not connected. Waited: 1 on success, else 0 (also
    // while another job is pending). Not waited: the channel's job number,
    // 0 when refused; the job is not tracked.
    virtual qint64 uploadDirectory(const QString &localDirectory,
                                   const QString &remoteParentDirectory, bool wait) = 0;
    virtual qint64 downloadDirectory(const QString &remoteDirectory,
                                     const QString &localDirectory, bool wait) = 0;
    virtual bool createFile(const QString &path) = 0;
    virtual bool removeFile(const QString &path) = 0;
    virtual qint64 uploadFile(const QString &localPath, const QString &remotePath,
                              bool wait) = 0;
    // Writes the bytes to the remote file, created or replaced: 1 on
    // success, 0 on failure, -1 when not connected or a job is pending.
    virtual qint64 UploadText(const QByteArray &bytes, const QString &remotePath) = 0;
    virtual qint64 downloadFile(const QString &remotePath, const QString &localPath,
                                bool wait) = 0;
    virtual bool RenamePath(const QString &oldPath, const QString &newPath) = 0;

    // Starts the command in the server's shell: the new run id (1, 2, ...
    // per connection object), or -1 when not connected. The outcome arrives
    // through the runner signals.
    virtual qint64 RunCommand(const QByteArray &command, bool terminal) = 0;
    // The complete lines buffered for the run (the last line feed dropped);
    // a partial last line stays buffered.
    virtual QByteArray TakeStandardOutput(qint64 runId) = 0;
    // Everything buffered for the run's error output.
    virtual QByteArray TakeStandardError(qint64 runId) = 0;
    // Releases the run's runner and reports it closed with exit status 0;
    // a detached run is ended on the server first (over a new connection
    // when its own is lost). False, with the reason in the run's error
    // output and the run still open, when the server could not end it.
    virtual bool TerminateRun(qint64 runId) = 0;

    // Starts the command so that it goes on on the server when the run's
    // connection breaks: the run then reports SignalRunnerConnectionError,
    // with the reason in its error output, and stays open until ResumeRun
    // follows it again (started is reported anew, the output going on where
    // it stopped) or TerminateRun ends it. -1 when not connected.
    virtual qint64 RunDetachedCommand(const QByteArray &command) = 0;
    // Reconnects to a detached run whose connection broke, with the
    // parameters of the last connect; false when the run is not such a run.
    // A failed attempt reports SignalRunnerConnectionError again, silently.
    virtual bool ResumeRun(qint64 runId) = 0;
    // The id of the process group a detached run leads on its server; -1
    // while unknown.
    virtual qint64 GetRunProcessId(qint64 runId) const = 0;

signals:
    void SignalJobCompleted(qint64 nJobId, const QString &errorText);
    void SignalJobTransferProgress(qint64 nJobId, qint64 nBytesDone, qint64 nBytesTotal);
    // A detached run lost its connection (or could not get it back): it
    // goes on on the server.
    void SignalRunnerConnectionError(qint64 nRunId);
    void SignalRunnerProcessStarted(qint64 nRunId);
    void SignalRunnerReadyReadStandardOutput(qint64 nRunId);
    void SignalRunnerReadyReadStandardError(qint64 nRunId);
    void SignalRunnerProcessClosed(qint64 nRunId, int nExitStatus);
};
