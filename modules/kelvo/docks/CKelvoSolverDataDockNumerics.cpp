// The solver dock's numerical scheme, turbulence, steps and CFL pages.
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"

#include "ui_CKelvoSolverDataDock.h"

#include <initializer_list>

namespace
{
// The row whose code equals the value, -1 for none.
int RowOfCode(const QVector<int> &codes, qint64 value)
{
    // A miss gives -1, which setCurrentIndex takes as no selection, so an unknown code shows a
    // blank combo box and not a wrong row.
    return int(codes.indexOf(int(value)));
}
} // namespace

// Enables the fields that suit the time marching code. Code 0 leaves only the iteration count,
// code 1 allows both steps and iterations, and code 2 allows steps and the explicit stages but no
// iterations. The argument is a code, not a combo row.
void CKelvoSolverDataDock::ApplyTimeMarchingRule(qint64 code)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    // The element type is spelled out because labels and editors have different pointer types,
    // from which a braced list could not deduce one.
    for (QWidget *w : std::initializer_list<QWidget *>{f.m_pStepsT, f.m_pStepsE, f.m_pTimeStepT, f.m_pTimeStepE})
        w->setEnabled(code != 0);
    f.m_pIterationT->setEnabled(code != 2);
    f.m_pIterationE->setEnabled(code != 2);
    f.m_pExplicitMultiStageT->setEnabled(code == 2);
    f.m_pExplicitMultiStageCB->setEnabled(code == 2);
}

// Swaps the implicit and explicit stage selectors, so exactly one pair is unhidden: explicit for
// row 2, implicit for other rows, including -1. Sweeps can be edited for row 1 only. Whether the
// explicit pair is enabled is decided separately by ApplyTimeMarchingRule.
void CKelvoSolverDataDock::ApplyMethodRule(int row)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    f.m_pImplicitMultiStageT->setVisible(row != 2);
    f.m_pImplicitMultiStageCB->setVisible(row != 2);
    f.m_pExplicitMultiStageT->setVisible(row == 2);
    f.m_pExplicitMultiStageCB->setVisible(row == 2);
    f.m_pSweepsT->setEnabled(row == 1);
    f.m_pSweepsE->setEnabled(row == 1);
}

// Opens the CFL schedule for editing only on row 3, the custom choice. Rows 0 to 2 and an empty
// selection (-1) lock it, though ShowEffectiveCfl still fills in the values.
void CKelvoSolverDataDock::ApplyCflPresetRule(int row)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    for (QWidget *w : std::initializer_list<QWidget *>{
             f.m_pMFCFLT, f.m_pTurbCFLT, f.m_pInitialMFCFLT, f.m_pInitialMFCFLE, f.m_pInitialTurbCFLT,
             f.m_pInitialTurbCFLE, f.m_pFinalMFCFLT, f.m_pFinalMFCFLE, f.m_pFinalTurbCFLT, f.m_pFinalTurbCFLE,
             f.m_pMFCFLGrowthMethodT, f.m_pMFCFLGrowthMethodCB, f.m_pTurbCFLGrowthMethodT, f.m_pTurbCFLGrowthMethodCB,
             f.m_pMFCFLGrowthStepsT, f.m_pMFCFLGrowthStepsE, f.m_pTurbCFLGrowthStepsT, f.m_pTurbCFLGrowthStepsE,
             f.m_pTimeStepReductionT})
        w->setEnabled(row == 3);
    // This editor is hidden outside the custom row, while its label above is merely disabled.
    f.m_pTimeStepReductionE->setVisible(row == 3);
}

