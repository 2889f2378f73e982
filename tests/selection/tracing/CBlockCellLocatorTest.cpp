#include "selection/tracing/CBlockBoxTree.h"
#include "selection/tracing/CBlockCellLocator.h"
#include "selection/tracing/IBlockCellTest.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A 9 x 7 x 5 block whose faces bulge out and in between their corners, so
// that the corners alone do not give the box of a range.
struct SWarpedBlock {
    static constexpr int kNi = 9, kNj = 7, kNk = 5;
    std::vector<double> x, y, z;

    SWarpedBlock()
    {
        const double pi = std::acos(-1.0);
        for (int k = 0; k < kNk; ++k)
            for (int j = 0; j < kNj; ++j)
                for (int i = 0; i < kNi; ++i) {
                    const double sj = std::sin(pi * j / (kNj - 1)), sk = std::sin(pi * k / (kNk - 1));
                    const double si = std::sin(pi * i / (kNi - 1));
                    x.push_back(i + 0.4 * sj * sk);
                    y.push_back(j - 0.3 * si * sk);
                    z.push_back(k + 0.35 * si * sj);
                }
    }

    bool BoxHolds(double px, double py, double pz) const
    {
        const double p[3] = {px, py, pz};
        const std::vector<double> *axes[3] = {&x, &y, &z};
        for (int a = 0; a < 3; ++a) {
            const auto range = std::minmax_element(axes[a]->begin(), axes[a]->end());
            if (p[a] < *range.first || p[a] > *range.second)
                return false;
        }
        return true;
    }

    qint64 Node(int i, int j, int k) const { return i + kNi * (j + kNj * k); }

    // Every cell that holds the point, by a test of each cell.
    std::vector<qint64> CellsHolding(const CBlockCellLocator &locator, double px, double py, double pz) const
    {
        std::vector<qint64> cells;
        for (int k = 0; k + 1 < kNk; ++k)
            for (int j = 0; j + 1 < kNj; ++j)
                for (int i = 0; i + 1 < kNi; ++i) {
                    const qint64 c[8] = {Node(i, j, k),         Node(i + 1, j, k),         Node(i, j + 1, k),
                                         Node(i + 1, j + 1, k), Node(i, j, k + 1),         Node(i + 1, j, k + 1),
                                         Node(i, j + 1, k + 1), Node(i + 1, j + 1, k + 1)};
                    if (locator.IsPointInCell(px, py, pz, c))
                        cells.push_back(c[0]);
                }
        return cells;
    }
};

} // namespace

TEST(CBlockCellLocatorTest, TheRangeSearchFindsACellExactlyWhereTestingEveryCellDoes)
{
    const SWarpedBlock block;
    const CBlockCellLocator locator(block.x.data(), block.y.data(), block.z.data(),
                                    {SWarpedBlock::kNi, SWarpedBlock::kNj, SWarpedBlock::kNk});
    int inside = 0, outside = 0;
    // A lattice off the node planes, reaching past the block on every side and into its bulges.
    for (double pz = -0.63; pz < 4.7; pz += 0.29)
        for (double py = -0.61; py < 6.7; py += 0.37)
            for (double px = -0.67; px < 8.8; px += 0.41) {
                const std::vector<qint64> holding = block.CellsHolding(locator, px, py, pz);
                const qint64 found = locator.LocateInRange(px, py, pz, 0, SWarpedBlock::kNi - 1, 0,
                                                           SWarpedBlock::kNj - 1, 0, SWarpedBlock::kNk - 1);
                const bool held = std::find(holding.begin(), holding.end(), found) != holding.end();
                if (found != CBlockCellLocator::kNotFound) {
                    EXPECT_TRUE(held) << px << " " << py << " " << pz;
                    ++inside;
                } else {
                    // The cell test takes some points just past a warped cell; the box of the block's faces
                    // leaves those out.
                    EXPECT_TRUE(holding.empty() || !block.BoxHolds(px, py, pz)) << px << " " << py << " " << pz;
                    ++outside;
                }
            }
    // Both kinds, including points that only the bulges hold.
    EXPECT_GT(inside, 500);
    EXPECT_GT(outside, 500);
    // Past the corners' x of 8, in the bulge of the last I face.
    EXPECT_EQ(locator.LocateInRange(8.3, 3.0, 2.0, 0, 8, 0, 6, 0, 4), block.Node(7, 3, 1));
}

