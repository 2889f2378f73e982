/*
 * Keeps a double matrix in step with two drawing copies and an identity flag. The composing
 * operations multiply on the left, so the newest factor acts last on a point, and each change ends
 * in Refresh, directly or through Set. Drawing and Fingerprint read the column-major copy, so a
 * directly edited matrix needs Refresh before either.
 */
#include "foundation/geometry/STransformMatrix.h"

#include <QCryptographicHash>
#include <QDataStream>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_1>

namespace {

bool IsOrigin(const DVector3D &c)
{
    return c.x == 0.0 && c.y == 0.0 && c.z == 0.0;
}

DMatrix4x4 Diagonal(const DVector3D &f)
{
    DMatrix4x4 d;
    d.At(0, 0) = f.x;
    d.At(1, 1) = f.y;
    d.At(2, 2) = f.z;
    return d;
}

} // namespace

STransformMatrix STransformMatrix::FromMatrix(const DMatrix4x4 &m)
{
    STransformMatrix t;
    t.Set(m);
    return t;
}

void STransformMatrix::Set(const DMatrix4x4 &m)
{
    matrix.Copy(m);
    Refresh();
}

void STransformMatrix::SetFromQMatrix(const QMatrix4x4 &q)
{
    Set(DMatrix4x4::FromQMatrix4x4(q));
}

void STransformMatrix::SyncCopies()
{
    floatMatrix = matrix.ToQMatrix4x4();
    // Element (r, c) goes to index 4 * c + r, so the x translation at (0, 3) lands at index 12.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            columnMajor[4 * c + r] = matrix.At(r, c);
}

void STransformMatrix::Refresh()
{
    SyncCopies();
    bIdentity = matrix.IsIdentity();
}

void STransformMatrix::PreMultiply(const DMatrix4x4 &factor)
{
    Set(factor.Multiply(matrix));
}

void STransformMatrix::PreTranslate(const DVector3D &v)
{
    matrix.Translation(v);
    Refresh();
}

void STransformMatrix::PreMirror(int plane)
{
    if (plane < 0 || plane > 2)
        return;
    DMatrix4x4 d;
    d.At(plane, plane) = -1.0;
    PreMultiply(d);
}

void STransformMatrix::Multiply(const STransformMatrix &other)
{
    PreMultiply(other.matrix);
}

void STransformMatrix::ScaleAbout(double s, const DVector3D &centre)
{
    if (s == 1.0 || s <= 0.0)
        return;
    ScaleAxesAbout(DVector3D{s, s, s}, centre);
}

void STransformMatrix::ScaleAxesAbout(const DVector3D &factors, const DVector3D &centre)
{
    // The centre is moved to the origin, scaled there and moved back: factor 2 about x = 3 takes 5
    // to 2, then 4, then 7.
    const bool shifted = !IsOrigin(centre);
    if (shifted)
        PreTranslate(-centre);
    PreMultiply(Diagonal(factors));
    if (shifted)
        PreTranslate(centre);
}

void STransformMatrix::ApplyToGL() const
{
    // Tests the matrix itself, since the flag can be stale after SyncCopies.
    if (matrix.IsIdentity())
        return;
    QOpenGLContext *context = QOpenGLContext::currentContext();
    if (!context || context->isOpenGLES())
        return;
    auto *gl = context->versionFunctions<QOpenGLFunctions_2_1>();
    if (gl && gl->initializeOpenGLFunctions())
        gl->glMultMatrixd(columnMajor);
}

QString STransformMatrix::Fingerprint() const
{
    QString s;
    // Each digest is hashed together with the next number, so element order matters.
    for (double value : columnMajor) {
        s += QString::number(value, 'g', 6);
        s = QString::fromLatin1(QCryptographicHash::hash(s.toUtf8(), QCryptographicHash::Md5).toHex());
    }
    return s;
}

QDataStream &operator<<(QDataStream &out, const STransformMatrix &t)
{
    return out << t.matrix;
}

QDataStream &operator>>(QDataStream &in, STransformMatrix &t)
{
    DMatrix4x4 m;
    in >> m;
    // Only the matrix is streamed; FromMatrix rebuilds the copies and the flag.
    t = STransformMatrix::FromMatrix(m);
    return in;
}