// Shows the schedule through the solver's getters instead of reading the CFL keys here, so the
// fields show what those getters report for the current preset.
void CKelvoSolverDataDock::ShowEffectiveCfl(const CKelvoSolver &s)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    // Changing the combo and spin boxes emits signals whose slots write the custom CFL keys, so
    // the fill goes through ShowGuarded. The line edits would not need it, since setText does not
    // emit editingFinished.
    ShowGuarded([&] {
        f.m_pInitialMFCFLE->setText(FieldNumber(s.GetMFInitialCFL()));
        f.m_pFinalMFCFLE->setText(FieldNumber(s.GetFinalMeanFlowCfl()));
        f.m_pInitialTurbCFLE->setText(FieldNumber(s.GetTurbInitialCFL()));
        f.m_pFinalTurbCFLE->setText(FieldNumber(s.GetFinalTurbulenceCfl()));
        f.m_pMFCFLGrowthMethodCB->setCurrentIndex(int(s.GetMFGrowthMethod()));
        f.m_pTurbCFLGrowthMethodCB->setCurrentIndex(int(s.GetTurbGrowthMethod()));
        f.m_pMFCFLGrowthStepsE->setValue(int(s.GetMFGrowthSteps()));
        f.m_pTurbCFLGrowthStepsE->setValue(int(s.GetTurbGrowthSteps()));
    });
}

// Copies the solver's settings into the form. The defaults given to the getters must match those
// in the slots that store the same keys, for example 10 for Numerical.Sweeps and 0.6 for
// Numerical.Relaxation; otherwise an absent key would be shown as one value and stored against
// another.
void CKelvoSolverDataDock::RefreshNumerics(const CKelvoSolver &s)
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    const qint64 marching = s.GetTimeMarching();
    f.m_pTimeMarchingCB->setCurrentIndex(RowOfCode(CodeListZeroToTwo(), marching));
    // Called directly because Qt emits currentIndexChanged only when the index really changes;
    // refreshing with the same row would otherwise leave the enabled states stale. The method and
    // CFL preset rules below are called for the same reason.
    ApplyTimeMarchingRule(marching);
    f.m_pMethodCB->setCurrentIndex(int(s.GetInt("Numerical.Method", 0)));
    ApplyMethodRule(f.m_pMethodCB->currentIndex());
    f.m_pImplicitMultiStageCB->setCurrentIndex(int(s.GetInt("Numerical.ImplicitMultiStage", 0)));
    f.m_pExplicitMultiStageCB->setCurrentIndex(int(s.GetExplicitMultiStage()));
    f.m_pSpatialOrderCB->setCurrentIndex(int(s.GetInt("Numerical.SpatialOrder", 1)));
    ApplySpatialOrderRule();
    f.m_pLimiterCB->setCurrentIndex(int(s.GetLimiter()));
    const qint64 parameter = s.GetLimiterParameter();
    // The unset marker is shown as an empty field, so the user never sees the marker number
    // itself.
    f.m_pLimiterParameterE->setText(parameter == qint64(kUnsetFieldValue) ? QString() : QString::number(parameter));
    f.m_pConvectionFluxCB->setCurrentIndex(int(s.GetInt("Numerical.ConvectionFlux", 0)));
    f.m_pConvectionJacobianCB->setCurrentIndex(int(s.GetInt("Numerical.ConvectionJacobian", 0)));
    f.m_pCellGradientEstimationCB->setCurrentIndex(int(s.GetInt("Numerical.CellGradientEstimation", 0)));
    f.m_pFaceGradientEstimationCB->setCurrentIndex(int(s.GetInt("Numerical.FaceGradientEstimation", 0)));
    f.m_pUnderRelaxationE->setValue(s.GetDouble("Numerical.Relaxation", 0.6));
    f.m_pSweepsE->setValue(int(s.GetInt("Numerical.Sweeps", 10)));
    f.m_pWallDistanceEstimationCB->setCurrentIndex(int(s.GetInt("Numerical.WallDistanceEstimation", 0)));
    f.m_pTurbModelCB->setCurrentIndex(int(s.GetInt("Turb.Model", 0)));
    f.m_pWallFuncCB->setCurrentIndex(RowOfCode(KelvoWallFunctionCodes(), s.GetInt("Turb.WallFunction", 0)));
    f.m_pTurbOrderCB->setCurrentIndex(int(s.GetInt("Turb.Order", 2)));
    f.m_pTurbViscosityE->setText(UnsetFieldNumber(s.GetDouble("Turb.ViscosityRatio", kUnsetFieldValue)));
    f.m_pTurbIntensityE->setValue(int(s.GetInt("Turb.Intensity", 1)));
    f.m_pStepsE->setValue(int(s.GetStepCount()));
    f.m_pTimeStepE->setText(FieldNumber(s.GetTimeStep()));
    f.m_pIterationE->setValue(int(s.GetInt("Steps.IterationCount", 5000)));
    f.m_pSaveEveryE->setValue(int(s.GetInt("Steps.SaveCheckPointEvery", 200)));
    f.m_pSaveDirectoryE->setText(s.GetString("Steps.SaveDirectory", QString()));
    const bool useDrop = s.GetBool("Steps.UseResConverge", true);
    f.m_pNSResDropT->setChecked(useDrop);
    f.m_pNSResDropE->setEnabled(useDrop);
    f.m_pNSResDropE->setValue(s.GetResConverge());
    f.m_pKineticsTimeSplitCB->setChecked(s.GetBool("Kinetics.TimeSplit", false));
    const qint64 preset = s.GetCflPreset();
    // Only presets 0 to 3 have a row. A value of 7, say, becomes -1, which clears the combo box
    // and makes the rule below lock the custom fields.
    f.m_pCFLPresetCB->setCurrentIndex(preset >= 0 && preset <= 3 ? int(preset) : -1);
    ApplyCflPresetRule(f.m_pCFLPresetCB->currentIndex());
    ShowEffectiveCfl(s);
    f.m_pTimeStepReductionE->setValue(int(s.GetInt("CFL.TimeStepReduction", 4)));
}

