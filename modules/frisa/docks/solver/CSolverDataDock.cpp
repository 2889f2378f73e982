/*
 * Sets up the solver form, binds it to one simulation and shows or hides its parts. The
 * constructor builds the widgets, then InitializeForm fills lists, tables and field rules once.
 * From then on Bind is the way in for a simulation: it checks the module type, switches
 * m_SimulationId and refreshes. The dock holds the id rather than a pointer, and Simulation()
 * looks it up at each use, so callers must handle null. Unstored text in marked fields is reported
 * before the dock closes or moves to another simulation, while the old id still stands.
 */
#include "modules/frisa/docks/solver/CSolverDataDock.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "gui/widgets/FieldInUse.h"
#include "modules/frisa/docks/FrisaDocks.h"
#include "modules/frisa/docks/FrisaMarkedFields.h"
#include "modules/frisa/dialogs/FrisaNumberFields.h"
#include "modules/frisa/files/FrisaWrittenValues.h"
#include "modules/frisa/model/simulation/CSolver.h"
#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "modules/frisa/docks/solver/CSolverDataDockForm.h"
#include "modules/frisa/docks/solver/SolverDockWidgets.h"
#include "modules/frisa/model/vocabulary/FrisaChimeraVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaGasVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaNumericsVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaRunVocabulary.h"
#include "modules/frisa/model/vocabulary/FrisaTurbulenceVocabulary.h"

#include <numeric>

using namespace SolverDockWidgets;

namespace
{
// Constructed during static initialization; the lambda builds a dock only when it is called.
const SFrisaDockInstallation kInstallation(FrisaDock_e::Solver,
                                           []() -> CDockWidget * { return new CSolverDataDock(); });

// Gives the plain order for lists whose captions need no reordering: three names give 0, 1, 2.
QVector<int> ListOrder(const QStringList &names)
{
    QVector<int> order(names.size());
    std::iota(order.begin(), order.end(), 0);
    return order;
}

// Entry k shows the caption order[k]; the last dropLast entries of the order
// and the caption skipped are left out.
void FillOptionList(QComboBox *list, const QStringList &names, const QVector<int> &order, int dropLast = 0,
                    int skipped = -1)
{
    list->clear();
    // The drop counts positions in the order, before the skip applies. Order 0, 1, 2, 3 with
    // dropLast 1 and skipped 2 leaves captions 0 and 1. A dropLast larger than the order leaves
    // the list empty.
    for (int k = 0; k < order.size() - dropLast; ++k) {
        const int caption = order.at(k);
        // A left-out caption moves the later ones up: order 0, 1, 2, 3 with 2 skipped shows
        // caption 3 at index 2. Code that turns a list index back into a value has to allow for
        // that gap. Numbers outside the names are passed over in the same way.
        if (caption != skipped && caption >= 0 && caption < names.size())
            list->addItem(names.at(caption));
    }
}
} // namespace

CSolverDataDock::CSolverDataDock(QWidget *parent) : CDockWidget(parent), m_pForm(new CSolverDataDockForm)
{
    SetDockArea(Qt::RightDockWidgetArea);
    // Creates the widgets that the font increase and InitializeForm then work on, so it has to
    // come first.
    m_pForm->SetupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    InitializeForm();
}

CSolverDataDock::~CSolverDataDock()
{
    // The form is held by a plain pointer that this dock owns.
    delete m_pForm;
}

