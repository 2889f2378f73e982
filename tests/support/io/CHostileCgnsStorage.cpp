/*
 * Rewrites nodes of small CGNS files so that their HDF5 data lies in unusual storage, and pairs
 * each such file with a message or a flag. Store does the rewriting: it reads a data set into
 * memory, deletes it and creates it again under the same name with the creation properties an
 * SStorage fills in. Small factories build the SStorage values, and Stored joins a function that
 * writes the zone with a list of them. The result is a function of the path, so no file is touched
 * until a catalogue entry is run. LibraryValues goes the other way and reads coordinates and
 * pressure back through the CGNS library.
 */
#include "support/io/CHostileCgnsStorage.h"

#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CHostileCgnsChunks.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>

#include <cgnslib.h>
#include <hdf5.h>

#include <algorithm>

namespace {

using Writer = CCgnsWriter;

// Paths of the nodes' HDF5 groups. The values lie in a data set inside the group, named " data"
// with a leading space, which Store appends.
const QByteArray kCoordinateX = "/Base/Box/GridCoordinates/CoordinateX";
const QByteArray kPressure = "/Base/Box/FlowSolution/Pressure";

// The path is absolute, so a helper file lands next to the CGNS file whatever the working
// directory is.
QString Beside(const QString &path, const QString &name)
{
    return QFileInfo(path).absolutePath() + '/' + name;
}

// How Store keeps a node's values anew.
struct SStorage
{
    // Sets the storage on the new data set's creation property list; the
    // data set's space is `space`, its values of `type`.
    std::function<bool(hid_t creation, hid_t type, hid_t space)> creation;
    // Chunks of this many values of data of one dimension, or of this many
    // rows (along HDF5's slowest dimension) of data of more; 0 for none.
    hsize_t chunkValues = 0;
    // Whether the data set may grow without bound (its chunks may then be
    // larger than it).
    bool extensible = false;
    // Whether chunk c is written; all are when null. False values: none.
    std::function<bool(hsize_t chunk)> written;
    // False for virtual and external storage: Store then creates the data set and drops the values
    // it read, since a write would be passed on to the other data set or file.
    bool write = true;
    // The type the values are stored as; the node's own when negative.
    hid_t fileType = -1;
};

// The node's data (or its data set `set`) stored again as `storage` says,
// its type, shape and values kept.
bool Store(const QString &path, const QByteArray &node, const SStorage &storage, const char *set = " data")
{
    const QByteArray name = node + '/' + set;
    return CHostileCgnsFiles::EditHdf5(path, [&](qint64 id) {
        const hid_t file = hid_t(id);
        const hid_t old = H5Dopen2(file, name.constData(), H5P_DEFAULT);
        if (old < 0)
            return false;
        // The stored type also serves as the memory type, so the values are read and held
        // unconverted, in the file's byte order.
        const hid_t type = H5Dget_type(old);
        const hid_t oldSpace = H5Dget_space(old);
        hsize_t dims[H5S_MAX_RANK] = {};
        hsize_t maximum[H5S_MAX_RANK] = {};
        const int rank = H5Sget_simple_extent_dims(oldSpace, dims, nullptr);
        const hssize_t count = H5Sget_simple_extent_npoints(oldSpace);
        // A scalar is refused. Leaving out chunks takes one dimension, because the start and part
        // arrays of the writing loop have one entry.
        bool ok = rank >= 1 && count >= 0 && (!storage.written || rank == 1);
        const size_t width = H5Tget_size(type);
        // The size is an int product: 10^6 values of 8 bytes, the largest zone written here, take
        // 8,000,000 bytes.
        QByteArray values(int(count) * int(width), '\0');
        ok = ok && H5Dread(old, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.data()) >= 0;
        H5Sclose(oldSpace);
        H5Dclose(old);
        // HDF5 refuses an unlimited dimension for plain contiguous data, so an extensible storage
        // has to be chunked, external or virtual.
        for (int d = 0; d < rank; ++d)
            maximum[d] = storage.extensible ? H5S_UNLIMITED : dims[d];
        // From here on a failure clears ok instead of returning, so that the ids opened are still
        // closed at the end. The rank is raised to 1 to keep the call valid for a scalar, for
        // which ok is already false.
        const hid_t space = H5Screate_simple(std::max(rank, 1), dims, maximum);
        const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
        // Along the slowest dimension a chunk takes chunkValues rows, along the others the full
        // extent: data of 8 x 1 with chunkValues 4 gets chunks of 4 x 1. HDF5 refuses a chunk
        // larger than a dimension of fixed size.
        hsize_t chunk[H5S_MAX_RANK] = {storage.chunkValues};
        for (int d = 1; d < rank; ++d)
            chunk[d] = dims[d];
        // The old data set has to go first, as its name must be free for the new one; its values
        // are in memory by now. The chunk size is set before the storage's own properties because
        // H5Pset_chunk_opts accepts a list only once its layout is chunked. If a later step fails,
        // the node stays without its data.
        ok = ok && H5Ldelete(file, name.constData(), H5P_DEFAULT) >= 0 &&
             (storage.chunkValues == 0 || H5Pset_chunk(creation, std::max(rank, 1), chunk) >= 0) &&
             storage.creation(creation, type, space);
        // The type given here is the one on disk. Where it differs from the node's own, HDF5
        // converts the values as they are written.
        const hid_t set =
            ok ? H5Dcreate2(file, name.constData(), storage.fileType >= 0 ? storage.fileType : type, space,
                            H5P_DEFAULT, creation, H5P_DEFAULT)
               : -1;
        ok = set >= 0;
        if (ok && storage.write && !storage.written) {
            ok = H5Dwrite(set, type, H5S_ALL, H5S_ALL, H5P_DEFAULT, values.constData()) >= 0;
        } else if (ok && storage.write) {
            // Counts chunks by their first value: 100,000 values in chunks of 50 give c = 0 to
            // 1999. A chunk passed over gets no space in the file, and HDF5 returns the fill value
            // for it.
            for (hsize_t c = 0; ok && c * storage.chunkValues < dims[0]; ++c) {
                if (!storage.written(c))
                    continue;
                const hsize_t start[1] = {c * storage.chunkValues};
                // The last chunk may reach past the data and is cut there: 10 values in chunks of
                // 4 leave 2 for c = 2.
                const hsize_t part[1] = {std::min(storage.chunkValues, dims[0] - start[0])};
                const hid_t memory = H5Screate_simple(1, part, nullptr);
                // Each pass replaces the selection in the file's space. The memory offset is in
                // bytes: chunk 1998 of 50 doubles starts at value 99,900, byte 799,200.
                ok = H5Sselect_hyperslab(space, H5S_SELECT_SET, start, nullptr, part, nullptr) >= 0 &&
                     H5Dwrite(set, type, memory, space, H5P_DEFAULT, values.constData() + start[0] * width) >= 0;
                H5Sclose(memory);
            }
        }
        if (set >= 0)
            H5Dclose(set);
        H5Pclose(creation);
        H5Sclose(space);
        H5Tclose(type);
        return ok;
    });
}

// A virtual data set of the source's data set, of its shape, mapped once
// or (`unlimited`, of one dimension) block after block without end.
SStorage Virtual(const QByteArray &file, const QByteArray &set, bool unlimited)
{
    // HDF5 takes the source file name "." for the file that holds the virtual data set, which is
    // how a data set is mapped onto itself.
    SStorage storage;
    // A mapping without end needs a virtual data set whose dimension is unlimited.
    storage.extensible = unlimited;
    storage.write = false;
    storage.creation = [=](hid_t creation, hid_t, hid_t space) {
        // Copies, because Store still creates the data set with `space`, whose selection must stay
        // whole. Without a further selection both copies cover the full extent, which maps the
        // values one to one.
        const hid_t target = H5Scopy(space);
        const hid_t source = H5Scopy(space);
        hsize_t count[1] = {};
        H5Sget_simple_extent_dims(space, count, nullptr);
        const hsize_t start[1] = {0};
        // Stride and block are both the extent, so the blocks follow each other without a gap: for
        // 12 values they start at 0, 12, 24 and so on.
        const hsize_t blocks[1] = {H5S_UNLIMITED};
        const bool ok = (!unlimited || (H5Sselect_hyperslab(target, H5S_SELECT_SET, start, count, blocks, count) >= 0 &&
                                        H5Sselect_hyperslab(source, H5S_SELECT_SET, start, count, blocks, count) >=
                                            0)) &&
                        H5Pset_virtual(creation, target, file.constData(), set.constData(), source) >= 0;
        H5Sclose(source);
        H5Sclose(target);
        return ok;
    };
    return storage;
}

// External storage of the values in `file`, from its start.
SStorage External(const QByteArray &file)
{
    SStorage storage;
    // Writing would put the values into `file` itself; as it is, the data set just names that
    // file.
    storage.write = false;
    storage.creation = [=](hid_t creation, hid_t type, hid_t space) {
        // The length reserved is that of the whole data set in its own type, so this storage goes
        // with an unset fileType.
        return H5Pset_external(creation, file.constData(), 0,
                               hsize_t(H5Sget_simple_extent_npoints(space)) * H5Tget_size(type)) >= 0;
    };
    return storage;
}

// Chunks of `values` values through `filters` (set in their order), the
// chunks that `written` leaves out never written, their fill value `fill`.
SStorage Chunked(hsize_t values, const std::function<bool(hid_t)> &filters,
                 const std::function<bool(hsize_t)> &written = nullptr, double fill = 0.0)
{
    SStorage storage;
    storage.chunkValues = values;
    storage.written = written;
    storage.creation = [=](hid_t creation, hid_t, hid_t) {
        // A fill of 0 is left to HDF5, whose default fill value is zero too. Another one is handed
        // over as a double, and HDF5 converts it to the data set's type.
        return (fill == 0.0 || H5Pset_fill_value(creation, H5T_NATIVE_DOUBLE, &fill) >= 0) &&
               (!filters || filters(creation));
    };
    return storage;
}

bool Deflate(hid_t creation)
{
    return H5Pset_deflate(creation, 6) >= 0;
}

// HDF5 filters work on chunks, hence the chunks of 4 rows. The data must have at least 4 rows,
// since its size is fixed.
SStorage Packed()
{
    return Chunked(4, [](hid_t creation) { return H5Pset_nbit(creation) >= 0; });
}

// The values go into the data set's object header, where HDF5 has room for less than 64 KB, so
// this suits small nodes. The chunk size stays 0, as a compact layout has no chunks.
SStorage Compact()
{
    SStorage compact;
    compact.creation = [](hid_t creation, hid_t, hid_t) { return H5Pset_layout(creation, H5D_COMPACT) >= 0; };
    return compact;
}

// Fixes the kind of boundaries, which leaves a function of the path alone, the form Stored takes.
bool WriteBox(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges);
}

