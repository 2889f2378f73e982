#include "remote/CProcess.h"

#include <QMutexLocker>

CProcess::CProcess()
{
    connect(&m_LocalProcess, &QProcess::stateChanged, this, &CProcess::SlotStateChanged);
    connect(&m_LocalProcess, &QProcess::readyReadStandardOutput, this,
            &CProcess::SlotReadyReadStandardOutput);
    connect(&m_LocalProcess, &QProcess::readyReadStandardError, this,
            &CProcess::SlotReadyReadStandardError);
    connect(&m_LocalProcess, &QProcess::errorOccurred, this, &CProcess::SlotErrorOccurred);
}

CProcess::~CProcess()
{
    m_LocalProcess.disconnect(this);
    if (m_LocalProcess.state() != QProcess::NotRunning) {
        m_LocalProcess.kill();
        m_LocalProcess.waitForFinished();
    }
}

void CProcess::Start(const QString &program, const QStringList &arguments)
{
    if (m_eState != QProcess::Starting) {
        m_eState = QProcess::Starting;
        emit SignalStateChanged(m_nProcessId, m_eState);
    }
    {
        QMutexLocker locker(&m_BufferLock);
        m_StandardOutput.clear();
        m_StandardError.clear();
    }
    m_LocalProcess.setWorkingDirectory(m_WorkingDirectory);
    m_LocalProcess.start(program, arguments, QIODevice::ReadWrite);
}

void CProcess::Kill()
{
    m_LocalProcess.kill();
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
    m_eState = eState;
    emit SignalStateChanged(m_nProcessId, eState);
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

void CProcess::SlotErrorOccurred(QProcess::ProcessError)
{
    Append(m_StandardError, m_LocalProcess.errorString().toUtf8());
    emit SignalReadyReadStandardError(m_nProcessId);
}

namespace
{
const ISolverProcess::Installation kMakerInstallation([]() -> ISolverProcess * { return new CProcess(); });
} // namespace
