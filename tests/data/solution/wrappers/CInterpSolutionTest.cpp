#include "data/solution/wrappers/CInterpSolution.h"
#include "support/data/CFunctionSolution.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

std::unique_ptr<CFunctionSolution> Constant(double value, CFunctionSolution::ValidAt valid = {})
{
    return std::make_unique<CFunctionSolution>(
        IVector3D{2, 2, 1}, IVector3D{1, 1, 1}, [value](qint64, qint64, qint64) { return DVector3D{value, 2 * value, -value}; },
        std::move(valid));
}

TEST(CInterpSolutionTest, EveryAccessorBlendsTheTwoInputs)
{
    struct SCase
    {
        double a;
        double b;
        double w;
        double blended;
    };
    const SCase cases[] = {
        {4.0, 8.0, 0.25, 7.0},
        {0.1, 1e300, 1.0, 0.1},
        {1.0, 3.0, 0.5, 2.0},
        {1.0, 3.0, 0.0, 3.0},
    };
    for (const SCase &c : cases) {
        auto a = Constant(c.a);
        auto b = Constant(c.b);
        CInterpSolution blend(a.get(), b.get(), c.w);
        const std::function<double()> reads[] = {
            [&] { return blend.GetValue(1); },
            [&] { return blend.GetValueAt(2, 1, 1); },
            [&] { return blend.GetValueAtIJK({1, 2, 1}); },
            [&] { return blend.GetValueAtIJK2({2, 2, 1}); },
            [&] { return blend.GetVector(0).x; },
            [&] { return blend.GetVectorAt(1, 1, 1).x; },
            [&] { return blend.GetVectorAtIJK({1, 1, 1}).x; },
            [&] { return blend.GetVectorAtIJK2({1, 1, 1}).x; },
            [&] {
                DVector3D out;
                return blend.GetVectorAtInto(1, 1, 1, out);
            },
            [&] {
                DVector3D out;
                blend.GetVectorInto(3, out);
                return out.x;
            },
            [&] {
                DVector3D out;
                blend.GetVectorAtIJKInto({2, 1, 1}, out);
                return out.x;
            },
            [&] {
                DVector3D out;
                return blend.GetVectorAtIJKInto2({2, 1, 1}, out);
            },
        };
        for (const auto &read : reads)
            EXPECT_EQ(read(), c.blended) << c.a << " " << c.b << " " << c.w;
        EXPECT_EQ(blend.GetVectorAt(1, 1, 1).y, 2 * c.blended);
        EXPECT_EQ(blend.GetVectorAt(1, 1, 1).z, -c.blended);
    }
}

TEST(CInterpSolutionTest, ValidOnlyWhereBothInputsAre)
{
    auto a = Constant(1.0, [](qint64 i, qint64, qint64) { return i == 1; });
    auto b = Constant(2.0, [](qint64, qint64 j, qint64) { return j == 1; });
    CInterpSolution blend(a.get(), b.get(), 0.5);
    EXPECT_TRUE(blend.IsNodeValid(1, 1, 1));
    EXPECT_FALSE(blend.IsNodeValid(2, 1, 1));
    EXPECT_FALSE(blend.IsNodeValid(1, 2, 1));
    EXPECT_FALSE(blend.IsNodeValid(3, 1, 1));
}

TEST(CInterpSolutionTest, BoxComesFromTheFirstInputAndRangeFromTheBlend)
{
    auto a = std::make_unique<CFunctionSolution>(
        IVector3D{3, 1, 1}, IVector3D{2, 1, 1},
        CFunctionSolution::Scalar([](qint64 i, qint64, qint64) { return double(i); }));
    auto b = std::make_unique<CFunctionSolution>(
        IVector3D{3, 1, 1}, IVector3D{2, 1, 1},
        CFunctionSolution::Scalar([](qint64 i, qint64, qint64) { return 10.0 * i; }));
    CInterpSolution blend(a.get(), b.get(), 0.5);
    EXPECT_EQ(blend.GetOrigin(), (IVector3D{2, 1, 1}));
    EXPECT_EQ(blend.GetNodeDims(), (IVector3D{3, 1, 1}));
    EXPECT_EQ(blend.GetWindowMax(), (IVector3D{4, 1, 1}));
    // Blended values 5.5 i over i = 2 .. 4.
    EXPECT_EQ(blend.GetValueRange(0, true), (SolutionRange{11.0, 22.0}));
    EXPECT_EQ(blend.GetValueMaxLocation(0), (IVector3D{4, 1, 1}));
    blend.SetNodeDims({2, 1, 1});
    EXPECT_EQ(a->GetNodeDims(), (IVector3D{2, 1, 1}));
    EXPECT_EQ(b->GetNodeDims(), (IVector3D{2, 1, 1}));
}

TEST(CInterpSolutionTest, DisposeDeletesTheBlendAndDisposesBothInputs)
{
    auto a = Constant(1.0);
    auto b = Constant(2.0);
    auto *blend = new CInterpSolution(a.get(), b.get(), 0.5);
    EXPECT_EQ(blend->GetPartList(), (std::vector<CSolution *>{a.get(), b.get()}));
    blend->Dispose();
    EXPECT_EQ(a->disposeCount, 1);
    EXPECT_EQ(b->disposeCount, 1);
}

} // namespace
