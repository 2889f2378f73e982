#include "gui/panels/CItemPanel.h"

CItemPanel::CItemPanel(QWidget *parent) : QWidget(parent) {}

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

void CItemPanel::SlotSelectableCreated(ISelectable *) {}

void CItemPanel::SlotSelectableDeleted(ISelectable *) {}
