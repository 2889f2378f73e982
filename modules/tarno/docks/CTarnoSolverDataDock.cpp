/*
 * Shows the solver settings of one simulation and writes the user's changes back to it. The dock
 * keeps just the simulation's id and looks the object up whenever it needs it, so most paths have
 * to cope with finding none. RefreshAll loads the widgets with m_bRefreshing raised, and the slots
 * store through Edit, which brackets a change as one undo step. The simulation type governs much
 * of the form: ApplySimulationTypeRule shows or hides fields and refills the time marching combo,
 * so it has to run before a time marching row is chosen. The lists of output, table and log files
 * are left to CSolverFileLists, which reaches the simulation through the hooks set in the
 * constructor.
 */
#include "modules/tarno/docks/CTarnoSolverDataDock.h"

#include "core/items/ISelectable.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "gui/docks/SSelectableDragRecord.h"
#include "gui/widgets/CLineEdit.h"
#include "gui/widgets/FieldInUse.h"
#include "gui/widgets/CTableWidget.h"
#include "modules/kelvo/shared/docks/CSolverFileLists.h"
#include "modules/kelvo/shared/docks/FieldRanges.h"
#include "modules/kelvo/shared/docks/SolverFieldText.h"
#include "modules/tarno/CTarnoModule.h"
#include "modules/tarno/dialogs/CTarnoScopeDialog.h"
#include "modules/tarno/files/TarnoInputSections.h"
#include "modules/tarno/docks/CTarnoSolverDataDockUi.h"
#include "modules/tarno/model/CTarnoSimulation.h"
#include "modules/tarno/model/CTarnoUnsBlock.h"
#include "modules/tarno/model/TarnoVocabulary.h"
#include "selection/selectables/CUnstructuredBCSelectable.h"

#include <QShowEvent>

namespace
{
void SetEnabled(std::initializer_list<QWidget *> widgets, bool enabled)
{
    for (QWidget *w : widgets)
        w->setEnabled(enabled);
}

void SetVisible(std::initializer_list<QWidget *> widgets, bool visible)
{
    for (QWidget *w : widgets)
        w->setVisible(visible);
}

// The first number of a scope selects its kind: 0 is a whole block, 1 a boundary of a block, and
// from 2 on it names a system. For the first two, the second number is the block's id and the
// third the boundary's id. A scope whose block no longer exists gives an empty text.
QString ScopeText(const ISimulation &simulation, const IVector3D &scope)
{
    static const char *const kinds[] = {"Solver", "Ablation Energy Eq System", "Ablation Gas System",
                                        "Ablation Decomposition System", "Ablation Grid Movement System"};
    // The kinds start at 2, so 3 reads kinds[1], "Ablation Energy Eq System". The table has five
    // entries, so kTarnoSystemCount must not exceed 7 unless names are added here.
    if (scope.i >= 2 && scope.i < kTarnoSystemCount)
        return kinds[scope.i - 2];
    if (scope.i != 0 && scope.i != 1)
        return QString();
    for (CItem *item : simulation.GetItemList(CTarnoUnsBlock::kItemType)) {
        if (item->GetId() == scope.j)
            return scope.i == 0 ? item->GetDisplayName() : GetBCName(*item, scope.k);
    }
    return QString();
}

// The combo's row of a code, -1 when the list lacks it.
int RowOfCode(const QVector<qint64> &codes, qint64 code)
{
    return codes.indexOf(code);
}
} // namespace

