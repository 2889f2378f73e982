/*
 * Finds the machine's total and available memory, from the text of /proc/meminfo when that yields
 * a total and from sysinfo otherwise.
 */
#include "data/memory/SPhysicalMemory.h"

#include <QFile>
#include <QList>

#include <limits>

#include <sys/sysinfo.h>

namespace {

// "Name:   12345 kB" -> bytes; 0 when the value is not a count of kB.
qint64 MemInfoBytes(const QByteArray &line)
{
    // simplified() folds the run of padding spaces into one, so a good line splits into exactly
    // name, number and unit.
    const QList<QByteArray> fields = line.simplified().split(' ');
    if (fields.size() != 3 || fields[2] != "kB")
        return 0;
    bool ok = false;
    const qint64 kib = fields[1].toLongLong(&ok);
    if (!ok || kib < 0 || kib > std::numeric_limits<qint64>::max() / 1024)
        return 0;
    return kib * 1024;
}

SPhysicalMemory QuerySysinfo()
{
    SPhysicalMemory memory;
    struct sysinfo info {};
    if (sysinfo(&info) != 0)
        return memory;
    const qint64 unit = info.mem_unit ? info.mem_unit : 1;
    memory.totalBytes = static_cast<qint64>(info.totalram) * unit;
    // sysinfo has no figure like MemAvailable; free plus buffer memory leaves out the page cache,
    // so this tends to be lower.
    memory.availableBytes = static_cast<qint64>(info.freeram + info.bufferram) * unit;
    return memory;
}

} // namespace

SPhysicalMemory ParseMemInfo(const QByteArray &text)
{
    SPhysicalMemory memory;
    for (const QByteArray &line : text.split('\n')) {
        if (line.startsWith("MemTotal:"))
            memory.totalBytes = MemInfoBytes(line);
        else if (line.startsWith("MemAvailable:"))
            memory.availableBytes = MemInfoBytes(line);
    }
    return memory;
}

SPhysicalMemory QueryPhysicalMemory()
{
    QFile file(QStringLiteral("/proc/meminfo"));
    if (file.open(QIODevice::ReadOnly)) {
        const SPhysicalMemory memory = ParseMemInfo(file.readAll());
        // Only the total decides: without a MemAvailable line the result still stands, with 0
        // available bytes.
        if (memory.totalBytes > 0)
            return memory;
    }
    return QuerySysinfo();
}
