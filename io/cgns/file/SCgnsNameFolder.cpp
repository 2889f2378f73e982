/*
 * Cuts the name at its last slash, so "/b.cgns" gives "/" and "a/b.cgns" gives "a", and identifies
 * that folder with stat.
 */
#include "io/cgns/file/SCgnsNameFolder.h"

#include <sys/stat.h>

SCgnsNameFolder SCgnsNameFolder::Of(const QByteArray &name)
{
    const int slash = name.lastIndexOf('/');
    const QByteArray folder = slash < 0 ? QByteArray(".") : slash == 0 ? QByteArray("/") : name.left(slash);
    struct stat status = {};
    if (::stat(folder.constData(), &status) != 0)
        return SCgnsNameFolder();
    return SCgnsNameFolder{status.st_dev, status.st_ino, true};
}