void CSolverDataDock::InitializeForm()
{
    // No simulation is bound yet; Bind sets the id later, and the close button puts it back to -1.
    m_SimulationId = -1;
    InitializeCutoffRows();
    InitializeNumberFields();
    // The three relaxation factors are limited to the range 0 to 2 by the line edit itself; they
    // have no row in the number field table.
    for (CLineEdit *relaxation : {m_pForm->m_pSORMFE, m_pForm->m_pSORTurbE, m_pForm->m_pSORNEQE}) {
        relaxation->m_dMinimum = 0.0;
        relaxation->m_dMaximum = 2.0;
    }
    // The physical model row appears only when there is a choice to make; with one value or none
    // it stays hidden.
    const bool severalModels = FrisaPhysicalModelValues().size() > 1;
    Show({m_pForm->m_pPhysicalModelT, m_pForm->m_pPhysicalModelCB}, severalModels);
    FillOptionList(m_pForm->m_pCuttingAlgorithmCB, FrisaCuttingAlgorithmNames(),
                   ListOrder(FrisaCuttingAlgorithmNames()));
    FillOptionList(m_pForm->m_pAutoEnclaveCB, FrisaAutoEnclaveNames(), ListOrder(FrisaAutoEnclaveNames()));
    FillOptionList(m_pForm->m_pInterpolationCB, FrisaInterpolationWeightNames(),
                   ListOrder(FrisaInterpolationWeightNames()));
    FillOptionList(m_pForm->m_pTrilinearCB, FrisaTrilinearNames(), ListOrder(FrisaTrilinearNames()));
    InitializeTables();
    m_pForm->m_pOutputTabWidget->setCurrentIndex(0);
    m_pForm->m_pLogTabWidget->setCurrentIndex(0);

    // Adding the first item to an empty combo box moves its current index and emits signals. The
    // flag is up during this span to mark such changes as the dock's own, not the user's.
    m_bRefreshing = true;
    InitializeOptionLists();
    // The non-equilibrium scheme and sub-iteration widgets start hidden, although the scheme list
    // has just been filled.
    Show({m_pForm->m_pNeqModelSchemeT, m_pForm->m_pNeqModelSchemeCB, m_pForm->m_pNeqSubIterT, m_pForm->m_pNeqSubIterE},
         false);
    m_pForm->m_pToolBox->setCurrentIndex(0);
    Show({m_pForm->m_pMoveOutputScopeUpB, m_pForm->m_pMoveOutputScopeDownB, m_pForm->m_pMoveLogParameterUpB,
          m_pForm->m_pMoveLogParameterDownB},
         false);
    // Must be reset on the way out, or the dock would go on treating the user's changes as its own
    // refresh.
    m_bRefreshing = false;
}

