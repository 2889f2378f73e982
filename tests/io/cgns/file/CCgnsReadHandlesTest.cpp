#include "io/cgns/file/CCgnsReadHandles.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/LinkedFieldCgnsFiles.h"
#include "support/io/ManyFieldCgnsFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <hdf5.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

ssize_t OpenHdf5Files()
{
    return H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_FILE);
}

// Field 1 of the file's zone, read whole, holds 2 at every node.
::testing::AssertionResult ReadsItsField(const CCgnsFile &file)
{
    constexpr qint64 kNodes = kLinkedZoneSide * kLinkedZoneSide * kLinkedZoneSide;
    std::vector<double> values(size_t(kNodes), 0.0);
    if (!file.ReadField(1, 1, 1, ManyFieldName(1).constData(), kNodes, values.data()))
        return ::testing::AssertionFailure() << "refused: " << CCgnsFile::LastError().toStdString();
    for (const double value : values) {
        if (value != 2.0)
            return ::testing::AssertionFailure() << "read " << value;
    }
    return ::testing::AssertionSuccess();
}

// The fields of the file's zone, each read whole holding 1 + its number:
// their count, -1 when any cannot be read.
int ReadFields(const CCgnsFile &file)
{
    constexpr qint64 kNodes = kLinkedZoneSide * kLinkedZoneSide * kLinkedZoneSide;
    int count = 0;
    if (!file.FieldCount(1, 1, 1, count))
        return -1;
    std::vector<double> values(size_t(kNodes), 0.0);
    for (int f = 0; f < count; ++f) {
        if (!file.ReadField(1, 1, 1, ManyFieldName(f).constData(), kNodes, values.data()) ||
            values.front() != 1.0 + f || values.back() != 1.0 + f)
            return -1;
    }
    return count;
}

} // namespace

// Two opens of one HDF5 file, by two files or by a file and the link check
// of one whose zone links to it, share the CGNS library's handle: closing
// either first leaves the other reading what it read, and nothing of the
// file open once both are closed.
TEST(CCgnsReadHandlesTest, TwoOpensOfOneFileReadOnWhicheverClosesFirst)
{
    QTemporaryDir dir;
    const QString linking = dir.filePath("flow.cgns");
    const QString target = dir.filePath("zone.cgns");
    ASSERT_TRUE(WriteLinkedZone(linking, target, 2, CCgnsWriter::EFormat::Hdf5));
    struct SCase
    {
        const char *name;
        QString outer;
        QString inner;
    };
    const SCase cases[] = {
        {"one file twice", target, target},
        {"the linked file in the link check's hold", linking, target},
        {"the link check of a file held", target, linking},
        {"the linking file twice", linking, linking},
    };
    const ssize_t before = OpenHdf5Files();
    for (const SCase &c : cases) {
        for (const bool innerFirst : {true, false}) {
            SCOPED_TRACE(std::string(c.name) + (innerFirst ? ", the later closed first" : ", in open order"));
            auto outer = std::make_unique<CCgnsFile>();
            ASSERT_TRUE(outer->Open(c.outer));
            EXPECT_TRUE(ReadsItsField(*outer));
            auto inner = std::make_unique<CCgnsFile>();
            ASSERT_TRUE(inner->Open(c.inner));
            EXPECT_TRUE(ReadsItsField(*inner));
            std::unique_ptr<CCgnsFile> &first = innerFirst ? inner : outer;
            std::unique_ptr<CCgnsFile> &kept = innerFirst ? outer : inner;
            EXPECT_TRUE(first->Close());
            first.reset();
            EXPECT_TRUE(ReadsItsField(*kept));
            EXPECT_TRUE(kept->Close());
            kept.reset();
            EXPECT_EQ(OpenHdf5Files(), before);
        }
    }
}

// A file hard-linked into two folders, whose zone links to "zone.cgns",
// open by both names at once: each reads the zone beside the name it was
// opened by, whichever closes first, and nothing of it stays open once
// both are closed.
TEST(CCgnsReadHandlesTest, AFileHardLinkedIntoTwoFoldersFollowsItsLinksBesideEachName)
{
    struct SCase
    {
        const char *name;
        CCgnsWriter::EFormat format;
        bool laterFirst;
    };
    const SCase cases[] = {
        {"HDF5, in open order", CCgnsWriter::EFormat::Hdf5, false},
        {"HDF5, the later closed first", CCgnsWriter::EFormat::Hdf5, true},
        {"ADF, in open order", CCgnsWriter::EFormat::Adf, false},
        {"ADF, the later closed first", CCgnsWriter::EFormat::Adf, true},
    };
    const ssize_t before = OpenHdf5Files();
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString first = dir.filePath("a/run.cgns");
        const QString second = dir.filePath("b/run.cgns");
        ASSERT_TRUE(WriteLinkedZone(first, dir.filePath("a/zone.cgns"), 1, c.format));
        ASSERT_TRUE(WriteLinkedZone(dir.filePath("b/other.cgns"), dir.filePath("b/zone.cgns"), 3, c.format));
        ASSERT_EQ(::link(QFile::encodeName(first).constData(), QFile::encodeName(second).constData()), 0);
        auto earlier = std::make_unique<CCgnsFile>();
        ASSERT_TRUE(earlier->Open(first));
        EXPECT_EQ(ReadFields(*earlier), 1);
        auto later = std::make_unique<CCgnsFile>();
        ASSERT_TRUE(later->Open(second));
        EXPECT_EQ(ReadFields(*later), 3);
        EXPECT_EQ(ReadFields(*earlier), 1);
        std::unique_ptr<CCgnsFile> &closed = c.laterFirst ? later : earlier;
        std::unique_ptr<CCgnsFile> &kept = c.laterFirst ? earlier : later;
        const int keptFields = c.laterFirst ? 1 : 3;
        EXPECT_TRUE(closed->Close());
        closed.reset();
        EXPECT_EQ(ReadFields(*kept), keptFields);
        // An open again by the closed one's name reads beside that name.
        auto again = std::make_unique<CCgnsFile>();
        ASSERT_TRUE(again->Open(c.laterFirst ? second : first));
        EXPECT_EQ(ReadFields(*again), 4 - keptFields);
        EXPECT_TRUE(kept->Close());
        kept.reset();
        EXPECT_EQ(ReadFields(*again), 4 - keptFields);
        EXPECT_TRUE(again->Close());
        again.reset();
        EXPECT_EQ(OpenHdf5Files(), before);
    }
}
