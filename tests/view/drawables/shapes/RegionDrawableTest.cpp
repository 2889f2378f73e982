// The region's box: corners, open sides, bounds and rebuilds.
#include "view/drawables/shapes/CRegionDrawable.h"

#include "support/core/ManagerReset.h"
#include "view/drawables/pick/CGLPoint.h"

#include <gtest/gtest.h>

#include <cfloat>

namespace
{
// A coordinate with this value leaves that side of the box open.
constexpr double kUnset = CRegionDrawable::kNotSet;

class RegionDrawableTest : public ::testing::Test
{
protected:
    void TearDown() override { ResetSimulationManager(); }

    // Faces are stored one after another with four corners each, so face f owns positions 4f to 4f
    // + 3; face 5 has 20 to 23.
    static QVector<DVector3D> FaceCorners(const CRegionDrawable &region, int face)
    {
        return region.GetMesh().positions.mid(4 * face, 4);
    }
    static void Bounds(const CRegionDrawable &region, DVector3D &minimum, DVector3D &maximum)
    {
        // An inverted box lets the first accumulated corner replace both limits. If the region
        // adds nothing the values stay as they are, which is how the fully open box is recognised.
        minimum = DVector3D::Set(DBL_MAX, DBL_MAX, DBL_MAX);
        maximum = DVector3D::Set(-DBL_MAX, -DBL_MAX, -DBL_MAX);
        region.AccumulateBounds(minimum, maximum, QMatrix4x4());
    }
};

TEST_F(RegionDrawableTest, SixFacesBetweenTheCornersInEitherOrder)
{
    // The second case swaps the x values of the two corners. The expectations are shared, so the
    // region has to sort its corners axis by axis.
    const struct
    {
        DVector3D first;
        DVector3D second;
    } cases[] = {
        {DVector3D::Set(0, 0, 0), DVector3D::Set(1, 2, 3)},
        {DVector3D::Set(1, 0, 0), DVector3D::Set(0, 2, 3)},
    };
    for (const auto &c : cases) {
        CRegionDrawable region(1, 1, -1, c.first, c.second);
        region.Prepare();
        const SFlatMesh &mesh = region.GetMesh();
        // Six faces share no vertices: 6 * 4 positions, 6 * 4 edges * 2 line indices and 6 * 2
        // triangles * 3 corners.
        ASSERT_EQ(mesh.positions.size(), 24);
        EXPECT_EQ(mesh.lines.size(), 48);
        EXPECT_EQ(mesh.triangles.size(), 36);
        // Face 0 is the low x side. Its z varies fastest, so the corners are not in outline order
        // and the edges have to run 0, 1, 3, 2.
        EXPECT_EQ(FaceCorners(region, 0), (QVector<DVector3D>{DVector3D::Set(0, 0, 0), DVector3D::Set(0, 0, 3),
                                                                DVector3D::Set(0, 2, 0), DVector3D::Set(0, 2, 3)}));
        EXPECT_EQ(FaceCorners(region, 1).first(), DVector3D::Set(1, 0, 0));
        EXPECT_EQ(mesh.normals.at(4), DVector3D::Set(1, 0, 0));
        EXPECT_EQ(mesh.lines.mid(0, 8), (QVector<quint32>{0, 1, 1, 3, 3, 2, 2, 0}));
        // Face 1 has corners 4 to 7. Both triangles, 5-4-6 and 7-5-6, wind counter-clockwise seen
        // from +x and so agree with the normal (1, 0, 0).
        EXPECT_EQ(mesh.triangles.mid(6, 6), (QVector<quint32>{5, 4, 6, 7, 5, 6}));
        EXPECT_EQ(*region.GetBoundingBoxMin(), DVector3D::Set(0, 0, 0));
        EXPECT_EQ(*region.GetBoundingBoxMax(), DVector3D::Set(1, 2, 3));
        DVector3D minimum;
        DVector3D maximum;
        Bounds(region, minimum, maximum);
        EXPECT_EQ(minimum, DVector3D::Set(0, 0, 0));
        EXPECT_EQ(maximum, DVector3D::Set(1, 2, 3));
    }
}

TEST_F(RegionDrawableTest, AnUnsetSideReachesAThousandAndStaysOutOfTheBounds)
{
    CRegionDrawable region(1, 1, -1, DVector3D::Set(0, 0, 1), DVector3D::Set(1, 2, kUnset));
    region.Prepare();
    for (const DVector3D &corner : FaceCorners(region, 5))
        EXPECT_EQ(corner.z, 1000.0);
    EXPECT_EQ(FaceCorners(region, 4).first().z, 1.0);
    EXPECT_EQ(region.GetBoundingBoxMin()->z, 1.0);
    EXPECT_EQ(region.GetBoundingBoxMax()->z, 1.0);
    DVector3D minimum;
    DVector3D maximum;
    Bounds(region, minimum, maximum);
    EXPECT_EQ(minimum, DVector3D::Set(0, 0, 1));
    EXPECT_EQ(maximum, DVector3D::Set(1, 2, 1));

    // Nothing set at all: a box of ±1000 with an empty box of its own.
    CRegionDrawable open(1, 1, -1, DVector3D::Set(kUnset, kUnset, kUnset), DVector3D::Set(kUnset, kUnset, kUnset));
    open.Prepare();
    EXPECT_EQ(open.GetMesh().positions.first(), DVector3D::Set(-1000, -1000, -1000));
    EXPECT_EQ(open.GetBoundingBoxMin(), nullptr);
    Bounds(open, minimum, maximum);
    EXPECT_EQ(minimum.x, DBL_MAX);
}
TEST_F(RegionDrawableTest, APickGivesThePositionAndNoValue)
{
    CRegionDrawable region(1, 1, -1, DVector3D::Set(0, 0, 0), DVector3D::Set(1, 1, 1));
    const CGLPoint picked(0, false, DVector3D::Set(1, 0, 1), IVector3D::Set(1, 1, 1), kUnset);
    DVector3D position;
    // The outputs start with recognisable contents, which shows what the call changes: the value
    // and text are reset, while the index keeps 5, 5, 5 although the picked point carries 1, 1, 1.
    IVector3D index = IVector3D::Set(5, 5, 5);
    QString variable = QStringLiteral("v");
    double value = 0.0;
    QString text = QStringLiteral("t");
    region.DescribePick(&picked, position, index, variable, value, text);
    EXPECT_EQ(position, DVector3D::Set(1, 0, 1));
    EXPECT_EQ(value, DBL_MAX);
    EXPECT_TRUE(text.isEmpty());
    EXPECT_EQ(index, IVector3D::Set(5, 5, 5));
}
} // namespace
