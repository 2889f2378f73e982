// The restart files' records read back whole, and refused whole when cut,
// padded or inconsistent.
#include "gui/mainwindow/CPaneLayoutRecord.h"
#include "gui/mainwindow/CRestartFileReader.h"
#include "gui/mainwindow/CRestartFileWriter.h"

#include "foundation/geometry/SViewCamera.h"

#include <QDataStream>

#include <gtest/gtest.h>

#include <functional>

namespace
{
using Result_e = CRestartFileReader::Result_e;

// Camera bytes that differ with the centre: 1.0 gives (1, -1) and 2.0 gives (2, -2), so two pane
// states that change places on the way through a file no longer compare equal.
QByteArray ViewState(double centre)
{
    SViewCamera camera;
    camera.Reset();
    camera.viewCenter = QPointF(centre, -centre);
    return SViewCamera::WriteViewState(camera, DVector3D{1.0, 2.0, 3.0});
}

// A node that holds a pane and no children. It has one size for its one pane, as a split has two
// sizes for its two children.
SPaneLayoutNode Leaf(const SPaneEntry &pane)
{
    SPaneLayoutNode node;
    node.sizes = {300};
    node.panes = {pane};
    return node;
}

// A node that holds two nodes and no pane of its own. Nesting calls of this over Leaf builds a
// whole layout tree.
SPaneLayoutNode Split(Qt::Orientation orientation, const SPaneLayoutNode &first, const SPaneLayoutNode &second)
{
    SPaneLayoutNode node;
    node.orientation = orientation;
    node.sizes = {200, 100};
    node.children = {first, second};
    return node;
}

// Two 3D panes of view 1 (an instance split) beside an analysis pane over a
// 3D pane of view 4.
SCompleteRestart SampleRestart()
{
    // The parts agree with one another, and the damage cases below rely on it. The pane ids 1 to 4
    // lie below the next id 5, the three panes of kind 0 have three camera states, and the one
    // pane of kind 2 has one item key.
    SCompleteRestart restart;
    restart.filterState = "filters";
    restart.itemState = "items";
    restart.nextPaneId = 5;
    restart.layout = Split(Qt::Horizontal, Split(Qt::Vertical, Leaf({0, 1, 1, 1}), Leaf({0, 2, 1, 1})),
                           Split(Qt::Vertical, Leaf({2, 3, 2, 9}), Leaf({0, 4, 4, 2})));
    // View 1 has two panes in the tree but stands here once, and the ids follow the order in which
    // the tree first meets them. The analysis pane's view id 2 is not listed, as only 3D panes
    // count here.
    restart.viewIds = {1, 4};
    // One list for each view id, in the same order: view 1 holds two simulations and view 4 holds
    // none. The empty display state and the empty list check that nothing is lost or shifted where
    // a part has no content.
    restart.viewSimulations = {{{42, "wing", "shown"}, {7, "tail", QByteArray()}}, {}};
    restart.paneStates = {ViewState(1.0), ViewState(2.0), ViewState(3.0)};
    restart.analysisItemKeys = {"chart"};
    return restart;
}

// Walks both trees in step and compares node by node. The child counts are asserted before the
// loop indexes both lists; a mismatch ends this call only, so the callers above go on with their
// remaining children.
void ExpectSameTree(const SPaneLayoutNode &read, const SPaneLayoutNode &written)
{
    EXPECT_EQ(read.orientation, written.orientation);
    EXPECT_EQ(read.sizes, written.sizes);
    EXPECT_EQ(read.panes, written.panes);
    ASSERT_EQ(read.children.size(), written.children.size());
    for (int n = 0; n < read.children.size(); ++n)
        ExpectSameTree(read.children.at(n), written.children.at(n));
}

// Builds a layout record by hand, without the writer, so that the tests can fix the byte format
// and also make records the writer would not produce. The orientation takes bytes 0 to 7, the
// number of sizes bytes 8 to 11, then come four bytes for each size, eight for the child count and
// whatever the callback writes. The child count is not checked against the callback.
QByteArray LayoutBytes(qint64 orientation, const QVector<qint32> &sizes, qint64 childCount,
                       const std::function<void(QDataStream &)> &children)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << orientation << qint32(sizes.size());
    for (qint32 size : sizes)
        stream << size;
    stream << childCount;
    children(stream);
    return bytes;
}
} // namespace

// Fixes the exact bytes, which a round trip alone would not: a writer and reader changed together
// would still agree with each other but not with files already saved. The node's orientation is
// left at its default, which has to come out as 1, the value of Qt::Horizontal.
TEST(RestartFileRecordsTest, AFreshPaneWritesOneSplitterWithItsPaneEntry)
{
    const QByteArray expected = LayoutBytes(1, {640}, 1, [](QDataStream &s) { s << qint64(0) << qint64(1)
                                                                                 << qint64(1) << qint64(1); });
    SPaneLayoutNode node;
    node.sizes = {640};
    node.panes = {{0, 1, 1, 1}};
    EXPECT_EQ(CPaneLayoutRecord::Write(node), expected);
}

