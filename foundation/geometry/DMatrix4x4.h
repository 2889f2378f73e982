#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QString>

class QDataStream;
class QMatrix4x4;

// 4x4 double matrix in row order: element (r, c) at index 4*r + c. Points are
// column vectors, so the translation sits in the last column. Adding a step
// (rotation, scale, translation) multiplies in front, so it acts after the
// existing transform. Identity and equality tests are exact.
struct DMatrix4x4
{
    double m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static DMatrix4x4 Identity() { return DMatrix4x4{}; }
    static DMatrix4x4 FromQMatrix4x4(const QMatrix4x4 &q);

    double At(int r, int c) const { return m[4 * r + c]; }
    double &At(int r, int c) { return m[4 * r + c]; }

    void SetIdentity() { *this = DMatrix4x4{}; }
    void Copy(const DMatrix4x4 &from) { *this = from; }
    bool Equals(const DMatrix4x4 &b) const;
    bool IsIdentity() const;
    // this · b
    DMatrix4x4 Multiply(const DMatrix4x4 &b) const;
    QMatrix4x4 ToQMatrix4x4() const;

    // Upper three rows applied to (x, y, z, 1); the bottom row is ignored.
    DVector3D MapPoint(const DVector3D &p) const
    {
        return DVector3D{m[0] * p.x + m[1] * p.y + m[2] * p.z + m[3],
                         m[4] * p.x + m[5] * p.y + m[6] * p.z + m[7],
                         m[8] * p.x + m[9] * p.y + m[10] * p.z + m[11]};
    }
    void MapPointInPlace(DVector3D &p) const { p = MapPoint(p); }

    // this <- R(angle in radians, axis through the origin) · this
    void Rotation(double angle, const DVector3D &axis);
    // this <- S(s, s, s) · this
    void Scaling(double s);
    // this <- S(v.x, v.y, v.z) · this
    void AxisScaling(const DVector3D &v);
    // this <- T(v) · this
    void Translation(const DVector3D &v);

    // Sixteen elements in row order, 'g' with 10 digits, comma-separated.
    QString ToText() const;

    bool operator==(const DMatrix4x4 &b) const { return Equals(b); }
    bool operator!=(const DMatrix4x4 &b) const { return !Equals(b); }

private:
    void PreMultiply(const DMatrix4x4 &factor);
};

Q_DECLARE_TYPEINFO(DMatrix4x4, Q_MOVABLE_TYPE);

QDataStream &operator<<(QDataStream &out, const DMatrix4x4 &matrix);
QDataStream &operator>>(QDataStream &in, DMatrix4x4 &matrix);