// The zone "Box" of `nodes` vertices (and one tetrahedron) with a pressure
// of 1 + n / 4 at vertex n.
bool WriteLarge(const QString &path, qint64 nodes)
{
    // The zone is renamed so that the node paths above, which contain "Box", hold for it as well.
    Writer::SZone zone = Writer::Named(CUnstructuredCgnsWriter::LargeTetrahedra(nodes, 1), "Box");
    std::vector<double> pressure(size_t(nodes), 0.0);
    // The values differ from vertex to vertex, so a shifted or lost chunk shows: vertex 0 has 1.0,
    // vertex 99 has 25.75.
    for (size_t n = 0; n < pressure.size(); ++n)
        pressure[n] = 1.0 + 0.25 * double(n);
    zone.solutions = {Writer::MakeSolution("FlowSolution", 2, {{"Pressure", pressure}})};
    return Writer::Write(path, {Writer::MakeBase({zone})});
}

// The written zone with the nodes' storage changed, one after the other.
std::function<bool(const QString &)> Stored(const std::function<bool(const QString &)> &zone,
                                            const std::vector<std::pair<QByteArray, SStorage>> &stores)
{
    // The lambda owns copies of the zone writer and the storages, so it can run long after the
    // list that holds it was built. The zone is written first, as Store needs an existing data
    // set, and the first failure stops the rest.
    return [=](const QString &path) {
        bool ok = zone(path);
        for (const auto &store : stores)
            ok = ok && Store(path, store.first, store.second);
        return ok;
    };
}

