/*
 * Logs the calls made on item panels as text, and swaps the panel factory so that such panels are
 * made while a CRecordingItemPanels object lives. Its constructor keeps what Replace returns and
 * its destructor hands that back, so nested objects must end in reverse order.
 */
#include "CRecordingItemPanel.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"

CRecordingItemPanel::CRecordingItemPanel(qint64 viewId, qint64 simulationId)
    : IItemPanel(nullptr), m_nViewId(viewId), m_nSimulationId(simulationId)
{
}

CRecordingItemPanel::~CRecordingItemPanel()
{
    emit SignalDeleted(m_nViewId, m_nSimulationId);
}

// The selectable must not be null, as its serial is read: call "Add" with serial 7 is logged as
// "Add 7".
void CRecordingItemPanel::Record(const char *call, ISelectable *pSelectable)
{
    m_Calls.append(QStringLiteral("%1 %2").arg(QLatin1String(call)).arg(pSelectable->GetSerial()));
}

namespace
{
IItemPanel *MakeRecordingPanel(qint64 viewId, qint64 simulationId)
{
    return new CRecordingItemPanel(viewId, simulationId);
}
} // namespace

CRecordingItemPanels::CRecordingItemPanels() : m_Replaced(IItemPanel::Replace(&MakeRecordingPanel)) {}

CRecordingItemPanels::~CRecordingItemPanels()
{
    IItemPanel::Replace(m_Replaced);
}

CRecordingItemPanel *CRecordingItemPanels::Find(qint64 viewId, qint64 simulationId)
{
    // Null when the manager has no object for these ids, or one that isn't a recording panel, such
    // as a panel made before the swap.
    return qobject_cast<CRecordingItemPanel *>(CSimulationManager::Instance()->FindViewObject(viewId, simulationId));
}
