#include "io/cgns/file/CHdf5ChunkCheck.h"

#include "data/memory/CMemoryManager.h"
#include "io/gridio/CGridIO.h"
#include "support/MeasuredCost.h"
#include "support/RunThisTestAgain.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CHostileCgnsChunks.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <hdf5.h>

#include <vector>

namespace {

constexpr qint64 kMiB = qint64(1) << 20;
constexpr qint64 kChunkBytes = 128 * kMiB;

// An HDF5 file of one data set "/values" of 128 MiB of doubles in one chunk
// through `deflates` deflate filters, shuffled first when asked, its chunk
// stored as a stream of zeros (a few hundred kilobytes) through all of
// them, or never written without a filter.
bool WriteOneChunk(const QString &path, int deflates, bool shuffled = false)
{
    QMutexLocker lock(&CGNSAccessMutex());
    const hid_t file = H5Fcreate(QFile::encodeName(path).constData(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
    const hsize_t dims[1] = {hsize_t(kChunkBytes / 8)};
    const hid_t space = H5Screate_simple(1, dims, nullptr);
    const hid_t creation = H5Pcreate(H5P_DATASET_CREATE);
    bool ok = file >= 0 && H5Pset_chunk(creation, 1, dims) >= 0 && (!shuffled || H5Pset_shuffle(creation) >= 0);
    for (int d = 0; d < deflates; ++d)
        ok = ok && H5Pset_deflate(creation, 6) >= 0;
    const hid_t set =
        ok ? H5Dcreate2(file, "/values", H5T_NATIVE_DOUBLE, space, H5P_DEFAULT, creation, H5P_DEFAULT) : -1;
    ok = set >= 0;
    if (ok && deflates > 0) {
        // Zeros shuffled are zeros.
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
// the chunk's undoing (once a filtered chunk's bytes, twice behind a
// shuffle, three times behind two deflates, nothing for a raw one the check
// does not read) before it inflates anything.
TEST(CHdf5ChunkCheckTest, ALargeChunkIsAskedOfWhatTheProcessMayUseBeforeItIsRead)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    CMemoryManager::Instance().SetMemoryLimit(0);
    const struct
    {
        const char *name;
        int deflates;
        bool shuffled;
        // The room of the address space.
        qint64 room;
        const char *refusal;
    } cases[] = {
        {"a deflated chunk beyond the room of its read", 1, false, 96 * kMiB,
         "cannot be held: its chunks of 134217728 bytes are undone whole: they take 128.0 MB, more than the "},
        {"a deflated chunk within it", 1, false, 256 * kMiB, ""},
        {"a shuffled chunk beyond it", 1, true, 192 * kMiB,
         "cannot be held: its chunks of 134217728 bytes are undone whole: they take 256.0 MB, more than the "},
        {"a shuffled chunk within it", 1, true, 384 * kMiB, ""},
        {"a chunk deflated twice beyond it", 2, false, 320 * kMiB,
         "cannot be held: its chunks of 134217728 bytes are undone whole: they take 384.0 MB, more than the "},
        {"a chunk deflated twice within it", 2, false, 512 * kMiB, ""},
        {"a raw chunk never written", 0, false, 64 * kMiB, ""},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("chunk%1.h5").arg(++n));
        ASSERT_TRUE(WriteOneChunk(path, c.deflates, c.shuffled));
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

// What undoing a chunk is asked of the memory budget at stays within what
// undoing it was measured to take: bench_LoadMemoryGrowthBench (2027-01-02,
// in a child process like the application's, CHdf5ChunkCheck::Read of a
// data set of 2^24 doubles of seven values in one chunk into an array held
// before), the peak per byte of the chunk, resident and address space.
TEST(CHdf5ChunkCheckTest, TheUndoEstimateStaysWithinWhatChunksWereMeasuredToTake)
{
    // By whether the data set has filters and which the chunk applied.
    const auto asked = [](bool filtered, bool shuffled, int deflates) {
        return double(CHdf5ChunkCheck::UndoBytesPerChunkByte(filtered, shuffled, deflates, true));
    };
    ExpectWithinMeasured({
        {"no filter", asked(false, false, 0), 1.02, 1.00},
        {"deflate", asked(true, false, 1), 1.02, 1.00},
        {"shuffle and deflate", asked(true, true, 1), 2.02, 2.00},
        {"deflate twice", asked(true, false, 2), 3.02, 3.00},
        {"fletcher32", asked(true, false, 0), 1.02, 1.00},
        {"shuffle", asked(true, true, 0), 2.02, 2.00},
    });
}

// Chunks after the first that take more to undo than the first one stored,
// which skipped a filter they apply, are asked of the memory budget for what
// more their undoing takes before it is allocated: where the Memory Limit or
// the address space leaves room for the values and the first chunk's
// undoing only, the read is refused naming chunk 2 and what the bound
// leaves, no allocation failing; where it leaves room for theirs, the
// values are read. In a process of its own, whose heap holds no free room
// from other tests that the buffers could take without growing the
// address space.
TEST(CHdf5ChunkCheckTest, LaterChunksThatTakeMoreToUndoThanTheFirstAreAskedForWhatTheyAdd)
{
    if (!CAddressSpaceLimitedChild::IsAvailable())
        GTEST_SKIP() << "the address space of this build cannot bound a read";
    if (RanThisTestAgainAlone("MORVA_TEST_OWN_PROCESS"))
        return;
    constexpr qint64 kVertices = CHostileCgnsChunks::kOutgrownVertices;
    // The values take 64 MiB, the first chunk's undoing 56 MiB; the second
    // chunk's adds 56 MiB behind a shuffle, 112 MiB behind two deflates.
    const struct
    {
        const char *name;
        // The Memory Limit, or 0 for the address space's room.
        qint64 memoryLimit;
        qint64 room;
        // What the refusal ends with; empty when the values are read.
        const char *bound;
    } bounds[] = {
        {"a Memory Limit of the first chunk's undoing", 96 * kMiB, 1024 * kMiB, "the Memory Limit leaves"},
        {"a Memory Limit of the second's", 192 * kMiB, 1024 * kMiB, ""},
        {"an address space of the values and the first chunk's undoing", 0, 144 * kMiB,
         "this process's address-space limit (ulimit -v) leaves"},
        {"an address space of the second's", 0, 320 * kMiB, ""},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const CHostileCgnsChunks::SOutgrown &c : CHostileCgnsChunks::Outgrown()) {
        const QString path = dir.filePath(QStringLiteral("outgrown%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        EXPECT_LT(QFileInfo(path).size(), 512 << 10);
        for (const auto &b : bounds) {
            SCOPED_TRACE(testing::Message() << c.name << " under " << b.name);
            CMemoryManager::Instance().SetMemoryLimit(b.memoryLimit);
            const QString outcome = CAddressSpaceLimitedChild::Run(b.room, [&]() -> QString {
                std::vector<double> values(size_t(kVertices), 1.0);
                CHdf5ChunkCheck::SBox box;
                box.rank = 1;
                box.count[0] = hsize_t(kVertices);
                box.memory = H5T_NATIVE_DOUBLE;
                box.values = values.data();
                const hid_t file = H5Fopen(QFile::encodeName(path).constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
                const hid_t set =
                    file >= 0 ? H5Dopen2(file, "/Base/Box/GridCoordinates/CoordinateX/ data", H5P_DEFAULT) : -1;
                const QString refusal = set >= 0 ? CHdf5ChunkCheck::Read(set, box, true) : QStringLiteral("no data set");
                if (set >= 0)
                    H5Dclose(set);
                if (file >= 0)
                    H5Fclose(file);
                const QString bound = QString::fromLatin1(b.bound);
                if (bound.isEmpty())
                    return !refusal.isEmpty() ? QStringLiteral("refused with \"%1\"").arg(refusal)
                           : values.front() != 0.0 || values.back() != 0.0 ? QStringLiteral("values not read")
                                                                            : QString();
                if (!refusal.startsWith(c.reason) || !refusal.endsWith(bound))
                    return QStringLiteral("refused with \"%1\"").arg(refusal);
                return QString();
            });
            EXPECT_TRUE(outcome.isEmpty()) << outcome.toStdString();
        }
    }
    CMemoryManager::Instance().SetMemoryLimit(0);
}