std::function<bool(const QString &)> Box()
{
    return &WriteBox;
}

// A structured block "Box" of 4 x 3 x 2 nodes in base "Base" with a
// "Pressure" (1 + n at node n) and a "MomentumX" field (2) at its nodes.
bool WriteBlock(const QString &path)
{
    // Has the same zone and field names as the box, so that kPressure finds the field in either
    // file.
    Writer::SZone zone = Writer::Named(Writer::Lattice({4, 3, 2}), "Box");
    std::vector<double> pressure(zone.nodes.size());
    for (size_t n = 0; n < pressure.size(); ++n)
        pressure[n] = 1.0 + double(n);
    zone.solutions = {Writer::MakeSolution(
        "FlowSolution", 2, {{"Pressure", pressure}, {"MomentumX", std::vector<double>(pressure.size(), 2.0)}})};
    Writer::SBase base = Writer::MakeBase({zone});
    return Writer::Write(path, {base});
}

// Binds the number of vertices, which leaves a function of the path, as Box() does for the box.
std::function<bool(const QString &)> Large(qint64 nodes)
{
    return [=](const QString &path) { return WriteLarge(path, nodes); };
}

} // namespace

// The entries capture their texts and helpers by value, because these are locals of this function
// and the writers run after it has returned. A writer returns false if a helper file cannot be
// made, before it touches the coordinates' storage.
std::vector<CDamagedCgnsZones::SDamaged> CHostileCgnsStorage::Zones()
{
    const QString x = QStringLiteral("CoordinateX of zone 'Box' in base 'Base' ");
    const QString virtualSet =
        x + "is stored in other datasets or files (an HDF5 virtual dataset), which the program does not read";
    const QString external = x + "is stored in another file (HDF5 external storage), which the program does not read";
    // Together with the source file "." this names the new data set itself, because Store has
    // removed the old one from that path.
    const QByteArray self = kCoordinateX + "/ data";
    // A FIFO beside the file, by its absolute name.
    const auto fifo = [](const QString &path, const QString &name) {
        // Opening a FIFO to read waits until some process writes to it, so a reader that follows
        // the storage would hang rather than fail. An empty name reports that the FIFO was not
        // made.
        const QString pipe = Beside(path, name);
        return CHostileCgnsFiles::MakeFifo(pipe) ? QFile::encodeName(pipe) : QByteArray();
    };
    return {
        {"coordinates in a virtual data set of themselves", Stored(Box(), {{kCoordinateX, Virtual(".", self, false)}}),
         virtualSet, virtualSet},
        {"coordinates in a virtual data set of a FIFO, mapped without end",
         [=](const QString &path) {
             const QByteArray pipe = fifo(path, "pipe.h5");
             return !pipe.isEmpty() && Stored(Box(), {{kCoordinateX, Virtual(pipe, "/x", true)}})(path);
         },
         virtualSet, virtualSet},
        {"coordinates in a virtual data set of another CGNS file's",
         [=](const QString &path) {
             // Not named as a CGNS file, so that a folder's analysis finds
             // this one.
             const QString other = Beside(path, "source.h5");
             // The source is a complete box with the same node path, so the mapping leads to
             // proper coordinates: the entry is about the kind of storage, not about bad values.
             return WriteBox(other) && Stored(Box(), {{kCoordinateX, Virtual(QFile::encodeName(other), self, false)}})(path);
         },
         virtualSet, virtualSet},
        {"coordinates in external storage of a FIFO by a relative name",
         [=](const QString &path) {
             // The FIFO is made beside the file, but its bare name is what gets stored. HDF5 looks
             // up a relative external name from the working directory unless a prefix is set.
             return !fifo(path, "pipe.bin").isEmpty() && Stored(Box(), {{kCoordinateX, External("pipe.bin")}})(path);
         },
         external, external},
        {"coordinates in external storage of a readable text file",
         [=](const QString &path) {
             QFile text(Beside(path, "notes.txt"));
             // The line has 32 bytes, so 8 of them make 256 bytes, the room of 32 doubles. They
             // may still be in QFile's buffer during the store, which does not read them; they
             // reach the disk when `text` is destroyed.
             const QByteArray line = "root:x:0:0:root:/root:/bin/bash\n";
             return text.open(QIODevice::WriteOnly) && text.write(line.repeated(8)) == line.size() * 8 &&
                    Stored(Box(), {{kCoordinateX, External(QFile::encodeName(text.fileName()))}})(path);
         },
         external, external},
        // The library reads a link's target from data sets of its own.
        {"a link whose path lies in a virtual data set of itself",
         [=](const QString &path) {
             const QByteArray link = "/Base/Box/GridCoordinates/CoordinateX";
             // The link has to exist first, because Store reads its " path" data set, which holds
             // the target's path, before replacing it. The set's name is passed since a link's
             // path is not under the default " data".
             return WriteBox(path) &&
                    CCgnsNodeEditor::LinkToFile(path, link, QString(), "/Base/Box/GridCoordinates/CoordinateY") &&
                    Store(path, link, Virtual(".", link + "/ path", false), " path");
         },
         x + "is damaged: its link's path is stored in other datasets or files (an HDF5 virtual dataset), which "
             "the program does not read",
         x + "is damaged: its link's path is stored in other datasets or files"},
        {"coordinates compressed by scale and offset",
         Stored(Box(), {{kCoordinateX, Chunked(4, [](hid_t creation) {
                             // Keeps three decimal digits, so the stored coordinates may be
                             // rounded.
                             return H5Pset_scaleoffset(creation, H5Z_SO_FLOAT_DSCALE, 3) >= 0;
                         })}}),
         x + "is compressed with the filter 'scaleoffset' (number 6), which the program does not read",
         x + "is compressed with the filter 'scaleoffset' (number 6)"},
        {"coordinates packed by n-bit", Stored(Box(), {{kCoordinateX, Packed()}}),
         x + "is compressed with the filter 'nbit' (number 5), which the program does not read",
         x + "is compressed with the filter 'nbit' (number 5)"},
    };
}

