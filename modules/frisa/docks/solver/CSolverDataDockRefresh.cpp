// The solver dock's refresh: the shown simulation's stored settings read back
// into the pages, one step per page, with the rules applied to the stored
// values. Nothing here writes the settings.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/simulation/ISimulation.h"
#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

using namespace SolverDockWidgets;

namespace
{
constexpr qint64 kSetupMode = 0;

// A box at its minimum shows its "Default" text for a value not set.
void ShowBoxValue(QDoubleSpinBox *box, double value)
{
    // The unset mark is compared exactly and never reaches the box as a number. Qt clamps a set
    // value to the box's range, so the minimum is reserved for "not set" and should not be a value
    // anyone means to enter.
    box->setValue(value == kUnset ? box->minimum() : value);
}
} // namespace

// Runs all page steps against one solver while m_bRefreshing is set, so that filling a widget does
// not count as an edit; EditPathField, for one, returns at once while the flag is up. Page access
// is decided before the steps and, for a simulation that is only shown, enforced again after them.
void CSolverDataDock::RefreshAll()
{
    ISimulation *simulation = Simulation();
    const CSolver *solver = Solver();
    // Both are needed: the mode and the read-only state come from the simulation, the values from
    // the solver. With either one absent the dock is emptied instead of keeping the former
    // simulation's tables.
    if (!simulation || !solver) {
        ClearWithoutSimulation();
        return;
    }
    CSolverDataDockForm &f = *m_pForm;
    // Undoes the disabling done by ClearWithoutSimulation, which would otherwise last after a
    // simulation is shown again.
    f.m_pToolBox->setEnabled(true);
    // Settings read back from a run for analysis are shown, not edited: the
    // simulation cannot be saved, so an edit would be lost without a word.
    const bool setup = simulation->GetMode() == kSetupMode && !CFrisaItemDock::IsReadOnly(*simulation);
    // A new page has to be added here as well as to the steps below, or it stays editable for a
    // simulation that is only shown.
    QWidget *const pages[] = {f.m_pExecution,       f.m_pFlowCondition, f.m_pNumericalScheme,
                              f.m_pTurbulenceModel, f.m_pMPG,           f.m_pChemistry,
                              f.m_pStepsIterations, f.m_pCutoff,        f.m_pCFL,
                              f.m_pOutput,          f.m_pLog,           f.m_pReferenceValues,
                              f.m_pChimera};
    // Comes before the steps so that a rule which closes a whole page has the last word in setup
    // mode.
    for (QWidget *page : pages)
        page->setEnabled(setup);

    using RefreshStep = void (CSolverDataDock::*)(const CSolver &);
    // In page order: execution, flow condition, numerical scheme, gas
    // components (presets), turbulence, gas components (models), steps, CFL,
    // cutoff, output and log, reference values, chimera.
    const RefreshStep steps[] = {
        &CSolverDataDock::RefreshExecutionPage,
        &CSolverDataDock::RefreshFlowPage,
        &CSolverDataDock::RefreshNumericalPage,
        &CSolverDataDock::RefreshGasComponentsPage,
        &CSolverDataDock::RefreshTurbulencePage,
        &CSolverDataDock::RefreshGasModelsPage,
        &CSolverDataDock::RefreshStepsPage,
        &CSolverDataDock::RefreshCFLPage,
        &CSolverDataDock::RefreshCutoffPage,
        &CSolverDataDock::RefreshOutputPage,
        &CSolverDataDock::RefreshLogPage,
        &CSolverDataDock::RefreshReferencePage,
        &CSolverDataDock::RefreshChimeraPage,
    };
    // The former state is kept rather than assuming false. If a refresh starts while another one
    // is running, the flag is still true when the inner one ends, and the outer one stays
    // protected.
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    for (const RefreshStep step : steps)
        (this->*step)(*solver);
    // Rules that enable a whole page do not open it for editing.
    if (!setup) {
        // The first pass is not enough here, because a step may have enabled a page again through
        // its rule. Disabling the page closes its child widgets too, whatever their own state.
        for (QWidget *page : pages)
            page->setEnabled(false);
    }
    m_bRefreshing = formerRefreshing;
    update();
}

