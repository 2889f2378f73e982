#pragma once

#include "gui/docks/IMimeDataHandler.h"
#include "gui/docks/IMimeDataSupplier.h"
#include "gui/docks/TDockTargetMemory.h"
#include "modules/frisa/docks/items/CFrisaItemDock.h"

#include <QList>
#include <QVector>

#include <functional>
#include <memory>

class CItem;
class CZoneDataDockForm;
class QCheckBox;
class QComboBox;
class QLineEdit;
class QTableWidgetItem;
class QTreeWidgetItem;

// The dock of one or several zones of a Frisa simulation: their names, their
// "1D." overrides of the solver settings, their per-item lists ("2D."), grid
// change, data copy and cropping, edited in all shown zones at once.
class CZoneDataDock : public CFrisaItemDock, public IMimeDataHandler, public IMimeDataSupplier
{
    Q_OBJECT

public:
    // Drop targets and the drag source by widget id.
    static constexpr qint64 kExclusiveBodiesTarget = 0;
    static constexpr qint64 kPriorityTarget = 1;
    static constexpr qint64 kSurfaceCutTarget = 2;
    static constexpr int kAdvanceSection = 3;

    explicit CZoneDataDock(QWidget *parent = nullptr);
    ~CZoneDataDock() override;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;
    void DropMimeData(qint64 nWidgetId, const QMimeData *pData) override;
    QMimeData *CreateTreeMimeData(qint64 nTreeId, const QList<QTreeWidgetItem *> &items) override;

    qint64 GetCurrentSimulationId() const { return m_SimulationId; }
    const QVector<qint64> &GetCurrentSelection() const { return m_ZoneIds; }
    CZoneDataDockForm &Form() const { return *m_pForm; }

    void RefreshAll();
    void ShowNotSelected();
    void UpdateTitle();
    void UpdateWidgetStates(bool hasZones, qint32 simulationMode, bool advanced);

    // Tables of the per-item lists.
    void RefreshExclusiveBodiesTable();
    Qt::CheckState GetExclusiveBodyState(qint64 bodyId) const;
    void SetExclusiveBodyCheckState(qint64 bodyId, Qt::CheckState state);
    void RefreshInterpolationPriorityTable();
    void SetInterpolationPriority(qint64 zoneId, qint64 value);
    void RefreshSurfaceCutTree();
    void SetSurfaceCut(qint64 zoneId, qint64 group);
    // Stores the value of the other zone in the shown zones' group, in one
    // bracket (the other zone itself is left alone).
    void SetShownZonesGroupValue(const QString &group, qint64 zoneId, qint64 value);
    void RefreshMultigridTable();
    QString GetSuitabilityValueText(int row) const;

    void SetCropDirection(int direction, bool checked, QCheckBox *box);
    void SetCropLimit(int direction, int value);
    qint64 GetCropLimit(int direction) const;

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotRefreshAll() override;
    void SlotDeleteTableItem(QList<QTableWidgetItem *> pItems, qint64 nId);
    void SlotDeleteTreeItem(QList<QTreeWidgetItem *> pItems, qint64 nId);
    void SlotMouseRelease(Qt::MouseButton eButton, qint64 nId);

private slots:
    void on_m_pCloseB_clicked() { Close(); }
    void on_m_pNameE_editingFinished();
    void on_m_pPositionE_editingFinished();
    void on_actionSelect_Items_triggered();
    void on_actionModify_Exclusive_Items_triggered();
    void on_m_pAdvanceZoneCB_clicked(bool checked);

