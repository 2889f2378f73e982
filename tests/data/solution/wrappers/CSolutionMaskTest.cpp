/*
 * Takes a solution mask from its bare state to one backed by a storage, and compares its answers
 * with that storage and with the values written to disk. The fixture writes Plot3D files with two
 * blocks into a test directory. A mask is set up by Init and gets its storage from CreateStorage;
 * until then it stands in as its own data solution and gives neutral answers. The last test has
 * eight threads ask for the storage together.
 */
#include "data/memory/CMemoryManager.h"
#include "data/solution/CSolutionByteDoublePrecision.h"
#include "data/solution/CSolutionByteSinglePrecision.h"
#include "data/solution/wrappers/CSolutionMask.h"
#include "io/detection/SolutionFileDetection.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/io/CPlot3DTestDir.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <cmath>

#include <set>
#include <thread>
#include <vector>

namespace {

using Options = CPlot3DWriter::SOptions;

Options QFile(bool doublePrecision)
{
    Options options;
    options.kind = CPlot3DWriter::KindQ;
    options.doublePrecision = doublePrecision;
    return options;
}

class SolutionMaskTest : public ::testing::Test
{
protected:
    QString WriteQFile(const QString &name, bool doublePrecision)
    {
        const QString path =
            m_files.Write(name, QFile(doublePrecision), CPlot3DWriter::MakeBlocks(m_dims, QFile(doublePrecision)));
        // The ASSERT_ macros work only in void functions, so a failed detection is recorded here
        // and the path is still returned.
        EXPECT_NE(DetectSolutionFileType(path), 0u);
        return path;
    }

