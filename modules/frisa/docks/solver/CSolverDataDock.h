#pragma once

#include "gui/docks/CDockWidget.h"
#include "gui/docks/IMimeDataHandler.h"

#include <QList>
#include <QVector>

#include <functional>

class CLineEdit;
class CSolver;
class CSolverDataDockForm;
class CTableWidget;
class ISimulation;
class QModelIndex;
class QComboBox;
class QLineEdit;
class QTableWidgetItem;
struct SUnstoredValue;

// The dock of a Frisa simulation's solver settings: thirteen tool box pages
// bound to the simulation's solver pack. It follows the active simulation,
// closes for any other module's and, in a batch run, stands alone.
class CSolverDataDock : public CDockWidget, public IMimeDataHandler
{
    Q_OBJECT

public:
    static constexpr qint64 kFrisaModuleType = 0;
    // Advanced sections, stored as "AdvanceButton.<index>" on the simulation.
    enum AdvanceSection_e { AdvanceChimera = 0, AdvanceNumerical = 1, AdvanceTurbulence = 2 };

    explicit CSolverDataDock(QWidget *parent = nullptr);
    ~CSolverDataDock() override;

    // Run by the solver command once the dock is visible: binds the dock to
    // the simulation (closing every other dock) or, for any other module's
    // simulation, closes it.
    void ShowForSimulation(qint64 simulationId);
    // Binds the dock, shown or hidden, to the active simulation; only a
    // shown dock asks the other docks to close.
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Hides the dock; a marked field's text goes with it, and the user hears
    // which value was not stored.
    void Close() override;
    // Marks the dock as the batch run's only window and drops the pages and
    // widgets that need the main window.
    void PrepareBatchMode();
    // The simulation shown, -1 for none.
    qint64 GetSimulationId() const { return m_SimulationId; }
    // The path fields that show a path they refused: those the file takes
    // now, or (not while taken) all of them.
    QVector<SUnstoredValue> MarkedPathFields(bool whileTaken) const;

    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override;
    // The reference point picked in a view: shown, stored, the pick ended.
    void ReceivePoint(DVector3D point, IVector3D index) override;

    static void SetAdvanceSectionOpen(ISimulation &simulation, int index, bool open);

    // Scopes dropped on the output scope table: whole zones, bodies and
    // formations, and index ranges (item, first and last IJK triple) of
    // surfaces, boundary conditions and envelopes. One undo step.
    void AddDroppedOutputScopes(const QVector<qint64> &itemIds, const QVector<qint64> &rangedIds,
                                const QVector<IVector3D> &starts, const QVector<IVector3D> &ends);
    // Items dropped on the log parameter table, one pair per chosen
    // parameter and item, parameter-major. One undo step.
    void AddDroppedLogScopes(const QVector<qint64> &scopeIds);

public slots:
    void SlotRefreshAll() override;
    // Removes the rows of the selection from the list behind the table of
    // the id, in one undo step.
    void SlotDeleteItem(QList<QTableWidgetItem *> pSelectedItems, qint64 nId);
    // A deleted zone, body or formation of the shown simulation: the scope
    // columns are shown again.
    void SlotSelectableDeleted(ISelectable *selectable) override;
    void SlotRefreshScopeNames();

private slots:
    void on_m_pCloseB_clicked();
    void on_m_pAdvanceChimeraCB_clicked(bool checked);
    void on_m_pAdvanceNumericalCB_clicked(bool checked);
    void on_m_pAdvanceTurbCB_clicked(bool checked);

