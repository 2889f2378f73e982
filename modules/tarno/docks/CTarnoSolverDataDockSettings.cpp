// The solver dock's handlers that store one setting each.
#include "modules/tarno/docks/CTarnoSolverDataDock.h"

#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/tarno/docks/CTarnoSolverDataDockUi.h"
#include "modules/tarno/model/CTarnoSolver.h"
#include "modules/tarno/model/TarnoVocabulary.h"

// Common path of the real number fields: nothing is stored during a refresh or when the text fails
// the checks, so the last good value stays. unsetAllowed tells whether the field may be left
// without a value. The default should equal the one readers of the key use, or an entry that was
// never stored would mean different things to them.
void CTarnoSolverDataDock::StoreReal(const QLineEdit *field, const QString &key, double defaultValue, bool unsetAllowed)
{
    double value = 0.0;
    if (m_bRefreshing || !FieldStorable(field) || !ReadRealFieldText(field->text(), unsetAllowed, value))
        return;
    Edit([&](CTarnoSolver &s) { s.SetDouble(key, value, defaultValue); });
}

// Works as StoreReal does for whole numbers, but has no switch for an unset field. Unreadable text
// leaves the stored number alone.
void CTarnoSolverDataDock::StoreInteger(const QLineEdit *field, const QString &key)
{
    qint64 value = 0;
    if (m_bRefreshing || !FieldStorable(field) || !ReadIntFieldText(field->text(), value))
        return;
    Edit([&](CTarnoSolver &s) { s.SetInt(key, value, 999999); });
}

// Takes any text, the empty one included. For the keys stored through here, the input file writer
// treats empty text as not given: it drops the line or uses its own default.
void CTarnoSolverDataDock::StoreText(const QLineEdit *field, const QString &key)
{
    if (!m_bRefreshing)
        Edit([&](CTarnoSolver &s) { s.SetString(key, field->text(), QString()); });
}

// The value comes with the signal and needs no check of its text. The refresh test is essential,
// because setting a spin box or combo from code raises the same signal as the user does. Combo
// handlers use this function too.
void CTarnoSolverDataDock::StoreSpin(const QString &key, qint64 value, qint64 defaultValue)
{
    if (!m_bRefreshing)
        Edit([&](CTarnoSolver &s) { s.SetInt(key, value, defaultValue); });
}

// One field holds all three components, and they are stored together or not at all. The default is
// a vector with every component unset.
void CTarnoSolverDataDock::StoreVector(const QLineEdit *field, const QString &key)
{
    DVector3D value;
    if (m_bRefreshing || !FieldStorable(field) || !ReadVectorFieldText(field->text(), value))
        return;
    Edit([&](CTarnoSolver &s) {
        s.SetDVector3D(key, value, DVector3D::Set(kUnsetFieldValue, kUnsetFieldValue, kUnsetFieldValue));
    });
}

void CTarnoSolverDataDock::on_m_pPressureE_editingFinished()
{
    // A pressure is required, so the unset text is refused. The input file writer falls back on
    // the same 101325 when nothing is stored.
    StoreReal(m_pForm->m_pPressureE, "Flow.Pressure", 101325, false);
}

void CTarnoSolverDataDock::on_m_pTemperatureE_editingFinished()
{
    StoreReal(m_pForm->m_pTemperatureE, "Flow.Temperature", 288, false);
}

void CTarnoSolverDataDock::on_m_pEOSCB_currentIndexChanged(int row)
{
    // Stores the code listed for the row, not the row itself. The bounds test also covers the -1
    // that an emptied combo reports.
    if (row >= 0 && row < TarnoEOSCodes().size())
        StoreSpin("Physical.EOS", TarnoEOSCodes().at(row), 0);
}

void CTarnoSolverDataDock::on_m_pMethodCB_currentIndexChanged(int row)
{
    // Here the row is the stored value. Row 0 makes the input file writer add the Krylov section,
    // and row 1 makes it write an explicit method.
    if (row >= 0)
        StoreSpin("Numerical.Method", row, 0);
}

void CTarnoSolverDataDock::on_m_pUnderRelaxationE_textEdited()
{
    StoreReal(m_pForm->m_pUnderRelaxationE, "Numerical.Relaxation", kUnsetFieldValue, true);
}

