#pragma once

#include <QProcess>

// A local solver process that leads a process group of its own, so that what
// it starts (MPI ranks, helper scripts) can be ended with it.
class CSolverChildProcess : public QProcess
{
    Q_OBJECT

public:
    using QProcess::QProcess;

    // Kills the process and everything left in its group; the process alone
    // while the child has not yet made its group.
    void KillGroup();

protected:
    void setupChildProcess() override;
};
