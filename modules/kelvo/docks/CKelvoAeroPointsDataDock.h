#pragma once

#include "gui/docks/CDockWidget.h"
#include "modules/kelvo/model/points/SPointMarkerStyle.h"

#include <QMap>
#include <QString>

#include <memory>

class CAeroPointsItem;
class ISimulation;
class Ui_CKelvoAeroPointsDataDock;

// The marker style of structural points items: with one item each change
// is one undo step of its simulation; with several the dock edits a preview
// (the defaults or a copy of one item's style) that Apply writes to all of
// them in one step. Serves Kelvo simulations only.
class CKelvoAeroPointsDataDock : public CDockWidget
{
    Q_OBJECT

public:
    explicit CKelvoAeroPointsDataDock(QWidget *parent = nullptr);
    ~CKelvoAeroPointsDataDock() override;

    void Close() override;
    void SetViewAndSimulation(qint64 viewId, qint64 simulationId) override;

    // The current simulation's targets, in item id order, when each still
    // is a structural points item of the zone it was chosen with; else none.
    QVector<CAeroPointsItem *> GetTargetItems() const;
    bool IsMultiTarget() const;
    static QString DescribeStyle(const SPointMarkerStyle &style);

public slots:
    void SlotSelectableDoubleClicked(ISelectable *pSelectable) override;
    void SlotSelectableDoubleClicked(QVector<ISelectable *> pSelectableList) override;
    void SlotSelectableDeleted(ISelectable *pSelectable) override;
    void SlotRefreshAll() override;
    void on_m_pCloseB_clicked();
    void on_m_pShapeCB_currentIndexChanged(int nIndex);
    void on_m_pSizeSB_valueChanged(double dValue);
    void on_m_pSizeSB_editingFinished();
    void on_m_pColorB_clicked();
    void on_m_pTransparencySB_valueChanged(int nValue);
    void on_m_pPresetCB_activated(int nIndex);
    void on_m_pApplyB_clicked();

private:
    void Refresh();
    void ResetControls();
    void ConfigureSizeBox(bool spheres, double value);
    void SetColorButton(const QColor &color);
    void ShowStyle();
    void FillPresetCombo();
    void MarkStyleCustom();
    void CommitSizeEdit();
    void UpdateTitle();
    void RedrawViews() const;
    ISimulation *CurrentSimulation() const;
    void WarnSelectionChanged();
    // Runs the change between BeginEdit and EndEdit of the simulation.
    template <class Change> void InEditBracket(ISimulation &simulation, Change change);

    std::unique_ptr<Ui_CKelvoAeroPointsDataDock> m_pForm;
    QMap<qint64, QMap<qint64, QString>> m_Targets;
    qint64 m_nSimulationId = -1;
    SPointMarkerStyle m_Preview;
    bool m_bUpdating = false;
    bool m_bSizeEditPending = false;
    double m_dSizeBeforeEdit = 0.0;
};
