/*
 * Checks the matrices that repeat a displayed model by mirroring it at axis planes and turning it
 * in equal sectors about the axes. The mirror list is built first, beginning with the identity,
 * and periodic turns then multiply it. The helpers build the expected matrices from plain
 * QMatrix4x4 steps and compare them element by element, so the order of a list matters as well as
 * its content. The last tests cover the limit on the count and the display extension, a vector
 * that packs kind, axis and value.
 */
#include "core/simulation/DisplayTransforms.h"

#include <QVector3D>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace
{
// QMatrix4x4 stores floats and rotations go through sines and cosines, so elements are compared
// within 1e-6, not exactly.
void ExpectNear(const QMatrix4x4 &actual, const QMatrix4x4 &expected, const char *what, int index)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c)
            EXPECT_NEAR(actual(r, c), expected(r, c), 1e-6)
                << what << " matrix " << index << " (" << r << ", " << c << ")";
    }
}

void ExpectList(const QVector<QMatrix4x4> &actual, const QVector<QMatrix4x4> &expected,
                const char *what)
{
    // A failed ASSERT returns from this helper only. That keeps the loop from reading past the
    // shorter list, while the calling test goes on.
    ASSERT_EQ(actual.size(), expected.size()) << what;
    for (int i = 0; i < actual.size(); ++i)
        ExpectNear(actual.at(i), expected.at(i), what, i);
}

QMatrix4x4 Rotation(float degrees, const QVector3D &axis)
{
    QMatrix4x4 matrix;
    matrix.rotate(degrees, axis);
    return matrix;
}

// The scale holds -1 for the mirrored axis and 1 for the others. QMatrix4x4 multiplies each step
// on the right, so the last translate acts on a point first: with the plane at x = 0.5, x = 2
// becomes 1.5, then -1.5, then -1.
QMatrix4x4 Reflection(const QVector3D &scale, const QVector3D &planePoint)
{
    QMatrix4x4 matrix;
    matrix.translate(planePoint);
    matrix.scale(scale);
    matrix.translate(-planePoint);
    return matrix;
}

const QVector3D kZ(0, 0, 1);
} // namespace

TEST(DisplayTransformsTest, ReflectionsAndRotationsMapPointsAsExpected)
{
    struct Case
    {
        const char *name;
        QMatrix4x4 matrix;
        QVector3D point;
        QVector3D image;
    };
    // A mirror at p takes a coordinate v to 2p - v, so y = 1 at plane -1 gives -3. Angles are in
    // radians and turns are right-handed: x goes to y, y to z and z to x.
    const Case cases[] = {
        {"mirror x at 0.5", MirrorTransform(0, 0.5), {2, 1, 1}, {-1, 1, 1}},
        {"mirror y at -1", MirrorTransform(1, -1.0), {0, 1, 3}, {0, -3, 3}},
        {"mirror z at 2", MirrorTransform(2, 2.0), {1, 1, 1}, {1, 1, 3}},
        {"quarter turn about z", AxisRotation(2, M_PI / 2), {1, 0, 5}, {0, 1, 5}},
        {"quarter turn about x", AxisRotation(0, M_PI / 2), {0, 1, 0}, {0, 0, 1}},
        {"quarter turn about y", AxisRotation(1, M_PI / 2), {0, 0, 1}, {1, 0, 0}},
    };
    for (const Case &c : cases) {
        const QVector3D image = c.matrix.map(c.point);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(image[i], c.image[i], 1e-6) << c.name;
    }
}

TEST(DisplayTransformsTest, MirrorListDoublesForEachSetAxis)
{
    SMirrorSettings mirror;
    mirror.mirrorX = true;
    mirror.mirrorZ = true;
    mirror.offsetZ = 2.0;
    const QVector<QMatrix4x4> list = BuildMirrorTransforms(mirror);
    const QMatrix4x4 mx = Reflection({-1, 1, 1}, {0, 0, 0});
    const QMatrix4x4 mz = Reflection({1, 1, -1}, {0, 0, 2});
    // Each mirrored axis appends the list so far multiplied by its own matrix, so {I, mx} becomes
    // {I, mx, mz, mx * mz}.
    ExpectList(list, {QMatrix4x4(), mx, mz, mx * mz}, "x and z");
    const QVector3D image = list.last().map(QVector3D(1, 1, 1));
    EXPECT_NEAR(image.x(), -1, 1e-6);
    EXPECT_NEAR(image.y(), 1, 1e-6);
    EXPECT_NEAR(image.z(), 3, 1e-6);

    mirror.mirrorY = true;
    EXPECT_EQ(BuildMirrorTransforms(mirror).size(), 8);
    EXPECT_EQ(BuildMirrorTransforms(SMirrorSettings()).size(), 1);
}

