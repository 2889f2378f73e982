/*
 * Shows the solver settings of one Kelvo simulation and stores each change in its CKelvoSolver.
 * The dock keeps only the simulation's id and looks the object up at each use. RefreshAll copies
 * the settings into the form with m_bRefreshing set; the Store functions do nothing while that
 * flag is up and otherwise pass through Edit, which brackets the change with BeginEdit and
 * EndEdit. A text that cannot be stored stays in its field, and TellDroppedFieldValues has to run
 * before a change of simulation, a refresh on showing or a close discards it.
 */
#include "modules/kelvo/docks/CKelvoSolverDataDock.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/items/ISelectable.h"
#include "foundation/geometry/ParseVector3D.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/FieldInUse.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/kelvo/shared/docks/CSolverFileLists.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/kelvo/shared/model/CKelvoSimulation.h"
#include "modules/kelvo/model/solver/CKelvoSolver.h"
#include "modules/kelvo/shared/model/KelvoOptionVocabulary.h"

#include "ui_CKelvoSolverDataDock.h"

#include <QShowEvent>

namespace
{
constexpr qint64 kKelvoModuleType = 2;

// addItems appends, so a combo that may already have rows must be cleared first; otherwise its row
// numbers no longer match the code list that StoreComboCode indexes.
void FillCombo(QComboBox *combo, const QStringList &names, const QVector<int> &codes)
{
    combo->addItems(KelvoComboRows(names, codes));
}
} // namespace

CKelvoSolverDataDock::CKelvoSolverDataDock(QWidget *parent) : CDockWidget(parent), m_pForm(new Ui_CKelvoSolverDataDock)
{
    SetDockArea(Qt::RightDockWidgetArea);
    SetUserFlag(false);
    SetAvailable(true);
    // The fractions add up to 1 (0.78 + 0.22); the species at 0.0 are listed so that they are
    // present as entries.
    m_DefaultComposition = {{"N", 0.0}, {"N2", 0.78}, {"NO", 0.0}, {"O", 0.0}, {"O2", 0.22}};
    // Creates the widgets and connects the slots named on_<widget>_<signal>, so InitializeWidgets
    // can only run after it, and signals raised there already reach those slots.
    m_pForm->setupUi(this);
    CreateFileLists();
    CPreferences::Instance().ApplyFontIncrease(this, false);
    InitializeWidgets();
}

CKelvoSolverDataDock::~CKelvoSolverDataDock()
{
    delete m_pForm;
}

