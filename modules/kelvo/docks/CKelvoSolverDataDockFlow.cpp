// The solver dock's flow condition, physical model and reference pages.
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"

#include "ui_CKelvoSolverDataDock.h"

#include <initializer_list>

namespace
{
// Moves the flow, physics and reference settings between the solver pack and the form. On a
// refresh, the two Refresh methods read the pack, fill the widgets and, for choices that lay out
// other widgets, run an Apply rule. On a user action a slot goes the other way: it runs the rule,
// if its choice has one, and stores the value under the key the refresh reads. Both directions
// meet in m_bRefreshing, which has to be set during a refresh because changing a combo row or spin
// box value from code fires the same slots as the user does.
void SetVisible(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *w : widgets)
        w->setVisible(visible);
}

void SetEnabled(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

// An acceleration field shows nothing while its component is unset.
QString AccelerationText(double value)
{
    // RefreshFlowAndPhysics passes -1.0 as the default for an absent component, and
    // StoreAcceleration writes kUnsetFieldValue for text it cannot read, so both show as an empty
    // field.
    return value == -1.0 || value == kUnsetFieldValue ? QString() : FieldNumber(value);
}
} // namespace

// Row 0 shows the Mach number and rows 1 and 2 the velocity, each with the two angles; row 3 shows
// the U, V and W fields instead. Row -1, a combo without a selection, matches none of the tests
// and hides them all.
void CKelvoSolverDataDock::ApplyFlowEntryRule(int row)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    SetVisible({f.m_pMachT, f.m_pMachE}, row == 0);
    SetVisible({f.m_pVelocityT, f.m_pVelocityE}, row == 1 || row == 2);
    SetVisible({f.m_pAlphaT, f.m_pAlphaE, f.m_pBetaT, f.m_pBetaE}, row >= 0 && row <= 2);
    SetVisible({f.m_pUT, f.m_pUE, f.m_pVT, f.m_pVE, f.m_pWT, f.m_pWE}, row == 3);
}

// Keeps the two boxes opposite and opens one group of fields at a time. Both boxes are set on each
// call, so a click that clears the one already ticked is undone. setChecked does not emit clicked,
// so the slots of the boxes are not entered again.
void CKelvoSolverDataDock::ApplyPressureRule(bool useIsa)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    f.m_pPressureCB->setChecked(!useIsa);
    f.m_pISACB->setChecked(useIsa);
    SetEnabled({f.m_pPressureT, f.m_pPressureE, f.m_pTemperatureT, f.m_pTemperatureE}, !useIsa);
    SetEnabled({f.m_pHeightT, f.m_pHeightE, f.m_pAtmosphereT, f.m_pAtmosphereE}, useIsa);
}

// Code 1 shows the table widgets and hides the viscous model, code 2 shows the kinetics widgets,
// and any other code, such as 0, disables MultiComponentGas. Both convection lists are rebuilt as
// well, with the names for a real gas under codes 1 and 2.
void CKelvoSolverDataDock::ApplyEosRule(qint64 eos)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    const bool realGas = eos == 1 || eos == 2;
    f.MultiComponentGas->setEnabled(realGas);
    SetVisible({f.label, f.m_pViscousModelCB}, eos != 1);
    SetEnabled({f.m_pCanteraDBFileT, f.m_pCanteraDBFileE, f.m_pCanteraDBFileB}, realGas);
    SetVisible({f.m_pTovanDBPathT_2, f.m_pTablePathE, f.m_pTablePathB, f.m_pTabulateCB, f.m_pTabulationResolutionT_2,
                f.m_pDistributionTypeCB},
               eos == 1);
    // Only enabling is decided here. Whether the range widgets are visible follows the
    // create-table setting through ApplyCreateTableRule, so they can be visible and still
    // disabled.
    EnableTableRanges(eos == 1);
    SetVisible({f.m_pKineticsModelT, f.m_pKineticsModelCB}, eos == 2);
    // A named initializer_list keeps its array alive to the end of the block, so both calls below
    // can walk the same widgets.
    const std::initializer_list<QWidget *> kinetics = {f.m_pReactionDatabaseT, f.m_pReactionDatabaseE,
                                                       f.m_pReactionDatabaseB, f.m_pKineticsTimeSplitCB,
                                                       f.m_pReverseReactionsT, f.m_pReverseReactionsCB};
    SetVisible(kinetics, eos == 2);
    SetEnabled(kinetics, eos == 2);
    // Clearing a filled combo moves its row to -1, and adding items to the empty one selects row
    // 0, so the slots of both convection combos run from here. The former rows are lost: a refresh
    // has to select the stored convection rows after this rule.
    f.m_pConvectionFluxCB->clear();
    f.m_pConvectionFluxCB->addItems(KelvoConvectionFluxNames(!realGas));
    f.m_pConvectionJacobianCB->clear();
    f.m_pConvectionJacobianCB->addItems(KelvoConvectionJacobianNames(!realGas));
}

