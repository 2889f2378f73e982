#include "io/cgns/file/CCgnsOpenScope.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

#include <thread>

namespace {

using Boundaries = CForeignCgnsFiles::EBoundaries;

// Opens the path in a file of its own and reads its first zone's name.
QString ZoneName(const QString &path)
{
    CCgnsFile file;
    CCgnsFile::SZoneSize size;
    return file.Open(path) && file.ZoneSize(1, 1, size) ? size.name : QString();
}

// Descriptors the process holds open.
int OpenDescriptors()
{
    return int(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).size());
}

} // namespace

TEST(CCgnsOpenScopeTest, WithinAScopeAFileIsOpenedOnceUntilItChanges)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("box.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, Boundaries::Ranges));
    const qint64 before = CCgnsFile::OpenCount();
    {
        const CCgnsOpenScope scope;
        EXPECT_EQ(ZoneName(path), "Box");
        {
            // A nested scope and a file open at the same time share it.
            const CCgnsOpenScope nested;
            CCgnsFile first;
            ASSERT_TRUE(first.Open(path));
            EXPECT_EQ(ZoneName(path), "Box");
            int sections = 0;
            EXPECT_TRUE(first.SectionCount(1, 1, sections));
            EXPECT_EQ(sections, 4);
        }
        EXPECT_EQ(ZoneName(path), "Box");
        EXPECT_EQ(CCgnsFile::OpenCount() - before, 1);
        // A file written anew (of another size) is opened anew.
        const qint64 size = QFile(path).size();
        ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, Boundaries::PointLists));
        ASSERT_NE(QFile(path).size(), size);
        EXPECT_EQ(ZoneName(path), "Box");
        EXPECT_EQ(CCgnsFile::OpenCount() - before, 2);
    }
    // Without a scope every open is one.
    EXPECT_EQ(ZoneName(path), "Box");
    EXPECT_EQ(ZoneName(path), "Box");
    EXPECT_EQ(CCgnsFile::OpenCount() - before, 4);
}

TEST(CCgnsOpenScopeTest, RefusedFilesAreNotKeptAndOtherThreadsShareTheOpenFile)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("box.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, Boundaries::Ranges));
    const QString text = dir.filePath("text.cgns");
    QFile file(text);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("not a grid\n");
    file.close();
    const CCgnsOpenScope scope;
    for (int n = 0; n < 2; ++n) {
        CCgnsFile refused;
        EXPECT_FALSE(refused.Open(text));
        EXPECT_TRUE(CCgnsFile::LastError().contains("neither the ADF nor the HDF5 signature"));
    }
    const qint64 before = CCgnsFile::OpenCount();
    EXPECT_EQ(ZoneName(path), "Box");
    QString other;
    std::thread worker([&] { other = ZoneName(path); });
    worker.join();
    EXPECT_EQ(other, "Box");
    EXPECT_EQ(CCgnsFile::OpenCount() - before, 1);
}

TEST(CCgnsOpenScopeTest, AScopeKeepsOnlyTheMostRecentlyUsedFilesOpen)
{
    QTemporaryDir dir;
    const QString model = dir.filePath("box.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(model, Boundaries::Ranges));
    constexpr int kFiles = CCgnsOpenScope::kKeptFiles + 8;
    QStringList paths;
    for (int n = 0; n < kFiles; ++n) {
        paths.append(dir.filePath(QString("box%1.cgns").arg(n)));
        ASSERT_TRUE(QFile::copy(model, paths.last()));
    }
    const int descriptors = OpenDescriptors();
    const CCgnsOpenScope scope;
    // The first file, read all along, outlives its place in the scope.
    CCgnsFile held;
    ASSERT_TRUE(held.Open(paths.first()));
    const qint64 before = CCgnsFile::OpenCount();
    for (const QString &path : paths)
        EXPECT_EQ(ZoneName(path), "Box");
    EXPECT_EQ(CCgnsFile::OpenCount() - before, kFiles - 1);
    // Each open file takes our descriptors of it and its folder, and the
    // library's.
    EXPECT_LE(OpenDescriptors() - descriptors, 3 * (CCgnsOpenScope::kKeptFiles + 1));
    CCgnsFile::SZoneSize size;
    EXPECT_TRUE(held.ZoneSize(1, 1, size));
    EXPECT_EQ(size.name, "Box");
    // The last file is still shared; the second, the least recently used,
    // was closed and opens anew.
    EXPECT_EQ(ZoneName(paths.last()), "Box");
    EXPECT_EQ(CCgnsFile::OpenCount() - before, kFiles - 1);
    EXPECT_EQ(ZoneName(paths[1]), "Box");
    EXPECT_EQ(CCgnsFile::OpenCount() - before, kFiles);
}

TEST(CCgnsOpenScopeTest, AReleasedFileOpensAnewAndAReaderOfItReadsOn)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("box.cgns");
    const QString other = dir.filePath("other.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, Boundaries::Ranges));
    ASSERT_TRUE(QFile::copy(path, other));
    const CCgnsOpenScope scope;
    EXPECT_EQ(ZoneName(other), "Box");
    CCgnsFile reader;
    ASSERT_TRUE(reader.Open(path));
    const qint64 before = CCgnsFile::OpenCount();
    CCgnsOpenScope::Release(path);
    // The reader keeps the file it opened.
    CCgnsFile::SZoneSize size;
    EXPECT_TRUE(reader.ZoneSize(1, 1, size));
    EXPECT_EQ(size.name, "Box");
    EXPECT_EQ(ZoneName(path), "Box");
    EXPECT_EQ(CCgnsFile::OpenCount() - before, 1);
    // The other file is still kept, and a path never opened is no fault.
    EXPECT_EQ(ZoneName(other), "Box");
    CCgnsOpenScope::Release(dir.filePath("never.cgns"));
    EXPECT_EQ(CCgnsFile::OpenCount() - before, 1);
}

TEST(CCgnsOpenScopeTest, TheEventLoopKeepsAFileOpenUntilItHasNothingLeftToDoAndSeesItWrittenAnew)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("box.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, Boundaries::Ranges));
    QEventLoop loop;
    qint64 before = 0;
    qint64 turn = -1;
    qint64 rewritten = -1;
    qint64 later = -1;
    QTimer::singleShot(0, [&] {
        before = CCgnsFile::OpenCount();
        {
            // A scope ending within the turn leaves the file open.
            const CCgnsOpenScope scope;
            EXPECT_EQ(ZoneName(path), "Box");
        }
        EXPECT_EQ(ZoneName(path), "Box");
        // Work the gesture posts (a view's paint) shares the open file.
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                EXPECT_EQ(ZoneName(path), "Box");
                turn = CCgnsFile::OpenCount() - before;
                // The same bytes written anew are read anew.
                ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, Boundaries::Ranges));
                EXPECT_EQ(ZoneName(path), "Box");
                rewritten = CCgnsFile::OpenCount() - before;
                // Once the loop has nothing left to do, the file is closed.
                QTimer::singleShot(50, [&] {
                    EXPECT_EQ(ZoneName(path), "Box");
                    later = CCgnsFile::OpenCount() - before;
                    loop.quit();
                });
            },
            Qt::QueuedConnection);
    });
    loop.exec();
    EXPECT_EQ(turn, 1);
    EXPECT_EQ(rewritten, 2);
    EXPECT_EQ(later, 3);
    // Outside the loop every open is one again.
    EXPECT_EQ(ZoneName(path), "Box");
    EXPECT_EQ(CCgnsFile::OpenCount() - before, 4);
}