    // The blocks differ in shape and size, 12 nodes against 24, so an answer from the wrong block
    // does not fit.
    const std::vector<IVector3D> m_dims = {{3, 2, 2}, {2, 4, 3}};
    CPlot3DTestDir m_files;
};

TEST_F(SolutionMaskTest, WithoutStorageAnswersZeros)
{
    CSolutionMask mask;
    mask.Init(QStringLiteral("anything.q"), 0, 0, {2, 2, 2}, {1, 1, 1});
    EXPECT_FALSE(mask.HasStorage());
    // Without a storage the mask returns itself, so later tests can tell by the pointer whether
    // one was made.
    EXPECT_EQ(mask.GetDataSolution(), &mask);
    EXPECT_EQ(mask.GetValue(0), 0.0);
    EXPECT_EQ(mask.GetValueAt(1, 1, 1), 0.0);
    EXPECT_EQ(mask.GetVectorAtIJK({1, 1, 1}), DVector3D{});
    // Starting from values other than zero shows that the call leaves the vector alone instead of
    // clearing it.
    DVector3D untouched{7, 8, 9};
    mask.GetVectorAtInto(1, 1, 1, untouched);
    EXPECT_EQ(untouched, (DVector3D{7, 8, 9}));
    EXPECT_EQ(mask.GetValueRange(0, true), (SolutionRange{0.0, 1.0}));
    EXPECT_EQ(mask.GetNodeDims(), IVector3D{});
    EXPECT_EQ(mask.GetOrigin(), IVector3D{});
    EXPECT_EQ(mask.GetWindowMax(), (IVector3D{1, 1, 1}));
    EXPECT_FALSE(mask.IsIndexInside(1, 1, 1));
    EXPECT_TRUE(mask.GetPartList().empty());
    EXPECT_EQ(mask.GetMemoryId(), -1);
    // Its own fields still answer.
    EXPECT_EQ(mask.GetFileName(), QStringLiteral("anything.q"));
    // This index uses the dimensions given to Init, although GetNodeDims answers zeros: 1 + 2 * (1
    // + 2 * 1) = 7.
    EXPECT_EQ(mask.GetLinearIndex(2, 2, 2), 7);
}

TEST_F(SolutionMaskTest, StorageMatchesTheFileAndTheIntegerFlag)
{
    const QString doublePath = WriteQFile(QStringLiteral("double.q"), true);
    const QString singlePath = WriteQFile(QStringLiteral("single.q"), false);
    const QString unknownPath = m_files.WriteBytes(QStringLiteral("junk.q"), QByteArray("no solution here"));
    struct SCase
    {
        QString path;
        bool integerData;
        qint32 precision;
        bool integerStorage;
    };
    // The file decides the precision and the integer flag decides the kind of storage. A file that
    // is not recognised still gets a storage, in single precision.
    const SCase cases[] = {
        {doublePath, false, 1, false},
        {doublePath, true, 1, true},
        {singlePath, false, 0, false},
        {singlePath, true, 0, true},
        {unknownPath, false, 0, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        SCOPED_TRACE(c.integerData);
        CSolutionMask mask;
        mask.SetIntegerData(c.integerData);
        mask.Init(c.path, 0, 1, m_dims[0], {1, 1, 1});
        mask.CreateStorage();
        ASSERT_TRUE(mask.HasStorage());
        ISolution *storage = mask.GetDataSolution();
        ASSERT_NE(storage, &mask);
        EXPECT_EQ(mask.GetPrecision(), c.precision);
        EXPECT_EQ(storage->GetPrecision(), c.precision);
        const bool integerStorage = dynamic_cast<CSolutionByteSinglePrecision *>(storage) != nullptr ||
                                    dynamic_cast<CSolutionByteDoublePrecision *>(storage) != nullptr;
        EXPECT_EQ(integerStorage, c.integerStorage);
        // The cast must succeed for the integer case of the double file too, so the byte storage
        // also has to be a CSolutionDoublePrecision.
        EXPECT_EQ(dynamic_cast<CSolutionDoublePrecision *>(storage) != nullptr, c.precision == 1);
    }
    // A file that is no solution file reads as not available, and says so once.
    CScriptedPromptService prompts;
    CSolutionMask unknown;
    unknown.Init(unknownPath, 0, 0, m_dims[0], {1, 1, 1});
    unknown.SetFieldName(QStringLiteral("R"));
    unknown.CreateStorage();
    EXPECT_TRUE(std::isnan(unknown.GetValue(3)));
    // Pending events run before the warnings are counted, so one that was queued for the event
    // loop is included.
    QCoreApplication::processEvents();
    ASSERT_EQ(prompts.Warnings().size(), 1);
    // The message counts blocks from one: block index 0 given to Init reads as block 1.
    EXPECT_TRUE(prompts.Warnings().first().contains("The field 'R' is not available: block 1 of 'junk.q'"))
        << prompts.Warnings().first().toStdString();
}

TEST_F(SolutionMaskTest, AQFileBlockAnswersThroughTheMask)
{
    const QString path = WriteQFile(QStringLiteral("flow.q"), true);
    CSolutionMask mask;
    mask.Init(path, 1, 2, m_dims[1], {1, 1, 1});
    mask.SetId(17);
    mask.CreateStorage();
    auto *storage = dynamic_cast<CSolution *>(mask.GetDataSolution());
    ASSERT_NE(storage, nullptr);
    EXPECT_EQ(storage->GetId(), 17);
    EXPECT_EQ(storage->GetFileName(), path);
    EXPECT_EQ(storage->GetBlockIndex(), 1);
    EXPECT_EQ(storage->GetSolutionIndex(), 2);
    EXPECT_EQ(mask.GetMemoryId(), storage->GetMemoryId());
    EXPECT_NE(CMemoryManager::Instance().FindItem(mask.GetMemoryId(), false), nullptr);
    EXPECT_EQ(mask.GetPartList(), std::vector<CSolution *>{storage});

    // Block 1 has 2 * 4 * 3 = 24 nodes, and i runs fastest: node (1, 2, 1) is index 0 + 2 * 1 = 2,
    // and the last node (2, 4, 3) is index 23.
    for (qint64 n = 0; n < 24; ++n)
        EXPECT_EQ(mask.GetValue(n), CPlot3DWriter::Value(1, 2, n));
    EXPECT_EQ(mask.GetValueAt(2, 4, 3), CPlot3DWriter::Value(1, 2, 23));
    EXPECT_EQ(mask.GetValueAtIJK({1, 2, 1}), CPlot3DWriter::Value(1, 2, 2));
    // A scalar field answers a vector request with its value in all three components.
    EXPECT_EQ(mask.GetVector(3), (DVector3D{1, 1, 1} * CPlot3DWriter::Value(1, 2, 3)));
    EXPECT_EQ(mask.GetNodeDims(), m_dims[1]);
    EXPECT_TRUE(mask.IsNodeValid(2, 4, 3));
    EXPECT_FALSE(mask.IsNodeValid(3, 1, 1));
    const SolutionRange range = mask.GetValueRange(0, true);
    EXPECT_FALSE(IsUnsetSolutionRange(range));
    // The range was asked of the mask with true; the storage now gives the same one with false, so
    // both share one range.
    EXPECT_EQ(storage->GetValueRange(0, false), range);
    EXPECT_EQ(mask.GetValueMaxLocation(0), storage->GetValueMaxLocation(0));
    mask.SetValueRange(1, SolutionRange{-5.0, 5.0});
    EXPECT_EQ(storage->GetValueRange(1, false), (SolutionRange{-5.0, 5.0}));

    // A second call must keep the storage, since pointers to the first one are already in use.
    mask.CreateStorage();
    EXPECT_EQ(mask.GetDataSolution(), storage);
}

TEST_F(SolutionMaskTest, WorkersCreatingTheStorageTogetherMakeOne)
{
    const QString path = WriteQFile(QStringLiteral("shared.q"), false);
    CSolutionMask mask;
    mask.Init(path, 0, 0, m_dims[0], {1, 1, 1});
    // One slot per worker, allocated before the threads start, so no two threads write the same
    // element and the vector never moves.
    std::vector<ISolution *> seen(8, nullptr);
    std::vector<std::thread> workers;
    for (size_t t = 0; t < seen.size(); ++t) {
        workers.emplace_back([&, t] {
            // Several workers can get past this check before a storage exists, so CreateStorage
            // itself has to settle on a single one.
            if (!mask.HasStorage())
                mask.CreateStorage();
            seen[t] = mask.GetDataSolution();
        });
    }
    for (std::thread &worker : workers)
        worker.join();
    // The set folds equal pointers together, so size one means that every worker saw the same
    // storage.
    EXPECT_EQ(std::set<ISolution *>(seen.begin(), seen.end()).size(), 1u);
    EXPECT_NE(seen[0], &mask);
}

} // namespace
