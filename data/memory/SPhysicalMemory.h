#pragma once

#include <QByteArray>
#include <QtGlobal>

// Total and available physical memory of the machine, in bytes; 0 where
// the system cannot tell.
struct SPhysicalMemory
{
    qint64 totalBytes = 0;
    qint64 availableBytes = 0;
};

// Reads /proc/meminfo, falling back on sysinfo(2).
SPhysicalMemory QueryPhysicalMemory();

// The "MemTotal" and "MemAvailable" lines of a /proc/meminfo text (values in
// kB). A missing or malformed line gives 0 for its figure.
SPhysicalMemory ParseMemInfo(const QByteArray &text);
