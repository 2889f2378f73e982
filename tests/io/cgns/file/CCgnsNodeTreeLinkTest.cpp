#include "io/cgns/file/CCgnsNodeTree.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/LinkedFieldCgnsFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

// The nodes of a zone reached through a link lie in the file the link
// leads to: what that file's bytes can hold bounds their children and
// data, not the linking file's, in both formats.
TEST(CCgnsNodeTreeLinkTest, NodesReachedThroughALinkAreBoundedByTheFileTheyLieIn)
{
    // More children than the linking file's bytes over 32.
    constexpr qint64 kFields = 600;
    constexpr qint64 kNodes = kLinkedZoneSide * kLinkedZoneSide * kLinkedZoneSide;
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const CCgnsWriter::EFormat format : {CCgnsWriter::EFormat::Hdf5, CCgnsWriter::EFormat::Adf}) {
        const bool adf = format == CCgnsWriter::EFormat::Adf;
        SCOPED_TRACE(adf ? "ADF" : "HDF5");
        const QString path = dir.filePath(adf ? "adf.cgns" : "hdf5.cgns");
        const QString target = dir.filePath(adf ? "linked/adf.cgns" : "linked/hdf5.cgns");
        ASSERT_TRUE(WriteLinkedZone(path, target, kFields, format));
        const qint64 bytes = QFileInfo(path).size();
        ASSERT_LT(bytes, kNodes * 8);
        ASSERT_LT(bytes / 32, kFields);

        CCgnsFile lock;
        CCgnsNodeTree tree;
        tree.SetFileSize(bytes);
        ASSERT_TRUE(tree.Open(QFile::encodeName(path)));
        CCgnsNodeTree::SNode base, zone, grid, x, solution;
        ASSERT_TRUE(tree.Child(tree.Root(), "Base", base));
        ASSERT_TRUE(tree.Child(base.id, "Zone", zone));
        ASSERT_TRUE(tree.Child(zone.id, "GridCoordinates", grid));
        ASSERT_TRUE(tree.Child(grid.id, "CoordinateX", x));
        ASSERT_TRUE(tree.Child(zone.id, "FlowSolution", solution));
        EXPECT_EQ(tree.Children(solution.id, "DataArray_t").size(), size_t(kFields));
        EXPECT_EQ(tree.HoldRefusal(x.id, kNodes, 8).toStdString(), "");
        // More than the target holds is still refused.
        const qint64 targetBytes = QFileInfo(target).size();
        EXPECT_EQ(tree.HoldRefusal(x.id, targetBytes / 8 + 1, 8).toStdString(), ", more than the file holds");
        EXPECT_EQ(tree.Damage().toStdString(), "");
    }
}
