#pragma once

#include <QString>
#include <QtGlobal>

#include <vector>

// Reads runs of values straight from a file's bytes into their final
// arrays, in chunks that helper tasks on the global thread pool and the
// calling thread share, each read by its own positioned reads of the one
// descriptor. A run that reaches past the end of the file, or a failed
// read, fails the whole call; what was read of its arrays is then left as
// it came.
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

    bool ReadReals(const std::vector<SRealRun> &runs) const;
    // Reads `count` 32-bit node numbers at byte `offset` into `values` as
    // 0-based indexes n - 1; inZone tells whether every number lay in
    // 1 .. vertices.
    bool ReadNodeIndexes(qint64 offset, qint64 count, qint64 *values, qint64 vertices, bool &inZone) const;

private:
    // Whether bytes [offset, offset + bytes) lie in the file.
    bool Holds(qint64 offset, qint64 bytes) const;
    // Reads exactly `bytes` bytes at `offset` into `target`.
    bool ReadAt(qint64 offset, qint64 bytes, void *target) const;

    int m_nDescriptor = -1;
    qint64 m_nFileSize = 0;
};
