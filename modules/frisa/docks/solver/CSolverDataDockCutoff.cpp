// The "Cutoff" page: a lower and an upper limit for each limited flow
// variable, stored as one pair per variable.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "gui/widgets/FieldInUse.h"
#include "modules/frisa/model/simulation/CSolver.h"

#include <QLocale>

using namespace SolverDockWidgets;

namespace
{
// Links the Cutoff page's pairs of fields to the solver, where each variable has one point holding
// the minimum in x and the maximum in y. CutoffRows is the single table that setup, editing and
// refresh walk through. Leaving either field of a pair passes through EditCutoffRow to SetCutoff,
// which checks both texts and stores them together, while RefreshCutoffPage fills the fields from
// the same points. An empty field stands for kUnset in both directions.
struct SCutoffRow {
    // Number of the variable in the "Cutoff.%1" key, not the position of the row: mass fraction is
    // 5 but comes before gas fraction, 3.
    int index;
    CLineEdit *minimum;
    CLineEdit *maximum;
};

// The rows in the page's order: pressure, temperature, density, mass
// fraction, gas fraction, vapour fraction.
QVector<SCutoffRow> CutoffRows(const CSolverDataDockForm &f)
{
    return {
        {0, f.m_pPressureCutoffMin, f.m_pPressureCutoffMax},
        {1, f.m_pTemperatureCutoffMin, f.m_pTemperatureCutoffMax},
        {2, f.m_pDensityCutoffMin, f.m_pDensityCutoffMax},
        {5, f.m_pMassFractionCutoffMin, f.m_pMassFractionCutoffMax},
        {3, f.m_pGasFractionCutoffMin, f.m_pGasFractionCutoffMax},
        {4, f.m_pVaporFractionCutoffMin, f.m_pVaporFractionCutoffMax},
    };
}

// The unset value for an empty text; false when the text is no number.
bool ReadLimit(const QString &text, double &value)
{
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty()) {
        value = kUnset;
        return true;
    }
    bool ok = false;
    // A failed conversion overwrites value with 0, so a caller must not use it after a false
    // result.
    value = QLocale::c().toDouble(trimmed, &ok);
    return ok;
}
} // namespace

// Stores both limits or neither: one unreadable text is enough to leave the whole pair unchanged.
void CSolverDataDock::SetCutoff(int index, const QString &minimumText, const QString &maximumText)
{
    double minimum = kUnset;
    double maximum = kUnset;
    if (m_bRefreshing || !ReadLimit(minimumText, minimum) || !ReadLimit(maximumText, maximum))
        return;
    // The order is checked when both limits are set. 10 and 5 are refused, 10 and an empty maximum
    // are stored, and equal limits pass.
    if (minimum != kUnset && maximum != kUnset && minimum > maximum)
        return;
    EditSolver([&](CSolver &solver) {
        // The default is a pair of unset limits, the same point that two empty fields produce.
        solver.SetPointF(QStringLiteral("Cutoff.%1").arg(index), QPointF(minimum, maximum), QPointF(kUnset, kUnset));
    });
}

void CSolverDataDock::InitializeCutoffFields()
{
    // Ordered by variable number and not by page order, as it is indexed with row.index; a new
    // variable needs its entry here at that position.
    const char *const captions[] = {"Pressure", "Temperature", "Density", "Gas Fraction", "Vapor Fraction",
                                    "Mass Fraction"};
    for (const SCutoffRow &row : CutoffRows(*m_pForm)) {
        const QString caption = QLatin1String(captions[row.index]);
        SetFrisaNumberField(row.minimum, FrisaQuantity_e::Finite, caption + QStringLiteral(" Cutoff Minimum"));
        SetFrisaNumberField(row.maximum, FrisaQuantity_e::Finite, caption + QStringLiteral(" Cutoff Maximum"));
        for (CLineEdit *limit : {row.minimum, row.maximum}) {
            // The number is copied into the closure because row ends with the loop. The solver is
            // looked up at every call, so the rule follows the simulation shown at that moment and
            // answers false without one.
            SetFieldWrittenRule(*limit, [this, variable = row.index] {
                const CSolver *solver = Solver();
                return solver && FrisaWritesCutoff(*solver, variable);
            });
        }
    }
}

// Both fields have to be storable even if just one was edited, since the pair is written as a
// whole. An index without a row does nothing.
void CSolverDataDock::EditCutoffRow(int index)
{
    for (const SCutoffRow &row : CutoffRows(*m_pForm)) {
        if (row.index == index && IsStorableFieldText(*row.minimum) && IsStorableFieldText(*row.maximum))
            SetCutoff(index, row.minimum->text(), row.maximum->text());
    }
}

// Minimum and maximum share one call, because the row reads both fields anew; the number has to
// match the variable's index in CutoffRows.
void CSolverDataDock::on_m_pPressureCutoffMin_editingFinished()
{
    EditCutoffRow(0);
}

void CSolverDataDock::on_m_pPressureCutoffMax_editingFinished()
{
    EditCutoffRow(0);
}

void CSolverDataDock::on_m_pTemperatureCutoffMin_editingFinished()
{
    EditCutoffRow(1);
}

void CSolverDataDock::on_m_pTemperatureCutoffMax_editingFinished()
{
    EditCutoffRow(1);
}

void CSolverDataDock::on_m_pDensityCutoffMin_editingFinished()
{
    EditCutoffRow(2);
}

void CSolverDataDock::on_m_pDensityCutoffMax_editingFinished()
{
    EditCutoffRow(2);
}

void CSolverDataDock::on_m_pGasFractionCutoffMin_editingFinished()
{
    EditCutoffRow(3);
}

void CSolverDataDock::on_m_pGasFractionCutoffMax_editingFinished()
{
    EditCutoffRow(3);
}

void CSolverDataDock::on_m_pVaporFractionCutoffMin_editingFinished()
{
    EditCutoffRow(4);
}

void CSolverDataDock::on_m_pVaporFractionCutoffMax_editingFinished()
{
    EditCutoffRow(4);
}

void CSolverDataDock::on_m_pMassFractionCutoffMin_editingFinished()
{
    EditCutoffRow(5);
}

void CSolverDataDock::on_m_pMassFractionCutoffMax_editingFinished()
{
    EditCutoffRow(5);
}

// setText does not emit editingFinished, so filling the fields does not start an edit of the pair.
void CSolverDataDock::RefreshCutoffPage(const CSolver &solver)
{
    for (const SCutoffRow &row : CutoffRows(*m_pForm)) {
        const QPointF limits = solver.GetCutoff(row.index);
        row.minimum->setText(BlankAt(limits.x(), kUnset));
        row.maximum->setText(BlankAt(limits.y(), kUnset));
    }
}