CTarnoSolverDataDock::CTarnoSolverDataDock(QWidget *parent) : CDockWidget(parent), m_pForm(new CTarnoSolverDataDockUi)
{
    SetDockArea(Qt::RightDockWidgetArea);
    SetUserFlag(false);
    SetAvailable(true);
    m_pForm->SetupUi(this);
    CPreferences::Instance().ApplyFontIncrease(this, false);
    // The hooks find the simulation when they are called, not now. The file lists therefore follow
    // the dock to another simulation without being rebuilt.
    CSolverFileLists::SHooks hooks;
    hooks.pack = [this]() -> CDataPack * {
        CTarnoSimulation *simulation = FindTarnoSimulation();
        return simulation ? &simulation->GetTarnoSolver() : nullptr;
    };
    // Changes made by the file lists pass through the dock's own Edit, so they get the same undo
    // bracket, and false comes back when there is no simulation.
    hooks.edit = [this](const std::function<void(CDataPack &)> &change) {
        return Edit([&](CTarnoSolver &solver) { change(solver); });
    };
    hooks.scopeText = [this](const IVector3D &scope) {
        CTarnoSimulation *simulation = FindTarnoSimulation();
        return simulation ? ScopeText(*simulation, scope) : QString();
    };
    hooks.scopeIcon = [](qint64 kind) { return TarnoSystemIcon(int(kind)); };
    hooks.names = [](CSolverFileLists::EList list, qint64 kind) {
        // Any list but the log list takes the plot names, so the output and table files share one
        // vocabulary.
        return list == CSolverFileLists::Log ? TarnoLogParameterNames(int(kind)) : TarnoPlotParameterNames(int(kind));
    };
    hooks.descriptions = [](CSolverFileLists::EList list, qint64 kind) {
        return list == CSolverFileLists::Log ? TarnoLogParameterDescriptions(int(kind))
                                             : TarnoPlotParameterDescriptions(int(kind));
    };
    hooks.chooseParameters = [this](CSolverFileLists::EList list, qint64 index, QStringList &names,
                                    QVector<IVector3D> &scopes) {
        // The list's number becomes an index into a three-entry table in ChooseParameters, so
        // reordering EList means reordering that table too.
        return ChooseParameters(int(list), index, names, scopes);
    };
    m_pLists = std::make_unique<CSolverFileLists>(FileListForm(*m_pForm), m_bRefreshing, std::move(hooks));
    CompleteForm();
}

CTarnoSolverDataDock::~CTarnoSolverDataDock()
{
    // This runs before m_pLists is destroyed, since members go after the destructor's body. The
    // destructor of CSolverFileLists must therefore not use the form object.
    delete m_pForm;
}

