#pragma once

#include "support/io/CForeignCgnsFiles.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <vector>

// CGNS files made to go past what the CGNS library checks: node names,
// labels and types longer than CGNS allows, data of too many dimensions or
// of values wider than its type, an ADF data type with characters after
// it, HDF5 and ADF links into FIFOs, and a root group whose object header
// does not read. Each is the box of
// CForeignCgnsFiles ("/Base/Box"), edited through HDF5's own interface,
// the library's node interface or byte by byte.
class CHostileCgnsFiles
{
public:
    // A file, written at the path (a FIFO it links to lies beside it), and
    // the words of the reason it is refused with.
    using SCase = CForeignCgnsFiles::SRefused;

    static std::vector<SCase> Refused();
    // The foreign files refused (CForeignCgnsFiles), then these.
    static std::vector<SCase> AllRefused();
    // For a test run in a process of its own (RanThisTestAgainAlone), whose
    // end tells what HDF5 could not close: true in the test program's
    // process, once the run passed and its end said nothing of it.
    static bool RanAloneLeavingHdf5Closed();
    // Flips a byte of the root group's object header past its signature, as
    // a disk fault would: its checksum fails, so HDF5 opens the file but not
    // its root group.
    static bool DamageRootHeader(const QString &path);

    // Replaces the node's attribute (HDF5 "name", "label", "type") by a
    // fixed-size string of exactly these bytes, or by a variable-length
    // one.
    static bool WriteAttribute(const QString &path, const QByteArray &node, const char *attribute,
                               const QByteArray &bytes, bool variable = false);
    // Replaces the node's data by `count` values of the HDF5 type (a
    // predefined one such as H5T_NATIVE_INT64), all 1, of that rank (each
    // dimension 1 but the first); one value of no dimensions for rank 0.
    static bool WriteData(const QString &path, const QByteArray &node, qint64 type, int rank, qint64 count);
    // Replaces the node's data by `count` values of the HDF5 type in one
    // dimension, stored in chunks none of which is written.
    static bool DeclareData(const QString &path, const QByteArray &node, qint64 type, qint64 count);
    // Replaces the node by an HDF5 external link to the root of `file`, or
    // by a soft link to `soft` when given.
    static bool LinkNode(const QString &path, const QByteArray &node, const QByteArray &file,
                         const QByteArray &soft = QByteArray());
    // Appends `tail` to the 32-character data type field of an ADF file
    // that holds `type`, the rest of the field left blank.
    static bool TailAdfDataType(const QString &path, const QByteArray &type, char tail);
    // Points the entry of `child` in an ADF file's child tables at the
    // node `target` instead (each named in the tables once): the child is
    // then `target` as well, under two parents or under itself.
    static bool PointAdfChild(const QString &path, const QByteArray &child, const QByteArray &target);
    // Where in an ADF node header PatchAdfHeader writes: the hexadecimal
    // digits of the number of its children, and of its first dimension.
    static constexpr int kAdfChildCount = 68;
    static constexpr int kAdfFirstDimension = 130;
    // Writes `bytes` over the header of the node at the path (from the
    // root, "/Base/Box/GridCoordinates/CoordinateX") in an ADF file, from
    // byte `at` of the header, the node found through the child tables of
    // the nodes above it.
    static bool PatchAdfHeader(const QString &path, const QByteArray &node, int at, const QByteArray &bytes);
    // A FIFO at the path (true when one is there already), its other end
    // held open by this process until it ends, so that no open of it blocks.
    static bool MakeFifo(const QString &path);
    // Opens the file for writing through HDF5 under the CGNS lock, runs the
    // edit on its HDF5 file id and closes it.
    static bool EditHdf5(const QString &path, const std::function<bool(qint64 file)> &edit);
};
