/*
 * Writes small CGNS files and checks the metadata read from them: reference values in radians and
 * kelvin, convergence histories as tables, the search of folders, and whether a file is
 * structured. Most files start from a base with one small zone, to which a test adds just the
 * arrays it is about. The cache is shared by the whole process, so the fixture empties it around
 * each test, and the cache tests compare CCgnsFile::OpenCount before and after a call to see
 * whether the file was opened again. One test also lowers the process-wide Memory Limit for a
 * while.
 */
#include "io/cgns/zones/CgnsMetadataCache.h"

#include "data/memory/CMemoryManager.h"
#include "io/cgns/file/CCgnsFile.h"
#include "support/MeasuredCost.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsTestDir.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CHostileCgnsFiles.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <gtest/gtest.h>
#include <hdf5.h>

#include <cmath>

namespace {

using Base = CCgnsWriter::SBase;
using Zone = CCgnsWriter::SZone;
using Array = CCgnsWriter::SArray;
using State = SCgnsReferenceState;

// Takes the array by value and returns the changed copy, so that it can be used inside a table of
// cases. Only the unit codes are set; the numbers stay as they are, and converting them is left to
// the code under test.
Array WithUnits(Array array, int angle, int temperature)
{
    array.angleUnit = angle;
    array.temperatureUnit = temperature;
    return array;
}

// The common starting point: one structured zone of 2 x 2 x 2, to which the tests add their flow
// data.
Base OneZoneBase()
{
    return CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
}

// Puts the arrays on the base itself, not on its zone; the order in which the two are searched is
// tested further down.
Base WithReference(std::vector<Array> arrays)
{
    Base base = OneZoneBase();
    base.flow.referenceState = std::move(arrays);
    return base;
}

class CgnsMetadataCacheTest : public ::testing::Test
{
protected:
    // Emptied before a test so that no earlier entry can answer, and after it so that no entry
    // outlives the files it was read from.
    void SetUp() override { ClearCgnsMetadataCache(); }
    void TearDown() override { ClearCgnsMetadataCache(); }

