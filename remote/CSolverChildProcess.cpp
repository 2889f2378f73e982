#include "remote/CSolverChildProcess.h"

#include <signal.h>
#include <unistd.h>

void CSolverChildProcess::KillGroup()
{
    const qint64 leader = processId();
    // The group's id is the leader's pid, which is not given again while the
    // group exists, so no stranger's group is hit.
    if (leader > 0)
        ::kill(-static_cast<pid_t>(leader), SIGKILL);
    kill();
}

void CSolverChildProcess::setupChildProcess()
{
    // Runs in the child between fork and exec.
    ::setpgid(0, 0);
}
