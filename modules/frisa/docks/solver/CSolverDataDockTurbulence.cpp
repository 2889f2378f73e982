// The "Turbulence Model" page of the solver dock: its handlers and the one
// availability table that the equation set and the turbulence options apply.
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

#include <limits>

using namespace SolverDockWidgets;

namespace
{
// These numbers belong to separate settings and are comparable only within their own: kInviscid
// and kTurbulent with the equation set, kTNT, kSST, kSA and kRSM with the turbulence model, kPANS
// with the hybrid model, kConst with the Fk method and kDDADII with the scheme. Equal numbers,
// such as 4 for kRSM, kPANS and kDDADII, are therefore no conflict.
constexpr qint64 kInviscid = 0;
constexpr qint64 kTurbulent = 2;
constexpr qint64 kTNT = 0;
constexpr qint64 kSST = 2;
constexpr qint64 kSA = 3;
constexpr qint64 kRSM = 4;
constexpr qint64 kPANS = 4;
constexpr qint64 kConst = 0;
constexpr qint64 kDDADII = 4;

// A box at its minimum shows "Default" and stores "not set".
double BoxValue(const QDoubleSpinBox &box, double value)
{
    // The exact comparison works because the value comes from the box itself, whose minimum has
    // the same rounding.
    return value == box.minimum() ? kUnset : value;
}
} // namespace

void CSolverDataDock::on_m_pTurbModelCB_currentIndexChanged(int index)
{
    ISimulation *simulation = Simulation();
    CSolver *solver = Solver();
    if (m_bRefreshing || !simulation || !solver)
        return;
    // The model and the hybrid model it allows make one undo step.
    const int model = OptionAt(FrisaTurbModelValues(), index);
    // The order inside the edit matters. The new model is stored first, because FillHybridModels
    // reads it from the settings to choose the allowed list. The returned entry is then translated
    // with that model's list, so a hybrid model the new one does not allow is replaced by the
    // first allowed.
    EditSolver([&](CSolver &settings) {
        settings.SetInt(QStringLiteral("Turb.TurbModel"), model, FrisaTurbModelValues().value(0, 0));
        const int entry = FillHybridModels(settings);
        settings.SetInt(QStringLiteral("Turb.HybridModel"), OptionAt(FrisaHybridModelValues(model), entry), 0);
    });
    // Runs after the edit, since the table of enabled fields is worked out from the stored values.
    ApplyTurbulenceAvailability(*solver, false);
}

void CSolverDataDock::on_m_pHybridModelCB_currentIndexChanged(int index)
{
    // The entries depend on the turbulence model, so the same index can stand for different hybrid
    // models; the current model's list has to translate it.
    if (const CSolver *solver = Solver())
        EditTurbulenceOption(QStringLiteral("Turb.HybridModel"),
                             OptionAt(FrisaHybridModelValues(solver->GetTurbModel()), index), 0);
}

// Shared path for options that other fields depend on: store the value, then work out again which
// widgets are enabled. Options without dependants call EditInt or EditBool directly. During a
// refresh it does nothing, so filling a box neither edits the solver nor runs the table early.
void CSolverDataDock::EditTurbulenceOption(const QString &key, qint64 value, qint64 defaultValue)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    EditInt(key, value, defaultValue);
    ApplyTurbulenceAvailability(*solver, false);
}

void CSolverDataDock::on_m_pGISShieldCB_currentIndexChanged(int index)
{
    EditTurbulenceOption(QStringLiteral("Turb.GISShield"), OptionAt(FrisaGISShieldValues(), index), 0);
}

void CSolverDataDock::on_m_pGISWallDistanceCB_clicked(bool checked)
{
    CSolver *solver = Solver();
    if (m_bRefreshing || !solver)
        return;
    // This flag decides whether the wall distance field can be used, so the availability is
    // applied again after it.
    EditBool(QStringLiteral("Turb.GISWallDistanceShield"), checked, false);
    ApplyTurbulenceAvailability(*solver, false);
}

void CSolverDataDock::on_m_pFkMethodCB_currentIndexChanged(int index)
{
    // The default is 1, not the 0 of kConst, so a missing key leaves the Fk value field disabled
    // as far as this handler's default goes.
    EditTurbulenceOption(QStringLiteral("Turb.FkMethod"), OptionAt(FrisaFkMethodValues(), index), 1);
}