    CCgnsTestDir m_files;
};

TEST_F(CgnsMetadataCacheTest, ReferenceValuesAreTakenWithTheirUnits)
{
    const int radian = CCgnsFile::kAngleRadian;
    const int degree = 2;
    struct SCase
    {
        const char *name;
        std::vector<Array> arrays;
        State::Value_e value;
        bool present;
        double expected;
    };
    // The expected values follow from the units: 5 degrees * pi / 180 = 0.0872664626; 15 + 273.15,
    // 518.67 * 5 / 9 and (59 + 459.67) * 5 / 9 all give 288.15 K; the velocity is sqrt(3 * 3 + 4 *
    // 4) = 5.
    const SCase cases[] = {
        {"angle without units is in degrees", {CCgnsWriter::Array("AngleofAttack", {5.0})}, State::AngleOfAttack,
         true, 0.0872664626},
        {"angle in radians is kept", {WithUnits(CCgnsWriter::Array("AngleofAttack", {5.0}), radian, 1)},
         State::AngleOfAttack, true, 5.0},
        {"yaw in degrees", {WithUnits(CCgnsWriter::Array("AngleofYaw", {90.0}), degree, 1)}, State::AngleOfYaw, true,
         M_PI / 2},
        {"Celsius", {WithUnits(CCgnsWriter::Array("Temperature", {15.0}), radian, CCgnsFile::kTemperatureCelsius)},
         State::Temperature, true, 288.15},
        {"Rankine", {WithUnits(CCgnsWriter::Array("Temperature", {518.67}), radian, CCgnsFile::kTemperatureRankine)},
         State::Temperature, true, 288.15},
        {"Fahrenheit",
         {WithUnits(CCgnsWriter::Array("Temperature", {59.0}), radian, CCgnsFile::kTemperatureFahrenheit)},
         State::Temperature, true, 288.15},
        {"Kelvin", {WithUnits(CCgnsWriter::Array("Temperature", {300.0}), radian, 2)}, State::Temperature, true,
         300.0},
        {"velocity magnitude",
         {CCgnsWriter::Array("VelocityX", {3.0}), CCgnsWriter::Array("VelocityY", {4.0})},
         State::Velocity, true, 5.0},
        {"VelocityY without VelocityX", {CCgnsWriter::Array("VelocityY", {4.0})}, State::Velocity, false, 0.0},
        {"arrays of more than one value are not taken", {CCgnsWriter::Array("Mach", {0.3, 0.4})}, State::Mach,
         false, 0.0},
        {"names are case-sensitive", {CCgnsWriter::Array("mach", {0.3})}, State::Mach, false, 0.0},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // The file is named after its case, so each case has a path of its own and the state
        // cached for another case cannot answer for it.
        const QString path = m_files.Write(QString::fromLatin1(c.name) + ".cgns", {WithReference(c.arrays)});
        const State state = GetCgnsReferenceState(path);
        EXPECT_EQ(state.Has(c.value), c.present);
        // For an absent value only Has is checked; the 0.0 in those rows is a filler.
        if (c.present) {
            EXPECT_NEAR(state.Get(c.value), c.expected, 1e-7);
        }
    }
}

TEST_F(CgnsMetadataCacheTest, TheFirstLocationWithReferenceValuesEndsTheSearch)
{
    Base base = WithReference({CCgnsWriter::Array("Mach", {0.5})});
    base.zones[0].flow.referenceState = {CCgnsWriter::Array("Pressure", {2.0})};
    base.zones[0].flow.gasModel = {CCgnsWriter::Array("SpecificHeatRatio", {1.3})};
    Base second = OneZoneBase();
    second.name = "Second";
    // The first base has no gas model, its zone says 1.3 and this second base 1.2. The expected
    // 1.2 thus shows that the second base is asked before the zone of the first.
    second.flow.gasModel = {CCgnsWriter::Array("SpecificHeatRatio", {1.2}),
                            CCgnsWriter::Array("IdealGasConstant", {300.0})};
    const State state = GetCgnsReferenceState(m_files.Write("order.cgns", {base, second}));
    EXPECT_DOUBLE_EQ(state.Get(State::Mach), 0.5);
    EXPECT_FALSE(state.Has(State::Pressure));
    // Gas model values: bases before zones, the first found of each wins.
    EXPECT_DOUBLE_EQ(state.Get(State::SpecificHeatRatio), 1.2);
    // Found in the second base only: the reference state found on the first base ends the search
    // for reference values, not the one for gas model values.
    EXPECT_DOUBLE_EQ(state.Get(State::GasConstant), 300.0);

    // Without a base-level state the zones are searched.
    Base zoneOnly = OneZoneBase();
    zoneOnly.zones[0].flow.referenceState = {CCgnsWriter::Array("Pressure", {2.0})};
    EXPECT_DOUBLE_EQ(GetCgnsReferenceState(m_files.Write("zone.cgns", {zoneOnly})).Get(State::Pressure), 2.0);
}

TEST_F(CgnsMetadataCacheTest, HistoriesBecomeTablesPaddedWithNaN)
{
    Base base = OneZoneBase();
    // The trailing blank in this name, like those in the zone name below, must be gone from the
    // column name and the title. The arrays differ in length, 3 and 5 values, so the table takes 5
    // rows.
    base.flow.historyArrays = {CCgnsWriter::Array("RSDMassRMS ", {1.0, 0.5, 0.25}),
                               CCgnsWriter::Array("CL", {0.1, 0.2, 0.3, 0.4, 0.5})};
    base.zones[0].name = "wing  ";
    base.zones[0].flow.historyArrays = {CCgnsWriter::Array("CD", {0.01})};
    Base flat = CCgnsWriter::MakeBase({CCgnsWriter::Lattice({2, 2, 2})});
    flat.name = "Flat";
    Array square = CCgnsWriter::Array("Table", {1, 2, 3, 4});
    // A 2 x 2 array is not one value per iteration. It is the only array of its base, so that base
    // yields no history and the count below stays at 2.
    square.dims = {2, 2};
    flat.flow.historyArrays = {square};
    const QString path = m_files.Write("history.cgns", {base, flat});

    const QVector<SCgnsConvergenceHistory> histories = GetCgnsConvergenceHistories(path);
    ASSERT_EQ(histories.size(), 2);
    const SCgnsConvergenceHistory &global = histories[0];
    EXPECT_EQ(global.GetTitle(), "GlobalConvergenceHistory");
    EXPECT_EQ(global.file, path);
    EXPECT_EQ(global.baseName, "Base");
    EXPECT_EQ(global.columnNames, QStringList({"Iteration", "RSDMassRMS", "CL"}));
    // Three columns for two arrays: the reader puts an iteration column in front, and all of them
    // start enabled.
    EXPECT_EQ(global.columnEnabled, QVector<bool>(3, true));
    ASSERT_EQ(global.rowCount, 5);
    EXPECT_EQ(global.Row(0), QVector<double>({1.0, 1.0, 0.1}));
    // Iterations count from 1 while rows count from 0, so row 2 is iteration 3, with the third
    // value of each array.
    EXPECT_EQ(global.Row(2), QVector<double>({3.0, 0.25, 0.3}));
    // Rows 3 and 4 lie past the three residuals. They are checked value by value because NaN is
    // not equal to itself, so comparing whole rows would fail.
    for (int r = 3; r < 5; ++r) {
        EXPECT_DOUBLE_EQ(global.Value(r, 0), r + 1.0);
        EXPECT_TRUE(std::isnan(global.Value(r, 1)));
        EXPECT_DOUBLE_EQ(global.Value(r, 2), 0.1 * (r + 1));
    }
    EXPECT_EQ(histories[1].GetTitle(), "ZoneConvergenceHistory [wing]");
    EXPECT_EQ(histories[1].zoneName, "wing");
    ASSERT_EQ(histories[1].rowCount, 1);
    EXPECT_EQ(histories[1].Row(0), QVector<double>({1.0, 0.01}));

    // With no base or zone name set, the title falls back to the bare word.
    SCgnsConvergenceHistory unnamed;
    EXPECT_EQ(unnamed.GetTitle(), "ConvergenceHistory");
}

// A history's arrays are asked of the memory budget together, before any
// is allocated: under a Memory Limit of 32 MB a history of 3 * 10^6 values
// in chunks never written is read, one of 2 * 10^6 more is left out, named
// with its size and the bound, and read once the limit is lifted.
TEST_F(CgnsMetadataCacheTest, AHistoryMemoryCannotHoldIsNamedAndLeftOut)
{
    CMemoryManager &memory = CMemoryManager::Instance();
    // Kept so that it can be put back at the end, as the manager is shared by the whole process.
    const qint64 limit = memory.GetMemoryLimit();
    memory.SetMemoryLimit(32 << 20);
    Base base = OneZoneBase();
    base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1}), CCgnsWriter::Array("CD", {0.2})};
    const QString path = m_files.Write("large.cgns", {base});
    // Raises the declared size to 3000000 values without writing them. At 8 bytes each they take
    // 24000000 of the 33554432 bytes allowed, so with the single value of CD the history still
    // fits.
    ASSERT_TRUE(CHostileCgnsFiles::DeclareData(path, "/Base/GlobalConvergenceHistory/CL", H5T_NATIVE_DOUBLE, 3000000));
    QStringList refusals;
    EXPECT_EQ(GetCgnsConvergenceHistories(path, &refusals).size(), 1);
    EXPECT_EQ(refusals.size(), 0);
    // Now CD needs 16000000 bytes, 15.3 MB, while CL leaves 33554432 - 24000000 = 9554432 bytes,
    // 9.1 MB. Each array would fit alone, but together they do not, so the whole history is left
    // out.
    ASSERT_TRUE(CHostileCgnsFiles::DeclareData(path, "/Base/GlobalConvergenceHistory/CD", H5T_NATIVE_DOUBLE, 2000000));
    // The file was changed under the same path, so this call has to read it again and not return
    // the table the first call found.
    const QVector<SCgnsConvergenceHistory> histories = GetCgnsConvergenceHistories(path, &refusals);
    EXPECT_TRUE(histories.isEmpty());
    EXPECT_EQ(refusals, QStringList({"The convergence history of base 'Base' in 'large.cgns' is not read: its array "
                                     "'CD' declares 2000000 values: they take 15.3 MB, more than the 9.1 MB the "
                                     "Memory Limit leaves"}));
    memory.SetMemoryLimit(0);
    // Emptied so that whatever the list holds afterwards comes from the next call alone.
    refusals.clear();
    // Nothing but the limit has changed since the refusal, so a history returned here shows that
    // the refusal was not cached as a lasting answer.
    const QVector<SCgnsConvergenceHistory> read = GetCgnsConvergenceHistories(path, &refusals);
    EXPECT_TRUE(refusals.isEmpty());
    ASSERT_EQ(read.size(), 1);
    EXPECT_EQ(read[0].rowCount, 3000000);
    // The last row that CD reaches. HDF5 gives its fill value, zero here, for chunks never
    // written, so both arrays read as 0.0 beside iteration 2000000.
    EXPECT_EQ(read[0].Row(1999999), QVector<double>({2000000.0, 0.0, 0.0}));
    EXPECT_DOUBLE_EQ(read[0].Value(2999999, 0), 3000000.0);
    // Index 2000000 is the first row past the end of CD, so it is padded with NaN although CL
    // still has a value there.
    EXPECT_TRUE(std::isnan(read[0].Value(2000000, 2)));
    memory.SetMemoryLimit(limit);
}

