#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// The bytes one load asks for, checked against the memory limit before
// anything is allocated, so that a file declaring more than the limit
// allows reports out of memory (LoadStateOutOfMemory) instead of
// allocating.
class CMemoryBudget
{
public:
    // Under the memory manager's limit, "Data.MemoryLimitByte", or without
    // one under the machine's physical memory (none when it cannot tell).
    CMemoryBudget();
    // Under the given limit; 0 or less for none.
    explicit CMemoryBudget(qint64 limitBytes);

    // Takes count items of bytesEach bytes on top of what was taken; false,
    // taking nothing, for a negative count or size, bytes beyond 64 bits or
    // a total beyond the limit.
    bool Take(qint64 count, qint64 bytesEach);
    // Whether a temporary of count items would fit on top of what was
    // taken; nothing is taken.
    bool Fits(qint64 count, qint64 bytesEach) const;
    // Sizes the temporary to count numbers when they fit as Fits tells;
    // false when they do not or cannot be allocated.
    bool Resize(std::vector<qint64> &temporary, qint64 count) const;
    // Why count items of bytesEach bytes are refused, for a user: "they
    // take 6.0 GB, more than the 2.0 GB the Memory Limit leaves" (or than
    // this machine's memory, without a limit); "they take 6.0 GB, which
    // cannot be allocated" when they fit.
    QString Refusal(qint64 count, qint64 bytesEach) const;
    qint64 Taken() const { return m_nTaken; }
    // The limit; 0 or less for none.
    qint64 Limit() const { return m_nLimit; }

private:
    qint64 m_nLimit;
    qint64 m_nTaken = 0;
};
