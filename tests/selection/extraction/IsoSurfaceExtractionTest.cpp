#include "core/items/CItem.h"
#include "foundation/geometry/CellTopology.h"
#include "selection/extraction/HexIndexTables.h"
#include "selection/extraction/IsoSurfaceExtraction.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/CFunctionSolution.h"
#include "support/data/GridBuilders.h"
#include "support/data/ValueBits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <set>

namespace
{
// The cut edges, each as an ordered corner pair.
std::set<std::pair<int, int>> Edges(const std::vector<int> &corners)
{
    std::set<std::pair<int, int>> edges;
    for (size_t e = 0; e + 1 < corners.size(); e += 2)
        edges.insert({std::min(corners[e], corners[e + 1]), std::max(corners[e], corners[e + 1])});
    return edges;
}
} // namespace

TEST(HexIndexTablesTest, EveryCaseCutsOnlyEdgesBetweenABelowAndANotBelowCorner)
{
    const HexIndexTables &tables = HexIndexTables::Instance();
    EXPECT_EQ(tables.Count(0), 0);
    EXPECT_EQ(tables.Count(255), 0);
    for (int m = 1; m < 255; ++m) {
        const std::vector<int> &corners = tables.Case(m);
        ASSERT_GT(corners.size(), 0u) << m;
        ASSERT_EQ(corners.size() % 6, 0u) << m;
        // A case of more than four corners takes its complement's triangles;
        // two cases of four corners each cut the same edges.
        if (__builtin_popcount(unsigned(m)) != 4)
            EXPECT_EQ(corners, tables.Case(255 - m)) << m;
        else
            EXPECT_EQ(Edges(corners), Edges(tables.Case(255 - m))) << m;
        for (size_t q = 0; q < corners.size(); q += 2) {
            const int a = corners[q], b = corners[q + 1];
            // Neighbouring corners differ in one offset bit.
            const int diff = a ^ b;
            EXPECT_TRUE(diff == 1 || diff == 2 || diff == 4) << m << ": " << a << "-" << b;
            EXPECT_NE((m >> a) & 1, (m >> b) & 1) << m << ": " << a << "-" << b;
        }
    }
    // Corners 0 and 7 alone: two separate corner triangles.
    EXPECT_EQ(tables.Count(129), 12);
    EXPECT_EQ(tables.Count(1), 6);
}

namespace
{
// One block or element zone with a node field f and an iso-surface of it.
class IsoSurfaceExtractionTest : public ::testing::Test
{
protected:
    qint64 Field(const CDerivedDataScene::Field &f) { return m_nField = m_Scene.AddVariable("F", f); }
    void Block(const IVector3D &dims)
    {
        m_Scene.AddBlock(1, dims, Lattice());
        m_Scene.Simulation()->Add(TestModule::kBlockType, 1);
        m_nItem = 1;
    }
    void Elements(const CUnstructuredCgnsWriter::SZone &zone)
    {
        m_Scene.AddCgnsZone(4, zone);
        m_Scene.Simulation()->Add(TestModule::kBlockType, 4)->SetGridType(2);
        m_nItem = 4;
    }
    const SIsoSurfaceResult &Extract(double h)
    {
        m_pIso = std::make_unique<CISOSurfaceSelectable>(3, m_Scene.SimulationId(), 1, -1, false);
        m_pIso->SetSubjectItems({m_nItem});
        m_pIso->SetIsoVariable(m_nField);
        m_pIso->SetIsoValue(h);
        EXPECT_EQ(m_pIso->GetGridSubjectCount(), 1);
        m_pIso->ExtractSubject(0);
        return m_pIso->GetSubjectResult(0);
    }

    CDerivedDataScene m_Scene;
    qint64 m_nField = -1;
    qint64 m_nItem = -1;
    std::unique_ptr<CISOSurfaceSelectable> m_pIso;
};

CUnstructuredCgnsWriter::SZone UnitHexahedron()
{
    CUnstructuredCgnsWriter::SZone zone;
    zone.nodes = {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(1, 1, 0), DVector3D::Set(0, 1, 0),
                  DVector3D::Set(0, 0, 1), DVector3D::Set(1, 0, 1), DVector3D::Set(1, 1, 1), DVector3D::Set(0, 1, 1)};
    CUnstructuredCgnsWriter::SSection section;
    section.name = "Cells";
    section.elementType = CgnsHexa8;
    section.elementCount = 1;
    for (qint64 node = 1; node <= 8; ++node)
        section.connectivity.push_back(node);
    zone.sections.push_back(section);
    return zone;
}
} // namespace