// What the read of a history asks of the memory budget, a double a value,
// stays within what such reads were measured to take:
// bench_LoadMemoryGrowthBench (2027-01-02, in a child process like the
// application's, ReadCgnsConvergenceHistories of a base whose history holds
// one array), of the whole at 10^6 and 10^7 values, resident and address
// space.
TEST(CgnsConvergenceHistoryCostTest, TheEstimateStaysWithinWhatHistoriesWereMeasuredToTake)
{
    // Each row holds the estimate, then the bytes per value measured as resident memory and as
    // address space. A double takes 8 bytes, which stays below even the smallest figure, 8.01.
    ExpectWithinMeasured({
        {"10^6 values", double(SCgnsConvergenceHistory::kBytesPerValue), 8.75, 8.11},
        {"10^7 values", double(SCgnsConvergenceHistory::kBytesPerValue), 8.07, 8.01},
    });
}

TEST_F(CgnsMetadataCacheTest, AnArrayTheFileCannotHoldIsSkipped)
{
    Base base = OneZoneBase();
    base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1, 0.2, 0.3}), CCgnsWriter::Array("Huge", {1.0})};
    const QString path = m_files.Write("huge.cgns", {base});
    // Only the declared size becomes 10^8 values; the data written for the array was a single one.
    ASSERT_TRUE(CCgnsNodeEditor::DeclareReals(path, "/Base/GlobalConvergenceHistory/Huge", {100000000LL}));
    const QVector<SCgnsConvergenceHistory> histories = GetCgnsConvergenceHistories(path);
    ASSERT_EQ(histories.size(), 1);
    EXPECT_EQ(histories[0].columnNames, QStringList({"Iteration", "CL"}));
    // The row count comes from the arrays that are kept, so the skipped one does not stretch the
    // table to its declared length.
    EXPECT_EQ(histories[0].rowCount, 3);
}