namespace {

// Node arrays of an ni x nj x nk block whose node planes wave, fold back on the last I layers (so that
// interior nodes leave the faces' box) and, with one K layer, lie in a tilted plane.
struct SWavyBlock {
    IVector3D dims;
    std::vector<double> x, y, z;

    explicit SWavyBlock(const IVector3D &d) : dims(d)
    {
        for (qint64 k = 0; k < d.k; ++k)
            for (qint64 j = 0; j < d.j; ++j)
                for (qint64 i = 0; i < d.i; ++i) {
                    const double fold = i + 2 >= d.i ? -0.6 * double(i + 3 - d.i) : 0.0;
                    x.push_back(double(i) + fold * std::sin(0.7 * double(j)) + 0.3 * std::sin(0.5 * double(k)));
                    y.push_back(double(j) + 0.25 * std::sin(0.9 * double(i) + 0.4 * double(k)));
                    z.push_back(double(k) + 0.3 * std::cos(0.6 * double(i + j)) + 0.05 * double(i));
                }
    }
};

} // namespace

TEST(CBlockCellLocatorTest, TheBoxTreeFindsTheCellOfTheRangeSearch)
{
    const struct {
        const char *what;
        IVector3D dims;
        size_t minimumBoxes;
    } cases[] = {
        {"too small for a box", {5, 4, 3}, 0},
        {"a root box only", {9, 7, 5}, 1},
        {"several levels", {29, 23, 13}, 15},
        {"one long axis", {61, 3, 4}, 15},
        {"a planar block", {37, 31, 1}, 15},
    };
    for (const auto &c : cases) {
        const SWavyBlock block(c.dims);
        const CBlockCellLocator locator(block.x.data(), block.y.data(), block.z.data(), c.dims);
        const CBlockBoxTree tree(locator);
        EXPECT_GE(tree.GetBoxCount(), c.minimumBoxes) << c.what;
        // The boxes take no more memory than the coordinates they bound.
        EXPECT_LE(tree.GetByteCount(), block.x.size() * 3 * sizeof(double)) << c.what;
        int found = 0, missed = 0;
        // A lattice off the node planes, past the block on every side.
        for (double pz = -0.6; pz < double(c.dims.k) + 0.5; pz += c.dims.k == 1 ? 10.0 : 0.53)
            for (double py = -0.6; py < double(c.dims.j) + 0.3; py += 0.41)
                for (double px = -0.7; px < double(c.dims.i) + 0.3; px += 0.29) {
                    const qint64 expected = locator.LocateInRange(px, py, pz, 0, c.dims.i - 1, 0, c.dims.j - 1, 0,
                                                                  c.dims.k - 1);
                    ASSERT_EQ(tree.Locate(locator, px, py, pz), expected) << c.what << ": " << px << " " << py
                                                                          << " " << pz;
                    ++(expected == CBlockCellLocator::kNotFound ? missed : found);
                }
        EXPECT_GT(found, 100) << c.what;
        EXPECT_GT(missed, 100) << c.what;
    }
}

// A point a rounding step past a node lies just outside the face boxes that the node bounds, yet the
// trilinear test of a cell at that node takes it: where a range is pruned decides the cell found.
TEST(CBlockCellLocatorTest, PointsARoundingStepPastEachNodeFindTheCellOfTheRangeSearch)
{
    const IVector3D dims{23, 19, 17};
    const SWavyBlock block(dims);
    const CBlockCellLocator locator(block.x.data(), block.y.data(), block.z.data(), dims);
    const CBlockBoxTree tree(locator);
    const struct {
        const char *what;
        int axis;
        double toward;
    } steps[] = {
        {"below in x", 0, -HUGE_VAL}, {"above in x", 0, HUGE_VAL}, {"below in y", 1, -HUGE_VAL},
        {"above in y", 1, HUGE_VAL},  {"below in z", 2, -HUGE_VAL}, {"above in z", 2, HUGE_VAL},
    };
    for (const auto &s : steps) {
        int found = 0;
        for (size_t n = 0; n < block.x.size(); ++n) {
            double p[3] = {block.x[n], block.y[n], block.z[n]};
            p[s.axis] = std::nextafter(p[s.axis], s.toward);
            const qint64 expected =
                locator.LocateInRange(p[0], p[1], p[2], 0, dims.i - 1, 0, dims.j - 1, 0, dims.k - 1);
            ASSERT_EQ(tree.Locate(locator, p[0], p[1], p[2]), expected) << s.what << ", node " << n;
            found += expected != CBlockCellLocator::kNotFound;
        }
        EXPECT_GT(found, 1000) << s.what;
    }
}

