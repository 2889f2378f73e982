/*
 * Keeps one SSH session for SFTP jobs and opens further connections for the commands it runs.
 * Connect takes two steps on a worker thread, first the session and its host key, then
 * authentication and SFTP, while the caller waits in an event loop. After that PostJob hands work
 * to the same worker and JobDone takes the result back on this object. Jobs share ownership of the
 * link, so one under way keeps its session alive after ReleaseLink. Runs are looked up by id or by
 * runner, and their output waits in buffers under m_BufferLock until it is taken.
 */
#include "remote/ssh/CSshConnection.h"

#include "core/preferences/CPreferences.h"
#include "core/remote/RemoteConnectionFactory.h"
#include "foundation/IPromptService.h"
#include "remote/DetachedRunCommand.h"
#include "remote/ssh/CSshCommandRunner.h"
#include "remote/ssh/CSshSession.h"
#include "remote/ssh/CSshWorker.h"

#include <QFileInfo>
#include <QMutexLocker>
#include <QStandardPaths>

namespace
{
// The longest TerminateRun blocks on a run's own connection; a detached run not confirmed ended by
// then is stopped over a new one.
constexpr int kKillWaitMilliseconds = 5000;

// Empty means that no override is set and KnownHostsFile builds the default path. As a function's
// static it is made on first use, whatever the order in which files are initialised.
QString &KnownHostsOverride()
{
    static QString path;
    return path;
}

// How often silence is looked for, so a silent server is noticed up to about half a second after
// the timeout has passed.
constexpr int kJobWatchMilliseconds = 500;

// Zero or less leaves the value that came with the connection's parameters.
long &KeepAliveOverride()
{
    static long seconds = 0;
    return seconds;
}

long &TimeoutOverride()
{
    static long seconds = 0;
    return seconds;
}

} // namespace

// The SFTP client works on the session's handle. Members are destroyed in reverse order, so the
// client must stay declared after the session to go before it.
struct CSshConnection::SLink
{
    CSshSession session;
    CSftpClient sftp;
};

CSshConnection::CSshConnection()
{
    m_JobWatch.setInterval(kJobWatchMilliseconds);
    connect(&m_JobWatch, &QTimer::timeout, this, &CSshConnection::CheckJobAnswer);
}

CSshConnection::~CSshConnection()
{
    // Lets go of the link and the runners; commands on the server are not ended by this.
    Disconnect();
}

std::unique_ptr<IRemoteConnection> CSshConnection::Make()
{
    return std::make_unique<CSshConnection>();
}

QString CSshConnection::KnownHostsFile()
{
    if (!KnownHostsOverride().isEmpty())
        return KnownHostsOverride();
    // The three-argument form of arg fills all places at once, so a percent sign with a digit
    // inside a folder name is not taken for a place.
    return QStringLiteral("%1/%2/%3/known_hosts")
        .arg(QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation),
             CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
}

void CSshConnection::SetKnownHostsFile(const QString &path)
{
    // Read when a connect begins: a link already open keeps the file it was opened with, and an
    // empty path brings the default back.
    KnownHostsOverride() = path;
}

void CSshConnection::SetKeepAliveSeconds(long seconds)
{
    KeepAliveOverride() = seconds;
}

void CSshConnection::SetTimeoutSeconds(long seconds)
{
    TimeoutOverride() = seconds;
}

// An unknown server id or another kind of authentication gives false before Connect is reached, so
// nothing is reported and an existing link stays as it was.
bool CSshConnection::ConnectToServer(qint64 serverId)
{
    CPreferences &preferences = CPreferences::Instance();
    if (!preferences.GetRemoteServerIds().contains(serverId))
        return false;
    const SRemoteServer server = preferences.GetRemoteServer(serverId);
    if (server.AuthenticationType == RemoteAuthenticationPassword)
        return ConnectWithPassword(server.Host, server.Port, server.User,
                                   preferences.GetRemotePassword(serverId));
    if (server.AuthenticationType == RemoteAuthenticationKeyFile)
        return ConnectWithKeyFile(server.Host, server.Port, server.User, server.KeyFile);
    return false;
}

bool CSshConnection::ConnectWithPassword(const QString &host, qint64 port, const QString &user,
                                         const QString &password)
{
    SSshParameters parameters;
    parameters.host = host;
    parameters.port = port;
    parameters.user = user;
    parameters.authentication = SSshParameters::Password;
    parameters.password = password;
    return Connect(parameters);
}

