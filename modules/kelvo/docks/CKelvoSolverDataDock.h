#pragma once

#include "gui/docks/CDockWidget.h"
#include "gui/docks/IMimeDataHandler.h"

#include <QList>
#include <QMap>
#include <QString>

#include <functional>
#include <memory>

class CKelvoSolver;
class CSolverFileLists;
class CKelvoSimulation;
class QComboBox;
class QLineEdit;
class QTableWidgetItem;
class Ui_CKelvoSolverDataDock;

// The dock of a Kelvo simulation's solver settings, shown through its
// designed form of eleven pages. It holds no settings of its own: a refresh
// loads every widget from the simulation's solver pack, and each user action
// stores its setting and the follow-ups it causes in one undo step.
class CKelvoSolverDataDock : public CDockWidget, public IMimeDataHandler
{
    Q_OBJECT

public:
    explicit CKelvoSolverDataDock(QWidget *parent = nullptr);
    ~CKelvoSolverDataDock() override;

    // While shown: available only for a Kelvo simulation, for which it then
    // closes the other docks and, for another simulation than before,
    // refreshes; closed for any other.
    void SetSimulation(qint64 simulationId);
    void ShowForSimulation(qint64 simulationId) { SetSimulation(simulationId); }
    // The simulation the dock is bound to, -1 for none.
    qint64 GetSimulationId() const { return m_nSimulationId; }

    // The active simulation changed: the dock follows it.
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Hides the dock; a marked field's text goes with it, and the user hears
    // which value was not stored.
    void Close() override;

    // Species and fractions the gas page offers as its default mixture.
    const QMap<QString, double> &GetDefaultComposition() const { return m_DefaultComposition; }

    // Loads every widget from the solver pack; stores nothing.
    void RefreshAll();

    // Reads the item panel's drag record on the output and log parameters
    // tables; changes no setting.
    void DropMimeData(qint64 widgetId, const QMimeData *data) override;

public slots:
    void SlotRefreshAll() override;
    void SlotSelectableDeleted(ISelectable *selectable) override;
    // Delete in a table, or a remove button: the entries or parameters of
    // the items' rows.
    void SlotDeleteItem(QList<QTableWidgetItem *> items, qint64 tableId);
    void refreshComponentsTable();
    void resetComponentsTable();
    void refreshTableFileData();
    void refreshTableFileParameters();

protected:
    // A dock shown again for its simulation shows what changed meanwhile.
    void showEvent(QShowEvent *event) override;

private slots:
    void on_m_pCloseB_clicked();

    // Flow condition, physical model and reference values.
    void on_m_pFlowEntryCB_currentIndexChanged(int row);
    void on_m_pMachE_editingFinished();
    void on_m_pVelocityE_editingFinished();
    void on_m_pAlphaE_editingFinished();
    void on_m_pBetaE_editingFinished();
    void on_m_pUE_editingFinished();
    void on_m_pVE_editingFinished();
    void on_m_pWE_editingFinished();
    void on_m_pPressureE_editingFinished();
    void on_m_pTemperatureE_editingFinished();
    void on_m_pHeightE_editingFinished();
    void on_m_pAtmosphereE_valueChanged(int value);
    void on_m_pPressureCB_clicked();
    void on_m_pISACB_clicked();
    void on_m_pEOSCB_currentIndexChanged(int row);
    void on_m_pFlowRegimeCB_currentIndexChanged(int row);
    void on_m_pLowMachCB_currentIndexChanged(int row);
    void on_m_pExternalAccelerationXE_editingFinished();
    void on_m_pExternalAccelerationYE_editingFinished();
    void on_m_pExternalAccelerationZE_editingFinished();
    void on_m_pRefLengthE_editingFinished();
    void on_m_pRefAreaE_editingFinished();
    void on_m_pRefVelocityE_editingFinished();
    void on_m_pRefMomentsLengthE_editingFinished();
    void on_m_pRefMomentsPointE_editingFinished();

