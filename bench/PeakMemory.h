#pragma once

#include "../tests/support/ProcessStatusBytes.h"

#include <QFile>
#include <QtGlobal>

#include <malloc.h>

#include <functional>

// The resident memory a call adds at its peak: free heap memory is handed
// back to the system first and the process's high-water mark reset (Linux
// /proc/self/clear_refs), so the mark after the call less the resident size
// before it is what the call made resident. -1 where /proc does not tell.
class CPeakMemory
{
public:
    static qint64 Measure(const std::function<void()> &call)
    {
        malloc_trim(0);
        const qint64 before = StatusBytes("VmRSS:");
        QFile reset(QStringLiteral("/proc/self/clear_refs"));
        if (before < 0 || !reset.open(QIODevice::WriteOnly) || reset.write("5") != 1)
            return -1;
        reset.close();
        call();
        const qint64 peak = StatusBytes("VmHWM:");
        return peak < 0 ? -1 : peak - before;
    }

    // A "kB" field of /proc/self/status in bytes; -1 when missing.
    static qint64 StatusBytes(const char *field) { return ProcessStatusBytes(field); }
};