    // "Numerical Scheme" page.
    void on_m_pPhysicalModelCB_currentIndexChanged(int index);
    void on_m_pPeltaCB_clicked(bool checked);
    void on_m_pEquationSetCB_currentIndexChanged(int index);
    void on_m_pTimeMarchingCB_currentIndexChanged(int index);
    void on_m_pTemporalOrderCB_currentIndexChanged(int index);
    void on_m_pMethodCB_currentIndexChanged(int index);
    void on_m_pNumericalSchemeCB_currentIndexChanged(int index);
    void on_m_pSubIterE_valueChanged(int value);
    void on_m_pSpatialOrderCB_currentIndexChanged(int index);
    void on_m_pSpatialOrderSubTypeCB_currentIndexChanged(int index);
    void on_m_pSpatialOrderEpsilonE_editingFinished();
    void on_m_pLimiterCB_currentIndexChanged(int index);
    void on_m_pLimiterParameterE_editingFinished();
    void on_m_pConvectionFluxCB_currentIndexChanged(int index);
    void on_m_pFluxDeltaE_editingFinished();
    void on_m_pConvectionJacobianCB_currentIndexChanged(int index);
    void on_m_pJacobianDeltaE_editingFinished();
    void on_m_pSORMFE_editingFinished();
    void on_m_pSORTurbE_editingFinished();
    void on_m_pSORNEQE_editingFinished();
    void on_m_pHybridBlendFunctionCB_currentIndexChanged(int index);
    void on_m_pHybridCentralOrderCB_currentIndexChanged(int index);
    void on_m_pHybridSigma0E_editingFinished();
    void on_m_pMultigridLevelE_valueChanged(int value);
    void on_m_pMultigridLevelMaxB_clicked();
    void on_m_pMultigridInitIterationsE_valueChanged(int value);
    void on_m_pMultigridDefectIterationsE_valueChanged(int value);
    void on_m_pMultigridFineToCoarseE_valueChanged(int value);
    void on_m_pMultigridCoarseToFineE_valueChanged(int value);
    void on_m_pMultigridCoarsestIterationsE_valueChanged(int value);
    void on_m_pMultigridDampingCB_clicked(bool checked);
    void on_m_pTurbLHSCB_currentIndexChanged(int index);
    void on_m_pTurbRHSCB_currentIndexChanged(int index);
    void on_m_pLowMachPreconditioningCB_clicked(bool checked);
    void on_m_pAxisymmetricModeCB_clicked(bool checked);
    void on_m_pAxisymmetricAngleE_editingFinished();
    void on_m_pUniformDT_clicked(bool checked);
    void on_m_pDeltaQMassE_editingFinished();
    void on_m_pDeltaQMomE_editingFinished();
    void on_m_pDeltaQEnergyE_editingFinished();
    void on_m_pDeltaQTurbE_editingFinished();
    void on_m_pDeltaQPhiE_editingFinished();
    void on_m_pExcludedTimeStepDirectionICB_clicked(bool checked);
    void on_m_pExcludedTimeStepDirectionJCB_clicked(bool checked);
    void on_m_pExcludedTimeStepDirectionKCB_clicked(bool checked);

    // "Turbulence Model" page.
    void on_m_pTurbModelCB_currentIndexChanged(int index);
    void on_m_pHybridModelCB_currentIndexChanged(int index);
    void on_m_pGISShieldCB_currentIndexChanged(int index);
    void on_m_pGISWallDistanceCB_clicked(bool checked);
    void on_m_pFkMethodCB_currentIndexChanged(int index);
    void on_m_pTurbOrderCB_currentIndexChanged(int index);
    void on_m_pTurbSchemeCB_currentIndexChanged(int index);
    void on_m_pFkValueE_editingFinished();
    void on_m_pCompressCorrectionCB_clicked(bool checked);
    void on_m_pMixLayerCorrectionCB_clicked(bool checked);
    void on_m_pTurbConvectionJacobianCB_currentIndexChanged(int index);
    void on_m_pSGSLengthCB_currentIndexChanged(int index);
    void on_m_pGISWallDistanceE_editingFinished();
    void on_m_pRealizeRSMCB_currentIndexChanged(int index);
    void on_m_pTurbLimiterCB_currentIndexChanged(int index);
    void on_m_pTurbSubIterE_valueChanged(int value);
    void on_m_pTurbViscousityE_valueChanged(double value);
    void on_m_pTurbIntensityE_valueChanged(double value);

