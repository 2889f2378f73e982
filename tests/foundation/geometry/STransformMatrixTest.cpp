/*
 * Checks a record that holds a double matrix and three things derived from it: a float copy, a
 * column-major copy and an identity flag. Its transform methods keep these in step, while a direct
 * edit of matrix needs Refresh afterwards. SyncCopies updates the copies but not the flag.
 * Transforms are tested by mapping a point, since the result shows in which order they act.
 */
#include "foundation/geometry/STransformMatrix.h"

#include "support/StreamBytes.h"

#include <QDataStream>

#include <gtest/gtest.h>

namespace {

void ExpectCopiesFollowMatrix(const STransformMatrix &t)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(t.floatMatrix(r, c), static_cast<float>(t.matrix.At(r, c)));
            // columnMajor runs down the columns, so the x translation, At(0, 3), sits at index 12.
            EXPECT_EQ(t.columnMajor[4 * c + r], t.matrix.At(r, c));
        }
    EXPECT_EQ(t.bIdentity, t.matrix.IsIdentity());
}

STransformMatrix RoundTrip(const STransformMatrix &t)
{
    const QByteArray bytes = ToStreamBytes(t);
    // 16 doubles of 8 bytes: there is room for the matrix alone, so reading has to rebuild the
    // copies and the flag.
    EXPECT_EQ(bytes.size(), 128);
    return FromStreamBytes<STransformMatrix>(bytes);
}

} // namespace

TEST(STransformMatrixTest, NewRecordIsIdentity)
{
    const STransformMatrix t;
    EXPECT_TRUE(t.bIdentity);
    ExpectCopiesFollowMatrix(t);
}

TEST(STransformMatrixTest, FlagAndCopiesFollowTheMatrix)
{
    struct Case {
        int index;
        double value;
        bool identity;
    };
    // The identity test has no tolerance: 1e-17 off the diagonal already clears the flag. Writing
    // 1 at index 0 changes nothing.
    const Case cases[] = {
        {0, 1.0, true},
        {2, 1e-17, false},
        {3, 5.0, false},
        {14, 0.5, false},
    };
    for (const Case &c : cases) {
        DMatrix4x4 m;
        m.m[c.index] = c.value;
        STransformMatrix t;
        t.Set(m);
        EXPECT_EQ(t.bIdentity, c.identity) << c.index;
        ExpectCopiesFollowMatrix(t);

        const STransformMatrix back = RoundTrip(t);
        EXPECT_EQ(back.bIdentity, c.identity) << c.index;
        EXPECT_TRUE(back.matrix.Equals(m));
        ExpectCopiesFollowMatrix(back);
    }
}

TEST(STransformMatrixTest, ReadingReplacesAStaleRecord)
{
    // Starts with a translation and a cleared flag, so that reading an identity has to replace
    // both.
    STransformMatrix stale;
    DMatrix4x4 moved;
    moved.Translation(DVector3D::Set(1, 1, 1));
    stale.Set(moved);
    QDataStream in(ToStreamBytes(STransformMatrix()));
    in >> stale;
    EXPECT_TRUE(stale.bIdentity);
    ExpectCopiesFollowMatrix(stale);
}

TEST(STransformMatrixTest, RefreshAfterDirectEdit)
{
    STransformMatrix t;
    t.matrix.Scaling(3.0);
    t.Refresh();
    EXPECT_FALSE(t.bIdentity);
    ExpectCopiesFollowMatrix(t);
}

namespace {

DMatrix4x4 Translated(const DVector3D &v)
{
    DMatrix4x4 m;
    m.Translation(v);
    return m;
}

} // namespace

