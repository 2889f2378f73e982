#include "core/items/CItem.h"
#include "foundation/geometry/CellTopology.h"
#include "selection/extraction/HexIndexTables.h"
#include "selection/extraction/IsoSurfaceExtraction.h"
#include "selection/selectables/CISOSurfaceSelectable.h"
#include "support/core/CTestSimulation.h"
#include "support/data/CDerivedDataScene.h"
#include "support/data/CFunctionSolution.h"
#include "support/data/GridBuilders.h"

#include <gtest/gtest.h>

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
