#include "data/grid/CHexahedralCell.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
// Corners of the box [lo, hi] in the cell's order.
CHexahedralCell Box(const DVector3D &lo, const DVector3D &hi)
{
    const DVector3D corners[8] = {{lo.x, lo.y, lo.z}, {hi.x, lo.y, lo.z}, {hi.x, hi.y, lo.z}, {lo.x, hi.y, lo.z},
                                  {lo.x, lo.y, hi.z}, {hi.x, lo.y, hi.z}, {hi.x, hi.y, hi.z}, {lo.x, hi.y, hi.z}};
    CHexahedralCell cell;
    cell.SetCorners(corners);
    return cell;
}

double WeightSum(const SShapeWeights &w)
{
    double sum = 0.0;
    for (double n : w.N)
        sum += n;
    return sum;
}
} // namespace

TEST(CHexahedralCellTest, CornersMapToTheirLocalCoordinatesAndTheCentreIsFoundInOneStep)
{
    const CHexahedralCell cell = Box({0, 0, 0}, {2, 4, 8});
    const double local[8][3] = {{-1, -1, -1}, {1, -1, -1}, {1, 1, -1}, {-1, 1, -1},
                                {-1, -1, 1},  {1, -1, 1},  {1, 1, 1},  {-1, 1, 1}};
    for (int k = 0; k < 8; ++k) {
        SShapeWeights w;
        const DVector3D p = cell.EvaluateShape(local[k][0], local[k][1], local[k][2], w);
        EXPECT_EQ(p, cell.GetCorner(k)) << k;
        EXPECT_DOUBLE_EQ(w.N[k], 1.0) << k;
        double xi = 0, eta = 0, zeta = 0;
        ASSERT_TRUE(cell.Locate(1e-6, cell.GetCorner(k), w, xi, eta, zeta)) << k;
        EXPECT_NEAR(xi, local[k][0], 1e-12);
        EXPECT_NEAR(eta, local[k][1], 1e-12);
        EXPECT_NEAR(zeta, local[k][2], 1e-12);
    }
    // At the centre the first update from (0, 0, 0) is already zero.
    DVector3D d;
    EXPECT_TRUE(cell.NewtonUpdate({1, 2, 4}, 0, 0, 0, d));
    EXPECT_EQ(d, DVector3D());
}

// A parallelepiped is affine: one step lands exactly, the next is zero.
TEST(CHexahedralCellTest, AnAffineCellConvergesInTwoStepsFromAnyStart)
{
    const DVector3D o{1, 1, 1}, a{2, 0.5, 0}, b{0.3, 1.5, 0}, c{0.2, 0.1, 3};
    const DVector3D corners[8] = {o, o + a, o + a + b, o + b, o + c, o + a + c, o + a + b + c, o + b + c};
    CHexahedralCell cell;
    cell.SetCorners(corners);
    const DVector3D target = cell.Map(0.25, -0.5, 0.75);
    DVector3D d;
    ASSERT_TRUE(cell.NewtonUpdate(target, 3.0, -2.0, 5.0, d));
    DVector3D second;
    cell.NewtonUpdate(target, 3.0 + d.x, -2.0 + d.y, 5.0 + d.z, second);
    EXPECT_LT(second.Dot(second), CHexahedralCell::kConvergence);
    SShapeWeights w;
    double xi = 3.0, eta = -2.0, zeta = 5.0;
    ASSERT_TRUE(cell.Locate(1e-6, target, w, xi, eta, zeta));
    EXPECT_NEAR(xi, 0.25, 1e-12);
    EXPECT_NEAR(eta, -0.5, 1e-12);
    EXPECT_NEAR(zeta, 0.75, 1e-12);
    EXPECT_NEAR(WeightSum(w), 1.0, 1e-12);
}