bool CSshConnection::ConnectWithKeyFile(const QString &host, qint64 port, const QString &user,
                                        const QString &keyFile)
{
    SSshParameters parameters;
    parameters.host = host;
    parameters.port = port;
    parameters.user = user;
    parameters.authentication = SSshParameters::KeyFile;
    parameters.keyFile = keyFile;
    return Connect(parameters);
}

// Judges the host key on this thread between the two worker steps, so that the password or key
// file is used only after the key was found known or the user agreed to it. An existing link is
// dropped first, even if the new connect then fails.
bool CSshConnection::Connect(const SSshParameters &parameters)
{
    // A connect asked for from within the wait of another is refused.
    if (m_bConnecting)
        return false;
    // Must come before m_bConnecting is set, since ReleaseLink takes that flag to mean that a
    // connect is waiting and quits its loop.
    ReleaseLink();
    m_bConnecting = true;
    // A text left from an earlier timeout would make RunConnectStep fail this connect too.
    m_SilentServer.clear();
    // Kept beyond the connect: the runners and the messages about the server read these parameters
    // later.
    m_Parameters = parameters;
    m_Parameters.knownHostsFile = KnownHostsFile();
    if (KeepAliveOverride() > 0)
        m_Parameters.keepAliveSeconds = KeepAliveOverride();
    if (TimeoutOverride() > 0)
        m_Parameters.timeoutSeconds = TimeoutOverride();
    m_pLink = std::make_shared<SLink>();
    m_pWorker = std::make_unique<CSshWorker>(this);

    // The steps run on the worker's thread, so they get a copy of their own instead of reading the
    // member.
    const SSshParameters used = m_Parameters;
    SConnectStep opened = RunConnectStep([used](SLink &link) {
        SConnectStep step;
        step.success = link.session.Open(used, step.error);
        step.hostKey = int(link.session.HostKeyState());
        step.fingerprint = link.session.Fingerprint();
        return step;
    });
    bool trust = false;
    if (opened.success) {
        // The step carries the key's state as an int; this turns it back into the session's enum.
        const auto hostKey = CSshSession::EHostKey(opened.hostKey);
        if (hostKey == CSshSession::EHostKey::Changed) {
            opened.success = false;
            opened.error = QString("The host key of %1 (port %2) differs from the one stored for it (%3 now). "
                                   "It may be an impostor: the connection was refused.")
                               .arg(used.host)
                               .arg(used.port)
                               .arg(opened.fingerprint);
        } else if (hostKey == CSshSession::EHostKey::Unknown) {
            // Nobody is there to answer a question, so an unknown key counts as a failure with its
            // fingerprint in the message.
            if (AreRemoteConnectionsUnattended()) {
                opened.success = false;
                opened.error = QString("The host %1 (port %2) is not known; an unattended run does not trust "
                                       "a new host key (%3).")
                                   .arg(used.host)
                                   .arg(used.port)
                                   .arg(opened.fingerprint);
            } else if (!AskToTrust(opened.fingerprint)) {
                // The user's own answer needs no message.
                ReleaseLink();
                // Held until here so that a connect asked for while the question is open is
                // refused.
                m_bConnecting = false;
                return false;
            }
            // Only noted here; the key is stored by the second step, on the worker's thread.
            trust = true;
        }
    }
    if (opened.success) {
        opened = RunConnectStep([used, trust](SLink &link) {
            SConnectStep step;
            // The chain stops at its first failure, whose text stays in step.error. A key that was
            // agreed to but could not be stored therefore ends the connect before anything is
            // authenticated.
            step.success = (!trust || link.session.TrustHostKey(step.error)) &&
                           link.session.Authenticate(used, step.error) &&
                           link.sftp.Open(link.session.Handle(), step.error);
            step.home = link.sftp.HomeDirectory();
            return step;
        });
    }
    // Cleared before the failure is reported, so that a connect begun in answer to the report is
    // not refused.
    m_bConnecting = false;
    if (!opened.success) {
        ConnectionFailed(opened.error);
        return false;
    }
    // Home and flag are set only after both steps: until then IsConnected is false, which keeps
    // transfers and runs from starting on a half-open link.
    m_Home = opened.home;
    m_bConnected = true;
    return true;
}