    // "Chimera" page and the chimera folders of "Steps && Iterations".
    void on_m_pAllowInnerInterpolationCB_clicked(bool checked);
    void on_m_pAllowFSInterpolationCB_clicked(bool checked);
    void on_m_pAllowUnhandledInterpCB_clicked(bool checked);
    void on_m_pDisableInterpCB_clicked(bool checked);
    void on_m_pInterpolationCB_currentIndexChanged(int index);
    void on_m_pTrilinearCB_currentIndexChanged(int index);
    void on_m_pMinInterpPointsE_valueChanged(int value);
    void on_m_pLayersE_valueChanged(int value);
    void on_m_pAllowSingleLayerCB_clicked(bool checked);
    void on_m_pSurfaceCutCB_currentIndexChanged(int index);
    void on_m_pAutoOverlapCB_clicked(bool checked);
    void on_m_pCuttingAlgorithmCB_currentIndexChanged(int index);
    void on_m_pLeafSizeE_editingFinished();
    void on_m_pAutoEnclaveCB_currentIndexChanged(int index);
    void on_m_pMinimizationPriorityCB_currentIndexChanged(int index);
    void on_m_pSuitabilityFunctionTable_itemChanged(QTableWidgetItem *item);
    void on_m_pAutoLogiCB_clicked(bool checked);
    void on_m_pAutoForceCB_clicked(bool checked);
    void on_m_pSurfaceAngleTolE_editingFinished();
    void on_m_pSurfaceDistanceTolE_editingFinished();
    void on_m_pSurfacePriorityCB_currentIndexChanged(int index);
    void on_m_pExactWallDistance_clicked(bool checked);
    void on_m_pWallDistanceSaveE_editingFinished();
    void on_m_pWallDistanceLoadE_editingFinished();
    void on_m_pChimeraSaveE_editingFinished();
    void on_m_pChimeraLoadE_editingFinished();
    void on_m_pWallDistanceSaveB_clicked();
    void on_m_pWallDistanceLoadB_clicked();
    void on_m_pChimeraSaveB_clicked();
    void on_m_pChimeraLoadB_clicked();

    // "Flow Condition", "Reference Values", "Steps && Iterations" and
    // "Execution" pages, and the cutoff limits.
    void on_m_pFlowEntryCB_currentIndexChanged(int index);
    void on_m_pFlowEntry1E_editingFinished();
    void on_m_pFlowEntry2E_editingFinished();
    void on_m_pFlowEntry3E_editingFinished();
    void on_m_pGammaE_editingFinished();
    void on_m_pRE_editingFinished();
    void on_m_pPressureCB_clicked(bool checked);
    void on_m_pISACB_clicked(bool checked);
    void on_m_pPressureE_editingFinished();
    void on_m_pTemperatureE_editingFinished();
    void on_m_pHeightE_editingFinished();
    void on_m_pAtmosphereE_valueChanged(int value);
    void on_m_pSolveGasCB_clicked(bool checked);
    void on_m_pSolveVaporCB_clicked(bool checked);
    void on_m_pGasFractionE_valueChanged(double value);
    void on_m_pVaporFractionE_valueChanged(double value);
    void on_m_pRefPointB_clicked();
    void on_m_pRefPointE_editingFinished();
    void on_m_pMomentsLengthE_editingFinished();
    void on_m_pDynamicPressureVelocityE_editingFinished();
    void on_m_pReynoldsLengthE_editingFinished();
    void on_m_pTurbVelocityE_editingFinished();
    void on_m_pForceSummationPressureE_editingFinished();
    void on_m_pReferenceAreaE_editingFinished();
    void on_m_pStepsE_valueChanged(int value);
    void on_m_pTimeStepE_editingFinished();
    void on_m_pIterationsE_valueChanged(int value);
    void on_m_pSaveEveryE_valueChanged(int value);
    void on_m_pOverwriteSaveCB_clicked(bool checked);
    void on_m_pBackupAmountE_valueChanged(int value);
    void on_m_pNSResDropT_clicked(bool checked);
    void on_m_pNSResDropE_valueChanged(double value);
    void on_m_pToleranceE_editingFinished();
    void on_m_pChimeraToleranceE_editingFinished();
    void on_m_pBCDetectCB_currentIndexChanged(int index);
    void on_m_pLoadThreadsE_valueChanged(int value);
    void on_m_pWallFunctionCB_currentIndexChanged(int index);
    void on_m_pPressureCutoffMin_editingFinished();
    void on_m_pPressureCutoffMax_editingFinished();
    void on_m_pTemperatureCutoffMin_editingFinished();
    void on_m_pTemperatureCutoffMax_editingFinished();
    void on_m_pDensityCutoffMin_editingFinished();
    void on_m_pDensityCutoffMax_editingFinished();
    void on_m_pGasFractionCutoffMin_editingFinished();
    void on_m_pGasFractionCutoffMax_editingFinished();
    void on_m_pVaporFractionCutoffMin_editingFinished();
    void on_m_pVaporFractionCutoffMax_editingFinished();
    void on_m_pMassFractionCutoffMin_editingFinished();
    void on_m_pMassFractionCutoffMax_editingFinished();

