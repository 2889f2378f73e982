/*
 * Holds a solution in one of two vectors, chosen throughout by the precision: 1 means doubles,
 * another value floats. AllocateValues fills the chosen vector with NaN, GetValues hands out its
 * raw memory for writing, and Value and Count read it back.
 */
#include "support/io/CBufferSolutionTarget.h"

#include <limits>

bool CBufferSolutionTarget::AllocateValues(qint64 count)
{
    // Old values go even when the allocation is then refused, so GetValues returns null
    // afterwards.
    Unload();
    if (refuseAllocation)
        return false;
    // Uninitialised memory in a real storage: poison it so that values the
    // reader does not write show up.
    if (m_precision == 1)
        m_doubles.assign(static_cast<size_t>(count), std::numeric_limits<double>::quiet_NaN());
    else
        m_floats.assign(static_cast<size_t>(count), std::numeric_limits<float>::quiet_NaN());
    m_allocated = true;
    return true;
}

void *CBufferSolutionTarget::GetValues()
{
    if (!m_allocated)
        return nullptr;
    return m_precision == 1 ? static_cast<void *>(m_doubles.data()) : static_cast<void *>(m_floats.data());
}

void CBufferSolutionTarget::SetValues(const qint32 *values, qint64 count)
{
    // Surplus values are dropped: 5 values into a storage of 3 set the first 3.
    for (qint64 n = 0; n < count && n < Count(); ++n) {
        if (m_precision == 1)
            m_doubles[static_cast<size_t>(n)] = values[n];
        else
            m_floats[static_cast<size_t>(n)] = static_cast<float>(values[n]);
    }
}

void CBufferSolutionTarget::Unload()
{
    m_allocated = false;
    m_doubles.clear();
    m_floats.clear();
}

double CBufferSolutionTarget::Value(qint64 n) const
{
    return m_precision == 1 ? m_doubles[static_cast<size_t>(n)] : m_floats[static_cast<size_t>(n)];
}

qint64 CBufferSolutionTarget::Count() const
{
    return static_cast<qint64>(m_precision == 1 ? m_doubles.size() : m_floats.size());
}
