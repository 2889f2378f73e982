/*
 * Checks whether typed text is a number, or three numbers, within given bounds. The form picks
 * integer or real parsing, and a triple sends its parts one by one through the single-number
 * check.
 */
#include "foundation/ValidateNumberText.h"

#include <QStringList>

namespace {

enum Form { Integer = 1, Real = 2, RealTriple = 3, IntegerTriple = 4 };

bool InRange(double value, double min, double max)
{
    // A NaN fails both comparisons and so is rejected.
    return min <= value && value <= max;
}

bool IsNumberInRange(const QString &text, bool integer, double min, double max)
{
    bool ok = false;
    // toInt fails on values beyond 32 bits, so "3000000000" is refused as an integer whatever the
    // bounds.
    const double value = integer ? double(text.toInt(&ok, 10)) : text.toDouble(&ok);
    return ok && InRange(value, min, max);
}

bool IsTripleInRange(const QString &text, bool integer, double min, double max)
{
    // Spaces are tried first, commas when that fails: "1,2,3" is one part at first, then three.
    for (const QString &separator : {QStringLiteral(" "), QStringLiteral(",")}) {
        const QStringList parts = text.split(separator, Qt::SkipEmptyParts);
        if (parts.size() != 3)
            continue;
        bool all = true;
        for (const QString &part : parts) {
            if (!IsNumberInRange(part, integer, min, max)) {
                all = false;
                break;
            }
        }
        if (all)
            return true;
    }
    return false;
}

} // namespace

bool ValidateNumberText(QString text, int form, double min, double max)
{
    if (text.isEmpty())
        return true;
    switch (form) {
    case Integer: return IsNumberInRange(text, true, min, max);
    case Real: return IsNumberInRange(text, false, min, max);
    case RealTriple: return IsTripleInRange(text, false, min, max);
    case IntegerTriple: return IsTripleInRange(text, true, min, max);
    default: return true;
    }
}