    // "Multiple Component Gas" page: presets, components and reaction file.
    void on_m_pMCGPresetCB_currentIndexChanged(int index);
    void on_m_pAddComponentB_clicked();
    void on_m_pRemoveComponentB_clicked();
    void on_m_pSetDefaultFractionB_clicked();
    void on_m_pComponentsTable_itemChanged(QTableWidgetItem *item);
    void on_m_pDominantComponentE_textChanged(const QString &text);
    void on_m_pDominantComponentE_returnPressed();
    void on_m_pReactionsFileE_editingFinished();
    void on_m_pReactionsFileB_clicked();

    // "Multiple Component Gas" page: chemistry models and databases.
    void on_m_pChemicalKineticsCB_currentIndexChanged(int index);
    void on_m_pChemicalEquillibriumCB_currentIndexChanged(int index);
    void on_m_pThermalRelaxationCB_currentIndexChanged(int index);
    void on_m_pThermodynamicalPropertiesCB_currentIndexChanged(int index);
    void on_m_pTransportModelCB_currentIndexChanged(int index);
    void on_m_pViscousModelCB_currentIndexChanged(int index);
    void on_m_pMassDiffusionCB_currentIndexChanged(int index);
    void on_m_pNeqModelLimiterCB_currentIndexChanged(int index);
    void on_m_pNeqModelSchemeCB_currentIndexChanged(int index);
    void on_m_pNeqSubIterE_valueChanged(int value);
    void on_m_pDisableChemicalKineticsCB_clicked(bool checked);
    void on_m_pTabulateCB_clicked(bool checked);
    void on_m_pMassDiffusionValueE_editingFinished();
    void on_m_pTurbSchmidtE_editingFinished();
    void on_m_pVibrationalTemperatureE_editingFinished();
    void on_m_pTabulationResolutionE_editingFinished();
    void on_m_pTabulatePMinE_editingFinished();
    void on_m_pTabulatePMaxE_editingFinished();
    void on_m_pTabulateTMinE_editingFinished();
    void on_m_pTabulateTMaxE_editingFinished();
    void on_m_pTovanDBPathE_editingFinished();
    void on_m_pCanteraDBFileE_editingFinished();
    void on_m_pTovanDBPathB_clicked();
    void on_m_pCanteraDBFileB_clicked();

    // "CFL" page.
    void on_m_pAddMFCFLB_clicked();
    void on_m_pAddTurbCFLB_clicked();
    void on_m_pAddNEQCFLB_clicked();
    void on_m_pMFCFLTable_activated(const QModelIndex &index);
    void on_m_pTurbCFLTable_activated(const QModelIndex &index);
    void on_m_pNEQCFLTable_activated(const QModelIndex &index);
    void on_m_pInitialMFCFLE_editingFinished();
    void on_m_pInitialTurbCFLE_editingFinished();
    void on_m_pInitialNEQCFLE_editingFinished();
    void on_m_pTurbCFLCB_currentIndexChanged(int index);
    void on_m_pUsedNEQCFLCB_currentIndexChanged(int index);

    // "Output" page.
    void on_m_pOutputFilesTable_itemSelectionChanged();
    void on_m_pOutputFilesTable_itemChanged(QTableWidgetItem *item);
    void on_m_pAddOutputFileB_clicked();
    void on_m_pRemoveOutputFileB_clicked();
    void on_m_pOutputFileTypeCB_currentIndexChanged(int index);
    void on_m_pOutputValuesOnCB_currentIndexChanged(int index);
    void on_m_pOutputWriteEveryCB_currentIndexChanged(int index);
    void on_m_pOutputWriteEveryAmountE_valueChanged(int value);
    void on_m_pOutputOverwriteCB_currentIndexChanged(int index);
    void on_m_pAddOutputParameterB_clicked();
    void on_m_pAddOutputGlobalScopeB_clicked();
    void on_m_pMoveOutputScopeUpB_clicked();
    void on_m_pMoveOutputScopeDownB_clicked();

