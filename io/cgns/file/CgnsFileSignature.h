#pragma once

#include <QString>
#include <QtGlobal>

// Checks of a file's own bytes before the CGNS library reads it: the ADF
// or HDF5 signature, and the size the file's header says it takes.

enum class ECgnsFileKind
{
    None,
    Adf,
    Hdf5,
};

struct SCgnsFileCheck
{
    ECgnsFileKind kind = ECgnsFileKind::None;
    // Bytes the header says the file takes at least; 0 when unknown.
    qint64 needed = 0;
    // Bytes before the HDF5 superblock (a user block); 0 when it starts
    // the file.
    qint64 userBlock = 0;
};

// Reads the header of the open descriptor, which holds `size` bytes.
SCgnsFileCheck CheckCgnsFileBytes(int descriptor, qint64 size);
// The reason a file of that check and size is refused ("not a CGNS file:
// ..."), empty when it is not. HDF5 data after a user block is refused: the
// CGNS library (3.4) looks for HDF5's signature at the file's start only,
// and opens any other file as ADF.
QString CgnsFileCheckRefusal(const SCgnsFileCheck &check, qint64 size);
