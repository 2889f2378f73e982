#include "gui/panels/CItemPanel.h"

#include "core/items/ISelectable.h"
#include "selection/CSelectableManager.h"

CItemPanel::CItemPanel(QWidget *parent) : IItemPanel(parent) {}

CItemPanel::~CItemPanel()
{
    emit SignalDeleted(m_nViewId, m_nSimulationId);
}

void CItemPanel::SetSimulationId(qint64 simulationId)
{
    m_nSimulationId = simulationId;
}

void CItemPanel::Clear() {}

void CItemPanel::UpdateSelectable(ISelectable *) {}

void CItemPanel::ResetSelection() {}

void CItemPanel::UpdateHighlight(ISelectable *) {}

void CItemPanel::FollowSelectables()
{
    CSelectableManager *selectables = CSelectableManager::Instance();
    connect(selectables, &CSelectableManager::SignalSelectableCreated, this,
            &CItemPanel::SlotSelectableCreated);
    connect(selectables, &CSelectableManager::SignalSelectableMaskChanged, this,
            &CItemPanel::SlotSelectableCreated);
}

void CItemPanel::SlotSelectableCreated(ISelectable *) {}

void CItemPanel::SlotSelectableDeleted(ISelectable *) {}

namespace
{
IItemPanel *MakeItemPanel(qint64 viewId, qint64 simulationId)
{
    auto *panel = new CItemPanel(nullptr);
    panel->SetViewId(viewId);
    panel->SetSimulationId(simulationId);
    panel->Clear();
    panel->FollowSelectables();
    return panel;
}

const IItemPanel::Installation kMakerInstallation(&MakeItemPanel);
} // namespace
