#pragma once

#include "data/memory/SMemoryFigures.h"

#include <QByteArray>
#include <QStringList>
#include <QtGlobal>

// Reads what bounds the memory of this process: its address-space and data
// limits (getrlimit) with what it holds of them (/proc/self/statm), what the
// machine has free (/proc/meminfo), and the memory.max of its control group
// and of the group's ancestors with their use (cgroup v2, or the memory
// controller of cgroup v1). A few small reads: made once per load.
class CProcessMemoryReader
{
public:
    // The reader of this process, its control group found once.
    static const CProcessMemoryReader &Process();

    // A reader of the given control group folders, the group's own first,
    // then those of the ancestors that bound it; each holds the files of
    // cgroup v2 (memory.max, memory.current, memory.stat) or of v1's memory
    // controller (memory.limit_in_bytes, memory.usage_in_bytes,
    // memory.stat).
    explicit CProcessMemoryReader(QStringList groupFolders);

    // The figures now, with the Memory Limit given.
    SMemoryFigures Read(qint64 memoryLimit) const;

    // The folders of the control group that a /proc/self/cgroup text names
    // (v2's unified one, else v1's memory controller), under the mounts of a
    // /proc/self/mountinfo text, the group's own first and then each
    // ancestor up to the mount. A group the mount does not show (a
    // container's own mount of it) is its mount's root. Empty when neither
    // is mounted.
    static QStringList GroupFoldersOf(const QByteArray &cgroup, const QByteArray &mountinfo);

private:
    QStringList m_GroupFolders;
};
