/*
 * Checks that a file stamp tells whether a file has changed since the stamp was taken. One test
 * builds regular files, links, a fifo and a folder in a temporary directory and checks which of
 * them get a stamp and what it holds. The other changes a file while keeping its size and
 * modification time, so that equality has to rest on more than those two values.
 */
#include "foundation/SFileStamp.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>

#include <sys/stat.h>

namespace {

// Truncates first, so the file holds exactly these bytes; a short write counts as a failure.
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
    // A fifo exists on disk but is no regular file, and opening one to read can block until a
    // writer comes. The link to it shows that the target's kind decides, not the link's.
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
            // Whatever has no stamp must equal a default one, so that two missing files compare as
            // equal.
            EXPECT_EQ(stamp, SFileStamp{});
            continue;
        }
        // "twelve bytes" is 12 bytes long. The same size and time are expected through link.cgns,
        // so they are those of the target and not of the link.
        EXPECT_EQ(stamp.size, 12);
        EXPECT_EQ(stamp.modifiedMs, 1767139200123);
        EXPECT_EQ(stamp.modifiedMs, QFileInfo(dir.filePath(c.name)).lastModified().toMSecsSinceEpoch());
    }
    EXPECT_FALSE(SFileStamp::Of(QString()).Exists());
    // Rewritten, the file has another stamp.
    const SFileStamp before = SFileStamp::Of(file);
    // 13 bytes instead of 12, so the stamps differ by size even if the clock gives both writes the
    // same time.
    ASSERT_TRUE(WriteFile(file, "thirteen byte"));
    EXPECT_NE(SFileStamp::Of(file), before);
}

// A file rewritten in place, or replaced, under the size and modification
// time it had (as touch -r sets it back) has another stamp; one only read
// keeps its own.
TEST(SFileStampTest, AFileRewrittenUnderItsOwnSizeAndModificationTimeHasAnotherStamp)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString file = dir.filePath("result.cgns");
    const QDateTime modified = QDateTime::fromMSecsSinceEpoch(1767139200123);
    const auto written = [&](const QString &path, const QByteArray &bytes) {
        QFile touched(path);
        // ReadWrite does not truncate, so shorter bytes overwrite just the start of an existing
        // file. The flush must come before setFileTime: bytes still buffered would be written on
        // closing and move the modification time again.
        return touched.open(QIODevice::ReadWrite) && touched.write(bytes) == bytes.size() && touched.flush() &&
               touched.setFileTime(modified, QFileDevice::FileModificationTime);
    };
    const struct
    {
        const char *name;
        std::function<bool()> change;
        bool same;
    } cases[] = {
        {"read",
         [&] {
             QFile read(file);
             return read.open(QIODevice::ReadOnly) && read.readAll() == "twelve bytes";
         },
         true},
        {"rewritten in place", [&] { return written(file, "TWELVE"); }, false},
        {"replaced",
         [&] {
             const QString other = dir.filePath("other.cgns");
             // The new file is given the same size and time beforehand, then rename puts it in
             // place of the old one under the same name.
             return written(other, "twelve BYTES") &&
                    std::rename(QFile::encodeName(other).constData(), QFile::encodeName(file).constData()) == 0;
         },
         false},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from a newly created file. The result is ignored because in the first
        // round there is nothing to remove.
        QFile::remove(file);
        ASSERT_TRUE(written(file, "twelve bytes"));
        const SFileStamp before = SFileStamp::Of(file);
        ASSERT_TRUE(c.change());
        // Size and time must really be unchanged, or a differing stamp below would prove nothing
        // new.
        ASSERT_EQ(QFileInfo(file).size(), 12);
        ASSERT_EQ(QFileInfo(file).lastModified(), modified);
        EXPECT_EQ(SFileStamp::Of(file) == before, c.same);
    }
}