void CTarnoSolverDataDock::CompleteForm()
{
    CTarnoSolverDataDockUi &f = *m_pForm;
    // With -1 for no simulation, a slot fired while the combos are filled below finds nothing to
    // edit.
    m_nSimulationId = -1;
    m_bRefreshing = false;
    m_nCurrentMaterial = 0;
    f.m_pEOSCB->addItems(TarnoEOSNames());
    f.m_pTimeMarchingCB->addItems(TarnoTimeMarchingNames(false));
    f.m_pMethodCB->addItems(TarnoMethodNames());
    f.m_pOutputFileFormatCB->addItems(TarnoOutputFormatNames());

    // The second value is the table's id, which comes back in SlotDeleteItem and DropMimeData. The
    // parameter tables have the odd ids 1, 3 and 5, and DropMimeData tests for exactly these, so
    // the numbers must change together.
    SetUpSolverDockTables({{f.m_pOutputFilesTable, 0, false},
                           {f.m_pOutputParametersTable, 1, true},
                           {f.m_pLogFilesTable, 2, false},
                           {f.m_pLogParametersTable, 3, true},
                           {f.m_pTableFilesTable, 4, false},
                           {f.m_pTableParametersTable, 5, true},
                           {f.m_pAblationFilesTable, 6, false}},
                          this, this,
                          [this](QList<QTableWidgetItem *> items, qint64 id) { SlotDeleteItem(items, id); });
    f.m_pOutputTabWidget->setCurrentIndex(0);
    f.m_pLogTabWidget->setCurrentIndex(0);
    f.m_pTableTabWidget->setCurrentIndex(0);
    f.m_pToolBox->setCurrentIndex(0);
    changeVisibilityOfAblation_DecompositionSystemTo(false, m_pForm);
    changeVisibilityOfAblation_gas_typeISystemTo(false, m_pForm);
    changeVisibilityOfAblation_grid_movementSystemTo(false, m_pForm);
    f.m_pSurfaceRecessionB->setChecked(true);
    f.m_pSurfaceRecessionB->hide();
    // Removing an item from a QToolBox does not delete its page, which would remain as a stray
    // child widget, so the page is hidden as well.
    f.m_pToolBox->removeItem(f.m_pToolBox->indexOf(f.m_pTurbulenceModelPage));
    f.m_pTurbulenceModelPage->hide();

    // The heat transfer fields are gathered in one container so that a single call can show or
    // hide them. ApplySimulationTypeRule finds it by its object name, which must stay the same in
    // both places.
    auto *container = new QWidget(f.m_pAblationPage);
    container->setObjectName("m_pHeatTransferContainer");
    auto *grid = new QGridLayout(container);
    grid->setContentsMargins(0, 0, 0, 0);
    grid->addWidget(f.m_pKappaT, 0, 0);
    grid->addWidget(f.m_pKappaE, 0, 1);
    grid->addWidget(f.m_pRcpT, 1, 0);
    grid->addWidget(f.m_pRcpE, 1, 1);
    grid->addWidget(f.m_pVolSourceT, 2, 0);
    grid->addWidget(f.m_pVolSourceE, 2, 1);
    // The empty fourth row takes the spare height and keeps the three rows of fields together at
    // the top.
    grid->setRowStretch(3, 1);
    if (auto *pageGrid = qobject_cast<QGridLayout *>(f.m_pAblationPage->layout()))
        pageGrid->addWidget(container, 1, 0, 1, 6);

    SetNumberFieldsFinite(*this);
    // The cast gives the braced list a single element type, without which the loop would not
    // compile.
    for (CLineEdit *field : {f.m_pPressureE, f.m_pTemperatureE, f.m_pUnderRelaxationE, f.m_pRefLengthE,
                             f.m_pRefAreaE, f.m_pRefVelocityE, static_cast<CLineEdit *>(f.m_pRefMomentsLengthE)})
        SetFieldRange(*field, EFieldRange::Positive);
    for (CLineEdit *field : {f.m_pTimeStepE, f.m_pAblation_energy_eqRtolE, f.m_pablation_decompositionRtolE,
                             f.m_pAblation_gas_typeIRtolE, f.m_pAblation_grid_movementRtolE, f.m_pPermVE, f.m_pPermCE})
        SetFieldRange(*field, EFieldRange::NotNegative);
    SetFieldRange(*f.m_pVolSourceE, EFieldRange::Integer);
    // Kappa and Rcp are read back with GetInt in RefreshSettings, as VolSource is, so these fields
    // take whole numbers.
    for (CLineEdit *field : {f.m_pKappaE, f.m_pRcpE, f.m_pAblation_energy_eqIterE, f.m_pablation_decompositionMaxE,
                             f.m_pAblation_gas_typeIMaxIterE, f.m_pAblation_grid_movementMaxIterE})
        SetFieldRange(*field, EFieldRange::Count);
    SetFieldRange(*f.m_pPorosityE, EFieldRange::UnitInterval);
    // Each system has its own pair of fields under the same captions, both
    // written with the implicit method.
    const struct {
        QLineEdit *rtol, *maxIter;
        const char *system;
    } systems[] = {{f.m_pAblation_energy_eqRtolE, f.m_pAblation_energy_eqIterE, "Ablation Energy Eq System"},
                   {f.m_pablation_decompositionRtolE, f.m_pablation_decompositionMaxE, "Ablation Decomposition System"},
                   {f.m_pAblation_gas_typeIRtolE, f.m_pAblation_gas_typeIMaxIterE, "Ablation Gas System"},
                   {f.m_pAblation_grid_movementRtolE, f.m_pAblation_grid_movementMaxIterE,
                    "Ablation Grid Movement System"}};
    for (const auto &system : systems) {
        // The captions are alike for the four systems, so the accessible name tells the fields
        // apart, as in "ksp rtol of the Ablation Gas System".
        system.rtol->setAccessibleName(QStringLiteral("ksp rtol of the %1").arg(QLatin1String(system.system)));
        system.maxIter->setAccessibleName(QStringLiteral("ksp max_iter of the %1").arg(QLatin1String(system.system)));
        SetFieldWrittenRule(*system.rtol, WrittenRule(TarnoWritesKrylov));
        SetFieldWrittenRule(*system.maxIter, WrittenRule(TarnoWritesKrylov));
    }
    // The id is passed as a function because it changes whenever the dock moves to another
    // simulation.
    TrackFieldMarks(*this, [this] { return m_nSimulationId; });
    InitializeWrittenRules();

    // Brings the form in line with the initial type. It comes after the heat transfer container
    // has been built, because the rule looks that container up and would skip it if it were
    // absent.
    ApplySimulationTypeRule(f.m_pSimulationTypeCB->currentIndex());
    f.m_pBCNameT->hide();
    f.m_pBCNameE->hide();
    m_bRefreshing = false;
}

