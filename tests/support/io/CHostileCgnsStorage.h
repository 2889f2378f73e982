#pragma once

#include "support/io/CDamagedCgnsZones.h"
#include "support/io/CForeignCgnsFiles.h"

#include "foundation/geometry/DVector3D.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

// CGNS files whose HDF5 data sets are stored in the other forms HDF5 has:
// virtual data sets (of themselves, of a FIFO, of another file), external
// storage (in a FIFO, in a text file), filters the program does not check,
// which are refused; and the forms the CGNS library reads that other
// writers use: chunks never written (read as the fill value), filters in
// any order, many small chunks, one chunk larger than its data, compact
// data. Each is a zone "Box" of base "Base" with a "Pressure" field at its
// vertices (the box of CForeignCgnsFiles, or a larger zone) whose
// coordinates or field are stored again through HDF5. A FIFO lies beside
// the file (CHostileCgnsFiles::MakeFifo holds its other end open).
class CHostileCgnsStorage
{
public:
    // Zones whose coordinates are refused, naming the storage.
    static std::vector<CDamagedCgnsZones::SDamaged> Zones();

    struct SReadable
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        // Whether the file is small enough for a fuzz seed.
        bool small;
    };
    // Files whose vertex field "Pressure" is refused for its storage, the
    // coordinates read: of the box (unstructured) or of a structured block
    // "Box" of 4 x 3 x 2 nodes with a "MomentumX" field beside it; the
    // reason names the field, its zone and base.
    static std::vector<CDamagedCgnsZones::SDamaged> Fields();
    // Zones "Box" of 100 vertices whose "Pressure" is stored in chunks that
    // do not give their values (stored short, failing their checksum): the
    // storage is one the program reads, the chunks are refused when its
    // values are read, with the reason.
    struct SLyingField
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        QString reason;
    };
    static std::vector<SLyingField> LyingFields();

    // Files the library reads, in their stored forms.
    static std::vector<SReadable> Readable();

    // A file whose coordinates or vertex field "Pressure" name filters HDF5
    // does not have (so that it would look for them among its plugins),
    // and what the program makes of it: refused, naming the filter and the
    // node, where a chunk applied one (`reason`; for the field, when it is
    // read), or read as the library reads it (no reason) where every chunk
    // skipped an optional one.
    struct SUnknownFilter
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        QString reason;
        bool field;
    };
    static std::vector<SUnknownFilter> UnknownFilters();

    // Stores the node's data again as a virtual data set of itself.
    static bool StoreAsVirtualOfItself(const QString &path, const QByteArray &node);
    // Stores the node's data again in external storage of `file` (as HDF5
    // is to name it), its values not written.
    static bool StoreExternally(const QString &path, const QByteArray &node, const QByteArray &file);
    // Stores the node's data again in chunks of 4 values (of 4 rows along
    // HDF5's slowest dimension for data of more than one) packed by HDF5's
    // n-bit filter.
    static bool StorePacked(const QString &path, const QByteArray &node);
    // Stores the node's data again in its object header (compact).
    static bool StoreCompact(const QString &path, const QByteArray &node);
    // Stores the node's data again as values of the HDF5 type (such as
    // H5T_STD_I16LE), converted, its CGNS type kept.
    static bool StoreAs(const QString &path, const QByteArray &node, qint64 fileType);

    // What the CGNS library reads of the file's zone 1 in base 1: its
    // coordinates and its vertex field "Pressure"; false when it cannot.
    static bool LibraryValues(const QString &path, std::vector<DVector3D> &nodes, std::vector<double> &pressure);
};
