#pragma once

#include "foundation/geometry/DMatrix4x4.h"

#include <QMatrix4x4>
#include <QString>

class QDataStream;

// A transform with precomputed copies for drawing: the toolkit's float
// matrix and the column-major doubles for glMultMatrixd. Every operation
// below keeps the copies and the identity flag in step with the matrix,
// except SyncCopies, which leaves the flag alone. After editing the matrix
// directly call Refresh.
struct STransformMatrix
{
    bool bIdentity = true;
    DMatrix4x4 matrix;
    QMatrix4x4 floatMatrix;
    double columnMajor[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static STransformMatrix FromMatrix(const DMatrix4x4 &m);

    void Set(const DMatrix4x4 &m);
    // matrix(r, c) <- q(r, c), widened to double.
    void SetFromQMatrix(const QMatrix4x4 &q);
    // Rewrites both copies from the matrix; the identity flag is not touched.
    void SyncCopies();
    // Rewrites both copies and recomputes the identity flag.
    void Refresh();
    bool IsIdentity() const { return bIdentity; }

    // matrix <- factor · matrix
    void PreMultiply(const DMatrix4x4 &factor);
    // matrix <- T(v) · matrix
    void PreTranslate(const DVector3D &v);
    // matrix <- D · matrix, D the identity with -1 at (plane, plane): the
    // reflection in the coordinate plane through the origin (0 x, 1 y, 2 z);
    // any other plane changes nothing.
    void PreMirror(int plane);
    // matrix <- other.matrix · matrix
    void Multiply(const STransformMatrix &other);
    // Uniform scaling by s about the centre, after the existing transform;
    // s equal to 1 or not positive changes nothing.
    void ScaleAbout(double s, const DVector3D &centre);
    // Scaling by the three factors about the centre, after the existing
    // transform.
    void ScaleAxesAbout(const DVector3D &factors, const DVector3D &centre);

    // Multiplies the current fixed-function OpenGL matrix by the transform
    // unless the matrix is the identity; nothing without a current context.
    void ApplyToGL() const;

    // 32 hexadecimal characters that identify the matrix to 6 significant
    // digits per element: transforms that agree to that precision give the
    // same text.
    QString Fingerprint() const;

    // Equal when the matrices are equal; the copies follow the matrix.
    bool operator==(const STransformMatrix &b) const { return matrix.Equals(b.matrix); }
    bool operator!=(const STransformMatrix &b) const { return !(*this == b); }
};

// A transform travels as the sixteen doubles of its matrix in row order.
Q_DECLARE_TYPEINFO(STransformMatrix, Q_MOVABLE_TYPE);

QDataStream &operator<<(QDataStream &out, const STransformMatrix &t);
QDataStream &operator>>(QDataStream &in, STransformMatrix &t);