// The storages of Zones() applied to the pressure, in the box and in the structured block, with
// one text per entry.
std::vector<CDamagedCgnsZones::SDamaged> CHostileCgnsStorage::Fields()
{
    const QString pressure = QStringLiteral("Pressure of zone 'Box' in base 'Base' ");
    const QString virtualSet =
        pressure + "is stored in other datasets or files (an HDF5 virtual dataset), which the program does not read";
    const QString external =
        pressure + "is stored in another file (HDF5 external storage), which the program does not read";
    const QByteArray self = kPressure + "/ data";
    const auto text = [](const QString &path) {
        QFile notes(Beside(path, "notes.txt"));
        // 64 lines of 32 bytes give 2,048 bytes, more than the 192 that the block's 24 pressures
        // take as doubles, so the text does not run short for it.
        const QByteArray line = "root:x:0:0:root:/root:/bin/bash\n";
        return notes.open(QIODevice::WriteOnly) && notes.write(line.repeated(64)) == line.size() * 64
                   ? QFile::encodeName(notes.fileName())
                   : QByteArray();
    };
    const auto externally = [=](const std::function<bool(const QString &)> &zone) {
        // The text file is made when the entry runs, since its place depends on the path given
        // then.
        return [=](const QString &path) {
            const QByteArray file = text(path);
            return !file.isEmpty() && Stored(zone, {{kPressure, External(file)}})(path);
        };
    };
    return {
        {"a pressure field in external storage of a readable text file", externally(Box()), external},
        {"a pressure field in a virtual data set of itself", Stored(Box(), {{kPressure, Virtual(".", self, false)}}),
         virtualSet},
        {"a structured block's pressure field in external storage of a readable text file", externally(&WriteBlock),
         external},
        {"a structured block's pressure field in a virtual data set of itself",
         Stored(&WriteBlock, {{kPressure, Virtual(".", self, false)}}), virtualSet},
    };
}