// Empties the tables, the two fields and the entry lists that describe a particular simulation.
// The other widgets keep their last values behind the disabled tool box until the next RefreshAll
// overwrites them.
void CSolverDataDock::ClearWithoutSimulation()
{
    CSolverDataDockForm &f = *m_pForm;
    f.m_pToolBox->setEnabled(false);
    // Clearing a field or a table sends change signals just as an edit does, so the flag is raised
    // here too and then put back to its former state.
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    f.m_pReactionsFileE->clear();
    f.m_pDominantComponentE->clear();
    // Setting the row count to zero removes the rows and their items but keeps the columns and
    // headers, so the next refresh only has to add rows.
    for (CTableWidget *table :
         {f.m_pComponentsTable, f.m_pMFCFLTable, f.m_pTurbCFLTable, f.m_pNEQCFLTable, f.m_pLogFileTable,
          f.m_pLogParameterTable, f.m_pOutputFilesTable, f.m_pOutputParametersTable, f.m_pOutputScopeTable})
        table->setRowCount(0);
    // The entry lists go together with the table rows, so that no entry of the former simulation
    // outlives what was shown for it.
    m_OutputParameterEntries.clear();
    m_LogPairEntries.clear();
    m_bRefreshing = formerRefreshing;
    update();
}

// Follows one pattern: read a stored value, show it, then apply the rule that depends on it. The
// rules get the solver or the value just read, not the widget's state, so a box that cannot show a
// stored value does not mislead them. Where the fallback is the first entry of a vocabulary list,
// value(0, 0) yields 0 should that list be empty.
void CSolverDataDock::RefreshNumericalPage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    // Whether the advanced section is open is kept per simulation by CFrisaItemDock and not in the
    // solver settings, so switching simulations brings back each one's own state.
    if (ISimulation *simulation = Simulation()) {
        const bool open = CFrisaItemDock::AdvanceSectionOpen(*simulation, AdvanceNumerical);
        f.m_pAdvanceNumericalCB->setChecked(open);
        ShowNumericalAdvanced(open);
    }
    ShowPosition(f.m_pPhysicalModelCB, FrisaPhysicalModelValues(),
                 solver.GetInt(QStringLiteral("Numerical.PhysicalModel"), FrisaPhysicalModelValues().value(0, 0)));
    // This rule reaches beyond the numerical page, into the chemistry, phase and cutoff widgets.
    // It runs early so that the more specific rules below, and the later page steps, can still
    // narrow what it opened.
    ApplyPhysicalModelRule(solver);
    ShowPosition(f.m_pEquationSetCB, FrisaEquationSetValues(), solver.GetEquationSet());
    // RefreshTurbulencePage calls this a second time with false, after it has filled the hybrid
    // models. Both calls are part of a full refresh.
    ApplyTurbulenceAvailability(solver, true);
    // The check mark is derived by FrisaRunsPelta from the solver as a whole, not read from a key
    // of its own here.
    f.m_pPeltaCB->setChecked(FrisaRunsPelta(solver));
    ApplyPeltaRule(solver);

    const qint64 marching =
        solver.GetInt(QStringLiteral("Numerical.TimeMarching"), FrisaTimeMarchingValues().value(0, 0));
    ShowPosition(f.m_pTimeMarchingCB, FrisaTimeMarchingValues(), marching);
    ApplyTimeMarchingRule(marching);
    ShowPosition(f.m_pTemporalOrderCB, FrisaTemporalOrderValues(),
                 solver.GetInt(QStringLiteral("Numerical.TemporalOrder"), 0));
    ShowPosition(f.m_pMethodCB, FrisaMethodValues(), solver.GetMethod());
    ApplyMethodRule(solver);

    // Read once and used for both the box and the rule, so the two cannot work from different
    // fallbacks. An order that is not stored counts as 2.
    const qint64 spatialOrder = solver.GetInt(QStringLiteral("Numerical.SpatialOrder"), 2);
    ShowPosition(f.m_pSpatialOrderCB, FrisaSpatialOrderValues(), spatialOrder);
    ApplySpatialOrderRule(spatialOrder);
    ShowPosition(f.m_pSpatialOrderSubTypeCB, FrisaSpatialOrderSubTypeValues(), solver.GetSpatialOrderSubType());
    // BlankAt turns the unset mark into an empty field, so the user sees that nothing is stored
    // instead of the mark's number. The other optional numbers on this page are shown the same
    // way.
    f.m_pSpatialOrderEpsilonE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Numerical.SpatialOrderEpsilon"), kUnset), kUnset));
    f.m_pSubIterE->setValue(int(solver.GetInt(QStringLiteral("Numerical.SubIterAmount"), 1)));
    ApplySubIterationRule(solver);

    ShowPosition(f.m_pLimiterCB, FrisaLimiterValues(), solver.GetLimiter());
    ApplyLimiterParameterRule(solver);
    f.m_pLimiterParameterE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Numerical.LimiterParameter"), kUnset), kUnset));
    const qint64 flux =
        solver.GetInt(QStringLiteral("Numerical.ConvectionFlux"), FrisaConvectionFluxValues().value(0, 0));
    ShowPosition(f.m_pConvectionFluxCB, FrisaConvectionFluxValues(), flux);
    ApplyConvectionFluxRule(flux);
    f.m_pFluxDeltaE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Numerical.ConvectionFluxDelta"), kUnset), kUnset));
    const qint64 jacobian =
        solver.GetInt(QStringLiteral("Numerical.ConvectionJacobian"), FrisaConvectionJacobianValues().value(0, 0));
    ShowPosition(f.m_pConvectionJacobianCB, FrisaConvectionJacobianValues(), jacobian);
    ApplyConvectionJacobianRule(jacobian);
    f.m_pJacobianDeltaE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Numerical.ConvectionJacobianDelta"), kUnset), kUnset));
    f.m_pSORMFE->setText(BlankAt(solver.GetDouble(QStringLiteral("Numerical.MFSOR"), kUnset), kUnset));
    f.m_pSORTurbE->setText(BlankAt(solver.GetDouble(QStringLiteral("Numerical.TurbSOR"), kUnset), kUnset));
    f.m_pSORNEQE->setText(BlankAt(solver.GetDouble(QStringLiteral("Numerical.NEQSOR"), kUnset), kUnset));

    const qint64 blend = solver.GetInt(QStringLiteral("Numerical.HybridBlendFunction"), 0);
    ShowPosition(f.m_pHybridBlendFunctionCB, FrisaHybridBlendFunctionValues(), blend);
    ApplyHybridBlendRule(blend);
    ShowIndex(f.m_pHybridCentralOrderCB, solver.GetInt(QStringLiteral("Numerical.HybridCentralOrder"), 0));
    f.m_pHybridSigma0E->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Numerical.HybridSigma0"), kUnset), kUnset, 10));

    // Each row carries its own fallback, because the levels and iteration counts do not share one:
    // with nothing stored, the level shows 1, the fine to coarse iterations 2 and the coarse to
    // fine iterations 3.
    const struct {
        QSpinBox *box;
        const char *key;
        qint64 defaultValue;
    } spins[] = {
        {f.m_pMultigridLevelE, "Numerical.MultigridLevel", 1},
        {f.m_pMultigridInitIterationsE, "Numerical.MultigridInitIterations", 0},
        {f.m_pMultigridDefectIterationsE, "Numerical.MultigridDefectIterations", 0},
        {f.m_pMultigridFineToCoarseE, "Numerical.MultigridFineToCoarseIterations", 2},
        {f.m_pMultigridCoarseToFineE, "Numerical.MultigridCoarseToFineIterations", 3},
        {f.m_pMultigridCoarsestIterationsE, "Numerical.MultigridCoarsestIterations", 6},
    };
    // A Qt spin box clamps to its range, so a stored number outside it is shown as the nearest
    // limit. The setting itself is not changed by that.
    for (const auto &spin : spins)
        spin.box->setValue(int(solver.GetInt(QLatin1String(spin.key), spin.defaultValue)));
    f.m_pMultigridDampingCB->setChecked(solver.GetBool(QStringLiteral("Numerical.MultigridDamp"), false));
    // These boxes have no value list: the stored number itself is handed over as the index, so the
    // order of their entries must not change. The two fallbacks differ, 0 for the left side and 1
    // for the right.
    ShowIndex(f.m_pTurbLHSCB, solver.GetInt(QStringLiteral("Turb.TurbLHS"), 0));
    ShowIndex(f.m_pTurbRHSCB, solver.GetInt(QStringLiteral("Turb.TurbRHS"), 1));

    const bool axisymmetric = solver.GetBool(QStringLiteral("Numerical.AxisymmetricMode"), false);
    f.m_pAxisymmetricModeCB->setChecked(axisymmetric);
    f.m_pAxisymmetricAngleE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Numerical.AxisymmetricAngleDeg"), kUnset), kUnset));
    // The angle is filled whether or not the mode is on, and the rule follows with the same flag.
    // A stored angle therefore stays visible to the refresh even while the mode is off.
    ApplyAxisymmetricRule(axisymmetric);
    f.m_pUniformDT->setChecked(solver.GetBool(QStringLiteral("Numerical.UniformDT"), true));
    f.m_pLowMachPreconditioningCB->setChecked(
        solver.GetBool(QStringLiteral("Numerical.LowMachPreconditioning"), false));
    // Unlike the optional numbers above, these factors are never blank: a missing one is shown as
    // its fallback, 1.
    const struct {
        QLineEdit *field;
        const char *key;
    } deltas[] = {
        {f.m_pDeltaQMassE, "Numerical.DeltaQMass"},     {f.m_pDeltaQMomE, "Numerical.DeltaQMom"},
        {f.m_pDeltaQEnergyE, "Numerical.DeltaQEnergy"}, {f.m_pDeltaQTurbE, "Numerical.DeltaQTurb"},
        {f.m_pDeltaQPhiE, "Numerical.DeltaQPhi"},
    };
    // Six significant digits are shown, so a stored 0.12345678 appears as 0.123457. The field's
    // text is thus a rounded view and not a full copy of the setting.
    for (const auto &delta : deltas)
        delta.field->setText(QString::number(solver.GetDouble(QLatin1String(delta.key), 1.0), 'g', 6));
    QCheckBox *const excluded[] = {f.m_pExcludedTimeStepDirectionICB, f.m_pExcludedTimeStepDirectionJCB,
                                   f.m_pExcludedTimeStepDirectionKCB};
    for (int direction = 0; direction < 3; ++direction)
        excluded[direction]->setChecked(
            solver.GetBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation%1").arg(direction), false));

    f.m_pVibrationalTemperatureE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Vrek.VibTemperature"), kUnset), kUnset));
    // This decides only whether the pair is visible. Whether it can be edited was decided by
    // ApplyPhysicalModelRule, which also asks for the component gas, so the pair can be visible
    // and still disabled.
    Show({f.m_pVibrationalTemperatureE, f.m_pVibrationalTemperatureT}, solver.GetThermalRelaxation() == 1);
}

