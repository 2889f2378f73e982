/*
 * Routes every matrix set or read here through Refresh, so that the derived copies match it.
 */
#include "foundation/STransformMatrix.h"

#include <QDataStream>

STransformMatrix STransformMatrix::FromMatrix(const DMatrix4x4 &m)
{
    STransformMatrix t;
    t.SetMatrix(m);
    return t;
}

void STransformMatrix::SetMatrix(const DMatrix4x4 &m)
{
    matrix.Copy(m);
    Refresh();
}

void STransformMatrix::Refresh()
{
    floatMatrix = matrix.ToQMatrix4x4();
    // Element (r, c) goes to 4 * c + r: row 0, column 3 lands at 12.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            columnMajor[4 * c + r] = matrix.At(r, c);
    bIdentity = matrix.IsIdentity();
}

QDataStream &operator<<(QDataStream &out, const STransformMatrix &t)
{
    return out << t.matrix;
}

QDataStream &operator>>(QDataStream &in, STransformMatrix &t)
{
    // Only the matrix is in the stream; FromMatrix rebuilds the rest.
    DMatrix4x4 m;
    in >> m;
    t = STransformMatrix::FromMatrix(m);
    return in;
}
