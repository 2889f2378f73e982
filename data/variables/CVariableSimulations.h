#pragma once

#include <QHash>
#include <QVector>

class IVariable;

// The simulations of variables (IVariable::GetSimulationIds), each variable's
// found once: asked for many variables, the walk costs the variables and
// their inputs once, however the inputs are shared. Lives for one question
// of the registry; GUI thread.
class CVariableSimulations
{
public:
    // The variable's own simulation when it is open, then the simulations of
    // its registered inputs in input order, each input's own first, without
    // repeats.
    const QVector<qint64> &Of(const IVariable &variable);

private:
    QHash<const IVariable *, QVector<qint64>> m_Known;
};