// Adjusts the enabled fields even during a refresh, but changes the solver only on a user's
// choice. A user's change also resets the explicit stage setting: to 1 for code 2, to -1 for the
// others.
void CKelvoSolverDataDock::on_m_pTimeMarchingCB_currentIndexChanged(int row)
{
    if (row < 0)
        return;
    const qint64 code = KelvoCodeAtRow(CodeListZeroToTwo(), row, 0);
    ApplyTimeMarchingRule(code);
    if (m_bRefreshing)
        return;
    Edit([&](CKelvoSolver &s) {
        // Moving this combo box can run its own slot in the middle of the edit. The solver's
        // setter is therefore called after each move, so that the value written here is the last
        // one.
        m_pForm->m_pExplicitMultiStageCB->setCurrentIndex(-1);
        s.SetExplicitMultiStage(-1);
        if (code == 2) {
            m_pForm->m_pExplicitMultiStageCB->setCurrentIndex(1);
            s.SetExplicitMultiStage(1);
        }
        s.SetInt("Numerical.TimeMarching", code, 0);
    });
}

void CKelvoSolverDataDock::on_m_pMethodCB_currentIndexChanged(int row)
{
    ApplyMethodRule(row);
    StoreComboCode(row, CodeListZeroToTwo(), "Numerical.Method", 0);
}

void CKelvoSolverDataDock::on_m_pImplicitMultiStageCB_currentIndexChanged(int row)
{
    StoreComboCode(row, CodeListZeroToThree(), "Numerical.ImplicitMultiStage", 0);
}

void CKelvoSolverDataDock::on_m_pExplicitMultiStageCB_currentIndexChanged(int row)
{
    // The first explicit stage code has no row, so mid(1) drops it: row 0 takes the list's second
    // code and row 1 its third.
    StoreComboCode(row, KelvoExplicitStageCodes().mid(1), "Numerical.ExplicitMultiStage", -1);
}

void CKelvoSolverDataDock::on_m_pSpatialOrderCB_currentIndexChanged(int row)
{
    StoreComboCode(row, CodeListZeroOne(), "Numerical.SpatialOrder", 1);
    // Must follow the store, because the rule reads the solver's settings and not the combo box.
    ApplySpatialOrderRule();
}

// Enables the limiter parameter when the solver's WritesLimiter says so. It finds the simulation
// itself, and without one the field is disabled.
void CKelvoSolverDataDock::ApplySpatialOrderRule()
{
    const CKelvoSimulation *simulation = FindKelvoSimulation();
    const bool limited = simulation && simulation->GetSolverSettings().WritesLimiter();
    m_pForm->m_pLimiterParameterT->setEnabled(limited);
    m_pForm->m_pLimiterParameterE->setEnabled(limited);
}

void CKelvoSolverDataDock::on_m_pLimiterCB_currentIndexChanged(int row)
{
    StoreComboCode(row, CodeListZeroToThree(), "Numerical.Limiter", 0);
}