TEST(STransformMatrixTest, ScalingAboutACentre)
{
    struct Case {
        double s;
        DVector3D centre, in, out;
    };
    // A point maps to centre + s * (in - centre): with s = 0.5 and the centre at z = 4, z = 2
    // becomes 4 - 1 = 3. The factors 1, 0 and -2 leave the record unchanged.
    const Case cases[] = {
        {1.0, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {0.0, {1, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {-2.0, {0, 0, 0}, {2, 0, 0}, {2, 0, 0}},
        {2.0, {1, 0, 0}, {1, 0, 0}, {1, 0, 0}},
        {2.0, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
        {2.0, {0, 0, 0}, {1, 2, 3}, {2, 4, 6}},
        {0.5, {0, 0, 4}, {2, 2, 2}, {1, 1, 3}},
    };
    for (const Case &c : cases) {
        STransformMatrix t;
        t.ScaleAbout(c.s, c.centre);
        EXPECT_EQ(t.matrix.MapPoint(c.in), c.out) << c.s;
        // With s = 2 a point on the centre maps to itself though the matrix is no identity, so in
        // == out is not enough and the factors that do scale are excluded.
        EXPECT_EQ(t.bIdentity, c.in == c.out && c.s != 2.0 && c.s != 0.5) << c.s;
        ExpectCopiesFollowMatrix(t);
    }
}

TEST(STransformMatrixTest, ScalingActsAfterTheExistingTransform)
{
    STransformMatrix t = STransformMatrix::FromMatrix(Translated(DVector3D{1, 0, 0}));
    t.ScaleAbout(3.0, DVector3D{0, 0, 0});
    // Moved first, then scaled: (1 + 1) * 3 = 6. The other order would give 1 * 3 + 1 = 4.
    EXPECT_EQ(t.matrix.MapPoint(DVector3D{1, 0, 0}), (DVector3D{6, 0, 0}));

    STransformMatrix axes = STransformMatrix::FromMatrix(Translated(DVector3D{1, 0, 0}));
    axes.ScaleAxesAbout(DVector3D{2, 1, 1}, DVector3D{0, 0, 0});
    EXPECT_EQ(axes.matrix.MapPoint(DVector3D{1, 5, 7}), (DVector3D{4, 5, 7}));
    ExpectCopiesFollowMatrix(axes);

    STransformMatrix unit = STransformMatrix::FromMatrix(Translated(DVector3D{1, 2, 3}));
    const DMatrix4x4 before = unit.matrix;
    unit.ScaleAxesAbout(DVector3D{1, 1, 1}, DVector3D{5, 5, 5});
    EXPECT_EQ(unit.matrix, before);
}

TEST(STransformMatrixTest, MultiplyPutsTheOtherOnTheLeft)
{
    STransformMatrix target;
    target.ScaleAbout(2.0, DVector3D{0, 0, 0});
    // With the factors the other way round, (1, 1, 1) would map to (4, 2, 2) instead of (3, 2, 2).
    target.Multiply(STransformMatrix::FromMatrix(Translated(DVector3D{1, 0, 0})));
    // Scaled first, then moved.
    EXPECT_EQ(target.matrix.MapPoint(DVector3D{1, 1, 1}), (DVector3D{3, 2, 2}));
    ExpectCopiesFollowMatrix(target);

    STransformMatrix moved = STransformMatrix::FromMatrix(Translated(DVector3D{0, 0, 1}));
    moved.PreTranslate(DVector3D{0, 0, -1});
    // The two moves cancel, so the flag has to be set again, not only cleared by a change.
    EXPECT_TRUE(moved.bIdentity);
}

TEST(STransformMatrixTest, SetFromAFloatMatrix)
{
    QMatrix4x4 q;
    q.translate(1, 2, 3);
    STransformMatrix t;
    t.SetFromQMatrix(q);
    EXPECT_EQ(t.matrix.At(0, 3), 1.0);
    EXPECT_EQ(t.matrix.At(1, 3), 2.0);
    EXPECT_EQ(t.matrix.At(2, 3), 3.0);
    EXPECT_EQ(t.columnMajor[12], 1.0);
    EXPECT_EQ(t.columnMajor[13], 2.0);
    EXPECT_EQ(t.columnMajor[14], 3.0);
    EXPECT_FALSE(t.bIdentity);
    t.SetFromQMatrix(QMatrix4x4());
    EXPECT_TRUE(t.bIdentity);
}

TEST(STransformMatrixTest, SyncCopiesLeavesTheFlag)
{
    STransformMatrix t;
    t.matrix.Translation(DVector3D{1, 0, 0});
    t.SyncCopies();
    // Still true although the matrix is now a translation; code that relies on the flag after a
    // direct edit needs Refresh.
    EXPECT_TRUE(t.bIdentity);
    EXPECT_EQ(t.columnMajor[12], 1.0);
    EXPECT_EQ(t.floatMatrix(0, 3), 1.0f);
}

TEST(STransformMatrixTest, FingerprintKeepsSixSignificantDigits)
{
    struct Case {
        double a, b;
        bool same;
    };
    // 1.2345678 and 1.2345679 both shorten to 1.23457, while 1.2346678 gives 1.23467.
    const Case cases[] = {
        {1.2345678, 1.2345679, true},
        {1.2345678, 1.2346678, false},
        {100.0, 100.0000001, true},
    };
    const QString identity = STransformMatrix().Fingerprint();
    EXPECT_EQ(identity.size(), 32);
    for (const Case &c : cases) {
        const QString a = STransformMatrix::FromMatrix(Translated(DVector3D{c.a, 0, 0})).Fingerprint();
        const QString b = STransformMatrix::FromMatrix(Translated(DVector3D{c.b, 0, 0})).Fingerprint();
        EXPECT_EQ(a == b, c.same) << c.a << " " << c.b;
        EXPECT_EQ(a.size(), 32);
        EXPECT_NE(a, identity);
    }
}

TEST(STransformMatrixTest, MirroringNegatesOneAxisAfterTheExistingTransform)
{
    struct Case {
        int plane;
        DVector3D out;
    };
    const Case cases[] = {
        {0, {-1, 2, 3}}, {1, {1, -2, 3}}, {2, {1, 2, -3}}, {3, {1, 2, 3}}, {-1, {1, 2, 3}},
    };
    for (const Case &c : cases) {
        STransformMatrix t;
        t.PreMirror(c.plane);
        EXPECT_EQ(t.matrix.MapPoint(DVector3D{1, 2, 3}), c.out) << c.plane;
        // Planes outside 0 to 2 leave the record alone. Mirroring twice in the same plane brings
        // back the identity.
        EXPECT_EQ(t.bIdentity, c.plane < 0 || c.plane > 2) << c.plane;
        ExpectCopiesFollowMatrix(t);
        t.PreMirror(c.plane);
        EXPECT_TRUE(t.bIdentity) << c.plane;
    }
    STransformMatrix moved = STransformMatrix::FromMatrix(Translated(DVector3D{1, 0, 0}));
    moved.PreMirror(0);
    // x is moved to 1 + 1 = 2 and then negated; mirroring first would give -1 + 1 = 0.
    EXPECT_EQ(moved.matrix.MapPoint(DVector3D{1, 2, 3}), (DVector3D{-2, 2, 3}));
}
