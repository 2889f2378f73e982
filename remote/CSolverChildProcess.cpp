#include "remote/CSolverChildProcess.h"

#include <signal.h>
#include <unistd.h>

CSolverChildProcess::CSolverChildProcess(QObject *parent) : QProcess(parent)
{
    connect(this, &QProcess::started, this, [this] { m_nGroup = processId(); });
}

void CSolverChildProcess::KillGroup()
{
    const qint64 leader = processId();
    // The group's id is the leader's pid, which is not given again while the
    // group exists, so no stranger's group is hit.
    if (leader > 0)
        ::kill(-static_cast<pid_t>(leader), SIGKILL);
    kill();
}

void CSolverChildProcess::EndLeftovers()
{
    if (m_nGroup > 0)
        ::kill(-static_cast<pid_t>(m_nGroup), SIGKILL);
    m_nGroup = -1;
}

void CSolverChildProcess::setupChildProcess()
{
    // Runs in the child between fork and exec.
    ::setpgid(0, 0);
}