void CKelvoSolverDataDock::InitializeWidgets()
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    // With id -1 FindKelvoSimulation returns null and Edit changes nothing. This, not
    // m_bRefreshing, keeps the signals from filling the combos below from storing settings.
    m_nSimulationId = -1;
    m_bRefreshing = false;
    ApplyFlowEntryRule(0);
    ApplyPressureRule(false);
    SetNumberFieldsFinite(*this);
    for (CLineEdit *field : {f.m_pPressureE, f.m_pTemperatureE, f.m_pInitialMFCFLE, f.m_pFinalMFCFLE,
                             f.m_pInitialTurbCFLE, f.m_pFinalTurbCFLE, f.m_pRefLengthE, f.m_pRefAreaE,
                             f.m_pRefVelocityE, static_cast<CLineEdit *>(f.m_pRefMomentsLengthE)})
        SetFieldRange(*field, EFieldRange::Positive);
    // The table's limits and point counts start at 0, their stored default.
    for (CLineEdit *field : {f.m_pMachE, f.m_pVelocityE, f.m_pTimeStepE, f.m_pTurbViscosityE, f.m_pTurbulentSchmidtE,
                             f.m_pSchmidtE, f.m_pTabulatePMinE, f.m_pTabulatePMaxE, f.m_pTabulatePNumberOfPointsE,
                             f.m_pTabulateTMinE, f.m_pTabulateTMaxE, f.m_pTabulateTNumberOfPointsE})
        SetFieldRange(*field, EFieldRange::NotNegative);
    SetFieldRange(*f.m_pLimiterParameterE, EFieldRange::Integer);
    // The CFL numbers cannot stay unset: their "Not Set" is no value.
    const struct {
        CLineEdit *field;
        const char *name;
    } cfls[] = {{f.m_pInitialMFCFLE, "Initial Mean Flow CFL"},
                {f.m_pFinalMFCFLE, "Final Mean Flow CFL"},
                {f.m_pInitialTurbCFLE, "Initial Turbulence CFL"},
                {f.m_pFinalTurbCFLE, "Final Turbulence CFL"}};
    for (const auto &cfl : cfls) {
        cfl.field->SetEmptyAllowed(false);
        cfl.field->setAccessibleName(QLatin1String(cfl.name));
    }
    // The letter is put into the text, giving for example "External Acceleration X [m/s^2]".
    for (const auto &axis : {std::make_pair(f.m_pExternalAccelerationXE, 'X'),
                             std::make_pair(f.m_pExternalAccelerationYE, 'Y'),
                             std::make_pair(f.m_pExternalAccelerationZE, 'Z')})
        axis.first->setAccessibleName(QStringLiteral("External Acceleration %1 [m/s^2]").arg(axis.second));
    for (const auto &range : {std::make_pair(f.m_pTabulatePMinE, "Tabulation Pressure Min"),
                              std::make_pair(f.m_pTabulatePMaxE, "Tabulation Pressure Max"),
                              std::make_pair(f.m_pTabulatePNumberOfPointsE, "Tabulation Pressure Points"),
                              std::make_pair(f.m_pTabulateTMinE, "Tabulation Temperature Min"),
                              std::make_pair(f.m_pTabulateTMaxE, "Tabulation Temperature Max"),
                              std::make_pair(f.m_pTabulateTNumberOfPointsE, "Tabulation Temperature Points")})
        range.first->setAccessibleName(QLatin1String(range.second));
    // The id is handed over as a function because it is still -1 here and changes with each
    // SetSimulation; a copied value would stay at -1.
    TrackFieldMarks(*this, [this] { return m_nSimulationId; });
    InitializeWrittenRules();

    FillCombo(f.m_pEOSCB, KelvoEosNames(), CodeListZeroToTwo());
    FillCombo(f.m_pKineticsModelCB, KelvoKineticsModelNames(), KelvoKineticsModelValues());
    FillCombo(f.m_pReverseReactionsCB, KelvoReverseReactionsNames(), KelvoReverseReactionsValues());
    FillCombo(f.m_pTimeMarchingCB, KelvoTimeMarchingNames(), CodeListZeroToTwo());
    for (QWidget *w : {static_cast<QWidget *>(f.m_pStepsT), static_cast<QWidget *>(f.m_pStepsE),
                       static_cast<QWidget *>(f.m_pTimeStepT), static_cast<QWidget *>(f.m_pTimeStepE)})
        w->setEnabled(false);
    FillCombo(f.m_pMethodCB, KelvoMethodNames(), CodeListZeroToTwo());
    FillCombo(f.m_pImplicitMultiStageCB, KelvoImplicitStageNames(), CodeListZeroToThree());
    // The first explicit stage code is held back, so the list starts at the second code. Code that
    // turns a row of this combo back into a stage must use the same shortened list, or it is off
    // by one.
    FillCombo(f.m_pExplicitMultiStageCB, KelvoExplicitStageNames(), KelvoExplicitStageCodes().mid(1));
    f.m_pExplicitMultiStageT->setEnabled(false);
    f.m_pExplicitMultiStageCB->setEnabled(false);
    FillCombo(f.m_pSpatialOrderCB, KelvoSpatialOrderNames(), CodeListZeroOne());
    FillCombo(f.m_pLimiterCB, KelvoLimiterNames(), CodeListZeroToThree());
    // The equation-of-state rule filled these already when its combo got its first row.
    f.m_pConvectionFluxCB->clear();
    FillCombo(f.m_pConvectionFluxCB, KelvoConvectionFluxNames(true), KelvoConvectionFluxCodes(true));
    // Cleared for the same reason as the flux combo above: a second fill would double the rows.
    f.m_pConvectionJacobianCB->clear();
    FillCombo(f.m_pConvectionJacobianCB, KelvoConvectionJacobianNames(true), KelvoConvectionJacobianCodes(true));
    FillCombo(f.m_pCellGradientEstimationCB, KelvoCellGradientNames(), CodeListZeroToFour());
    FillCombo(f.m_pFaceGradientEstimationCB, KelvoFaceGradientNames(), CodeListZeroToTwo());
    FillCombo(f.m_pWallDistanceEstimationCB, KelvoWallDistanceNames(), CodeListZeroToTwo());
    FillCombo(f.m_pTurbModelCB, KelvoTurbulenceModelNames(), CodeListZeroToTwo());
    FillCombo(f.m_pWallFuncCB, KelvoWallFunctionNames(), KelvoWallFunctionCodes());
    FillCombo(f.m_pTurbOrderCB, KelvoTurbulenceOrderNames(), CodeListZeroOne());

    ApplyCreateTableRule(false);
    for (QWidget *w : {static_cast<QWidget *>(f.m_pCanteraDBFileT), static_cast<QWidget *>(f.m_pCanteraDBFileE),
                       static_cast<QWidget *>(f.m_pCanteraDBFileB), static_cast<QWidget *>(f.m_pReactionDatabaseT),
                       static_cast<QWidget *>(f.m_pReactionDatabaseE), static_cast<QWidget *>(f.m_pReactionDatabaseB),
                       static_cast<QWidget *>(f.MultiComponentGas)})
        w->setEnabled(false);
    FillCombo(f.m_pOutputFileFormatCB, KelvoOutputFormatNames(), CodeListZeroOne());

    // The number in each record identifies the table. Ids 1 and 3, the output and log parameters,
    // are the two with true and also the two that DropMimeData lets through.
    SetUpSolverDockTables({{f.m_pOutputFilesTable, 0, false},
                           {f.m_pOutputParametersTable, 1, true},
                           {f.m_pLogFilesTable, 2, false},
                           {f.m_pLogParametersTable, 3, true},
                           {f.m_pTableFilesTable, 4, false},
                           {f.m_pTableParametersTable, 5, false},
                           {f.m_pComponentsTable, 6, false}},
                          this, this,
                          [this](QList<QTableWidgetItem *> items, qint64 id) { SlotDeleteItem(items, id); });

    f.m_pOutputTabWidget->setCurrentIndex(0);
    f.m_pTableTabWidget->setCurrentIndex(0);
    f.m_pLogTabWidget->setCurrentIndex(0);
    f.m_pToolBox->setCurrentIndex(0);
    f.m_pBCNameT->hide();
    f.m_pBCNameE->hide();
    m_bRefreshing = false;
}

