#pragma once

#include "support/io/CDamagedCgnsZones.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QString>

#include <vector>

// CGNS files whose node data is of another kind than its CGNS type says, or
// whose child of a condition, section or zone is kept in a storage the
// program does not read: coordinates of type R8 stored as HDF5 integers,
// opaque values, references, arrays or compounds of 8 bytes; connectivity
// of type I4 stored as 4-byte enumerated values; coordinates of the CGNS
// types I4 and I8; compact coordinates whose stored size is not that of
// their values; the GridLocation of condition "Wall" packed by n-bit, in a
// virtual data set of itself or in external storage of a FIFO; the
// condition's own data, a section's ElementRange and the zone's type in a
// virtual data set of themselves. Each is the box of CForeignCgnsFiles
// ("/Base/Box"); a FIFO lies beside the file.
class CHostileCgnsKinds
{
public:
    // Zones refused, each reason naming the node and its fault.
    static std::vector<CDamagedCgnsZones::SDamaged> Zones();
    // Files refused before their zones are read: a zone's type in a virtual
    // data set of itself.
    static std::vector<CForeignCgnsFiles::SRefused> Refused();

    // Writes the HDF5 file at the path again with a user block of `bytes`
    // (512 times a power of two) before HDF5's superblock, as HDF5 writes a
    // file made with one (the superblock's base address is the user
    // block's end), its nodes copied; with `newest`, in HDF5's newest file
    // format (superblock version 3), else in the file's own.
    static bool AddUserBlock(const QString &path, int bytes, bool newest);
};
