#include "io/cgns/file/CCgnsLinkCheck.h"

#include "io/cgns/file/CCgnsFile.h"
#include "support/io/CHostileCgnsLinks.h"
#include "support/io/LinkedFieldCgnsFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cgns_io.h>
#include <cgnslib.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

// CoordinateX of the box as the library reads it, following the links
// itself; empty, with its error, when it refuses.
std::vector<double> LibraryCoordinateX(const QString &path, QString &error)
{
    CCgnsFile lock;
    std::vector<double> values(12, 0.0);
    int file = -1;
    double root = 0;
    double node = 0;
    char message[CGIO_MAX_ERROR_LENGTH + 1] = {};
    const bool read = cgio_open_file(QFile::encodeName(path).constData(), CGIO_MODE_READ, CGIO_FILE_NONE, &file) ==
                          CG_OK &&
                      cgio_get_root_id(file, &root) == CG_OK &&
                      cgio_get_node_id(file, root, "/Base/Box/GridCoordinates/CoordinateX", &node) == CG_OK &&
                      cgio_read_all_data(file, node, values.data()) == CG_OK;
    if (!read) {
        cgio_error_message(message);
        error = QString::fromLocal8Bit(message);
        values.clear();
    }
    if (file >= 0)
        cgio_close_file(file);
    return values;
}

// CoordinateX as the program reads it; empty, with the reason, when it
// refuses.
std::vector<double> ProgramCoordinateX(const QString &path, QString &damage)
{
    CCgnsFile cgns;
    std::vector<double> values(12, 0.0);
    if (!cgns.Open(path)) {
        damage = CCgnsFile::LastError();
        values.clear();
    } else if (!cgns.ReadCoordinate(1, 1, "CoordinateX", 12, values.data())) {
        damage = cgns.Damage();
        values.clear();
    }
    return values;
}

} // namespace

// Chains are followed as deep as the ADF layer follows them, link by link
// within the file or file by file, and refused one link deeper, as the
// layer refuses them.
TEST(CCgnsLinkCheckTest, ChainsAreFollowedAsDeepAsTheLibraryFollowsThem)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const struct
    {
        int links;
        bool acrossFiles;
        bool read;
    } cases[] = {
        {1, false, true},   {16, false, true},  {17, false, true},   {CCgnsLinkCheck::kMaxDepth, false, true},
        {1, true, true},    {17, true, true},   {60, true, true},    {CCgnsLinkCheck::kMaxDepth, true, true},
        {CCgnsLinkCheck::kMaxDepth + 1, false, false}, {CCgnsLinkCheck::kMaxDepth + 1, true, false},
    };
    QString plainError;
    const QString plain = dir.filePath("plain.cgns");
    ASSERT_TRUE(CHostileCgnsLinks::WriteLinkChain(plain, 0, false));
    const std::vector<double> box = LibraryCoordinateX(plain, plainError);
    ASSERT_EQ(box.size(), 12u) << plainError.toStdString();
    int n = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(testing::Message() << c.links << " links" << (c.acrossFiles ? " across files" : ""));
        const QString folder = dir.filePath(QString::number(++n));
        ASSERT_TRUE(QDir().mkpath(folder));
        const QString path = folder + "/box.cgns";
        ASSERT_TRUE(CHostileCgnsLinks::WriteLinkChain(path, c.links, c.acrossFiles));
        QString error;
        const std::vector<double> library = LibraryCoordinateX(path, error);
        QString damage;
        const std::vector<double> program = ProgramCoordinateX(path, damage);
        if (c.read) {
            EXPECT_EQ(library, box) << error.toStdString();
            EXPECT_EQ(program, box) << damage.toStdString();
        } else {
            EXPECT_TRUE(library.empty());
            EXPECT_TRUE(error.startsWith("ADF 50: Too many link level used")) << error.toStdString();
            EXPECT_TRUE(program.empty());
            EXPECT_TRUE(damage.contains(QStringLiteral("cannot be followed: its links nest more than 100 deep")))
                << damage.toStdString();
        }
    }
}

// An ADF file whose zones "One" and "Two" link to the zone of "p/run.cgns"
// and of "q/run.cgns", one file hard-linked into both folders, whose zone
// links to "grid.cgns": the ADF layer follows Two's chain to q/grid.cgns,
// and so does the check: Two reads the zone there, or is refused when that
// file or its zone is missing, though One's chain beside p/ reads.
TEST(CCgnsLinkCheckTest, AChainThroughAFileHardLinkedIntoTwoFoldersIsFollowedBesideEachName)
{
    const struct
    {
        const char *name;
        // The zone of q/grid.cgns; none for no such file.
        const char *gridZone;
        // What the program refuses "Two" with; empty when it reads it.
        QString refusal;
    } cases[] = {
        {"a grid of its own", "Zone", QString()},
        {"no grid", nullptr, "'q/run.cgns' cannot be followed: it links to 'grid.cgns', which does not exist"},
        {"a grid without the zone", "Other", "'q/run.cgns' cannot be followed: 'grid.cgns' has no node '/Base/Zone'"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        QTemporaryDir dir;
        const QString top = dir.filePath("top.cgns");
        ASSERT_TRUE(WriteHardLinkedChain(top, c.gridZone));

        // The reason "Two" is refused with, at the open or at its read.
        CCgnsFile file;
        std::vector<double> two(8, -1.0);
        QString refusal;
        if (!file.Open(top)) {
            refusal = CCgnsFile::LastError();
        } else {
            int zones = 0;
            file.ZoneCount(1, zones);
            for (int z = 1; z <= zones; ++z) {
                QString zone;
                if (file.ZoneName(1, z, zone) && zone == "Two" &&
                    !file.ReadCoordinate(1, z, "CoordinateX", 8, two.data()))
                    refusal = file.Damage();
            }
        }
        if (c.refusal.isEmpty()) {
            EXPECT_TRUE(refusal.isEmpty()) << refusal.toStdString();
            EXPECT_EQ(two, std::vector<double>({10, 11, 10, 11, 10, 11, 10, 11}));
        } else {
            EXPECT_TRUE(refusal.contains(c.refusal)) << refusal.toStdString();
        }
    }
}