// The fields whose values the input file takes only under some settings,
// however the form shows them; the three external accelerations stay with
// the simulation and reach no input file.
void CKelvoSolverDataDock::InitializeWrittenRules()
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    using Written = bool (CKelvoSolver::*)() const;
    // Pairs a field with the solver's own test for writing its value, so the dock does not repeat
    // the conditions. A further conditional field needs just one more row.
    const struct {
        CLineEdit *field;
        Written written;
    } rules[] = {
        {f.m_pInitialTurbCFLE, &CKelvoSolver::WritesTurbulence},
        {f.m_pFinalTurbCFLE, &CKelvoSolver::WritesTurbulence},
        {f.m_pTurbViscosityE, &CKelvoSolver::WritesTurbulence},
        {f.m_pLimiterParameterE, &CKelvoSolver::WritesLimiter},
        {f.m_pTabulatePMinE, &CKelvoSolver::WritesTableRanges},
        {f.m_pTabulatePMaxE, &CKelvoSolver::WritesTableRanges},
        {f.m_pTabulatePNumberOfPointsE, &CKelvoSolver::WritesTableRanges},
        {f.m_pTabulateTMinE, &CKelvoSolver::WritesTableRanges},
        {f.m_pTabulateTMaxE, &CKelvoSolver::WritesTableRanges},
        {f.m_pTabulateTNumberOfPointsE, &CKelvoSolver::WritesTableRanges},
    };
    for (const auto &rule : rules) {
        // The member pointer is copied into the lambda because the rules table is gone when this
        // function returns. The simulation is looked up at each call, so the answer follows the
        // current simulation and its present settings.
        SetFieldWrittenRule(*rule.field, [this, written = rule.written] {
            const CKelvoSimulation *simulation = FindKelvoSimulation();
            // Without a Kelvo simulation no value counts as written.
            return simulation && (simulation->GetSolverSettings().*written)();
        });
    }
    for (CLineEdit *axis : {f.m_pExternalAccelerationXE, f.m_pExternalAccelerationYE, f.m_pExternalAccelerationZE})
        SetFieldWrittenRule(*axis, [] { return false; });
}

