#include "data/memory/CMemoryItem.h"

#include "data/memory/CMemoryManager.h"

CMemoryItem::~CMemoryItem()
{
    if (m_pManager)
        m_pManager->Unregister(this);
}
