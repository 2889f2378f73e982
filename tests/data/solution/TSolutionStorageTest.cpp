/*
 * Writes small PLOT3D files, opens one variable of one block through each of the four storage
 * classes and checks what the reads return. Init only records where the values are; the first
 * value read loads them, and the array getters and byte counts show whether that has happened.
 * From there the tests follow a storage through clamped reads, ranges, node searches, eviction by
 * the shared memory manager, refused loads and eight readers at once. Block and variable numbers
 * given to Init count from 0, node indices from 1 or from the origin given.
 */
#include "data/memory/CMemoryManager.h"
#include "data/solution/CSolutionByteDoublePrecision.h"
#include "data/solution/CSolutionByteSinglePrecision.h"
#include "io/detection/SolutionFileDetection.h"
#include "support/CapturedMessages.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

namespace {

using Options = CPlot3DWriter::SOptions;

// A double whose bits are the given word, and a float likewise.
double DoubleOfWord(quint64 word)
{
    // Copying the bytes keeps the bit pattern, whereas a cast would convert the number: word 3
    // must become the double with bits 3, not 3.0.
    double value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

float FloatOfWord(quint32 word)
{
    float value;
    std::memcpy(&value, &word, sizeof(value));
    return value;
}

Options FunctionFile(bool doublePrecision)
{
    Options options;
    options.kind = CPlot3DWriter::KindFunction;
    options.doublePrecision = doublePrecision;
    return options;
}

// A block whose variable 0 holds the given values in linear order.
SPlot3DTestBlock BlockOf(const IVector3D &dims, const std::vector<double> &values)
{
    SPlot3DTestBlock block;
    block.dims = dims;
    block.arrays = {values};
    return block;
}

// Gives first, first + 1 and so on, so with the default start the value at linear index n is n +
// 1. A wrong value in a failed check then tells which index was really read.
std::vector<double> Counting(qint64 count, double first = 1.0)
{
    std::vector<double> values;
    for (qint64 n = 0; n < count; ++n)
        values.push_back(first + static_cast<double>(n));
    return values;
}

class SolutionStorageTest : public ::testing::Test
{
protected:
    // The manager is one instance for the whole process, so a limit set in one test would
    // otherwise still hold in the next.
    void TearDown() override { CMemoryManager::Instance().SetMemoryLimit(0); }

    // Checks that the file just written is recognised, so a writer problem shows here and not as a
    // puzzling load failure later. The check is a non-fatal EXPECT because gtest's ASSERT macros
    // need a function returning void.
    QString Write(const QString &name, const Options &options, const std::vector<SPlot3DTestBlock> &blocks)
    {
        const QString path = m_files.Write(name, options, blocks);
        EXPECT_NE(DetectSolutionFileType(path), 0u) << name.toStdString();
        return path;
    }

    // Leaves the storage unloaded: nothing is read from the file until a value is asked for, which
    // several tests rely on to check the state before a load.
    template <typename Storage>
    static std::unique_ptr<Storage> Open(const QString &path, qint64 block, qint64 variable, const IVector3D &dims,
                                         const IVector3D &origin = IVector3D{1, 1, 1})
    {
        auto storage = std::make_unique<Storage>();
        storage->Init(path, block, variable, dims, origin);
        return storage;
    }

    CPlot3DTestDir m_files;
};

TEST_F(SolutionStorageTest, LoadsOneVariableOfOneBlockOfAQFileOnFirstAccess)
{
    Options options;
    options.kind = CPlot3DWriter::KindQ;
    // The blocks differ in size, 12 and 24 nodes, so reading block 1 correctly means skipping
    // exactly block 0 and not a multiple of the wanted block's size.
    const std::vector<IVector3D> dims = {{3, 2, 2}, {4, 3, 2}};
    const QString path = Write(QStringLiteral("flow.q"), options, CPlot3DWriter::MakeBlocks(dims, options));
    auto storage = Open<CSolutionDoublePrecision>(path, 1, 3, dims[1]);
    EXPECT_EQ(storage->GetLoadedBytes(), 0);
    // The required size is known from the dims alone: 4 x 3 x 2 = 24 doubles, 192 bytes. Asking
    // for it, or for the array, must not start a load.
    EXPECT_EQ(storage->GetRequiredBytes(), 24 * 8);
    EXPECT_EQ(storage->GetValueArray(), nullptr);

    EXPECT_EQ(storage->GetValue(5), CPlot3DWriter::Value(1, 3, 5));
    EXPECT_EQ(storage->GetLoadedBytes(), 24 * 8);
    for (qint64 n = 0; n < 24; ++n)
        EXPECT_EQ(storage->GetValue(n), CPlot3DWriter::Value(1, 3, n));
    // Node (4, 3, 2) is the last one: 3 + 2 * 4 + 1 * 12 = 23, with i running fastest.
    EXPECT_EQ(storage->GetValueAt(4, 3, 2), CPlot3DWriter::Value(1, 3, 23));
    // A scalar read as a vector gives the value in all three components.
    EXPECT_EQ(storage->GetVectorAtIJK({2, 1, 1}), (DVector3D{1, 1, 1} * CPlot3DWriter::Value(1, 3, 1)));
    DVector3D into;
    // Returns the scalar and also fills the vector. Node (1, 2, 1) is one row of 4 further, so
    // index 4.
    EXPECT_EQ(storage->GetVectorAtInto(1, 2, 1, into), CPlot3DWriter::Value(1, 3, 4));
    EXPECT_EQ(into.z, CPlot3DWriter::Value(1, 3, 4));
}

TEST_F(SolutionStorageTest, EachClassReadsItsWords)
{
    // written is the number put in the file, value what a read must return for it and integer what
    // the integer read must return. They differ for the integer classes, which take the stored
    // bits as an integer.
    struct SCase
    {
        const char *name;
        bool doubleFile;
        double written;
        std::function<std::unique_ptr<CSolution>()> make;
        qint32 precision;
        double value;
        qint64 integer;
    };
    // The integer cases write numbers whose bits are the wanted integer. The 64-bit word is 2 to
    // the power 40, 1099511627776, which would be lost if it passed through 32 bits. For the plain
    // classes the integer read drops the fraction: 2.5 gives 2 and 0.1 gives 0.
    const SCase cases[] = {
        {"single", false, 2.5, [] { return std::make_unique<CSolutionSinglePrecision>(); }, 0, 2.5, 2},
        {"double", true, 0.1, [] { return std::make_unique<CSolutionDoublePrecision>(); }, 1, 0.1, 0},
        {"integer single", false, double(FloatOfWord(3)),
         [] { return std::make_unique<CSolutionByteSinglePrecision>(); }, 0, 3.0, 3},
        {"integer double", true, DoubleOfWord(0x10000000000ull),
         [] { return std::make_unique<CSolutionByteDoublePrecision>(); }, 1, 1099511627776.0, 1099511627776},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = Write(QString::fromLatin1(c.name) + QStringLiteral(".fun"), FunctionFile(c.doubleFile),
                                   {BlockOf({2, 1, 1}, {c.written, c.written})});
        std::unique_ptr<CSolution> storage = c.make();
        storage->Init(path, 0, 0, {2, 1, 1}, {1, 1, 1});
        EXPECT_EQ(storage->GetPrecision(), c.precision);
        // This read does the load. It has to come before the array checks below, since the arrays
        // are null until values are loaded.
        EXPECT_EQ(storage->GetValue(1), c.value);
        EXPECT_EQ(storage->GetValueAtIJK({1, 1, 1}), c.value);
        EXPECT_EQ(storage->GetIntegerValueAtIJK({2, 1, 1}), c.integer);
        // The arrays handed out hold the file's words unchanged.
        if (c.precision == 0) {
            EXPECT_EQ(storage->GetFloatValues()[0], static_cast<float>(c.written));
        } else {
            EXPECT_EQ(storage->GetValueArray()[0], c.written);
        }
    }
}

TEST_F(SolutionStorageTest, OutOfRangeIndicesAreClampedIntoTheWindow)
{
    const QString path = Write(QStringLiteral("cube.fun"), FunctionFile(true), {BlockOf({2, 2, 2}, Counting(8))});
    auto storage = Open<CSolutionDoublePrecision>(path, 0, 0, {2, 2, 2});
    struct SCase
    {
        const char *call;
        std::function<double()> read;
        double value;
    };
    // Node reads past the end give the last value: (3, 2, 2) is index 2 + 2 + 4 = 8 and returns
    // 8.0. Linear reads past the end are expected to give 7.0, the value at index 6. Below the
    // start both give the first value; (0, 0, 0) is index -1 - 2 - 4 = -7.
    const SCase cases[] = {
        // Only the linear index is tested: (3, 1, 1) is linear index 2, node (1, 2, 1).
        {"at (3, 1, 1)", [&] { return storage->GetValueAt(3, 1, 1); }, 3.0},
        {"at (3, 2, 2)", [&] { return storage->GetValueAt(3, 2, 2); }, 8.0},
        {"at (0, 0, 0)", [&] { return storage->GetValueAtIJK({0, 0, 0}); }, 1.0},
        {"linear 8", [&] { return storage->GetValue(8); }, 7.0},
        {"linear -1", [&] { return storage->GetValue(-1); }, 1.0},
        {"linear 1000", [&] { return storage->GetValue(1000); }, 7.0},
    };
    for (const SCase &c : cases)
        EXPECT_EQ(c.read(), c.value) << c.call;
}

TEST_F(SolutionStorageTest, AWindowOutgrownBySmallerDimsReadsNothingOutside)
{
    const QString path = Write(QStringLiteral("shrink.fun"), FunctionFile(true), {BlockOf({2, 2, 2}, Counting(8))});
    auto storage = Open<CSolutionDoublePrecision>(path, 0, 0, {2, 2, 2});
    // Loads the 8 values under the old dims, so that the next call changes the dims of a storage
    // already filled.
    ASSERT_EQ(storage->GetValue(0), 1.0);
    storage->SetNodeDims({4, 4, 4});
    // With dims of 4 x 4 x 4 this node is index 1 + 4 + 16 = 21, inside the new window but beyond
    // the 8 loaded values. Such a read must give 0.0 and not touch memory past the array; index 0
    // still reads its own value.
    EXPECT_EQ(storage->GetValueAt(2, 2, 2), 0.0);
    EXPECT_EQ(storage->GetValue(100), 0.0);
    EXPECT_EQ(storage->GetValueAt(1, 1, 1), 1.0);
}

TEST_F(SolutionStorageTest, DoubleRangeIsRoundedToSinglePrecision)
{
    const QString path = Write(QStringLiteral("tenth.fun"), FunctionFile(true), {BlockOf({2, 1, 1}, {0.1, 0.3})});
    auto storage = Open<CSolutionDoublePrecision>(path, 0, 0, {2, 1, 1});
    const SolutionRange range = storage->GetValueRange(0, true);
    // The range is rounded to float and widened again, about 0.10000000149 for 0.1, while the
    // value itself stays the exact double. Code that compares values with the range has to allow
    // for this.
    EXPECT_EQ(range.first, static_cast<double>(0.1f));
    EXPECT_EQ(range.second, static_cast<double>(0.3f));
    EXPECT_EQ(storage->GetValue(0), 0.1);
    // A scalar has one range, returned for components 1 and 2 as well.
    for (int c = 1; c < 3; ++c)
        EXPECT_EQ(storage->GetValueRange(c, false), range);
}

TEST_F(SolutionStorageTest, RangeLocationsAreTheFirstExtremesAsNodes)
{
    // Block 3 x 2 x 2 at origin (2, 3, 4); minima at indices 4 and 7, maxima at 9 and 11.
    std::vector<double> values = {5, 5, 5, 5, 1, 5, 5, 1, 5, 9, 5, 9};
    const QString path = Write(QStringLiteral("ties.fun"), FunctionFile(false), {BlockOf({3, 2, 2}, values)});
    auto storage = Open<CSolutionSinglePrecision>(path, 0, 0, {3, 2, 2}, {2, 3, 4});
    EXPECT_EQ(storage->GetValueRange(1, true), (SolutionRange{1.0, 9.0}));
    for (int c = 0; c < 3; ++c) {
        // With 3 nodes in i and 2 in j, index 4 is offset (1, 1, 0), which the origin (2, 3, 4)
        // turns into node (3, 4, 4). Index 9 is offset (0, 1, 1), so node (2, 4, 5). The later
        // ties at 7 and 11 must not replace them.
        EXPECT_EQ(storage->GetValueMinLocation(c), (IVector3D{3, 4, 4}));
        EXPECT_EQ(storage->GetValueMaxLocation(c), (IVector3D{2, 4, 5}));
    }
}

TEST_F(SolutionStorageTest, CountsOverTheWholeArrayInIndexOrder)
{
    const QString path = Write(QStringLiteral("count.fun"), FunctionFile(false), {BlockOf({2, 2, 1}, {1, 7, 7, 3})});
    auto storage = Open<CSolutionSinglePrecision>(path, 0, 0, {2, 2, 1}, {1, 1, 5});
    // One slot more than there are matches, to show that slots past the last match keep what they
    // held.
    std::vector<IVector3D> locations(3, IVector3D{0, 0, 0});
    // Both 7s lie in both ranges and the count is still 2, so a node is counted once however many
    // ranges it meets. Locations include the origin: k is 5 throughout.
    EXPECT_EQ(storage->CountValuesInRanges({{6.0, 8.0}, {7.0, 7.0}}, locations), 2);
    EXPECT_EQ(locations, (std::vector<IVector3D>{{2, 1, 5}, {1, 2, 5}, {0, 0, 0}}));
    std::vector<IVector3D> none{IVector3D{9, 9, 9}};
    // Without a match the caller's list is neither cleared nor resized.
    EXPECT_EQ(storage->CountValuesInRange({4.0, 5.0}, none), 0);
    EXPECT_EQ(none, (std::vector<IVector3D>{IVector3D{9, 9, 9}}));
}

TEST_F(SolutionStorageTest, EvictedStorageReloadsItsValues)
{
    CMemoryManager &manager = CMemoryManager::Instance();
    const QString path = Write(QStringLiteral("evict.fun"), FunctionFile(true), {BlockOf({4, 1, 1}, Counting(4, 10))});
    auto storage = Open<CSolutionDoublePrecision>(path, 0, 0, {4, 1, 1});
    // Counted as a difference, because the shared manager may already hold bytes of other
    // storages.
    const qint64 before = manager.GetBytesHeld();
    ASSERT_EQ(storage->GetValue(2), 12.0);
    // Four doubles, 32 bytes, are charged to the manager by the load.
    EXPECT_EQ(manager.GetBytesHeld(), before + 32);
    // Works out the range while the values are in memory, so that it can be asked for after the
    // eviction.
    storage->GetValueRange(0, true);

    // Takes the values away behind the storage's back. The storage has to notice this by itself:
    // its byte count falls to 0, the array getter gives null without reloading, and the next value
    // read loads again.
    manager.ClearMemory();
    EXPECT_EQ(storage->GetLoadedBytes(), 0);
    EXPECT_EQ(manager.GetBytesHeld(), before);
    EXPECT_EQ(storage->GetValueArray(), nullptr);
    // The range survives; the values come back.
    EXPECT_EQ(storage->GetValueRange(0, false), (SolutionRange{10.0, 13.0}));
    EXPECT_EQ(storage->GetValue(3), 13.0);
    EXPECT_EQ(manager.GetBytesHeld(), before + 32);
}

TEST_F(SolutionStorageTest, ConvertedCopiesAreMadeAfterALoadAndNotCounted)
{
    const QString path = Write(QStringLiteral("copy.fun"), FunctionFile(true), {BlockOf({3, 1, 1}, {0.5, 1.5, 0.1})});
    auto storage = Open<CSolutionDoublePrecision>(path, 0, 0, {3, 1, 1});
    // No conversion is possible before a load, and asking for one does not cause it.
    EXPECT_EQ(storage->GetFloatValues(), nullptr);
    ASSERT_EQ(storage->GetValue(0), 0.5);
    const float *copy = storage->GetFloatValues();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy[1], 1.5f);
    EXPECT_EQ(copy[2], 0.1f);
    // The second request returns the same copy, so the conversion is done once. The loaded bytes
    // stay at 3 * 8 = 24, without the 12 of the float copy.
    EXPECT_EQ(storage->GetFloatValues(), copy);
    EXPECT_EQ(storage->GetLoadedBytes(), 24);
    // Drops only the copy. The loaded doubles remain, so the next request can convert them again;
    // the earlier pointer is not used from here on.
    storage->ReleaseConvertedValues();
    ASSERT_NE(storage->GetFloatValues(), nullptr);
    EXPECT_EQ(storage->GetFloatValues()[0], 0.5f);

    // The opposite direction, float to double. Both numbers are exact in binary, so they can be
    // compared for equality.
    auto single = Open<CSolutionSinglePrecision>(
        Write(QStringLiteral("copy1.fun"), FunctionFile(false), {BlockOf({2, 1, 1}, {0.25, 4.0})}), 0, 0,
        {2, 1, 1});
    EXPECT_EQ(single->GetValueArray(), nullptr);
    EXPECT_EQ(single->GetValue(1), 4.0);
    ASSERT_NE(single->GetValueArray(), nullptr);
    EXPECT_EQ(single->GetValueArray()[0], 0.25);
}

// A load the file refuses reads as not available (NaN), never as zeros, is
// remembered, and tells the user once why, naming the field, file and block.
TEST_F(SolutionStorageTest, FailedLoadAnswersNoValueIsToldOnceAndIsRemembered)
{
    const QString singlePath =
        Write(QStringLiteral("single.fun"), FunctionFile(false), {BlockOf({2, 1, 1}, {3.0, 4.0})});
    const QString doublePath =
        Write(QStringLiteral("double.fun"), FunctionFile(true), {BlockOf({2, 1, 1}, {3.0, 4.0})});
    // message is looked for in the captured log, told in the warning shown to the user.
    struct SCase
    {
        QString path;
        qint64 block;
        qint64 variable;
        IVector3D dims;
        const char *message;
        const char *told;
    };
    // Block and variable are given from 0 but reported from 1, so block 1 of a one-block file
    // reads "2 of 1". The last case asks for {1, 2, 1} where the file has {2, 1, 1}: both have 2
    // nodes, so the shape must be compared and not just the node count.
    const SCase cases[] = {
        {m_files.Path(QStringLiteral("none.fun")), 0, 0, {2, 1, 1}, "", "block 1 of 'none.fun'"},
        {singlePath, 0, 0, {2, 1, 1}, "Invalid solution precision", "it now holds single-precision values"},
        {doublePath, 1, 0, {2, 1, 1}, "Invalid File Index: 2 of 1", "block 2 of 'double.fun'"},
        {doublePath, 0, 1, {2, 1, 1}, "Invalid Solution Index: 2 of 1", "variable 2 is not among them"},
        {doublePath, 0, 0, {1, 2, 1}, "Warning: Solution Dimensions dont match", "the block 2 x 1 x 1 nodes"},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.message);
        // Both recorders are made afresh for each case and before the load, so the warning count
        // below belongs to this case alone.
        CCapturedMessages messages;
        CScriptedPromptService prompts;
        auto storage = Open<CSolutionDoublePrecision>(c.path, c.block, c.variable, c.dims);
        // Set before the first read, because the warning raised by the failing load names the
        // field.
        storage->SetFieldName(QStringLiteral("F1"));
        EXPECT_TRUE(std::isnan(storage->GetValue(0)));
        if (*c.message != '\0') {
            EXPECT_TRUE(messages.AnyContains(QString::fromLatin1(c.message)));
        }
        EXPECT_TRUE(std::isnan(storage->GetValueAt(2, 1, 1)));
        std::vector<IVector3D> locations;
        // NaN lies in no range, so even a very wide one finds no node.
        EXPECT_EQ(storage->CountValuesInRange({-1e9, 1e9}, locations), 0);
        EXPECT_TRUE(IsUnsetSolutionRange(storage->GetValueRange(0, true)));
        EXPECT_EQ(storage->GetLoadedBytes(), 0);
        EXPECT_EQ(storage->GetLoadState(), LoadStateFailed);
        // Lets warnings waiting in the event queue arrive before they are counted. One warning
        // after several failed reads shows that later reads do not report the failure again.
        QCoreApplication::processEvents();
        // Has to stop the test when the list is empty, since first() below needs an element.
        ASSERT_EQ(prompts.Warnings().size(), 1) << prompts.Warnings().join('\n').toStdString();
        EXPECT_TRUE(prompts.Warnings().first().startsWith("Field Not Available: The field 'F1' is not available: "))
            << prompts.Warnings().first().toStdString();
        EXPECT_TRUE(prompts.Warnings().first().contains(QString::fromLatin1(c.told)))
            << prompts.Warnings().first().toStdString();
    }
}

