#include "io/cgns/file/CHdf5ChunkCheck.h"

#include "data/memory/CMemoryManager.h"
#include "io/gridio/CGridIO.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CHostileCgnsChunks.h"

#include <QFile>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <hdf5.h>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kChunkBytes = 128 * kMiB;

// An HDF5 file of one data set "/values" of 128 MiB of doubles in one chunk
// through `deflates` deflate filters, its chunk stored as a stream of
// zeros (a few hundred kilobytes), or never written without a filter.
bool WriteOneChunk(const QString &path, int deflates)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fcreate(QFile::encodeName(path).constData(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
    const hsize_t dims[1] = {hsize_t(kChunkBytes / 8)};
    const hid_t space = H5Screate_simple(1, dims, nullptr);
    const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
    bool ok = file >= 0 && H5Pset_chunk(creation, 1, dims) >= 0;
    for (int d = 0; d < deflates; ++d)
        ok = ok && H5Pset_deflate(creation, 6) >= 0;
    const hid_t set =
        ok ? H5Dcreate2(file, "/values", H5T_NATIVE_DOUBLE, space, H5P_DEFAULT, creation, H5P_DEFAULT) : -1;
    ok = set >= 0;
    if (ok && deflates > 0) {
        QByteArray stored = CHostileCgnsChunks::Deflated(QByteArray(), kChunkBytes);
        for (int d = 1; d < deflates; ++d)
            stored = CHostileCgnsChunks::Deflated(stored, stored.size());
        const hsize_t offset[1] = {0};
        ok = H5Dwrite_chunk(set, H5P_DEFAULT, 0, offset, size_t(stored.size()), stored.constData()) >= 0;
    }
    if (set >= 0)
        H5Dclose(set);
    H5Pclose(creation);
    H5Sclose(space);
    return file >= 0 && H5Fclose(file) >= 0 && ok;
}

} // namespace

// A large chunk is read whole: the check asks what the process may use for
// the chunk's read (three times a filtered chunk's bytes, four behind a
// second deflate, once a raw one's) before it inflates anything.
TEST(CHdf5ChunkCheckTest, ALargeChunkIsAskedOfWhatTheProcessMayUseBeforeItIsRead)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    CMemoryManager::Instance().SetMemoryLimit(0);
    const struct
    {
        const char *name;
        int deflates;
        // The room of the address space.
        qint64 room;
        const char *refusal;
    } cases[] = {
        {"a deflated chunk beyond the room of its read", 1, 256 * kMiB,
         "its chunks of 134217728 bytes cannot be read: they take 384.0 MB, more than the "},
        {"a deflated chunk within it", 1, 512 * kMiB, ""},
        {"a chunk deflated twice beyond it", 2, 448 * kMiB,
         "its chunks of 134217728 bytes cannot be read: they take 512.0 MB, more than the "},
        {"a raw chunk within it", 0, 256 * kMiB, ""},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("chunk%1.h5").arg(++n));
        ASSERT_TRUE(WriteOneChunk(path, c.deflates));
        const QString outcome = CAddressSpaceLimitedChild::Run(c.room, [&]() -> QString {
            const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
            const hid_t set = file >= 0 ? H5Dopen2(file, "/values", H5P_DEFAULT) : -1;
            const QString refusal = set >= 0 ? CHdf5ChunkCheck::Refusal(set) : QStringLiteral("no data set");
            if (set >= 0)
                H5Dclose(set);
            if (file >= 0)
                H5Fclose(file);
            const QString expected = QString::fromLatin1(c.refusal);
            if (expected.isEmpty() != refusal.isEmpty() ||
                (!expected.isEmpty() && (!refusal.startsWith(expected) ||
                                         !refusal.endsWith("this process's address-space limit (ulimit -v) leaves"))))
                return QStringLiteral("refused with \"%1\"").arg(refusal);
            return QString();
        });
        EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
    }
}
