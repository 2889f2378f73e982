// Cell and polygon packs: their arrays, value ranges and pick read-outs.
#include "view/drawables/packs/CCellPackDrawable.h"
#include "view/drawables/packs/CPolygonPackDrawable.h"

#include "core/items/CItem.h"
#include "support/core/CTestSimulation.h"
#include "support/core/ManagerReset.h"
#include "support/data/CDerivedDataScene.h"
#include "view/drawables/pick/CGLLine.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/pick/CGLTriangle.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
// Checks what cell and polygon packs compute without drawing them. A pack is built from plain
// lists, Prepare turns these into arrays, and the tests compare the arrays, the ranges and the
// answers of DescribePick with values worked out by hand. Polygon packs need nothing but their
// vertices, while cell packs read node positions and variables from a small scene. Prepare has to
// run before the arrays are read, and again after a variable changes.
const QVector<DVector3D> kTriangle{DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(0, 1, 0)};
const QVector<DVector3D> kSquare{DVector3D::Set(0, 0, 1), DVector3D::Set(1, 0, 1), DVector3D::Set(1, 1, 1),
                                 DVector3D::Set(0, 1, 1)};

class PackDrawableTest : public ::testing::Test
{
protected:
    // Clears the shared simulation manager, so that nothing registered by one test reaches the
    // next.
    void TearDown() override { ResetSimulationManager(); }
};

TEST_F(PackDrawableTest, PolygonEdgesTrianglesAndNormalsFollowOneAnother)
{
    // Triangle indices are local to their polygon. The square's vertices come after the triangle's
    // three, so its indices are shifted by 3 and (0, 2, 3) becomes (3, 5, 6).
    CPolygonPackDrawable pack({kTriangle, kSquare}, {{0, 1, 2}, {0, 1, 2, 0, 2, 3}}, {"first", "second"}, 1, 1, -1);
    pack.Prepare();
    const SFlatMesh &mesh = pack.GetMesh();
    // Edges are index pairs that close each polygon: 6 to 3 ends the square. Three and four edges
    // give 14 indices.
    EXPECT_EQ(mesh.lines, (QVector<quint32>{0, 1, 1, 2, 2, 0, 3, 4, 4, 5, 5, 6, 6, 3}));
    EXPECT_EQ(mesh.triangles, (QVector<quint32>{0, 1, 2, 3, 4, 5, 3, 5, 6}));
    EXPECT_EQ(mesh.normals.first(), DVector3D::Set(0, 0, 1));
    EXPECT_EQ(mesh.positions.size(), 7);
    EXPECT_EQ(mesh.outlineFlags, QVector<float>(7, 0.0f));
    // The box spans both polygons: its upper z of 1 comes from the square alone.
    EXPECT_EQ(*pack.GetBoundingBoxMax(), DVector3D::Set(1, 1, 1));
    EXPECT_EQ(pack.GetPolygonCount(), 2);
}

// Polygons and triangle lists come unchecked from their callers: triangles
// that reach outside their polygon are left out, and a polygon of fewer
// than three vertices has no third vertex to take its normal from.
TEST_F(PackDrawableTest, BrokenPolygonsAndTrianglesReadNothingOutsideThem)
{
    const QVector<DVector3D> segment{DVector3D::Set(0, 0, 0), DVector3D::Set(2, 0, 0)};
    // The segment has no vertex 2, so its triangle is dropped. In the second list (0, 1, 3)
    // reaches too far, (0, -1, 2) is negative and the last 1 is no full triple. Only (0, 1, 2)
    // stays, shifted by the segment's two vertices to (2, 3, 4).
    CPolygonPackDrawable pack({segment, kTriangle}, {{0, 1, 2}, {0, 1, 3, 0, 1, 2, 0, -1, 2, 1}}, {}, 1, 1, -1);
    pack.Prepare();
    const SFlatMesh &mesh = pack.GetMesh();
    EXPECT_EQ(mesh.triangles, (QVector<quint32>{2, 3, 4}));
    // Both vertices of the segment get the fallback normal along z.
    EXPECT_EQ(mesh.normals.at(0), DVector3D::Set(0, 0, 1));
    EXPECT_EQ(mesh.normals.at(1), DVector3D::Set(0, 0, 1));
    // Closing a polygon of two vertices gives the same edge there and back.
    EXPECT_EQ(mesh.lines.mid(0, 4), (QVector<quint32>{0, 1, 1, 0}));

    // More triangle lists than polygons, or fewer, read nothing either.
    CPolygonPackDrawable fewer({kTriangle, kTriangle}, {{0, 1, 2}}, {}, 1, 1, -1);
    fewer.Prepare();
    // Only the first polygon has a triangle list. The second adds no triangles, and the empty
    // label list does no harm either.
    EXPECT_EQ(fewer.GetMesh().triangles.size(), 3);
}

