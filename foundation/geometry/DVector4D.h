#pragma once

#include <QtGlobal>

// Four doubles; used for a plane: unit normal (a, b, c) and the constant
// term d of n·p + d = 0.
struct DVector4D
{
    double a = 0.0;
    double b = 0.0;
    double c = 0.0;
    double d = 0.0;

    static DVector4D Set(double a, double b, double c, double d) { return DVector4D{a, b, c, d}; }
    static DVector4D Copy(const DVector4D &v) { return v; }
};

Q_DECLARE_TYPEINFO(DVector4D, Q_PRIMITIVE_TYPE);