// The rule is evaluated each time the returned function is called, so the answer follows later
// changes of simulation and settings. The function holds a pointer to the dock and must not be
// called after the dock is gone.
std::function<bool()> CTarnoSolverDataDock::WrittenRule(bool (*rule)(const CDataPack &)) const
{
    return [this, rule] {
        CTarnoSimulation *simulation = FindTarnoSimulation();
        return simulation && rule(simulation->GetTarnoSolver());
    };
}

// The fields the file takes whatever the form shows of them: the heat
// transfer and material values always, though the simulation type hides
// them.
void CTarnoSolverDataDock::InitializeWrittenRules()
{
    const CTarnoSolverDataDockUi &f = *m_pForm;
    for (QLineEdit *field :
         {f.m_pKappaE, f.m_pRcpE, f.m_pVolSourceE, f.m_pPermVE, f.m_pPermCE, f.m_pPorosityE})
        SetFieldWrittenRule(*field, WrittenRule([](const CDataPack &) { return true; }));
}

// Despite its name this enables or greys the fields and leaves them visible, as its two siblings
// below do.
void CTarnoSolverDataDock::changeVisibilityOfAblation_DecompositionSystemTo(bool isEnabled,
                                                                            CTarnoSolverDataDockUi *form)
{
    SetEnabled({form->m_pablation_decompositionRtolE, form->m_pablation_decompositionKspTypeE,
                form->m_pablation_decompositionMaxE, form->m_pablation_decompositionPcTypeE},
               isEnabled);
}

void CTarnoSolverDataDock::changeVisibilityOfAblation_gas_typeISystemTo(bool isEnabled, CTarnoSolverDataDockUi *form)
{
    SetEnabled({form->m_pAblation_gas_typeIRtolE, form->m_pAblation_gas_typeIKspTypeE,
                form->m_pAblation_gas_typeIMaxIterE, form->m_pAblation_gas_typeIPcTypeE},
               isEnabled);
}

void CTarnoSolverDataDock::changeVisibilityOfAblation_grid_movementSystemTo(bool isEnabled,
                                                                            CTarnoSolverDataDockUi *form)
{
    SetEnabled({form->m_pAblation_grid_movementRtolE, form->m_pAblation_grid_movementKspTypeE,
                form->m_pAblation_grid_movementMaxIterE, form->m_pAblation_grid_movementPcTypeE},
               isEnabled);
}

CTarnoSimulation *CTarnoSolverDataDock::FindTarnoSimulation() const
{
    // The cast gives null for a simulation of another kind as well as for a missing one, so
    // callers need a single test.
    return dynamic_cast<CTarnoSimulation *>(CSimulationManager::Instance()->FindSimulation(m_nSimulationId));
}

// The change runs before Edit returns, which is why callers can capture their local variables by
// reference. Settings made in one call share one bracket, so those that belong together should not
// be split over two calls.
bool CTarnoSolverDataDock::Edit(const std::function<void(CTarnoSolver &)> &change)
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (!simulation)
        return false;
    simulation->BeginEdit();
    change(simulation->GetTarnoSolver());
    simulation->EndEdit(false);
    return true;
}

