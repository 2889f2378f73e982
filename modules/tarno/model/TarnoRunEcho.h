#pragma once

#include "io/solver_output/SSolverEcho.h"

#include <QString>

// What a Tarno run's echo file may reach: only what lies in its run folder
// (the parent of the echo's folder).
namespace TarnoRunEcho
{
// Whether the path is the folder or lies below it.
bool IsInside(const QString &path, const QString &folder);

// The folder the echo's relative paths are resolved against.
QString RunFolder(const SSolverEcho &echo);

// The echo without the logs that point out of the run folder (logged).
SSolverEcho LogsInsideRunFolder(const SSolverEcho &echo);
} // namespace TarnoRunEcho