namespace {

// FNV-1a over 64-bit values.
quint64 Digest(const std::vector<qint64> &values)
{
    quint64 hash = 14695981039346656037ULL;
    for (const qint64 value : values)
        for (int b = 0; b < 8; ++b) {
            hash ^= (quint64(value) >> (8 * b)) & 0xff;
            hash *= 1099511628211ULL;
        }
    return hash;
}

} // namespace

// The cells found for a fixed set of points, pinned: points off the node planes, at the nodes themselves
// and at the middle of each cell's first corners, where several cells hold a point and the search order
// decides which one is found.
TEST(CBlockCellLocatorTest, TheCellsFoundForAFixedSetOfPointsStayTheSame)
{
    const IVector3D dims{29, 23, 13};
    const SWavyBlock block(dims);
    const CBlockCellLocator locator(block.x.data(), block.y.data(), block.z.data(), dims);
    const CBlockBoxTree tree(locator);
    std::vector<double> points;
    for (double pz = -0.6; pz < double(dims.k) + 0.5; pz += 0.53)
        for (double py = -0.6; py < double(dims.j) + 0.3; py += 0.41)
            for (double px = -0.7; px < double(dims.i) + 0.3; px += 0.29)
                points.insert(points.end(), {px, py, pz});
    for (size_t n = 0; n < block.x.size(); n += 3) {
        points.insert(points.end(), {block.x[n], block.y[n], block.z[n]});
        if (n + dims.i + 1 < block.x.size())
            points.insert(points.end(), {0.5 * (block.x[n] + block.x[n + dims.i + 1]),
                                         0.5 * (block.y[n] + block.y[n + dims.i + 1]),
                                         0.5 * (block.z[n] + block.z[n + dims.i + 1])});
    }
    std::vector<qint64> ranged, treed;
    for (size_t n = 0; n < points.size(); n += 3) {
        ranged.push_back(locator.LocateInRange(points[n], points[n + 1], points[n + 2], 0, dims.i - 1, 0,
                                               dims.j - 1, 0, dims.k - 1));
        treed.push_back(tree.Locate(locator, points[n], points[n + 1], points[n + 2]));
    }
    EXPECT_EQ(treed, ranged);
    const auto found = std::count_if(ranged.begin(), ranged.end(),
                                     [](qint64 cell) { return cell != CBlockCellLocator::kNotFound; });
    EXPECT_EQ(ranged.size(), 171444u);
    EXPECT_EQ(found, 122188);
    EXPECT_EQ(Digest(ranged), 16347451738614255732ULL);
}

namespace {

// Takes a cell when the box of its corners, widened by the pad, holds the point, except every third cell.
class CPaddedBoxTest : public IBlockCellTest
{
public:
    CPaddedBoxTest(const SWavyBlock &block, double pad) : m_Dims(block.dims), m_Boxes(6 * block.x.size())
    {
        const IVector3D &d = block.dims;
        // Corners along a planar block's single layer repeat.
        const qint64 steps[3] = {d.i > 1 ? 1 : 0, d.j > 1 ? d.i : 0, d.k > 1 ? d.i * d.j : 0};
        const std::vector<double> *axes[3] = {&block.x, &block.y, &block.z};
        for (qint64 k = 0; k < std::max<qint64>(d.k - 1, 1); ++k)
            for (qint64 j = 0; j < std::max<qint64>(d.j - 1, 1); ++j)
                for (qint64 i = 0; i < std::max<qint64>(d.i - 1, 1); ++i) {
                    const qint64 first = i + d.i * (j + d.j * k);
                    for (int a = 0; a < 3; ++a) {
                        double low = HUGE_VAL, high = -HUGE_VAL;
                        for (int c = 0; c < 8; ++c) {
                            const double v = (*axes[a])[size_t(first + (c & 1) * steps[0] +
                                                               ((c >> 1) & 1) * steps[1] + (c >> 2) * steps[2])];
                            low = std::min(low, v);
                            high = std::max(high, v);
                        }
                        const bool across = (a == 0 && d.i == 1) || (a == 1 && d.j == 1) || (a == 2 && d.k == 1);
                        m_Boxes[size_t(6 * first + a)] = across ? -HUGE_VAL : low - pad;
                        m_Boxes[size_t(6 * first + a + 3)] = across ? HUGE_VAL : high + pad;
                        m_All[a] = std::min(m_All[a], m_Boxes[size_t(6 * first + a)]);
                        m_All[a + 3] = std::max(m_All[a + 3], m_Boxes[size_t(6 * first + a + 3)]);
                    }
                }
    }

