// The "Numerical Scheme" page of the solver dock: its handlers and the rules
// of time marching, method and scheme, spatial order, fluxes, blending,
// axisymmetry and the deepest multigrid level.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaVocabulary.h"

#include <limits>

using namespace SolverDockWidgets;

namespace
{
// Passed as a limit to EditNumberField where a field has no finite lower or upper bound.
constexpr double kUnbounded = std::numeric_limits<double>::infinity();
// These constants are stored solver values, not combo box positions; handlers translate a position
// with OptionAt before comparing or storing. For the method, anything other than kExplicit is
// treated as implicit.
constexpr qint64 kExplicit = 0;
constexpr qint64 kDDADII = 4;
constexpr qint64 kSteadyState = 0;
constexpr qint64 kDualTime = 1;
constexpr qint64 kUnsteady = 2;
constexpr qint64 kTurbulent = 2;
constexpr qint64 kMCG = 4;

// 1 + how often 2 divides (size - 1), up to the limit.
int LevelsOfSize(qint64 size, int limit)
{
    // For size 17 the 16 intervals divide by 2, 4, 8 and 16 but not by 32, so the result is 5; for
    // size 13 the 12 intervals stop at 4 and give 3. The bound of 62 keeps the shift inside a
    // signed 64-bit value. A size of 1 would divide at each step and run to the limit, so the
    // caller passes in only sizes above 2.
    int level = 1;
    while (level < limit && level < 62 && (size - 1) % (qint64(1) << level) == 0)
        ++level;
    return level;
}
} // namespace

void CSolverDataDock::on_m_pPhysicalModelCB_currentIndexChanged(int index)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    const int model = OptionAt(FrisaPhysicalModelValues(), index);
    // An unchanged value causes no edit, with an absent key counting as 0, but the rule below is
    // applied in either case.
    if (model != solver->GetInt(QStringLiteral("Numerical.PhysicalModel"), 0))
        EditInt(QStringLiteral("Numerical.PhysicalModel"), model, 0);
    ApplyPhysicalModelRule(*solver);
}

void CSolverDataDock::on_m_pPeltaCB_clicked(bool checked)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    const qint64 running = checked ? 1 : 0;
    if (running != solver->GetInt(QStringLiteral("Numerical.IsRunningPelta"), 0))
        EditInt(QStringLiteral("Numerical.IsRunningPelta"), running, 0);
    // The rule reads the solver rather than the checkbox, so it has to follow the edit.
    ApplyPeltaRule(*solver);
}

void CSolverDataDock::on_m_pEquationSetCB_currentIndexChanged(int index)
{
    if (m_bRefreshing)
        return;
    EditInt(QStringLiteral("Numerical.EquationSet"), OptionAt(FrisaEquationSetValues(), index), kTurbulent);
    // The availability check takes the solver as it is after the edit, so the new equation set
    // must be stored first.
    if (const CSolver *solver = Solver())
        ApplyTurbulenceAvailability(*solver, true);
}

void CSolverDataDock::on_m_pTimeMarchingCB_currentIndexChanged(int index)
{
    if (m_bRefreshing || !Solver())
        return;
    const int marching = OptionAt(FrisaTimeMarchingValues(), index);
    EditInt(QStringLiteral("Numerical.TimeMarching"), marching, kSteadyState);
    // The rule takes the translated value, not the combo position, because it compares against
    // kSteadyState, kDualTime and kUnsteady.
    ApplyTimeMarchingRule(marching);
}

void CSolverDataDock::on_m_pTemporalOrderCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.TemporalOrder"), OptionAt(FrisaTemporalOrderValues(), index), 0);
}

void CSolverDataDock::on_m_pMethodCB_currentIndexChanged(int index)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    EditInt(QStringLiteral("Numerical.Method"), OptionAt(FrisaMethodValues(), index),
            FrisaOptionValue(FrisaMethodValues(), 1));
    // The method has to be stored before this call: ApplyMethodRule reads it back from the solver
    // to choose which schemes the scheme box offers.
    ApplyMethodRule(*solver);
}