TEST_F(IsoSurfaceExtractionTest, APlaneOfXPutsEveryBlockVertexOnIt)
{
    Field([](const DVector3D &p) { return p.x; });
    Block({4, 3, 3});
    const SIsoSurfaceResult &result = Extract(0.5);
    // Two triangles per cell crossed: 2 × 2 cells of the first layer.
    ASSERT_EQ(result.vertices.size(), 24u);
    for (size_t v = 0; v < result.vertices.size(); ++v) {
        EXPECT_DOUBLE_EQ(result.vertices[v].x, 0.5);
        EXPECT_DOUBLE_EQ(result.weights[v], 0.5);
        EXPECT_NE(result.firstNodes[v].i, result.secondNodes[v].i);
    }
    EXPECT_TRUE(m_pIso->IsSubjectCurrent(0));
}

TEST_F(IsoSurfaceExtractionTest, APlaneOfXPutsEveryTetrahedralVertexOnIt)
{
    Field([](const DVector3D &p) { return p.x; });
    Elements(TetrahedralCgnsZone(MakeTetrahedralLattice({2, 2, 2}, Lattice())));
    for (double h : {0.5, 1.0, 1.25}) {
        const SIsoSurfaceResult &result = Extract(h);
        ASSERT_GT(result.vertices.size(), 0u) << h;
        ASSERT_EQ(result.vertices.size() % 3, 0u);
        for (size_t v = 0; v < result.vertices.size(); ++v)
            EXPECT_NEAR(result.vertices[v].x, h, 1e-12) << h;
    }
}

TEST_F(IsoSurfaceExtractionTest, AValueEqualToTheIsoValueIsNotBelowIt)
{
    // Nodes at x = 1 equal h: only the edges from x = 0 cross, at their far end.
    Field([](const DVector3D &p) { return p.x; });
    Block({3, 2, 2});
    const SIsoSurfaceResult &result = Extract(1.0);
    ASSERT_EQ(result.vertices.size(), 6u);
    for (size_t v = 0; v < result.vertices.size(); ++v) {
        EXPECT_EQ(result.vertices[v].x, 1.0);
        EXPECT_EQ(std::min(result.firstNodes[v].i, result.secondNodes[v].i), 1);
    }
}

TEST_F(IsoSurfaceExtractionTest, AHexagonCutFansIntoFourTriangles)
{
    Field([](const DVector3D &p) { return p.x + p.y + p.z; });
    Elements(UnitHexahedron());
    const SIsoSurfaceResult &result = Extract(1.5);
    ASSERT_EQ(result.vertices.size(), 12u);
    std::set<std::pair<qint64, qint64>> edges;
    for (size_t v = 0; v < result.vertices.size(); ++v) {
        const DVector3D &p = result.vertices[v];
        EXPECT_NEAR(p.x + p.y + p.z, 1.5, 1e-12);
        edges.insert({result.firstNodes[v].i, result.secondNodes[v].i});
    }
    EXPECT_EQ(edges.size(), 6u);
    // Every triangle starts at the same first point of the fan.
    for (size_t t = 0; t < 4; ++t)
        EXPECT_EQ(result.vertices[3 * t].x, result.vertices[0].x);
}

// Crossings on one edge only (the nodes of an edge equal the iso value, the
// others below it) are collinear: no triangle, rather than angles of NaN.
TEST_F(IsoSurfaceExtractionTest, CollinearCrossingsGiveNoTriangle)
{
    Field([](const DVector3D &p) { return p.y == 0 && p.z == 0 ? 1.0 : 0.0; });
    Elements(UnitHexahedron());
    EXPECT_TRUE(Extract(1.0).vertices.empty());
}

// Values at the cells of a 5 × 4 × 4 lattice: x of each cell's centre.
TEST(CellCentredIsoSurfaceTest, ACellCentredSurfaceRunsThroughTheCellCentres)
{
    const std::unique_ptr<CGridDoublePrecision> grid = MakeGrid({5, 4, 4}, Lattice());
    CFunctionSolution values({4, 3, 3}, {1, 1, 1}, CFunctionSolution::Scalar([](qint64 i, qint64, qint64) {
                                 return double(i) - 0.5;
                             }));
    const struct
    {
        double h;
        qint64 below;
    } cases[] = {{2.0, 2}, {1.25, 1}, {3.0, 3}};
    for (const auto &c : cases) {
        SIsoSurfaceResult result;
        ExtractStructuredIso(*grid, values, c.h, true, 0.0, result);
        // Two triangles for each of the 2 × 2 cells between the centres.
        ASSERT_EQ(result.vertices.size(), 24u) << c.h;
        for (size_t v = 0; v < result.vertices.size(); ++v) {
            EXPECT_DOUBLE_EQ(result.vertices[v].x, c.h) << c.h;
            EXPECT_GE(result.vertices[v].y, 0.5) << c.h;
            EXPECT_LE(result.vertices[v].y, 2.5) << c.h;
            EXPECT_GE(result.vertices[v].z, 0.5) << c.h;
            EXPECT_LE(result.vertices[v].z, 2.5) << c.h;
            // Edge ends are the cells on either side.
            EXPECT_EQ(std::min(result.firstNodes[v].i, result.secondNodes[v].i), c.below) << c.h;
            EXPECT_EQ(std::max(result.firstNodes[v].i, result.secondNodes[v].i), c.below + 1) << c.h;
        }
    }
}

