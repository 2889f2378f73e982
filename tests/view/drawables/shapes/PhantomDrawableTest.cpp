// The parts of the phantom shapes: grid sizes, points, index lists and the
// setters that invalidate them.
#include "view/drawables/shapes/CCylinderDrawable.h"
#include "view/drawables/shapes/CEllipseDrawable.h"
#include "view/drawables/shapes/CEllipsoidDrawable.h"
#include "view/drawables/shapes/CFanDrawable.h"
#include "view/drawables/shapes/CStlGeometryDrawable.h"

#include "core/preferences/CPreferences.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "io/stl/CStlGeometryItem.h"
#include "support/core/CStlTestSimulation.h"
#include "view/drawables/pick/BoxTreeNode.h"
#include "support/core/ManagerReset.h"
#include "support/core/OpenTestSimulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace
{
// Preferences live in one shared instance, so a detail level set by one test would change the grid
// sizes seen by the next. The fixture therefore saves the level before each test and puts it back
// afterwards, also when an ASSERT ended the test early.
class PhantomDrawableTest : public ::testing::Test
{
protected:
    void SetUp() override { m_nDetail = CPreferences::Instance().Get(PreferenceKey::PhantomDetail); }
    void TearDown() override
    {
        CPreferences::Instance().Set(PreferenceKey::PhantomDetail, m_nDetail);
        ResetSimulationManager();
    }
    // Writes straight to the shared preference. The detail test calls it before it constructs its
    // shapes, so that they are built and measured at the new level.
    static void SetDetail(qint64 detail) { CPreferences::Instance().Set(PreferenceKey::PhantomDetail, detail); }

    qint64 m_nDetail = 0;
};

// Five points, not four: the corners of the unit square and a tip at (0.5, 1.5). They lie in the
// plane z = 0 and run counter-clockwise seen from +z, which the expected fan normal of (0, 0, -1)
// depends on.
QVector<DVector3D> Square()
{
    return {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(1, 1, 0), DVector3D::Set(0, 1, 0),
            DVector3D::Set(0.5, 1.5, 0)};
}

TEST_F(PhantomDrawableTest, TheDetailRefinesTheRings)
{
    // A ring counts its closing point. The ellipse goes from 36 segments and 37 points to 72
    // segments and 73 points, while the cylinder's point count itself doubles, from 18 to 36.
    const struct
    {
        qint64 detail;
        qint64 cylinder;
        qint64 ellipse;
        qint64 ellipsoid;
    } cases[] = {{0, 18, 37, 36}, {1, 36, 73, 72}};
    for (const auto &c : cases) {
        SetDetail(c.detail);
        CCylinderDrawable cylinder(1, 1, -1, QPointF(0, 1), QPointF(0, 1), 2);
        CEllipseDrawable ellipse(1, 1, -1, 1, 0.5, 2);
        CEllipsoidDrawable ellipsoid(1, 1, -1, 1, 0.5);
        // The pair is points per ring, then rings. A cylinder side needs two rings, one at each
        // end.
        EXPECT_EQ(cylinder.GetGridSize(0), qMakePair(qint32(c.cylinder), qint32(2)));
        EXPECT_EQ(ellipse.GetGridSize(1), qMakePair(qint32(c.ellipse), qint32(2)));
        EXPECT_EQ(ellipsoid.GetGridSize(0), qMakePair(qint32(c.ellipsoid), qint32(c.ellipsoid)));
        ellipsoid.Prepare();
        // The ellipsoid is one square grid, so detail 0 gives 36 * 36 = 1296 positions.
        EXPECT_EQ(ellipsoid.GetPartMesh(0).positions.size(), c.ellipsoid * c.ellipsoid);
    }
}

TEST_F(PhantomDrawableTest, CylinderPartsFollowTheRadii)
{
    // Each QPointF holds the inner radius in x and the outer one in y. The inner side exists once
    // either end has a hole, and an annulus exists where the two radii of its end differ: (1, 1)
    // has no width and gives none, (0.5, 2) gives one.
    const struct
    {
        QPointF start;
        QPointF end;
        bool inner;
        bool startAnnulus;
        bool endAnnulus;
    } cases[] = {
        {QPointF(0, 1), QPointF(0, 1), false, true, true},
        {QPointF(1, 1), QPointF(0.5, 2), true, false, true},
        {QPointF(0, 1), QPointF(0.5, 0.5), true, true, false},
    };
    for (const auto &c : cases) {
        CCylinderDrawable cylinder(1, 1, -1, c.start, c.end, 2);
        EXPECT_TRUE(cylinder.HasPart(0));
        EXPECT_EQ(cylinder.HasPart(1), c.inner);
        EXPECT_EQ(cylinder.HasPart(2), c.startAnnulus);
        EXPECT_EQ(cylinder.HasPart(3), c.endAnnulus);
        // Parts run from 0 to 3; an index past them is answered with false.
        EXPECT_FALSE(cylinder.HasPart(4));
        cylinder.Prepare();
        // An absent part can still be asked for its mesh after Prepare and then yields an empty
        // one.
        EXPECT_EQ(cylinder.GetPartMesh(1).positions.isEmpty(), !c.inner);
    }
    // The first and last point of a ring coincide; ring 2 lies at the span.
    CCylinderDrawable cylinder(1, 1, -1, QPointF(0, 1), QPointF(0, 3), 2);
    DVector3D first;
    DVector3D last;
    // Point and ring numbers start at 1, and the part comes last. The axis runs along x and the
    // ring starts on +y, so point 1 of ring 2 is (span, outer end radius, 0) = (2, 3, 0).
    cylinder.GetPartPoint(first, 1, 2, 0);
    cylinder.GetPartPoint(last, 18, 2, 0);
    EXPECT_EQ(first, DVector3D::Set(2, 3, 0));
    // Point 18 is reached after a full turn, so rounding in the angle calls for a tolerance here,
    // unlike the exact match of point 1.
    EXPECT_NEAR((last - first).Length(), 0.0, 1e-12);
}

TEST_F(PhantomDrawableTest, TheEllipseRingRunsToTwiceAAndBack)
{
    // With a = 2, b = 1 and 36 segments of 10 degrees, the expected points fit x = a (1 - cos t),
    // y = b sin t. Point 10 is at 90 degrees, (2, 1), point 19 at 180 degrees, x = 4, and point 37
    // closes the ring at x = 0. This holds at 37 points per ring, the count of detail 0.
    CEllipseDrawable ellipse(1, 1, -1, 2, 1, 3);
    DVector3D point;
    ellipse.GetPartPoint(point, 1, 1, 0);
    EXPECT_NEAR(point.x, 0.0, 1e-12);
    ellipse.GetPartPoint(point, 19, 1, 0);
    EXPECT_NEAR(point.x, 4.0, 1e-12);
    ellipse.GetPartPoint(point, 10, 2, 0);
    EXPECT_NEAR(point.x, 2.0, 1e-12);
    EXPECT_NEAR(point.y, 1.0, 1e-12);
    // Ring 2 lies at the span, here z = 3.
    EXPECT_EQ(point.z, 3.0);
    ellipse.GetPartPoint(point, 28, 1, 0);
    EXPECT_NEAR(point.y, -1.0, 1e-12);
    ellipse.GetPartPoint(point, 37, 1, 0);
    EXPECT_NEAR(point.x, 0.0, 1e-12);
    // The caps are fans from the centre.
    ellipse.GetPartPoint(point, 5, 1, 1);
    EXPECT_EQ(point, DVector3D::Set(2, 0, 0));
    ellipse.GetPartPoint(point, 5, 1, 2);
    EXPECT_EQ(point, DVector3D::Set(2, 0, 3));
}

TEST_F(PhantomDrawableTest, FanPartsAndNormal)
{
    CFanDrawable two(1, 1, -1, {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0)}, 0.5);
    // A fan has two faces and one side per point, so 2 points give 4 parts and 5 points give 7.
    EXPECT_EQ(two.GetPartCount(), 4);
    EXPECT_EQ(two.GetNormal(), DVector3D::Set(1, 0, 0));

    CFanDrawable five(1, 1, -1, Square(), 0.5);
    EXPECT_EQ(five.GetPartCount(), 7);
    EXPECT_EQ(five.GetNormal(), DVector3D::Set(0, 0, -1));
    DVector3D point;
    five.GetPartPoint(point, 3, 2, 1);
    // The second face is the first one moved by the span along the normal: the third point (1, 1,
    // 0) plus 0.5 * (0, 0, -1).
    EXPECT_EQ(point, DVector3D::Set(1, 1, -0.5));
    // The last side joins the last point back to the first.
    five.GetPartPoint(point, 2, 1, 6);
    EXPECT_EQ(point, DVector3D::Set(0, 0, 0));

    // Two new points keep the normal.
    five.SetPoints({DVector3D::Set(0, 0, 0), DVector3D::Set(0, 1, 0)});
    // Two points span no plane. A new fan reports (1, 0, 0) for them, as above, but this one
    // already had a normal and keeps it.
    EXPECT_EQ(five.GetNormal(), DVector3D::Set(0, 0, -1));
    EXPECT_EQ(five.GetPartCount(), 4);
}