// A round trip through writer and reader. The list sizes are asserted before the elements are
// indexed, so a short list fails the test instead of running past its end.
TEST(RestartFileRecordsTest, ACompleteFileReadsBackItsTreeViewsAndPanes)
{
    const SCompleteRestart written = SampleRestart();
    SCompleteRestart read;
    ASSERT_EQ(CRestartFileReader::ReadCompleteRestart(CRestartFileWriter::WriteCompleteRestart(written), read),
              Result_e::Read);
    EXPECT_EQ(read.filterState, written.filterState);
    EXPECT_EQ(read.itemState, written.itemState);
    EXPECT_EQ(read.nextPaneId, 5);
    ExpectSameTree(read.layout, written.layout);
    EXPECT_EQ(read.viewIds, written.viewIds);
    ASSERT_EQ(read.viewSimulations.size(), 2);
    ASSERT_EQ(read.viewSimulations.at(0).size(), 2);
    EXPECT_EQ(read.viewSimulations.at(0).at(0).restartData, "wing");
    EXPECT_EQ(read.viewSimulations.at(0).at(0).displayState, "shown");
    // The second entry is checked too, since a wrong length in the first would shift what is read
    // after it.
    EXPECT_EQ(read.viewSimulations.at(0).at(1).moduleType, 7);
    EXPECT_TRUE(read.viewSimulations.at(1).isEmpty());
    EXPECT_EQ(read.paneStates, written.paneStates);
    EXPECT_EQ(read.analysisItemKeys, written.analysisItemKeys);
}

// Every cut, from the empty file to one byte short, and one byte more are
// refused, and the record given keeps what it held.
TEST(RestartFileRecordsTest, ARestartFileCutOrPaddedAnywhereIsRefused)
{
    // Fields with content, so that the cuts below also fall inside the data and not just between
    // the parts.
    SSimulationRestart simulation;
    simulation.moduleType = 42;
    simulation.restartData = "wing";
    simulation.displayState = "shown";
    simulation.viewState = ViewState(1.0);
    const QByteArray simulationFile = CRestartFileWriter::WriteSimulationRestart(simulation);
    const QByteArray completeFile = CRestartFileWriter::WriteCompleteRestart(SampleRestart());
    for (const QByteArray &file : {simulationFile, completeFile}) {
        // Tells which reader the file belongs to; the other record stays unread in that pass and
        // keeps its -5.
        const bool complete = file == completeFile;
        // Runs one past the file's size. For a file of 100 bytes, the lengths 0 to 99 are cuts,
        // 100 is the whole file and is skipped, and 101 stands for the file with one zero byte
        // added.
        for (int length = 0; length <= file.size() + 1; ++length) {
            if (length == file.size())
                continue;
            const QByteArray damaged = length < file.size() ? file.left(length) : file + '\0';
            // Made anew for each damaged file and marked with -5, a value the files do not hold,
            // so that a reader that fills in the record before it has accepted the whole file is
            // caught.
            SSimulationRestart simulationRead;
            simulationRead.moduleType = -5;
            SCompleteRestart completeRead;
            completeRead.nextPaneId = -5;
            const Result_e result = complete ? CRestartFileReader::ReadCompleteRestart(damaged, completeRead)
                                             : CRestartFileReader::ReadSimulationRestart(damaged, simulationRead);
            EXPECT_EQ(result, Result_e::Damaged) << (complete ? "complete " : "simulation ") << length;
            EXPECT_EQ(simulationRead.moduleType, -5);
            EXPECT_EQ(completeRead.nextPaneId, -5);
        }
    }
}

// Version 1.7 still reads while 2.0 is told apart from damage by a result of its own. NaN needs
// its own case because it compares false with every number, so a test against an upper bound alone
// would let it pass as readable.
TEST(RestartFileRecordsTest, ANewerVersionIsSkippedAndAVersionThatIsNoNumberRefused)
{
    const struct
    {
        double version;
        Result_e result;
    } cases[] = {{2.0, Result_e::Newer}, {1.7, Result_e::Read}, {1.0, Result_e::Read},
                 {std::nan(""), Result_e::Damaged}};
    for (const auto &c : cases) {
        SCompleteRestart complete = SampleRestart();
        complete.version = c.version;
        SSimulationRestart simulation;
        simulation.version = c.version;
        // The other fields keep their defaults, but the camera state is given real bytes, since
        // the 1.0 and 1.7 cases expect the record to be read.
        simulation.viewState = ViewState(1.0);
        SCompleteRestart completeRead;
        SSimulationRestart simulationRead;
        EXPECT_EQ(CRestartFileReader::ReadCompleteRestart(CRestartFileWriter::WriteCompleteRestart(complete),
                                                          completeRead),
                  c.result)
            << c.version;
        EXPECT_EQ(CRestartFileReader::ReadSimulationRestart(CRestartFileWriter::WriteSimulationRestart(simulation),
                                                            simulationRead),
                  c.result)
            << c.version;
    }
}