std::vector<CHostileCgnsStorage::SLyingField> CHostileCgnsStorage::LyingFields()
{
    const QString pressure = QStringLiteral("Pressure of zone 'Box' in base 'Base' is damaged: ");
    CHostileCgnsChunks::SChunking chunking;
    // 12 doubles take 96 bytes, the size the first message names. 100 values fill 8 such chunks
    // and part of a ninth.
    chunking.chunkValues = 12;
    // Stored raw (deflate masked off) in fewer bytes than the chunk holds.
    chunking.store = [](int, const QByteArray &raw) { return CHostileCgnsChunks::SStored{raw.left(8), 1}; };
    // Of more values than a listing reads with the node's shape.
    return {
        {"a pressure field whose chunk is stored short",
         [=](const QString &path) {
             return WriteLarge(path, 100) && CHostileCgnsChunks::StoreChunks(path, kPressure, chunking);
         },
         pressure + "chunk 1 of its data is stored in 8 bytes, not the 96 it holds"},
        {"a pressure field whose chunk fails its checksum",
         [](const QString &path) {
             // The order matters: the checksum has to be stored before the chunk's bytes are
             // changed, so that the two disagree.
             return WriteLarge(path, 100) &&
                    CCgnsNodeEditor::StoreCompressed(path, kPressure, CCgnsNodeEditor::EFilter::Checksum) &&
                    CCgnsNodeEditor::DamageFirstChunk(path, kPressure);
         },
         pressure + "chunk 1 of its data fails its checksum"},
    };
}