TEST_F(PhantomDrawableTest, LoopsAndStripsOfEveryPart)
{
    // The cylinder's radii are chosen so that all four of its parts exist; a missing part would
    // have an empty mesh and fail the size check.
    std::unique_ptr<CPhantomDrawable> shapes[] = {
        std::make_unique<CCylinderDrawable>(1, 1, -1, QPointF(0.5, 1), QPointF(0.25, 2), 2),
        std::make_unique<CEllipseDrawable>(1, 1, -1, 1, 0.5, 2),
        std::make_unique<CEllipsoidDrawable>(1, 1, -1, 1, 0.5),
        std::make_unique<CFanDrawable>(1, 1, -1, Square(), 0.5),
    };
    for (auto &shape : shapes) {
        shape->SetDisplayType(2);
        shape->Prepare();
        for (qint64 part = 0; part < shape->GetPartCount(); ++part) {
            const qint64 m = shape->GetPointsPerRing(part);
            const qint64 n = shape->GetRingCount(part);
            const SFlatMesh &mesh = shape->GetPartMesh(part);
            ASSERT_EQ(mesh.positions.size(), m * n);
            // The border of an m by n grid has 2(m - 1) + 2(n - 1) points, and index 0 is repeated
            // to close the loop. For m = 18 and n = 2 that is 36 + 1 = 37.
            EXPECT_EQ(mesh.outline.size(), 2 * m + 2 * n - 3);
            EXPECT_EQ(mesh.outline.last(), 0u);
            EXPECT_EQ(mesh.lines.size(), 2 * m * n - 1);
            // Two triangles, six indices, for each of the (m - 1)(n - 1) cells.
            EXPECT_EQ(mesh.triangles.size(), 6 * (m - 1) * (n - 1));
            // A fan's faces start with a degenerate quad at its first point.
            if (!dynamic_cast<CFanDrawable *>(shape.get())) {
                for (const DVector3D &normal : mesh.normals)
                    EXPECT_NEAR(normal.Length(), 1.0, 1e-9);
            }
        }
    }
}

