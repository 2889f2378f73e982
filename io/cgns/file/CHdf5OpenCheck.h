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
// handed to the library. A root whose header would not load is not opened
// at all (Hdf5RootHeaderLoads): HDF5 keeps a piece of it. One that changes in between is closed by the
// program: the object notes the HDF5 files open before the library's open,
// and the files the open added are the library's.
class CHdf5OpenCheck
{
public:
    enum class EVerdict
    {
        Opens,
        FileUnopened,
        RootUnopened,
    };

    // Notes the HDF5 files open now.
    CHdf5OpenCheck();
    // Opens the HDF5 file `name` and its root group first, when `hdf5`, and
    // holds the file open until Release: the library's open then shares
    // HDF5's open file instead of reading it again. The library's close
    // finds its file among all those HDF5 holds open, so the file is
    // released as soon as the library has opened it.
    CHdf5OpenCheck(const QByteArray &name, bool hdf5);
    ~CHdf5OpenCheck();
    CHdf5OpenCheck(const CHdf5OpenCheck &) = delete;
    CHdf5OpenCheck &operator=(const CHdf5OpenCheck &) = delete;

    // Whether HDF5 opened the file and its root group (Opens for a file
    // not checked).
    EVerdict Verdict() const { return m_verdict; }
    // Whether it holds an HDF5 file open for the library's open.
    bool Holds() const { return m_file >= 0; }
    // Closes the file held for the library's open.
    void Release();
    // Whether the library's open of an HDF5 file gave the root `root` (a
    // node id); when it did not, the HDF5 files it opened are closed.
    bool RootOpened(double root) const;

    // The reason a file whose root group does not open is refused with;
    // `file` names it when it is not the file read but one linked to.
    static QString RootRefusal(const QString &file = QString());

private:
    hid_t m_file = -1;
    EVerdict m_verdict = EVerdict::Opens;
    std::vector<hid_t> m_filesBefore;
};
