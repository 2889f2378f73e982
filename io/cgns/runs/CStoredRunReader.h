#pragma once

#include "io/cgns/unstructured/CSharedChunks.h"

#include <QString>
#include <QtGlobal>

#include <atomic>
#include <vector>

// Reads runs of values straight from a file's bytes into their final
// arrays, in chunks that helper tasks on the global thread pool and the
// calling thread share, each read by its own positioned reads of the one
// descriptor. A run that reaches past the end of the file, or a failed
// read, fails the whole read; what was read of its arrays is then left as
// it came. Reads may also be started to go on while the caller does other
// work, and finished later.
class CStoredRunReader
{
public:
    // A run of `count` 64-bit reals at byte `offset` of the file.
    struct SRealRun
    {
        qint64 offset = 0;
        qint64 count = 0;
        double *values = nullptr;
    };

    explicit CStoredRunReader(const QString &path);
    ~CStoredRunReader();
    CStoredRunReader(const CStoredRunReader &) = delete;
    CStoredRunReader &operator=(const CStoredRunReader &) = delete;

    bool IsOpen() const { return m_nDescriptor >= 0; }
    // Whether the platform reads runs at all; the callers read through the
    // library where it does not.
    static bool IsAvailable();

    // A run of `count` 32-bit node numbers at byte `offset`, read into
    // `values` as 0-based indexes n - 1.
    struct SIndexRun
    {
        qint64 offset = 0;
        qint64 count = 0;
        qint64 *values = nullptr;
        // Numbers lie in 1 .. vertices.
        qint64 vertices = 0;
    };

    bool ReadReals(const std::vector<SRealRun> &runs);
    // Reads the node numbers; inZone tells whether every one lay in
    // 1 .. vertices.
    bool ReadNodeIndexes(qint64 offset, qint64 count, qint64 *values, qint64 vertices, bool &inZone);

    // Starts reading the runs (`indexes` may be null) on the thread pool
    // and returns; Finish (or the destructor) waits for them. Nothing may
    // touch their arrays before.
    void Start(const std::vector<SRealRun> &reals, const SIndexRun *indexes);
    // Takes the chunks no helper has taken, waits for the others and tells
    // whether every run was read, and in `inZone` whether every node number
    // lay in the zone.
    bool Finish(bool &inZone);

private:
    // A part of a run that one task reads.
    struct SChunk
    {
        qint64 run;
        qint64 first;
        qint64 end;
    };
    void ReadChunk(const SChunk &chunk);

    // Whether bytes [offset, offset + bytes) lie in the file.
    bool Holds(qint64 offset, qint64 bytes) const;
    // Reads exactly `bytes` bytes at `offset` into `target`.
    bool ReadAt(qint64 offset, qint64 bytes, void *target) const;

    int m_nDescriptor = -1;
    qint64 m_nFileSize = 0;
    // Real runs, then the index run when there is one.
    std::vector<SRealRun> m_realRuns;
    SIndexRun m_indexRun;
    std::vector<SChunk> m_chunks;
    bool m_bRefused = false;
    std::atomic<bool> m_bFailed{false};
    std::atomic<bool> m_bOutside{false};
    // Last, so that it goes first.
    CSharedChunks m_reading;
};