// Each case starts from a file that reads and breaks one agreement between its parts. The records
// themselves stay well formed, so a reader that checks the parts one by one without comparing them
// would accept most of these.
TEST(RestartFileRecordsTest, AFileWhosePartsDisagreeIsRefused)
{
    const struct
    {
        const char *name;
        // Changes the sample in place. Setting the next pane id to 4, for example, clashes with
        // the tree, which already holds a pane 4: a pane made after the restart would get an id in
        // use.
        std::function<void(SCompleteRestart &)> damage;
    } cases[] = {
        {"two panes share a pane id",
         [](SCompleteRestart &r) { r.layout.children[1].children[0].panes[0].paneId = 1; }},
        {"a pane id not below the next one", [](SCompleteRestart &r) { r.nextPaneId = 4; }},
        {"a pane id of 0", [](SCompleteRestart &r) { r.layout.children[0].children[0].panes[0].paneId = 0; }},
        {"a 3D pane of view 0", [](SCompleteRestart &r) { r.layout.children[1].children[1].panes[0].viewId = 0; }},
        {"no 3D pane",
         [](SCompleteRestart &r) {
             // The views and camera states go with the 3D panes, while the item key stays for the
             // one analysis pane. The lists therefore still match the layout, and the lack of a 3D
             // pane is the sole reason to refuse it.
             r.layout = Leaf({2, 1, 1, 9});
             r.viewIds.clear();
             r.viewSimulations.clear();
             r.paneStates.clear();
         }},
        {"view ids out of tree order",
         [](SCompleteRestart &r) {
             // The simulations are swapped along with the ids, so both lists still match each
             // other; just the order differs from the tree, which meets view 1 before view 4.
             r.viewIds = {4, 1};
             std::swap(r.viewSimulations[0], r.viewSimulations[1]);
         }},
        {"a view id without a pane",
         [](SCompleteRestart &r) {
             // An empty simulation list goes with the extra id to keep both lists three long, so
             // that the refusal comes from view 6 having no pane and not from a difference in
             // length.
             r.viewIds.append(6);
             r.viewSimulations.append(QVector<SViewSimulation>());
         }},
        {"one pane state less", [](SCompleteRestart &r) { r.paneStates.removeLast(); }},
        {"one item key more", [](SCompleteRestart &r) { r.analysisItemKeys.append("table"); }},
        {"a pane state that is no camera", [](SCompleteRestart &r) { r.paneStates[1] = "camera"; }},
    };
    for (const auto &c : cases) {
        // A fresh sample for each case, so that the damage does not add up.
        SCompleteRestart restart = SampleRestart();
        c.damage(restart);
        SCompleteRestart read;
        EXPECT_EQ(CRestartFileReader::ReadCompleteRestart(CRestartFileWriter::WriteCompleteRestart(restart), read),
                  Result_e::Damaged)
            << c.name;
    }
}

TEST(RestartFileRecordsTest, ALayoutRecordOfAnUnknownShapeIsRefused)
{
    // Returns a callback that writes one pane entry of four 64-bit numbers, the kind first. The
    // kind is captured by value because the callback runs after this lambda has returned.
    const auto pane = [](qint64 kind) {
        return [kind](QDataStream &s) { s << kind << qint64(1) << qint64(1) << qint64(1); };
    };
    // Serves as a case of its own and as the nested child of others. A byte array streamed into a
    // QDataStream carries its length in front, which is how a nested record is marked off from the
    // next.
    const QByteArray leaf = LayoutBytes(1, {10}, 1, pane(0));
    const struct
    {
        const char *name;
        QByteArray record;
        bool read;
    } cases[] = {
        {"a leaf", leaf, true},
        {"a vertical leaf", LayoutBytes(2, {10}, 1, pane(0)), true},
        {"orientation 0", LayoutBytes(0, {10}, 1, pane(0)), false},
        {"orientation 3", LayoutBytes(3, {10}, 1, pane(0)), false},
        {"a pane of kind 1", LayoutBytes(1, {10}, 1, pane(1)), false},
        {"no child", LayoutBytes(1, {}, 0, [](QDataStream &) {}), false},
        {"three children",
         LayoutBytes(1, {10, 10, 10}, 3, [&leaf](QDataStream &s) { s << leaf << leaf << leaf; }), false},
        {"a size count past the end", LayoutBytes(1, {}, 1, pane(0)).replace(8, 4, QByteArray("\x7f\0\0\0", 4)),
         false},
        {"a nested record that is cut",
         LayoutBytes(1, {10, 10}, 2, [&leaf](QDataStream &s) { s << leaf << leaf.left(leaf.size() - 1); }), false},
    };
    // In the last case the length prefix is that of the shortened child, so the outer record is
    // sound and the fault has to be found inside the child. The count case overwrites bytes 8 to
    // 11 with 0x7f000000, over two thousand million sizes in a record of a few dozen bytes.
    for (const auto &c : cases) {
        SPaneLayoutNode node;
        EXPECT_EQ(CPaneLayoutRecord::Read(c.record, node), c.read) << c.name;
    }
}