void CKelvoSolverDataDock::ApplyFlowRegimeRule(int row)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    f.m_pTurbulenceModelPage->setEnabled(row == 2);
    f.m_pWallDistanceEstimationCB->setEnabled(row == 2);
    // Outside row 2 the wall distance choice falls back to row 0. If that changes the row, the
    // combo's own slot runs too. Returning to row 2 enables the combo again but does not bring the
    // earlier choice back.
    if (row != 2)
        f.m_pWallDistanceEstimationCB->setCurrentIndex(0);
}

// The caller has to hold m_bRefreshing, since setCurrentIndex and setValue emit the signals whose
// slots store. The line edits need no guard, as setText does not emit editingFinished.
void CKelvoSolverDataDock::RefreshFlowAndPhysics(const CKelvoSolver &s)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    f.m_pFlowEntryCB->setCurrentIndex(int(s.GetInt("Flow.Entry", 0)));
    // setCurrentIndex emits nothing when the row stays the same, so the rule is run directly;
    // otherwise the layout could stay as it was before the refresh.
    ApplyFlowEntryRule(f.m_pFlowEntryCB->currentIndex());
    f.m_pMachE->setText(FieldNumber(s.GetDouble("Flow.Mach", 0.4)));
    f.m_pVelocityE->setText(FieldNumber(s.GetDouble("Flow.Velocity", 0.0)));
    f.m_pAlphaE->setText(FieldNumber(s.GetDouble("Flow.Alpha", 0.0)));
    f.m_pBetaE->setText(FieldNumber(s.GetDouble("Flow.Beta", 0.0)));
    f.m_pUE->setText(FieldNumber(s.GetDouble("Flow.U", 0.0)));
    f.m_pVE->setText(FieldNumber(s.GetDouble("Flow.V", 0.0)));
    f.m_pWE->setText(FieldNumber(s.GetDouble("Flow.W", 0.0)));
    f.m_pPressureE->setText(FieldNumber(s.GetDouble("Flow.Pressure", 101325.0)));
    f.m_pTemperatureE->setText(FieldNumber(s.GetDouble("Flow.Temperature", 288.0)));
    f.m_pHeightE->setText(FieldNumber(s.GetDouble("Flow.Height", 0.0)));
    f.m_pAtmosphereE->setValue(int(s.GetInt("Flow.ISA", 0)));
    ApplyPressureRule(s.GetBool("Flow.UseISA", false));

    const qint64 eos = s.GetEos();
    // The code serves directly as the row, so CodeListZeroToTwo has to keep its codes in the
    // combo's row order.
    f.m_pEOSCB->setCurrentIndex(int(eos));
    ApplyEosRule(eos);
    f.m_pFlowRegimeCB->setCurrentIndex(int(s.GetInt("Physical.FlowRegime", 2)));
    ApplyFlowRegimeRule(f.m_pFlowRegimeCB->currentIndex());
    f.m_pLowMachCB->setCurrentIndex(s.GetBool("Physical.IsLowMach", false) ? 1 : 0);
    f.m_pExternalAccelerationXE->setText(AccelerationText(s.GetDouble("Physical.ExternalAccelerationX", -1.0)));
    f.m_pExternalAccelerationYE->setText(AccelerationText(s.GetDouble("Physical.ExternalAccelerationY", -1.0)));
    f.m_pExternalAccelerationZE->setText(AccelerationText(s.GetDouble("Physical.ExternalAccelerationZ", -1.0)));
}