// The quantity of each number field; the flow entry fields take theirs
// with the entry mode.
void CSolverDataDock::InitializeNumberFields()
{
    const CSolverDataDockForm &f = *m_pForm;
    // Each row ties a field to its allowed range and to the caption it goes by. A new
    // single-number field needs just a row here; fields holding several numbers are set below,
    // with their count.
    const struct {
        CLineEdit *field;
        FrisaQuantity_e quantity;
        const char *caption;
    } fields[] = {
        {f.m_pGammaE, FrisaQuantity_e::AboveOne, "Heat Capacity Ratio"},
        {f.m_pRE, FrisaQuantity_e::Positive, "Gas Constant"},
        {f.m_pPressureE, FrisaQuantity_e::Positive, "Pressure [Pa]"},
        {f.m_pTemperatureE, FrisaQuantity_e::Positive, "Temperature [K]"},
        {f.m_pHeightE, FrisaQuantity_e::Finite, "Height [m]"},
        {f.m_pToleranceE, FrisaQuantity_e::NotNegative, "Detect Tolerance"},
        {f.m_pChimeraToleranceE, FrisaQuantity_e::NotNegative, "Chimera Tolerance"},
        {f.m_pTimeStepE, FrisaQuantity_e::Positive, "Time Step [sec]"},
        {f.m_pInitialMFCFLE, FrisaQuantity_e::Positive, "Initial Mean Flow CFL"},
        {f.m_pInitialTurbCFLE, FrisaQuantity_e::Positive, "Initial Turbulence CFL"},
        {f.m_pInitialNEQCFLE, FrisaQuantity_e::Positive, "Initial NEQ CFL"},
        {f.m_pSurfaceAngleTolE, FrisaQuantity_e::NotNegative, "Surface Angle Tolerance"},
        {f.m_pSurfaceDistanceTolE, FrisaQuantity_e::NotNegative, "Surface Distance Tolerance"},
        {f.m_pReynoldsLengthE, FrisaQuantity_e::Positive, "Reynolds Length"},
        {f.m_pTurbVelocityE, FrisaQuantity_e::Positive, "Turbulence Velocity"},
        {f.m_pForceSummationPressureE, FrisaQuantity_e::Positive, "Force Summation Pressure"},
        {f.m_pReferenceAreaE, FrisaQuantity_e::Positive, "Reference Area"},
        {f.m_pSpatialOrderEpsilonE, FrisaQuantity_e::Finite, "Spatial Order Epsilon"},
        {f.m_pLimiterParameterE, FrisaQuantity_e::Finite, "Limiter Parameter"},
        {f.m_pFluxDeltaE, FrisaQuantity_e::NotNegative, "Convection Flux Delta"},
        {f.m_pHybridSigma0E, FrisaQuantity_e::Finite, "Hybrid Sigma0"},
        {f.m_pAxisymmetricAngleE, FrisaQuantity_e::Finite, "Axisymmetric Angle"},
        {f.m_pDeltaQMassE, FrisaQuantity_e::NotNegative, "Delta Q Mass Factor"},
        {f.m_pDeltaQMomE, FrisaQuantity_e::NotNegative, "Delta Q Momentum Factor"},
        {f.m_pDeltaQEnergyE, FrisaQuantity_e::NotNegative, "Delta Q Energy Factor"},
        {f.m_pDeltaQTurbE, FrisaQuantity_e::NotNegative, "Delta Q Turbulence Factor"},
        {f.m_pDeltaQPhiE, FrisaQuantity_e::NotNegative, "Delta Q Phi Factor"},
        {f.m_pFkValueE, FrisaQuantity_e::NotNegative, "Fk Value"},
        {f.m_pGISWallDistanceE, FrisaQuantity_e::NotNegative, "GIS Wall Distance"},
        {f.m_pVibrationalTemperatureE, FrisaQuantity_e::Positive, "Vibrational Temperature"},
        {f.m_pMassDiffusionValueE, FrisaQuantity_e::NotNegative, "Mass Diffusion"},
        {f.m_pTurbSchmidtE, FrisaQuantity_e::NotNegative, "Turbulent Schmidt Number"},
    };
    // The captions pass through QLatin1String, so they have to stay within Latin-1.
    for (const auto &entry : fields)
        SetFrisaNumberField(entry.field, entry.quantity, QLatin1String(entry.caption));
    // The reference vectors: three numbers each.
    SetFrisaNumberField(f.m_pRefPointE, FrisaQuantity_e::Finite, QStringLiteral("Reference Point"), 3);
    // The lengths must be positive, unlike the point and the velocity, whose parts may be zero or
    // negative.
    SetFrisaNumberField(f.m_pMomentsLengthE, FrisaQuantity_e::Positive, QStringLiteral("Moments Length"), 3);
    SetFrisaNumberField(f.m_pDynamicPressureVelocityE, FrisaQuantity_e::Finite,
                        QStringLiteral("Dynamic Pressure Velocity"), 3);
    InitializeCutoffFields();
    InitializeWrittenRules();
}

// The fields whose lines the file writes under conditions of their own,
// whether the form shows them (the advanced ones) or not.
void CSolverDataDock::InitializeWrittenRules()
{
    const CSolverDataDockForm &f = *m_pForm;
    using Written = bool (*)(const CSolver &);
    // Lambdas without captures convert to the plain function pointer, so a row can hold either a
    // named function or a lambda. One that captures would not compile here; SetWrittenRule adds
    // the link to the dock.
    const Written always = [](const CSolver &) { return true; };
    const struct {
        CLineEdit *field;
        Written written;
    } rules[] = {
        {f.m_pTurbVelocityE, FrisaWritesTurbulence},
        {f.m_pSpatialOrderEpsilonE, FrisaWritesSpatialOrderEpsilon},
        {f.m_pLimiterParameterE, FrisaWritesLimiterParameter},
        {f.m_pDeltaQMassE, always},
        {f.m_pDeltaQMomE, always},
        {f.m_pDeltaQEnergyE, always},
        {f.m_pDeltaQTurbE, always},
        {f.m_pDeltaQPhiE, FrisaRunsPelta},
        {f.m_pSORMFE, FrisaWritesRelaxation},
        {f.m_pSORTurbE, [](const CSolver &s) { return FrisaWritesRelaxation(s) && FrisaWritesTurbulence(s); }},
        {f.m_pSORNEQE, [](const CSolver &s) { return FrisaWritesRelaxation(s) && FrisaWritesComponentGas(s); }},
        {f.m_pSurfaceAngleTolE, [](const CSolver &s) { return s.GetChimeraAutoForce(); }},
        {f.m_pSurfaceDistanceTolE, [](const CSolver &s) { return s.GetChimeraAutoForce(); }},
    };
    // The two narrower relaxation rules each join two conditions: with relaxation written but
    // turbulence not, the line of m_pSORMFE is written and that of m_pSORTurbE is not.
    for (const auto &rule : rules)
        SetWrittenRule(*rule.field, rule.written);
}