namespace
{
// The node values of a function solution also handed out as one array, i fastest.
class CArraySolution : public CFunctionSolution
{
public:
    CArraySolution(const IVector3D &dims, const std::function<double(qint64, qint64, qint64)> &valueAt,
                   const IVector3D &origin = {1, 1, 1})
        : CFunctionSolution(dims, origin, Scalar(valueAt))
    {
        for (qint64 k = origin.k; k < origin.k + dims.k; ++k)
            for (qint64 j = origin.j; j < origin.j + dims.j; ++j)
                for (qint64 i = origin.i; i < origin.i + dims.i; ++i)
                    m_values.push_back(valueAt(i, j, k));
    }
    double *GetValueArray() override { return m_values.data(); }

private:
    std::vector<double> m_values;
};

// FNV-1a over the result's vertices, edge ends and weights, bit for bit.
quint64 ResultDigest(const SIsoSurfaceResult &result)
{
    quint64 hash = 14695981039346656037ULL;
    const auto add = [&](quint64 word) {
        for (int b = 0; b < 8; ++b) {
            hash ^= (word >> (8 * b)) & 0xff;
            hash *= 1099511628211ULL;
        }
    };
    for (size_t v = 0; v < result.vertices.size(); ++v) {
        for (double d : {result.vertices[v].x, result.vertices[v].y, result.vertices[v].z, result.weights[v]})
            add(ValueBits(d));
        for (const IVector3D &ijk : {result.firstNodes[v], result.secondNodes[v]})
            for (qint64 n : {ijk.i, ijk.j, ijk.k})
                add(quint64(n));
    }
    return hash;
}

// Node (i, j, k) is picked where (a i + b j + c k) % every == 0.
struct SPick
{
    qint64 a, b, c, every;
    bool operator()(qint64 i, qint64 j, qint64 k) const { return (a * i + b * j + c * k) % every == 0; }
};

// The smooth values with the unset value at the nodes `unset` picks and NaN at those `nan` picks.
std::function<double(qint64, qint64, qint64)> WithGaps(SPick unset, SPick nan,
                                                       std::function<double(qint64, qint64, qint64)> smooth)
{
    return [=](qint64 i, qint64 j, qint64 k) {
        if (unset(i, j, k))
            return 999999.0;
        if (nan(i, j, k))
            return std::nan("");
        return smooth(i, j, k);
    };
}

// The iso-surface at h of the same values read one by one and from an array: the vertex count and digest given.
void ExpectPinnedTriangles(IGrid &grid, CSolution &oneByOne, CSolution &array, double h, size_t vertices,
                           quint64 digest)
{
    SIsoSurfaceResult byValue, byArray;
    ExtractStructuredIso(grid, oneByOne, h, false, 0.0, byValue);
    ExtractStructuredIso(grid, array, h, false, 0.0, byArray);
    EXPECT_EQ(byValue.vertices.size(), vertices) << h;
    EXPECT_EQ(ResultDigest(byValue), digest) << h;
    EXPECT_EQ(byArray.vertices.size(), vertices) << h;
    EXPECT_EQ(ResultDigest(byArray), digest) << h;
}
} // namespace

