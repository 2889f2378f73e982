#include "modules/frisa/files/CInputTextBuffer.h"

CInputTextBuffer &CInputTextBuffer::operator<<(qint64 value)
{
    char digits[24];
    char *end = digits + sizeof(digits);
    char *at = end;
    // Through the unsigned magnitude, so that the smallest value is exact.
    quint64 magnitude = value < 0 ? 0 - quint64(value) : quint64(value);
    do {
        *--at = char('0' + magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        *--at = '-';
    return *this << QLatin1String(at, int(end - at));
}
