#include "io/text/ParsePlainDecimal.h"

#include <charconv>
#include <cstdint>
#include <system_error>

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Exactly representable powers of ten.
constexpr double kPowersOfTen[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                   1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
constexpr int kMostExactPower = 22;
constexpr std::uint64_t kMostExactMantissa = std::uint64_t(1) << 53;
// No more digits fit in 64 bits whatever they are.
constexpr int kMostMantissaDigits = 19;
// Exponents beyond this are left to from_chars.
constexpr int kMostExponent = 100000;

// The digits from the position on, accumulated into the mantissa (wrapping
// beyond 19 digits).
const char *ReadDigits(const char *at, const char *end, std::uint64_t &mantissa)
{
    for (; at != end && IsDigit(*at); ++at)
        mantissa = mantissa * 10 + std::uint64_t(*at - '0');
    return at;
}

} // namespace

bool ParsePlainDecimal(const char *begin, const char *end, double &value)
{
    const char *at = begin;
    const bool negative = at != end && *at == '-';
    if (at != end && (*at == '+' || *at == '-'))
        ++at;
    // from_chars takes a minus sign but no plus sign.
    const char *number = begin != end && *begin == '+' ? begin + 1 : begin;
    std::uint64_t mantissa = 0;
    const char *integer = at;
    at = ReadDigits(at, end, mantissa);
    int digits = int(at - integer);
    int fractionDigits = 0;
    if (at != end && *at == '.') {
        const char *fraction = ++at;
        at = ReadDigits(at, end, mantissa);
        fractionDigits = int(at - fraction);
        digits += fractionDigits;
    }
    if (digits == 0)
        return false;
    int exponent = 0;
    if (at != end && (*at == 'e' || *at == 'E')) {
        ++at;
        const bool negativeExponent = at != end && *at == '-';
        if (at != end && (*at == '+' || *at == '-'))
            ++at;
        const char *digits = at;
        for (; at != end && IsDigit(*at); ++at) {
            if (exponent < kMostExponent)
                exponent = exponent * 10 + (*at - '0');
        }
        if (at == digits)
            return false;
        if (negativeExponent)
            exponent = -exponent;
    }
    if (at != end)
        return false;
    // A mantissa and a power of ten both exact make the quotient or product
    // correctly rounded.
    const int power = exponent - fractionDigits;
    if (digits <= kMostMantissaDigits && mantissa <= kMostExactMantissa && power >= -kMostExactPower && power <= kMostExactPower) {
        const double exact = double(mantissa);
        const double magnitude = power < 0 ? exact / kPowersOfTen[-power] : exact * kPowersOfTen[power];
        value = negative ? -magnitude : magnitude;
        return true;
    }
    double parsed = 0.0;
    const std::from_chars_result result = std::from_chars(number, end, parsed);
    if (result.ec != std::errc() || result.ptr != end)
        return false;
    value = parsed;
    return true;
}
