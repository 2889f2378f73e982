/*
 * Runs a solver command either as a local child process or over a remote connection, and presents
 * both through one state signal and two output buffers. Server id -1 selects the local process.
 * Start and StartCommand both pass through BeginStart and then branch; local progress returns
 * through the QProcess slots, remote progress through the SlotRunner slots. Remote signals count
 * only for the current run id, so late ones of an earlier run are dropped. Kill and the remote
 * slots read the server id again, so it has to stay unchanged while a run is active.
 */
#include "remote/CProcess.h"

#include "core/remote/RemoteConnectionFactory.h"
#include "foundation/IPromptService.h"
#include "remote/RemoteShellCommand.h"

#include <QMutexLocker>

#include <cstring>

namespace
{
// One value for all processes; 0 or less means that the default interval applies.
int &ReconnectOverride()
{
    static int milliseconds = 0;
    return milliseconds;
}
constexpr int kReconnectMilliseconds = 3000;
} // namespace

CProcess::CProcess()
{
    connect(&m_LocalProcess, &QProcess::stateChanged, this, &CProcess::SlotStateChanged);
    connect(&m_LocalProcess, &QProcess::readyReadStandardOutput, this,
            &CProcess::SlotReadyReadStandardOutput);
    connect(&m_LocalProcess, &QProcess::readyReadStandardError, this,
            &CProcess::SlotReadyReadStandardError);
    connect(&m_LocalProcess, &QProcess::errorOccurred, this, &CProcess::SlotErrorOccurred);
    // Fires once per loss: another attempt is armed only when a further connection error arrives
    // for the run.
    m_ReconnectTimer.setSingleShot(true);
    connect(&m_ReconnectTimer, &QTimer::timeout, this, &CProcess::SlotReconnect);
}

void CProcess::SetReconnectMilliseconds(int milliseconds)
{
    ReconnectOverride() = milliseconds;
}

CProcess::~CProcess()
{
    // Cut first, so that killing the child below cannot call slots of an object being destroyed.
    m_LocalProcess.disconnect(this);
    if (m_LocalProcess.state() != QProcess::NotRunning) {
        // Killing and waiting here keeps the QProcess member from being destroyed while its child
        // still runs.
        m_LocalProcess.KillGroup();
        m_LocalProcess.waitForFinished();
    }
    if (m_pConnection)
        m_pConnection->disconnect(this);
}

void CProcess::BeginStart()
{
    // A second start during state 1 does not announce that state again.
    if (m_eState != QProcess::Starting) {
        m_eState = QProcess::Starting;
        emit SignalStateChanged(m_nProcessId, m_eState);
    }
    // Cleared for each start; otherwise a crash of the new run would be taken for a requested
    // stop.
    m_bKillRequested = false;
    // Locked only after the signal, because a listener that takes output locks the same
    // non-recursive mutex.
    QMutexLocker locker(&m_BufferLock);
    m_StandardOutput.clear();
    m_StandardError.clear();
}

void CProcess::Start(const QString &program, const QStringList &arguments)
{
    BeginStart();
    if (m_nServerId == -1) {
        m_LocalProcess.setWorkingDirectory(m_WorkingDirectory);
        m_LocalProcess.start(program, arguments, QIODevice::ReadWrite);
        return;
    }
    QByteArray command;
    // A command that cannot be built never reaches the server; the refusal text goes to the error
    // output instead.
    if (!RemoteShellCommand::Build(program, arguments, command))
        return FailStart(RemoteShellCommand::RefusalText());
    StartRemote(command);
}

void CProcess::StartCommand(const QString &commandLine)
{
    BeginStart();
    if (m_nServerId == -1) {
        QStringList words = QProcess::splitCommand(commandLine);
        const QString program = words.isEmpty() ? QString() : words.takeFirst();
        m_LocalProcess.setWorkingDirectory(m_WorkingDirectory);
        m_LocalProcess.start(program, words, QIODevice::ReadWrite);
        return;
    }
    // The line is sent as it stands: unlike in Start, no word is quoted here.
    StartRemote(commandLine.toUtf8());
}