TEST_F(CgnsMetadataCacheTest, TheCacheReadsAFileOnlyWhenItMust)
{
    Base base = WithReference({CCgnsWriter::Array("Mach", {0.5})});
    base.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1, 0.2})};
    // Two files of the same content, so that each order of asking starts with a file the cache has
    // not seen.
    const QString stateFirst = m_files.Write("state-first.cgns", {base});
    const QString historiesFirst = m_files.Write("histories-first.cgns", {base});

    qint64 opens = CCgnsFile::OpenCount();
    EXPECT_DOUBLE_EQ(GetCgnsReferenceState(stateFirst).Get(State::Mach), 0.5);
    EXPECT_EQ(GetCgnsConvergenceHistories(stateFirst).size(), 1);
    EXPECT_EQ(GetCgnsConvergenceHistories(stateFirst).size(), 1);
    // The state takes one open and leaves the histories unread, the first request for them takes a
    // second, and the repeated request is answered from the cache: 1 + 1 + 0 = 2.
    EXPECT_EQ(CCgnsFile::OpenCount() - opens, 2);

    opens = CCgnsFile::OpenCount();
    EXPECT_EQ(GetCgnsConvergenceHistories(historiesFirst).size(), 1);
    EXPECT_DOUBLE_EQ(GetCgnsReferenceState(historiesFirst).Get(State::Mach), 0.5);
    // In the other order one open is enough, because reading the histories brings the reference
    // state along.
    EXPECT_EQ(CCgnsFile::OpenCount() - opens, 1);

    // A file without histories is not read again for them.
    const QString plain = m_files.Write("plain.cgns", {OneZoneBase()});
    opens = CCgnsFile::OpenCount();
    GetCgnsReferenceState(plain);
    EXPECT_TRUE(GetCgnsConvergenceHistories(plain).isEmpty());
    EXPECT_EQ(CCgnsFile::OpenCount() - opens, 1);

    // A rewritten file is read again.
    m_files.Write("state-first.cgns", {WithReference({CCgnsWriter::Array("Mach", {0.8})})});
    QFile rewritten(stateFirst);
    ASSERT_TRUE(rewritten.open(QIODevice::ReadWrite));
    // Moves the modification time 10 seconds ahead, since a rewrite this soon after the first
    // could carry the same time on a file system with coarse time stamps. Qt sets the time only on
    // an open file, hence the open before it.
    ASSERT_TRUE(rewritten.setFileTime(QDateTime::currentDateTime().addSecs(10), QFileDevice::FileModificationTime));
    rewritten.close();
    EXPECT_DOUBLE_EQ(GetCgnsReferenceState(stateFirst).Get(State::Mach), 0.8);

    // A file that does not open gives an empty entry and is tried again.
    const QString broken = m_files.WriteBytes("broken.cgns", "not a CGNS file");
    opens = CCgnsFile::OpenCount();
    EXPECT_FALSE(GetCgnsMetadata(broken, true).referenceState.HasAnyValue());
    EXPECT_TRUE(GetCgnsConvergenceHistories(broken).isEmpty());
    // Both calls try the file, yet the difference is 0: an open that fails is not counted.
    EXPECT_EQ(CCgnsFile::OpenCount() - opens, 0);
}

