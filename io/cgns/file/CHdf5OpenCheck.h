#pragma once

#include <QByteArray>
#include <QString>

#include <hdf5.h>

#include <vector>

// What the CGNS library's open of an HDF5 file leaves behind when HDF5 does
// not open the file or its root group. A file HDF5 does not open leaves the
// library's property lists open until it closes another file. A file whose
// root group does not open, the library opens all the same, without a root:
// its close, which finds the file by its root, then fails, and the file
// stays open for the life of the process (its descriptor, and HDF5's cache
// of it, which a later open of the same file shares). Such files are not
// handed to the library. One that changes in between is closed by the
// program: an object made before the library's open notes the HDF5 files
// open then, and the files the open added are the library's.
class CHdf5OpenCheck
{
public:
    enum class EVerdict
    {
        Opens,
        FileUnopened,
        RootUnopened,
    };
    // Whether HDF5 opens the file `name` and its root group.
    static EVerdict Check(const QByteArray &name);
    // The reason a file whose root group does not open is refused with;
    // `file` names it when it is not the file read but one linked to.
    static QString RootRefusal(const QString &file = QString());

    CHdf5OpenCheck();
    // Whether the library's open of an HDF5 file gave the root `root` (a
    // node id); when it did not, the HDF5 files it opened are closed.
    bool RootOpened(double root) const;

private:
    std::vector<hid_t> m_filesBefore;
};