// Stores the number only outside a refresh, when the field is storable and its text reads as an
// integer. Otherwise the stored value stays as it was.
void CKelvoSolverDataDock::on_m_pLimiterParameterE_editingFinished()
{
    qint64 value = 0;
    if (!m_bRefreshing && FieldStorable(m_pForm->m_pLimiterParameterE) &&
        ReadIntFieldText(m_pForm->m_pLimiterParameterE->text(), value))
        StoreInt("Numerical.LimiterParameter", value, qint64(kUnsetFieldValue));
}

void CKelvoSolverDataDock::on_m_pConvectionFluxCB_currentIndexChanged(int row)
{
    if (row >= 0)
        StoreInt("Numerical.ConvectionFlux", row, 0);
}

void CKelvoSolverDataDock::on_m_pConvectionJacobianCB_currentIndexChanged(int row)
{
    if (row >= 0)
        StoreInt("Numerical.ConvectionJacobian", row, 0);
}

void CKelvoSolverDataDock::on_m_pCellGradientEstimationCB_currentIndexChanged(int row)
{
    StoreComboCode(row, CodeListZeroToFour(), "Numerical.CellGradientEstimation", 0);
}

void CKelvoSolverDataDock::on_m_pFaceGradientEstimationCB_currentIndexChanged(int row)
{
    StoreComboCode(row, CodeListZeroToTwo(), "Numerical.FaceGradientEstimation", 0);
}

void CKelvoSolverDataDock::on_m_pUnderRelaxationE_valueChanged(double value)
{
    if (!m_bRefreshing)
        Edit([&](CKelvoSolver &s) { s.SetDouble("Numerical.Relaxation", value, 0.6); });
}

void CKelvoSolverDataDock::on_m_pSweepsE_valueChanged(int value)
{
    StoreInt("Numerical.Sweeps", value, 10);
}

void CKelvoSolverDataDock::on_m_pWallDistanceEstimationCB_currentIndexChanged(int row)
{
    StoreComboCode(row, CodeListZeroToTwo(), "Numerical.WallDistanceEstimation", 0);
}

void CKelvoSolverDataDock::on_m_pTurbModelCB_currentIndexChanged(int row)
{
    StoreComboCode(row, CodeListZeroToTwo(), "Turb.Model", 0);
}

void CKelvoSolverDataDock::on_m_pWallFuncCB_currentIndexChanged(int row)
{
    // Wall function codes come from their own list, so a row need not equal its code.
    // RefreshNumerics does the reverse lookup in the same list with RowOfCode.
    StoreComboCode(row, KelvoWallFunctionCodes(), "Turb.WallFunction", 0);
}

void CKelvoSolverDataDock::on_m_pTurbOrderCB_currentIndexChanged(int row)
{
    StoreComboCode(row, CodeListZeroOne(), "Turb.Order", 2);
}

void CKelvoSolverDataDock::on_m_pTurbViscosityE_editingFinished()
{
    StoreRealField(m_pForm->m_pTurbViscosityE, "Turb.ViscosityRatio", kUnsetFieldValue, true);
}

void CKelvoSolverDataDock::on_m_pTurbIntensityE_valueChanged(int value)
{
    StoreInt("Turb.Intensity", value, 1);
}
void CKelvoSolverDataDock::on_m_pStepsE_valueChanged(int value)
{
    StoreInt("Steps.StepCount", value, 1000);
}

// Rejects unreadable or negative input without touching the solver: -0.5 is dropped, while 0
// passes the check.
void CKelvoSolverDataDock::on_m_pTimeStepE_editingFinished()
{
    double value = 0.0;
    if (m_bRefreshing || !FieldStorable(m_pForm->m_pTimeStepE) ||
        !ReadRealFieldText(m_pForm->m_pTimeStepE->text(), false, value) || value < 0.0)
        return;
    Edit([&](CKelvoSolver &s) { s.SetDouble("Steps.TimeStep", value, 0.1); });
}

void CKelvoSolverDataDock::on_m_pIterationE_valueChanged(int value)
{
    StoreInt("Steps.IterationCount", value, 5000);
}

