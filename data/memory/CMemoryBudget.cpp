#include "data/memory/CMemoryBudget.h"

#include "data/memory/CMemoryManager.h"
#include "data/memory/SPhysicalMemory.h"

#include <QLocale>

#include <algorithm>
#include <limits>
#include <new>

namespace
{
// The machine's memory bounds a load when no limit is set: no request beyond
// it can be met.
qint64 LoadLimit()
{
    const qint64 limit = CMemoryManager::Instance().GetMemoryLimit();
    if (limit > 0)
        return limit;
    static const qint64 physical = QueryPhysicalMemory().totalBytes;
    return physical;
}
} // namespace

CMemoryBudget::CMemoryBudget() : CMemoryBudget(LoadLimit())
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

QString CMemoryBudget::Refusal(qint64 count, qint64 bytesEach) const
{
    constexpr qint64 kMax = std::numeric_limits<qint64>::max();
    const auto size = [](qint64 bytes) {
        return QLocale::c().formattedDataSize(bytes, 1, QLocale::DataSizeTraditionalFormat);
    };
    if (count < 0 || bytesEach < 0 || (bytesEach > 0 && count > kMax / bytesEach))
        return QStringLiteral("they take more bytes than 64 bits count");
    const QString take = QStringLiteral("they take %1").arg(size(count * bytesEach));
    if (Fits(count, bytesEach))
        return QStringLiteral("%1, which cannot be allocated").arg(take);
    if (CMemoryManager::Instance().GetMemoryLimit() <= 0 && m_nLimit == LoadLimit())
        return QStringLiteral("%1, more than this machine's %2 of memory").arg(take, size(m_nLimit));
    return QStringLiteral("%1, more than the %2 the Memory Limit leaves")
        .arg(take, size(std::max<qint64>(0, m_nLimit - m_nTaken)));
}

bool CMemoryBudget::Resize(std::vector<qint64> &temporary, qint64 count) const
{
    if (!Fits(count, sizeof(qint64)))
        return false;
    try {
        temporary.resize(static_cast<size_t>(count));
    } catch (const std::bad_alloc &) {
        return false;
    }
    return true;
}