// A node's pick id is its vertex: the hover read-out maps it to its polygon
// before taking the label (the second polygon's first vertex is vertex 3).
TEST_F(PackDrawableTest, APickedEdgeFaceOrNodeReportsItsPolygonsLabel)
{
    CPolygonPackDrawable pack({kTriangle, kSquare}, {{0, 1, 2}, {0, 1, 2}}, {"first", "second"}, 1, 1, -1);
    pack.Prepare();
    const DVector3D p = DVector3D::Set(0.5, 0.5, 1);
    // For an edge or a face the first component is the polygon's index, so 1 means the square. The
    // nodes below carry a vertex index there.
    const IVector3D second = IVector3D::Set(1, 0, 0);
    const CGLLine line(0, false, p, p, second, second);
    const DVector3D corners[3] = {p, p, p};
    const IVector3D ids[3] = {second, second, second};
    const CGLTriangle triangle(0, false, corners, ids);
    const CGLPoint node(0, false, p, IVector3D::Set(3, 0, 0), 0.0);
    const CGLPoint firstNode(0, false, p, IVector3D::Set(1, 0, 0), 0.0);
    // The two polygons have vertices 0 to 6, so vertex 9 belongs to neither and the label comes
    // back empty.
    const CGLPoint outside(0, false, p, IVector3D::Set(9, 0, 0), 0.0);
    const struct
    {
        const CGLItem *picked;
        QString label;
    } cases[] = {{&line, "second"}, {&triangle, "second"}, {&node, "second"}, {&firstNode, "first"}, {&outside, ""}};
    for (const auto &c : cases) {
        DVector3D position;
        // The outputs start with recognisable values, which shows what DescribePick writes:
        // position, text and value are set, the variable is cleared, and the index keeps its 7s.
        IVector3D index = IVector3D::Set(7, 7, 7);
        QString variable = "v";
        double value = 5.0;
        QString text = "t";
        pack.DescribePick(c.picked, position, index, variable, value, text);
        EXPECT_EQ(text, c.label);
        EXPECT_EQ(position, p);
        EXPECT_EQ(value, 0.0);
        EXPECT_TRUE(variable.isEmpty());
        EXPECT_EQ(index, IVector3D::Set(7, 7, 7));
    }
}

// A 3 x 3 x 2 block with nodes half a unit apart around the origin and the
// node variables f = x + 2 y and g = x.
class CellPackTest : public PackDrawableTest
{
protected:
    void SetUp() override
    {
        m_nF = m_Scene.AddVariable("f", [](const DVector3D &p) { return p.x + 2.0 * p.y; });
        m_nG = m_Scene.AddVariable("g", [](const DVector3D &p) { return p.x; });
        m_pItem = m_Scene.Simulation()->Add(TestModule::kBlockType);
        m_pItem->SetDimensions(IVector3D::Set(3, 3, 2));
        m_pItem->SetGridType(1);
        m_Scene.AddBlock(m_pItem->GetId(), IVector3D::Set(3, 3, 2), [](qint64 i, qint64 j, qint64 k) {
            // Node indices start at 1, so i = 1, 2, 3 gives x = -0.5, 0, 0.5, and k = 1, 2 gives z
            // = -0.5, 0.
            return DVector3D::Set(0.5 * double(i) - 1.0, 0.5 * double(j) - 1.0, 0.5 * double(k) - 1.0);
        });
    }
    // Leaves out the base class's reset. The scene is a member and is destroyed only after
    // TearDown, so its simulation must not be taken away here.
    void TearDown() override {}