std::vector<CHostileCgnsStorage::SReadable> CHostileCgnsStorage::Readable()
{
    // Writes chunks 0, 2, 4 and so on. With one value per chunk and a fill value of 7.5, vertex 0
    // keeps its pressure and vertex 1 reads as 7.5.
    const auto everyOther = [](hsize_t chunk) { return chunk % 2 == 0; };
    const auto none = [](hsize_t) { return false; };
    // The order of the ids is the order in which HDF5 applies the filters when writing; reading
    // undoes them from last to first. An id other than deflate or shuffle adds the Fletcher-32
    // checksum.
    const auto filters = [](std::vector<H5Z_filter_t> ids) {
        return [=](hid_t creation) {
            bool ok = true;
            for (const H5Z_filter_t id : ids)
                ok = ok && (id == H5Z_FILTER_DEFLATE   ? H5Pset_deflate(creation, 6)
                            : id == H5Z_FILTER_SHUFFLE ? H5Pset_shuffle(creation)
                                                       : H5Pset_fletcher32(creation)) >= 0;
            return ok;
        };
    };
    // 2^20 is 1,048,576, more than the 1,000,000 values stored in it. HDF5 accepts such a chunk
    // only because the data set may grow.
    SStorage wide = Chunked(hsize_t(1) << 20, &Deflate);
    wide.extensible = true;
    // 10,000 coordinates and pressures in chunks of 64 values, the last one
    // partly outside the data.
    const auto fine = [](const SStorage &storage) {
        return Stored(Large(10000), {{kCoordinateX, storage}, {kPressure, storage}});
    };
    // The values in memory keep the node's own type, and HDF5 turns them into big-endian doubles
    // before they are deflated.
    SStorage bigEndian = Chunked(64, &Deflate);
    bigEndian.fileType = H5T_IEEE_F64BE;
    CHostileCgnsChunks::SChunking skipped;
    skipped.chunkValues = 64;
    skipped.store = [](int index, const QByteArray &raw) {
        // The second member is HDF5's filter mask: 0 means that every filter was applied, 1 that
        // the first, here deflate, was skipped. A reader has to look at each chunk's mask, as the
        // data set's filter list is the same for both kinds.
        return index % 2 == 0 ? CHostileCgnsChunks::SStored{CHostileCgnsChunks::Deflated(raw, raw.size()), 0}
                              : CHostileCgnsChunks::SStored{raw, 1};
    };
    // The flag that ends an entry is true for those built on the box and false for those built on
    // the large zone.
    return {
        {"10,000 coordinates and pressures deflated in chunks of 64", fine(Chunked(64, &Deflate)), false},
        {"10,000 coordinates and pressures shuffled, then deflated, in chunks of 64",
         fine(Chunked(64, filters({H5Z_FILTER_SHUFFLE, H5Z_FILTER_DEFLATE}))), false},
        {"10,000 coordinates and pressures deflated, then shuffled, in chunks of 64",
         fine(Chunked(64, filters({H5Z_FILTER_DEFLATE, H5Z_FILTER_SHUFFLE}))), false},
        {"10,000 coordinates and pressures shuffled, deflated, then checksummed, in chunks of 64",
         fine(Chunked(64, filters({H5Z_FILTER_SHUFFLE, H5Z_FILTER_DEFLATE, H5Z_FILTER_FLETCHER32}))), false},
        {"10,000 coordinates and pressures deflated in chunks of 64, the partial last one stored unfiltered",
         fine(Chunked(64,
                      [](hid_t creation) {
                          // 10,000 values fill 156 chunks of 64 and leave 16 for the last. That
                          // chunk is stored without deflate, though the data set lists the filter.
                          return Deflate(creation) &&
                                 H5Pset_chunk_opts(creation, H5D_CHUNK_DONT_FILTER_PARTIAL_CHUNKS) >= 0;
                      })),
         false},
        {"10,000 coordinates and pressures stored big-endian, deflated in chunks of 64", fine(bigEndian), false},
        {"10,000 pressures in chunks of 64, every other one stored with its deflate skipped",
         [=](const QString &path) {
             return WriteLarge(path, 10000) && CHostileCgnsChunks::StoreChunks(path, kPressure, skipped);
         },
         false},
        {"a pressure field in chunks half of which were never written, their fill value 7.5",
         Stored(Box(), {{kPressure, Chunked(1, &Deflate, everyOther, 7.5)}}), true},
        {"a pressure field in chunks none of which was written",
         Stored(Box(), {{kPressure, Chunked(4, nullptr, none)}}), true},
        {"coordinates and a pressure field of 100,000 values with 1,000 chunks never written",
         Stored(Large(100000), {{kCoordinateX, Chunked(50, &Deflate, everyOther, 7.5)}, {kPressure, Chunked(50, nullptr, everyOther)}}),
         false},
        {"coordinates deflated before they are shuffled",
         Stored(Box(), {{kCoordinateX, Chunked(5, filters({H5Z_FILTER_DEFLATE, H5Z_FILTER_SHUFFLE}))}}), true},
        {"coordinates checksummed, deflated, then shuffled",
         Stored(Box(), {{kCoordinateX,
                         Chunked(5, filters({H5Z_FILTER_FLETCHER32, H5Z_FILTER_DEFLATE, H5Z_FILTER_SHUFFLE}))}}),
         true},
        {"coordinates shuffled, checksummed, then deflated",
         Stored(Box(), {{kCoordinateX,
                         Chunked(5, filters({H5Z_FILTER_SHUFFLE, H5Z_FILTER_FLETCHER32, H5Z_FILTER_DEFLATE}))}}),
         true},
        {"coordinates and a pressure field of 100,000 values in chunks of one value",
         Stored(Large(100000), {{kCoordinateX, Chunked(1, &Deflate)}, {kPressure, Chunked(1, nullptr)}}), false},
        {"10^6 coordinates in one chunk of 2^20 values", Stored(Large(1000000), {{kCoordinateX, wide}}), false},
        {"coordinates stored in their object header", Stored(Box(), {{kCoordinateX, Compact()}}), true},
    };
}

