/*
 * Provides the double vector on which the geometry code builds, with its arithmetic inline. The
 * named methods do the work and the operators forward to them, so a change to Add, Equals or the
 * like also changes the matching operator. Methods return new vectors, except the InPlace ones and
 * +=, which modify the object.
 */
#pragma once

#include <QString>
#include <QtGlobal>

#include <cmath>

class QDataStream;
// Declared only, since IVector3D.h names this struct in the same way and neither header includes
// the other.
struct IVector3D;

// Three doubles: a point, a direction or a normal. Comparisons are exact.
struct DVector3D
{
    // The braces in the methods below fill the members in this order.
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;

    static DVector3D Set(double x, double y, double z) { return DVector3D{x, y, z}; }
    // Widening is exact but adds no digits: 0.1f does not equal the double 0.1.
    static DVector3D FromFloat(float x, float y, float z) { return DVector3D{x, y, z}; }
    static DVector3D Zero() { return DVector3D{}; }
    static DVector3D Copy(const DVector3D &v) { return v; }
    static DVector3D Copy(const IVector3D &v);

    DVector3D Add(const DVector3D &b) const { return DVector3D{x + b.x, y + b.y, z + b.z}; }
    void AddInPlace(const DVector3D &b)
    {
        x += b.x;
        y += b.y;
        z += b.z;
    }
    DVector3D Sub(const DVector3D &b) const { return DVector3D{x - b.x, y - b.y, z - b.z}; }
    DVector3D Scale(double s) const { return DVector3D{x * s, y * s, z * s}; }
    // A count of 0 does not trap; the floating-point division yields infinities or NaN.
    DVector3D DivideByCount(qint64 n) const
    {
        const double d = static_cast<double>(n);
        return DVector3D{x / d, y / d, z / d};
    }
    DVector3D Negate() const { return DVector3D{-x, -y, -z}; }
    double Dot(const DVector3D &b) const { return x * b.x + y * b.y + z * b.z; }
    // Right-handed: (1, 0, 0) x (0, 1, 0) is (0, 0, 1), and swapping the operands flips the sign.
    DVector3D Cross(const DVector3D &b) const
    {
        return DVector3D{y * b.z - z * b.y, z * b.x - x * b.z, x * b.y - y * b.x};
    }
    double Length() const { return std::sqrt(x * x + y * y + z * z); }
    // The zero vector stays the zero vector.
    DVector3D Normalized() const
    {
        const double len = Length();
        if (len == 0.0)
            return DVector3D{};
        return DVector3D{x / len, y / len, z / len};
    }
    // Returns the length; the components are divided only when it is positive.
    double NormalizeInPlace()
    {
        // A NaN length fails the test, so the components stay as they are and NaN is returned;
        // Normalized would divide by it.
        const double len = Length();
        if (len > 0.0) {
            x /= len;
            y /= len;
            z /= len;
        }
        return len;
    }
    bool Equals(const DVector3D &b) const { return x == b.x && y == b.y && z == b.z; }
    // x, y and z, each 'g' with 6 significant digits, joined by the separator.
    QString Join(const QString &separator) const;

    DVector3D operator+(const DVector3D &b) const { return Add(b); }
    DVector3D operator-(const DVector3D &b) const { return Sub(b); }
    DVector3D operator-() const { return Negate(); }
    DVector3D operator*(double s) const { return Scale(s); }
    DVector3D &operator+=(const DVector3D &b)
    {
        AddInPlace(b);
        return *this;
    }
    bool operator==(const DVector3D &b) const { return Equals(b); }
    bool operator!=(const DVector3D &b) const { return !Equals(b); }
};

// Lets Qt containers handle vectors as raw bytes, so the members must remain plain data for which
// all-zero bytes are a valid default.
Q_DECLARE_TYPEINFO(DVector3D, Q_PRIMITIVE_TYPE);

QDataStream &operator<<(QDataStream &out, const DVector3D &v);
QDataStream &operator>>(QDataStream &in, DVector3D &v);
