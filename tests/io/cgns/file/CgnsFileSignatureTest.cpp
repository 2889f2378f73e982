#include "io/cgns/file/CgnsFileSignature.h"

#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsKinds.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <functional>

namespace {

bool WriteBox(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges);
}

// The bytes put before the file, its superblock's base address left 0.
bool Prepend(const QString &path, int bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadWrite))
        return false;
    const QByteArray all = QByteArray(bytes, 'u') + file.readAll();
    return file.seek(0) && file.write(all) == all.size();
}

SCgnsFileCheck Check(const QString &path, qint64 &size)
{
    const int descriptor = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC);
    size = QFile(path).size();
    const SCgnsFileCheck check = CheckCgnsFileBytes(descriptor, size);
    if (descriptor >= 0)
        ::close(descriptor);
    return check;
}

} // namespace

// The size an HDF5 file's superblock declares counts from the superblock's
// base address, which a user block moves: a whole file needs its own size,
// whatever its user block and superblock version; a file cut short needs
// more.
TEST(CgnsFileSignatureTest, TheSizeAnHdf5HeaderDeclaresCountsItsUserBlock)
{
    const struct SCase
    {
        const char *name;
        std::function<bool(const QString &)> write;
        qint64 userBlock;
        // Bytes cut off the file's end.
        qint64 cut;
    } cases[] = {
        {"no user block", &WriteBox, 0, 0},
        {"a user block of 512 bytes, superblock version 0",
         [](const QString &path) { return WriteBox(path) && CHostileCgnsKinds::AddUserBlock(path, 512, false); }, 512,
         0},
        {"a user block of 2048 bytes, superblock version 3",
         [](const QString &path) { return WriteBox(path) && CHostileCgnsKinds::AddUserBlock(path, 2048, true); }, 2048,
         0},
        {"1024 bytes put before a file, its base address 0",
         [](const QString &path) { return WriteBox(path) && Prepend(path, 1024); }, 1024, 0},
        {"a user block of 512 bytes, cut short",
         [](const QString &path) { return WriteBox(path) && CHostileCgnsKinds::AddUserBlock(path, 512, false); }, 512,
         100},
    };
    QTemporaryDir dir;
    int n = 0;
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QStringLiteral("file%1.cgns").arg(++n));
        ASSERT_TRUE(c.write(path));
        const qint64 whole = QFile(path).size();
        ASSERT_TRUE(QFile(path).resize(whole - c.cut));
        qint64 size = 0;
        const SCgnsFileCheck check = Check(path, size);
        EXPECT_EQ(check.kind, ECgnsFileKind::Hdf5);
        EXPECT_EQ(check.userBlock, c.userBlock);
        EXPECT_EQ(check.needed, whole);
    }
}