void CTarnoSolverDataDock::SetViewAndSimulation(qint64, qint64 simulationId)
{
    // A hidden dock ignores the switch and keeps its former id.
    if (!isVisible())
        return;
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    SetAvailable(simulation && simulation->GetModuleType() == CTarnoModule::kType);
    if (!IsAvailable()) {
        // The dock closes for a simulation of another module but keeps m_nSimulationId, so showing
        // it again reloads the former simulation until a new one is set.
        Close();
        return;
    }
    emit SignalCloseExcept(this);
    if (simulationId != m_nSimulationId) {
        // This has to come before the new id and the refresh: the marked texts still belong to the
        // old simulation, and RefreshAll overwrites them.
        TellDroppedFieldValues(*this, QStringLiteral("Solver"));
        m_nSimulationId = simulationId;
        RefreshAll();
    }
}

void CTarnoSolverDataDock::ShowForSimulation(qint64 simulationId)
{
    // The dock must be shown first, because SetViewAndSimulation returns at once on a hidden one.
    // If it was hidden, showEvent has already refreshed it for the former simulation, and the call
    // below refreshes again only when the id differs.
    show();
    raise();
    SetViewAndSimulation(-1, simulationId);
}

void CTarnoSolverDataDock::showEvent(QShowEvent *event)
{
    CDockWidget::showEvent(event);
    // Spontaneous events come from the window system, for instance when a minimised window is
    // restored. Reloading then would overwrite text the user is still typing.
    if (event->spontaneous() || m_nSimulationId == -1)
        return;
    // Hidden by its title bar, the dock kept its marked texts until now.
    TellDroppedFieldValues(*this, QStringLiteral("Solver"));
    RefreshAll();
}

void CTarnoSolverDataDock::SlotRefreshAll()
{
    // A hidden dock can skip the refresh because showEvent reloads it when it appears.
    if (isVisible())
        RefreshAll();
}

void CTarnoSolverDataDock::SlotSelectableDeleted(ISelectable *selectable)
{
    if (isVisible() && selectable && selectable->GetSimulationId() == m_nSimulationId)
        m_pLists->RefreshFileParameters(CSolverFileLists::Log);
}

void CTarnoSolverDataDock::DropMimeData(qint64 widgetId, const QMimeData *data)
{
    SSelectableDragRecord record;
    if (widgetId == 1 || widgetId == 3 || widgetId == 5)
        SSelectableDragRecord::Read(data, record);
    // The record is read and checked only; no setting changes.
}

void CTarnoSolverDataDock::RefreshAll()
{
    CTarnoSolverDataDockUi &f = *m_pForm;
    CTarnoSimulation *simulation = FindTarnoSimulation();
    f.m_pToolBox->setEnabled(simulation != nullptr);
    // Setting texts, rows and spin values fires the same signals as a user's input. The flag stays
    // up for the whole load so that the values being shown are not stored again as edits, and both
    // ways out of the method have to lower it.
    m_bRefreshing = true;
    if (!simulation) {
        for (QTableWidget *table :
             std::initializer_list<QTableWidget *>{f.m_pLogFilesTable, f.m_pLogParametersTable, f.m_pOutputFilesTable,
                                                   f.m_pOutputParametersTable, f.m_pAblationFilesTable})
            table->setRowCount(0);
        refreshAblationFileList();
        m_bRefreshing = false;
        update();
        return;
    }
    RefreshSettings(simulation->GetTarnoSolver());
    RefreshMaterials();
    m_pLists->RefreshFiles(CSolverFileLists::Output);
    m_pLists->RefreshFiles(CSolverFileLists::Table);
    m_pLists->RefreshFiles(CSolverFileLists::Log);
    m_bRefreshing = false;
}

