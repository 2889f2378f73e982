/*
 * These tests cover reading FVBND boundary text in three stages: ReadFvbnd turns a whole file into
 * names and records, ParseFvbndBoundaryLine turns the words of one line into a record, and
 * ResolveFvbndFaces matches records to block sizes. Resolving comes last because a maximum written
 * as $ has no number until the block size is known. The file's version decides how the words after
 * the eighth are read. The last test covers finding such a file in the folder tree around a data
 * file. Tests that need files write them into the fixture's directory.
 */
#include "io/fieldview/FvbndFile.h"
#include "support/io/CTextTestDir.h"

#include <gtest/gtest.h>

#include <limits>

namespace {

class FvbndFileTest : public ::testing::Test
{
protected:
    // Returns the file even after a failed read, so that callers can still check its error text
    // and version. A result other than expectSuccess is recorded with the reader's message, and
    // the test goes on.
    FvbndFile Read(const QByteArray &text, bool expectSuccess = true)
    {
        FvbndFile file;
        EXPECT_EQ(ReadFvbnd(file, m_dir.Write(QStringLiteral("grid.fvbnd"), text)), expectSuccess) << file.error.toStdString();
        return file;
    }

    CTextTestDir m_dir;
};

TEST_F(FvbndFileTest, HeadersAndTheirFailures)
{
    struct SCase
    {
        const char *label;
        QByteArray text;
        bool ok;
        qint64 major;
        qint64 minor;
        QString error;
    };
    // Both version numbers must be present to count: "FVBND 1" is accepted but leaves 0.0, not
    // 1.0. Words that are present but not integers fail the read. Only a double ## starts a
    // comment, so "# FVBND 1 4" has # as its first word and fails, while a file holding just
    // comments and blanks counts as empty.
    const SCase cases[] = {
        {"word only", "FVBND\n", true, 0, 0, QString()},
        {"one number", "FVBND 1\n", true, 0, 0, QString()},
        {"version 1.4", "fvbnd 1 4 extra words\n", true, 1, 4, QString()},
        {"comment after the header", "## written by hand\n\nFVBND 1 3 ## version\n", true, 1, 3, QString()},
        {"version words not integers", "FVBND one 4\n", false, 0, 0, QStringLiteral("Invalid FVBND version")},
        {"other first word", "# FVBND 1 4\n", false, 0, 0, QStringLiteral("Missing FVBND header token")},
        {"zero bytes", "", false, 0, 0, QStringLiteral("Empty FVBND file")},
        {"comments only", "## nothing\r\n   \r\n", false, 0, 0, QStringLiteral("Empty FVBND file")},
    };
    for (const SCase &c : cases) {
        const FvbndFile file = Read(c.text, c.ok);
        EXPECT_EQ(file.majorVersion, c.major) << c.label;
        EXPECT_EQ(file.minorVersion, c.minor) << c.label;
        EXPECT_EQ(file.error, c.error) << c.label;
    }
}

TEST_F(FvbndFileTest, MissingOrUnopenableFile)
{
    FvbndFile file;
    // The old name must vanish although the read fails, so ReadFvbnd has to reset the structure
    // before it gives up on the path.
    file.names = QStringList{QStringLiteral("stale")};
    const QString missing = m_dir.Path(QStringLiteral("none.fvbnd"));
    EXPECT_FALSE(ReadFvbnd(file, missing));
    EXPECT_EQ(file.error, QStringLiteral("File does not exist: %1").arg(missing));
    EXPECT_EQ(file.path, missing);
    EXPECT_TRUE(file.names.isEmpty());

    // A folder passes the existence check but cannot be opened as a file, which leads to the
    // second error message.
    const QString folder = m_dir.MakeFolder(QStringLiteral("folder.fvbnd"));
    EXPECT_FALSE(ReadFvbnd(file, folder));
    EXPECT_EQ(file.error, QStringLiteral("Cannot open file: %1").arg(folder));
}

TEST_F(FvbndFileTest, NamesSectionAndBoundaryRecords)
{
    // Lines before the one reading just "boundaries", in any case, are names; "Boundaries extra"
    // has a second word and is therefore a name too. Runs of blanks shrink to one, and a single #
    // stays part of the name.
    const FvbndFile file = Read("FVBND 1 4\n"
                                "Wall   # 2\n"
                                "inlet ## the inflow\n"
                                "Boundaries extra\n"
                                "boundaries\n"
                                "1 2 1 1 1 $ 1 $ F -1\n"
                                "3 1 1 $ 1 $ 1 1 t 1\n"
                                "0 1 1 1 1 2 1 2\n"
                                "4 1 1 1 1 2 1 2\n"
                                "$ 1 1 1 1 2 1 2\n"
                                "-9223372036854775808 1 1 1 1 2 1 2\n");
    EXPECT_EQ(file.names, (QStringList{QStringLiteral("Wall # 2"), QStringLiteral("inlet"),
                                       QStringLiteral("Boundaries extra")}));
    // Six record lines give five records: a line that yields no record is passed over and the read
    // still succeeds.
    ASSERT_EQ(file.boundaries.size(), 5);
    // The line "1 2 1 1 1 $ 1 $ F -1" reads as name 1, grid 2, I 1 to 1, J 1 to $, K 1 to $, no
    // flip, direction -1.
    const BlockFaceBoundary &first = file.boundaries[0];
    EXPECT_EQ(first.name, QStringLiteral("Wall # 2"));
    EXPECT_EQ(first.grid, 2);
    EXPECT_EQ(first.jMax, -1);
    // The flag sits beside the placeholder -1 and tells that the range runs to the block's end.
    EXPECT_TRUE(first.jMaxLast);
    EXPECT_FALSE(first.flipNormal);
    EXPECT_EQ(first.direction, -1);
    // Reading alone knows no block sizes, so a record stays unresolved until ResolveFvbndFaces has
    // run.
    EXPECT_FALSE(first.resolved);
    // Name numbers count from 1, so 3 picks the third name, at list index 2.
    EXPECT_EQ(file.boundaries[1].name, QStringLiteral("Boundaries extra"));
    EXPECT_TRUE(file.boundaries[1].flipNormal);
    // A name number outside 1 to 3 keeps its record but leaves the name empty. The smallest 64-bit
    // number is among the input because subtracting 1 from it to get a list index would overflow.
    EXPECT_EQ(file.boundaries[2].name, QString());
    EXPECT_EQ(file.boundaries[3].name, QString());
    EXPECT_EQ(file.boundaries[4].name, QString());
}

TEST_F(FvbndFileTest, BoundaryLinesByVersion)
{
    struct SCase
    {
        const char *label;
        qint64 major;
        qint64 minor;
        QString line;
        bool ok;
        bool flip;
        qint64 direction;
    };
    // Eight words are required: name, grid, then minimum and maximum for I, J and K. Up to 1.3 a
    // ninth word is the direction; from 1.4 on the ninth is the flip flag and the tenth the
    // direction, so a flag without a direction fails. Directions shrink to their sign, with 0
    // counting as 1: 5 gives 1 and -3 gives -1. A $ is refused as a minimum.
    const SCase cases[] = {
        {"eight words", 0, 0, QStringLiteral("1 1 1 1 1 5 1 5"), true, false, 1},
        {"seven words", 0, 0, QStringLiteral("1 1 1 1 1 5 1"), false, false, 1},
        {"$ as I min", 1, 4, QStringLiteral("1 1 $ 1 1 5 1 5"), false, false, 1},
        {"$ as J min", 1, 4, QStringLiteral("1 1 1 1 $ 5 1 5"), false, false, 1},
        {"$ as K min", 1, 4, QStringLiteral("1 1 1 1 1 5 $ 5"), false, false, 1},
        {"letter as grid", 1, 4, QStringLiteral("1 a 1 1 1 5 1 5"), false, false, 1},
        {"1.3 direction 0", 1, 3, QStringLiteral("1 1 1 1 1 5 1 5 0"), true, false, 1},
        {"1.3 direction 5", 1, 3, QStringLiteral("1 1 1 1 1 5 1 5 5"), true, false, 1},
        {"1.3 direction -3", 1, 3, QStringLiteral("1 1 1 1 1 5 1 5 -3"), true, false, -1},
        {"1.3 ten words: word 9 is the direction", 1, 3, QStringLiteral("1 1 1 1 1 5 1 5 -1 T"), true, false, -1},
        {"1.4 flip t", 1, 4, QStringLiteral("1 1 1 1 1 5 1 5 t -1"), true, true, -1},
        {"1.4 flip TRUE", 1, 4, QStringLiteral("1 1 1 1 1 5 1 5 TRUE 1"), true, true, 1},
        {"1.4 flip 1", 1, 4, QStringLiteral("1 1 1 1 1 5 1 5 1 1"), true, true, 1},
        {"1.4 flip F", 1, 4, QStringLiteral("1 1 1 1 1 5 1 5 F 1"), true, false, 1},
        {"1.4 letter direction", 1, 4, QStringLiteral("1 1 1 1 1 5 1 5 T x"), false, false, 1},
        {"1.4 nine words need a direction", 1, 4, QStringLiteral("1 1 1 1 1 5 1 5 T"), false, false, 1},
        {"2.0 flip", 2, 0, QStringLiteral("1 1 1 1 1 5 1 5 T -2"), true, true, -1},
        {"words after the last ignored", 1, 4, QStringLiteral("1 1 1 1 1 5 1 5 F 1 more"), true, false, 1},
    };
    for (const SCase &c : cases) {
        FvbndFile file;
        file.majorVersion = c.major;
        file.minorVersion = c.minor;
        BlockFaceBoundary record;
        const bool ok = ParseFvbndBoundaryLine(c.line.split(QLatin1Char(' ')), record, file);
        EXPECT_EQ(ok, c.ok) << c.label;
        // A refused line leaves nothing to compare, so the flip and direction columns of the
        // failing cases have no effect.
        if (!ok || !c.ok)
            continue;
        EXPECT_EQ(record.flipNormal, c.flip) << c.label;
        EXPECT_EQ(record.direction, c.direction) << c.label;
    }
}

TEST_F(FvbndFileTest, IndexWords)
{
    qint64 value = 0;
    bool last = false;
    EXPECT_TRUE(ParseFvbndIndex(QStringLiteral("$"), value, last));
    EXPECT_EQ(value, -1);
    EXPECT_TRUE(last);
    // The same variables are used again on purpose: a plain number must clear the flag that $ set
    // just before.
    EXPECT_TRUE(ParseFvbndIndex(QStringLiteral("17"), value, last));
    EXPECT_EQ(value, 17);
    EXPECT_FALSE(last);
    EXPECT_FALSE(ParseFvbndIndex(QStringLiteral("1.5"), value, last));
}

TEST_F(FvbndFileTest, RecordsResolveToTheFacesOfTheirBlocks)
{
    struct SCase
    {
        const char *label;
        QString line;
        bool resolved;
        qint32 face;
    };
    // Block 1 is 7 x 5 x 3 nodes, block 2 is 9 x 5 x 3.
    const SCase cases[] = {
        {"I min", QStringLiteral("1 1 1 1 1 5 1 3"), true, 0},
        {"I max of a 7-node block", QStringLiteral("1 1 7 7 1 5 1 3"), true, 1},
        {"I max given as $", QStringLiteral("1 1 7 $ 1 5 1 3"), true, 1},
        {"J min", QStringLiteral("1 1 1 7 1 1 1 3"), true, 2},
        {"J max through $", QStringLiteral("1 2 1 $ 5 $ 1 $"), true, 3},
        {"K min", QStringLiteral("1 1 1 7 1 5 1 1"), true, 4},
        {"K max", QStringLiteral("1 2 1 9 1 5 3 3"), true, 5},
        {"constant in I and J is an I face", QStringLiteral("1 1 7 7 5 5 1 3"), true, 1},
        // An interior plane is no block face.
        {"I plane 7 inside a 9-node block", QStringLiteral("1 2 7 7 1 5 1 3"), false, 0},
        {"J plane 3 inside a 5-node block", QStringLiteral("1 1 1 7 3 3 1 3"), false, 0},
        {"index beyond the block", QStringLiteral("1 1 1 1 1 6 1 3"), false, 0},
        {"index 0", QStringLiteral("1 1 0 0 1 5 1 3"), false, 0},
        {"no range constant", QStringLiteral("1 1 1 7 1 5 1 3"), false, 0},
        {"grid 0", QStringLiteral("1 0 1 1 1 5 1 3"), false, 0},
        {"grid without block", QStringLiteral("1 3 1 1 1 5 1 3"), false, 0},
        // One below it would wrap to the last block index.
        {"smallest 64-bit grid", QStringLiteral("1 -9223372036854775808 1 1 1 5 1 3"), false, 0},
    };
    const QMap<qint64, IVector3D> dims{{0, IVector3D{7, 5, 3}},
                                       {1, IVector3D{9, 5, 3}},
                                       {std::numeric_limits<qint64>::max(), IVector3D{7, 5, 3}}};
    for (const SCase &c : cases) {
        FvbndFile file;
        BlockFaceBoundary record;
        ASSERT_TRUE(ParseFvbndBoundaryLine(c.line.split(QLatin1Char(' ')), record, file)) << c.label;
        file.boundaries.append(record);
        ResolveFvbndFaces(file, dims);
        EXPECT_EQ(file.boundaries[0].resolved, c.resolved) << c.label;
        if (c.resolved) {
            EXPECT_EQ(file.boundaries[0].face, c.face) << c.label;
        }
    }
}

TEST_F(FvbndFileTest, LastIndexBecomesTheBlockSize)
{
    // The K minimum is written as 4 because $ is valid just for maxima. Eight words are enough
    // even in version 1.4.
    const FvbndFile read = Read("FVBND 1 4\nwall\nBOUNDARIES\n1 1 1 $ 1 $ 4 $\n");
    FvbndFile file = read;
    ASSERT_EQ(file.boundaries.size(), 1);
    EXPECT_EQ(file.boundaries[0].iMax, -1);
    ResolveFvbndFaces(file, {{0, IVector3D{6, 5, 4}}});
    const BlockFaceBoundary &record = file.boundaries[0];
    EXPECT_EQ(record.iMax, 6);
    EXPECT_EQ(record.jMax, 5);
    EXPECT_EQ(record.kMax, 4);
    // Filling in the number keeps the flag, so the record still tells that its maximum was given
    // as $.
    EXPECT_TRUE(record.iMaxLast);
    EXPECT_TRUE(record.resolved);
    // K runs from 4 to $, which becomes 4 to 4 in a block of four K nodes: the K max face.
    EXPECT_EQ(record.face, 5);
}

TEST_F(FvbndFileTest, NewestBoundaryFileBelowTheDataFolder)
{
    // The search starts from the folder of this data file. It goes down into subfolders and
    // ignores the case of the suffix, but takes neither grid.fvbnd.bak nor the file one level
    // above.
    const QString data = m_dir.Write(QStringLiteral("case/grid.x"), "");
    const QDateTime now = QDateTime::currentDateTime();
    const QString old = m_dir.Write(QStringLiteral("case/old.fvbnd"), "FVBND\n");
    const QString deep = m_dir.Write(QStringLiteral("case/sub/deeper/NEW.FVBND"), "FVBND\n");
    m_dir.Write(QStringLiteral("case/grid.fvbnd.bak"), "");
    m_dir.Write(QStringLiteral("elsewhere.fvbnd"), "");
    // Times are set explicitly because files written in quick succession may carry the same one.
    // The deeper file is 30 seconds newer and must win.
    ASSERT_TRUE(CTextTestDir::SetModified(old, now.addSecs(-60)));
    ASSERT_TRUE(CTextTestDir::SetModified(deep, now.addSecs(-30)));
    EXPECT_EQ(ListFvbndFiles(data).size(), 2);
    EXPECT_EQ(FindFvbndFile(data), deep);

    // Equal times keep the first file the walk met.
    ASSERT_TRUE(CTextTestDir::SetModified(old, now.addSecs(-30)));
    EXPECT_EQ(FindFvbndFile(data), ListFvbndFiles(data).first().absoluteFilePath());

    // No file was written below this folder, and the answer is an empty string.
    EXPECT_EQ(FindFvbndFile(m_dir.Path(QStringLiteral("empty/grid.x"))), QString());
}

} // namespace
