/*
 * Keeps each instance registered with the shared manager from construction on, and numbers
 * instances from one process-wide counter.
 */
#include "CTestSelectable.h"

#include "selection/CSelectableManager.h"

qint64 CTestSelectable::s_nNextSerial = 0;

CTestSelectable::CTestSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId)
    : m_nMask(mask), m_nSimulationId(simulationId), m_nViewId(viewId), m_nItemId(itemId),
      m_nSerial(s_nNextSerial++)
{
    CSelectableManager::Instance()->AddSelectable(this);
}

CTestSelectable::~CTestSelectable()
{
    if (m_bUnregister)
        CSelectableManager::Instance()->RemoveSelectable(this, false);
}

ISelectable *CTestSelectable::Clone(qint64 viewId, qint64 itemId) const
{
    // The constructor registers the clone and gives it a serial of its own; just the view and item
    // ids come from the caller.
    auto *clone = new CTestSelectable(m_nMask, m_nSimulationId, viewId, itemId);
    clone->CopyFrom(*this);
    clone->m_nDisplayType = m_nDisplayType;
    return clone;
}