void CSolverDataDock::on_m_pNumericalSchemeCB_currentIndexChanged(int index)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    // The box lists either implicit or explicit schemes, so the same index means different things,
    // and the stored method decides which list and key apply. With separate keys, choosing an
    // explicit scheme leaves the implicit choice as it was, and the other way round.
    if (solver->GetMethod() != kExplicit)
        EditInt(QStringLiteral("Numerical.ImplicitNumericalScheme"), OptionAt(FrisaImplicitSchemeValues(), index),
                FrisaImplicitSchemeValues().value(0, 1));
    else
        EditInt(QStringLiteral("Numerical.ExplicitNumericalScheme"), OptionAt(FrisaExplicitSchemeValues(), index),
                FrisaExplicitSchemeValues().value(0, 0));
    // Sub-iterations depend on the chosen implicit scheme, so their fields are updated once the
    // new scheme is stored.
    ApplySubIterationRule(*solver);
}

void CSolverDataDock::on_m_pSubIterE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.SubIterAmount"), value, 1);
}

void CSolverDataDock::on_m_pSpatialOrderCB_currentIndexChanged(int index)
{
    if (m_bRefreshing || !Solver())
        return;
    const int order = OptionAt(FrisaSpatialOrderValues(), index);
    EditInt(QStringLiteral("Numerical.SpatialOrder"), order, 2);
    ApplySpatialOrderRule(order);
    // Unlike the spatial order rule, which is given the new value, this one reads the solver and
    // so must come after the edit.
    ApplyLimiterParameterRule(*Solver());
}

void CSolverDataDock::on_m_pSpatialOrderSubTypeCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.SpatialOrderSubType"), OptionAt(FrisaSpatialOrderSubTypeValues(), index), 2);
}

void CSolverDataDock::on_m_pSpatialOrderEpsilonE_editingFinished()
{
    // The limits are minus and plus infinity, so the range excludes no finite number.
    EditNumberField(*m_pForm->m_pSpatialOrderEpsilonE, QStringLiteral("Numerical.SpatialOrderEpsilon"), -kUnbounded,
                    kUnbounded, kUnset, kUnset);
}

void CSolverDataDock::on_m_pLimiterCB_currentIndexChanged(int index)
{
    const CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    EditInt(QStringLiteral("Numerical.Limiter"), OptionAt(FrisaLimiterValues(), index), 4);
    // Whether the parameter field is enabled is decided by FrisaWritesLimiterParameter from the
    // stored settings, so the new limiter has to be in the solver by now.
    ApplyLimiterParameterRule(*solver);
}

void CSolverDataDock::on_m_pLimiterParameterE_editingFinished()
{
    EditNumberField(*m_pForm->m_pLimiterParameterE, QStringLiteral("Numerical.LimiterParameter"), -kUnbounded,
                    kUnbounded, kUnset, kUnset);
}

void CSolverDataDock::on_m_pConvectionFluxCB_currentIndexChanged(int index)
{
    const int flux = OptionAt(FrisaConvectionFluxValues(), index);
    // The rule runs even while the page is refreshing, so the delta field's visibility follows an
    // index set by code. Only the edit is held back then.
    ApplyConvectionFluxRule(flux);
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.ConvectionFlux"), flux, 0);
}

void CSolverDataDock::on_m_pFluxDeltaE_editingFinished()
{
    // The lower limit is 0 here, unlike the epsilon and limiter parameter fields, which also take
    // negative numbers.
    EditNumberField(*m_pForm->m_pFluxDeltaE, QStringLiteral("Numerical.ConvectionFluxDelta"), 0.0, kUnbounded, kUnset,
                    kUnset);
}

void CSolverDataDock::on_m_pConvectionJacobianCB_currentIndexChanged(int index)
{
    const int jacobian = OptionAt(FrisaConvectionJacobianValues(), index);
    // As with the convection flux, visibility is updated before the refresh check and only storing
    // depends on it.
    ApplyConvectionJacobianRule(jacobian);
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.ConvectionJacobian"), jacobian, 0);
}

void CSolverDataDock::on_m_pJacobianDeltaE_editingFinished()
{
    EditNumberField(*m_pForm->m_pJacobianDeltaE, QStringLiteral("Numerical.ConvectionJacobianDelta"), 0.0, kUnbounded,
                    kUnset, kUnset);
}

void CSolverDataDock::on_m_pSORMFE_editingFinished()
{
    // The three SOR fields share the range 0 to 2. Which of them are enabled is settled in
    // ApplyMethodRule.
    EditNumberField(*m_pForm->m_pSORMFE, QStringLiteral("Numerical.MFSOR"), 0.0, 2.0, kUnset, kUnset);
}

void CSolverDataDock::on_m_pSORTurbE_editingFinished()
{
    EditNumberField(*m_pForm->m_pSORTurbE, QStringLiteral("Numerical.TurbSOR"), 0.0, 2.0, kUnset, kUnset);
}