    bool Holds(qint64 first, double x, double y, double z) const override
    {
        const double *box = &m_Boxes[size_t(6 * first)];
        return first % 3 != 0 && x >= box[0] && x <= box[3] && y >= box[1] && y <= box[4] && z >= box[2] &&
               z <= box[5];
    }

    // Whether any cell takes the point.
    bool AnyHolds(double x, double y, double z) const
    {
        if (x < m_All[0] || y < m_All[1] || z < m_All[2] || x > m_All[3] || y > m_All[4] || z > m_All[5])
            return false;
        for (qint64 k = 0; k < std::max<qint64>(m_Dims.k - 1, 1); ++k)
            for (qint64 j = 0; j < std::max<qint64>(m_Dims.j - 1, 1); ++j)
                for (qint64 i = 0; i < std::max<qint64>(m_Dims.i - 1, 1); ++i)
                    if (Holds(i + m_Dims.i * (j + m_Dims.j * k), x, y, z))
                        return true;
        return false;
    }

private:
    IVector3D m_Dims;
    // Low x, y, z and high x, y, z of the cell at each first node, and of them all.
    std::vector<double> m_Boxes;
    double m_All[6] = {HUGE_VAL, HUGE_VAL, HUGE_VAL, -HUGE_VAL, -HUGE_VAL, -HUGE_VAL};
};

} // namespace

// A cell test of the locator's own decides the cells; the boxes widened by its pad still hold every cell
// it takes, so the tree finds what the range search finds and both find a cell wherever the test takes one.
TEST(CBlockCellLocatorTest, WithACellTestOfItsOwnTheSearchesFindTheCellsThatTestTakes)
{
    const struct {
        const char *what;
        IVector3D dims;
        double pad;
    } cases[] = {
        {"several levels", {29, 23, 13}, 0.05},
        {"a pad wider than a cell", {29, 23, 13}, 1.3},
        {"one long axis", {61, 3, 4}, 0.05},
        {"a planar block", {37, 31, 1}, 0.05},
    };
    for (const auto &c : cases) {
        const SWavyBlock block(c.dims);
        const CPaddedBoxTest test(block, c.pad);
        const CBlockCellLocator locator(block.x.data(), block.y.data(), block.z.data(), c.dims, &test, c.pad);
        const CBlockBoxTree tree(locator);
        int found = 0, missed = 0;
        for (double pz = -1.7; pz < double(c.dims.k) + 1.5; pz += c.dims.k == 1 ? 10.0 : 0.53)
            for (double py = -1.6; py < double(c.dims.j) + 1.3; py += 0.41)
                for (double px = -1.7; px < double(c.dims.i) + 1.3; px += 0.29) {
                    const qint64 expected = locator.LocateInRange(px, py, pz, 0, c.dims.i - 1, 0, c.dims.j - 1, 0,
                                                                  c.dims.k - 1);
                    ASSERT_EQ(tree.Locate(locator, px, py, pz), expected) << c.what << ": " << px << " " << py
                                                                          << " " << pz;
                    if (expected == CBlockCellLocator::kNotFound) {
                        EXPECT_FALSE(test.AnyHolds(px, py, pz)) << c.what << ": " << px << " " << py << " " << pz;
                        ++missed;
                    } else {
                        EXPECT_TRUE(test.Holds(expected, px, py, pz)) << c.what << ": " << px << " " << py;
                        ++found;
                    }
                }
        EXPECT_GT(found, 100) << c.what;
        EXPECT_GT(missed, 100) << c.what;
    }
}