// Order matters in the first part: the turbulence model is shown, the hybrid models are filled,
// and only then is the availability applied, so that it acts on the filled list. It runs after
// RefreshNumericalPage, whose rules have already been applied.
void CSolverDataDock::RefreshTurbulencePage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    if (ISimulation *simulation = Simulation()) {
        const bool open = CFrisaItemDock::AdvanceSectionOpen(*simulation, AdvanceTurbulence);
        f.m_pAdvanceTurbCB->setChecked(open);
        ShowTurbulenceAdvanced(open);
    }
    ShowPosition(f.m_pTurbModelCB, FrisaTurbModelValues(), solver.GetTurbModel());
    FillHybridModels(solver);
    ApplyTurbulenceAvailability(solver, false);
    ShowPosition(f.m_pFkMethodCB, FrisaFkMethodValues(), solver.GetFkMethod());
    f.m_pFkValueE->setText(BlankAt(solver.GetFkValue(), kUnset, 10));
    f.m_pCompressCorrectionCB->setChecked(solver.GetBool(QStringLiteral("Turb.CompressCorrection"), false));
    f.m_pMixLayerCorrectionCB->setChecked(solver.GetBool(QStringLiteral("Turb.MixLayerCorrection"), false));
    ShowPosition(f.m_pTurbConvectionJacobianCB, FrisaTurbConvectionJacobianValues(),
                 solver.GetInt(QStringLiteral("Turb.ConvectionJacobian"), 1));
    ShowPosition(f.m_pSGSLengthCB, FrisaSGSLengthValues(), solver.GetSGSLength());
    ShowPosition(f.m_pGISShieldCB, FrisaGISShieldValues(), solver.GetInt(QStringLiteral("Turb.GISShield"), 0));
    f.m_pGISWallDistanceCB->setChecked(solver.GetBool(QStringLiteral("Turb.GISWallDistanceShield"), false));
    f.m_pGISWallDistanceE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Turb.GISWallDistanceValue"), kUnset), kUnset));
    ShowPosition(f.m_pTurbOrderCB, FrisaTurbOrderValues(), solver.GetTurbOrder());
    ShowIndex(f.m_pRealizeRSMCB, solver.GetInt(QStringLiteral("Turb.RealizeRSM"), 0));
    ShowPosition(f.m_pTurbLimiterCB, FrisaTurbLimiterValues(),
                 solver.GetInt(QStringLiteral("Turb.TurbLimiter"), FrisaTurbLimiterValues().value(0, 0)));
    ShowPosition(f.m_pTurbSchemeCB, FrisaTurbSchemeValues(), solver.GetTurbScheme());
    f.m_pTurbSubIterE->setValue(int(solver.GetInt(QStringLiteral("Turb.TurbSubIterAmount"), 1)));
    // These two are spin boxes and cannot be blank like the line fields, so an unset value goes
    // through ShowBoxValue and appears as the minimum's text.
    ShowBoxValue(f.m_pTurbIntensityE, solver.GetDouble(QStringLiteral("Turb.TurbIntensity"), kUnset));
    ShowBoxValue(f.m_pTurbViscousityE, solver.GetDouble(QStringLiteral("Turb.TurbViscousity"), kUnset));
    // The setting belongs to the Chimera group but its box is filled here; RefreshChimeraPage does
    // not touch it.
    f.m_pExactWallDistance->setChecked(solver.GetBool(QStringLiteral("Chimera.ExactWallDistance"), false));
}

