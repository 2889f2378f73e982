#pragma once

#include "core/simulation/runs/ISolverProcess.h"
#include "remote/CSolverChildProcess.h"

#include <QByteArray>
#include <QMutex>
#include <QProcess>
#include <QStringList>
#include <QTimer>

#include <memory>

class IRemoteConnection;

// One solver run of a simulation, on this machine or as a command on a
// configured server. Its state follows the run: 0 not running, 1 starting,
// 2 running. Output is buffered until its owner takes it; the buffers have
// their own lock, taken before the connection's. A remote run goes on on
// its server when its connection breaks: it stays running, says so in its
// error output and in a "Connection Lost" message, and reconnects by itself
// every few seconds (Kill reaches the server over a new connection
// meanwhile); once back, its output goes on where it stopped.
class CProcess : public ISolverProcess
{
    Q_OBJECT

public:
    CProcess();
    ~CProcess() override;

    QProcess::ProcessState GetState() const override { return m_eState; }
    void SetWorkingDirectory(const QString &directory) override { m_WorkingDirectory = directory; }
    QString GetWorkingDirectory() const override { return m_WorkingDirectory; }
    // The configured server the run goes to; -1 for this machine.
    void SetServerId(qint64 serverId) override { m_nServerId = serverId; }
    qint64 GetServerId() const override { return m_nServerId; }

    // Starts the program; the state passes through 1 and the buffers start
    // empty. On a server each word is quoted for its shell. Whether the
    // program really starts is reported through the state and the error
    // output.
    void Start(const QString &program, const QStringList &arguments) override;
    void StartCommand(const QString &commandLine) override;
    // Stops the run; a local one with everything it started, a remote one
    // on the server first.
    void Kill() override;

    // The output received since the last take; the buffer is emptied.
    QByteArray TakeStandardOutput() override;
    QByteArray TakeStandardError() override;

    // True while a remote run has no connection to its server.
    bool IsConnectionLost() const { return m_bConnectionLost; }
    // Milliseconds between the reconnects of a run whose connection broke
    // (3000 unless set; 0 gives the default back).
    static void SetReconnectMilliseconds(int milliseconds);

public slots:
    void SlotStateChanged(QProcess::ProcessState eState);
    void SlotReadyReadStandardOutput();
    void SlotReadyReadStandardError();
    void SlotErrorOccurred(QProcess::ProcessError eError);

    void SlotRunnerConnectionError(qint64 nRunId);
    void SlotRunnerProcessStarted(qint64 nRunId);
    void SlotRunnerReadyReadStandardOutput(qint64 nRunId);
    void SlotRunnerReadyReadStandardError(qint64 nRunId);
    void SlotRunnerProcessClosed(qint64 nRunId, int nExitStatus);
    void SlotReconnect();

private:
    // Announces state 1 and empties the buffers.
    void BeginStart();
    void StartRemote(const QByteArray &command);
    void SetState(QProcess::ProcessState eState);
    // The error output of a run that could not start, and state 0.
    void FailStart(const QString &reason);
    // A local run that died: its exit code or signal on the error output.
    void ReportLocalExit();
    bool IsCurrentRun(qint64 runId) const;
    QByteArray Take(QByteArray &buffer);
    void Append(QByteArray &buffer, const QByteArray &bytes);
    // A line of the run's own on its error output.
    void Tell(const QString &line);

    qint64 m_nProcessId = -1;
    qint64 m_nServerId = -1;
    qint64 m_nRunId = -1;
    QString m_WorkingDirectory;
    CSolverChildProcess m_LocalProcess;
    std::unique_ptr<IRemoteConnection> m_pConnection;
    QProcess::ProcessState m_eState = QProcess::NotRunning;
    // Kill was asked for since the last start.
    bool m_bKillRequested = false;
    bool m_bConnectionLost = false;
    QTimer m_ReconnectTimer;
    QMutex m_BufferLock;
    QByteArray m_StandardOutput;
    QByteArray m_StandardError;
};
