// The physical model's rule: the widgets of every page that belong to one gas
// model only, and the chemistry widgets that follow the kinetics mode.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "modules/frisa/model/simulation/CSolver.h"

using namespace SolverDockWidgets;

namespace
{
// These are stored values of Numerical.PhysicalModel, compared as they are read from the settings.
// They must match what the settings hold, or the widgets of the wrong gas model open.
constexpr qint64 kMCG = 4;
constexpr qint64 kMPG = 1;
constexpr qint64 kGEOS = 2;
constexpr int kMassFractionCutoff = 5;
} // namespace

// Works from the stored settings alone and never looks at a widget, so an edit has to be stored
// before this runs. Each Enable call gets its full condition and therefore closes widgets as well
// as opening them, which lets the rule run again after any change without a reset.
// RefreshNumericalPage calls it in the middle of a refresh, and for a read-only simulation
// RefreshAll closes the pages again afterwards.
void CSolverDataDock::ApplyPhysicalModelRule(const CSolver &solver)
{
    const CSolverDataDockForm &f = *m_pForm;
    // A model that is not stored reads as 0, which equals none of the three constants, so both the
    // component gas widgets and the phase widgets stay closed.
    const qint64 model = solver.GetInt(QStringLiteral("Numerical.PhysicalModel"), 0);
    const qint64 kinetics = solver.GetInt(QStringLiteral("Vrek.ChemicalKinetics"), 0);
    const qint64 relaxation = solver.GetInt(QStringLiteral("Vrek.ThermalRelaxation"), 0);
    // The fallback 3 counts as a ready-made preset. Only a stored 0 makes the mixture custom and
    // opens the reaction file and the buttons that add or remove components.
    const qint64 preset = solver.GetInt(QStringLiteral("Vrek.MCGPreset"), 3);
    const qint64 diffusion = solver.GetInt(QStringLiteral("Vrek.MassDiffusion"), 3);
    const qint64 transport = solver.GetInt(QStringLiteral("Vrek.TransportModel"), 1);
    const qint64 method = solver.GetInt(QStringLiteral("Numerical.Method"), 1);
    const bool tabulate = solver.GetBool(QStringLiteral("Vrek.CreateTovan"), false);
    const bool gas = solver.GetBool(QStringLiteral("Flow.SolveGas"), false);
    const bool vapor = solver.GetBool(QStringLiteral("Flow.SolveVapor"), false);
    const bool mcg = model == kMCG;
    // Two models share the gas and vapor fraction widgets. At most one of mcg and phases is true,
    // since each compares the same stored number.
    const bool phases = model == kMPG || model == kGEOS;
    const bool custom = preset == 0;

    // Both conditions are needed: model 4 with relaxation 1 opens the pair, model 4 with
    // relaxation 0 leaves it closed. RefreshNumericalPage also hides the pair by the relaxation
    // setting.
    Enable({f.m_pVibrationalTemperatureT, f.m_pVibrationalTemperatureE}, mcg && relaxation == 1);
    Enable({f.m_pMCGPresetT, f.m_pMCGPresetCB, f.m_pDisableChemicalKineticsCB}, mcg);
    Enable({f.m_pReactionsFileT, f.m_pReactionsFileE, f.m_pReactionsFileB}, mcg && custom);
    Enable({f.m_pTovanDBPathT, f.m_pTovanDBPathE, f.m_pTovanDBPathB}, mcg);
    Enable({f.m_pDominantComponentT, f.m_pDominantComponentE, f.m_pSetDefaultFractionB, f.m_pComponentsTable}, mcg);
    Enable({f.m_pRemoveComponentB, f.m_pAddComponentB}, mcg && custom);
    // The one widget here that works the other way round: it is open for every model except the
    // component gas.
    f.m_pLowMachPreconditioningCB->setEnabled(!mcg);
    Enable({f.m_pSORNEQT, f.m_pSORNEQE}, mcg && method != 0);
    Enable({f.m_pSolveGasCB, f.m_pGasFractionT, f.m_pGasFractionE, f.m_pSolveVaporCB, f.m_pVaporFractionT,
            f.m_pVaporFractionE, f.m_pFractionWarningT},
           phases);
    // The phase page and the gravitation reference point keep nothing in the
    // settings yet: they stay disabled so that no typed value is lost.
    Enable({f.m_pCavitationHeadlineT, f.m_pCavitationDestructionT, f.m_pCavitationDestructionCB,
            f.m_pCavitationDestructionValueT, f.m_pCavitationDestructionValueE, f.m_pCavitationProductionT,
            f.m_pCavitationProductionCB, f.m_pCavitationProductionValueT, f.m_pCavitationProductionValueE,
            f.m_pGravitationT, f.m_pGravitationSchemeT, f.m_pGravitationSchemeCB, f.m_pGravitationTimeSplitT,
            f.m_pGravitationTimeSplitCB, f.m_pGravitationVectorT, f.m_pGravitationVectorE},
           false);
    Enable({f.m_pGEOSModelT,   f.m_pGasModelT,    f.m_pGasModelCB,    f.m_pGasCpT,    f.m_pGasCpE,    f.m_pGasGammaT,
            f.m_pGasGammaE,    f.m_pGasAT,        f.m_pGasAE,         f.m_pGasBT,     f.m_pGasBE,     f.m_pGasCT,
            f.m_pGasCE,        f.m_pVaporModelT,  f.m_pVaporModelCB,  f.m_pVaporCpT,  f.m_pVaporCpE,  f.m_pVaporGammaT,
            f.m_pVaporGammaE,  f.m_pVaporAT,      f.m_pVaporAE,       f.m_pVaporBT,   f.m_pVaporBE,   f.m_pVaporCT,
            f.m_pVaporCE,      f.m_pLiquidModelT, f.m_pLiquidModelCB, f.m_pLiquidCpT, f.m_pLiquidCpE, f.m_pLiquidGammaT,
            f.m_pLiquidGammaE, f.m_pLiquidAT,     f.m_pLiquidAE,      f.m_pLiquidBT,  f.m_pLiquidBE,  f.m_pLiquidCT,
            f.m_pLiquidCE},
           false);
    Enable({f.m_pGravitationReferencePointT, f.m_pGravitationReferencePointE, f.m_pGravitationReferencePointB}, false);
    Enable({f.m_pMassDiffusionT, f.m_pMassDiffusionCB}, mcg);
    // The typed value counts only for the settings 0 and 1. With model 4, a stored 1 opens the
    // field, while 2 or the fallback 3 closes it.
    Enable({f.m_pMassDiffusionValueT, f.m_pMassDiffusionValueE}, mcg && diffusion <= 1);
    Enable({f.m_pTurbSchmidtT, f.m_pTurbSchmidtE, f.m_pCanteraDBFileT, f.m_pCanteraDBFileE, f.m_pCanteraDBFileB,
            f.m_pChemicalKineticsT, f.m_pChemicalKineticsCB, f.m_pThermalRelaxationT, f.m_pThermalRelaxationCB,
            f.m_pThermodynamicalPropertiesT, f.m_pThermodynamicalPropertiesCB, f.m_pTransportModelT,
            f.m_pTransportModelCB},
           mcg);
    // The fallback for the transport model is 1, so with the component gas this box is open until
    // another transport model is stored.
    Enable({f.m_pViscousModelT, f.m_pViscousModelCB}, mcg && transport == 1);
    Enable({f.m_pChemicalEquillibriumT, f.m_pChemicalEquillibriumCB, f.m_pNeqModelLimiterT, f.m_pNeqModelLimiterCB,
            f.m_pNeqModelSchemeT, f.m_pNeqModelSchemeCB, f.m_pNeqSubIterT, f.m_pNeqSubIterE},
           mcg);
    Enable({f.m_pTabulateCB, f.m_pTabulatePMaxE, f.m_pTabulatePMinE, f.m_pTabulateTMaxE, f.m_pTabulateTMinE,
            f.m_pTabulatePMinT, f.m_pTabulatePMaxT, f.m_pTabulationResolutionE, f.m_pTabulationResolutionT,
            f.m_pTabulatePressureT, f.m_pTabulateTemperatureT},
           mcg);
    // Only the component gas solves its mass fractions.
    Enable({f.m_pMassFractionCutoffT, f.m_pMassFractionCutoffMin, f.m_pMassFractionCutoffMax},
           FrisaWritesCutoff(solver, kMassFractionCutoff));
    // The phase model alone is not enough: each cutoff pair also needs its own phase to be solved.
    // With model 1, gas on and vapor off, the gas pair opens and the vapor pair stays closed.
    Enable({f.m_pGasFractionCutoffT, f.m_pGasFractionCutoffMin, f.m_pGasFractionCutoffMax}, phases && gas);
    Enable({f.m_pVaporFractionCutoffT, f.m_pVaporFractionCutoffMin, f.m_pVaporFractionCutoffMax}, phases && vapor);

    // Runs after the chemistry and tabulation widgets were set by the gas model alone, so where
    // the kinetics rule touches the same widgets, its decision is the one that stands.
    ApplyKineticsRule(kinetics, tabulate);
    ApplyUsedCFLRule(2, solver.GetInt(QStringLiteral("CFL.NeqCFL"), 1));
}
