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
    // Refreshes the entry of the selectable.
    void UpdateSelectable(ISelectable *pSelectable) override;
    // Shows the selection flags of the panel's selectables again.
    void ResetSelection() override;
    // Writes the entry in bold while the selectable is highlighted.
    void UpdateHighlight(ISelectable *pSelectable) override;
    // Follows the selectable manager's new and re-masked selectables; the
    // manager itself tells the panel of refreshed and deleted ones.
    void FollowSelectables();

public slots:
    void SlotSelectableCreated(ISelectable *pSelectable);
    void SlotSelectableDeleted(ISelectable *pSelectable) override;

private:
    qint64 m_nViewId = -1;
    qint64 m_nSimulationId = -1;
};
