#pragma once

#include "gui/docks/CDockWidget.h"
#include "gui/docks/IMimeDataHandler.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class CDataPack;
class CSolverFileLists;
class CTarnoSimulation;
class CTarnoSolver;
class CTarnoSolverDataDockUi;
class QLineEdit;
class QTableWidgetItem;

// The dock of a Tarno simulation's solver settings. It holds no settings of
// its own: a refresh loads the widgets from the simulation's solver pack and
// each user action stores its setting, with what it implies, as one undo
// step.
class CTarnoSolverDataDock : public CDockWidget, public IMimeDataHandler
{
    Q_OBJECT

public:
    explicit CTarnoSolverDataDock(QWidget *parent = nullptr);
    ~CTarnoSolverDataDock() override;

    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    // Hides the dock; a marked field's text goes with it, and the user hears
    // which value was not stored.
    void Close() override;
    // Shows the dock for the simulation and refreshes it.
    void ShowForSimulation(qint64 simulationId);
    qint64 GetSimulationId() const { return m_nSimulationId; }
    CTarnoSolverDataDockUi &Form() const { return *m_pForm; }

    void RefreshAll();
    // A drop on a parameters table is read; it changes nothing.
    void DropMimeData(qint64 widgetId, const QMimeData *data) override;

    static void changeVisibilityOfAblation_DecompositionSystemTo(bool isEnabled, CTarnoSolverDataDockUi *form);
    static void changeVisibilityOfAblation_gas_typeISystemTo(bool isEnabled, CTarnoSolverDataDockUi *form);
    static void changeVisibilityOfAblation_grid_movementSystemTo(bool isEnabled, CTarnoSolverDataDockUi *form);

public slots:
    void SlotRefreshAll() override;
    void SlotSelectableDeleted(ISelectable *selectable) override;
    void SlotDeleteItem(QList<QTableWidgetItem *> items, qint64 tableId);
    void refreshMaterialBlocksTable();
    void refreshCurrentMaterialData();
    void refreshAblationFileList();

protected:
    void showEvent(QShowEvent *event) override;

private slots:
    void on_m_pCloseB_clicked();
    void on_m_pPressureE_editingFinished();
    void on_m_pTemperatureE_editingFinished();
    void on_m_pSimulationTypeCB_currentIndexChanged(int row);
    void on_m_pEOSCB_currentIndexChanged(int row);
    void on_m_pSurfaceRecessionB_clicked();
    void on_m_pTimeMarchingCB_currentIndexChanged(int row);
    void on_m_pMethodCB_currentIndexChanged(int row);
    void on_m_pUnderRelaxationE_textEdited();
    void on_m_pAblation_energy_eqRtolE_textEdited();
    void on_m_pAblation_energy_eqIterE_textEdited();
    void on_m_pAblation_energy_eqKspTypeE_textEdited();
    void on_m_pAblation_energy_eqPcTypeE_textEdited();
    void on_m_pablation_decompositionRtolE_textEdited();
    void on_m_pablation_decompositionMaxE_textEdited();
    void on_m_pablation_decompositionKspTypeE_textEdited();
    void on_m_pablation_decompositionPcTypeE_textEdited();
    void on_m_pAblation_gas_typeIRtolE_textEdited();
    void on_m_pAblation_gas_typeIMaxIterE_textEdited();
    void on_m_pAblation_gas_typeIKspTypeE_textEdited();
    void on_m_pAblation_gas_typeIPcTypeE_textEdited();
    void on_m_pAblation_grid_movementRtolE_textEdited();
    void on_m_pAblation_grid_movementMaxIterE_textEdited();
    void on_m_pAblation_grid_movementKspTypeE_textEdited();
    void on_m_pAblation_grid_movementPcTypeE_textEdited();
    void on_m_pKappaE_textEdited();
    void on_m_pRcpE_textEdited();
    void on_m_pVolSourceE_textEdited();
    void on_m_pStepsE_valueChanged(int value);
    void on_m_pTimeStepE_editingFinished();
    void on_m_pIterationE_valueChanged(int value);
    void on_m_pSaveEveryE_valueChanged(int value);
    void on_m_pSaveDirectoryE_editingFinished();
    void on_m_pNSResDropT_clicked(bool checked);
    void on_m_pNSResDropE_valueChanged(double value);
    void on_m_pRefLengthE_editingFinished();
    void on_m_pRefAreaE_editingFinished();
    void on_m_pRefVelocityE_editingFinished();
    void on_m_pRefMomentsLengthE_editingFinished();
    void on_m_pRefMomentsPointE_editingFinished();

    // Materials.
    void on_m_pMaterialCountE_editingFinished();
    void on_m_pCurrentMaterialCB_currentIndexChanged(int index);
    void on_m_pMaterialBlocksTable_cellChanged(int row, int column);
    void on_m_pMaterialBlocksTable_cellDoubleClicked(int row, int column);
    void on_m_pVirginTableE_editingFinished();
    void on_m_pCharTableE_editingFinished();
    void on_m_pGasTableE_editingFinished();
    void on_m_pBTableE_editingFinished();
    void on_m_pVirginTableB_clicked();
    void on_m_pCharTableB_clicked();
    void on_m_pGasTableB_clicked();
    void on_m_pBTableB_clicked();
    void on_m_pPermVE_textEdited();
    void on_m_pPermCE_textEdited();
    void on_m_pPorosityE_textEdited();
    void on_m_pAddAblationFilesB_clicked();
    void on_m_pRemoveAblationFilesB_clicked();
    void on_m_pAblationFilesTable_itemChanged(QTableWidgetItem *item);

    // Output, table and log file lists.
    void on_m_pOutputFileFormatCB_currentIndexChanged(int row);
    void on_m_pTableTypeCB_currentIndexChanged(int row);

private:
    void CompleteForm();
    void InitializeWrittenRules();
    // A field's written rule: the rule on the solver pack of the dock's
    // simulation; false without one.
    std::function<bool()> WrittenRule(bool (*rule)(const CDataPack &)) const;
    CTarnoSimulation *FindTarnoSimulation() const;
    // The change in one edit bracket of the dock's simulation; false, with
    // nothing done, without one.
    bool Edit(const std::function<void(CTarnoSolver &)> &change);
    void StoreReal(const QLineEdit *field, const QString &key, double defaultValue, bool unsetAllowed);
    void StoreInteger(const QLineEdit *field, const QString &key);
    void StoreText(const QLineEdit *field, const QString &key);
    void StoreSpin(const QString &key, qint64 value, qint64 defaultValue);
    void StoreVector(const QLineEdit *field, const QString &key);
    void ApplySimulationTypeRule(int row);
    void ApplyStepFieldsRule(qint64 timeMarching);
    void RefreshSettings(const CTarnoSolver &solver);
    void RefreshMaterials();
    void RefillMaterialCombo();
    // The current material's key, empty without a material.
    QString MaterialKey(const QString &field) const;
    void StoreMaterialText(const QLineEdit *field, const char *name);
    void StoreMaterialReal(const QLineEdit *field, const char *name);
    void ChooseTablePath(QLineEdit *field, const char *name, const QString &caption);
    void EnableMaterialFields(bool enabled);
    bool ChooseParameters(int list, qint64 index, QStringList &names, QVector<IVector3D> &scopes);

    CTarnoSolverDataDockUi *m_pForm;
    std::unique_ptr<CSolverFileLists> m_pLists;
    qint64 m_nSimulationId = -1;
    bool m_bRefreshing = false;
    qint64 m_nCurrentMaterial = 0;
    qint64 m_nMaxMaterialCount = 1;
};
