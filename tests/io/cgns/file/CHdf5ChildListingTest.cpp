#include "io/cgns/file/CHdf5ChildListing.h"

#include "data/task/CReadProgress.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CCgnsNodeTree.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/LinkedFieldCgnsFiles.h"

#include <QFile>
#include <QTemporaryDir>

#include <cgns_io.h>
#include <cgnslib.h>
#include <hdf5.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <tuple>
#include <vector>

namespace {

// Fields of the linked FlowSolutions: looks between several steps.
constexpr qint64 kFields = 3 * CHdf5ChildListing::kChildrenBetweenLooks + 5;
constexpr const char *kSolution = "/Base/Zone/FlowSolution";

// What an id names: the node's name, and the HDF5 object (its file's name
// and its place there).
using SChild = std::tuple<QByteArray, QByteArray, haddr_t>;

SChild Named(int file, double id)
{
    char name[CGIO_MAX_NAME_LENGTH + 1] = {};
    cgio_get_name(file, id, name);
    hid_t group = -1;
    std::memcpy(&group, &id, sizeof(group));
    char in[4096] = {};
    H5Fget_name(group, in, sizeof(in));
    H5O_info_t info = {};
    H5Oget_info2(group, &info, H5O_INFO_BASIC);
    return {QByteArray(name), QByteArray(in), info.addr};
}

std::vector<SChild> Released(int file, const std::vector<double> &ids)
{
    std::vector<SChild> children;
    for (const double id : ids) {
        children.push_back(Named(file, id));
        cgio_release_id(file, id);
    }
    return children;
}

qint64 OpenGroups()
{
    return qint64(H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_GROUP));
}

struct SLinkCase
{
    const char *name;
    // The file of the fields, in the folder's "linked"; none for the file
    // itself.
    const char *target;
    bool ordered;
    // Whether its " link" is made a hard HDF5 link, which the library
    // refuses to follow: the walk leaves it to the library.
    bool hard;
};

// Whether the CGNS library opens the file, asked in a child process: the
// library loses what it read of a file it then refuses.
bool LibraryOpens(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    const pid_t child = fork();
    if (child == 0) {
        int file = -1;
        _exit(cg_open(name.constData(), CG_MODE_READ, &file) == CG_OK ? 0 : 1);
    }
    int status = 0;
    return child > 0 && waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

} // namespace

// The children of a CGNS link node walked are those the library lists, the
// same groups in the same order, the Cancel looked at every
// kChildrenBetweenLooks; a link the library does not follow is left to it,
// nothing opened, and the tree leaves its node out, naming it.
TEST(CHdf5ChildListingTest, ALinksChildrenAreWalkedAsTheLibraryListsThem)
{
    const SLinkCase cases[] = {
        {"to another file", "fields.cgns", true, false},
        {"to another file, by name", "unordered.cgns", false, false},
        {"within the file", "", true, false},
        {"within the file, by name", "", false, false},
        {"within the file, a hard link", "", true, true},
    };
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const SLinkCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = dir.filePath(QString("flow%1.cgns").arg(&c - cases));
        const QString target = *c.target ? dir.filePath(QString("linked/") + c.target) : QString();
        ASSERT_TRUE(WriteLinkedFields(path, kFields, target, c.ordered));
        if (c.hard) {
            const QByteArray link = QByteArray(kSolution) + "/ link";
            ASSERT_TRUE(CCgnsNodeEditor::MoveLink(path, link, QByteArray(kSolution) + "/ soft"));
            ASSERT_TRUE(CCgnsNodeEditor::HardLink(path, "/Base/Zone/StoredSolution", link));
        }

        CCgnsFile lock;
        int file = -1;
        double root = 0;
        double link = 0;
        ASSERT_EQ(cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &file), CG_OK);
        ASSERT_EQ(cgio_get_root_id(file, &root), CG_OK);
        ASSERT_EQ(cgio_get_node_id(file, root, kSolution, &link), CG_OK);
        int count = 0;
        std::vector<SChild> listed;
        if (cgio_number_children(file, link, &count) == CG_OK) {
            std::vector<double> ids(static_cast<size_t>(count));
            int got = 0;
            ASSERT_EQ(cgio_children_ids(file, link, 1, count, &got, ids.data()), CG_OK);
            ids.resize(static_cast<size_t>(got));
            listed = Released(file, ids);
            // Not in the order of their names, unless the target keeps none.
            EXPECT_EQ(std::is_sorted(listed.begin(), listed.end()), !c.ordered);
        }
        ASSERT_EQ(listed.size(), c.hard ? size_t(0) : size_t(kFields));

        const qint64 open = OpenGroups();
        std::vector<double> walked;
        qint64 looks = 0;
        {
            const CReadProgress scope(QStringLiteral("Listing"));
            const CReadProgress::CHold quiet;
            const CReadProgress::LookHook before = CReadProgress::SetLookHook([&](qint64) {
                ++looks;
                return false;
            });
            const CHdf5ChildListing::EListed result = CHdf5ChildListing::ListLinked(link, walked);
            CReadProgress::SetLookHook(before);
            ASSERT_EQ(result, c.hard ? CHdf5ChildListing::EListed::Unwalked : CHdf5ChildListing::EListed::Listed);
        }
        // The target closed again; nothing opened when not walked.
        EXPECT_EQ(OpenGroups() - open, qint64(walked.size()));
        EXPECT_EQ(looks, qint64(walked.size()) / CHdf5ChildListing::kChildrenBetweenLooks);
        EXPECT_TRUE(Released(file, walked) == listed);
        EXPECT_EQ(OpenGroups(), open);
        cgio_release_id(file, link);
        cgio_close_file(file);
        // The tree, which walks it, lists them so; a link the library does
        // not follow, which makes it refuse the whole file, the tree leaves
        // out with its damage named.
        CCgnsNodeTree tree;
        CCgnsNodeTree::SNode base, zone, solution;
        ASSERT_TRUE(tree.Open(QFile::encodeName(path)));
        ASSERT_TRUE(tree.Child(tree.Root(), "Base", base));
        ASSERT_TRUE(tree.Child(base.id, "Zone", zone));
        if (c.hard) {
            EXPECT_FALSE(LibraryOpens(path));
            EXPECT_FALSE(tree.Child(zone.id, "FlowSolution", solution));
            for (const CCgnsNodeTree::SNode &node : tree.Children(zone.id))
                EXPECT_FALSE(node.name.isEmpty());
            EXPECT_EQ(tree.Damage(), "FlowSolution of zone 'Zone' in base 'Base' is damaged: its link is an HDF5 hard "
                                     "link, which the CGNS library does not follow (it follows soft and external "
                                     "links only)");
            continue;
        }
        EXPECT_TRUE(LibraryOpens(path));
        ASSERT_TRUE(tree.Child(zone.id, "FlowSolution", solution));
        std::vector<QByteArray> names;
        for (const CCgnsNodeTree::SNode &node : tree.Children(solution.id))
            names.push_back(node.name);
        ASSERT_EQ(names.size(), listed.size());
        for (size_t n = 0; n < names.size(); ++n)
            EXPECT_EQ(names[n], std::get<0>(listed[n])) << n;
        EXPECT_EQ(tree.Damage(), QString());
    }
}
