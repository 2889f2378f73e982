#pragma once

#include <QFile>
#include <QtGlobal>

// A "kB" field of /proc/self/status ("VmHWM:", "VmSize:") in bytes; -1
// when missing. Header only: the benchmarks read it too.
inline qint64 ProcessStatusBytes(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(field))
            return line.mid(int(qstrlen(field))).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}