// Posts the step to the worker and waits in an event loop, so this object's timers and signals go
// on meanwhile. The wait ends when the step is delivered or when ReleaseLink has dropped the
// worker.
CSshConnection::SConnectStep CSshConnection::RunConnectStep(const std::function<SConnectStep(SLink &)> &step)
{
    struct SOutcome
    {
        SConnectStep step;
        bool done = false;
    };
    // Shared, so that a step delivered after the wait was given up lands
    // in an outcome nobody reads any more.
    const auto outcome = std::make_shared<SOutcome>();
    CSshConnection *self = this;
    // The step's own share of the link: ReleaseLink may drop m_pLink while the worker is still
    // inside the session.
    std::shared_ptr<SLink> link = m_pLink;
    m_pWorker->Post([self, link, step, outcome](CSshWorker::CContext &context) {
        const SConnectStep result = step(*link);
        context.Deliver([self, result, outcome] {
            outcome->step = result;
            outcome->done = true;
            self->m_ConnectLoop.quit();
        });
    });
    // Each step gets the full timeout, as the clock starts anew. CheckJobAnswer watches it because
    // m_bConnecting is set.
    m_JobClock.start();
    m_JobWatch.start();
    WaitUntilDone(m_ConnectLoop, [this, outcome] { return outcome->done || !m_pWorker; });
    m_JobWatch.stop();
    // A server found silent has had its connection shut down under the step.
    if (!m_SilentServer.isEmpty()) {
        // Replaces whatever the step returned, since its error would only tell of the shutdown and
        // not of the silence behind it.
        outcome->step.success = false;
        outcome->step.error = m_SilentServer;
    } else if (!outcome->done) {
        // Neither delivered nor silent means that the link was released during the wait, for
        // instance by Disconnect.
        outcome->step.success = false;
        outcome->step.error = QStringLiteral("The connection was closed");
    }
    return outcome->step;
}

bool CSshConnection::AskToTrust(const QString &fingerprint) const
{
    const QString text = QString("The host %1 (port %2) is not known yet. Its host key has the fingerprint\n\n%3\n\n"
                                 "Trust this key and connect?")
                             .arg(m_Parameters.host)
                             .arg(m_Parameters.port)
                             .arg(fingerprint);
    // No is the default button, so a key is trusted only by a deliberate choice.
    return IPromptService::Instance().Question(nullptr, "Unknown Host", text, QMessageBox::Yes | QMessageBox::No,
                                               QMessageBox::No) == QMessageBox::Yes;
}

// The link goes first, so code that runs during the report already finds the object disconnected.
void CSshConnection::ConnectionFailed(const QString &error)
{
    ReleaseLink();
    ReportRemoteFailure(QStringLiteral("Connection Failed"), error);
}

// Brings the object back to its unconnected state and wakes whoever waits on the link. Runs are
// left alone, as they have connections of their own. It may be called when nothing is connected.
void CSshConnection::ReleaseLink()
{
    m_JobWatch.stop();
    m_bConnected = false;
    // The worker's thread frees the session when it is done with it.
    m_pWorker.reset();
    m_pLink.reset();
    m_Home = QStringLiteral("/");
    if (m_bConnecting)
        m_ConnectLoop.quit();
    // Comes last, so that a caller woken by the failed job finds the link already gone.
    FailPendingJob(QStringLiteral("The connection was closed"));
}

// The entries in m_Runs stay. A detached run whose process is known is not marked closed, so
// ResumeRun can follow it again later.
void CSshConnection::Disconnect()
{
    ReleaseLink();
    for (SRun &run : m_Runs)
        ReleaseRunner(run);
}

bool CSshConnection::IsConnected() const
{
    return m_bConnected && m_pLink;
}

// Runs the job on the worker, which must exist. A tracked job is one a caller waits for: the watch
// guards it and its result goes through the report functions. An untracked one is told by
// SignalJobCompleted and has no watch.
void CSshConnection::PostJob(qint64 jobId, const ClientJob &job, bool tracked)
{
    if (tracked) {
        m_JobClock.start();
        m_JobWatch.start();
    }
    CSshConnection *self = this;
    std::shared_ptr<SLink> link = m_pLink;
    m_pWorker->Post([self, link, job, jobId, tracked](CSshWorker::CContext &context) {
        const CSftpClient::SResult result = job(link->sftp);
        // Asked on the worker right after the job, so that a job that failed on a live connection
        // is told apart from one that lost it.
        const bool lost = !link->session.IsConnected();
        // A weak reference, so that a result waiting for delivery does not keep a released session
        // alive.
        const std::weak_ptr<SLink> from = link;
        context.Deliver([self, jobId, result, tracked, lost, from] {
            // A link that has been replaced since is not the one lost.
            self->JobDone(jobId, result, tracked, lost && from.lock() == self->m_pLink);
        });
    });
}

