#pragma once

#include <QObject>
#include <QProcess>

// One solver run of a simulation. Its state follows the run: 0 not running,
// 1 starting, 2 running.
class CProcess : public QObject
{
    Q_OBJECT

public:
    CProcess();
    ~CProcess() override;

    QProcess::ProcessState GetState() const { return m_eState; }

    // Stops the run.
    virtual void Kill();

signals:
    void SignalStateChanged(qint64 nProcessId, QProcess::ProcessState eState);
    void SignalReadyReadStandardError(qint64 nProcessId);
    void SignalReadyReadStandardOutput(qint64 nProcessId);

public slots:
    void SlotStateChanged(QProcess::ProcessState eState);

private:
    qint64 m_nProcessId = -1;
    QProcess m_LocalProcess;
    QProcess::ProcessState m_eState = QProcess::NotRunning;
};
