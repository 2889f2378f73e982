#pragma once

#include "foundation/TInstalledMaker.h"

#include <QByteArray>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

// One solver run of a simulation, as the simulations and the solver modules
// drive it; the simulation manager makes one per simulation. The state
// follows the run; output is buffered until its owner takes it.
class ISolverProcess : public QObject, public TInstalledMaker<ISolverProcess>
{
    Q_OBJECT

public:
    ~ISolverProcess() override = default;

    virtual QProcess::ProcessState GetState() const = 0;
    virtual void SetWorkingDirectory(const QString &directory) = 0;
    virtual QString GetWorkingDirectory() const = 0;
    // The configured server the run goes to; -1 for this machine.
    virtual void SetServerId(qint64 serverId) = 0;
    virtual qint64 GetServerId() const = 0;

    // Starts the program; whether it really starts is reported through the
    // state and the error output.
    virtual void Start(const QString &program, const QStringList &arguments) = 0;
    // The same with one command line: split into program and arguments for
    // this machine, sent as it is to a server's shell.
    virtual void StartCommand(const QString &commandLine) = 0;
    // Stops the run.
    virtual void Kill() = 0;

    // The output received since the last take; the buffer is emptied.
    virtual QByteArray TakeStandardOutput() = 0;
    virtual QByteArray TakeStandardError() = 0;

signals:
    void SignalStateChanged(qint64 nProcessId, QProcess::ProcessState eState);
    void SignalReadyReadStandardError(qint64 nProcessId);
    void SignalReadyReadStandardOutput(qint64 nProcessId);
};

extern template class TInstalledMaker<ISolverProcess>;