void CSshConnection::JobDone(qint64 jobId, const CSftpClient::SResult &result, bool tracked, bool lost)
{
    if (tracked) {
        m_JobWatch.stop();
        QVector<SRemoteEntry> entries;
        entries.reserve(result.entries.size());
        for (const CSftpClient::SEntry &entry : result.entries)
            entries.append({entry.name, entry.isDirectory});
        // The entries are handed over before the job is reported finished, as its waiting caller
        // may go on from that moment.
        ReportEntries(jobId, entries);
        ReportJobFinished(jobId, result.success, result.error);
    } else {
        // An empty text stands for success.
        emit SignalJobCompleted(jobId, result.success ? QString() : result.error);
    }
    // The job's own result is out before the loss is reported. The test of IsConnected also covers
    // a link already released, where two null pointers would compare as the same link.
    if (lost && IsConnected())
        ConnectionFailed(result.error.isEmpty() ? QStringLiteral("The connection was lost") : result.error);
}

// Called by the timer while a tracked job or a connect step is under way; gives up on a server
// that has sent nothing for the whole timeout.
void CSshConnection::CheckJobAnswer()
{
    if (!m_pLink || !(IsJobPending() || m_bConnecting)) {
        m_JobWatch.stop();
        return;
    }
    // Data that came in before the job counts for nothing.
    const qint64 timeout = qint64(m_Parameters.timeoutSeconds) * 1000;
    // Both times must reach the timeout. With 30 seconds, a job begun 10 seconds ago on a link
    // idle for an hour goes on (10000 < 30000), and so does a transfer of five minutes whose last
    // data came a second ago (1000 < 30000).
    if (m_JobClock.elapsed() < timeout || m_pLink->session.QuietMilliseconds() < timeout)
        return;
    // The worker, stuck in its wait for the server, returns with an error.
    m_pLink->session.Abort();
    // Stopped so that the same silence is not handled again at the next tick.
    m_JobWatch.stop();
    const QString silent = QString("The server %1 (port %2) did not answer for %3 seconds")
                               .arg(m_Parameters.host)
                               .arg(m_Parameters.port)
                               .arg(m_Parameters.timeoutSeconds);
    // A connect reports the step's failure itself.
    if (m_bConnecting)
        m_SilentServer = silent;
    else
        ConnectionFailed(silent);
}

// Runs a tracked job through RunWaitedJob and returns its outcome. The starter's true says only
// that the job was posted.
bool CSshConnection::RunClientJob(const QString &kind, const ClientJob &job)
{
    return RunWaitedJob(kind, [this, job](qint64 jobId) {
        PostJob(jobId, job, true);
        return true;
    });
}

// Gives -1 without a connection. With wait it gives 1 for success and 0 for failure or when
// another job is pending; without wait it gives 0 when refused, else the job number that
// SignalJobCompleted will carry.
qint64 CSshConnection::RunTransfer(const QString &kind, const ClientJob &job, bool wait, bool refused)
{
    if (!IsConnected())
        return -1;
    if (!wait) {
        if (refused)
            return 0;
        const qint64 jobId = TakeJobNumber();
        PostJob(jobId, job, false);
        return jobId;
    }
    if (IsJobPending())
        return 0;
    // The starter returns false, so a refused transfer fails by way of RunWaitedJob under its own
    // kind, with nothing posted to the worker.
    if (refused)
        return RunWaitedJob(kind, [](qint64) { return false; }) ? 1 : 0;
    return RunClientJob(kind, job) ? 1 : 0;
}

// True means only that the question was posted; the answer comes through JobDone as entries.
bool CSshConnection::StartPathInfoJob(qint64 jobId, const QString &path)
{
    PostJob(jobId, [path](CSftpClient &sftp) { return sftp.Stat(path); }, true);
    return true;
}

bool CSshConnection::StartListJob(qint64 jobId, const QString &directory)
{
    PostJob(jobId, [directory](CSftpClient &sftp) { return sftp.List(directory); }, true);
    return true;
}

