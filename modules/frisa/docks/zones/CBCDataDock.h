#pragma once

#include "modules/frisa/docks/items/CFrisaItemDock.h"
#include "gui/docks/TDockSelection.h"

#include <QPair>
#include <QVector>

#include <functional>
#include <memory>

namespace Ui
{
class CBCDataDock;
}
class CFaceRangeRows;
class CZone;
class QLabel;
class QLineEdit;
class QTableWidgetItem;

// The dock of the boundary conditions selected in a view, in one or several
// zones of a Frisa simulation: every field shows the value common to them,
// "-Multiple-" or no choice where they differ.
class CBCDataDock : public CFrisaItemDock
{
    Q_OBJECT

public:
    // A boundary condition: its zone's item id and its id in the zone.
    using SBCPair = QPair<qint32, qint32>;
    using BCSelection = QVector<SBCPair>;
    static constexpr int kMixedType = 10;
    static constexpr int kAdvanceIndex = 4;

    explicit CBCDataDock(QWidget *parent = nullptr);
    ~CBCDataDock() override;

    qint64 GetCurrentSimulationId() const { return m_Selection.GetSimulationId(); }
    const BCSelection &GetSelection() const { return m_Selection.Get(); }
    qint64 GetViewId() const { return m_nViewId; }
    QLabel *GetTitleLabel() const { return m_pTitleLabel; }

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    void RefreshForm();
    void ResetForm();
    void EnableForm(bool enabled, bool readOnly);
    void FillSubTypes();
    void RefreshClipping();
    void FillComponentTable();
    void UpdateTitle();

    // Common values of the selection (Mixed when they differ, Missing when a
    // zone or BC is gone).
    int GetCommonFaceDirection() const;
    int GetCommonType() const;
    int GetCommonSubType() const;
    int GetCommonIsForce() const;
    int GetCommonIsEntity() const;
    int GetCommonIsDistance() const;
    int GetCommonWallFunction() const;
    int GetCommonUseComponents() const;
    double GetCommonParameter(const QString &name) const;
    // An unset fraction stands for the free-stream default.
    double GetCommonComponentFraction(qint64 component) const;

public slots:
    // Passes every selected selectable of the view and simulation on, when
    // the double-clicked one is a boundary condition.
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotRefreshAll() override;
    // The zones of the selected BCs, one line per BC.
    void ShowSelectedItems();

    void SlotMMinChanged(double value);
    void SlotMMaxChanged(double value);
    void SlotNMinChanged(double value);
    void SlotNMaxChanged(double value);
    void SlotTransparencyChanged(int value);
    void SlotTransparencySliderReleased();

private slots:
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pTypeCB_currentIndexChanged(int index);
    void on_m_pSubTypeCB_currentIndexChanged(int index);
    void on_m_pFaceCB_currentIndexChanged(int index);
    void on_m_pPriorityE_valueChanged(int value);
    void on_m_pMDirectionStartE_valueChanged(int value) { SetRangeComponent(true, true, value); }
    void on_m_pMDirectionEndE_valueChanged(int value) { SetRangeComponent(true, false, value); }
    void on_m_pNDirectionStartE_valueChanged(int value) { SetRangeComponent(false, true, value); }
    void on_m_pNDirectionEndE_valueChanged(int value) { SetRangeComponent(false, false, value); }
    void on_m_pUE_editingFinished();
    void on_m_pVE_editingFinished();
    void on_m_pWE_editingFinished();
    void on_m_pPE_editingFinished();
    void on_m_pTE_editingFinished();
    void on_m_pIsForceCB_currentIndexChanged(int index);
    void on_m_pIsEntityCB_currentIndexChanged(int index);
    void on_m_pGasFractionE_editingFinished();
    void on_m_pVaporFractionE_editingFinished();
    void on_m_pIsDistanceCB_currentIndexChanged(int index);
    void on_m_pVTE_editingFinished();
    void on_m_pVFE_editingFinished();
    void on_m_pFE_editingFinished();
    void on_m_pUseComponentsCB_clicked(bool checked);
    void on_m_pResetComponentsB_clicked();
    void on_m_pComponentsTable_itemChanged(QTableWidgetItem *item);
    void on_m_pLogiZoneB_clicked();
    void on_m_pSurfaceAngleTolE_editingFinished();
    void on_m_pSurfaceDistanceTolE_editingFinished();
    void on_m_pSurfacePriorityCB_currentIndexChanged(int index);
    void on_m_pWallFunctionCB_currentIndexChanged(int index);
    void on_m_pTurbIntensityE_editingFinished();
    void on_m_pRQE_editingFinished();
    void on_m_pMuTE_editingFinished();
    void on_m_pEE_editingFinished();
    void on_m_pTRB_clicked() { ChooseWallHeat(0); }
    void on_m_pFRB_clicked() { ChooseWallHeat(1); }
    void on_m_pERB_clicked() { ChooseWallHeat(2); }
    void on_m_pVTRB_clicked(bool checked) { ChooseVibration(checked); }
    void on_m_pVFRB_clicked(bool checked) { ChooseVibration(!checked); }
    void on_m_pAdvanceBCCB_clicked(bool checked);
    void on_m_pColormapB_clicked();

private:
    // Every selected BC and the same BC of each zone linked to its zone.
    QVector<QPair<CZone *, qint64>> Targets() const;
    // Stores "BC.<id>.Parameter.<name>" into every target in one step; an
    // empty text is 999999, one that does not parse is ignored.
    void SetParameter(const QString &name, const QString &text);
    // As SetParameter with the field's text; a marked field stores nothing.
    void SetFieldParameter(const QString &name, const QLineEdit &field);
    void InitializeNumberFields();
    void SetWallOption(const char *key, qint64 value, qint64 defaultValue);
    void SetRangeComponent(bool mRow, bool start, int value);
    void ApplyTransparency(int value);
    // "UseFlux": 0 temperature, 1 flux, 2 emissivity; the chosen row enabled.
    void ChooseWallHeat(int choice);
    // "UseVibFlux" 0 for the vibrational temperature, 1 for the flux.
    void ChooseVibration(bool temperature);
    void ShowTypeRows(int type);
    // Enables the values exactly when the input file writes them for a
    // selected BC, as the BC type and the solver's settings decide: the
    // whole page but for a symmetry or a BC of no type, vibration with the
    // multi-component gas model only, μT for a far field in turbulent flow,
    // RQ and emissivity on a viscous wall, the turbulence intensity in
    // turbulent flow, the gas and vapor fractions while their phase is solved.
    void ApplyWrittenValueRules(int type);
    bool AnyTargetWrites(const std::function<bool(qint64 type, qint64 subType)> &writes) const;
    // The advanced rows of a wall while the advanced section is open, as
    // the solver's automatic force and logical interpolation ask.
    void ShowAdvancedRows(bool open, int type);

    ISimulation *CurrentSimulation() const;
    CZone *FindZone(qint64 zoneId) const;
    // The int under "BC.<id>.<name>" of each pair, compared in turn.
    int CommonInt(const QString &name, qint64 defaultValue, int mixed, int missing) const;
    void ShowParameter(QLineEdit *edit, const QString &name) const;
    void RefreshFlowValues();
    void RefreshDisplaySettings();

    std::unique_ptr<Ui::CBCDataDock> m_pUi;
    std::unique_ptr<CFaceRangeRows> m_pRangeRows;
    TDockSelection<BCSelection> m_Selection;
    qint64 m_nViewId = -1;
    qint64 m_nLogiZoneId = -1;
    int m_nHeldTransparency = -1;
    QLabel *m_pTitleLabel = nullptr;
};