    // "Log" page.
    void on_m_pLogFileTable_itemSelectionChanged();
    void on_m_pLogFileTable_itemChanged(QTableWidgetItem *item);
    void on_m_pAddLogFileB_clicked();
    void on_m_pRemoveLogFileB_clicked();
    void on_m_pLogWriteEveryIterationCB_clicked();
    void on_m_pLogWriteEveryStepCB_clicked();
    void on_m_pLogWriteEveryCycleCB_clicked();
    void on_m_pAddGlobalLogScopeB_clicked();
    void on_m_pMoveLogParameterUpB_clicked();
    void on_m_pMoveLogParameterDownB_clicked();

private:
    void InitializeForm();
    void InitializeNumberFields();
    void InitializeCutoffFields();
    void InitializeWrittenRules();
    // The field is checked at the export while the file writes it, as the
    // function tells for the dock's solver.
    void SetWrittenRule(CLineEdit &field, bool (*written)(const CSolver &));
    void InitializeCutoffRows();
    void InitializeOptionLists();
    void InitializeTables();
    void Bind(qint64 simulationId, bool closeOthers);
    void RefreshAll();
    ISimulation *Simulation() const;
    // The shown simulation's solver pack, null when there is none.
    CSolver *Solver() const;
    // One edit bracket around the change of the solver pack; false, with
    // nothing done, when the dock shows no simulation.
    bool EditSolver(const std::function<void(CSolver &)> &change);
    void EditInt(const QString &key, qint64 value, qint64 defaultValue);
    void EditDouble(const QString &key, double value, double defaultValue);
    void EditBool(const QString &key, bool value, bool defaultValue);
    void EditString(const QString &key, const QString &value);
    // The text of a number field as a C-locale number within [minimum,
    // maximum], emptyValue for an empty field; false when the text is no
    // such number or the field's own check refuses it.
    static bool ReadNumber(const QLineEdit &field, double minimum, double maximum, double emptyValue, double &value);
    // Stores the field's number unless it is refused or the dock refreshes.
    void EditNumberField(const QLineEdit &field, const QString &key, double minimum, double maximum, double emptyValue,
                         double defaultValue);

    // The refresh: its frame and one step per page, in tool box order.
    void RefreshNumericalPage(const CSolver &solver);
    void RefreshTurbulencePage(const CSolver &solver);
    void RefreshChimeraPage(const CSolver &solver);
    void ClearWithoutSimulation();

    // Rules: widget states that follow stored values. They read the pack
    // and write nothing, so the refresh applies them freely.
    void ApplyPhysicalModelRule(const CSolver &solver);
    void ApplyTimeMarchingRule(qint64 timeMarching);
    void ApplyMethodRule(const CSolver &solver);
    void ApplySubIterationRule(const CSolver &solver);
    void ApplySpatialOrderRule(qint64 spatialOrder);
    // The fields the file writes only under the settings that write them.
    void ApplyLimiterParameterRule(const CSolver &solver);
    void ApplyPeltaRule(const CSolver &solver);
    void ApplyConvectionFluxRule(qint64 flux);
    void ApplyConvectionJacobianRule(qint64 jacobian);
    void ApplyHybridBlendRule(qint64 blend);
    void ApplyAxisymmetricRule(bool axisymmetric);
    // Rebuilds the hybrid list for the stored turbulence model and selects
    // the stored hybrid model (entry 0 when the model does not allow it).
    int FillHybridModels(const CSolver &solver);
    // The availability of the turbulence widgets; the gradient sides follow
    // the viscous equation sets or the turbulent one.
    void ApplyTurbulenceAvailability(const CSolver &solver, bool sidesWhenViscous);
    // A turbulence option stored and the availability applied again.
    void EditTurbulenceOption(const QString &key, qint64 value, qint64 defaultValue);
    void ApplyMaxMultigridLevel();
    void ApplyAutoOverlapRule(const CSolver &solver, bool advanced);
    void ApplySurfacePriorityRule(const CSolver &solver, bool advanced);
    // An automatic surface option stored and its rows shown by it.
    void EditSurfaceOption(const QString &key, bool checked);
    void ApplySuitabilityRule(const CSolver &solver);
    void ApplyLeafSizeRule(const CSolver &solver);
    void HideBatchWidgets();
    // A folder button: the chosen directory into its field and its key.
    void ChooseFolder(QLineEdit *field, const QString &key);
    // The section's state stored and shown on its label and widgets.
    void ShowNumericalAdvanced(bool open);
    void ShowTurbulenceAdvanced(bool open);
    void ShowChimeraAdvanced(bool open);


    // The flow, reference, steps, execution and cutoff pages.
    void RefreshExecutionPage(const CSolver &solver);
    void RefreshFlowPage(const CSolver &solver);
    void RefreshStepsPage(const CSolver &solver);
    void RefreshCutoffPage(const CSolver &solver);
    void RefreshReferencePage(const CSolver &solver);
    // Captions and fields of the flow entry mode, filled from the pack.
    void ApplyFlowEntryRule(const CSolver &solver, int entry);
    void ApplyStateEntryRule(bool standardAtmosphere);
    void ApplyFractionWarning(const CSolver &solver);
    // The flow field's number under the key of the stored entry mode.
    void EditFlowEntryField(const QLineEdit &field, int component);
    void EditGasConstant(const QLineEdit &field, const QString &key, double defaultValue);
    void EditVectorField(const QLineEdit &field, const QString &key);
    void EditPhase(const QString &key, bool solved, QWidget *caption, QWidget *field);
    void EditFraction(const QString &key, double value);
    // Stores the row's limits when they are numbers, or empty, in order.
    void SetCutoff(int index, const QString &minimumText, const QString &maximumText);
    void EditCutoffRow(int index);

