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

// The script followed by its steps (see standin_solver.sh).
inline QStringList Arguments(const QStringList &steps)
{
    return QStringList{QStringLiteral(MORVA_TEST_SOURCE_DIR "/support/remote/standin_solver.sh")} + steps;
}
} // namespace StandinSolver
