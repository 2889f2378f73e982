#pragma once

#include <QString>
#include <QStringList>

// The stand-in solver script of the tests and how to run it.
namespace StandinSolver
{
inline QString Program()
{
    return QStringLiteral("/bin/sh");
}

// The script itself, which runs as a program too (see standin_solver.sh).
inline QString Script()
{
    return QStringLiteral(MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh");
}

// The script followed by its steps (see standin_solver.sh).
inline QStringList Arguments(const QStringList &steps)
{
    return QStringList{Script()} + steps;
}
} // namespace StandinSolver
