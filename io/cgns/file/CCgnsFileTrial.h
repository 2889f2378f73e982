#pragma once

#include "io/cgns/file/CgnsNodeWalk.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

// Some damage no check before the CGNS library reaches: a failed ADF open
// leaves the library's file table behind for a later open to stop on (and
// a damaged HDF5 link table makes HDF5 free a wild pointer while it lists
// children). A file is then first opened and walked (WalkCgnsFileNodes) by
// the helper program morva-cgns-trial, in a process of its own: a failed
// open, a fault or a walk that takes all memory happens there. The helper
// lies beside the running program (or in the build folder), in a process
// group of its own, its address space limited; it is killed with its group
// past its deadline or when the user cancels it, and dies with the thread
// that started it. Used by CCgnsFile under its lock.
class CCgnsFileTrial
{
public:
    using EVerdict = ECgnsWalkVerdict;
    using SResult = SCgnsWalkResult;

    struct SLimits
    {
        // Nodes walked at most; more refuse the file.
        qint64 maxNodes = 1 << 22;
        // Address space the walk may take, past what the helper maps.
        qint64 memoryMegabytes = 384;
        // A walk that does not end in this time refuses the file.
        int milliseconds = 120000;
    };

    // Opens the file by `name` (as the library gets it) in the helper and
    // walks it within the default limits. The verdict of an unchanged file
    // (device, inode, size and time of change) is kept for the process.
    static SResult Try(const QByteArray &name, qint64 size, dev_t device, ino_t inode, qint64 changed);
    // One trial within `limits`, kept nowhere; false (and `result` untouched)
    // when the helper could not be started. While the helper runs, the
    // read's progress (CReadProgress, "Checking the nodes of '<file>'...")
    // may paint the window and offer Cancel: the helper is then killed with
    // its group and the file refused as "cancelled" (`cancelled` set).
    static bool Run(const QByteArray &name, qint64 size, const SLimits &limits, SResult &result,
                    bool *cancelled = nullptr);
    // Where the helper is; empty when it is nowhere.
    static QByteArray HelperPath();
    // Whether this build limits the helper's memory (sanitizer builds do not).
    static bool LimitsMemory();

    // The helper's exit codes besides 0 (its verdict written).
    static constexpr int kUsageExit = 64;
    static constexpr int kOutOfMemoryExit = 65;
};