void CKelvoSolverDataDock::on_m_pSaveEveryE_valueChanged(int value)
{
    StoreInt("Steps.SaveCheckPointEvery", value, 200);
}

void CKelvoSolverDataDock::on_m_pSaveDirectoryE_editingFinished()
{
    StoreString("Steps.SaveDirectory", m_pForm->m_pSaveDirectoryE->text(), QString());
}

// Handles clicked, which Qt emits for user clicks but not for setChecked, so the refresh needs no
// guard here. Without a simulation neither the setting nor the field's enabled state changes.
void CKelvoSolverDataDock::on_m_pNSResDropT_clicked(bool checked)
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (!simulation)
        return;
    Edit([&](CKelvoSolver &s) {
        // Compares with the effective value, where an absent key counts as true. Ticking the box
        // when nothing is stored therefore writes nothing.
        if (s.GetBool("Steps.UseResConverge", true) != checked)
            s.SetBool("Steps.UseResConverge", checked, true);
    });
    m_pForm->m_pNSResDropE->setEnabled(checked);
}

void CKelvoSolverDataDock::on_m_pNSResDropE_valueChanged(double value)
{
    if (!m_bRefreshing)
        Edit([&](CKelvoSolver &s) { s.SetDouble("Steps.ResConverge", value, kUnsetFieldValue); });
}

// Locks or unlocks the custom fields for any row, including -1, then stores the preset only for a
// real row outside a refresh.
void CKelvoSolverDataDock::on_m_pCFLPresetCB_currentIndexChanged(int row)
{
    ApplyCflPresetRule(row);
    if (m_bRefreshing || row < 0)
        return;
    // The preset's schedule is shown, not stored: the custom values stay.
    Edit([&](CKelvoSolver &s) {
        // The preset must be set before ShowEffectiveCfl, whose getters would otherwise still
        // describe the previous one.
        s.SetInt("CFL.Preset", row, 1);
        ShowEffectiveCfl(s);
    });
}

void CKelvoSolverDataDock::on_m_pInitialMFCFLE_editingFinished()
{
    StoreRealField(m_pForm->m_pInitialMFCFLE, "CFL.MFInitialCFL", 1.0, false);
}

void CKelvoSolverDataDock::on_m_pFinalMFCFLE_editingFinished()
{
    StoreRealField(m_pForm->m_pFinalMFCFLE, "CFL.MFFinalCFL", 50.0, false);
}

void CKelvoSolverDataDock::on_m_pMFCFLGrowthMethodCB_currentIndexChanged(int row)
{
    // The row itself is the stored code, matching ShowEffectiveCfl, which uses the value as an
    // index. The check keeps the -1 of a cleared combo box out of the settings.
    if (row >= 0)
        StoreInt("CFL.MFGrowthMethod", row, 1);
}

void CKelvoSolverDataDock::on_m_pMFCFLGrowthStepsE_valueChanged(int value)
{
    StoreInt("CFL.MFGrowthSteps", value, 50);
}

void CKelvoSolverDataDock::on_m_pInitialTurbCFLE_editingFinished()
{
    StoreRealField(m_pForm->m_pInitialTurbCFLE, "CFL.TurbInitialCFL", 1.0, false);
}

void CKelvoSolverDataDock::on_m_pFinalTurbCFLE_editingFinished()
{
    StoreRealField(m_pForm->m_pFinalTurbCFLE, "CFL.TurbFinalCFL", 50.0, false);
}

void CKelvoSolverDataDock::on_m_pTurbCFLGrowthMethodCB_currentIndexChanged(int row)
{
    if (row >= 0)
        StoreInt("CFL.TurbGrowthMethod", row, 1);
}

void CKelvoSolverDataDock::on_m_pTurbCFLGrowthStepsE_valueChanged(int value)
{
    StoreInt("CFL.TurbGrowthSteps", value, 50);
}

void CKelvoSolverDataDock::on_m_pTimeStepReductionE_valueChanged(int value)
{
    // Unlike the rest of the CFL fields, this one is filled by RefreshNumerics straight from its
    // key, so the default 4 must agree there.
    StoreInt("CFL.TimeStepReduction", value, 4);
}