// The tolerance compares squared distances: 1e-4 outside is taken with the
// weights of the projection, 1e-2 outside is not.
TEST(CHexahedralCellTest, APointJustOutsideAFaceIsTakenWithTheWeightsOfItsProjection)
{
    const CHexahedralCell cell = Box({0, 0, 0}, {1, 1, 1});
    struct SCase
    {
        double outside;
        bool taken;
    } cases[] = {{1e-4, true}, {1e-2, false}};
    for (const SCase &c : cases) {
        SShapeWeights w;
        double xi = 0, eta = 0, zeta = 0;
        EXPECT_EQ(cell.Locate(1e-6, {1.0 + c.outside, 0.5, 0.5}, w, xi, eta, zeta), c.taken) << c.outside;
        EXPECT_NEAR(xi, 1.0 + 2 * c.outside, 1e-9) << "unclamped local coordinate";
        if (c.taken) {
            // Only the corners on the face x = 1 carry weight.
            EXPECT_DOUBLE_EQ(w.N[1] + w.N[2] + w.N[5] + w.N[6], 1.0);
            EXPECT_DOUBLE_EQ(w.N[0] + w.N[3] + w.N[4] + w.N[7], 0.0);
        }
    }
}

TEST(CHexahedralCellTest, ATetrahedronWrittenAsAHexahedronLocatesItsInteriorAndItsApex)
{
    const DVector3D a{0, 0, 0}, b{1, 0, 0}, c{0, 1, 0}, d{0, 0, 1};
    const DVector3D corners[8] = {a, b, c, c, d, d, d, d};
    CHexahedralCell cell;
    cell.SetCorners(corners);
    SShapeWeights w;
    double xi = 0, eta = 0, zeta = 0;
    const DVector3D inside{0.2, 0.2, 0.2};
    ASSERT_TRUE(cell.Locate(1e-6, inside, w, xi, eta, zeta));
    DVector3D sum;
    for (int k = 0; k < 8; ++k)
        sum += corners[k] * w.N[k];
    EXPECT_NEAR((sum - inside).Length(), 0.0, 1e-9);
    EXPECT_FALSE(cell.Locate(1e-6, {0.6, 0.6, 0.6}, w, xi = 0, eta = 0, zeta = 0));
    // At the apex the Jacobian vanishes: the update is zero and the start is inside.
    DVector3D update{1, 1, 1};
    EXPECT_FALSE(cell.NewtonUpdate(d, 0, 0, 1, update));
    EXPECT_EQ(update, DVector3D());
    xi = 0, eta = 0, zeta = 1;
    EXPECT_TRUE(cell.Locate(1e-6, d, w, xi, eta, zeta));
}

// A strongly twisted cell on which Newton does not settle within sixteen
// steps: the point is not located and the start is left as given.
TEST(CHexahedralCellTest, WithoutConvergenceTheLocalCoordinatesStayAsGiven)
{
    const DVector3D corners[8] = {
        {-0.78390000000000004, 0.70380000000000009, 0.83520000000000005},
        {1.3996, -0.58500000000000008, 0.84419999999999995},
        {1.657, 1.7452000000000001, 0.8982},
        {-0.21870000000000001, 1.8757000000000001, 0.36450000000000005},
        {-0.059400000000000001, -0.59760000000000002, 1.7343999999999999},
        {1.7416, -0.091799999999999993, 0.46089999999999998},
        {1.1224000000000001, 1.1908000000000001, 0.36640000000000006},
        {0.60840000000000005, 1.8090999999999999, 1.3087}};
    CHexahedralCell cell;
    cell.SetCorners(corners);
    SShapeWeights w;
    double xi = 0.25, eta = -0.5, zeta = 0.125;
    EXPECT_FALSE(cell.Locate(1e-6, {1.052, 0.88100000000000001, 0.14000000000000001}, w, xi, eta, zeta));
    EXPECT_EQ(xi, 0.25);
    EXPECT_EQ(eta, -0.5);
    EXPECT_EQ(zeta, 0.125);
}
