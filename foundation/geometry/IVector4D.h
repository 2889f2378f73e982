#pragma once

#include <QtGlobal>

// Four signed 64-bit integers carried together (for example four ids).
struct IVector4D
{
    qint64 a = 0;
    qint64 b = 0;
    qint64 c = 0;
    qint64 d = 0;

    static IVector4D Set(qint64 a, qint64 b, qint64 c, qint64 d) { return IVector4D{a, b, c, d}; }
    static IVector4D Zero() { return IVector4D{}; }
    static IVector4D Copy(const IVector4D &v) { return v; }
};

Q_DECLARE_TYPEINFO(IVector4D, Q_PRIMITIVE_TYPE);
