/*
 * Unregisters on destruction; Unregister nulls m_pManager, so a repeated call does nothing.
 */
#include "data/memory/CMemoryItem.h"

#include "data/memory/CMemoryManager.h"

CMemoryItem::~CMemoryItem()
{
    UnregisterFromManager();
}

void CMemoryItem::UnregisterFromManager()
{
    if (m_pManager)
        m_pManager->Unregister(this);
}