    void on_m_pToleranceE_editingFinished();
    void on_m_pBCDetectionCB_currentIndexChanged(int index);
    void on_m_pLayersCB_currentIndexChanged(int index);
    void on_m_pCFLFactorE_valueChanged(double value);
    void on_m_pSpatialOrderCB_currentIndexChanged(int index);
    void on_m_pSpatialOrderSubTypeCB_currentIndexChanged(int index);
    void on_m_pHybridBlendFunctionCB_currentIndexChanged(int index);
    void on_m_pHybridCentralOrderCB_currentIndexChanged(int index);
    void on_m_pHybridSigma0E_editingFinished();
    void on_m_pGISShieldCB_currentIndexChanged(int index);
    void on_m_pGISWallDistanceCB_clicked(bool checked);
    void on_m_pGISWallDistanceE_editingFinished();
    void on_m_pMinimizationPriorityCB_currentIndexChanged(int index);
    void on_m_pInnerInterpCB_clicked(bool checked);
    void on_m_pFSInterpCB_clicked(bool checked);
    void on_m_pAllowUnhandledInterCB_clicked(bool checked);
    void on_m_pDisableInterpCB_clicked(bool checked);
    void on_m_pCutByBodiesCB_currentIndexChanged(int index);
    void on_m_pApplySurfaceCutCB_currentIndexChanged(int index);
    void on_m_pChimeraModeCB_currentIndexChanged(int index);
    void on_m_pChimeraToleranceE_editingFinished();
    void on_m_pZonalTurbulenceCB_currentIndexChanged(int index);
    void on_m_pSGSLengthCB_currentIndexChanged(int index);
    void on_m_pGridLengthScaleCB_currentIndexChanged(int index);
    void on_m_pFkMethodCB_currentIndexChanged(int index);
    void on_m_pFkValueE_editingFinished();
    void on_m_pMultigridLevelE_valueChanged(int value);
    void on_m_pMultigridDampCB_currentIndexChanged(int index);

    void on_m_pCutByBodiesTable_itemChanged(QTableWidgetItem *item);
    void on_m_pFilterE_textChanged(const QString &text);
    void on_m_pInterpolationPriorityTable_itemChanged(QTableWidgetItem *item);
    void on_m_pMultigridTable_itemClicked(QTableWidgetItem *item);
    void on_m_pSuitabilityFunctionTable_itemChanged(QTableWidgetItem *item);

    void on_m_pChangeGridB_clicked();
    void on_m_pChangeCollarB_clicked() {}
    void on_m_pConvertCollarB_clicked() {}
    void on_m_pCopyDataB_clicked();
    void on_m_pCropDirectionICB_clicked(bool checked);
    void on_m_pCropDirectionJCB_clicked(bool checked);
    void on_m_pCropDirectionKCB_clicked(bool checked);
    void on_m_pCropLimitIE_valueChanged(int value);
    void on_m_pCropLimitJE_valueChanged(int value);
    void on_m_pCropLimitKE_valueChanged(int value);

private:
    enum class Scope_e { ShownZones, WithLinks };

    void InitializeForm();
    ISimulation *CurrentSimulation() const;
    // The shown zones that resolve, or those and their linked zones.
    QVector<CItem *> ScopeItems(ISimulation &simulation, Scope_e scope) const;
    // One edit bracket writing to every item of the scope; false when
    // nothing could be written (refreshing, no simulation).
    bool Write(Scope_e scope, const std::function<void(CItem &)> &write);
    // "1D.<name>" of the vocabulary combo entry; nothing for -1.
    void WriteVocabulary(const QString &name, int index, const QVector<int> &values, qint64 defaultValue,
                         Scope_e scope);
    // The text a number field shows for the key of the shown zones: empty
    // when unset, "-Multiple-" when they differ.
    QString ShownNumberText(const QString &key) const;
    // A marked field's text stores nothing, nor one left as shown.
    void WriteNumberText(const QString &name, const QLineEdit &field, Scope_e scope);
    void WriteNonNegativeText(const QString &name, const QLineEdit &field);
    void WriteCheck(QCheckBox *box, const QString &name, bool checked, bool defaultValue);
    void ApplyHybridRule(qint64 blend);
    void ApplyWallDistanceRule();
    bool IsHybridOn() const;
    void ApplyFilter(const QString &text);
    void RefreshMultiple();
    void ClearTables();
    void SetComboFromVocabulary(QComboBox *combo, const QString &key, qint64 defaultValue, const QVector<int> &values);

    std::unique_ptr<CZoneDataDockForm> m_pForm;
    TDockTargetMemory<QVector<qint64>> m_Selections;
    qint64 m_SimulationId = -1;
    QVector<qint64> m_ZoneIds;
    QVector<QTableWidgetItem *> m_ExclusiveBodyItems;
    QVector<qint64> m_ExclusiveBodyIds;
    QVector<QTableWidgetItem *> m_PriorityItems;
    QVector<qint64> m_PriorityZoneIds;
    QList<QTreeWidgetItem *> m_SurfaceCutGroupItems;
    QVector<bool> m_SurfaceCutExpanded;
    QVector<QTreeWidgetItem *> m_SurfaceCutItems;
    QVector<qint64> m_SurfaceCutZoneIds;
};
