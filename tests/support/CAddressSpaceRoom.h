#pragma once

#include "support/CResourceLimit.h"
#include "support/ProcessStatusBytes.h"
#include "support/io/CAddressSpaceLimitedChild.h"

#include <QFile>
#include <QtGlobal>

#include <algorithm>

// For a test run in a process of its own (RunThisTestAgain): while it
// lives, the address space may grow by `room` bytes over what the process
// maps when it is made (the soft RLIMIT_AS), and the resident memory and
// address space the process adds are told, settled and at the resident
// peak (VmHWM, reset when it is made).
class CAddressSpaceRoom
{
public:
    explicit CAddressSpaceRoom(qint64 room)
        : m_nSize(ProcessStatusBytes("VmSize:")), m_nResident(ProcessStatusBytes("VmRSS:")),
          m_Limit(RLIMIT_AS, rlim_t(std::max<qint64>(0, CAddressSpaceLimitedChild::CurrentBytes()) + room))
    {
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        m_bPeakReset = reset.open(QIODevice::WriteOnly) && reset.write("5") == 1;
    }

    // Whether the limit is set and the peak can be told.
    bool IsActive() const { return m_Limit.IsActive() && m_bPeakReset && m_nSize > 0 && m_nResident > 0; }
    qint64 AddedResidentPeak() const { return ProcessStatusBytes("VmHWM:") - m_nResident; }
    qint64 AddedResident() const { return ProcessStatusBytes("VmRSS:") - m_nResident; }
    qint64 AddedAddressSpace() const { return ProcessStatusBytes("VmSize:") - m_nSize; }

private:
    qint64 m_nSize;
    qint64 m_nResident;
    CResourceLimit m_Limit;
    bool m_bPeakReset = false;
};
