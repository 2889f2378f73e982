/*
 * Joins several solutions into one box and checks which of them answers for each node. The parts
 * compute their values from a formula that encodes part and node, so a wrong part or a wrong index
 * shows in the number. The tests go through adjoining, overlapping and missing parts, an empty
 * pack, and the precision, range and part list that a pack derives from its parts.
 */
#include "data/solution/wrappers/CInterpSolution.h"
#include "data/solution/wrappers/CSolutionPack.h"
#include "support/data/CFunctionSolution.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

namespace {

// Part p answers p * 1e6 + 10000 i + 100 j + k at its nodes.
std::unique_ptr<CFunctionSolution> Part(int p, const IVector3D &first, const IVector3D &last)
{
    // Both corners belong to the part, hence the added one: {1, 1, 6} to {10, 5, 10} gives the
    // dimensions {10, 5, 5}.
    return std::make_unique<CFunctionSolution>(
        last - first + IVector3D{1, 1, 1}, first,
        CFunctionSolution::Scalar([p](qint64 i, qint64 j, qint64 k) { return p * 1e6 + 1e4 * i + 100.0 * j + k; }));
}

// Repeats the formula of Part for the comparison: part 2 at node (3, 2, 7) gives 2030207.
double Expected(int p, qint64 i, qint64 j, qint64 k)
{
    return p * 1e6 + 1e4 * i + 100.0 * j + k;
}

TEST(CSolutionPackTest, JoinsPartsIntoOneBox)
{
    auto low = Part(1, {1, 1, 1}, {10, 5, 5});
    auto high = Part(2, {1, 1, 6}, {10, 5, 10});
    // This pack is made with new because the test ends it through Dispose. The parts stay with
    // their unique_ptrs and count the call passed on to them.
    auto *pack = new CSolutionPack({low.get(), high.get()});
    EXPECT_EQ(pack->GetOrigin(), (IVector3D{1, 1, 1}));
    EXPECT_EQ(pack->GetNodeDims(), (IVector3D{10, 5, 10}));
    EXPECT_EQ(pack->GetWindowMax(), (IVector3D{10, 5, 10}));
    EXPECT_EQ(pack->GetValueAt(3, 2, 7), Expected(2, 3, 2, 7));
    // Layer k = 5 is the last of the lower part and k = 6 the first of the upper one, so this node
    // still belongs to part 1.
    EXPECT_EQ(pack->GetValueAt(3, 2, 5), Expected(1, 3, 2, 5));
    // 310 = 0 + 10 * (1 + 5 * 6): node (1, 2, 7).
    EXPECT_EQ(pack->GetValue(310), Expected(2, 1, 2, 7));
    EXPECT_EQ(pack->GetVector(310), (DVector3D{1, 1, 1} * Expected(2, 1, 2, 7)));
    DVector3D into;
    EXPECT_EQ(pack->GetVectorInto(0, into), Expected(1, 1, 1, 1));
    EXPECT_EQ(into.y, Expected(1, 1, 1, 1));
    EXPECT_EQ(pack->GetValueAtIJK({10, 5, 10}), Expected(2, 10, 5, 10));
    pack->Dispose();
    EXPECT_EQ(low->disposeCount, 1);
    EXPECT_EQ(high->disposeCount, 1);
}

TEST(CSolutionPackTest, EarlierPartAnswersWherePartsOverlapAndNoneAnswersZero)
{
    auto first = Part(1, {1, 1, 1}, {3, 1, 1});
    auto second = Part(2, {2, 1, 1}, {5, 1, 1});
    // The third part starts at i = 8, so the box spans 1 to 8 while nodes 6 and 7 belong to no
    // part.
    auto holed = Part(3, {8, 1, 1}, {8, 1, 1});
    CSolutionPack pack({first.get(), second.get(), holed.get()});
    EXPECT_EQ(pack.GetNodeDims(), (IVector3D{8, 1, 1}));
    // Node 3 lies in the first and the second part; the one listed first answers.
    EXPECT_EQ(pack.GetValueAt(3, 1, 1), Expected(1, 3, 1, 1));
    EXPECT_EQ(pack.GetValueAt(4, 1, 1), Expected(2, 4, 1, 1));
    EXPECT_TRUE(pack.IsNodeValid(8, 1, 1));
    EXPECT_FALSE(pack.IsNodeValid(6, 1, 1));
    EXPECT_EQ(pack.GetValueAt(6, 1, 1), 0.0);
    // Linear indices start at zero, so index 6 is node 7, the other uncovered node.
    EXPECT_EQ(pack.GetValue(6), 0.0);
    EXPECT_EQ(pack.GetVectorAt(7, 1, 1), DVector3D{});
    DVector3D untouched{1, 2, 3};
    pack.GetVectorAtIJKInto({6, 1, 1}, untouched);
    EXPECT_EQ(untouched, (DVector3D{1, 2, 3}));
}

TEST(CSolutionPackTest, EmptyPackAnswersZero)
{
    CSolutionPack pack({});
    // With no part to lower it, the origin stays at the largest qint32, while the dimensions are
    // still zero.
    const qint64 big = std::numeric_limits<qint32>::max();
    EXPECT_EQ(pack.GetOrigin(), (IVector3D{big, big, big}));
    EXPECT_EQ(pack.GetNodeDims(), IVector3D{});
    EXPECT_EQ(pack.GetPrecision(), 0);
    EXPECT_EQ(pack.GetValue(0), 0.0);
    EXPECT_EQ(pack.GetValue(12), 0.0);
    EXPECT_EQ(pack.GetValueAt(1, 1, 1), 0.0);
    EXPECT_TRUE(pack.HasStorage());
    EXPECT_TRUE(pack.GetPartList().empty());
}

TEST(CSolutionPackTest, PrecisionIsDoubleWhenAnyPartIs)
{
    auto single = Part(1, {1, 1, 1}, {1, 1, 1});
    auto wide = Part(2, {2, 1, 1}, {2, 1, 1});
    // Both parts are put to single precision first, so the second check depends on one part alone.
    single->SetPrecision(0);
    wide->SetPrecision(0);
    EXPECT_EQ(CSolutionPack({single.get(), wide.get()}).GetPrecision(), 0);
    wide->SetPrecision(1);
    EXPECT_EQ(CSolutionPack({single.get(), wide.get()}).GetPrecision(), 1);
}

TEST(CSolutionPackTest, RangeCombinesThePartsWithTiesKeepingTheEarlierPart)
{
    // The values along i are -3, 4 in the first part and 4, -3 in the second. Both extremes tie,
    // and the locations must be nodes 1 and 2 of the earlier part, not 4 and 3.
    auto first = std::make_unique<CFunctionSolution>(
        IVector3D{2, 1, 1}, IVector3D{1, 1, 1},
        CFunctionSolution::Scalar([](qint64 i, qint64, qint64) { return i == 1 ? -3.0 : 4.0; }));
    auto second = std::make_unique<CFunctionSolution>(
        IVector3D{2, 1, 1}, IVector3D{3, 1, 1},
        CFunctionSolution::Scalar([](qint64 i, qint64, qint64) { return i == 3 ? 4.0 : -3.0; }));
    CSolutionPack pack({first.get(), second.get()});
    for (int c = 0; c < 3; ++c) {
        EXPECT_EQ(pack.GetValueRange(c, true), (SolutionRange{-3.0, 4.0}));
        EXPECT_EQ(pack.GetValueMinLocation(c), (IVector3D{1, 1, 1}));
        EXPECT_EQ(pack.GetValueMaxLocation(c), (IVector3D{2, 1, 1}));
    }
}

TEST(CSolutionPackTest, PartListJoinsThePartsOnce)
{
    auto a = Part(1, {1, 1, 1}, {2, 1, 1});
    auto b = Part(2, {1, 1, 1}, {2, 1, 1});
    auto c = Part(3, {3, 1, 1}, {4, 1, 1});
    auto *blend = new CInterpSolution(a.get(), b.get(), 0.5);
    CSolutionPack pack({blend, a.get(), c.get()});
    // The blend counts as its two inputs. Part a is listed again on its own but appears once, at
    // its first place.
    EXPECT_EQ(pack.GetPartList(), (std::vector<CSolution *>{a.get(), b.get(), c.get()}));
}

} // namespace