TEST(DisplayTransformsTest, PeriodicFourAboutZAfterMirrorYGivesEightMatrices)
{
    SMirrorSettings mirror;
    mirror.mirrorY = true;
    SPeriodicSettings periodic;
    periodic.periodicZ = true;
    periodic.sectorZ = 4;
    const QMatrix4x4 my = Reflection({1, -1, 1}, {0, 0, 0});
    QVector<QMatrix4x4> expected{QMatrix4x4(), my};
    // The identity and my are repeated for each turn with the turn on the right, so a point is
    // turned first and mirrored afterwards. At 90 degrees my * r and r * my differ, so the order
    // can't be swapped.
    for (float degrees : {90.0f, 180.0f, 270.0f}) {
        const QMatrix4x4 r = Rotation(degrees, kZ);
        expected << r << my * r;
    }
    ExpectList(BuildPeriodicTransforms(mirror, periodic), expected, "mirror y, periodic z 4");
    EXPECT_EQ(CountPeriodicTransforms(mirror, periodic), 8);
}

TEST(DisplayTransformsTest, SectorCountsBelowTwoAddNothing)
{
    SMirrorSettings mirror;
    mirror.mirrorX = true;
    // The 2 comes from mirror x alone. A count of 0 or -3 must not be multiplied in, as it would
    // empty the list or make the count negative.
    for (qint64 sectors : {1, 0, -3}) {
        SPeriodicSettings periodic;
        periodic.periodicX = periodic.periodicY = true;
        periodic.sectorX = periodic.sectorY = sectors;
        EXPECT_EQ(BuildPeriodicTransforms(mirror, periodic).size(), 2) << sectors;
        EXPECT_EQ(CountPeriodicTransforms(mirror, periodic), 2) << sectors;
    }
}

TEST(DisplayTransformsTest, SeveralPeriodicAxesMultiplyTheCount)
{
    SPeriodicSettings periodic;
    periodic.periodicX = periodic.periodicZ = true;
    periodic.sectorX = 3;
    periodic.sectorZ = 5;
    EXPECT_EQ(BuildPeriodicTransforms(SMirrorSettings(), periodic).size(), 15);
    EXPECT_EQ(CountPeriodicTransforms(SMirrorSettings(), periodic), 15);
}

TEST(DisplayTransformsTest, CountsBeyondTheLimitSaturateInsteadOfOverflowing)
{
    SMirrorSettings mirror;
    mirror.mirrorX = mirror.mirrorY = mirror.mirrorZ = true;
    SPeriodicSettings periodic;
    periodic.periodicX = periodic.periodicY = periodic.periodicZ = true;
    // Eight mirrors times three such sector counts is far beyond a qint64. The count must stay
    // above the limit instead of wrapping round, and the build then returns only the eight mirror
    // matrices.
    periodic.sectorX = periodic.sectorY = periodic.sectorZ = std::numeric_limits<qint64>::max();
    EXPECT_GT(CountPeriodicTransforms(mirror, periodic), kMaxDisplayTransforms);
    EXPECT_EQ(BuildPeriodicTransforms(mirror, periodic).size(), 8);
}

TEST(DisplayTransformsTest, DisplayExtensionGivesOneMirrorOrTheSectorRotations)
{
    QVector<QMatrix4x4> sixSectors{QMatrix4x4()};
    for (int k = 1; k < 6; ++k)
        sixSectors << Rotation(60.0f * k, kZ);
    struct Case
    {
        const char *name;
        // x is the kind (1 mirror, 2 sectors), y the axis, and z the mirror plane or the sector
        // count. Kinds 0 and 3 succeed with the identity alone, whatever y and z hold.
        DVector3D extension;
        QVector<QMatrix4x4> list;
    };
    const Case cases[] = {
        {"none", {0, 2, 7}, {QMatrix4x4()}},
        {"unknown kind", {3, 1, 1}, {QMatrix4x4()}},
        {"mirror x at 0.5", {1, 0, 0.5}, {QMatrix4x4(), Reflection({-1, 1, 1}, {0.5, 0, 0})}},
        {"axis is truncated", {1, 1.9, 0}, {QMatrix4x4(), Reflection({1, -1, 1}, {0, 0, 0})}},
        {"six sectors about z", {2, 2, 6}, sixSectors},
        {"count is truncated", {2, 2, 6.8}, sixSectors},
        {"one sector", {2, 0, 1}, {QMatrix4x4()}},
    };
    for (const Case &c : cases) {
        QVector<QMatrix4x4> list;
        ASSERT_TRUE(BuildDisplayExtensionTransforms(c.extension, list)) << c.name;
        ExpectList(list, c.list, c.name);
    }
}

TEST(DisplayTransformsTest, DisplayExtensionsOutsideTheRulesAreRefused)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The axis must be 0 to 2 once a mirror or sectors are asked for, and NaN is refused in either
    // place. An infinite or huge sector count is refused outright, unlike in
    // BuildPeriodicTransforms, which falls back to the mirrors.
    const DVector3D refused[] = {
        {1, 3, 0}, {1, -1, 0}, {2, 7, 4}, {1, nan, 0}, {1, 0, nan},
        {2, 0, std::numeric_limits<double>::infinity()}, {2, 0, 1e12},
    };
    for (const DVector3D &extension : refused) {
        // Two entries go in so that a refusal which cleared or refilled the list would show in its
        // size.
        QVector<QMatrix4x4> list{QMatrix4x4(), QMatrix4x4()};
        EXPECT_FALSE(BuildDisplayExtensionTransforms(extension, list))
            << extension.x << " " << extension.y << " " << extension.z;
        EXPECT_EQ(list.size(), 2);
    }
}
