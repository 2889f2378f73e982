#pragma once

#include <QString>
#include <QtGlobal>

#include <hdf5.h>

// Checks the stored chunks of an HDF5 data set against the bytes each must
// hold, before HDF5 reads them: HDF5 copies a chunk stored with its filters
// masked off at the chunk's full size whatever it stores, and inflates a
// compressed chunk as far as its stream goes.
class CHdf5ChunkCheck
{
public:
    // Chunks may exceed a data set smaller than this, as writers of
    // extensible data sets make them.
    static constexpr qint64 kSpareChunkBytes = qint64(1) << 20;

    // Why HDF5 must not read the data set (a chunked one; any other may
    // be read): chunks larger than the data set and kSpareChunkBytes, a
    // chunk stored raw in other than its bytes, compressed with a filter
    // that this HDF5 does not have or that cannot be checked, or stored in
    // more than its filters make of its bytes. With `inflate`, each
    // compressed chunk is also inflated, under the bound of its bytes, and
    // must give them exactly. Empty when HDF5 may read it.
    static QString Refusal(hid_t set, bool inflate);
};
