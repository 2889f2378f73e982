// The solver dock's edit procedure: one bracket on the shown simulation
// around each change of its solver pack.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include "gui/widgets/CLineEdit.h"

#include <QLocale>

#include <cmath>

// Gives the dock its access to the solver of the shown simulation and the one way in which it is
// changed. Solver() yields null when there is no simulation or it is of another type, and
// EditSolver then refuses the change. The typed helpers wrap a single setter call in EditSolver,
// and EditNumberField puts the reading and range check of a field in front of it.
CSolver *CSolverDataDock::Solver() const
{
    auto *simulation = dynamic_cast<CFrisaSimulation *>(Simulation());
    return simulation ? &simulation->GetSolver() : nullptr;
}

// Runs the change at once, so callers may capture locals by reference. True means that the change
// was run, not that a value differs.
bool CSolverDataDock::EditSolver(const std::function<void(CSolver &)> &change)
{
    ISimulation *simulation = Simulation();
    CSolver *solver = Solver();
    // A refresh shows the solver's settings; it never edits them.
    if (m_bRefreshing || !simulation || !solver)
        return false;
    simulation->BeginEdit();
    change(*solver);
    simulation->EndEdit(false);
    return true;
}

void CSolverDataDock::EditInt(const QString &key, qint64 value, qint64 defaultValue)
{
    EditSolver([&](CSolver &solver) { solver.SetInt(key, value, defaultValue); });
}

void CSolverDataDock::EditDouble(const QString &key, double value, double defaultValue)
{
    EditSolver([&](CSolver &solver) { solver.SetDouble(key, value, defaultValue); });
}

void CSolverDataDock::EditBool(const QString &key, bool value, bool defaultValue)
{
    EditSolver([&](CSolver &solver) { solver.SetBool(key, value, defaultValue); });
}

void CSolverDataDock::EditString(const QString &key, const QString &value)
{
    EditSolver([&](CSolver &solver) { solver.SetString(key, value, QString()); });
}

bool CSolverDataDock::ReadNumber(const QLineEdit &field, double minimum, double maximum, double emptyValue,
                                 double &value)
{
    // A CLineEdit has its own validity rule, which is asked first; a plain QLineEdit goes straight
    // to the number test.
    if (const auto *checked = qobject_cast<const CLineEdit *>(&field); checked && !checked->IsValid())
        return false;
    const QString text = field.text().trimmed();
    if (text.isEmpty()) {
        // Bypasses the bounds, so a marker such as kUnset may lie outside them.
        value = emptyValue;
        return true;
    }
    bool ok = false;
    const double number = QLocale::c().toDouble(text, &ok);
    // Both bounds are inclusive. The finite test is needed for NaN, which compares false with
    // either bound and would pass; value is left untouched on refusal.
    if (!ok || !std::isfinite(number) || number < minimum || number > maximum)
        return false;
    value = number;
    return true;
}

// emptyValue is what a blank field stores, defaultValue is what the setter receives as the key's
// default; they may differ.
void CSolverDataDock::EditNumberField(const QLineEdit &field, const QString &key, double minimum, double maximum,
                                      double emptyValue, double defaultValue)
{
    double value = 0.0;
    if (!m_bRefreshing && ReadNumber(field, minimum, maximum, emptyValue, value))
        EditDouble(key, value, defaultValue);
}
