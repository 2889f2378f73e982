#include "selection/selectables/SeedIdNames.h"

#include <limits>

namespace
{
// Writes the id as QString::number does, ending at the end of the buffer; returns the first character.
const char *IdDigits(qint64 id, char (&digits)[24])
{
    char *first = digits + sizeof digits;
    // The magnitude in unsigned, which holds that of the smallest id too.
    quint64 rest = id < 0 ? 0 - quint64(id) : quint64(id);
    do {
        *--first = char('0' + rest % 10);
        rest /= 10;
    } while (rest != 0);
    if (id < 0)
        *--first = '-';
    return first;
}
} // namespace

namespace SeedIdNames
{
QLatin1String IdText(qint64 id, char (&digits)[24])
{
    const char *first = IdDigits(id, digits);
    return QLatin1String(first, int(digits + sizeof digits - first));
}

QString IdName(qint64 id)
{
    char digits[24];
    return IdText(id, digits);
}

bool ParseIdName(const QString &name, qint64 &id)
{
    const QChar *c = name.constData();
    const int size = name.size();
    const bool negative = size > 0 && c[0] == QLatin1Char('-');
    const int first = negative ? 1 : 0;
    // No leading zero, no "-0", and few enough digits for the magnitude below.
    if (size == first || size - first > 19 || (c[first] == QLatin1Char('0') && (negative || size > 1)))
        return false;
    quint64 magnitude = 0;
    for (int at = first; at < size; ++at) {
        const ushort digit = ushort(c[at].unicode() - '0');
        if (digit > 9)
            return false;
        magnitude = magnitude * 10 + digit;
    }
    if (magnitude > quint64(std::numeric_limits<qint64>::max()) + (negative ? 1 : 0))
        return false;
    id = negative ? qint64(0 - magnitude) : qint64(magnitude);
    return true;
}
} // namespace SeedIdNames