void CSolverDataDock::SetWrittenRule(CLineEdit &field, bool (*written)(const CSolver &))
{
    // The solver is looked up each time the rule is asked, so one rule set at start serves every
    // simulation bound later. Without a solver the field counts as not written.
    SetFieldWrittenRule(field, [this, written] {
        const CSolver *solver = Solver();
        return solver && written(*solver);
    });
}

// A row per cutoff variable that the solver knows; without any the page goes.
void CSolverDataDock::InitializeCutoffRows()
{
    const QVector<int> &variables = FrisaDeltaQVariableValues();
    if (variables.isEmpty()) {
        m_pForm->m_pCutoff->hide();
        // QToolBox::removeItem takes the page out without deleting it, so the row widgets stay
        // valid for the loop below, which then hides them all.
        m_pForm->m_pToolBox->removeItem(m_pForm->m_pToolBox->indexOf(m_pForm->m_pCutoff));
    }
    const CSolverDataDockForm &f = *m_pForm;
    // The variable is the solver's own number and not the row's place: 5 stands between 2 and 3
    // here. If the solver knows just 0 and 1, the pressure and temperature rows show and the other
    // four are hidden.
    const struct {
        int variable;
        QWidget *caption, *minimum, *maximum;
    } rows[] = {
        {0, f.m_pPressureCutoffT, f.m_pPressureCutoffMin, f.m_pPressureCutoffMax},
        {1, f.m_pTemperatureCutoffT, f.m_pTemperatureCutoffMin, f.m_pTemperatureCutoffMax},
        {2, f.m_pDensityCutoffT, f.m_pDensityCutoffMin, f.m_pDensityCutoffMax},
        {5, f.m_pMassFractionCutoffT, f.m_pMassFractionCutoffMin, f.m_pMassFractionCutoffMax},
        {3, f.m_pGasFractionCutoffT, f.m_pGasFractionCutoffMin, f.m_pGasFractionCutoffMax},
        {4, f.m_pVaporFractionCutoffT, f.m_pVaporFractionCutoffMin, f.m_pVaporFractionCutoffMax},
    };
    for (const auto &row : rows)
        Show({row.caption, row.minimum, row.maximum}, variables.contains(row.variable));
}

void CSolverDataDock::InitializeTables()
{
    CSolverDataDockForm &f = *m_pForm;
    QTableWidget *suitability = f.m_pSuitabilityFunctionTable;
    const QStringList &criteria = FrisaSuitabilityNames();
    // The table has six rows however many names there are; a row beyond the names gets an empty
    // caption.
    suitability->setRowCount(6);
    for (int row = 0; row < 6; ++row) {
        auto *caption = new QTableWidgetItem(row < criteria.size() ? criteria.at(row) : QString());
        // The third row starts with weight 1 and the rest with 0.
        auto *weight = new QTableWidgetItem(row == 2 ? QStringLiteral("1") : QStringLiteral("0"));
        for (QTableWidgetItem *item : {caption, weight})
            CPreferences::Instance().ApplyFontIncreaseToTableItem(item, false);
        // The table takes ownership of both items, so nothing here deletes them.
        suitability->setItem(row, 0, caption);
        suitability->setItem(row, 1, weight);
    }
    CTableWidget *tables[] = {f.m_pMFCFLTable,       f.m_pTurbCFLTable,    f.m_pNEQCFLTable,
                              f.m_pOutputFilesTable, f.m_pComponentsTable, f.m_pOutputParametersTable,
                              f.m_pOutputScopeTable, f.m_pLogFileTable,    f.m_pLogParameterTable};
    for (CTableWidget *table : tables)
        connect(table, &CTableWidget::SignalDeleteItem, this, &CSolverDataDock::SlotDeleteItem);
    // A table's id is its place in the array, 0 for m_pMFCFLTable up to 8 for
    // m_pLogParameterTable. Reordering the array or inserting a table in the middle renumbers the
    // ones after it.
    for (qint64 id = 0; id < qint64(std::size(tables)); ++id)
        tables[id]->m_nId = id;
    // Only the output scope and log parameter tables hand their drops to the dock.
    f.m_pOutputScopeTable->m_pDropHandler = this;
    f.m_pLogParameterTable->m_pDropHandler = this;
}