void CKelvoSolverDataDock::RefreshReferences(const CKelvoSolver &s)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    f.m_pRefLengthE->setText(UnsetFieldNumber(s.GetRefLength()));
    f.m_pRefAreaE->setText(UnsetFieldNumber(s.GetRefArea()));
    f.m_pRefVelocityE->setText(UnsetFieldNumber(s.GetRefVelocity()));
    f.m_pRefMomentsLengthE->setText(VectorFieldText(s.GetRefMomentLength()));
    f.m_pRefMomentsPointE->setText(VectorFieldText(s.GetRefMomentPoint()));
}

// The layout follows the row even during a refresh; only the store is held back then, inside
// StoreInt.
void CKelvoSolverDataDock::on_m_pFlowEntryCB_currentIndexChanged(int row)
{
    ApplyFlowEntryRule(row);
    if (row >= 0)
        StoreInt("Flow.Entry", row, 0);
}

// The 0.4 is the default RefreshFlowAndPhysics reads with. Keys and defaults in these slots have
// to stay in step with that method, or a field could show one default while the store assumes
// another.
void CKelvoSolverDataDock::on_m_pMachE_editingFinished()
{
    StoreRealField(m_pForm->m_pMachE, "Flow.Mach", 0.4, false);
}

void CKelvoSolverDataDock::on_m_pVelocityE_editingFinished()
{
    StoreRealField(m_pForm->m_pVelocityE, "Flow.Velocity", 0.0, false);
}

void CKelvoSolverDataDock::on_m_pAlphaE_editingFinished()
{
    StoreRealField(m_pForm->m_pAlphaE, "Flow.Alpha", 0.0, false);
}

void CKelvoSolverDataDock::on_m_pBetaE_editingFinished()
{
    StoreRealField(m_pForm->m_pBetaE, "Flow.Beta", 0.0, false);
}
void CKelvoSolverDataDock::on_m_pUE_editingFinished()
{
    StoreRealField(m_pForm->m_pUE, "Flow.U", 0.0, false);
}
void CKelvoSolverDataDock::on_m_pVE_editingFinished()
{
    StoreRealField(m_pForm->m_pVE, "Flow.V", 0.0, false);
}
void CKelvoSolverDataDock::on_m_pWE_editingFinished()
{
    StoreRealField(m_pForm->m_pWE, "Flow.W", 0.0, false);
}

void CKelvoSolverDataDock::on_m_pPressureE_editingFinished()
{
    StoreRealField(m_pForm->m_pPressureE, "Flow.Pressure", 101325.0, false);
}

void CKelvoSolverDataDock::on_m_pTemperatureE_editingFinished()
{
    StoreRealField(m_pForm->m_pTemperatureE, "Flow.Temperature", 288.0, false);
}

void CKelvoSolverDataDock::on_m_pHeightE_editingFinished()
{
    StoreRealField(m_pForm->m_pHeightE, "Flow.Height", 0.0, false);
}

void CKelvoSolverDataDock::on_m_pAtmosphereE_valueChanged(int value)
{
    StoreInt("Flow.ISA", value, 0);
}

// Value and default are both false here: this box stands for the default state of Flow.UseISA.
void CKelvoSolverDataDock::on_m_pPressureCB_clicked()
{
    ApplyPressureRule(false);
    StoreBool("Flow.UseISA", false, false);
}

