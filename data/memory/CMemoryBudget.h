#pragma once

#include "data/memory/CProcessMemoryReader.h"
#include "data/memory/SMemoryRoom.h"

#include <QString>
#include <QtGlobal>

#include <algorithm>
#include <optional>
#include <vector>

// The bytes one load asks for, checked before anything is allocated against
// what the process may still use, so that a file declaring more reports out
// of memory (LoadStateOutOfMemory), saying what bounds it, instead of
// allocating. The process's limits are read once, when a question first
// concerns more than kUnreadBytes in all: smaller totals are held to the
// Memory Limit alone, so that a budget made per item costs nothing.
class CMemoryBudget
{
public:
    // Under the least of the memory manager's limit ("Data.MemoryLimitByte"),
    // what the machine has free, and this process's address-space, data and
    // control group limits less what it holds of them
    // (CProcessMemoryReader::Process).
    CMemoryBudget();
    // The same through a copy of the reader given.
    explicit CMemoryBudget(const CProcessMemoryReader &reader);
    // Under the given Memory Limit alone; 0 or less for none.
    explicit CMemoryBudget(qint64 limitBytes);
    explicit CMemoryBudget(const SMemoryRoom &room);

    // Counts bytes the load holds already (read before it asks for more)
    // against the Memory Limit, which what the process holds does not
    // lessen, and not again against the process's own limits, which it
    // does. Before any question.
    void Held(qint64 bytes);
    // Takes count items of bytesEach bytes on top of what was taken; false,
    // taking nothing, for a negative count or size, bytes beyond 64 bits or
    // a total beyond the room.
    bool Take(qint64 count, qint64 bytesEach);
    // Whether a temporary of count items would fit on top of what was
    // taken; nothing is taken.
    bool Fits(qint64 count, qint64 bytesEach) const;
    // Sizes the temporary to count numbers when they fit as Fits tells;
    // false when they do not or cannot be allocated.
    bool Resize(std::vector<qint64> &temporary, qint64 count) const;
    // Why count items of bytesEach bytes are refused, for a user: "they
    // take 6.0 GB, more than the 2.0 GB the Memory Limit leaves" (or than
    // what another bound leaves, as Bound says); "they take 6.0 GB, which
    // cannot be allocated" when they fit.
    QString Refusal(qint64 count, qint64 bytesEach) const;
    // What is left and what bounds it, as SMemoryRoom::Words says after
    // what was taken; empty when nothing bounds it.
    QString Bound() const { return Room().Words(m_nTaken); }
    qint64 Taken() const { return m_nTaken; }
    // The bytes still left to take; -1 when nothing bounds them.
    qint64 Left() const { return Room().bytes < 0 ? -1 : std::max<qint64>(0, Room().bytes - m_nTaken); }
    const SMemoryRoom &Room() const;

    static constexpr qint64 kUnreadBytes = qint64(1) << 20;

private:
    qint64 m_nMemoryLimit = 0;
    // Not read yet while set.
    mutable std::optional<CProcessMemoryReader> m_Reader;
    mutable SMemoryRoom m_Room;
    qint64 m_nTaken = 0;
    qint64 m_nHeld = 0;
};