// Most lists take a names list and a values list: the values pick and order the captions.
// InitializeForm calls this with m_bRefreshing set. A final 1 or 2 keeps that many entries at the
// end of the order out of the list.
void CSolverDataDock::InitializeOptionLists()
{
    CSolverDataDockForm &f = *m_pForm;
    FillOptionList(f.m_pBCDetectCB, FrisaBCDetectNames(), FrisaBCDetectValues());
    // Caption 2 is left out wherever it stands in the order, so captions listed after it sit one
    // index lower than their place in the values.
    FillOptionList(f.m_pWallFunctionCB, FrisaWallFunctionNames(), FrisaWallFunctionValues(), 0, 2);
    FillOptionList(f.m_pPhysicalModelCB, FrisaPhysicalModelNames(), FrisaPhysicalModelValues());
    FillOptionList(f.m_pEquationSetCB, FrisaEquationSetNames(), FrisaEquationSetValues());
    FillOptionList(f.m_pTimeMarchingCB, FrisaTimeMarchingNames(), FrisaTimeMarchingValues());
    FillOptionList(f.m_pTemporalOrderCB, FrisaTemporalOrderNames(), FrisaTemporalOrderValues());
    FillOptionList(f.m_pSpatialOrderCB, FrisaSpatialOrderNames(), FrisaSpatialOrderValues(), 1);
    FillOptionList(f.m_pSpatialOrderSubTypeCB, FrisaSpatialOrderSubTypeNames(), FrisaSpatialOrderSubTypeValues(), 1);
    FillOptionList(f.m_pMethodCB, FrisaMethodNames(), FrisaMethodValues());
    FillOptionList(f.m_pLimiterCB, FrisaLimiterNames(), FrisaLimiterValues());
    FillOptionList(f.m_pConvectionFluxCB, FrisaConvectionFluxNames(), FrisaConvectionFluxValues());
    FillOptionList(f.m_pConvectionJacobianCB, FrisaConvectionJacobianNames(), FrisaConvectionJacobianValues());
    FillOptionList(f.m_pHybridBlendFunctionCB, FrisaHybridBlendFunctionNames(), FrisaHybridBlendFunctionValues(), 1);
    FillOptionList(f.m_pTurbModelCB, FrisaTurbModelNames(), FrisaTurbModelValues());
    // Emptied here and given no entries in this method.
    f.m_pHybridModelCB->clear();
    FillOptionList(f.m_pFkMethodCB, FrisaFkMethodNames(), FrisaFkMethodValues(), 1);
    FillOptionList(f.m_pTurbConvectionJacobianCB, FrisaTurbConvectionJacobianNames(),
                   FrisaTurbConvectionJacobianValues());
    FillOptionList(f.m_pSGSLengthCB, FrisaSGSLengthNames(), FrisaSGSLengthValues(), 1);
    FillOptionList(f.m_pGISShieldCB, FrisaGISShieldNames(), FrisaGISShieldValues(), 1);
    FillOptionList(f.m_pTurbOrderCB, FrisaTurbOrderNames(), FrisaTurbOrderValues());
    FillOptionList(f.m_pRealizeRSMCB, FrisaRealizeRSMNames(), FrisaRealizeRSMValues());
    FillOptionList(f.m_pTurbLimiterCB, FrisaTurbLimiterNames(), FrisaTurbLimiterValues());
    FillOptionList(f.m_pTurbSchemeCB, FrisaTurbSchemeNames(), FrisaTurbSchemeValues());
    FillOptionList(f.m_pMCGPresetCB, FrisaMCGPresetNames(), FrisaMCGPresetValues());
    FillOptionList(f.m_pMassDiffusionCB, FrisaMassDiffusionNames(), FrisaMassDiffusionValues());
    FillOptionList(f.m_pChemicalKineticsCB, FrisaChemicalKineticsNames(), FrisaChemicalKineticsValues());
    FillOptionList(f.m_pThermalRelaxationCB, FrisaThermalRelaxationNames(), FrisaThermalRelaxationValues());
    FillOptionList(f.m_pThermodynamicalPropertiesCB, FrisaThermodynamicalPropertiesNames(),
                   FrisaThermodynamicalPropertiesValues());
    FillOptionList(f.m_pTransportModelCB, FrisaTransportModelNames(), FrisaTransportModelValues());
    FillOptionList(f.m_pViscousModelCB, FrisaViscousModelNames(), FrisaViscousModelValues());
    FillOptionList(f.m_pChemicalEquillibriumCB, FrisaChemicalEquillibriumNames(), FrisaChemicalEquillibriumValues());
    FillOptionList(f.m_pNeqModelLimiterCB, FrisaNeqLimiterNames(), FrisaNeqLimiterValues());
    FillOptionList(f.m_pNeqModelSchemeCB, FrisaNeqSchemeNames(), FrisaNeqSchemeValues());
    // This list and the next have no values list, so they show the names in their own order, less
    // the last one here and the last two below.
    FillOptionList(f.m_pMinimizationPriorityCB, FrisaMinimizationPriorityNames(),
                   ListOrder(FrisaMinimizationPriorityNames()), 1);
    FillOptionList(f.m_pSurfacePriorityCB, FrisaAutoForceNames(), ListOrder(FrisaAutoForceNames()), 2);
}

