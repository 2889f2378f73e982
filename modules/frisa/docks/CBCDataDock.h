#pragma once

#include "modules/frisa/docks/CFrisaItemDock.h"
#include "gui/docks/TDockTargetMemory.h"

#include <QPair>
#include <QVector>

#include <memory>

namespace Ui
{
class CBCDataDock;
}
class CFaceRangeRows;
class CZone;
class QLabel;
class QLineEdit;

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

    qint64 GetCurrentSimulationId() const { return m_nSimulationId; }
    const BCSelection &GetSelection() const { return m_Selection; }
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

private slots:
    void on_m_pCloseB_clicked() { Close(); }

private:
    ISimulation *CurrentSimulation() const;
    CZone *FindZone(qint64 zoneId) const;
    // The int under "BC.<id>.<name>" of each pair, compared in turn.
    int CommonInt(const QString &name, qint64 defaultValue, int mixed, int missing) const;
    void ShowParameter(QLineEdit *edit, const QString &name) const;
    void RefreshFlowValues();
    void RefreshDisplaySettings();

    std::unique_ptr<Ui::CBCDataDock> m_pUi;
    std::unique_ptr<CFaceRangeRows> m_pRangeRows;
    TDockTargetMemory<BCSelection> m_Memory;
    qint64 m_nSimulationId = -1;
    BCSelection m_Selection;
    qint64 m_nViewId = -1;
    qint64 m_nLogiZoneId = -1;
    QLabel *m_pTitleLabel = nullptr;
};