// Checks both sides of the limit, so that a limit moved by one in either direction fails.
TEST(RestartFileRecordsTest, ALayoutNestedBeyondTheLimitIsRefused)
{
    SPaneLayoutNode node = Leaf({0, 1, 1, 1});
    // Each pass puts the tree so far under a new split as its first child, which adds one level.
    // After the loop the first leaf has kMaxDepth splits above it, and that many must still read.
    for (int depth = 0; depth < CPaneLayoutRecord::kMaxDepth; ++depth)
        node = Split(Qt::Horizontal, node, Leaf({0, 2 + depth, 1, 1}));
    SPaneLayoutNode read;
    EXPECT_TRUE(CPaneLayoutRecord::Read(CPaneLayoutRecord::Write(node), read));
    // One split more than the limit.
    node = Split(Qt::Horizontal, node, Leaf({0, 99, 1, 1}));
    EXPECT_FALSE(CPaneLayoutRecord::Read(CPaneLayoutRecord::Write(node), read));
}

// A refused record must leave the caller's list as it was, and an accepted one must replace it.
TEST(RestartFileRecordsTest, AViewSimulationsRecordWithMoreEntriesThanBytesIsRefusedUnchanged)
{
    const QByteArray record = CRestartFileWriter::WriteViewSimulations({{42, "wing", "shown"}});
    QByteArray inflated = record;
    // Overwrites the leading 64-bit entry count, stored with the high byte first, with 0x10000000,
    // or 268435456, while the bytes of one entry follow. The length 8 is passed because the zero
    // bytes would otherwise end the string at once.
    inflated.replace(0, 8, QByteArray("\0\0\0\0\x10\0\0\0", 8));
    QVector<SViewSimulation> simulations{{1, "kept", "kept"}};
    EXPECT_FALSE(CRestartFileReader::ReadViewSimulations(inflated, simulations));
    EXPECT_FALSE(CRestartFileReader::ReadViewSimulations(record.left(record.size() - 1), simulations));
    ASSERT_EQ(simulations.size(), 1);
    EXPECT_EQ(simulations.first().restartData, "kept");
    EXPECT_TRUE(CRestartFileReader::ReadViewSimulations(record, simulations));
    // The entry read stands first, so the earlier "kept" was replaced and not added to.
    EXPECT_EQ(simulations.first().restartData, "wing");
}

// Any one byte changed: the file is refused or what was read writes back to
// exactly the changed bytes.
TEST(RestartFileRecordsTest, AFileWithAnyByteChangedIsRefusedOrReadsBackToTheSameBytes)
{
    // Holds the reader to one meaning for each file it accepts: a byte it ignored or corrected
    // would not come back the same when written, and the comparison would fail.
    const QByteArray file = CRestartFileWriter::WriteCompleteRestart(SampleRestart());
    int read = 0;
    for (int position = 0; position < file.size(); ++position) {
        // Flips the lowest bit, the highest bit and then all eight: a byte 0x05 becomes 0x04, 0x85
        // and 0xfa. This reaches small counts, signs and large lengths alike.
        for (const char flip : {'\x01', '\x80', '\xff'}) {
            QByteArray changed = file;
            // The exclusive or works on int, so the result is cast back to char.
            changed[position] = char(changed[position] ^ flip);
            SCompleteRestart restart;
            if (CRestartFileReader::ReadCompleteRestart(changed, restart) != Result_e::Read)
                continue;
            ++read;
            EXPECT_EQ(CRestartFileWriter::WriteCompleteRestart(restart), changed) << position;
        }
    }
    // Were each change refused, the comparison in the loop would never run and the test would pass
    // without having checked it.
    EXPECT_GT(read, 0); // changes inside sizes, states and keys still read
}
