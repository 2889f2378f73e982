#pragma once

#include "io/cgns/file/CHdf5FilterPipeline.h"

#include <QString>
#include <QtGlobal>

#include <hdf5.h>
#include <zlib.h>

#include <vector>

// Undoes the filters of one stored chunk of an HDF5 data set as HDF5 does
// when it reads it, in the reverse of their order, to tell whether they
// give exactly the chunk's bytes, and keeps what they give: a fletcher32
// checksum is checked and dropped, a shuffle reordered back, a deflate
// inflated under the bound of what it must give (to the stream's end, as
// HDF5 does). The chunk's values, as stored, are then Bytes(). The buffers
// and the inflate state are kept from chunk to chunk; what a chunk adds to
// the buffers is asked of the memory budget before it is allocated, so that
// a chunk applying more filters than those before it is refused, naming
// the bytes and what bounds them, where they do not fit.
class CHdf5ChunkUndo
{
public:
    // The filters of `pipeline` undone for chunks of `chunkBytes` stored in
    // a file of `fileBytes`.
    CHdf5ChunkUndo(const CHdf5FilterPipeline &pipeline, qint64 chunkBytes, qint64 fileBytes);
    ~CHdf5ChunkUndo();
    CHdf5ChunkUndo(const CHdf5ChunkUndo &) = delete;
    CHdf5ChunkUndo &operator=(const CHdf5ChunkUndo &) = delete;

    // Why the chunk at `offset`, stored in `stored` bytes, does not give
    // its bytes ("chunk 3 of its data fails its checksum"); empty when it
    // does. `number` names it (its place in row order, from 1). With
    // `raw`, every filter was skipped for it whatever its mask says. With
    // `keep`, Bytes() then holds its values: a chunk stored without
    // filters is otherwise not read.
    QString Refusal(hid_t set, const hsize_t *offset, qint64 stored, bool raw, qint64 number, bool keep);
    // The chunk's values after a Refusal with `keep` that was empty.
    unsigned char *Bytes() { return m_bytes.data(); }

private:
    // The bytes filter `filter` was given when the chunk was stored, as
    // told by the filters before it; -1 when a deflate before it leaves
    // them unknown.
    qint64 Given(unsigned mask, size_t filter) const;
    QString Undone(unsigned mask, qint64 stored, qint64 number);
    QString Unmade(qint64 number, qint64 stored) const;
    // Whether the checksum of the fletcher32 filter, the last 4 of the
    // bytes held, is that of the bytes before it.
    bool ChecksumHolds() const;
    // Sizes the buffer to at least `bytes` for chunk `number`, its bytes
    // not kept, what it grows by asked of the memory budget beside the
    // buffers held; why not when that does not fit or cannot be allocated.
    QString Grow(std::vector<unsigned char> &buffer, qint64 bytes, qint64 number);
    // HDF5's shuffle undone: value byte b of value v comes from position
    // b * values + v; bytes past the last whole value stay.
    QString Unshuffle(size_t valueBytes, qint64 number);
    // Inflates the bytes held, into them, under `bound` (exactly `bound`
    // when `exact`).
    QString Inflate(qint64 bound, bool exact, qint64 number);

    const CHdf5FilterPipeline &m_pipeline;
    const qint64 m_nChunkBytes;
    const qint64 m_nFileBytes;
    // The bytes held: m_nHeld of m_bytes.
    std::vector<unsigned char> m_bytes;
    size_t m_nHeld = 0;
    std::vector<unsigned char> m_other;
    z_stream m_stream = {};
    bool m_bStream = false;
};