// Defines the four handlers of one equation system. field is the start of its widget names, system
// its part of the pack key, and iter the word its iteration widget uses. system must be a string
// literal, as it is joined to its neighbours at compile time. The key endings, "KspTyp" among
// them, must match those that the input file writer reads.
#define TARNO_SYSTEM_HANDLERS(field, system, iter)                                                                     \
    void CTarnoSolverDataDock::on_##field##RtolE_textEdited()                                                          \
    {                                                                                                                  \
        StoreReal(m_pForm->field##RtolE, "Numerical." system ".Rtol", kUnsetFieldValue, true);                         \
    }                                                                                                                  \
    void CTarnoSolverDataDock::on_##field##iter##E_textEdited()                                                        \
    {                                                                                                                  \
        StoreReal(m_pForm->field##iter##E, "Numerical." system ".MaxIter", kUnsetFieldValue, true);                    \
    }                                                                                                                  \
    void CTarnoSolverDataDock::on_##field##KspTypeE_textEdited()                                                       \
    {                                                                                                                  \
        StoreText(m_pForm->field##KspTypeE, "Numerical." system ".KspTyp");                                            \
    }                                                                                                                  \
    void CTarnoSolverDataDock::on_##field##PcTypeE_textEdited()                                                        \
    {                                                                                                                  \
        StoreText(m_pForm->field##PcTypeE, "Numerical." system ".PcType");                                             \
    }

// Only the widget word differs between the systems, here Iter. This line defines
// on_m_pAblation_energy_eqIterE_textEdited, which stores "Numerical.Ablation_energy_eq.MaxIter",
// and the key ends in MaxIter for the other systems too.
TARNO_SYSTEM_HANDLERS(m_pAblation_energy_eq, "Ablation_energy_eq", Iter)
TARNO_SYSTEM_HANDLERS(m_pablation_decomposition, "Ablation_decomposition", Max)
TARNO_SYSTEM_HANDLERS(m_pAblation_gas_typeI, "Ablation_gas_typeI", MaxIter)
TARNO_SYSTEM_HANDLERS(m_pAblation_grid_movement, "Ablation_grid_movement", MaxIter)
#undef TARNO_SYSTEM_HANDLERS

void CTarnoSolverDataDock::on_m_pKappaE_textEdited()
{
    // The three heat transfer entries are stored as whole numbers, and the input file writer puts
    // them in the energy equation's system only.
    StoreInteger(m_pForm->m_pKappaE, "HeatTransfer.Kappa");
}

void CTarnoSolverDataDock::on_m_pRcpE_textEdited()
{
    StoreInteger(m_pForm->m_pRcpE, "HeatTransfer.Rcp");
}

void CTarnoSolverDataDock::on_m_pVolSourceE_textEdited()
{
    StoreInteger(m_pForm->m_pVolSourceE, "HeatTransfer.VolSource");
}

void CTarnoSolverDataDock::on_m_pStepsE_valueChanged(int value)
{
    // The step count reaches the input file only when the time marching entry is 1.
    StoreSpin("Steps.StepCount", value, 1000);
}

// Does its own checks instead of calling StoreReal, because a negative time step must be refused
// as well. Zero is accepted, and 0.1 is also the input file writer's default.
void CTarnoSolverDataDock::on_m_pTimeStepE_editingFinished()
{
    double value = 0.0;
    if (m_bRefreshing || !FieldStorable(m_pForm->m_pTimeStepE) ||
        !ReadRealFieldText(m_pForm->m_pTimeStepE->text(), false, value) || value < 0)
        return;
    Edit([&](CTarnoSolver &s) { s.SetDouble("Steps.TimeStep", value, 0.1); });
}

void CTarnoSolverDataDock::on_m_pIterationE_valueChanged(int value)
{
    StoreSpin("Steps.IterationCount", value, 1000);
}

void CTarnoSolverDataDock::on_m_pSaveEveryE_valueChanged(int value)
{
    // The default of 200 is the one the input file writer uses for its save interval.
    StoreSpin("Steps.SaveCheckPointEvery", value, 200);
}

void CTarnoSolverDataDock::on_m_pSaveDirectoryE_editingFinished()
{
    // With an empty directory the input file gets "./save/".
    StoreText(m_pForm->m_pSaveDirectoryE, "Steps.SaveDirectory");
}

// The stored number is the size of the drop without a sign. The input file writer puts the minus
// in front, so 6 becomes -6.
void CTarnoSolverDataDock::on_m_pNSResDropE_valueChanged(double value)
{
    if (!m_bRefreshing)
        Edit([&](CTarnoSolver &s) { s.SetDouble("Steps.ResConverge", value, kUnsetFieldValue); });
}

void CTarnoSolverDataDock::on_m_pRefLengthE_editingFinished()
{
    StoreReal(m_pForm->m_pRefLengthE, "Ref.Length", kUnsetFieldValue, true);
}

void CTarnoSolverDataDock::on_m_pRefAreaE_editingFinished()
{
    StoreReal(m_pForm->m_pRefAreaE, "Ref.Area", kUnsetFieldValue, true);
}

void CTarnoSolverDataDock::on_m_pRefVelocityE_editingFinished()
{
    StoreReal(m_pForm->m_pRefVelocityE, "Ref.Velocity", kUnsetFieldValue, true);
}

void CTarnoSolverDataDock::on_m_pRefMomentsLengthE_editingFinished()
{
    // The three components sit in one field, so they can only be changed as a whole.
    StoreVector(m_pForm->m_pRefMomentsLengthE, "Ref.MomentLength");
}

void CTarnoSolverDataDock::on_m_pRefMomentsPointE_editingFinished()
{
    StoreVector(m_pForm->m_pRefMomentsPointE, "Ref.MomentPoint");
}