TEST_F(SolutionStorageTest, SetValuesFillsAtMostTheAllocatedValues)
{
    // Four words for three allocated values: the 7 must be dropped and not written past the end.
    const qint32 words[] = {1, 0, 5, 7};
    struct SCase
    {
        const char *name;
        std::function<std::unique_ptr<CSolution>()> make;
    };
    const SCase cases[] = {
        {"single", [] { return std::make_unique<CSolutionSinglePrecision>(); }},
        {"double", [] { return std::make_unique<CSolutionDoublePrecision>(); }},
        {"integer single", [] { return std::make_unique<CSolutionByteSinglePrecision>(); }},
        {"integer double", [] { return std::make_unique<CSolutionByteDoublePrecision>(); }},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CSolution> storage = c.make();
        storage->Init(QString(), 0, 0, {3, 1, 1}, {1, 1, 1});
        // Allocation takes the place of a file load here, so the reads below find values in memory
        // and need no file.
        ASSERT_TRUE(storage->AllocateValues(3));
        storage->SetValues(words, 4);
        // Integer storages keep the integers as their words.
        EXPECT_EQ(storage->GetValue(0), 1.0);
        EXPECT_EQ(storage->GetValue(1), 0.0);
        EXPECT_EQ(storage->GetValue(2), 5.0);
        // Three values take 24 bytes in the double classes and 12 in the single ones.
        EXPECT_EQ(storage->GetLoadedBytes(), 3 * (storage->GetPrecision() == 1 ? 8 : 4));
    }
}