void CSolverDataDock::on_m_pSORNEQE_editingFinished()
{
    EditNumberField(*m_pForm->m_pSORNEQE, QStringLiteral("Numerical.NEQSOR"), 0.0, 2.0, kUnset, kUnset);
}

void CSolverDataDock::on_m_pHybridBlendFunctionCB_currentIndexChanged(int index)
{
    if (m_bRefreshing || !Solver())
        return;
    const int blend = OptionAt(FrisaHybridBlendFunctionValues(), index);
    EditInt(QStringLiteral("Numerical.HybridBlendFunction"), blend, 0);
    // Any blend value other than 0 opens the central order and sigma fields.
    ApplyHybridBlendRule(blend);
}

void CSolverDataDock::on_m_pHybridCentralOrderCB_currentIndexChanged(int index)
{
    // The box position itself is stored here, without a vocabulary lookup, so reordering the
    // entries would change what stored numbers mean.
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.HybridCentralOrder"), index, 0);
}

void CSolverDataDock::on_m_pHybridSigma0E_editingFinished()
{
    EditNumberField(*m_pForm->m_pHybridSigma0E, QStringLiteral("Numerical.HybridSigma0"), -kUnbounded, kUnbounded,
                    kUnset, kUnset);
}

void CSolverDataDock::on_m_pMultigridLevelE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.MultigridLevel"), value, 1);
}

void CSolverDataDock::on_m_pMultigridLevelMaxB_clicked()
{
    ApplyMaxMultigridLevel();
}

void CSolverDataDock::on_m_pMultigridInitIterationsE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.MultigridInitIterations"), value, 0);
}

void CSolverDataDock::on_m_pMultigridDefectIterationsE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.MultigridDefectIterations"), value, 0);
}

void CSolverDataDock::on_m_pMultigridFineToCoarseE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.MultigridFineToCoarseIterations"), value, 2);
}

void CSolverDataDock::on_m_pMultigridCoarseToFineE_valueChanged(int value)
{
    // The last argument is the default that belongs to the key. It differs between the multigrid
    // counts (2 fine to coarse, 3 coarse to fine, 6 on the coarsest level), so these handlers
    // cannot share one value.
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.MultigridCoarseToFineIterations"), value, 3);
}

void CSolverDataDock::on_m_pMultigridCoarsestIterationsE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Numerical.MultigridCoarsestIterations"), value, 6);
}

void CSolverDataDock::on_m_pMultigridDampingCB_clicked(bool checked)
{
    if (!m_bRefreshing)
        EditBool(QStringLiteral("Numerical.MultigridDamp"), checked, false);
}

void CSolverDataDock::on_m_pTurbLHSCB_currentIndexChanged(int index)
{
    // Both turbulence side boxes store their position directly; their defaults differ, 0 for the
    // left and 1 for the right.
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Turb.TurbLHS"), index, 0);
}

void CSolverDataDock::on_m_pTurbRHSCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Turb.TurbRHS"), index, 1);
}

void CSolverDataDock::on_m_pLowMachPreconditioningCB_clicked(bool checked)
{
    // No refresh check is needed because clicked comes from the user; setChecked does not emit it.
    EditBool(QStringLiteral("Numerical.LowMachPreconditioning"), checked, false);
}

void CSolverDataDock::on_m_pAxisymmetricModeCB_clicked(bool checked)
{
    // The dependent fields are switched only if EditSolver returns true, so they do not follow an
    // edit that was not made.
    if (EditSolver(
            [&](CSolver &solver) { solver.SetBool(QStringLiteral("Numerical.AxisymmetricMode"), checked, false); }))
        ApplyAxisymmetricRule(checked);
}

void CSolverDataDock::on_m_pAxisymmetricAngleE_editingFinished()
{
    EditNumberField(*m_pForm->m_pAxisymmetricAngleE, QStringLiteral("Numerical.AxisymmetricAngleDeg"), -kUnbounded,
                    kUnbounded, kUnset, kUnset);
}

void CSolverDataDock::on_m_pUniformDT_clicked(bool checked)
{
    // The default is true here, while the other checkboxes on this page default to false.
    EditBool(QStringLiteral("Numerical.UniformDT"), checked, true);
}

void CSolverDataDock::on_m_pDeltaQMassE_editingFinished()
{
    // The five DeltaQ fields share a range from 0 upwards and a default of 1.
    EditNumberField(*m_pForm->m_pDeltaQMassE, QStringLiteral("Numerical.DeltaQMass"), 0.0, kUnbounded, 1.0, 1.0);
}

