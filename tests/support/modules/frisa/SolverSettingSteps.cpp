/*
 * Makes functions that store a setting in a solver when they are called, and joins several into
 * one that runs them in the given order. Values are copied into the function, but a key is kept as
 * a bare pointer, so its text has to outlive the step, as a literal does.
 */
#include "support/modules/frisa/SolverSettingSteps.h"

#include "modules/frisa/model/simulation/CSolver.h"

#include <QVector>

SolverStep SetSolverInt(const char *key, qint64 value)
{
    return [key, value](CSolver &s) { s.SetInt(QLatin1String(key), value, -12345); };
}

SolverStep SetSolverDouble(const char *key, double value)
{
    return [key, value](CSolver &s) { s.SetDouble(QLatin1String(key), value, -12345.0); };
}

SolverStep SetSolverBool(const char *key, bool value)
{
    // The default passed along is the opposite flag, so the value differs from it for true and
    // false alike.
    return [key, value](CSolver &s) { s.SetBool(QLatin1String(key), value, !value); };
}

SolverStep SetSolverString(const char *key, const QString &value)
{
    return [key, value](CSolver &s) { s.SetString(QLatin1String(key), value, QString()); };
}

SolverStep SolverSteps(std::initializer_list<SolverStep> steps)
{
    // The steps are copied because the elements of an initializer list are gone once the calling
    // expression ends, while the returned function may run later.
    const QVector<SolverStep> list(steps);
    return [list](CSolver &s) {
        for (const SolverStep &step : list)
            step(s);
    };
}