// The recursive form makes one level after another, each by the plain form, and stops at the first
// that fails. It waits for the server several times.
bool CSshConnection::createDirectory(const QString &path, bool recursive)
{
    if (!IsConnected() || IsJobPending())
        return false;
    if (recursive) {
        const QString trimmed = path.trimmed();
        // A relative path starts at the home directory: with home /home/x, "a/b" makes /home/x/a/
        // and then /home/x/a/b/. An absolute "/a//b" makes /a/ and /a/b/, as empty parts are
        // skipped. A home of "/" is taken as it is, to avoid a double slash.
        QString accumulated = trimmed.startsWith(QLatin1Char('/')) || m_Home == QLatin1String("/")
                                  ? QStringLiteral("/")
                                  : m_Home + QLatin1Char('/');
        for (const QString &part : trimmed.split(QLatin1Char('/'), Qt::SkipEmptyParts)) {
            accumulated += part + QLatin1Char('/');
            if (!createDirectory(accumulated, false))
                return false;
        }
        return true;
    }
    const CDataPack info = pathInfo(path);
    // A directory already there counts as success, which lets the recursive form pass over
    // existing levels; a file of that name is a failure.
    if (info.GetBool(QStringLiteral("IsExist"), false))
        return info.GetBool(QStringLiteral("IsDirectory"), false);
    return RunClientJob(QStringLiteral("createDirectory"),
                        [path](CSftpClient &sftp) { return sftp.MakeDirectory(path); });
}

bool CSshConnection::removeDirectory(const QString &path)
{
    return RunClientJob(QStringLiteral("removeDirectory"),
                        [path](CSftpClient &sftp) { return sftp.RemoveDirectory(path); });
}

bool CSshConnection::createFile(const QString &path)
{
    return RunClientJob(QStringLiteral("createFile"), [path](CSftpClient &sftp) { return sftp.CreateFile(path); });
}

bool CSshConnection::removeFile(const QString &path)
{
    return RunClientJob(QStringLiteral("removeFile"), [path](CSftpClient &sftp) { return sftp.RemoveFile(path); });
}

bool CSshConnection::RenamePath(const QString &oldPath, const QString &newPath)
{
    return RunClientJob(QStringLiteral("renamePath"),
                        [oldPath, newPath](CSftpClient &sftp) { return sftp.Rename(oldPath, newPath); });
}

qint64 CSshConnection::uploadFile(const QString &localPath, const QString &remotePath, bool wait)
{
    const QFileInfo local(localPath);
    // Checked before anything is posted: a path that is missing, a directory or unreadable is
    // refused without asking the server.
    const bool refused = !local.isFile() || !local.isReadable();
    return RunTransfer(QStringLiteral("uploadFile"),
                       [localPath, remotePath](CSftpClient &sftp) { return sftp.Upload(localPath, remotePath); },
                       wait, refused);
}

qint64 CSshConnection::downloadFile(const QString &remotePath, const QString &localPath, bool wait)
{
    return RunTransfer(QStringLiteral("downloadFile"),
                       [remotePath, localPath](CSftpClient &sftp) { return sftp.Download(remotePath, localPath); },
                       wait, false);
}

qint64 CSshConnection::uploadDirectory(const QString &localDirectory, const QString &remoteParentDirectory,
                                       bool wait)
{
    return RunTransfer(QStringLiteral("uploadDirectory"),
                       [localDirectory, remoteParentDirectory](CSftpClient &sftp) {
                           return sftp.UploadDirectory(localDirectory, remoteParentDirectory);
                       },
                       wait, !QFileInfo(localDirectory).isDir());
}

qint64 CSshConnection::downloadDirectory(const QString &remoteDirectory, const QString &localDirectory, bool wait)
{
    return RunTransfer(QStringLiteral("downloadDirectory"),
                       [remoteDirectory, localDirectory](CSftpClient &sftp) {
                           return sftp.DownloadDirectory(remoteDirectory, localDirectory);
                       },
                       wait, false);
}

// Unlike RunTransfer, a pending job gives -1 here as well as a missing connection, so 0 is left
// for an upload that was tried and failed.
qint64 CSshConnection::UploadText(const QByteArray &bytes, const QString &remotePath)
{
    if (!IsConnected() || IsJobPending())
        return -1;
    return RunClientJob(QStringLiteral("uploadFile"),
                        [bytes, remotePath](CSftpClient &sftp) { return sftp.UploadBytes(bytes, remotePath); })
               ? 1
               : 0;
}

// Ids rise by one from 1, each taken from the last entry. Appending may move the entries, so a
// pointer or reference to a run must not be kept across this call.
qint64 CSshConnection::AddRun(bool detached)
{
    SRun run;
    run.runId = m_Runs.isEmpty() ? 1 : m_Runs.last().runId + 1;
    run.detached = detached;
    m_Runs.append(run);
    return run.runId;
}

