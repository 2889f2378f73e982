#pragma once

#include <QProcess>

// A local solver process that leads a process group of its own, so that what
// it starts (MPI ranks, helper scripts) can be ended with it.
class CSolverChildProcess : public QProcess
{
    Q_OBJECT

public:
    explicit CSolverChildProcess(QObject *parent = nullptr);

    // Kills the process and everything in its group; the process alone while
    // the child has not yet made its group.
    void KillGroup();
    // Kills what the process left in its group when it ended. Called as the
    // end is reported, before the group's id can be given again.
    void EndLeftovers();

protected:
    void setupChildProcess() override;

private:
    // The group of the current or last run; -1 once it has been ended.
    qint64 m_nGroup = -1;
};
