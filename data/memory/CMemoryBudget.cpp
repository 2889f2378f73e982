#include "data/memory/CMemoryBudget.h"

#include "data/memory/CMemoryManager.h"

#include <limits>

CMemoryBudget::CMemoryBudget() : CMemoryBudget(CMemoryManager::Instance().GetMemoryLimit())
{
}

CMemoryBudget::CMemoryBudget(qint64 limitBytes) : m_nLimit(limitBytes)
{
}

bool CMemoryBudget::Take(qint64 count, qint64 bytesEach)
{
    if (!Fits(count, bytesEach))
        return false;
    m_nTaken += count * bytesEach;
    return true;
}

bool CMemoryBudget::Fits(qint64 count, qint64 bytesEach) const
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    if (count < 0 || bytesEach < 0 || (bytesEach > 0 && count > kMax / bytesEach))
        return false;
    const qint64 bytes = count * bytesEach;
    if (bytes > kMax - m_nTaken)
        return false;
    return m_nLimit <= 0 || m_nTaken + bytes <= m_nLimit;
}
