#pragma once

#include "core/simulation/IItemPanel.h"

class ISelectable;

// Lists the selectables of one simulation in one 3D view.
class CItemPanel : public IItemPanel
{
    Q_OBJECT

public:
    explicit CItemPanel(QWidget *parent = nullptr);
    ~CItemPanel() override;

    void SetViewId(qint64 viewId) { m_nViewId = viewId; }
    qint64 GetViewId() const override { return m_nViewId; }
    void SetSimulationId(qint64 simulationId);
    qint64 GetSimulationId() const override { return m_nSimulationId; }
    // Empties the panel's entries.
    void Clear();
    // Enables the entries whose kind bits lie in the checked category mask
    // of the simulation's module; the others show disabled.
    void ApplyCategoryMask();
    // Refreshes the entry of the selectable.
    void UpdateSelectable(ISelectable *pSelectable);
    // Follows the selectable manager: new and changed selectables, and the
    // deleted and refreshed ones of the panel's view and simulation.
    void FollowSelectables();

public slots:
    void SlotSelectableCreated(ISelectable *pSelectable);
    void SlotSelectableDeleted(ISelectable *pSelectable);

private:
    bool IsShown(const ISelectable *pSelectable) const;

    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
};