void CTarnoSolverDataDock::RefreshSettings(const CTarnoSolver &s)
{
    CTarnoSolverDataDockUi &f = *m_pForm;
    // The second argument is the value shown when the pack has no such entry, here 101325 for the
    // pressure.
    f.m_pPressureE->setText(FieldNumber(s.GetDouble("Flow.Pressure", 101325)));
    f.m_pTemperatureE->setText(FieldNumber(s.GetDouble("Flow.Temperature", 288)));
    const qint64 type = s.GetSimulationType();
    f.m_pSimulationTypeCB->setCurrentIndex(int(type));
    f.m_pSurfaceRecessionB->setChecked(s.GetSurfaceRecession());
    // The order matters on both sides. The rule reads the surface recession box, so that box is
    // set above, and it refills the time marching combo, so that combo's row is chosen below.
    // Moved further down, the rule would reset the row to the first one.
    ApplySimulationTypeRule(int(type));
    f.m_pEOSCB->setCurrentIndex(RowOfCode(TarnoEOSCodes(), s.GetInt("Physical.EOS", 0)));
    // The codes are picked by the same test, type 1, that picked the names in the combo, so rows
    // and codes match. A code missing from the list gives row -1, which leaves the combo without a
    // selection.
    f.m_pTimeMarchingCB->setCurrentIndex(RowOfCode(TarnoTimeMarchingCodes(type == 1), s.GetTimeMarching()));
    ApplyStepFieldsRule(s.GetTimeMarching());
    f.m_pMethodCB->setCurrentIndex(int(s.GetInt("Numerical.Method", 0)));
    f.m_pUnderRelaxationE->setText(UnsetFieldNumber(s.GetDouble("Numerical.Relaxation", kUnsetFieldValue)));
    // Pairs each system's key in the solver pack with its four widgets. A new system needs a row
    // here and one in the similar table of CompleteForm.
    const struct {
        const char *system;
        QLineEdit *rtol, *ksp, *maxIter, *pc;
    } systems[] = {{"Ablation_energy_eq", f.m_pAblation_energy_eqRtolE, f.m_pAblation_energy_eqKspTypeE,
                    f.m_pAblation_energy_eqIterE, f.m_pAblation_energy_eqPcTypeE},
                   {"Ablation_decomposition", f.m_pablation_decompositionRtolE, f.m_pablation_decompositionKspTypeE,
                    f.m_pablation_decompositionMaxE, f.m_pablation_decompositionPcTypeE},
                   {"Ablation_gas_typeI", f.m_pAblation_gas_typeIRtolE, f.m_pAblation_gas_typeIKspTypeE,
                    f.m_pAblation_gas_typeIMaxIterE, f.m_pAblation_gas_typeIPcTypeE},
                   {"Ablation_grid_movement", f.m_pAblation_grid_movementRtolE, f.m_pAblation_grid_movementKspTypeE,
                    f.m_pAblation_grid_movementMaxIterE, f.m_pAblation_grid_movementPcTypeE}};
    for (const auto &system : systems) {
        system.rtol->setText(UnsetFieldNumber(s.GetRtol(system.system)));
        system.maxIter->setText(UnsetFieldNumber(s.GetMaxIter(system.system)));
        system.ksp->setText(s.GetKspType(system.system));
        system.pc->setText(s.GetPcType(system.system));
    }
    for (auto field : {std::make_pair(f.m_pKappaE, "HeatTransfer.Kappa"), std::make_pair(f.m_pRcpE, "HeatTransfer.Rcp"),
                       std::make_pair(f.m_pVolSourceE, "HeatTransfer.VolSource")}) {
        // 999999 marks a value that is not set. It is the default for a missing entry and is shown
        // as an empty field, while 25, for example, is shown as "25". A stored 999999 also appears
        // empty.
        const qint64 value = s.GetInt(field.second, 999999);
        field.first->setText(value == 999999 ? QString() : QString::number(value));
    }
    f.m_pStepsE->setValue(int(s.GetInt("Steps.StepCount", 1000)));
    f.m_pTimeStepE->setText(FieldNumber(s.GetDouble("Steps.TimeStep", 0.1)));
    f.m_pIterationE->setValue(int(s.GetInt("Steps.IterationCount", 1000)));
    f.m_pSaveEveryE->setValue(int(s.GetInt("Steps.SaveCheckPointEvery", 200)));
    f.m_pSaveDirectoryE->setText(s.GetString("Steps.SaveDirectory", QString()));
    const bool useResidual = s.GetBool("Steps.UseResConverge", false);
    f.m_pNSResDropT->setChecked(useResidual);
    // Setting the box by code does not emit clicked, so the slot that normally enables the limit
    // field does not run and it is done here.
    f.m_pNSResDropE->setEnabled(useResidual);
    f.m_pNSResDropE->setValue(s.GetDouble("Steps.ResConverge", kUnsetFieldValue));
    f.m_pRefLengthE->setText(UnsetFieldNumber(s.GetRefLength()));
    f.m_pRefAreaE->setText(UnsetFieldNumber(s.GetRefArea()));
    f.m_pRefVelocityE->setText(UnsetFieldNumber(s.GetRefVelocity()));
    f.m_pRefMomentsLengthE->setText(VectorFieldText(s.GetRefMomentLength()));
    f.m_pRefMomentsPointE->setText(VectorFieldText(s.GetRefMomentPoint()));
}