void CProcess::StartRemote(const QByteArray &command)
{
    // The connection is made once and kept for later starts. Connecting its signals again for each
    // start would deliver them several times.
    if (!m_pConnection) {
        m_pConnection = MakeRemoteConnection();
        if (m_pConnection) {
            IRemoteConnection *connection = m_pConnection.get();
            connect(connection, &IRemoteConnection::SignalRunnerConnectionError, this,
                    &CProcess::SlotRunnerConnectionError);
            connect(connection, &IRemoteConnection::SignalRunnerProcessStarted, this,
                    &CProcess::SlotRunnerProcessStarted);
            connect(connection, &IRemoteConnection::SignalRunnerReadyReadStandardOutput, this,
                    &CProcess::SlotRunnerReadyReadStandardOutput);
            connect(connection, &IRemoteConnection::SignalRunnerReadyReadStandardError, this,
                    &CProcess::SlotRunnerReadyReadStandardError);
            connect(connection, &IRemoteConnection::SignalRunnerProcessClosed, this,
                    &CProcess::SlotRunnerProcessClosed);
        }
    }
    // A connection that could not be made and a server that could not be reached end alike: a
    // message, then state 0.
    if (!m_pConnection || !m_pConnection->ConnectToServer(m_nServerId)) {
        IPromptService::Instance().Critical(nullptr, "Connection", "Failed to connect to remote server");
        SetState(QProcess::NotRunning);
        return;
    }
    m_bConnectionLost = false;
    // IsCurrentRun compares later signals with this id; -1 means that no run came about.
    m_nRunId = m_pConnection->RunDetachedCommand(command);
    if (m_nRunId == -1)
        SetState(QProcess::NotRunning);
}

void CProcess::FailStart(const QString &reason)
{
    // The reason is buffered before the state falls, so a listener reacting to state 0 can already
    // read it.
    Append(m_StandardError, reason.toUtf8() + '\n');
    emit SignalReadyReadStandardError(m_nProcessId);
    SetState(QProcess::NotRunning);
}

void CProcess::SetState(QProcess::ProcessState eState)
{
    // Stored before the signal, so a listener calling GetState sees the new value.
    m_eState = eState;
    emit SignalStateChanged(m_nProcessId, eState);
}

void CProcess::Kill()
{
    // Set before the kill, because SlotErrorOccurred uses it to tell a requested end from a crash.
    m_bKillRequested = true;
    if (m_nServerId == -1) {
        m_LocalProcess.KillGroup();
        return;
    }
    if (!m_pConnection || m_nRunId == -1)
        return;
    // Fetched before the attempt, for the message in case it fails.
    const qint64 processId = m_pConnection->GetRunProcessId(m_nRunId);
    // Success changes no state here; the state falls when the connection reports the run closed.
    if (m_pConnection->TerminateRun(m_nRunId))
        return;
    ReportRemoteFailure(QStringLiteral("Stop Run"),
                        QStringLiteral("The run could not be stopped: the server does not answer. The solver goes "
                                       "on on the server (process %1); the run keeps trying to reconnect.")
                            .arg(processId));
}

QByteArray CProcess::TakeStandardOutput()
{
    return Take(m_StandardOutput);
}

QByteArray CProcess::TakeStandardError()
{
    return Take(m_StandardError);
}

QByteArray CProcess::Take(QByteArray &buffer)
{
    QMutexLocker locker(&m_BufferLock);
    QByteArray bytes;
    // The swap hands over the bytes and leaves the buffer empty in one step under the lock, so
    // nothing appended meanwhile is lost.
    bytes.swap(buffer);
    return bytes;
}

void CProcess::Append(QByteArray &buffer, const QByteArray &bytes)
{
    QMutexLocker locker(&m_BufferLock);
    buffer.append(bytes);
}

void CProcess::SlotStateChanged(QProcess::ProcessState eState)
{
    // A start has already announced state 1.
    if (eState == m_eState)
        return;
    // Only a run that had reached state 2 has an exit to report; a failed start goes from 1 to 0
    // and skips this.
    if (eState == QProcess::NotRunning && m_eState == QProcess::Running) {
        // Nothing of an ended run is left that Stop could no longer reach.
        m_LocalProcess.EndLeftovers();
        // Must come before SetState, so that the exit line is buffered when state 0 is announced.
        ReportLocalExit();
    }
    SetState(eState);
}

void CProcess::ReportLocalExit()
{
    // The exit is known, and the last output read, when the state falls to 0.
    const int code = m_LocalProcess.exitCode();
    QString text;
    // After a crash the code is the signal number: 9 gives "Solver ended by signal 9" with the
    // system's text for it in brackets.
    if (m_LocalProcess.exitStatus() == QProcess::CrashExit)
        text = QStringLiteral("Solver ended by signal %1 (%2)").arg(code).arg(QString::fromLocal8Bit(strsignal(code)));
    else
        text = QStringLiteral("Solver ended with exit code %1").arg(code);
    Append(m_StandardError, text.toUtf8() + '\n');
    emit SignalReadyReadStandardError(m_nProcessId);
}

void CProcess::SlotReadyReadStandardOutput()
{
    Append(m_StandardOutput, m_LocalProcess.readAllStandardOutput());
    emit SignalReadyReadStandardOutput(m_nProcessId);
}

void CProcess::SlotReadyReadStandardError()
{
    Append(m_StandardError, m_LocalProcess.readAllStandardError());
    emit SignalReadyReadStandardError(m_nProcessId);
}

