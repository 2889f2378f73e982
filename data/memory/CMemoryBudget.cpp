/*
 * Decides whether a load's bytes fit by adding them to m_nTaken and comparing the total with the
 * room. Fits does the check for the rest: Take books the bytes once it passes, Resize allocates
 * without booking, and Refusal explains a no. The first question that needs the room reads the
 * process and drops m_Reader; later ones reuse that result.
 */
#include "data/memory/CMemoryBudget.h"

#include "data/memory/CMemoryManager.h"

#include <limits>
#include <new>

namespace
{
constexpr qint64 kMax = std::numeric_limits<qint64>::max();

bool Countable(qint64 count, qint64 bytesEach)
{
    // Dividing keeps the test itself from overflowing: for 8-byte items the highest count is kMax
    // / 8. A size of 0 is let through before it would divide by zero.
    return count >= 0 && bytesEach >= 0 && (bytesEach == 0 || count <= kMax / bytesEach);
}
} // namespace

CMemoryBudget::CMemoryBudget() : CMemoryBudget(CProcessMemoryReader::Process())
{
}

CMemoryBudget::CMemoryBudget(const CProcessMemoryReader &reader)
    : m_nMemoryLimit(CMemoryManager::Instance().GetMemoryLimit()), m_Reader(reader)
{
}

CMemoryBudget::CMemoryBudget(qint64 limitBytes)
    : m_Room(limitBytes > 0 ? SMemoryRoom{limitBytes, EMemoryBound::MemoryLimit} : SMemoryRoom())
{
}

CMemoryBudget::CMemoryBudget(const SMemoryRoom &room) : m_Room(room)
{
}

const SMemoryRoom &CMemoryBudget::Room() const
{
    if (m_Reader) {
        m_Room = SMemoryRoom::Least(m_Reader->Read(m_nMemoryLimit));
        m_Reader.reset();
        // With a limit of 10 GB, 4 GB held and a room read as 8 GB, 6 GB remain.
        const qint64 limitLeft = std::max<qint64>(0, m_nMemoryLimit - m_nHeld);
        if (m_nMemoryLimit > 0 && m_nHeld > 0 && (m_Room.bytes < 0 || limitLeft < m_Room.bytes))
            m_Room = SMemoryRoom{limitLeft, EMemoryBound::MemoryLimit};
    }
    return m_Room;
}

void CMemoryBudget::Held(qint64 bytes)
{
    bytes = std::max<qint64>(0, bytes);
    m_nHeld = bytes > kMax - m_nHeld ? kMax : m_nHeld + bytes;
    // While m_Reader is set, Room takes m_nHeld off later; doing it here too would count the bytes
    // twice.
    if (!m_Reader && m_Room.bound == EMemoryBound::MemoryLimit)
        m_Room.bytes = std::max<qint64>(0, m_Room.bytes - bytes);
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
    if (!Countable(count, bytesEach))
        return false;
    const qint64 bytes = count * bytesEach;
    if (bytes > kMax - m_nTaken)
        return false;
    const qint64 total = m_nTaken + bytes;
    // The inner minimum stops the allowance at 0 when more is held than the limit.
    if (m_Reader && total <= kUnreadBytes)
        return m_nMemoryLimit <= 0 || total <= m_nMemoryLimit - std::min(m_nHeld, m_nMemoryLimit);
    return Room().bytes < 0 || total <= Room().bytes;
}

QString CMemoryBudget::Refusal(qint64 count, qint64 bytesEach) const
{
    if (!Countable(count, bytesEach) || (Room().bytes < 0 && !Fits(count, bytesEach)))
        return QStringLiteral("they take more bytes than 64 bits count");
    const qint64 bytes = count * bytesEach;
    if (Fits(count, bytesEach))
        return QStringLiteral("they take %1, which cannot be allocated").arg(SMemoryRoom::Size(bytes));
    // Sizes that read alike are given in bytes.
    const bool exact = SMemoryRoom::Size(bytes) == SMemoryRoom::Size(Left());
    return QStringLiteral("they take %1, more than %2")
        .arg(SMemoryRoom::Size(bytes, exact), Room().Words(m_nTaken, exact));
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