void CSolverDataDock::on_m_pTurbOrderCB_currentIndexChanged(int index)
{
    EditTurbulenceOption(QStringLiteral("Turb.TurbOrder"), OptionAt(FrisaTurbOrderValues(), index), 0);
}

void CSolverDataDock::on_m_pTurbSchemeCB_currentIndexChanged(int index)
{
    // The default is the first value in display order, or 0 for an empty order; OptionAt falls
    // back to the same value for an index outside the list.
    EditTurbulenceOption(QStringLiteral("Turb.TurbScheme"), OptionAt(FrisaTurbSchemeValues(), index),
                         FrisaTurbSchemeValues().value(0, 0));
}

void CSolverDataDock::on_m_pFkValueE_editingFinished()
{
    const double inf = std::numeric_limits<double>::infinity();
    // Infinite bounds put no limit on the number. Blank and default are both kUnset, so clearing
    // the field returns it to the unset state.
    EditNumberField(*m_pForm->m_pFkValueE, QStringLiteral("Turb.FkValue"), -inf, inf, kUnset, kUnset);
}

void CSolverDataDock::on_m_pCompressCorrectionCB_clicked(bool checked)
{
    if (!m_bRefreshing)
        EditBool(QStringLiteral("Turb.CompressCorrection"), checked, false);
}

void CSolverDataDock::on_m_pMixLayerCorrectionCB_clicked(bool checked)
{
    if (!m_bRefreshing)
        EditBool(QStringLiteral("Turb.MixLayerCorrection"), checked, false);
}

void CSolverDataDock::on_m_pTurbConvectionJacobianCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Turb.ConvectionJacobian"), OptionAt(FrisaTurbConvectionJacobianValues(), index), 1);
}

void CSolverDataDock::on_m_pSGSLengthCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Turb.SGSLength"), OptionAt(FrisaSGSLengthValues(), index), 1);
}

void CSolverDataDock::on_m_pGISWallDistanceE_editingFinished()
{
    const double inf = std::numeric_limits<double>::infinity();
    EditNumberField(*m_pForm->m_pGISWallDistanceE, QStringLiteral("Turb.GISWallDistanceValue"), -inf, inf, kUnset,
                    kUnset);
}

void CSolverDataDock::on_m_pRealizeRSMCB_currentIndexChanged(int index)
{
    // The index itself is stored here, without a value list between, so the order of the box
    // entries is part of the stored format. An index of -1 is no choice and is ignored.
    if (!m_bRefreshing && index >= 0)
        EditInt(QStringLiteral("Turb.RealizeRSM"), index, 0);
}

void CSolverDataDock::on_m_pTurbLimiterCB_currentIndexChanged(int index)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Turb.TurbLimiter"), OptionAt(FrisaTurbLimiterValues(), index),
                FrisaTurbLimiterValues().value(0, 0));
}

void CSolverDataDock::on_m_pTurbSubIterE_valueChanged(int value)
{
    if (!m_bRefreshing)
        EditInt(QStringLiteral("Turb.TurbSubIterAmount"), value, 1);
}

void CSolverDataDock::on_m_pTurbViscousityE_valueChanged(double value)
{
    // At the box minimum kUnset is stored, which equals the default passed here.
    if (!m_bRefreshing)
        EditDouble(QStringLiteral("Turb.TurbViscousity"), BoxValue(*m_pForm->m_pTurbViscousityE, value), kUnset);
}

void CSolverDataDock::on_m_pTurbIntensityE_valueChanged(double value)
{
    if (!m_bRefreshing)
        EditDouble(QStringLiteral("Turb.TurbIntensity"), BoxValue(*m_pForm->m_pTurbIntensityE, value), kUnset);
}

// Rebuilds the hybrid list for the solver's current model and returns the entry chosen. The stored
// hybrid model stays selected if the list has it; otherwise entry 0 is taken. For an empty list
// the box shows nothing, yet 0 is returned, which OptionAt turns into the value 0.
int CSolverDataDock::FillHybridModels(const CSolver &solver)
{
    const QVector<int> allowed = FrisaHybridModelValues(solver.GetTurbModel());
    const int entry = qMax(0, allowed.indexOf(int(solver.GetHybridModel())));
    // The former flag is restored instead of false, because this may run within a larger refresh
    // that still needs it. Without the flag, clear and addItem would set off the hybrid model
    // handler halfway through the fill.
    const bool formerRefreshing = m_bRefreshing;
    m_bRefreshing = true;
    QComboBox *list = m_pForm->m_pHybridModelCB;
    list->clear();
    for (const int caption : allowed)
        list->addItem(FrisaHybridModelNames().value(caption));
    list->setCurrentIndex(list->count() > 0 ? entry : -1);
    m_bRefreshing = formerRefreshing;
    return entry;
}