TEST_F(CgnsMetadataCacheTest, AnOpenFilePrimesTheCache)
{
    const QString path = m_files.Write("primed.cgns", {WithReference({CCgnsWriter::Array("Pressure", {7.0})})});
    {
        // The block closes the file before the count is taken below, so the requests that follow
        // have only the primed entry to draw on.
        CCgnsFile file;
        ASSERT_TRUE(file.Open(path));
        PrimeCgnsMetadataCache(file, path);
    }
    const qint64 opens = CCgnsFile::OpenCount();
    EXPECT_DOUBLE_EQ(GetCgnsReferenceState(path).Get(State::Pressure), 7.0);
    // Priming also records that there are no histories; otherwise this request would open the file
    // and raise the count.
    EXPECT_TRUE(GetCgnsConvergenceHistories(path).isEmpty());
    EXPECT_EQ(CCgnsFile::OpenCount(), opens);
}

TEST_F(CgnsMetadataCacheTest, FoldersAreSearchedFileByFileDepthFirst)
{
    const QDir root(m_files.Path(QString()));
    ASSERT_TRUE(root.mkpath("b/inner"));
    ASSERT_TRUE(root.mkpath("a"));
    // Written before A.cgns, so the expected order cannot simply be the order of creation. The
    // upper-case extension must be found too, and notes.txt must be left out.
    m_files.Write("B.CGNS", {OneZoneBase()});
    m_files.Write("A.cgns", {OneZoneBase()});
    m_files.WriteBytes("notes.txt", "text");
    Base history = OneZoneBase();
    history.flow.historyArrays = {CCgnsWriter::Array("CL", {0.1})};
    m_files.Write("a/first.cgns", {history});
    m_files.Write("b/inner/deep.cgns", {WithReference({CCgnsWriter::Array("Density", {1.2})})});
    m_files.Write("b/second.cgns", {OneZoneBase()});

    // The files of a folder come before those of its subfolders: b/second.cgns precedes
    // b/inner/deep.cgns, although "inner" sorts before "second".
    const QStringList expected = {root.absoluteFilePath("A.cgns"), root.absoluteFilePath("B.CGNS"),
                                  root.absoluteFilePath("a/first.cgns"), root.absoluteFilePath("b/second.cgns"),
                                  root.absoluteFilePath("b/inner/deep.cgns")};
    EXPECT_EQ(ListCgnsFiles(root.path()), expected);
    EXPECT_EQ(FindFirstCgnsFile(root.path()), expected[0]);
    // The folder does not exist, which gives an empty path.
    EXPECT_TRUE(FindFirstCgnsFile(root.absoluteFilePath("a/none")).isEmpty());
    // The density is in the last of the five files, so the search has to pass over four files
    // without reference values.
    EXPECT_DOUBLE_EQ(FindCgnsReferenceState(root.path()).Get(State::Density), 1.2);
    const QVector<SCgnsConvergenceHistory> histories = FindCgnsConvergenceHistories(root.path());
    ASSERT_EQ(histories.size(), 1);
    EXPECT_EQ(histories[0].file, expected[2]);
    // The only file in this folder has a history but no reference values, so the state stays
    // empty.
    EXPECT_FALSE(FindCgnsReferenceState(root.absoluteFilePath("a")).HasAnyValue());
}

