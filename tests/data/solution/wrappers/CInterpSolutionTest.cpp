/*
 * Checks a blend of two structured solutions, w times the first plus 1 - w times the second,
 * through its scalar, vector, validity, range and row reads. The box comes from the first input, a
 * node is valid where both inputs are, and row reads must equal node reads exactly. The blend
 * works on plain pointers, so the inputs are declared first and outlive it. Disposing it passes on
 * to both of them.
 */
#include "data/solution/CSolutionDoublePrecision.h"
#include "data/solution/wrappers/CInterpSolution.h"
#include "support/data/CFunctionSolution.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// The components are value, 2 value and -value, so a read that mixes them up is noticed. The
// factors 2 and -1 are exact in floating point, which allows EXPECT_EQ on the blended y and z.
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
    // The weight belongs to the first input: 0.25 * 4 + 0.75 * 8 = 7. The 1e300 case needs both
    // products formed, 1 * 0.1 + 0 * 1e300 = 0.1; computing b + w * (a - b) instead would lose the
    // 0.1 and give 0.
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
        // Some calls return the value and others fill a vector; both forms are reduced to a double
        // so that one loop can check them.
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
    // The first input is valid at i = 1 and the second at j = 1, so (1, 1, 1) is the one node of
    // the box that satisfies both.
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
    // The inputs' own ranges are 2 to 4 and 20 to 40, so a range handed on from either of them
    // would fail below.
    CInterpSolution blend(a.get(), b.get(), 0.5);
    EXPECT_EQ(blend.GetOrigin(), (IVector3D{2, 1, 1}));
    EXPECT_EQ(blend.GetNodeDims(), (IVector3D{3, 1, 1}));
    EXPECT_EQ(blend.GetWindowMax(), (IVector3D{4, 1, 1}));
    // Blended values 5.5 i over i = 2 .. 4.
    EXPECT_EQ(blend.GetValueRange(0, true), (SolutionRange{11.0, 22.0}));
    EXPECT_EQ(blend.GetValueMaxLocation(0), (IVector3D{4, 1, 1}));
    // A resize reaches both inputs, which keeps their boxes alike. It comes last because the range
    // checks need all three nodes along i.
    blend.SetNodeDims({2, 1, 1});
    EXPECT_EQ(a->GetNodeDims(), (IVector3D{2, 1, 1}));
    EXPECT_EQ(b->GetNodeDims(), (IVector3D{2, 1, 1}));
}

TEST(CInterpSolutionTest, DisposeDeletesTheBlendAndDisposesBothInputs)
{
    auto a = Constant(1.0);
    auto b = Constant(2.0);
    // Made with new because Dispose deletes the blend. The inputs merely count the call, so they
    // can be inspected afterwards and are freed by their unique_ptrs.
    auto *blend = new CInterpSolution(a.get(), b.get(), 0.5);
    EXPECT_EQ(blend->GetPartList(), (std::vector<CSolution *>{a.get(), b.get()}));
    blend->Dispose();
    EXPECT_EQ(a->disposeCount, 1);
    EXPECT_EQ(b->disposeCount, 1);
}

// A stored block the test owns: Dispose only counts.
class CStoredBlock : public CSolutionDoublePrecision
{
public:
    CStoredBlock(const IVector3D &dims, double scale)
    {
        // The box is set first, then the storage is allocated and filled. The values repeat every
        // 17 nodes, from -3 up to 16 * scale - 3.
        Init(QString(), 0, 0, dims, IVector3D{1, 1, 1});
        AllocateValues(dims.i * dims.j * dims.k);
        for (qint64 n = 0; n < dims.i * dims.j * dims.k; ++n)
            GetValueArray()[n] = scale * double(n % 17) - 3.0;
    }
    void Dispose() override { ++disposeCount; }
    int disposeCount = 0;
};

// Row values over more than one piece of the blend's row buffers.
TEST(CInterpSolutionTest, RowValuesAreTheNodeValues)
{
    const IVector3D dims{301, 2, 2};
    CStoredBlock a(dims, 1.0);
    // Invalid nodes recur every five along i, at i = 4, 9, 14 and so on for j = 1, so the rows
    // have holes throughout.
    auto b = std::make_unique<CFunctionSolution>(
        dims, IVector3D{1, 1, 1},
        CFunctionSolution::Scalar([](qint64 i, qint64 j, qint64 k) { return 0.1 * i - j * k; }),
        [](qint64 i, qint64 j, qint64) { return (i + j) % 5 != 0; });
    CInterpSolution blend(&a, b.get(), 0.3);
    std::vector<quint8> valid(301);
    std::vector<double> values(301);
    for (qint64 k = 1; k <= 2; ++k)
        for (qint64 j = 1; j <= 2; ++j) {
            // The buffers are reused from row to row, so valid has to be rewritten for this row
            // before GetRowValues takes it.
            blend.GetRowValidity(1, j, k, 301, valid.data());
            blend.GetRowValues(1, j, k, 301, valid.data(), values.data());
            for (qint64 i = 1; i <= 301; ++i) {
                EXPECT_EQ(valid[i - 1] != 0, blend.IsNodeValid(i, j, k)) << i << " " << j << " " << k;
                if (valid[i - 1]) {
                    // 0.1 and 0.3 have no exact binary form, so this equality needs row and node
                    // reads to round in the same way.
                    EXPECT_EQ(values[i - 1], blend.GetValueAt(i, j, k)) << i << " " << j << " " << k;
                }
            }
        }
}

// Only a blend of inputs whose row reads may run on several threads at once
// may itself.
TEST(CInterpSolutionTest, RowReadsRunConcurrentlyWhereBothInputsAllowIt)
{
    // Stored blocks allow concurrent row reads and the function solution does not. It takes either
    // side in turn, so a blend that asked just one input would fail a case.
    CStoredBlock first({2, 2, 1}, 1.0), second({2, 2, 1}, 2.0);
    auto function = Constant(1.0);
    const struct {
        CSolution *a;
        CSolution *b;
        bool concurrent;
    } cases[] = {{&first, &second, true}, {&first, function.get(), false}, {function.get(), &second, false}};
    for (const auto &c : cases) {
        CInterpSolution blend(c.a, c.b, 0.5);
        EXPECT_EQ(blend.SupportsConcurrentRowReads(), c.concurrent);
    }
}

} // namespace
