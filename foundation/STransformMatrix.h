#pragma once

#include "foundation/DMatrix4x4.h"

#include <QMatrix4x4>

class QDataStream;

// A transform with precomputed copies for drawing: the toolkit's float
// matrix and the column-major doubles for glMultMatrixd. The copies and the
// identity flag always follow the matrix; change it through SetMatrix or
// call Refresh after editing it directly.
struct STransformMatrix
{
    bool bIdentity = true;
    DMatrix4x4 matrix;
    QMatrix4x4 floatMatrix;
    double columnMajor[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static STransformMatrix FromMatrix(const DMatrix4x4 &m);

    void SetMatrix(const DMatrix4x4 &m);
    // Rewrites both copies from the matrix and recomputes the identity flag.
    void Refresh();
    bool IsIdentity() const { return bIdentity; }

    // Equal when the matrices are equal; the copies follow the matrix.
    bool operator==(const STransformMatrix &b) const { return matrix.Equals(b.matrix); }
    bool operator!=(const STransformMatrix &b) const { return !(*this == b); }
};

// A transform travels as the sixteen doubles of its matrix in row order.
Q_DECLARE_TYPEINFO(STransformMatrix, Q_MOVABLE_TYPE);

QDataStream &operator<<(QDataStream &out, const STransformMatrix &t);
QDataStream &operator>>(QDataStream &in, STransformMatrix &t);
