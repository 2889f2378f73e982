#pragma once

#include "core/simulation/ISolverProcess.h"

#include <QByteArray>
#include <QMutex>
#include <QProcess>
#include <QStringList>

// One solver run of a simulation. Its state follows the run: 0 not running,
// 1 starting, 2 running. Output is buffered until its owner takes it; the
// buffers have their own lock.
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

    // Starts the program on this machine; the state passes through 1 and the
    // buffers start empty. Whether the program really starts is reported
    // through the state and the error output.
    void Start(const QString &program, const QStringList &arguments) override;
    // Stops the run.
    void Kill() override;

    // The output received since the last take; the buffer is emptied.
    QByteArray TakeStandardOutput() override;
    QByteArray TakeStandardError() override;

public slots:
    void SlotStateChanged(QProcess::ProcessState eState);
    void SlotReadyReadStandardOutput();
    void SlotReadyReadStandardError();
    void SlotErrorOccurred(QProcess::ProcessError eError);

private:
    QByteArray Take(QByteArray &buffer);
    void Append(QByteArray &buffer, const QByteArray &bytes);

    qint64 m_nProcessId = -1;
    qint64 m_nServerId = -1;
    QString m_WorkingDirectory;
    QProcess m_LocalProcess;
    QProcess::ProcessState m_eState = QProcess::NotRunning;
    QMutex m_BufferLock;
    QByteArray m_StandardOutput;
    QByteArray m_StandardError;
};