    // Gas components and reaction file.
    // Redraws the components table from the settings, making the first
    // active component inert when the stored one is not active.
    void RefreshComponentsTable();
    // The species of the reaction file into m_ReactionSpeciesIds.
    void ReadReactionSpecies(const QString &path);
    void RefreshGasComponentsPage(const CSolver &solver);
    void ApplyPresetRule(qint64 preset);
    // A path field with its key, the setting its refusal names and the
    // length its path must stay below (0: any).
    struct SPathField {
        QLineEdit *field;
        QString key;
        QString setting;
        int maxLength;
    };
    QVector<SPathField> PathFields() const;
    // Stores the path field's text; a path the settings cannot keep is
    // refused instead, told once while the field keeps it, marked. Whether
    // the path was stored.
    bool EditPathField(QLineEdit &field);

    // Chemistry models.
    void RefreshGasModelsPage(const CSolver &solver);
    void ApplyKineticsRule(qint64 kinetics, bool createTovan);
    void ApplyTovanRule(bool shown);
    void ApplyChemistryModelRules(const CSolver &solver);
    // An option stored and the page's rules applied to the stored values.
    void EditChemistryOption(const QString &key, qint64 value, qint64 defaultValue);
    // An empty field stores the default; a negative number or other text
    // is ignored.
    void EditChemistryNumber(const QLineEdit &field, const QString &key, double defaultValue);

    // CFL schedules 0 mean flow, 1 turbulence, 2 non-equilibrium.
    CTableWidget *CFLTable(int schedule) const;
    void AddCFLSegment(int schedule);
    void EditCFLSegment(int schedule, const QModelIndex &index);
    void EditInitialCFL(int schedule, const QLineEdit &field);
    void EditUsedCFL(const QString &key, int index);
    void ApplyUsedCFLRule(int schedule, qint64 used);
    void RefreshCFLTable(int schedule);
    void RefreshCFLPage(const CSolver &solver);

    // Output files: the current file's position, -1 for none.
    int CurrentOutput() const;
    void RefreshOutputPage(const CSolver &solver);
    void RefreshOutputFileTable();
    void RefreshOutputSettings();
    void RefreshOutputParameterTable();
    void RefreshOutputDataTable();
    void ApplyWriteEveryRule(int index);
    // Stores the value under "Output.<current id>.<name>".
    void EditOutputInt(const char *name, qint64 value, qint64 defaultValue);
    // A data entry of the current file with the scope, type and BC type.
    static void AddOutputScope(CSolver &solver, qint64 output, qint64 scopeId, qint64 type, qint64 bcType);
    // Log files, likewise.
    int CurrentLog() const;
    void RefreshLogPage(const CSolver &solver);
    void RefreshLogFileTable();
    void RefreshLogSettings();
    void RefreshLogScopeTable();
    void EditLogWriteEvery(qint64 value);
    // The chosen log parameters, in the order the chooser gives them; false
    // when it was cancelled or nothing was chosen.
    bool ChooseLogParameters(QStringList &keywords) const;
    // Appends the pairs to the current log file's lists in one bracket.
    void AppendLogPairs(const QStringList &keywords, const QVector<qint64> &scopeIds);
    // A file renamed in place: the old name back when the new one is empty
    // or cannot be a word of the solver's output and log lines.
    bool AcceptFileName(QTableWidgetItem *item, const QString &oldName);
    // Reordering is not offered: the move buttons stay hidden and inert.
    void MoveTableRows(qint64 tableId, int direction);
    void DeleteRows(CSolver &solver, qint64 tableId, const QVector<int> &rows);

    CSolverDataDockForm *m_pForm = nullptr;
    qint64 m_SimulationId = -1;
    // The stored list index of each row of the output parameter table and
    // of the log parameter table (entries outside the catalogue have none).
    QVector<int> m_OutputParameterEntries;
    QVector<int> m_LogPairEntries;
    bool m_bRefreshing = false;
    QVector<qint64> m_ReactionSpeciesIds;
};