// Other errors, such as a program that cannot be started, are told even after Kill.
void CProcess::SlotErrorOccurred(QProcess::ProcessError eError)
{
    // A run ended on request did not crash; its exit line tells the signal.
    if (eError == QProcess::Crashed && m_bKillRequested)
        return;
    // A line of its own, apart from what follows it.
    Append(m_StandardError, m_LocalProcess.errorString().toUtf8() + '\n');
    emit SignalReadyReadStandardError(m_nProcessId);
}

bool CProcess::IsCurrentRun(qint64 runId) const
{
    // An ended run has id -1, which is refused explicitly so that a signal carrying -1 cannot
    // match it.
    return m_nServerId != -1 && m_pConnection && runId != -1 && runId == m_nRunId;
}

// Unlike FailStart, this leaves the state alone.
void CProcess::Tell(const QString &line)
{
    Append(m_StandardError, line.toUtf8() + '\n');
    emit SignalReadyReadStandardError(m_nProcessId);
}

void CProcess::SlotRunnerConnectionError(qint64 nRunId)
{
    if (!IsCurrentRun(nRunId))
        return;
    // The run goes on on the server; only its first loss is told.
    const int interval = ReconnectOverride() > 0 ? ReconnectOverride() : kReconnectMilliseconds;
    // Armed before the early return below, so every further loss, including one during a
    // reconnect, schedules the next attempt.
    m_ReconnectTimer.start(interval);
    if (m_bConnectionLost)
        return;
    // Set before anything is told, so a listener asking IsConnectionLost gets true.
    m_bConnectionLost = true;
    const qint64 processId = m_pConnection->GetRunProcessId(nRunId);
    // The interval is shown in seconds: 3000 gives 3 and 500 gives 0.5.
    const QString text = QStringLiteral("The solver goes on on the server (process %1); the run reconnects to it "
                                        "every %2 seconds, and Stop Run reaches it once the server answers.")
                             .arg(processId)
                             .arg(interval / 1000.0);
    Tell(text);
    ReportRemoteFailure(QStringLiteral("Connection Lost"),
                        QStringLiteral("The connection to the server of the run was lost. ") + text);
}

void CProcess::SlotReconnect()
{
    // The timer may fire after the run has ended or been reconnected; then there is nothing to
    // resume.
    if (!m_bConnectionLost || m_nRunId == -1 || !m_pConnection)
        return;
    // A run that can no longer be followed has ended for this window.
    if (!m_pConnection->ResumeRun(m_nRunId)) {
        m_bConnectionLost = false;
        // Forgetting the id makes later signals of this run fail IsCurrentRun. When the resume is
        // accepted, the loss flag stays set until SlotRunnerProcessStarted clears it.
        m_nRunId = -1;
        SetState(QProcess::NotRunning);
    }
}

void CProcess::SlotRunnerProcessStarted(qint64 nRunId)
{
    if (!IsCurrentRun(nRunId))
        return;
    // The same signal reports a first start and a regained connection. After a loss the state is
    // still 2, so only a line is written and no state is announced.
    if (m_bConnectionLost) {
        m_bConnectionLost = false;
        m_ReconnectTimer.stop();
        Tell(QStringLiteral("Reconnected to the run on the server (process %1)")
                 .arg(m_pConnection->GetRunProcessId(nRunId)));
        return;
    }
    SetState(QProcess::Running);
}

void CProcess::SlotRunnerReadyReadStandardOutput(qint64 nRunId)
{
    if (!IsCurrentRun(nRunId))
        return;
    {
        // The process's lock first, then the connection's inside the take.
        QMutexLocker locker(&m_BufferLock);
        m_StandardOutput.append(m_pConnection->TakeStandardOutput(nRunId));
    }
    // Sent after the lock is released, since a listener will typically call TakeStandardOutput,
    // which locks again.
    emit SignalReadyReadStandardOutput(m_nProcessId);
}

void CProcess::SlotRunnerReadyReadStandardError(qint64 nRunId)
{
    if (!IsCurrentRun(nRunId))
        return;
    {
        QMutexLocker locker(&m_BufferLock);
        m_StandardError.append(m_pConnection->TakeStandardError(nRunId));
    }
    emit SignalReadyReadStandardError(m_nProcessId);
}

void CProcess::SlotRunnerProcessClosed(qint64 nRunId, int)
{
    if (!IsCurrentRun(nRunId))
        return;
    // All run data is reset before the state signal, so a listener may start the next run from it
    // without its new id being wiped. The exit status of a remote run is not used.
    m_nRunId = -1;
    m_bConnectionLost = false;
    m_ReconnectTimer.stop();
    SetState(QProcess::NotRunning);
}

namespace
{
// Constructed during static initialisation, this hands over the function that makes the processes,
// so callers need only the interface.
const ISolverProcess::Installation kMakerInstallation([]() -> ISolverProcess * { return new CProcess(); });
} // namespace
