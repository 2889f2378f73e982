#pragma once

#include <QByteArray>
#include <QString>

// Checks, through HDF5's own interface, what the CGNS library (3.4) copies
// from an HDF5 node unchecked, before it is handed the node: the "name",
// "label" and "type" attributes it reads at their stored size into buffers
// of 33 and 3 bytes, the rank of the data it copies into 12 slots, the
// stored width of the values it reads, and the files that the node's links,
// or the links its reads pass on their way, make HDF5 open (regular files
// only: a FIFO would block the open). A node id is the library's: the HDF5
// group id it opened, bit for bit.
class CHdf5NodeCheck
{
public:
    // Why the library must not read the node, its link target or the
    // links below it ("its name takes 600 bytes, more than the 33 CGNS
    // allows"); empty when it may.
    static QString NodeRefusal(double id);
    // Why the library must not read the dimensions or values of the node's
    // data (its link target's for a link node): more than 12 dimensions,
    // or values stored wider than its type says; empty when it may.
    static QString DataRefusal(double id);
    // Why a link to `file` from a node of the file named `parentFile`
    // (the name the library or HDF5 opened it by) must not be followed:
    // a file HDF5 would try in its place exists and is not a regular file.
    static QString LinkTargetRefusal(const QByteArray &parentFile, const QByteArray &file);
};