std::vector<CHostileCgnsStorage::SUnknownFilter> CHostileCgnsStorage::UnknownFilters()
{
    using Editor = CCgnsNodeEditor;
    const QString filter = QStringLiteral(" is compressed with the filter 'morva test squeeze' (number 32111), which "
                                          "the program does not read");
    const QString x = QStringLiteral("CoordinateX of zone 'Box' in base 'Base'") + filter;
    const QString pressure = QStringLiteral("Pressure of zone 'Box' in base 'Base'") + filter;
    const auto through = [](const std::function<bool(const QString &)> &zone, const QByteArray &node,
                            Editor::EFilter kind) {
        // Writes the zone first, then stores the node anew through the filter; a failed write
        // skips the second step.
        return [=](const QString &path) { return zone(path) && Editor::StoreCompressed(path, node, kind); };
    };
    // Chunks of 4 values stored raw, their deflate and optional filter
    // skipped.
    const auto skipped = [](const std::function<bool(const QString &)> &zone, const QByteArray &node) {
        CHostileCgnsChunks::SChunking chunking;
        chunking.chunkValues = 4;
        chunking.optionalFilter = true;
        // Mask 3 has bits 0 and 1 set, so both filters of the list were skipped and the stored
        // bytes are the plain values. Such chunks can be read without having the unknown filter.
        chunking.store = [](int, const QByteArray &raw) { return CHostileCgnsChunks::SStored{raw, 3}; };
        return [=](const QString &path) { return zone(path) && CHostileCgnsChunks::StoreChunks(path, node, chunking); };
    };
    // The flag that ends an entry is true where the pressure is the node stored anew and false
    // where it is CoordinateX.
    return {
        {"coordinates through an optional filter HDF5 does not have, which every chunk applied",
         through(Box(), kCoordinateX, Editor::EFilter::OptionalUnknown), x, false},
        {"coordinates through a filter HDF5 does not have", through(Box(), kCoordinateX, Editor::EFilter::Unknown), x,
         false},
        {"coordinates whose optional filter HDF5 does not have no chunk applied", skipped(Box(), kCoordinateX),
         QString(), false},
        {"a pressure field through an optional filter HDF5 does not have, which every chunk applied",
         through(Large(100), kPressure, Editor::EFilter::OptionalUnknown), pressure, true},
        {"a pressure field whose optional filter HDF5 does not have no chunk applied", skipped(Large(100), kPressure),
         QString(), true},
    };
}

