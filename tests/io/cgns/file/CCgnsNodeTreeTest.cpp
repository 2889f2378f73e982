#include "io/cgns/file/CCgnsNodeTree.h"

#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CHdf5OpenCheck.h"
#include "support/io/CAddressSpaceLimitedChild.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsChunks.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CgnsNodeCopy.h"
#include "support/io/CgnsNodeText.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cgns_io.h>
#include <cgnslib.h>
#include <hdf5.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace {

using SNamed = std::pair<QByteArray, QByteArray>;

// Writes `count` children under the root in an order that is not that of
// their names, each with a label of its own; the first is renamed after
// the others were written. Returns the (name, label) pairs written.
bool WriteChildren(const QString &path, int fileType, int count, std::vector<SNamed> &written)
{
    written.clear();
    int file = -1;
    if (cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_WRITE, fileType, &file) != CG_OK)
        return false;
    double root = 0;
    bool ok = cgio_get_root_id(file, &root) == CG_OK;
    double first = 0;
    for (int n = 0; ok && n < count; ++n) {
        // z99, a98, m97, ... : neither ascending nor descending.
        const QByteArray name = QByteArray(1, "zam"[n % 3]) + QByteArray::number(99 - n);
        const QByteArray label = "Label" + QByteArray::number(n) + "_t";
        double id = 0;
        ok = cgio_create_node(file, root, CgnsNodeText(name).constData(), &id) == CG_OK &&
             cgio_set_label(file, id, CgnsNodeText(label).constData()) == CG_OK;
        written.emplace_back(name, label);
        if (n == 0)
            first = id;
        else
            cgio_release_id(file, id);
    }
    if (ok && count > 0) {
        ok = cgio_set_name(file, root, first, CgnsNodeText("renamed").constData()) == CG_OK;
        written.front().first = "renamed";
    }
    return cgio_close_file(file) == CG_OK && ok;
}

// Copies the file into one whose root keeps no creation order of its
// links, as other HDF5 writers make it: the library lists them by name.
bool WithoutRootCreationOrder(const QString &path)
{
    const QString plain = path + ".ordered";
    if (!QFile::rename(path, plain))
        return false;
    const hid_t source = H5Fopen(QFile::encodeName(plain).constData(), H5F_ACC_RDONLY, H5P_DEFAULT);
    const hid_t target = H5Fcreate(QFile::encodeName(path).constData(), H5F_ACC_TRUNC, H5P_DEFAULT, H5P_DEFAULT);
    bool ok = CopyRoot(source, target);
    if (target >= 0)
        ok = H5Fclose(target) >= 0 && ok;
    if (source >= 0)
        H5Fclose(source);
    return QFile::remove(plain) && ok;
}

} // namespace

TEST(CCgnsNodeTreeTest, ChildrenKeepTheirNamesLabelsAndOrderInBothFormats)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        const char *format;
        int type;
        bool unordered;
    } formats[] = {{"HDF5", CGIO_FILE_HDF5, false},
                   {"HDF5 without creation order", CGIO_FILE_HDF5, true},
                   {"ADF", CGIO_FILE_ADF, false}};
    // Around the count listed before the children are counted.
    const int counts[] = {0, 1, CCgnsNodeTree::kFirstListing - 1, CCgnsNodeTree::kFirstListing,
                          CCgnsNodeTree::kFirstListing + 1, 3 * CCgnsNodeTree::kFirstListing + 5};
    for (const auto &format : formats) {
        if (cgio_is_supported(format.type) != CG_OK)
            continue;
        for (const int count : counts) {
            SCOPED_TRACE(QString("%1, %2 children").arg(format.format).arg(count).toStdString());
            const QString path = dir.filePath(QString("%1-%2.cgns").arg(&format - formats).arg(count));
            std::vector<SNamed> written;
            ASSERT_TRUE(WriteChildren(path, format.type, count, written));
            if (format.unordered) {
                ASSERT_TRUE(WithoutRootCreationOrder(path));
            }
            // The order the library lists them in, one by one.
            std::vector<SNamed> listed;
            int file = -1;
            double root = 0;
            ASSERT_EQ(cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &file),
                      CG_OK);
            ASSERT_EQ(cgio_get_root_id(file, &root), CG_OK);
            for (int n = 1; n <= count; ++n) {
                double id = 0;
                int got = 0;
                char name[CGIO_MAX_NAME_LENGTH + 1] = {};
                char label[CGIO_MAX_LABEL_LENGTH + 1] = {};
                ASSERT_EQ(cgio_children_ids(file, root, n, 1, &got, &id), CG_OK);
                ASSERT_EQ(cgio_get_name(file, id, name), CG_OK);
                ASSERT_EQ(cgio_get_label(file, id, label), CG_OK);
                listed.emplace_back(name, label);
                cgio_release_id(file, id);
            }
            cgio_close_file(file);
            std::vector<SNamed> sortedWritten = written;
            std::vector<SNamed> sortedListed = listed;
            std::sort(sortedWritten.begin(), sortedWritten.end());
            std::sort(sortedListed.begin(), sortedListed.end());
            ASSERT_EQ(sortedListed, sortedWritten);

            CCgnsFile lock;
            CCgnsNodeTree tree;
            ASSERT_TRUE(tree.Open(QFile::encodeName(path)));
            std::vector<SNamed> read;
            for (const CCgnsNodeTree::SNode &node : tree.Children(tree.Root()))
                read.emplace_back(node.name, node.label);
            EXPECT_EQ(read, listed);
            // A child found by name is the one of that label.
            if (count > 0) {
                CCgnsNodeTree::SNode node;
                ASSERT_TRUE(tree.Child(tree.Root(), written.back().first.constData(), node));
                EXPECT_EQ(node.label, written.back().second);
            }
            EXPECT_TRUE(tree.Close());
        }
    }
}