// Shaded normals of a cylinder side are those of its flat quads: radial
// within half a segment (10 degrees).
TEST_F(PhantomDrawableTest, ShadedSideNormalsPointOutwards)
{
    CCylinderDrawable cylinder(1, 1, -1, QPointF(0, 1), QPointF(0, 1), 2);
    cylinder.SetDisplayType(2);
    cylinder.Prepare();
    const SFlatMesh &mesh = cylinder.GetPartMesh(0);
    for (int i = 0; i < mesh.positions.size(); ++i) {
        const DVector3D radial = DVector3D::Set(0, mesh.positions[i].y, mesh.positions[i].z);
        // The ring has 17 segments, so a flat quad's normal is at most pi / 17, about 10.6
        // degrees, off the radius at its corners. Both vectors have length 1 as the outer radius
        // is 1, so the product is the cosine, about 0.983 at that limit.
        EXPECT_GT(std::fabs(mesh.normals[i].Dot(radial)), std::cos(M_PI / 17.0) - 1e-9) << i;
    }
}
// The owning item's transform places the shape; without the item it stays
// where its own frame puts it.
TEST_F(PhantomDrawableTest, TheItemsTransformPlacesTheShape)
{
    CTestSimulation *simulation = nullptr;
    const qint64 simulationId = OpenTestSimulation(1, &simulation);
    CItem *item = simulation->Add(TestModule::kLogType);
    DMatrix4x4 shift;
    shift.Translation(DVector3D::Set(10, 0, 0));
    item->SetTransform(shift);
    CEllipsoidDrawable placed(simulationId, 1, item->GetId(), 1, 0.5);
    // No item has this id, so there is no transform to apply and the box starts at x = 0.
    CEllipsoidDrawable alone(simulationId, 1, item->GetId() + 100, 1, 0.5);
    placed.Prepare();
    alone.Prepare();
    // The untransformed ellipsoid runs from x = 0 to 2a = 2; the shift by 10 takes it to 10 and
    // 12.
    EXPECT_NEAR(placed.GetBoundingBoxMin()->x, 10.0, 1e-9);
    EXPECT_NEAR(placed.GetBoundingBoxMax()->x, 12.0, 1e-9);
    EXPECT_NEAR(alone.GetBoundingBoxMin()->x, 0.0, 1e-9);
    DVector3D minimum = DVector3D::Set(1e300, 1e300, 1e300);
    DVector3D maximum = DVector3D::Set(-1e300, -1e300, -1e300);
    placed.AccumulateBounds(minimum, maximum, QMatrix4x4());
    // The tolerance is wider than for the box above because QMatrix4x4 stores its elements as
    // floats.
    EXPECT_NEAR(minimum.x, 10.0, 1e-5);
    EXPECT_NEAR(maximum.x, 12.0, 1e-5);
}
// The mesh of the item is read at every build: one that went away leaves
// neither arrays nor anything to pick.
TEST_F(PhantomDrawableTest, AnStlMeshThatWentAwayLeavesNothingToPick)
{
    auto *simulation = new CStlTestSimulation();
    const qint64 simulationId = CSimulationManager::Instance()->AddSimulation(simulation, 1);
    auto *item = dynamic_cast<CStlGeometryItem *>(simulation->Add(TestModule::kStlType));
    ASSERT_NE(item, nullptr);
    StlMesh mesh;
    mesh.Vertices = {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 0, 0), DVector3D::Set(0, 1, 0)};
    mesh.Indices = {0, 1, 2};
    // One normal per triangle, not per vertex.
    mesh.Normals = {DVector3D::Set(0, 0, 1)};
    item->SetStlFileAndMesh(QStringLiteral("/nowhere/one.stl"), mesh);
    CStlGeometryDrawable drawable(simulationId, 1, item->GetId());
    drawable.Prepare();
    EXPECT_EQ(drawable.GetPartMesh(0).positions.size(), 3);
    // The three edges of the triangle as index pairs: 0-1, 1-2 and 2-0.
    EXPECT_EQ(drawable.GetPartMesh(0).lines, (QVector<quint32>{0, 1, 1, 2, 2, 0}));
    EXPECT_NE(drawable.GetPickTree()->FindFirstAccepted(-1, true), nullptr);

    item->SetStlFileAndMesh(QStringLiteral("/nowhere/one.stl"), StlMesh());
    // Marks the built arrays stale, so that the following Prepare reads the item's mesh, now
    // empty, again.
    drawable.InvalidateAll();
    drawable.Prepare();
    EXPECT_TRUE(drawable.GetPartMesh(0).positions.isEmpty());
    EXPECT_EQ(drawable.GetPickTree()->FindFirstAccepted(-1, true), nullptr);
}
} // namespace