// Looking up by id avoids holding a pointer to a simulation that may be closed meanwhile. The
// result is null for id -1, for an id no longer found and for a simulation of another class, so
// each caller has to test it.
CKelvoSimulation *CKelvoSolverDataDock::FindKelvoSimulation() const
{
    if (m_nSimulationId < 0)
        return nullptr;
    return dynamic_cast<CKelvoSimulation *>(CSimulationManager::Instance()->FindSimulation(m_nSimulationId));
}

// One call makes one BeginEdit and EndEdit pair, so settings that belong together should be set
// within a single change function. It runs before Edit returns, which is why the Store functions
// can capture their arguments by reference. The result is false, with the function not called,
// when there is no Kelvo simulation.
bool CKelvoSolverDataDock::Edit(const std::function<void(CKelvoSolver &)> &change)
{
    CKelvoSimulation *simulation = FindKelvoSimulation();
    if (!simulation)
        return false;
    simulation->BeginEdit();
    change(simulation->GetSolverSettings());
    simulation->EndEdit(false);
    return true;
}

// Restores the former flag instead of clearing it. When called within RefreshAll, where the flag
// is already up, it stays up afterwards and the rest of that refresh remains protected from the
// slots.
void CKelvoSolverDataDock::ShowGuarded(const std::function<void()> &show)
{
    const bool was = m_bRefreshing;
    m_bRefreshing = true;
    show();
    m_bRefreshing = was;
}

// Does nothing during a refresh: the value then comes from the simulation itself, and storing it
// would open an edit for a mere display.
void CKelvoSolverDataDock::StoreInt(const QString &key, qint64 value, qint64 defaultValue)
{
    if (!m_bRefreshing)
        Edit([&](CKelvoSolver &s) { s.SetInt(key, value, defaultValue); });
}

void CKelvoSolverDataDock::StoreBool(const QString &key, bool value, bool defaultValue)
{
    if (!m_bRefreshing)
        Edit([&](CKelvoSolver &s) { s.SetBool(key, value, defaultValue); });
}

void CKelvoSolverDataDock::StoreString(const QString &key, const QString &value, const QString &defaultValue)
{
    if (!m_bRefreshing)
        Edit([&](CKelvoSolver &s) { s.SetString(key, value, defaultValue); });
}

void CKelvoSolverDataDock::StoreRealField(const QLineEdit *field, const QString &key, double defaultValue,
                                          bool unsetAllowed)
{
    if (m_bRefreshing)
        return;
    // Both the field's own check and the parse must succeed. If either fails, the simulation keeps
    // its last value and the text stays in the field; the initial 0.0 is never stored in its
    // place. unsetAllowed is passed on to the parse, as some settings, such as the CFL numbers,
    // must have a value.
    double value = 0.0;
    if (!FieldStorable(field) || !ReadRealFieldText(field->text(), unsetAllowed, value))
        return;
    Edit([&](CKelvoSolver &s) { s.SetDouble(key, value, defaultValue); });
}

void CKelvoSolverDataDock::StoreVectorField(const QLineEdit *field, const QString &key)
{
    if (m_bRefreshing)
        return;
    DVector3D value;
    if (!FieldStorable(field) || !ReadVectorFieldText(field->text(), value))
        return;
    Edit([&](CKelvoSolver &s) {
        // The default is a vector with the unset value in all three components, not a zero vector,
        // so an entered 0, 0, 0 is distinct from no entry.
        s.SetDVector3D(key, value, DVector3D::Set(kUnsetFieldValue, kUnsetFieldValue, kUnsetFieldValue));
    });
}

// Stores the code, not the row: with codes 0, 1, 3 the row 2 stores 3. A combo without a current
// row reports -1, which is ignored like a row past the end.
void CKelvoSolverDataDock::StoreComboCode(int row, const QVector<int> &codes, const QString &key, qint64 defaultValue)
{
    if (m_bRefreshing || row < 0 || row >= codes.size())
        return;
    StoreInt(key, codes.at(row), defaultValue);
}

void CKelvoSolverDataDock::SetSimulation(qint64 simulationId)
{
    // A hidden dock ignores the call and keeps its former id, so the dock has to be shown before
    // it is given a simulation.
    if (isHidden())
        return;
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    // An unknown id and a simulation of another module are treated alike: the dock becomes
    // unavailable and closes.
    SetAvailable(simulation && simulation->GetModuleType() == kKelvoModuleType);
    if (!IsAvailable()) {
        Close();
        return;
    }
    emit SignalCloseExcept(this);
    // For the simulation already shown nothing is reloaded, so texts being typed survive a
    // repeated call.
    if (simulationId != m_nSimulationId) {
        // Has to precede the new id and the refresh: the marked texts belong to the old
        // simulation, and RefreshAll overwrites them.
        TellDroppedFieldValues(*this, QStringLiteral("Solver"));
        m_nSimulationId = simulationId;
        RefreshAll();
    }
}