// Read here, without the child process's trial, each hostile node is left
// out with the reason before the library copies what it does not check.
TEST(CCgnsNodeTreeTest, HostileNodesAreLeftOutWithTheirDamage)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    int n = 0;
    for (const CHostileCgnsFiles::SCase &c : CHostileCgnsFiles::Refused()) {
        SCOPED_TRACE(c.name);
        const QString folder = dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/file.cgns";
        ASSERT_TRUE(c.write(path));
        // A file whose root group does not open is refused before a tree
        // opens it (see below).
        if (CHdf5OpenCheck(QFile::encodeName(path), true).Verdict() == CHdf5OpenCheck::EVerdict::RootUnopened)
            continue;
        CCgnsFile lock;
        CCgnsNodeTree tree;
        ASSERT_TRUE(tree.Open(QFile::encodeName(path)));
        std::vector<double> pending{tree.Root()};
        while (!pending.empty()) {
            const double id = pending.back();
            pending.pop_back();
            std::vector<qint64> dims;
            tree.DataType(id);
            tree.Dimensions(id, dims);
            for (const CCgnsNodeTree::SNode &node : tree.Children(id)) {
                EXPECT_LE(node.name.size(), CGIO_MAX_NAME_LENGTH);
                pending.push_back(node.id);
            }
        }
        EXPECT_TRUE(tree.Damage().contains(c.reason)) << tree.Damage().toStdString();
        EXPECT_TRUE(tree.Close());
    }
}

// The library opens an HDF5 file whose root group does not open, without a
// root to close it by: a tree that gets one (the file changed after its
// check) does not open it, and closes the file the library left open. Run in
// a child, as the library keeps its entry for the file.
TEST(CCgnsNodeTreeTest, AFileWhoseRootGroupDoesNotOpenIsNotLeftOpen)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QString path = dir.filePath("file.cgns");
    ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges));
    ASSERT_TRUE(CHostileCgnsFiles::DamageRootHeader(path));
    EXPECT_EQ(CAddressSpaceLimitedChild::Run(qint64(1) << 40,
                                             [&] {
                                                 CCgnsFile lock;
                                                 CCgnsNodeTree tree;
                                                 if (tree.Open(QFile::encodeName(path)))
                                                     return QStringLiteral("the tree opened the file");
                                                 const ssize_t open = H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL);
                                                 return open == 0 ? QString()
                                                                  : QStringLiteral("%1 HDF5 objects left open").arg(open);
                                             }),
              QString());
}

// Compressed data larger than what the node check reads at once is
// inflated under the bound of its bytes when its values are first read: a
// chunk that inflates past them is refused with its damage, one that holds
// them reads.
TEST(CCgnsNodeTreeTest, CompressedValuesAreReadOnlyWhenTheirChunksInflateToTheirBytes)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray node = "/Base/Box/Cells/ElementConnectivity";
    const std::vector<qint32> values(100, 7);
    const struct
    {
        qint64 inflated;
        QString damage;
    } cases[] = {
        {400, QString()},
        {qint64(1) << 18, "ElementConnectivity of section 'Cells' of zone 'Box' in base 'Base' is damaged: chunk 1 "
                          "of its data inflates past the 400 bytes it holds"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.inflated);
        const QString path = dir.filePath(QStringLiteral("file%1.cgns").arg(c.inflated));
        const qint64 inflated = c.inflated;
        const CHostileCgnsChunks::SChunking chunking{100, false, [inflated](int, const QByteArray &raw) {
                                                         return CHostileCgnsChunks::SStored{
                                                             CHostileCgnsChunks::Deflated(raw, inflated), 0};
                                                     }};
        ASSERT_TRUE(CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges) &&
                    CCgnsNodeEditor::WriteIntegers(path, node, {100}, values) &&
                    CHostileCgnsChunks::StoreChunks(path, node, chunking));
        CCgnsFile lock;
        CCgnsNodeTree tree;
        ASSERT_TRUE(tree.Open(QFile::encodeName(path)));
        CCgnsNodeTree::SNode base;
        CCgnsNodeTree::SNode zone;
        CCgnsNodeTree::SNode section;
        CCgnsNodeTree::SNode connectivity;
        ASSERT_TRUE(tree.Child(tree.Root(), "Base", base) && tree.Child(base.id, "Box", zone) &&
                    tree.Child(zone.id, "Cells", section) &&
                    tree.Child(section.id, "ElementConnectivity", connectivity));
        EXPECT_EQ(tree.Entries(connectivity.id), 100);
        EXPECT_EQ(tree.Damage().toStdString(), "");
        std::vector<qint64> read;
        EXPECT_EQ(tree.Integers(connectivity.id, read), c.damage.isEmpty());
        EXPECT_EQ(tree.Damage().toStdString(), c.damage.toStdString());
        if (c.damage.isEmpty()) {
            EXPECT_EQ(read, std::vector<qint64>(100, 7));
        }
        EXPECT_TRUE(tree.Close());
    }
}