    // Numerical scheme, turbulence, steps and CFL.
    void on_m_pTimeMarchingCB_currentIndexChanged(int row);
    void on_m_pMethodCB_currentIndexChanged(int row);
    void on_m_pImplicitMultiStageCB_currentIndexChanged(int row);
    void on_m_pExplicitMultiStageCB_currentIndexChanged(int row);
    void on_m_pSpatialOrderCB_currentIndexChanged(int row);
    void on_m_pLimiterCB_currentIndexChanged(int row);
    void on_m_pLimiterParameterE_editingFinished();
    void on_m_pConvectionFluxCB_currentIndexChanged(int row);
    void on_m_pConvectionJacobianCB_currentIndexChanged(int row);
    void on_m_pCellGradientEstimationCB_currentIndexChanged(int row);
    void on_m_pFaceGradientEstimationCB_currentIndexChanged(int row);
    void on_m_pUnderRelaxationE_valueChanged(double value);
    void on_m_pSweepsE_valueChanged(int value);
    void on_m_pWallDistanceEstimationCB_currentIndexChanged(int row);
    void on_m_pTurbModelCB_currentIndexChanged(int row);
    void on_m_pWallFuncCB_currentIndexChanged(int row);
    void on_m_pTurbOrderCB_currentIndexChanged(int row);
    void on_m_pTurbViscosityE_editingFinished();
    void on_m_pTurbIntensityE_valueChanged(int value);
    void on_m_pStepsE_valueChanged(int value);
    void on_m_pTimeStepE_editingFinished();
    void on_m_pIterationE_valueChanged(int value);
    void on_m_pSaveEveryE_valueChanged(int value);
    void on_m_pSaveDirectoryE_editingFinished();
    void on_m_pNSResDropT_clicked(bool checked);
    void on_m_pNSResDropE_valueChanged(double value);
    void on_m_pCFLPresetCB_currentIndexChanged(int row);
    void on_m_pInitialMFCFLE_editingFinished();
    void on_m_pFinalMFCFLE_editingFinished();
    void on_m_pMFCFLGrowthMethodCB_currentIndexChanged(int row);
    void on_m_pMFCFLGrowthStepsE_valueChanged(int value);
    void on_m_pInitialTurbCFLE_editingFinished();
    void on_m_pFinalTurbCFLE_editingFinished();
    void on_m_pTurbCFLGrowthMethodCB_currentIndexChanged(int row);
    void on_m_pTurbCFLGrowthStepsE_valueChanged(int value);
    void on_m_pTimeStepReductionE_valueChanged(int value);

    // Gas model and components.
    void on_m_pThermodynamicsModelCB_currentIndexChanged(int row);
    void on_m_pTransportModelCB_currentIndexChanged(int row);
    void on_m_pKineticsModelCB_currentIndexChanged(int row);
    void on_m_pDistributionTypeCB_currentIndexChanged(int row);
    void on_m_pReverseReactionsCB_currentIndexChanged(int row);
    void on_m_pSchmidtE_textEdited(const QString &text);
    void on_m_pTurbulentSchmidtE_textEdited(const QString &text);
    void on_m_pTabulatePMinE_textEdited(const QString &text);
    void on_m_pTabulatePMaxE_textEdited(const QString &text);
    void on_m_pTabulatePNumberOfPointsE_textEdited(const QString &text);
    void on_m_pTabulateTMinE_textEdited(const QString &text);
    void on_m_pTabulateTMaxE_textEdited(const QString &text);
    void on_m_pTabulateTNumberOfPointsE_textEdited(const QString &text);
    void on_m_pTabulateCB_clicked(bool checked);
    void on_m_pMolarFractionsCB_clicked(bool checked);
    void on_m_pKineticsTimeSplitCB_clicked(bool checked);
    void on_m_pThermoDatabaseB_clicked();
    void on_m_pTransportDatabaseB_clicked();
    void on_m_pReactionDatabaseB_clicked();
    void on_m_pCanteraDBFileB_clicked();
    void on_m_pTablePathB_clicked();
    void on_m_pThermoDatabaseE_editingFinished();
    void on_m_pTransportDatabaseE_editingFinished();
    void on_m_pReactionDatabaseE_editingFinished();
    void on_m_pCanteraDBFileE_editingFinished();
    void on_m_pTablePathE_editingFinished();
    void on_m_pAddComponentB_clicked();
    void on_m_pRemoveComponentB_clicked();
    void on_m_pSetDefaultFractionB_clicked();
    void on_m_pComponentsTable_itemChanged(QTableWidgetItem *item);

