/*
 * Checks that a transform record keeps its derived parts, a float matrix, a column-major array and
 * an identity flag, in step with its main matrix. That must hold for a new record, after
 * SetMatrix, after reading from a stream, and after a direct edit followed by Refresh.
 */
#include "foundation/STransformMatrix.h"

#include "support/StreamBytes.h"

#include <QDataStream>

#include <gtest/gtest.h>

namespace {

void ExpectCopiesFollowMatrix(const STransformMatrix &t)
{
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(t.floatMatrix(r, c), static_cast<float>(t.matrix.At(r, c)));
            // Column-major order: the element in row 0, column 3 lies at 4 * 3 + 0 = 12.
            EXPECT_EQ(t.columnMajor[4 * c + r], t.matrix.At(r, c));
        }
    EXPECT_EQ(t.bIdentity, t.matrix.IsIdentity());
}

STransformMatrix RoundTrip(const STransformMatrix &t)
{
    const QByteArray bytes = ToStreamBytes(t);
    // 128 bytes are 16 doubles of 8 bytes, so the stream has no room for the copies or the flag;
    // they have to be rebuilt on reading.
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
    // Writing 1.0 to element 0 leaves a new matrix as the identity it was. The identity test has
    // no tolerance: even 1e-17 in another element clears the flag.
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
        t.SetMatrix(m);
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
    STransformMatrix stale;
    DMatrix4x4 moved;
    moved.Translation(DVector3D::Set(1, 1, 1));
    stale.SetMatrix(moved);
    QDataStream in(ToStreamBytes(STransformMatrix()));
    in >> stale;
    EXPECT_TRUE(stale.bIdentity);
    ExpectCopiesFollowMatrix(stale);
}

TEST(STransformMatrixTest, RefreshAfterDirectEdit)
{
    STransformMatrix t;
    t.matrix.Scaling(3.0);
    // Editing the matrix directly bypasses SetMatrix, so the copies and the flag have to be
    // brought up to date by hand.
    t.Refresh();
    EXPECT_FALSE(t.bIdentity);
    ExpectCopiesFollowMatrix(t);
}