TEST_F(CgnsMetadataCacheTest, TheFirstZoneTellsWhetherAFileIsStructured)
{
    // Four nodes and one element on them; the section of elements sets this zone apart from the
    // structured lattice.
    Zone unstructured;
    unstructured.nodes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    unstructured.sections = {CCgnsWriter::SSection{"Cells", 10, 1, {1, 2, 3, 4}}};
    struct SCase
    {
        const char *name;
        std::vector<Base> bases;
        bool structured;
        // Tells a false answer for an unstructured zone from a false answer because there was no
        // zone to look at.
        bool found;
    };
    const SCase cases[] = {
        {"structured", {OneZoneBase()}, true, true},
        {"unstructured first", {CCgnsWriter::MakeBase({unstructured, CCgnsWriter::Lattice({2, 2, 2})})}, false, true},
        {"no zone", {CCgnsWriter::MakeBase({})}, false, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        // Starts as the opposite of what is expected, so a call that leaves the flag untouched
        // fails the check.
        bool found = !c.found;
        EXPECT_EQ(IsStructuredCgnsFile(m_files.Write(QString::fromLatin1(c.name) + ".cgns", c.bases), &found),
                  c.structured);
        EXPECT_EQ(found, c.found);
    }
    // Starts as true for the same reason: a file that is missing must set it to false.
    bool found = true;
    EXPECT_FALSE(IsStructuredCgnsFile(m_files.Path("missing.cgns"), &found));
    EXPECT_FALSE(found);
}

} // namespace
