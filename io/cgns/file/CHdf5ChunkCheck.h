#pragma once

#include <QString>
#include <QtGlobal>

#include <hdf5.h>

// Checks the stored chunks of an HDF5 data set against the bytes each must
// hold, before HDF5 reads them, or reads its values from them itself, each
// chunk a read covers undone once: HDF5 copies a chunk stored with its filters masked off
// at the chunk's full size whatever it stores, and inflates a compressed
// chunk as far as its stream goes. Its filters are those CHdf5StorageCheck
// lets through (deflate, shuffle, fletcher32, in any order, undone by
// CHdf5ChunkUndo; a chunk that applied another, optional one is refused).
// Each place of the chunk grid is looked up once by its offset, a look-up
// HDF5 answers from its index without walking it: the check costs time
// linear in the chunks, whatever the index.
class CHdf5ChunkCheck
{
public:
    // Chunks may exceed a data set smaller than this, as writers of
    // extensible data sets make them.
    static constexpr qint64 kSpareChunkBytes = qint64(1) << 20;
    // Larger data sets are stored in chunks of at most this many times
    // their bytes.
    static constexpr qint64 kChunkBytesPerDataByte = 2;

    // The bytes per byte of a chunk that undoing it takes at the least,
    // whatever it stores, by the filters it applied (`shuffled`, the
    // deflates) of those of its data set (`filtered` when there are any):
    // what a chunk larger than kSpareChunkBytes is asked of the memory
    // budget at before any is undone, as the first chunk stored applied
    // them (a later chunk that takes more asks for what it adds as it is
    // undone, CHdf5ChunkUndo). A chunk of a data set without filters is read whole when its
    // values are kept, not at all otherwise; a filtered one into a buffer
    // of what it stores, inflated into one of its bytes, a shuffle reordered
    // into another; the first of two deflates inflates into one of twice
    // its bytes, the second into a third buffer.
    static qint64 UndoBytesPerChunkByte(bool filtered, bool shuffled, int deflates, bool kept);

    // A box of a data set's values as Read gives them: from `start`, `count`
    // values along each of its `rank` dimensions, in HDF5's order (the
    // slowest first), into `values` in row order (the last dimension
    // fastest) as values of `memory`, a type of the data set's stored
    // width.
    struct SBox
    {
        int rank = 0;
        hsize_t start[H5S_MAX_RANK] = {};
        hsize_t count[H5S_MAX_RANK] = {};
        hid_t memory = -1;
        void *values = nullptr;
    };

    // Why the chunk shape of the chunked data set, whose creation property
    // list is `creation`, must not be read: a chunk larger than both
    // kSpareChunkBytes and kChunkBytesPerDataByte times the data set's
    // bytes (HDF5 allocates a chunk whole). Empty when it may.
    static QString ShapeRefusal(hid_t set, hid_t creation);
    // Why HDF5 must not read the values of the chunked data set: a chunk
    // stored raw in other than its bytes, one whose filters cannot make
    // its stored bytes of the bytes it holds, one that does not inflate to
    // exactly them (inflated under that bound) or fails its checksum, one
    // that applied a filter the program does not undo, or stored chunks
    // the grid of its places does not hold. Chunks never written are read
    // as the data set's fill value. Empty when HDF5 may read it (also for
    // a data set not stored in chunks). Its places, at most its values, are
    // bounded by the caller; between runs of them the read's progress
    // (CReadProgress) may paint, and a cancel ends the check refused.
    static QString Refusal(hid_t set);
    // Reads the box of the chunked data set from its chunks, each undone
    // and checked as Refusal checks it, so that HDF5 reads none again; the
    // places never written give the fill value as HDF5 gives it (or leave
    // the values as they were where HDF5 does). With `walk`, every place
    // of the chunk grid is looked up and the stored chunks counted, as
    // Refusal does; else only the places of the box. Why the data must not
    // be read when it must not, some values then written. A box outside
    // the data set or a memory type of another width is refused.
    static QString Read(hid_t set, const SBox &box, bool walk);
};