void CTarnoSolverDataDock::ApplySimulationTypeRule(int row)
{
    CTarnoSolverDataDockUi &f = *m_pForm;
    // Row 1 is the ablation type. Any other row, including -1 for no selection, is treated as heat
    // transfer.
    const bool ablation = row == 1;
    changeVisibilityOfAblation_DecompositionSystemTo(ablation, m_pForm);
    changeVisibilityOfAblation_gas_typeISystemTo(ablation, m_pForm);
    SetVisible({f.m_pEOST, f.m_pEOSCB, f.m_pFlowRegimeT_2, f.m_pSurfaceRecessionB}, ablation);
    // The grid movement fields need both conditions: with row 1 and the surface recession box
    // unchecked they stay greyed while the other two systems are enabled.
    changeVisibilityOfAblation_grid_movementSystemTo(ablation && f.m_pSurfaceRecessionB->isChecked(), m_pForm);
    if (QWidget *container = f.m_pAblationPage->findChild<QWidget *>("m_pHeatTransferContainer"))
        container->setVisible(!ablation);
    SetVisible({f.m_pMaterialCountT,
                f.m_pMaterialCountE,
                f.m_pCurrentMaterialCB,
                f.m_pMaterialBlocksTable,
                f.label_2,
                f.label,
                f.m_pAblationFilesTable,
                f.m_pAddAblationFilesB,
                f.m_pRemoveAblationFilesB,
                f.m_pVirginTableT,
                f.m_pVirginTableE,
                f.m_pVirginTableB,
                f.m_pCharTableT,
                f.m_pCharTableE,
                f.m_pCharTableB,
                f.m_pGasTableT,
                f.m_pGasTableE,
                f.m_pGasTableB,
                f.m_pBTableT,
                f.m_pBTableE,
                f.m_pBTableB,
                f.m_pPermVT,
                f.m_pPermVE,
                f.m_pPermCT,
                f.m_pPermCE,
                f.m_pPorosityT,
                f.m_pPorosityE},
               ablation);
    // The flag is restored, not simply lowered, because this also runs in the middle of a refresh,
    // where lowering it would let the remaining widgets store what they are being loaded with.
    const bool was = m_bRefreshing;
    m_bRefreshing = true;
    // After the refill the combo stands on its first row whatever is stored, so a caller has to
    // choose the right row afterwards, as RefreshSettings and the type slot do.
    f.m_pTimeMarchingCB->clear();
    f.m_pTimeMarchingCB->addItems(TarnoTimeMarchingNames(ablation));
    m_bRefreshing = was;
}

