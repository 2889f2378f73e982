#pragma once

#include <QtGlobal>

class QDataStream;
struct DVector3D;

// Three signed 64-bit integers: an I, J, K index, a cell address or a
// dimension triple.
struct IVector3D
{
    qint64 i = 0;
    qint64 j = 0;
    qint64 k = 0;

    static IVector3D Set(qint64 i, qint64 j, qint64 k) { return IVector3D{i, j, k}; }
    // Each component truncated toward zero.
    static IVector3D FromDVector3D(const DVector3D &v);

    IVector3D Add(const IVector3D &b) const { return IVector3D{i + b.i, j + b.j, k + b.k}; }
    IVector3D Sub(const IVector3D &b) const { return IVector3D{i - b.i, j - b.j, k - b.k}; }
    bool Equals(const IVector3D &b) const { return i == b.i && j == b.j && k == b.k; }
    // Each integer converted to double and compared exactly.
    bool EqualsDVector3D(const DVector3D &v) const;

    // Component 0 (i), 1 (j) or 2 (k; also any other axis).
    qint64 &At(int axis) { return axis == 0 ? i : axis == 1 ? j : k; }
    qint64 At(int axis) const { return axis == 0 ? i : axis == 1 ? j : k; }

    IVector3D operator+(const IVector3D &b) const { return Add(b); }
    IVector3D operator-(const IVector3D &b) const { return Sub(b); }
    bool operator==(const IVector3D &b) const { return Equals(b); }
    bool operator!=(const IVector3D &b) const { return !Equals(b); }
};

Q_DECLARE_TYPEINFO(IVector3D, Q_PRIMITIVE_TYPE);

QDataStream &operator<<(QDataStream &out, const IVector3D &v);
QDataStream &operator>>(QDataStream &in, IVector3D &v);
