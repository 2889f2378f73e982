/*
 * Turns each kind of quantity into closed numeric bounds, a range check and a readable rule. The
 * check is built on the two bound functions, so a new kind needs its limits there and its wording
 * in FrisaQuantityRule.
 */
#include "modules/frisa/model/simulation/FrisaQuantityRanges.h"

#include <cmath>
#include <limits>

double FrisaQuantityMinimum(FrisaQuantity_e quantity)
{
    switch (quantity) {
    case FrisaQuantity_e::NotNegative:
    case FrisaQuantity_e::UnitInterval: return 0.0;
    case FrisaQuantity_e::Positive: return std::numeric_limits<double>::denorm_min();
    // The next double after 1 makes an open limit closed: 1.0 itself fails a >= test against it.
    case FrisaQuantity_e::AboveOne: return std::nextafter(1.0, 2.0);
    case FrisaQuantity_e::Finite: break;
    }
    // lowest() is the most negative double; min() would be the smallest positive normal one.
    return std::numeric_limits<double>::lowest();
}

double FrisaQuantityMaximum(FrisaQuantity_e quantity)
{
    return quantity == FrisaQuantity_e::UnitInterval ? 1.0 : std::numeric_limits<double>::max();
}

bool IsFrisaQuantity(double value, FrisaQuantity_e quantity)
{
    return std::isfinite(value) && value >= FrisaQuantityMinimum(quantity) && value <= FrisaQuantityMaximum(quantity);
}

QString FrisaQuantityRule(FrisaQuantity_e quantity)
{
    switch (quantity) {
    case FrisaQuantity_e::NotNegative: return QStringLiteral("finite and not below 0");
    case FrisaQuantity_e::Positive: return QStringLiteral("finite and above 0");
    case FrisaQuantity_e::AboveOne: return QStringLiteral("finite and above 1");
    case FrisaQuantity_e::UnitInterval: return QStringLiteral("from 0 to 1");
    case FrisaQuantity_e::Finite: break;
    }
    return QStringLiteral("finite");
}

// 1234567 becomes 1.23457e+06 and 1.0000001 becomes 1, so ranges must be checked on the value, not
// on this text.
QString FrisaQuantityText(double value) { return QString::number(value, 'g', 6); }
