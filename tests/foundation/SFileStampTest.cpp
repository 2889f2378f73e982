#include "foundation/SFileStamp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

bool WriteFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

} // namespace

TEST(SFileStampTest, RegularFilesOnlyHaveAStampAndItIsTheirSizeAndModificationTime)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("result.cgns");
    ASSERT_TRUE(WriteFile(file, "twelve bytes"));
    // A modification time with milliseconds that are not whole seconds.
    QFile touched(file);
    ASSERT_TRUE(touched.open(QIODevice::ReadWrite));
    ASSERT_TRUE(touched.setFileTime(QDateTime::fromMSecsSinceEpoch(1767139200123), QFileDevice::FileModificationTime));
    touched.close();
    ASSERT_TRUE(QFile::link(file, dir.filePath("link.cgns")));
    ASSERT_EQ(::mkfifo(QFile::encodeName(dir.filePath("fifo")).constData(), 0600), 0);
    ASSERT_TRUE(QFile::link(dir.filePath("fifo"), dir.filePath("fifo-link")));
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder"));

    const struct
    {
        const char *name;
        bool exists;
    } cases[] = {
        {"result.cgns", true}, {"link.cgns", true}, {"missing.cgns", false},
        {"fifo", false},       {"fifo-link", false}, {"folder", false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const SFileStamp stamp = SFileStamp::Of(dir.filePath(c.name));
        EXPECT_EQ(stamp.Exists(), c.exists);
        if (!c.exists) {
            EXPECT_EQ(stamp, SFileStamp{});
            continue;
        }
        EXPECT_EQ(stamp.size, 12);
        EXPECT_EQ(stamp.modifiedMs, 1767139200123);
        EXPECT_EQ(stamp.modifiedMs, QFileInfo(dir.filePath(c.name)).lastModified().toMSecsSinceEpoch());
    }
    EXPECT_FALSE(SFileStamp::Of(QString()).Exists());
    // Rewritten, the file has another stamp.
    const SFileStamp before = SFileStamp::Of(file);
    ASSERT_TRUE(WriteFile(file, "thirteen byte"));
    EXPECT_NE(SFileStamp::Of(file), before);
}
