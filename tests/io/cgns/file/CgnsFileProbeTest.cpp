#include "io/cgns/file/CgnsFileProbe.h"

#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "support/RunUnderAddressLimit.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>

namespace {

class CgnsFileProbeTest : public ::testing::Test
{
protected:
    // The folders files are written to: a short path and one of more than
    // 4,000 characters, whose name no buffer of the library holds.
    QStringList Folders()
    {
        const QString deep = CForeignCgnsFiles::DeepFolder(m_dir.path(), 4000);
        EXPECT_GE(deep.size(), 4000);
        return {m_dir.path(), deep};
    }

    // Writes the file where the library can, then moves it to `path`.
    bool WriteAt(const QString &path, const std::function<bool(const QString &)> &write)
    {
        const QString scratch = m_dir.filePath("scratch.cgns");
        QFile::remove(path);
        return write(scratch) && QFile::rename(scratch, path);
    }

    QTemporaryDir m_dir;
};

} // namespace

TEST_F(CgnsFileProbeTest, FilesOtherSoftwareWritesOpenUnderAnyPath)
{
    for (const QString &folder : Folders()) {
        for (const CForeignCgnsFiles::SReadable &c : CForeignCgnsFiles::Readable()) {
            SCOPED_TRACE(testing::Message() << c.name << " under a path of " << folder.size() << " characters");
            const QString path = folder + "/box.cgns";
            ASSERT_TRUE(WriteAt(path, c.write));
            const SCgnsFileProbe probe = ProbeCgnsFile(path);
            EXPECT_TRUE(probe.readable) << probe.refusal.toStdString();
            EXPECT_FALSE(probe.structured);
            EXPECT_TRUE(probe.refusal.isEmpty());
            EXPECT_TRUE(CCgnsFile::IsCgnsFile(path));
        }
    }
}

TEST_F(CgnsFileProbeTest, RefusedFilesNameTheirReasonUnderAnyPath)
{
    for (const QString &folder : Folders()) {
        for (const CForeignCgnsFiles::SRefused &c : CForeignCgnsFiles::Refused()) {
            SCOPED_TRACE(testing::Message() << c.name << " under a path of " << folder.size() << " characters");
            const QString path = folder + "/refused.cgns";
            ASSERT_TRUE(WriteAt(path, c.write));
            const SCgnsFileProbe probe = ProbeCgnsFile(path);
            EXPECT_FALSE(probe.readable);
            EXPECT_TRUE(probe.refusal.contains(c.reason)) << probe.refusal.toStdString();
        }
    }
}

TEST_F(CgnsFileProbeTest, AShortFileGivesBothSizes)
{
    const QString path = m_dir.filePath("cut.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges));
    QFile file(path);
    const qint64 whole = file.size();
    ASSERT_TRUE(file.resize(1000));
    CCgnsFile cgns;
    EXPECT_FALSE(cgns.Open(path));
    EXPECT_EQ(CCgnsFile::LastError(),
              QStringLiteral("the file is shorter than its own structure says: it holds 1000 bytes, its HDF5 header "
                             "says %1")
                  .arg(whole));
    EXPECT_FALSE(cgns.IsOpen());
}

TEST_F(CgnsFileProbeTest, AMissingFileOrAFolderIsRefused)
{
    CCgnsFile cgns;
    EXPECT_FALSE(cgns.Open(m_dir.filePath("missing.cgns")));
    EXPECT_TRUE(CCgnsFile::LastError().startsWith("the file cannot be opened")) << CCgnsFile::LastError().toStdString();
    EXPECT_FALSE(cgns.Open(m_dir.path()));
    EXPECT_EQ(CCgnsFile::LastError(), QStringLiteral("File %1 is not a regular file but a folder").arg(m_dir.path()));
}

// Files made to go past what the library checks are refused with the reason.
TEST_F(CgnsFileProbeTest, HostileFilesAreRefusedWithTheirReason)
{
    int n = 0;
    for (const CHostileCgnsFiles::SCase &c : CHostileCgnsFiles::Refused()) {
        SCOPED_TRACE(c.name);
        QTemporaryDir folder(m_dir.filePath(QStringLiteral("case%1-XXXXXX").arg(++n)));
        const QString path = folder.filePath("file.cgns");
        ASSERT_TRUE(c.write(path));
        // Within the memory a small file could hold, whatever its chunks say.
        EXPECT_TRUE(RunUnderAddressLimit([&] {
            const SCgnsFileProbe probe = ProbeCgnsFile(path);
            EXPECT_FALSE(probe.readable);
            EXPECT_TRUE(probe.refusal.contains(c.reason)) << probe.refusal.toStdString();
            // The zone readers' queries leave the damaged node out as well (a
            // read past a buffer shows under the sanitizers).
            ReadCgnsZoneInfos(path);
            ReadCgnsZoneNames(path);
            CCgnsFile cgns;
            if (cgns.Open(path)) {
                EXPECT_TRUE(CgnsGridRefusal(cgns).contains(c.reason)) << CgnsGridRefusal(cgns).toStdString();
                EXPECT_TRUE(cgns.Damage().contains(c.reason)) << cgns.Damage().toStdString();
            } else {
                EXPECT_TRUE(CCgnsFile::LastError().contains(c.reason)) << CCgnsFile::LastError().toStdString();
            }
        }));
    }
}

// A FIFO named like a result file is refused at once, without an open that
// waits for a writer.
TEST_F(CgnsFileProbeTest, AFifoIsRefusedWithoutBlocking)
{
    const QString path = m_dir.filePath("pipe.cgns");
    ASSERT_TRUE(CHostileCgnsFiles::MakeFifo(path));
    const SCgnsFileProbe probe = ProbeCgnsFile(path);
    EXPECT_FALSE(probe.readable);
    EXPECT_EQ(probe.refusal, QStringLiteral("File %1 is not a regular file but a FIFO").arg(path));
    EXPECT_FALSE(CCgnsFile::IsCgnsFile(path));
}
