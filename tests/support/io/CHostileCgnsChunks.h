#pragma once

#include "support/io/CDamagedCgnsZones.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <functional>
#include <vector>

// CGNS files whose HDF5 data is stored in chunks that do not hold what
// their data set declares: chunks stored raw, their filters masked off, in
// fewer bytes than they hold; chunks far larger than their data set;
// compressed chunks that inflate past their bytes (a chunk of 2 GB from a
// few megabytes); a pipeline whose optional filter no chunk used; and
// chunks that take more to undo than the first one stored. Each is the box
// of CForeignCgnsFiles with one node's data stored again chunk by chunk
// (H5Dwrite_chunk).
class CHostileCgnsChunks
{
public:
    // What is stored of one chunk: its bytes and the mask of the filters
    // skipped for it (bit i for the pipeline's filter i).
    struct SStored
    {
        QByteArray bytes;
        unsigned mask = 0;
    };
    // How StoreChunks stores a one-dimensional node's data.
    struct SChunking
    {
        // Values per chunk; the data set extensible (so that a chunk may
        // exceed it) when they are more than it holds.
        qint64 chunkValues = 0;
        // The pipeline: deflate, then (when set) an optional filter of the
        // test's own that HDF5 does not have once the file is written.
        bool optionalFilter = false;
        // The stored form of chunk `index` from its raw bytes (the values it
        // covers, zero beyond the data set's end).
        std::function<SStored(int index, const QByteArray &raw)> store;
        // Whether the pipeline shuffles the deflated bytes (as values of
        // the data's type), store() giving the bytes before their shuffle.
        bool shuffled = false;
        // The deflates of the pipeline, after a shuffle of the values when
        // `shuffledFirst` (store() giving the bytes it stores).
        int deflates = 1;
        bool shuffledFirst = false;
    };
    static constexpr int kOptionalFilter = 32112;

    // Stores the node's data (of one dimension) again as `chunking` says,
    // its type and values kept.
    static bool StoreChunks(const QString &path, const QByteArray &node, const SChunking &chunking);
    // A zlib stream (as HDF5's deflate filter stores it) that inflates to
    // `prefix` followed by zeros up to `bytes` in all, made in a few KB
    // of memory per inflated MB.
    static QByteArray Deflated(const QByteArray &prefix, qint64 bytes);

    // How far the first chunk of a data set stored in chunks far larger
    // than it inflates: to the whole chunk (2 GB from about 2 MB of the
    // file), which a reader that inflates it before its check would ask
    // for; or to its first megabyte only (a few KB of the file), for a fuzz
    // seed that stays small.
    enum class EOversized
    {
        Inflated,
        Small,
    };
    // Files refused when they open (their library version's chunks).
    static std::vector<CForeignCgnsFiles::SRefused> Refused(EOversized oversized = EOversized::Inflated);
    // Files whose zone's coordinates or connectivity are refused.
    static std::vector<CDamagedCgnsZones::SDamaged> Zones(EOversized oversized = EOversized::Inflated);
    // The box whose coordinates list an optional filter that no chunk used.
    static bool WriteUnusedOptionalFilter(const QString &path);

    // Files a reader may hold whole where memory leaves room, whose chunks
    // after the first take more to undo than the first one stored, which
    // skipped a filter the later ones applied: the zone of the box declaring
    // `vertices` vertices (zeros), CoordinateX in two chunks, a full one of
    // 7/8 of them and a partial one, CoordinateY and Z never written. Where
    // memory leaves room for the first chunk's undoing but not for the
    // second's, the read of CoordinateX is refused with the reason (up to
    // the sizes).
    struct SOutgrown
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        QString reason;
    };
    // 2^23 vertices: 64 MiB of each coordinate, in chunks of 56 MiB.
    static constexpr qint32 kOutgrownVertices = qint32(1) << 23;
    static std::vector<SOutgrown> Outgrown(qint32 vertices = kOutgrownVertices);
};
