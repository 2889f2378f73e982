#pragma once

#include <QByteArray>
#include <QString>

#include <hdf5.h>

#include <vector>

// The CGNS library opens an HDF5 file whose root group does not open and
// hands out no root for it; its close then fails, as it finds the file by
// its root, and the file stays open for the life of the process (its
// descriptor, HDF5's cache of it, which a later open of the same file
// shares, and the library's table entry). Such a file is refused before the
// library opens it. One that changes in between is closed by the program:
// an object made before the library's open notes the HDF5 files open then,
// and the files the open added are the library's.
class CHdf5RootCheck
{
public:
    // Why the library must not open the HDF5 file `name`: empty when its
    // root group opens (or HDF5 opens no file by that name).
    static QString Refusal(const QByteArray &name);

    CHdf5RootCheck();
    // Whether the library's open of an HDF5 file gave the root `root` (a
    // node id); when it did not, the HDF5 files it opened are closed.
    bool RootOpened(double root) const;

private:
    std::vector<hid_t> m_filesBefore;
};
