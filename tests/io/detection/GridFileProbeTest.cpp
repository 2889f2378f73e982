/*
 * Checks the record that ProbeGridFile returns for one path: its type, its dimensions and the
 * numbered files beside it that form a series. Each test fills a directory of its own first,
 * because the probe is given one path and has to find the rest of a series in that directory.
 * Where it matters whether a key was stored at all, the key is read with a default that differs
 * from the expected value.
 */
#include "io/detection/GridFileProbe.h"

#include "io/detection/GridTypeCodes.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"

#include <QFileInfo>

#include <gtest/gtest.h>

namespace {

const std::vector<CCgnsWriter::SBase> kGrid = {CCgnsWriter::MakeBase({CCgnsWriter::Lattice({3, 2, 2})})};

TEST(GridFileProbeTest, NumberedFilesBesideTheFileFormASeries)
{
    struct SCase
    {
        const char *name;
        QStringList files;
        QStringList others;
        // Numbers of the series in ascending order, not in the order of writing: 0100, 0300 and
        // 0200 give 100, 200, 300, so `series` is {0, 2, 1}.
        QVector<qint64> codes;
        // Index into `files` of each series file, in order.
        QVector<int> series;
    };
    // One numbered file alone is no series, and flow_0100.bak does not help it, having another
    // extension. The number must end the base name, which leaves out run1.flow_100.old.cgns.
    // Prefixes must match in letter case, so Flow_1 and Flow_3 skip flow_2.
    const SCase cases[] = {
        {"three numbered files", {"flow_0100.cgns", "flow_0300.cgns", "flow_0200.cgns"}, {}, {100, 200, 300},
         {0, 2, 1}},
        {"no number", {"flow.cgns", "flow1.cgns"}, {}, {}, {}},
        {"alone", {"flow_0100.cgns"}, {"flow_0100.bak"}, {}, {}},
        {"dotted base names", {"run1.flow_100.cgns", "run1.flow_200.cgns", "run1.flow_100.old.cgns"}, {},
         {100, 200}, {0, 1}},
        {"letter case of the prefix", {"Flow_1.cgns", "flow_2.cgns", "Flow_3.cgns"}, {}, {1, 3}, {0, 2}},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        CCgnsTestDir dir;
        for (const QString &name : c.files)
            dir.Write(name, kGrid);
        for (const QString &name : c.others)
            dir.WriteBytes(name, "other");
        const QString path = dir.Path(c.files[0]);
        const CDataPack record = ProbeGridFile(path);
        EXPECT_EQ(record.GetString("FileName", QString()), path);
        EXPECT_EQ(record.GetInt("FileType", 999999), GridCodeStructuredCgns);
        // True is the default, so it is not stored.
        EXPECT_TRUE(record.GetBool("IsValid", true));
        EXPECT_FALSE(record.GetBool("IsValid", false));
        EXPECT_EQ(record.GetIntList("GridDimList", {}), QVector<qint64>({3, 2, 2}));
        QStringList expected;
        for (const int n : c.series)
            expected.append(QFileInfo(dir.Path(c.files[n])).absoluteFilePath());
        EXPECT_EQ(record.GetStringList("TransientFileList", {}), expected);
        EXPECT_EQ(record.GetIntList("TransientTimeCodeList", {}), c.codes);
        // A series leaves the default (true) unstored; without one false is
        // stored.
        EXPECT_FALSE(record.GetBool("IsTransient", false));
        EXPECT_EQ(record.GetBool("IsTransient", true), !c.series.isEmpty());
    }
}

TEST(GridFileProbeTest, AFileOfNoKnownTypeHasOnlyItsNameAndType)
{
    CCgnsTestDir dir;
    const QString path = dir.WriteBytes("notes_01.txt", "not a grid");
    // With a second numbered file present, the empty series below is due to the unknown type, not
    // to a lack of neighbours.
    dir.WriteBytes("notes_02.txt", "not a grid");
    const CDataPack record = ProbeGridFile(path);
    EXPECT_EQ(record.GetString("FileName", QString()), path);
    EXPECT_EQ(record.GetInt("FileType", 999999), 0);
    EXPECT_FALSE(record.GetBool("IsValid", true));
    // Getting the default {1} back shows that no dimension list was stored.
    EXPECT_EQ(record.GetIntList("GridDimList", {1}), QVector<qint64>({1}));
    EXPECT_TRUE(record.GetBool("IsTransient", true));
    EXPECT_TRUE(record.GetStringList("TransientFileList", {}).isEmpty());
}

} // namespace
