/*
 * Converts between the text of solver settings fields and their values, with 999999 standing for a
 * setting that is not set. The readers assign the value only on success, so a refused text leaves
 * the caller's value as it was.
 */
#include "modules/kelvo/shared/docks/SolverFieldText.h"

#include "foundation/geometry/ParseVector3D.h"

#include <cmath>

namespace
{
bool ReadFinite(const QString &text, double &value)
{
    bool ok = false;
    const double read = text.toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return false;
    value = read;
    return true;
}
} // namespace

bool ReadRealFieldText(const QString &text, bool unsetAllowed, double &value)
{
    if (text.isEmpty()) {
        if (!unsetAllowed)
            return false;
        value = kUnsetFieldValue;
        return true;
    }
    return ReadFinite(text, value);
}

bool ReadIntFieldText(const QString &text, qint64 &value)
{
    if (text.isEmpty()) {
        value = qint64(kUnsetFieldValue);
        return true;
    }
    bool ok = false;
    // Reads an int although the result is 64 bits wide: "3000000000" is refused.
    const int read = text.toInt(&ok, 10);
    if (!ok)
        return false;
    value = read;
    return true;
}

bool ReadVectorFieldText(const QString &text, DVector3D &value)
{
    for (QChar separator : {QChar(','), QChar(' ')}) {
        bool ok = false;
        const DVector3D read = ParseVector3D(text, separator, ok);
        if (ok && std::isfinite(read.x) && std::isfinite(read.y) && std::isfinite(read.z)) {
            value = read;
            return true;
        }
    }
    return false;
}

bool ReadGasNumberText(const QString &text, double &value)
{
    double read = 0.0;
    // An empty text reads as 999999 and so passes the test for negative numbers.
    if (!ReadRealFieldText(text, true, read) || read < 0.0)
        return false;
    value = read;
    return true;
}

QString FieldNumber(double value)
{
    // 1234567 becomes "1.23457e+06", so reading the text back can give a slightly different value.
    return QString::number(value, 'g', 6);
}

QString UnsetFieldNumber(double value)
{
    return value == kUnsetFieldValue ? QString() : FieldNumber(value);
}

QString VectorFieldText(const DVector3D &value)
{
    if (value.x == kUnsetFieldValue)
        return QString();
    return QString("%1, %2, %3").arg(FieldNumber(value.x), FieldNumber(value.y), FieldNumber(value.z));
}