// The node's former values are lost, since the new data set has no source but itself.
bool CHostileCgnsStorage::StoreAsVirtualOfItself(const QString &path, const QByteArray &node)
{
    return Store(path, node, Virtual(".", node + "/ data", false));
}

// `file` is stored as given, so it must already be in the file system's encoding, and a relative
// name stays relative.
bool CHostileCgnsStorage::StoreExternally(const QString &path, const QByteArray &node, const QByteArray &file)
{
    return Store(path, node, External(file));
}

// Fails for data of fewer than 4 rows, which is the chunk size Packed() sets.
bool CHostileCgnsStorage::StorePacked(const QString &path, const QByteArray &node)
{
    return Store(path, node, Packed());
}

bool CHostileCgnsStorage::StoreCompact(const QString &path, const QByteArray &node)
{
    return Store(path, node, Compact());
}

// `fileType` is an HDF5 type id; a negative one keeps the node's own type. Store does not close
// it, so it stays with the caller.
bool CHostileCgnsStorage::StoreAs(const QString &path, const QByteArray &node, qint64 fileType)
{
    SStorage storage;
    // Store calls this function for each storage, and an empty std::function would throw, so one
    // that sets nothing is needed.
    storage.creation = [](hid_t, hid_t, hid_t) { return true; };
    storage.fileType = hid_t(fileType);
    return Store(path, node, storage);
}

// Reads the first zone of the first base, which must be unstructured. If the file cannot be
// opened, both vectors keep their former contents.
bool CHostileCgnsStorage::LibraryValues(const QString &path, std::vector<DVector3D> &nodes,
                                        std::vector<double> &pressure)
{
    // Held until the function returns, so that the file is also closed under the lock; the CGNS
    // library keeps global state.
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    if (cg_open(QFile::encodeName(path).constData(), CG_MODE_READ, &file) != CG_OK)
        return false;
    // CGNS names have at most 32 characters, and one more is needed for the terminating null.
    char name[33] = {};
    // An unstructured zone has three sizes, of which the first is its number of vertices.
    cgsize_t size[3] = {};
    bool ok = cg_zone_read(file, 1, 1, name, size) == CG_OK;
    // CGNS ranges count from 1 and include their end, so 1 to size[0] covers all vertices.
    const cgsize_t first = 1;
    const cgsize_t last = size[0];
    std::vector<double> axes[3];
    const char *coordinates[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int a = 0; ok && a < 3; ++a) {
        axes[a].resize(size_t(last));
        // Asking for RealDouble makes the library convert, whatever real type the file holds.
        ok = cg_coord_read(file, 1, 1, coordinates[a], CGNS_ENUMV(RealDouble), &first, &last, axes[a].data()) ==
             CG_OK;
    }
    int solutions = 0;
    ok = ok && cg_nsols(file, 1, 1, &solutions) == CG_OK;
    // An empty vector means that no pressure has been found yet, which is what the loop and the
    // result test.
    pressure.clear();
    for (int s = 1; ok && s <= solutions && pressure.empty(); ++s) {
        CGNS_ENUMT(GridLocation_t) location = CGNS_ENUMV(GridLocationNull);
        ok = cg_sol_info(file, 1, 1, s, name, &location) == CG_OK;
        // Solutions that do not lie at the vertices are passed over, as their number of values may
        // differ from the number of vertices. After a failed call the loop ends through its own
        // condition.
        if (!ok || location != CGNS_ENUMV(Vertex))
            continue;
        pressure.resize(size_t(last));
        ok = cg_field_read(file, 1, 1, s, "Pressure", CGNS_ENUMV(RealDouble), &first, &last, pressure.data()) == CG_OK;
    }
    cg_close(file);
    // After a failure in the open file the nodes stay empty, while the pressure may already have
    // its size, so the result must be checked before either is used.
    nodes.clear();
    for (size_t n = 0; ok && n < size_t(last); ++n)
        nodes.push_back(DVector3D{axes[0][n], axes[1][n], axes[2][n]});
    // A zone without a pressure at its vertices gives false even though the nodes were read.
    return ok && !pressure.empty();
}
