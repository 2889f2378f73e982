#include "io/cgns/file/CCgnsOpenScope.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QTemporaryDir>
#include <QTimer>

#include <hdf5.h>

#include <gtest/gtest.h>

#include <thread>
#include <utility>
#include <vector>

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

// The groups the HDF5 library holds open, of every file: a node the CGNS
// library handed out is one.
ssize_t OpenGroups()
{
    return H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_GROUP);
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
    // Each open file takes our descriptors of it and its folder, the
    // library's, and that of the folder its shared handle is named by.
    EXPECT_LE(OpenDescriptors() - descriptors, 4 * (CCgnsOpenScope::kKeptFiles + 1));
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

TEST(CCgnsOpenScopeTest, AZoneAReadIsDoneWithLetsGoOfItsNodesAndReadsAlikeAgainInTheOpen)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("zones.cgns");
    // Zones "z0" to "z2" of 3 x 3 x 2 nodes, 10 apart, Pressure x + 100 z.
    std::vector<CCgnsWriter::SZone> zones;
    for (int z = 0; z < 3; ++z) {
        CCgnsWriter::SZone zone =
            CCgnsWriter::Named(CCgnsWriter::Lattice({3, 3, 2}, DVector3D{10.0 * z, 0.0, 0.0}), "z" + QByteArray::number(z));
        std::vector<double> pressure;
        for (const DVector3D &node : zone.nodes)
            pressure.push_back(node.x + 100.0 * z);
        zone.solutions.push_back(CCgnsWriter::MakeSolution("FlowSolution", 2, {{"Pressure", pressure}}));
        zones.push_back(zone);
    }
    ASSERT_TRUE(CCgnsWriter::Write(path, {CCgnsWriter::MakeBase(zones)}));
    const CCgnsOpenScope scope;
    const qint64 before = CCgnsFile::OpenCount();
    CCgnsFile file;
    ASSERT_TRUE(file.Open(path));
    using SValues = std::pair<std::vector<double>, std::vector<double>>;
    const auto read = [](const CCgnsFile &open, int zone) {
        SValues values{std::vector<double>(18), std::vector<double>(18)};
        EXPECT_TRUE(open.ReadCoordinate(1, zone, "CoordinateX", 18, values.first.data()));
        EXPECT_TRUE(open.ReadField(1, zone, 1, "Pressure", 18, values.second.data()));
        return values;
    };
    const SValues first = read(file, 1);
    const ssize_t listed = OpenGroups();
    const SValues second = read(file, 2);
    EXPECT_EQ(second.first[1], 11.0);
    EXPECT_EQ(second.second[1], 111.0);
    EXPECT_GT(OpenGroups(), listed);
    file.ForgetZone(1, 2);
    EXPECT_EQ(OpenGroups(), listed);
    // A position GoTo took below a zone goes with it.
    int arrays = 0;
    ASSERT_TRUE(file.GoTo(1, {{"Zone_t", 3}, {"FlowSolution_t", 1}}));
    EXPECT_TRUE(file.ArrayCount(arrays));
    EXPECT_EQ(arrays, 1);
    file.ForgetZone(1, 3);
    EXPECT_FALSE(file.ArrayCount(arrays));
    // Read again, also by another file sharing the open, the zones give
    // what they gave.
    EXPECT_EQ(read(file, 2), second);
    {
        CCgnsFile other;
        ASSERT_TRUE(other.Open(path));
        EXPECT_EQ(read(other, 1), first);
        other.ForgetZone(1, 1);
    }
    EXPECT_EQ(read(file, 1), first);
    EXPECT_EQ(read(file, 3).second[0], 220.0);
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