ISimulation *CSolverDataDock::Simulation() const
{
    // Meant for the current call: a pointer kept longer could outlive the simulation, while the id
    // can be looked up again.
    return CSimulationManager::Instance()->FindSimulation(m_SimulationId);
}

// An explicit request to show the dock, so the others are asked to close whether or not this one
// is visible yet.
void CSolverDataDock::ShowForSimulation(qint64 simulationId)
{
    Bind(simulationId, true);
}

void CSolverDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    // A hidden dock asks nothing of the others: they may just have been
    // reopened on their own targets.
    Bind(simulationId, isVisible());
}

void CSolverDataDock::Bind(qint64 simulationId, bool closeOthers)
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // The null test comes first, so an unknown id makes the dock unavailable instead of being
    // dereferenced.
    SetAvailable(simulation && simulation->GetModuleType() == kFrisaModuleType);
    if (!IsAvailable()) {
        // Returns before the id is switched, so m_SimulationId keeps its earlier value while the
        // dock is closed.
        Close();
        return;
    }
    if (closeOthers)
        emit SignalCloseExcept(this);
    // Has to precede the assignment: marked text belongs to the simulation being left, and the
    // refresh below fills the form for the new one. Binding the same id again gives no report.
    if (simulationId != m_SimulationId)
        TellDroppedFrisaValues(*this);
    m_SimulationId = simulationId;
    RefreshAll();
}

void CSolverDataDock::SlotRefreshAll()
{
    // A hidden dock is left alone; Bind refreshes it when it is next given a simulation.
    if (isVisible())
        RefreshAll();
}

void CSolverDataDock::PrepareBatchMode()
{
    // The flag is read by the close button, which in a batch run also closes all simulations.
    SetUserFlag(true);
    for (QWidget *page : {m_pForm->m_pOutput, m_pForm->m_pLog}) {
        page->hide();
        // Looked up afresh for each page because removing one shifts the indexes after it. A page
        // already taken out gives -1 and is passed over, so a repeated call does no harm.
        const int index = m_pForm->m_pToolBox->indexOf(page);
        if (index >= 0)
            m_pForm->m_pToolBox->removeItem(index);
    }
    HideBatchWidgets();
}

