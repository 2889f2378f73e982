#pragma once

#include <QString>

// The ranges of the Frisa solver's quantities, every one finite:
// temperatures, pressures, densities, gas constants, time steps and grid
// scales above 0; tolerances and Mach numbers not below 0; a heat-capacity
// ratio above 1; an emissivity from 0 to 1.
enum class FrisaQuantity_e
{
    Finite,
    NotNegative,
    Positive,
    AboveOne,
    UnitInterval
};

// The closed range [minimum, maximum] that holds the quantity's finite
// values: "above 0" starts at the smallest positive double.
double FrisaQuantityMinimum(FrisaQuantity_e quantity);
double FrisaQuantityMaximum(FrisaQuantity_e quantity);
bool IsFrisaQuantity(double value, FrisaQuantity_e quantity);
// What a value must be: "finite", "finite and not below 0", ...
QString FrisaQuantityRule(FrisaQuantity_e quantity);
// The value as the input file writes it, at 6 significant digits.
QString FrisaQuantityText(double value);