void CKelvoSolverDataDock::on_m_pISACB_clicked()
{
    ApplyPressureRule(true);
    StoreBool("Flow.UseISA", true, false);
}

void CKelvoSolverDataDock::on_m_pEOSCB_currentIndexChanged(int row)
{
    if (row < 0)
        return;
    const qint64 eos = KelvoCodeAtRow(CodeListZeroToTwo(), row, 0);
    // The equation of state and the flux rows its lists reset are one step.
    if (m_bRefreshing || !Edit([&](CKelvoSolver &s) {
            // The convection slots that the rule sets off store into this same edit. The rule runs
            // once on each path: here, or below when a refresh is on or Edit finds no simulation
            // and does nothing.
            s.SetInt("Physical.EOS", eos, 0);
            ApplyEosRule(eos);
        }))
        ApplyEosRule(eos);
}

void CKelvoSolverDataDock::on_m_pFlowRegimeCB_currentIndexChanged(int row)
{
    // The rule sits inside the edit so that a wall distance reset it causes is undone together
    // with the regime. During a refresh or for row -1 no edit is tried and the rule is applied
    // alone.
    if (m_bRefreshing || row < 0 || !Edit([&](CKelvoSolver &s) {
            ApplyFlowRegimeRule(row);
            s.SetInt("Physical.FlowRegime", row, 2);
        }))
        ApplyFlowRegimeRule(row);
}

void CKelvoSolverDataDock::on_m_pLowMachCB_currentIndexChanged(int row)
{
    if (row >= 0)
        StoreBool("Physical.IsLowMach", row == 1, false);
}

// Unlike StoreRealField, this does not keep the stored value when the text cannot be read: the
// component becomes unset. Typing 9.81 stores 9.81, while "abc" stores kUnsetFieldValue and the
// next refresh shows an empty field.
void CKelvoSolverDataDock::StoreAcceleration(const QLineEdit *field, const QString &key)
{
    if (m_bRefreshing)
        return;
    double value = kUnsetFieldValue;
    if (!ReadRealFieldText(field->text(), false, value))
        value = kUnsetFieldValue;
    Edit([&](CKelvoSolver &s) { s.SetDouble(key, value, -1.0); });
}

void CKelvoSolverDataDock::on_m_pExternalAccelerationXE_editingFinished()
{
    StoreAcceleration(m_pForm->m_pExternalAccelerationXE, "Physical.ExternalAccelerationX");
}

void CKelvoSolverDataDock::on_m_pExternalAccelerationYE_editingFinished()
{
    StoreAcceleration(m_pForm->m_pExternalAccelerationYE, "Physical.ExternalAccelerationY");
}

void CKelvoSolverDataDock::on_m_pExternalAccelerationZE_editingFinished()
{
    StoreAcceleration(m_pForm->m_pExternalAccelerationZE, "Physical.ExternalAccelerationZ");
}

// Passing true lets an emptied reference field go back to unset. The flow fields above pass false
// and keep their stored value when emptied.
void CKelvoSolverDataDock::on_m_pRefLengthE_editingFinished()
{
    StoreRealField(m_pForm->m_pRefLengthE, "Ref.Length", kUnsetFieldValue, true);
}

void CKelvoSolverDataDock::on_m_pRefAreaE_editingFinished()
{
    StoreRealField(m_pForm->m_pRefAreaE, "Ref.Area", kUnsetFieldValue, true);
}

void CKelvoSolverDataDock::on_m_pRefVelocityE_editingFinished()
{
    StoreRealField(m_pForm->m_pRefVelocityE, "Ref.Velocity", kUnsetFieldValue, true);
}

void CKelvoSolverDataDock::on_m_pRefMomentsLengthE_editingFinished()
{
    StoreVectorField(m_pForm->m_pRefMomentsLengthE, "Ref.MomentLength");
}

void CKelvoSolverDataDock::on_m_pRefMomentsPointE_editingFinished()
{
    StoreVectorField(m_pForm->m_pRefMomentsPointE, "Ref.MomentPoint");
}
