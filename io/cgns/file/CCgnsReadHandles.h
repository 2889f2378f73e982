#pragma once

#include <QByteArray>

class CHdf5OpenCheck;

// The CGNS library's read handles of HDF5 files, one per file in the
// process: a second library open of an HDF5 file another handle holds
// shares HDF5's open file, and the later handle's close then closes the
// earlier one's nodes, whose reads and close fail, and the file stays open
// for the life of the process. An open of a file already open by a name in
// the same folder shares its handle (the file unchanged on disk: same
// device, inode, size and times), counted; the library closes it with its
// last user. Each user keeps and releases its own node ids, never the
// root. A file hard-linked into another folder gets a handle of its own,
// which follows relative links beside the name it was opened by; the
// handles of one file are closed in the order they were opened, a later
// one that has no user left kept open until the earlier ones are closed.
// A shared file is opened through a folder descriptor of its own, which
// the library names its links by, so that it outlives the descriptors of
// the user that opened it. ADF files, which the library opens as often as
// asked, are not shared. Used under the CGNS lock.
class CCgnsReadHandles
{
public:
    enum class EOpened
    {
        Opened,
        Unopened,
        RootUnopened,
    };

    struct SHandle
    {
        int handle = -1;
        double root = 0;
        bool hdf5 = false;
    };

    // Opens the file by the name the library may copy, or shares the handle
    // open for it when `checked` holds it open as an HDF5 file; `checked` is
    // released once the library has opened the file. RootUnopened when the library
    // opened an HDF5 file without its root (CHdf5OpenCheck), which is then
    // closed.
    static EOpened Open(const QByteArray &name, CHdf5OpenCheck *checked, SHandle &opened);
    // Lets go of a handle Open gave; false when the library's close failed
    // (true while its close waits for an earlier handle of the file).
    static bool Close(int handle);
};