    CDerivedDataScene m_Scene;
    CItem *m_pItem = nullptr;
    qint64 m_nF = -1;
    qint64 m_nG = -1;
};

TEST_F(CellPackTest, CellsSitAtTheirCentresWithTheirValues)
{
    // A cell is named by its lowest node. Cell (1, 1, 1) spans x from -0.5 to 0 and has its centre
    // at -0.25; cell (2, 2, 1) spans 0 to 0.5 and has it at 0.25.
    CCellPackDrawable pack({IVector3D::Set(1, 1, 1), IVector3D::Set(2, 2, 1)}, m_Scene.SimulationId(), 1,
                           m_pItem->GetId());
    pack.SetScalarVariable(m_nF);
    pack.SetColormapBindToLocal(true);
    pack.Prepare();
    EXPECT_EQ(pack.GetPositions(), (QVector<DVector3D>{DVector3D::Set(-0.25, -0.25, -0.25),
                                                        DVector3D::Set(0.25, 0.25, -0.25)}));
    // The value at the cell's first node: (-0.5, -0.5) and (0, 0).
    EXPECT_EQ(pack.GetValues(), (QVector<float>{-1.5f, 0.0f}));
    // f is -0.5 + 2 * -0.5 = -1.5 at the first cell's node and 0 at the second's. With the binding
    // to local values, the colormap takes its range from these two.
    EXPECT_EQ(pack.GetValueRangeRaw(), std::make_pair(-1.5, 0.0));
    const SColormapSettings colormap = pack.GetColormapSettings();
    EXPECT_EQ(colormap.localMin, -1.5);
    EXPECT_EQ(colormap.localMax, 0.0);
    EXPECT_EQ(colormap.rangeMin, -1.5);
    EXPECT_EQ(colormap.rangeMax, 0.0);
    double value = 0.0;
    EXPECT_EQ(pack.GetMinimum(value), DVector3D::Set(-0.25, -0.25, -0.25));

    pack.SetThresholdVariable(m_nG);
    // The threshold values are filled in by Prepare, so a variable set after the first call needs
    // another.
    pack.Prepare();
    EXPECT_EQ(pack.GetThresholdComponents().at(1), DVector3D::Set(0.0, 0, 0));
    EXPECT_EQ(pack.GetThresholdComponents().at(0), DVector3D::Set(-0.5, 0, 0));

    // A picked cell reports its indices; one outside the list nothing.
    const CGLPoint inside(0, false, DVector3D::Set(1, 2, 3), IVector3D::Set(1, 0, 0), 0.0);
    // Pick ids count from 0 in the cell list. With two cells, 1 is the second cell and 2 is just
    // past the end.
    const CGLPoint outside(0, false, DVector3D::Set(1, 2, 3), IVector3D::Set(2, 0, 0), 0.0);
    DVector3D position;
    IVector3D index;
    QString variable;
    QString text;
    pack.DescribePick(&inside, position, index, variable, value, text);
    EXPECT_EQ(index, IVector3D::Set(2, 2, 1));
    // The read-out gives DBL_MAX and not the cell's own f, which is 0.
    EXPECT_EQ(value, DBL_MAX);
    index = IVector3D::Set(7, 7, 7);
    pack.DescribePick(&outside, position, index, variable, value, text);
    EXPECT_EQ(index, IVector3D::Set(7, 7, 7));
}

TEST_F(CellPackTest, WithoutGridOrSolutionEveryCellIsAtTheOriginWithValueZero)
{
    CCellPackDrawable pack({IVector3D::Set(1, 1, 1)}, m_Scene.SimulationId(), 1, -1);
    // Neither f nor g has this id, and the item id of -1 names no block, so both lookups come back
    // empty.
    pack.SetScalarVariable(m_nF + 1000);
    pack.Prepare();
    EXPECT_EQ(pack.GetPositions(), QVector<DVector3D>{DVector3D()});
    EXPECT_EQ(pack.GetValues(), QVector<float>{0.0f});
    // With its only cell at the origin, the bounding box shrinks to that point.
    EXPECT_EQ(*pack.GetBoundingBoxMin(), DVector3D());
}
} // namespace