// Reads the advanced state first, because two of the rules below need it besides the solver: those
// for the automatic overlap and for the surface priority.
void CSolverDataDock::RefreshChimeraPage(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    ISimulation *simulation = Simulation();
    // Without a simulation the section counts as closed. The other two pages with such a section
    // leave it as it is in that case.
    const bool advanced = simulation && CFrisaItemDock::AdvanceSectionOpen(*simulation, AdvanceChimera);
    f.m_pAdvanceChimeraCB->setChecked(advanced);
    ShowChimeraAdvanced(advanced);
    const struct {
        QCheckBox *box;
        const char *key;
    } checks[] = {
        {f.m_pAllowInnerInterpolationCB, "Chimera.AllowInnerInterp"},
        {f.m_pAllowFSInterpolationCB, "Chimera.AllowFSInterp"},
        {f.m_pAllowUnhandledInterpCB, "Chimera.AllowUnhandledInterpolation"},
        {f.m_pDisableInterpCB, "Chimera.DisableInterpolation"},
    };
    for (const auto &check : checks)
        check.box->setChecked(solver.GetBool(QLatin1String(check.key), false));
    ShowIndex(f.m_pInterpolationCB, solver.GetChimeraInterpolation());
    ShowIndex(f.m_pTrilinearCB, solver.GetChimeraTrilinear());
    f.m_pMinInterpPointsE->setValue(int(solver.GetInt(QStringLiteral("Chimera.MinInterpPoints"), 0)));
    const qint64 layers = solver.GetInt(QStringLiteral("Chimera.Layers"), 0);
    f.m_pLayersE->setValue(int(layers));
    // Only a layer count of exactly 1 closes this box; the fallback 0 and counts from 2 up leave
    // it open. The stored check mark is shown either way.
    f.m_pAllowSingleLayerCB->setEnabled(layers != 1);
    f.m_pAllowSingleLayerCB->setChecked(solver.GetBool(QStringLiteral("Chimera.AllowSingleLayer"), false));
    ShowIndex(f.m_pSurfaceCutCB, solver.GetChimeraSurfaceCut());

    f.m_pAutoOverlapCB->setChecked(solver.GetBool(QStringLiteral("Chimera.AutoOverlap"), false));
    // Applied right after its check box and before the cutting, leaf size and enclave values are
    // filled. Those values are set regardless of what the rule closes.
    ApplyAutoOverlapRule(solver, advanced);
    ShowIndex(f.m_pCuttingAlgorithmCB, solver.GetChimeraCuttingAlgorithm());
    f.m_pLeafSizeE->setValue(int(solver.GetInt(QStringLiteral("Chimera.LeafSize"), 3)));
    ShowIndex(f.m_pAutoEnclaveCB, solver.GetChimeraAutoEnclave());
    ShowIndex(f.m_pMinimizationPriorityCB, solver.GetMinimizationPriority());
    ApplySuitabilityRule(solver);
    // The row number is part of the key, so the table's rows must keep their order. Row 2 falls
    // back to 1 and the others to 0: with nothing stored, the first three rows show 0, 0 and 1. A
    // row without an item in the weight column is skipped, since Qt returns null for it.
    for (int row = 0; row < f.m_pSuitabilityFunctionTable->rowCount(); ++row) {
        if (QTableWidgetItem *weight = f.m_pSuitabilityFunctionTable->item(row, 1))
            weight->setText(QString::number(
                solver.GetDouble(QStringLiteral("Chimera.SuitabilityValue%1").arg(row), row == 2 ? 1.0 : 0.0), 'g', 6));
    }
    f.m_pAutoLogiCB->setChecked(solver.GetBool(QStringLiteral("Chimera.AutoLogi"), false));
    f.m_pAutoForceCB->setChecked(solver.GetChimeraAutoForce());
    // Needs the advanced state as well as the solver, so the rule has to be applied again when the
    // section is opened or closed, not only when a setting changes.
    ApplySurfacePriorityRule(solver, advanced);
    f.m_pSurfaceDistanceTolE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Chimera.SurfaceDistanceTolerance"), kUnset), kUnset));
    f.m_pSurfaceAngleTolE->setText(
        BlankAt(solver.GetDouble(QStringLiteral("Chimera.SurfaceAngleTolerance"), kUnset), kUnset));
    ShowIndex(f.m_pSurfacePriorityCB, solver.GetChimeraSurfacePriority());

    const struct {
        QLineEdit *field;
        const char *key;
    } folders[] = {
        {f.m_pWallDistanceSaveE, "Chimera.WallDistanceSave"},
        {f.m_pWallDistanceLoadE, "Chimera.WallDistanceLoad"},
        {f.m_pChimeraSaveE, "Chimera.ChimeraSave"},
        {f.m_pChimeraLoadE, "Chimera.ChimeraLoad"},
    };
    // A folder that is not stored gives an empty field, which also removes the text left from the
    // simulation shown before.
    for (const auto &folder : folders)
        folder.field->setText(solver.GetString(QLatin1String(folder.key), QString()));
}
