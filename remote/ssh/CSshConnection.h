#pragma once

#include "remote/CRemoteJobConnection.h"
#include "remote/ssh/CSftpClient.h"
#include "remote/ssh/SSshParameters.h"

#include <QByteArray>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QMutex>
#include <QPointer>
#include <QTimer>
#include <QVector>

#include <functional>
#include <memory>

class CSshCommandRunner;
class CSshWorker;

// The connection to one server over SSH (libssh): the session and its SFTP
// channel live on a worker thread, while a caller waits in a local event
// loop that keeps the window alive. A host met for the first time is
// trusted only when the user accepts its key's fingerprint, and a host
// whose key changed is refused. Every command runs on an SSH connection of
// its own; a detached run's output goes through files on the server, so a
// new connection follows it on from the bytes already read.
class CSshConnection : public CRemoteJobConnection
{
    Q_OBJECT

public:
    CSshConnection();
    ~CSshConnection() override;

    static std::unique_ptr<IRemoteConnection> Make();
    // The store of known host keys: a file of the application's config
    // folder, unless one was set (the tests keep theirs apart).
    static QString KnownHostsFile();
    static void SetKnownHostsFile(const QString &path);
    // Seconds a running command may stay silent before its server must
    // answer (30 unless set; 0 gives the default back).
    static void SetKeepAliveSeconds(long seconds);
    // Seconds a connect or the server's answer to a file job may take (100
    // unless set; 0 gives the default back).
    static void SetTimeoutSeconds(long seconds);

    bool ConnectToServer(qint64 serverId) override;
    bool ConnectWithPassword(const QString &host, qint64 port, const QString &user,
                             const QString &password) override;
    bool ConnectWithKeyFile(const QString &host, qint64 port, const QString &user,
                            const QString &keyFile) override;
    void Disconnect() override;
    bool IsConnected() const override;
    QString GetHomeDirectory() const override { return m_Home; }

    // A relative path is made below the home directory.
    bool createDirectory(const QString &path, bool recursive) override;
    bool removeDirectory(const QString &path) override;
    qint64 uploadDirectory(const QString &localDirectory, const QString &remoteParentDirectory,
                           bool wait) override;
    qint64 downloadDirectory(const QString &remoteDirectory, const QString &localDirectory,
                             bool wait) override;
    bool createFile(const QString &path) override;
    bool removeFile(const QString &path) override;
    qint64 uploadFile(const QString &localPath, const QString &remotePath, bool wait) override;
    // The bytes as they are, in no encoding of their own.
    qint64 UploadText(const QByteArray &bytes, const QString &remotePath) override;
    qint64 downloadFile(const QString &remotePath, const QString &localPath, bool wait) override;
    bool RenamePath(const QString &oldPath, const QString &newPath) override;

    qint64 RunCommand(const QByteArray &command, bool terminal) override;
    // Complete lines with their line feeds; once the run has closed, also
    // the partial line it ended on.
    QByteArray TakeStandardOutput(qint64 runId) override;
    QByteArray TakeStandardError(qint64 runId) override;
    // Ends the remote command first, then reports it closed with status 0.
    bool TerminateRun(qint64 runId) override;
    qint64 RunDetachedCommand(const QByteArray &command) override;
    bool ResumeRun(qint64 runId) override;
    qint64 GetRunProcessId(qint64 runId) const override;

protected:
    bool StartPathInfoJob(qint64 jobId, const QString &path) override;
    bool StartListJob(qint64 jobId, const QString &directory) override;

private:
    struct SLink;
    struct SRun
    {
        QPointer<CSshCommandRunner> runner;
        qint64 runId = -1;
        QByteArray standardOutput;
        QByteArray standardError;
        bool started = false;
        bool closed = false;
        // A run that goes on on the server without its connection: its
        // process group and folder there, the bytes of either output read,
        // and whether the current runner follows it.
        bool detached = false;
        qint64 processId = -1;
        QString folder;
        qint64 outputRead = 0;
        qint64 errorRead = 0;
        bool following = false;
    };
    using ClientJob = std::function<CSftpClient::SResult(CSftpClient &)>;

    // What one step of a connect found out on the worker.
    struct SConnectStep
    {
        bool success = false;
        QString error;
        int hostKey = 0;
        QString fingerprint;
        QString home;
    };
    bool Connect(const SSshParameters &parameters);
    // Runs the step on the worker and waits for its outcome.
    SConnectStep RunConnectStep(const std::function<SConnectStep(SLink &)> &step);
    // Whether to trust a host met for the first time.
    bool AskToTrust(const QString &fingerprint) const;
    void ConnectionFailed(const QString &error);
    void ReleaseLink();

    void PostJob(qint64 jobId, const ClientJob &job, bool tracked);
    // A server that stops answering while a waited job or a connect step
    // runs: libssh's file channel would wait for it for ever.
    void CheckJobAnswer();
    void JobDone(qint64 jobId, const CSftpClient::SResult &result, bool tracked, bool lost);
    bool RunClientJob(const QString &kind, const ClientJob &job);
    qint64 RunTransfer(const QString &kind, const ClientJob &job, bool wait, bool refused);

    SRun *FindRun(qint64 runId);
    const SRun *FindRun(qint64 runId) const;
    // A new run, or a new runner of a run, with its signals connected.
    qint64 AddRun(bool detached);
    CSshCommandRunner *MakeRunner(SRun &run);
    // Ends a detached run over a connection of its own, waiting for it.
    bool StopOverNewConnection(const SRun &run, QString &error);
    SRun *FindRunner(const QObject *runner);
    void RunnerOutput(const QObject *runner, bool standardError);
    void RunnerEnded(const QObject *runner, int exitStatus);
    // A run that could not connect, or whose connection broke.
    void RunnerConnectionError(const QObject *runner, const QString &error);
    void ReleaseRunner(SRun &run);

    SSshParameters m_Parameters;
    std::shared_ptr<SLink> m_pLink;
    std::unique_ptr<CSshWorker> m_pWorker;
    bool m_bConnected = false;
    bool m_bConnecting = false;
    QString m_Home = QStringLiteral("/");
    QEventLoop m_ConnectLoop;
    QTimer m_JobWatch;
    QElapsedTimer m_JobClock;
    // Why the current connect failed when its server went silent.
    QString m_SilentServer;

    QVector<SRun> m_Runs;
    QMutex m_BufferLock;
};
