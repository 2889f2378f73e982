/*
 * Implements the matrix product, the transform steps built on it, and the conversions to Qt's
 * float matrix, text and streams. Each step fills an identity matrix with its factor and passes it
 * to PreMultiply, so steps act on a point in the order they were called. Scaling by 2 and then
 * translating by (1, 0, 0) takes (1, 0, 0) to (3, 0, 0); the reverse order gives (4, 0, 0).
 */
#include "foundation/geometry/DMatrix4x4.h"

#include <QDataStream>
#include <QMatrix4x4>

#include <cmath>

DMatrix4x4 DMatrix4x4::FromQMatrix4x4(const QMatrix4x4 &q)
{
    // Copied by (row, column) because QMatrix4x4 stores its elements column by column; a block
    // copy would transpose the matrix.
    DMatrix4x4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            result.At(r, c) = static_cast<double>(q(r, c));
    return result;
}

bool DMatrix4x4::Equals(const DMatrix4x4 &b) const
{
    // A NaN element makes a matrix unequal even to itself, while 0 and -0 compare equal.
    for (int n = 0; n < 16; ++n)
        if (!(m[n] == b.m[n]))
            return false;
    return true;
}

bool DMatrix4x4::IsIdentity() const
{
    return Equals(DMatrix4x4{});
}

DMatrix4x4 DMatrix4x4::Multiply(const DMatrix4x4 &b) const
{
    // A separate result lets b be this same matrix.
    DMatrix4x4 result;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            double sum = 0.0;
            for (int k = 0; k < 4; ++k)
                sum += At(r, k) * b.At(k, c);
            result.At(r, c) = sum;
        }
    return result;
}

QMatrix4x4 DMatrix4x4::ToQMatrix4x4() const
{
    QMatrix4x4 q;
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c)
            q(r, c) = static_cast<float>(At(r, c));
    return q;
}

void DMatrix4x4::PreMultiply(const DMatrix4x4 &factor)
{
    // The product must be complete before Copy overwrites the elements it is computed from.
    const DMatrix4x4 product = factor.Multiply(*this);
    Copy(product);
}

void DMatrix4x4::Rotation(double angle, const DVector3D &axis)
{
    double x = axis.x;
    double y = axis.y;
    double z = axis.z;
    // The formula below holds for a unit axis, so the caller may pass one of another length.
    const double len = std::sqrt(x * x + y * y + z * z);
    if (len == 0.0) {
        x = y = z = 0.0;
    } else {
        x /= len;
        y /= len;
        z /= len;
    }
    const double c = std::cos(angle);
    const double s = std::sin(angle);
    const double t = 1.0 - c;
    // A quarter turn about z has c = 0, s = 1, t = 1 and takes (1, 0, 0) to (0, 1, 0).
    DMatrix4x4 r;
    r.At(0, 0) = t * x * x + c;
    r.At(0, 1) = t * x * y - s * z;
    r.At(0, 2) = t * x * z + s * y;
    r.At(1, 0) = t * x * y + s * z;
    r.At(1, 1) = t * y * y + c;
    r.At(1, 2) = t * y * z - s * x;
    r.At(2, 0) = t * x * z - s * y;
    r.At(2, 1) = t * y * z + s * x;
    r.At(2, 2) = t * z * z + c;
    PreMultiply(r);
}

void DMatrix4x4::Scaling(double s)
{
    // An existing translation is scaled as well: an offset of 3 becomes 6 for s = 2.
    AxisScaling(DVector3D{s, s, s});
}

void DMatrix4x4::AxisScaling(const DVector3D &v)
{
    DMatrix4x4 f;
    f.At(0, 0) = v.x;
    f.At(1, 1) = v.y;
    f.At(2, 2) = v.z;
    PreMultiply(f);
}

void DMatrix4x4::Translation(const DVector3D &v)
{
    DMatrix4x4 f;
    f.At(0, 3) = v.x;
    f.At(1, 3) = v.y;
    f.At(2, 3) = v.z;
    PreMultiply(f);
}

QString DMatrix4x4::ToText() const
{
    // Ten digits do not restore every double; the stream operators are the way to keep full
    // values.
    QString text = QString::number(m[0], 'g', 10);
    for (int n = 1; n < 16; ++n)
        text = QStringLiteral("%1,%2").arg(text, QString::number(m[n], 'g', 10));
    return text;
}

QDataStream &operator<<(QDataStream &out, const DMatrix4x4 &matrix)
{
    for (double v : matrix.m)
        out << v;
    return out;
}

QDataStream &operator>>(QDataStream &in, DMatrix4x4 &matrix)
{
    // No count or marker precedes the elements, so a short read shows only in the stream's status.
    for (double &v : matrix.m)
        in >> v;
    return in;
}
