#include "io/cgns/file/CCgnsReadHandles.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/LinkedFieldCgnsFiles.h"
#include "support/io/ManyFieldCgnsFiles.h"

#include <QTemporaryDir>

#include <hdf5.h>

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