// The gas component widgets that a batch run leaves out, whatever the rules say.
void CSolverDataDock::HideBatchWidgets()
{
    // Captions, fields, buttons and the components table go together, so no label is left without
    // its field.
    const CSolverDataDockForm &f = *m_pForm;
    Show({f.m_pMCGPresetT, f.m_pMCGPresetCB, f.m_pDisableChemicalKineticsCB, f.m_pReactionsFileT, f.m_pReactionsFileE,
          f.m_pReactionsFileB, f.m_pDominantComponentT, f.m_pDominantComponentE, f.m_pComponentsTable,
          f.m_pSetDefaultFractionB, f.m_pRemoveComponentB, f.m_pAddComponentB},
         false);
}

void CSolverDataDock::Close()
{
    // A marked field's text goes with the dock; the user hears that it was not stored.
    TellDroppedFrisaValues(*this);
    CDockWidget::Close();
}

void CSolverDataDock::on_m_pCloseB_clicked()
{
    // Runs before the id is cleared, so the report of dropped values is still made with the
    // simulation bound.
    Close();
    // With the id at -1, the next Bind counts as a change of simulation even if it brings the same
    // one back.
    m_SimulationId = -1;
    if (GetUserFlag())
        CWidgetManager::Instance()->CloseAllSimulations(true);
}

void CSolverDataDock::SetAdvanceSectionOpen(ISimulation &simulation, int index, bool open)
{
    // The state is kept in the simulation under a key made from the section index,
    // "AdvanceButton.2" for index 2, so each simulation remembers its own open sections.
    simulation.SetBool(QStringLiteral("AdvanceButton.%1").arg(index), open, false);
}

void CSolverDataDock::on_m_pAdvanceNumericalCB_clicked(bool checked)
{
    // The click and any other caller share one method, so the stored state, the label and the
    // widgets change together.
    ShowNumericalAdvanced(checked);
}

void CSolverDataDock::on_m_pAdvanceTurbCB_clicked(bool checked)
{
    ShowTurbulenceAdvanced(checked);
}

void CSolverDataDock::on_m_pAdvanceChimeraCB_clicked(bool checked)
{
    ShowChimeraAdvanced(checked);
}

void CSolverDataDock::ShowNumericalAdvanced(bool open)
{
    // Without a simulation nothing is remembered, but the label and the widgets still follow the
    // switch.
    if (ISimulation *simulation = Simulation())
        SetAdvanceSectionOpen(*simulation, AdvanceNumerical, open);
    const CSolverDataDockForm &f = *m_pForm;
    f.m_pAdvanceNumericalLabel->setText(OnOff(open));
    // Hiding a field here does not decide whether its line is written; the rules from
    // InitializeWrittenRules do. A new advanced field needs its caption and its edit in this list.
    Show({f.m_pSpatialOrderSubTypeT,
          f.m_pSpatialOrderSubTypeCB,
          f.m_pSpatialOrderEpsilonT,
          f.m_pSpatialOrderEpsilonE,
          f.m_pLimiterParemterT,
          f.m_pLimiterParameterE,
          f.m_pDeltaQFactorT,
          f.m_pDeltaQMassT,
          f.m_pDeltaQMassE,
          f.m_pDeltaQMomT,
          f.m_pDeltaQMomE,
          f.m_pDeltaQEnergyT,
          f.m_pDeltaQEnergyE,
          f.m_pDeltaQTurbT,
          f.m_pDeltaQTurbE,
          f.m_pDeltaQPhiT,
          f.m_pDeltaQPhiE,
          f.m_pSORT,
          f.m_pSORMFT,
          f.m_pSORMFE,
          f.m_pSORTurbT,
          f.m_pSORTurbE,
          f.m_pSORNEQT,
          f.m_pSORNEQE},
         open);
}

void CSolverDataDock::ShowTurbulenceAdvanced(bool open)
{
    // Stored under the turbulence section's own index, so opening it leaves the numerical
    // section's state alone.
    if (ISimulation *simulation = Simulation())
        SetAdvanceSectionOpen(*simulation, AdvanceTurbulence, open);
    const CSolverDataDockForm &f = *m_pForm;
    f.m_pAdvanceTurbLabel->setText(OnOff(open));
    Show({f.m_pCompressCorrectionCB, f.m_pRealizeRSMT, f.m_pRealizeRSMCB, f.m_pTurbLimiterT, f.m_pTurbLimiterCB}, open);
}
