#pragma once

#include <QByteArray>

#include <sys/types.h>

// The folder a file's name lies in, by device and inode: the CGNS library
// follows the file's relative links beside it, whatever other names the
// file has. Unknown when the folder cannot be told, and then like no other.
struct SCgnsNameFolder
{
    dev_t device = 0;
    ino_t inode = 0;
    bool known = false;

    bool operator==(const SCgnsNameFolder &other) const
    {
        return known && other.known && device == other.device && inode == other.inode;
    }
    // The folder of the name as it is now ("." for a name without one).
    static SCgnsNameFolder Of(const QByteArray &name);
};