// Takes the stored code, not the combo's row. Code 0 greys the step count, the time step and Rcp,
// whose values stay in the pack.
void CTarnoSolverDataDock::ApplyStepFieldsRule(qint64 timeMarching)
{
    CTarnoSolverDataDockUi &f = *m_pForm;
    SetEnabled({f.m_pStepsT, f.m_pStepsE, f.m_pTimeStepT, f.m_pTimeStepE, f.m_pRcpE}, timeMarching != 0);
}

void CTarnoSolverDataDock::on_m_pSimulationTypeCB_currentIndexChanged(int row)
{
    // This runs before the checks so that the form fits the row even during a refresh or without a
    // simulation; storing is what the checks prevent.
    ApplySimulationTypeRule(row);
    if (m_bRefreshing || row < 0 || !FindTarnoSimulation())
        return;
    // Type and marching change together, as one undo step.
    const qint64 marching = TarnoTimeMarchingCodes(row == 1).value(0, 0);
    Edit([&](CTarnoSolver &s) {
        s.SetInt("Physical.SimulationType", row, 0);
        s.SetInt("Numerical.TimeMarching", marching, 0);
    });
    const bool was = m_bRefreshing;
    // The marching is already stored above. Letting its slot run would open another edit and so
    // add a second undo step.
    m_bRefreshing = true;
    m_pForm->m_pTimeMarchingCB->setCurrentIndex(0);
    m_bRefreshing = was;
    // The muted marching slot would have done this, so it is done here.
    ApplyStepFieldsRule(marching);
}

void CTarnoSolverDataDock::on_m_pTimeMarchingCB_currentIndexChanged(int row)
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (m_bRefreshing || !simulation || row < 0)
        return;
    // The type comes from the pack and selects the code list that belongs to the names now in the
    // combo. Row numbers alone mean nothing without it.
    const bool ablation = simulation->GetTarnoSolver().GetSimulationType() == 1;
    const qint64 code = TarnoTimeMarchingCodes(ablation).value(row, 0);
    ApplyStepFieldsRule(code);
    Edit([&](CTarnoSolver &s) { s.SetInt("Numerical.TimeMarching", code, 0); });
}

void CTarnoSolverDataDock::on_m_pSurfaceRecessionB_clicked()
{
    const bool checked = m_pForm->m_pSurfaceRecessionB->isChecked();
    // The simulation type needs no test here, because the box is visible only for the ablation
    // type.
    changeVisibilityOfAblation_grid_movementSystemTo(checked, m_pForm);
    if (!m_bRefreshing)
        Edit([&](CTarnoSolver &s) { s.SetBool("Physical.SurfaceRecession", checked, true); });
}

void CTarnoSolverDataDock::on_m_pNSResDropT_clicked(bool checked)
{
    CTarnoSimulation *simulation = FindTarnoSimulation();
    if (!simulation)
        return;
    // Comparing with the stored value avoids an undo step that changes nothing. The limit field
    // follows the box in either case.
    if (checked != simulation->GetTarnoSolver().GetBool("Steps.UseResConverge", false))
        Edit([&](CTarnoSolver &s) { s.SetBool("Steps.UseResConverge", checked, false); });
    m_pForm->m_pNSResDropE->setEnabled(checked);
}

void CTarnoSolverDataDock::Close()
{
    // A marked field's text goes with the dock; the user hears that it was not stored.
    TellDroppedFieldValues(*this, QStringLiteral("Solver"));
    CDockWidget::Close();
}

void CTarnoSolverDataDock::on_m_pCloseB_clicked()
{
    Close();
}

bool CTarnoSolverDataDock::ChooseParameters(int list, qint64 index, QStringList &names, QVector<IVector3D> &scopes)
{
    // Turns the list's number into the one the dialog expects: 0 gives 1, 1 gives 5 and 2 gives 3.
    // There is no range check, so list must lie between 0 and 2.
    static const int kinds[] = {1, 5, 3};
    CTarnoScopeDialog dialog(nullptr);
    dialog.FillDataTree(m_nSimulationId, int(index), kinds[list]);
    // When the user cancels, names and scopes keep what the caller put in them.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    names = dialog.GetParameterList();
    scopes = dialog.GetScopeInfoList();
    return true;
}