void CSolverDataDock::on_m_pDeltaQMomE_editingFinished()
{
    EditNumberField(*m_pForm->m_pDeltaQMomE, QStringLiteral("Numerical.DeltaQMom"), 0.0, kUnbounded, 1.0, 1.0);
}

void CSolverDataDock::on_m_pDeltaQEnergyE_editingFinished()
{
    EditNumberField(*m_pForm->m_pDeltaQEnergyE, QStringLiteral("Numerical.DeltaQEnergy"), 0.0, kUnbounded, 1.0, 1.0);
}

void CSolverDataDock::on_m_pDeltaQTurbE_editingFinished()
{
    EditNumberField(*m_pForm->m_pDeltaQTurbE, QStringLiteral("Numerical.DeltaQTurb"), 0.0, kUnbounded, 1.0, 1.0);
}

void CSolverDataDock::on_m_pDeltaQPhiE_editingFinished()
{
    EditNumberField(*m_pForm->m_pDeltaQPhiE, QStringLiteral("Numerical.DeltaQPhi"), 0.0, kUnbounded, 1.0, 1.0);
}

void CSolverDataDock::on_m_pExcludedTimeStepDirectionICB_clicked(bool checked)
{
    // The I, J and K checkboxes map to keys that end in 0, 1 and 2.
    EditBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation0"), checked, false);
}

void CSolverDataDock::on_m_pExcludedTimeStepDirectionJCB_clicked(bool checked)
{
    EditBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation1"), checked, false);
}

void CSolverDataDock::on_m_pExcludedTimeStepDirectionKCB_clicked(bool checked)
{
    EditBool(QStringLiteral("Numerical.ExcludedTimeStepCalculation2"), checked, false);
}

// Steady state (0) enables iterations and CFL, unsteady (2) enables steps and time step, and dual
// time (1) enables both groups plus the temporal order. The captions count steps in every mode
// except steady state, and this also relabels two widgets of the output page.
void CSolverDataDock::ApplyTimeMarchingRule(qint64 timeMarching)
{
    const CSolverDataDockForm &f = *m_pForm;
    Enable({f.m_pStepsT, f.m_pStepsE, f.m_pTimeStepT, f.m_pTimeStepE}, timeMarching != kSteadyState);
    Enable({f.m_pIterationsT, f.m_pIterationsE}, timeMarching != kUnsteady);
    Enable({f.m_pTemporalOrderT, f.m_pTemporalOrderCB}, timeMarching == kDualTime);
    f.m_pCFL->setEnabled(timeMarching != kUnsteady);
    const bool bySteps = timeMarching != kSteadyState;
    f.m_pSaveEveryT->setText(
        QStringLiteral("Save Every\n%1").arg(bySteps ? QStringLiteral("[step]") : QStringLiteral("[iteration]")));
    const QString count = bySteps ? QStringLiteral("# Steps") : QStringLiteral("# Iterations");
    f.m_pOutputWriteEveryAmountT->setText(count);
    // Entry 2 is the choice that uses the amount field, see ApplyWriteEveryRule. The count check
    // skips the relabelling while the box has no such entry.
    if (f.m_pOutputWriteEveryCB->count() > 2)
        f.m_pOutputWriteEveryCB->setItemText(2, count);
}

// Refills the scheme box for the stored method and enables the fields that depend on it. The value
// list gives the box its order and the names are looked up by value, so a box position is never a
// scheme number by itself.
void CSolverDataDock::ApplyMethodRule(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    const qint64 method = solver.GetMethod();
    const bool implicit = method != kExplicit;
    const QStringList &names = implicit ? FrisaImplicitSchemeNames() : FrisaExplicitSchemeNames();
    const QVector<int> &order = implicit ? FrisaImplicitSchemeValues() : FrisaExplicitSchemeValues();
    const qint64 scheme = implicit
                              ? solver.GetImplicitScheme()
                              : solver.GetInt(QStringLiteral("Numerical.ExplicitNumericalScheme"), order.value(0, 0));
    const bool formerRefreshing = m_bRefreshing;
    // Clearing and refilling the box emits index changes. Without the guard, the scheme handler
    // would store those passing positions as the user's choice.
    m_bRefreshing = true;
    f.m_pNumericalSchemeCB->clear();
    for (const int caption : order)
        f.m_pNumericalSchemeCB->addItem(names.value(caption));
    // A stored scheme that is not in the list gives -1, which becomes the first entry; the solver
    // itself is not changed.
    f.m_pNumericalSchemeCB->setCurrentIndex(qMax(0, order.indexOf(int(scheme))));
    m_bRefreshing = formerRefreshing;
    ApplySubIterationRule(solver);
    Enable({f.m_pSORT, f.m_pSORMFT, f.m_pSORMFE}, implicit);
    // The turbulence factor needs an implicit method and the turbulent equation set, and the one
    // below an implicit method and physical model kMCG. Both conditions are read from the solver.
    Enable({f.m_pSORTurbT, f.m_pSORTurbE}, implicit && solver.GetEquationSet() == kTurbulent);
    Enable({f.m_pSORNEQT, f.m_pSORNEQE}, implicit && solver.GetPhysicalModel() == kMCG);
}