TEST_F(SolutionStorageTest, IblankOfAGridFileReadsAsZeroAndOneThroughAnIntegerStorage)
{
    Options options;
    options.kind = CPlot3DWriter::KindGrid;
    options.doublePrecision = false;
    options.iblank = true;
    const IVector3D dims{3, 2, 2};
    const QString path = Write(QStringLiteral("blanked.x"), options, CPlot3DWriter::MakeBlocks({dims}, options));
    // Variables 0 to 2 of a grid file are the coordinates and 3 is the iblank. It is stored as
    // integers, so the integer storage must read it; every nonzero flag is expected as 1.0.
    auto storage = Open<CSolutionByteSinglePrecision>(path, 0, 3, dims);
    for (qint64 n = 0; n < 12; ++n)
        EXPECT_EQ(storage->GetValue(n), CPlot3DWriter::IblankValue(0, n) != 0 ? 1.0 : 0.0) << n;
}

TEST_F(SolutionStorageTest, ReadersArrivingDuringALoadSeeTheWholeBlock)
{
    // 64000 values, so that the load takes long enough for other threads to arrive while it runs.
    const qint64 count = 40 * 40 * 40;
    const QString path =
        Write(QStringLiteral("big.fun"), FunctionFile(true), {BlockOf({40, 40, 40}, Counting(count))});
    // Deliberately not read before the threads start: one of them has to trigger the load while
    // the others wait for it or find it finished.
    auto storage = Open<CSolutionDoublePrecision>(path, 0, 0, {40, 40, 40});
    std::vector<int> wrong(8, 0);
    std::vector<std::thread> readers;
    for (size_t t = 0; t < wrong.size(); ++t) {
        // t is captured by value, as the loop changes it while threads run. Each thread starts at
        // its own index, steps by 97 and counts errors in its own slot, so the counters need no
        // lock.
        readers.emplace_back([&, t] {
            for (qint64 n = static_cast<qint64>(t); n < count; n += 97) {
                if (storage->GetValue(n) != static_cast<double>(n + 1))
                    ++wrong[t];
            }
        });
    }
    // The counters may be read only after every thread has ended.
    for (std::thread &reader : readers)
        reader.join();
    EXPECT_EQ(wrong, std::vector<int>(8, 0));
}

} // namespace