    // Output, table and log file lists.
    void on_m_pOutputFileFormatCB_currentIndexChanged(int row);
    void on_m_pTableTypeCB_currentIndexChanged(int row);

private:
    // One of the three entry lists of the Output, Table and Log pages.
    enum class EList { Output, Table, Log };

    void InitializeWidgets();
    CKelvoSimulation *FindKelvoSimulation() const;
    // The change between one BeginEdit and EndEdit of the dock's simulation;
    // false, with nothing done, without one. Handlers that the change sets
    // off store into the same edit.
    bool Edit(const std::function<void(CKelvoSolver &)> &change);
    // The plain stores of the handler pattern: nothing while refreshing.
    void StoreInt(const QString &key, qint64 value, qint64 defaultValue);
    void StoreBool(const QString &key, bool value, bool defaultValue);
    void StoreString(const QString &key, const QString &value, const QString &defaultValue);
    // A real field: nothing for text that is no finite number; empty text
    // stores the unset value when that is allowed, else nothing.
    void StoreRealField(const QLineEdit *field, const QString &key, double defaultValue, bool unsetAllowed);
    void StoreVectorField(const QLineEdit *field, const QString &key);
    void StoreAcceleration(const QLineEdit *field, const QString &key);
    // The code of the combo row in the list; row -1 stores nothing.
    void StoreComboCode(int row, const QVector<int> &codes, const QString &key, qint64 defaultValue);
    // Shows the value with the refreshing guard held.
    void ShowGuarded(const std::function<void()> &show);

    // Rules that lay out the widgets depending on a choice.
    void ApplyFlowEntryRule(int row);
    void ApplyPressureRule(bool useIsa);
    void ApplyEosRule(qint64 eos);
    void ApplyFlowRegimeRule(int row);
    void ApplyTimeMarchingRule(qint64 code);
    void ApplyMethodRule(int row);
    void ApplyCflPresetRule(int row);
    void ShowEffectiveCfl(const CKelvoSolver &solver);
    void ApplyCreateTableRule(bool createTable);
    // The table's ranges open for an equilibrium gas only, the one whose
    // file has them; the limiter's parameter for the second spatial order.
    void EnableTableRanges(bool enabled);
    void ApplySpatialOrderRule();
    void InitializeWrittenRules();
    void ApplyTableTypeRule(int row);
    void RefreshFlowAndPhysics(const CKelvoSolver &solver);
    void RefreshNumerics(const CKelvoSolver &solver);
    void RefreshGas(const CKelvoSolver &solver);
    void RefreshReferences(const CKelvoSolver &solver);
    void StoreGasNumber(const QString &text, const QString &key, double defaultValue);
    void ChoosePath(QLineEdit *field, const QString &key, const QString &caption);

    // The file lists.
    void CreateFileLists();
    void refreshOutputFiles();
    void refreshOutputFileData();
    void refreshOutputFileParameters();
    void refreshLogFiles();
    void refreshLogFileData();
    void refreshLogFileParameters();
    void refreshTableFiles();
    void RefreshFiles(EList list);
    void RefreshFileData(EList list);
    void RefreshFileParameters(EList list);
    // The entry at the current row of the list's file table, -1 for none.
    qint64 CurrentEntry(EList list) const;
    void StoreEntryInt(EList list, const QString &suffix, qint64 value, qint64 defaultValue);

    Ui_CKelvoSolverDataDock *m_pForm;
    std::unique_ptr<CSolverFileLists> m_pLists;
    qint64 m_nSimulationId = -1;
    bool m_bRefreshing = false;
    QMap<QString, double> m_DefaultComposition;
};