// Derives the enabled state of the page from stored values alone, so it can be called after any
// edit and in any earlier state. With sidesWhenViscous the LHS and RHS boxes open for every
// equation set except kInviscid; without it they need kTurbulent.
void CSolverDataDock::ApplyTurbulenceAvailability(const CSolver &solver, bool sidesWhenViscous)
{
    const CSolverDataDockForm &f = *m_pForm;
    const qint64 equations = solver.GetEquationSet();
    const bool turbulent = equations == kTurbulent;
    const qint64 model = solver.GetTurbModel();
    const qint64 hybrid = solver.GetHybridModel();
    const qint64 shield = solver.GetInt(QStringLiteral("Turb.GISShield"), 0);
    const bool wallShield = solver.GetBool(QStringLiteral("Turb.GISWallDistanceShield"), false);
    const qint64 fkMethod = solver.GetFkMethod();
    const qint64 order = solver.GetTurbOrder();
    const qint64 scheme = solver.GetTurbScheme();
    // Equation set 2, model 2 and hybrid 4 open the Fk method; the Fk value also needs method 0.
    // The same state closes the compression correction, which requires hybrid 0.
    const bool fkMethodOn = turbulent && model == kSST && hybrid == kPANS;
    const bool hybridOn = turbulent && hybrid != 0;

    Enable({f.m_pTurbModelT, f.m_pTurbModelCB, f.m_pHybridModelT, f.m_pHybridModelCB}, turbulent);
    Enable({f.m_pFkMethodT, f.m_pFkMethodCB}, fkMethodOn);
    Enable({f.m_pFkValueT, f.m_pFkValueE}, fkMethodOn && fkMethod == kConst);
    f.m_pCompressCorrectionCB->setEnabled(turbulent && (model == kTNT || model == kSST) && hybrid == 0);
    f.m_pMixLayerCorrectionCB->setEnabled(turbulent && model == kSA);
    Enable({f.m_pTurbOrderT, f.m_pTurbOrderCB, f.m_pTurbSchemeT, f.m_pTurbSchemeCB, f.m_pTurbGradientEstimationT,
            f.m_pTurbIntensityT, f.m_pTurbIntensityE},
           turbulent);
    Enable({f.m_pTurbLimiterT, f.m_pTurbLimiterCB}, turbulent && order != 0);
    Enable({f.m_pTurbSubIterT, f.m_pTurbSubIterE}, turbulent && scheme == kDDADII);
    Enable({f.m_pTurbLHST, f.m_pTurbLHSCB, f.m_pTurbRHST, f.m_pTurbRHSCB},
           sidesWhenViscous ? equations != kInviscid : turbulent);
    Enable({f.m_pTurbViscousityT, f.m_pTurbViscousityE}, turbulent && model != kSA);
    Enable({f.m_pSGSLengthT, f.m_pSGSLengthCB, f.m_pGISShieldT, f.m_pGISShieldCB}, hybridOn);
    f.m_pGISWallDistanceCB->setEnabled(hybridOn && shield != 0);
    // Three conditions build on each other: a hybrid model, a shield other than 0 and the wall
    // distance check box. Clearing an outer one disables the field without erasing its stored
    // value.
    f.m_pGISWallDistanceE->setEnabled(hybridOn && shield != 0 && wallShield);
    Enable({f.m_pRealizeRSMT, f.m_pRealizeRSMCB}, turbulent && model == kRSM);
    f.m_pExactWallDistance->setEnabled(turbulent);
    // The stored method must be other than 0 as well; turbulence alone does not open these fields.
    Enable({f.m_pSORTurbT, f.m_pSORTurbE}, solver.GetMethod() != 0 && turbulent);
    // The reference velocity of the turbulence equations goes with them.
    Enable({f.m_pTurbVelocityT, f.m_pTurbVelocityE}, FrisaWritesTurbulence(solver));
    ApplyUsedCFLRule(1, solver.GetInt(QStringLiteral("CFL.TurbCFL"), 1));
}