// The handlers capture the runner and look its run up each time, since entries may move and a run
// may get a new runner. A signal from a runner that no longer belongs to a run finds nothing and
// is dropped.
CSshCommandRunner *CSshConnection::MakeRunner(SRun &run)
{
    auto *runner = new CSshCommandRunner(this);
    run.runner = runner;
    connect(runner, &CSshCommandRunner::SignalStarted, this, [this, runner] {
        if (SRun *found = FindRunner(runner)) {
            // started stays set once the command has begun, while following is cleared when the
            // connection breaks and set again by a reconnect.
            found->started = true;
            found->following = true;
            emit SignalRunnerProcessStarted(found->runId);
        }
    });
    connect(runner, &CSshCommandRunner::SignalProcessKnown, this,
            [this, runner](qint64 groupId, const QString &folder) {
                SRun *found = FindRunner(runner);
                // Only a detached run keeps its id and folder, because only it can be followed or
                // stopped over another connection.
                if (found && found->detached && !folder.isEmpty()) {
                    found->processId = groupId;
                    found->folder = folder;
                }
            });
    connect(runner, &CSshCommandRunner::SignalReadyReadStandardOutput, this,
            [this, runner] { RunnerOutput(runner, false); });
    connect(runner, &CSshCommandRunner::SignalReadyReadStandardError, this,
            [this, runner] { RunnerOutput(runner, true); });
    connect(runner, &CSshCommandRunner::SignalClosed, this,
            [this, runner](int exitStatus) { RunnerEnded(runner, exitStatus); });
    connect(runner, &CSshCommandRunner::SignalConnectionError, this,
            [this, runner](const QString &error) { RunnerConnectionError(runner, error); });
    return runner;
}

// Returns the run's id at once; start, output and end come later as signals. The runner needs a
// host key that is already known, which a finished Connect has seen to.
qint64 CSshConnection::RunCommand(const QByteArray &command, bool terminal)
{
    if (!IsConnected())
        return -1;
    const qint64 runId = AddRun(false);
    MakeRunner(m_Runs.last())->Start(m_Parameters, command, terminal);
    return runId;
}

qint64 CSshConnection::RunDetachedCommand(const QByteArray &command)
{
    if (!IsConnected())
        return -1;
    const qint64 runId = AddRun(true);
    MakeRunner(m_Runs.last())->StartDetached(m_Parameters, DetachedRunCommand::Launch(command));
    return runId;
}

// Does not ask for IsConnected, since the runner connects by itself with the parameters kept from
// the last connect. True means that an attempt is under way, not that it succeeded.
bool CSshConnection::ResumeRun(qint64 runId)
{
    SRun *run = FindRun(runId);
    if (!run || !run->detached || run->closed || run->processId <= 0)
        return false;
    // A reconnect under way.
    if (run->runner)
        return true;
    // The byte counts tell the script how much of each stream has been read already.
    const QByteArray script = DetachedRunCommand::Follow(run->processId, run->folder, run->outputRead, run->errorRead);
    MakeRunner(*run)->StartDetached(m_Parameters, script);
    return true;
}

qint64 CSshConnection::GetRunProcessId(qint64 runId) const
{
    const SRun *run = FindRun(runId);
    return run ? run->processId : -1;
}

CSshConnection::SRun *CSshConnection::FindRun(qint64 runId)
{
    for (SRun &run : m_Runs) {
        if (run.runId == runId)
            return &run;
    }
    return nullptr;
}

const CSshConnection::SRun *CSshConnection::FindRun(qint64 runId) const
{
    for (const SRun &run : m_Runs) {
        if (run.runId == runId)
            return &run;
    }
    return nullptr;
}

// Compares addresses only. A run without a runner never matches, not even a null argument.
CSshConnection::SRun *CSshConnection::FindRunner(const QObject *runner)
{
    for (SRun &run : m_Runs) {
        if (run.runner && run.runner == runner)
            return &run;
    }
    return nullptr;
}

void CSshConnection::RunnerOutput(const QObject *runner, bool standardError)
{
    SRun *run = FindRunner(runner);
    if (!run)
        return;
    {
        QMutexLocker locker(&m_BufferLock);
        const QByteArray bytes =
            standardError ? run->runner->ReadAllStandardError() : run->runner->ReadAllStandardOutput();
        (standardError ? run->standardError : run->standardOutput).append(bytes);
        (standardError ? run->errorRead : run->outputRead) += bytes.size();
    }
    // Copied because a slot may change the runs, and emitted outside the lock so that a slot can
    // call TakeStandardOutput or TakeStandardError, which lock it themselves.
    const qint64 runId = run->runId;
    if (standardError)
        emit SignalRunnerReadyReadStandardError(runId);
    else
        emit SignalRunnerReadyReadStandardOutput(runId);
}

