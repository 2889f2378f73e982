/*
 * Reads and stores the two parallel lists of a log file, where equal positions form a pair.
 */
#include "modules/frisa/docks/solver/SolverLogPairs.h"

#include "core/simulation/SolverPackEntries.h"
#include "modules/frisa/model/simulation/CSolver.h"

#include <algorithm>

void ReadLogPairs(const CSolver &solver, qint64 logPosition, QStringList &parameters, QVector<qint64> &scopeIds)
{
    parameters = GetLogParameterList(solver, logPosition);
    scopeIds = solver.GetLogScopeIdList(logPosition);
    const int pairs = std::min(parameters.size(), scopeIds.size());
    // With three parameters and two scope ids, two pairs remain.
    parameters = parameters.mid(0, pairs);
    scopeIds.resize(pairs);
}

void WriteLogPairs(CSolver &solver, qint64 logPosition, const QStringList &parameters, const QVector<qint64> &scopeIds)
{
    // The lengths are not compared here, so callers must change both lists alike.
    SetLogParameterList(solver, logPosition, parameters);
    solver.SetLogScopeIdList(logPosition, scopeIds);
}