// A wavy sphere over a curved 47 x 38 x 29 block, with unset and NaN values in a few places and iso values
// equal to node values: the triangles, their order and every bit of them stay the same whether the values
// come from an array or one by one.
TEST(StructuredIsoSurfaceTest, TheTrianglesOfACurvedBlockStayTheSameBitForBit)
{
    const IVector3D dims{47, 38, 29};
    const std::unique_ptr<CGridDoublePrecision> grid = MakeGrid(dims, [](qint64 i, qint64 j, qint64 k) {
        const double x = double(i), y = double(j), z = double(k);
        return DVector3D::Set(x + 0.2 * std::sin(0.3 * y), y + 0.2 * std::sin(0.3 * z), z + 0.2 * std::sin(0.3 * x));
    });
    const auto value = WithGaps({7, 3, 1, 101}, {1, 5, 11, 173}, [](qint64 i, qint64 j, qint64 k) {
        const double dx = double(i) - 24.0, dy = double(j) - 19.0, dz = double(k) - 15.0;
        return std::sqrt(dx * dx + dy * dy + dz * dz) + std::sin(0.4 * double(i)) * std::cos(0.3 * double(j));
    });
    CFunctionSolution oneByOne(dims, {1, 1, 1}, CFunctionSolution::Scalar(value));
    CArraySolution array(dims, value);
    const struct
    {
        double h;
        size_t vertices;
        quint64 digest;
    } cases[] = {{9.5, 11208u, 2219069268349593208ULL},
                 {value(30, 19, 15), 3498u, 12740086206620793497ULL},
                 {14.0, 25134u, 17933214421137258634ULL}};
    for (const auto &c : cases)
        ExpectPinnedTriangles(*grid, oneByOne, array, c.h, c.vertices, c.digest);
}

// Rows longer than one machine word of node flags, bricks across word ends, and values over a part of the
// block only (their first node away from the block's): the same triangles, bit for bit, from an array as
// one by one.
TEST(StructuredIsoSurfaceTest, TheTrianglesOfLongRowsAndOfAPartOfABlockStayTheSameBitForBit)
{
    const IVector3D blockDims{131, 17, 13};
    const std::unique_ptr<CGridDoublePrecision> grid = MakeGrid(blockDims, [](qint64 i, qint64 j, qint64 k) {
        const double x = double(i), y = double(j), z = double(k);
        return DVector3D::Set(x + 0.3 * std::sin(0.2 * z), y + 0.1 * std::sin(0.7 * x), z + 0.2 * std::sin(0.5 * y));
    });
    const auto value = WithGaps({5, 13, 3, 97}, {3, 1, 7, 151}, [](qint64 i, qint64 j, qint64 k) {
        const double dx = double(i) - 66.0, dy = double(j) - 9.0, dz = double(k) - 7.0;
        return std::sqrt(0.02 * dx * dx + dy * dy + dz * dz) + 0.5 * std::sin(0.35 * double(i));
    });
    const struct
    {
        IVector3D dims;
        IVector3D origin;
        double h;
        size_t vertices;
        quint64 digest;
    } cases[] = {{blockDims, {1, 1, 1}, 4.5, 12516u, 11840685151353931213ULL},
                 {blockDims, {1, 1, 1}, value(40, 9, 7), 10494u, 14069314951064371182ULL},
                 {blockDims, {1, 1, 1}, 7.25, 28365u, 9681237078862955383ULL},
                 {{120, 14, 11}, {5, 2, 3}, 4.5, 11736u, 15892923957738612416ULL},
                 {{70, 16, 12}, {60, 2, 1}, 6.0, 11922u, 11482337233380808606ULL}};
    for (const auto &c : cases) {
        CFunctionSolution oneByOne(c.dims, c.origin, CFunctionSolution::Scalar(value));
        CArraySolution array(c.dims, value, c.origin);
        ExpectPinnedTriangles(*grid, oneByOne, array, c.h, c.vertices, c.digest);
    }
}

// Values all below h but one NaN or unset node: the cells around it are across h by their corners, yet
// no set value reaches h, so there is no triangle; a set value above h there gives some. The odd node lies
// among the first nodes of a row, at the end of its first 64 and among its last few.
TEST(StructuredIsoSurfaceTest, ANaNOrUnsetNodeAmongValuesBelowTheIsoValueGivesNoTriangle)
{
    const IVector3D dims{70, 4, 4};
    const std::unique_ptr<CGridDoublePrecision> grid = MakeGrid(dims, Lattice());
    const struct
    {
        qint64 i;
        double odd;
        bool triangles;
    } cases[] = {{3, std::nan(""), false}, {64, std::nan(""), false}, {69, std::nan(""), false},
                 {3, 999999.0, false},     {64, 999999.0, false},     {69, 999999.0, false},
                 {3, 1.0, true},           {64, 1.0, true},           {69, 1.0, true}};
    for (const auto &c : cases) {
        CArraySolution values(dims,
                              [&](qint64 i, qint64 j, qint64 k) { return i == c.i && j == 2 && k == 3 ? c.odd : 0.0; });
        SIsoSurfaceResult result;
        ExtractStructuredIso(*grid, values, 0.5, false, 0.0, result);
        EXPECT_EQ(!result.vertices.empty(), c.triangles) << c.i << " " << c.odd;
    }
}
