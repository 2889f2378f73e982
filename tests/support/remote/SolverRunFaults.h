#pragma once

#include <QString>
#include <QStringList>
#include <QVector>

#include <ostream>
#include <string>

// The ways a solver run ends, as the stand-in solver plays them after it has
// written its results (see standin_solver.sh), and what the run's output
// then shows.
struct SSolverRunFault {
    const char *name;
    QStringList steps;
    // The line the run output ends with.
    QString exit;
    // The solver was writing a line of its log when it died, and the same
    // half line is the last of its output.
    bool halfLine;
};

inline QVector<SSolverRunFault> SolverRunFaults()
{
    return {
        {"Segfault", {"out:step 1\\n", "signal:SEGV"}, "Solver ended by signal 11 (Segmentation fault)", false},
        {"ExitCode", {"out:step 1\\n", "exit:3"}, "Solver ended with exit code 3", false},
        // A run that ends as it should tells its end as one that fails does.
        {"CleanExit", {"out:step 1\\n", "exit:0"}, "Solver ended with exit code 0", false},
        {"HalfLineThenKilled", {"out:step 1\\nstep 2  0.2", "signal:KILL"}, "Solver ended by signal 9 (Killed)", true},
    };
}

// The half line the output of a halfLine fault ends with before the exit.
inline QString SolverRunFaultHalfLine()
{
    return QStringLiteral("step 2  0.2");
}

inline std::string SolverRunFaultName(const SSolverRunFault &fault)
{
    return fault.name;
}

inline void PrintTo(const SSolverRunFault &fault, std::ostream *out)
{
    *out << fault.name;
}
