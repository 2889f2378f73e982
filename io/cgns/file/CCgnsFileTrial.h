#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <sys/types.h>

// Some damage no check before the CGNS library reaches: a failed ADF open
// leaves the library's file table behind for a later open to stop on (and
// a damaged HDF5 link table makes HDF5 free a wild pointer while it lists
// children). A file is then first opened and walked in a child process of
// its own: every node listed, its type and dimensions read, as
// CCgnsNodeTree reads them, so that a failed open or a fault happens there.
// Used by CCgnsFile under its lock.
class CCgnsFileTrial
{
public:
    enum class EVerdict
    {
        // The walk ended well; the file may be opened here.
        Readable,
        // The library does not open the file.
        Unopened,
        // A node is damaged, or the library ended the child.
        Refused,
    };

    struct SResult
    {
        EVerdict verdict = EVerdict::Readable;
        // The reason of a refusal, for the user.
        QString reason;
    };

    // Opens the file by `name` (as the library gets it) in a child and walks
    // it. The verdict of an unchanged file (device, inode, size and time of
    // change) is kept for the process. A walk that does not end within two
    // minutes is stopped and refuses the file.
    static SResult Try(const QByteArray &name, qint64 size, dev_t device, ino_t inode, qint64 changed);
    // Nodes a trial walks at most; past them the file is taken as walked.
    static constexpr qint64 kMaxNodes = 1 << 22;
};