// Lets the runner go, has a detached run's folder removed, marks the run closed and only then
// tells of its end.
void CSshConnection::RunnerEnded(const QObject *runner, int exitStatus)
{
    SRun *run = FindRunner(runner);
    if (!run)
        return;
    const qint64 runId = run->runId;
    ReleaseRunner(*run);
    if (run->detached && !run->folder.isEmpty()) {
        // All of it has been read: the run's folder goes, without a wait,
        // also when this object goes first.
        auto *remover = new CSshCommandRunner();
        // The remover has no parent, so it deletes itself on whichever of the two signals ends it.
        connect(remover, &CSshCommandRunner::SignalClosed, remover, &QObject::deleteLater);
        connect(remover, &CSshCommandRunner::SignalConnectionError, remover, &QObject::deleteLater);
        remover->Start(m_Parameters, DetachedRunCommand::Remove(run->folder), false);
    }
    bool partialLine = false;
    {
        QMutexLocker locker(&m_BufferLock);
        // From here on TakeStandardOutput also gives out a last line that has no line feed.
        run->closed = true;
        partialLine = !run->standardOutput.isEmpty();
    }
    // The line the run ended on, before the run counts as closed.
    if (partialLine)
        emit SignalRunnerReadyReadStandardOutput(runId);
    emit SignalRunnerProcessClosed(runId, exitStatus);
}

// A detached run whose process is known stays open for ResumeRun. Any other run is over once its
// connection is gone and is closed with status 1.
void CSshConnection::RunnerConnectionError(const QObject *runner, const QString &error)
{
    SRun *run = FindRunner(runner);
    if (!run)
        return;
    if (run->detached && run->processId > 0) {
        // The run goes on on the server. Only the break of a connection that
        // followed it is told; a reconnect that fails is not.
        const bool told = run->following;
        const qint64 runId = run->runId;
        run->following = false;
        ReleaseRunner(*run);
        if (told) {
            {
                QMutexLocker locker(&m_BufferLock);
                // Not added to errorRead, which counts only the run's own bytes: after 100 bytes
                // read it stays at 100, so a later follow does not skip output.
                run->standardError.append(error.toUtf8() + '\n');
            }
            emit SignalRunnerReadyReadStandardError(runId);
        }
        // Sent for a failed reconnect too, so that the caller learns the attempt is over although
        // no text is added.
        emit SignalRunnerConnectionError(runId);
        return;
    }
    // Read now, as the run must not be touched after the signals below. A command that never
    // started leaves the main link alone.
    const bool broke = run->started;
    {
        QMutexLocker locker(&m_BufferLock);
        run->standardError.append(error.toUtf8() + '\n');
    }
    // The reason goes to the run's error output, then the run ends with
    // status 1.
    const QPointer<CSshConnection> alive(this);
    // Also fetches error output the runner still holds. It must come before RunnerEnded, which
    // releases the runner, after which the run can no longer be found by it.
    RunnerOutput(runner, true);
    RunnerEnded(runner, 1);
    // The run's connection went to this object's server: a break of it is
    // that server's, which this object reports and lets go of once.
    if (alive && broke && IsConnected())
        ConnectionFailed(error);
}

// Safe to repeat, as a released run has no runner. Deletion is deferred because this is also
// reached from within the runner's own signals, and disconnecting first keeps late ones away.
void CSshConnection::ReleaseRunner(SRun &run)
{
    if (!run.runner)
        return;
    run.runner->disconnect(this);
    run.runner->deleteLater();
    run.runner = nullptr;
}

// While the run is open only whole lines are given out: of "ab\ncd" the line feed is at 2, so
// three bytes go and "cd" stays until its line feed comes or the run closes.
QByteArray CSshConnection::TakeStandardOutput(qint64 runId)
{
    QMutexLocker locker(&m_BufferLock);
    SRun *run = FindRun(runId);
    if (!run)
        return QByteArray();
    QByteArray bytes;
    if (run->closed) {
        bytes.swap(run->standardOutput);
        return bytes;
    }
    const int lastLineFeed = run->standardOutput.lastIndexOf('\n');
    if (lastLineFeed < 0)
        return QByteArray();
    bytes = run->standardOutput.left(lastLineFeed + 1);
    run->standardOutput.remove(0, lastLineFeed + 1);
    return bytes;
}