void CSolverDataDock::ApplySubIterationRule(const CSolver &solver)
{
    // Both tests are needed, because the implicit scheme keeps its stored value while an explicit
    // method is selected.
    const bool subIterations = solver.GetMethod() != kExplicit && solver.GetImplicitScheme() == kDDADII;
    Enable({m_pForm->m_pSubIterT, m_pForm->m_pSubIterE}, subIterations);
}

void CSolverDataDock::ApplySpatialOrderRule(qint64 spatialOrder)
{
    const CSolverDataDockForm &f = *m_pForm;
    Enable(
        {f.m_pSpatialOrderSubTypeT, f.m_pSpatialOrderSubTypeCB, f.m_pSpatialOrderEpsilonT, f.m_pSpatialOrderEpsilonE},
        spatialOrder >= 4 && spatialOrder <= 6);
}

void CSolverDataDock::ApplyLimiterParameterRule(const CSolver &solver)
{
    Enable({m_pForm->m_pLimiterParemterT, m_pForm->m_pLimiterParameterE}, FrisaWritesLimiterParameter(solver));
}

void CSolverDataDock::ApplyPeltaRule(const CSolver &solver)
{
    Enable({m_pForm->m_pDeltaQPhiT, m_pForm->m_pDeltaQPhiE}, FrisaRunsPelta(solver));
}

void CSolverDataDock::ApplyConvectionFluxRule(qint64 flux)
{
    // The fields are hidden rather than disabled, and only flux value 3 shows them.
    Show({m_pForm->m_pFluxDeltaT, m_pForm->m_pFluxDeltaE}, flux == 3);
}

void CSolverDataDock::ApplyConvectionJacobianRule(qint64 jacobian)
{
    Show({m_pForm->m_pJacobianDeltaT, m_pForm->m_pJacobianDeltaE}, jacobian == 4);
}

void CSolverDataDock::ApplyHybridBlendRule(qint64 blend)
{
    const CSolverDataDockForm &f = *m_pForm;
    Enable({f.m_pHybridCentralOrderT, f.m_pHybridCentralOrderCB, f.m_pHybridSigma0T, f.m_pHybridSigma0E}, blend != 0);
}

void CSolverDataDock::ApplyAxisymmetricRule(bool axisymmetric)
{
    Enable({m_pForm->m_pUniformDT, m_pForm->m_pAxisymmetricAngleT, m_pForm->m_pAxisymmetricAngleE}, axisymmetric);
}

// The deepest level every zone supports, within the field's range.
void CSolverDataDock::ApplyMaxMultigridLevel()
{
    ISimulation *simulation = Simulation();
    if (!simulation || !Solver())
        return;
    QSpinBox *field = m_pForm->m_pMultigridLevelE;
    // Starting from the largest int, each axis can only lower the limit, so it ends as the
    // smallest level count over all zones. A 17 x 17 x 2 zone gives 5, and a further 33 x 13 x 2
    // zone brings it down to 3 through its 13.
    int limit = std::numeric_limits<int>::max();
    bool limited = false;
    for (const CItem *zone : simulation->GetItemList(0)) {
        const IVector3D size = zone->GetDimensions();
        for (int axis = 0; axis < 3; ++axis) {
            // Axes with one or two points are passed over, so a thin zone is judged by its other
            // directions.
            if (size.At(axis) > 2) {
                limit = LevelsOfSize(size.At(axis), limit);
                limited = true;
            }
        }
    }
    // If no axis counted, limit still holds its huge starting value, hence the separate flag and
    // level 1.
    const int level = qBound(field->minimum(), limited ? limit : 1, field->maximum());
    field->setValue(level);
    // The spin box emits valueChanged only when its value changes, so storing explicitly covers
    // the case where it already shows this level.
    EditInt(QStringLiteral("Numerical.MultigridLevel"), level, 1);
}
