#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <vector>

// Checks, through HDF5's own interface, what the CGNS library (3.4) copies
// from an HDF5 node unchecked, before it is handed the node: the "name",
// "label" and "type" attributes it reads at their stored size into buffers
// of 33 and 3 bytes, the storage of its data and of a link's file and path
// (CHdf5StorageCheck), the rank of the data it copies into 12 slots, the
// stored width of the values it reads, and the files that the node's links,
// or the links its reads pass on their way, make HDF5 open (regular files
// only: a FIFO would block the open). A node id is the library's: the HDF5
// group id it opened, bit for bit.
class CHdf5NodeCheck
{
public:
    // The library's data of at most this many dimensions.
    static constexpr int kMaxDimensions = 12;

    // The node's own "name", "label" and "type" texts as the check read
    // them; `read` false when one of them is missing.
    struct SNodeText
    {
        QByteArray name;
        QByteArray label;
        QByteArray type;
        bool read = false;
    };

    // The data of a node (its link target's for a link node) as the
    // library reads it, found on the way by DataRefusal.
    struct SData
    {
        // The data type ("I4", "MT"); empty when not found.
        QByteArray type;
        // The dimensions, slowest first as the library gives them.
        std::vector<qint64> dims;
        bool shaped = false;
        // All values in the memory layout of the type, when they take at
        // most the bytes asked for.
        QByteArray values;
        bool read = false;
        // Data stored in chunks, which may be left unwritten (read as the
        // fill value): memory bounds its values, not the file's bytes.
        bool chunked = false;
        // Whether its chunks were checked (CHdf5ChunkCheck), as they are
        // before its values are read.
        bool chunksChecked = false;
    };

    // Why the library must not read the node, its link target or the
    // links below it ("its name takes 600 bytes, more than the 33 CGNS
    // allows"); empty when it may. The node's texts into `text`.
    static QString NodeRefusal(double id, SNodeText *text = nullptr);
    // Why the library must not read the dimensions or values of the node's
    // data (its link target's for a link node): a storage the program does
    // not read (CHdf5StorageCheck, asked first), more than 12 dimensions,
    // values stored wider than its type says, or, for the values read here,
    // chunks that do not hold their bytes (CHdf5ChunkCheck, the values read
    // from the chunks it undoes); empty when it may. What was found of the
    // data into `data`, its values when they take at most `valueBytes`.
    // `checkedType` is the type of a node that NodeRefusal let through and
    // that is no link: its checks are not made again.
    static QString DataRefusal(double id, SData *data = nullptr, qint64 valueBytes = 0,
                               const QByteArray *checkedType = nullptr);
    // Why HDF5 must not read the values of the node's chunked data: a
    // chunk that does not hold its bytes (CHdf5ChunkCheck, each stored
    // chunk once). Asked once before the values of chunked data are read.
    static QString ChunkRefusal(double id, const QByteArray *checkedType = nullptr);
    // A box of a node's values as ChunkRead reads them: from `start`,
    // `count` values along each dimension in the library's order (the
    // first index fastest), into `values` in that order, each in the
    // memory form of the node's data type ("R8" as a double).
    struct SValues
    {
        int rank = 0;
        qint64 start[kMaxDimensions] = {};
        qint64 count[kMaxDimensions] = {};
        void *values = nullptr;
    };
    // Reads the box of the node's chunked data from its chunks, each undone
    // and checked once per call as ChunkRefusal checks it
    // (CHdf5ChunkCheck::Read), so that no chunk is inflated again by HDF5
    // (a chunk that several boxes cover is undone for each); with `walk` every place
    // of its chunk grid is looked up too, as the node's first read does.
    // `read` tells whether it read them: not for data stored otherwise or
    // in a form the library converts itself (text stored as strings),
    // which the library then reads. Why the data must not be read when it
    // must not (its storage or a chunk of the box), some values then
    // written.
    static QString ChunkRead(double id, const QByteArray *checkedType, const SValues &box, bool walk, bool &read);
    // Why a link to `file` from a node of the file named `parentFile`
    // (the name the library or HDF5 opened it by) must not be followed:
    // a file HDF5 would try in its place exists and is not a regular file
    // (or one the kernel makes up, under /proc or /sys), none of them
    // exists, or, for `hdf5Only` links, none holds HDF5's signature.
    static QString LinkTargetRefusal(const QByteArray &parentFile, const QByteArray &file, bool hdf5Only = false);
};