// Gives out everything at once, unfinished lines included.
QByteArray CSshConnection::TakeStandardError(qint64 runId)
{
    QMutexLocker locker(&m_BufferLock);
    SRun *run = FindRun(runId);
    QByteArray bytes;
    if (run)
        bytes.swap(run->standardError);
    return bytes;
}

// True when the run is over, which includes an unknown or closed one. It may block, and it may run
// an event loop in which this object can be deleted or the run can end.
bool CSshConnection::TerminateRun(qint64 runId)
{
    SRun *run = FindRun(runId);
    if (!run || run->closed)
        return true;
    // Only a detached run goes on without its runner.
    bool ended = !run->detached || run->processId <= 0;
    if (run->runner) {
        // Kill stands first so that it is called even when ended is already true. For a run that
        // is not detached the result is true whether or not the server confirmed.
        ended = run->runner->Kill(kKillWaitMilliseconds) || ended;
        ReleaseRunner(*run);
        run->following = false;
    }
    if (!ended) {
        // The run's own connection did not confirm the end: a new one tries.
        QString error;
        const QPointer<CSshConnection> alive(this);
        ended = StopOverNewConnection(*run, error);
        if (!alive)
            return ended;
        // Looked up again, since the wait may have moved the entries or closed the run.
        run = FindRun(runId);
        if (!run || run->closed)
            return true;
        if (!ended) {
            {
                QMutexLocker locker(&m_BufferLock);
                run->standardError.append(QString("The run on the server (process %1) could not be stopped: %2\n")
                                              .arg(run->processId)
                                              .arg(error)
                                              .toUtf8());
            }
            emit SignalRunnerReadyReadStandardError(runId);
            emit SignalRunnerConnectionError(runId);
            // The run is not marked closed, so stopping or resuming it can be tried again.
            return false;
        }
    }
    {
        QMutexLocker locker(&m_BufferLock);
        // Set here because the runner was released and RunnerEnded will not come for this run.
        run->closed = true;
    }
    emit SignalRunnerProcessClosed(runId, 0);
    return true;
}

// Runs the stop script on a connection of its own and waits for its end. The run is read only
// before the wait, as the reference may not hold after it.
bool CSshConnection::StopOverNewConnection(const SRun &run, QString &error)
{
    if (!run.detached || run.processId <= 0)
        return true;
    struct SOutcome
    {
        bool done = false;
        bool stopped = false;
        QString error;
    };
    const auto outcome = std::make_shared<SOutcome>();
    QEventLoop loop;
    // Being a child of this object, the runner dies with it, and its destroyed signal then ends
    // the wait.
    auto *runner = new CSshCommandRunner(this);
    connect(runner, &CSshCommandRunner::SignalClosed, &loop, [outcome, &loop](int exitStatus) {
        outcome->done = true;
        // Only status 0 counts as stopped. The text is set in either case, and TerminateRun uses
        // it only after a failure.
        outcome->stopped = exitStatus == 0;
        outcome->error = QStringLiteral("the server ended the stop with status %1").arg(exitStatus);
        loop.quit();
    });
    connect(runner, &CSshCommandRunner::SignalConnectionError, &loop, [outcome, &loop](const QString &text) {
        outcome->done = true;
        outcome->error = text;
        loop.quit();
    });
    connect(runner, &QObject::destroyed, &loop, [outcome, &loop] {
        // An answer that came before the runner was destroyed keeps its own text.
        if (!outcome->done)
            outcome->error = QStringLiteral("the connection was closed");
        outcome->done = true;
        loop.quit();
    });
    runner->Start(m_Parameters, DetachedRunCommand::Stop(run.processId, run.folder), false);
    const QPointer<CSshCommandRunner> kept(runner);
    WaitUntilDone(loop, [outcome] { return outcome->done; });
    // From here on only locals and the caller's error are used, since this object may have been
    // deleted during the wait.
    if (kept) {
        kept->disconnect(&loop);
        kept->deleteLater();
    }
    error = outcome->error;
    return outcome->stopped;
}

namespace
{
// Connections reach real servers from the moment the program is loaded.
const bool kMakerInstalled = [] {
    // Done by the initialiser of a constant, so the maker is in place without any call from the
    // program.
    InstallRemoteConnectionMaker(&CSshConnection::Make);
    return true;
}();
} // namespace
