#pragma once

#include <QString>
#include <QtGlobal>

#include <hdf5.h>

// Checks the stored chunks of an HDF5 data set against the bytes each must
// hold, before HDF5 reads them: HDF5 copies a chunk stored with its filters
// masked off at the chunk's full size whatever it stores, and inflates a
// compressed chunk as far as its stream goes. Its filters are those
// CHdf5StorageCheck lets through (deflate, shuffle, fletcher32, in any
// order; a chunk that used an optional one this HDF5 does not have is
// refused). Each place of the chunk grid is looked up once by its offset, a
// look-up HDF5 answers from its index without walking it: the check costs
// time linear in the chunks, whatever the index.
class CHdf5ChunkCheck
{
public:
    // Chunks may exceed a data set smaller than this, as writers of
    // extensible data sets make them.
    static constexpr qint64 kSpareChunkBytes = qint64(1) << 20;
    // Larger data sets are stored in chunks of at most this many times
    // their bytes.
    static constexpr qint64 kChunkBytesPerDataByte = 2;

    // Why the chunk shape of the chunked data set, whose creation property
    // list is `creation`, must not be read: a chunk larger than both
    // kSpareChunkBytes and kChunkBytesPerDataByte times the data set's
    // bytes (HDF5 allocates a chunk whole). Empty when it may.
    static QString ShapeRefusal(hid_t set, hid_t creation);
    // Why HDF5 must not read the values of the chunked data set: a chunk
    // stored raw in other than its bytes, one whose filters cannot make
    // its stored bytes of the bytes it holds, one that does not inflate to
    // exactly them (inflated under that bound), or stored chunks the grid
    // of its places does not hold. Chunks never written are read as the
    // data set's fill value. Empty when HDF5 may read it (also for a data
    // set not stored in chunks). Its places, at most its values, are
    // bounded by the caller; between runs of them the read's progress
    // (CReadProgress) may paint, and a cancel ends the check refused.
    static QString Refusal(hid_t set);
};
