#pragma once

#include <QString>

#include <hdf5.h>

// The forms of storage in which HDF5 may read the values of a data set the
// program did not write, listed here alone: contiguous within its own
// file, compact (in its object header), or in chunks whose filters the
// program undoes itself (deflate, shuffle and fletcher32, in any order;
// each chunk checked by CHdf5ChunkCheck; another filter only when optional
// and no chunk applied it). HDF5 is never asked whether it has a filter
// (it would look for plugins). Every other form is refused by default:
// HDF5 virtual datasets and external storage read other files (a FIFO
// blocks the read, a virtual dataset may read itself without end), other
// filters and layouts are not checked. Asked once per data array before
// HDF5 or the CGNS library is let to read it, through CHdf5NodeCheck and
// the runs read straight from HDF5 files (CgnsStoredRuns).
class CHdf5StorageCheck
{
public:
    // Why the data set's dimensions and values must not be asked of HDF5;
    // empty when they may. Asks HDF5 for nothing that reads another file
    // before the storage is known to be one of the list. A refused form is
    // said of the node ("is stored in another file (HDF5 external
    // storage), which the program does not read"), damage in its own words
    // ("its data of 96 bytes is stored in chunks of 2147483648 bytes, more
    // than it holds"): Said puts either after the node's name.
    static QString Refusal(hid_t set);
    // Refusal, then, for chunked data, each stored chunk checked
    // (CHdf5ChunkCheck): asked before the values are read. The caller
    // bounds the data set's values.
    static QString ReadRefusal(hid_t set);
    // Whether the data set is stored in chunks, which may be left
    // unwritten: its values are then bounded by memory, not by its file.
    static bool IsChunked(hid_t set);
    // Whether the refusal says how the node is stored ("is stored in
    // ...") or that memory cannot hold it now ("cannot be held: ..."), not
    // what is damaged ("its ...").
    static bool IsStatement(const QString &reason);
    // Whether the refusal is that memory cannot hold what a read of the
    // data takes, no fault of the file.
    static bool IsMemoryRefusal(const QString &reason);
    // The refusal of the node as the user reads it: "CoordinateX of zone
    // 'Box' in base 'Base' is stored in another file ...", "... cannot be
    // held: ..." for memory, or "... is damaged: its ..." for damage.
    static QString Said(const QString &node, const QString &reason);
};