void CKelvoSolverDataDock::SetViewAndSimulation(qint64 viewId, qint64 simulationId)
{
    // Either id at -1 closes the dock. Otherwise the view plays no further part, as the settings
    // belong to the simulation.
    if (viewId == -1 || simulationId == -1) {
        Close();
        return;
    }
    SetSimulation(simulationId);
}

void CKelvoSolverDataDock::SlotRefreshAll()
{
    // A hidden dock can skip this because showEvent reloads the form when it appears again.
    if (isVisible())
        RefreshAll();
}

// Reads all settings anew and stores nothing. The flag is lowered outright at the end, unlike in
// ShowGuarded, so a call from inside a guarded section would end that protection early.
void CKelvoSolverDataDock::RefreshAll()
{
    Ui_CKelvoSolverDataDock &f = *m_pForm;
    CKelvoSimulation *simulation = FindKelvoSimulation();
    // Without a simulation the whole tool box is disabled, so the fields cannot be edited while
    // there is nothing to store into.
    f.m_pToolBox->setEnabled(simulation != nullptr);
    m_bRefreshing = true;
    if (!simulation) {
        for (QTableWidget *table :
             {static_cast<QTableWidget *>(f.m_pLogFilesTable), static_cast<QTableWidget *>(f.m_pLogParametersTable),
              static_cast<QTableWidget *>(f.m_pOutputFilesTable),
              static_cast<QTableWidget *>(f.m_pOutputParametersTable)})
            table->setRowCount(0);
        m_bRefreshing = false;
        update();
        f.m_pComponentsTable->setRowCount(0);
        return;
    }
    const CKelvoSolver &solver = simulation->GetSolverSettings();
    // These calls set combos and fields and so raise the same signals as the user does; they rely
    // on the flag set above.
    RefreshFlowAndPhysics(solver);
    RefreshNumerics(solver);
    RefreshGas(solver);
    refreshComponentsTable();
    refreshOutputFiles();
    refreshTableFiles();
    refreshLogFiles();
    RefreshReferences(solver);
    m_bRefreshing = false;
}

// Rereads only the log file parameters, and only for a selectable of the simulation shown. The
// object must still be alive during the call, since its simulation id is read here.
void CKelvoSolverDataDock::SlotSelectableDeleted(ISelectable *selectable)
{
    if (isVisible() && selectable && selectable->GetSimulationId() == m_nSimulationId)
        refreshLogFileParameters();
}

void CKelvoSolverDataDock::DropMimeData(qint64 widgetId, const QMimeData *data)
{
    if (widgetId != 1 && widgetId != 3)
        return;
    SSelectableDragRecord record;
    // Accepts a record only if it can be read, has marker -1 and comes from the simulation this
    // dock shows.
    if (!SSelectableDragRecord::Read(data, record) || record.marker != -1 || record.simulationId != m_nSimulationId)
        return;
    // The payload is read and checked only; no setting changes.
}

void CKelvoSolverDataDock::showEvent(QShowEvent *event)
{
    CDockWidget::showEvent(event);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Reloading then would discard texts the user is still typing.
    if (event->spontaneous() || m_nSimulationId == -1)
        return;
    // Hidden by its title bar, the dock kept its marked texts until now.
    TellDroppedFieldValues(*this, QStringLiteral("Solver"));
    // Comes after the message, since it replaces the texts the message is about. It also picks up
    // changes made while the dock was hidden and its refresh slot did nothing.
    RefreshAll();
}

void CKelvoSolverDataDock::Close()
{
    // A marked field's text goes with the dock; the user hears that it was not stored.
    TellDroppedFieldValues(*this, QStringLiteral("Solver"));
    // m_nSimulationId is left as it is, so a dock shown again starts from the same simulation
    // until SetSimulation gives it another.
    CDockWidget::Close();
}

void CKelvoSolverDataDock::on_m_pCloseB_clicked()
{
    // Goes through the override above, so the button also reports texts that were not stored.
    Close();
}
