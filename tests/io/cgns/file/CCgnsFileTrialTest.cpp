#include "io/cgns/file/CCgnsFileTrial.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

CCgnsFileTrial::SResult Try(const QString &path)
{
    struct stat status = {};
    const QByteArray name = QFile::encodeName(path);
    ::stat(name.constData(), &status);
    CCgnsFile lock;
    return CCgnsFileTrial::Try(name, status.st_size, status.st_dev, status.st_ino, status.st_ctim.tv_nsec);
}

} // namespace

// The child's verdicts: a readable file, one the library does not open, and
// one with a damaged node, whose reason the child hands back.
TEST(CCgnsFileTrialTest, TheChildTellsReadableUnopenedAndDamagedFilesApart)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString readable = dir.filePath("box.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(readable, CForeignCgnsFiles::EBoundaries::Ranges,
                                            CCgnsWriter::EFormat::Adf));
    const QString damaged = dir.filePath("damaged.cgns");
    ASSERT_TRUE(QFile::copy(readable, damaged));
    ASSERT_TRUE(CHostileCgnsFiles::TailAdfDataType(damaged, "R4", 'X'));

    const CCgnsFileTrial::SResult good = Try(readable);
    EXPECT_EQ(good.verdict, CCgnsFileTrial::EVerdict::Readable);
    EXPECT_TRUE(good.reason.isEmpty()) << good.reason.toStdString();
    EXPECT_EQ(Try(dir.filePath("missing.cgns")).verdict, CCgnsFileTrial::EVerdict::Unopened);
    const CCgnsFileTrial::SResult bad = Try(damaged);
    EXPECT_EQ(bad.verdict, CCgnsFileTrial::EVerdict::Refused);
    EXPECT_TRUE(bad.reason.startsWith("node 'CGNSLibraryVersion' is damaged: its data type 'R4"))
        << bad.reason.toStdString();
}
