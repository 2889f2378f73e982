#include "io/cgns/file/CCgnsOpenScope.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QFile>
#include <QTemporaryDir>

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
