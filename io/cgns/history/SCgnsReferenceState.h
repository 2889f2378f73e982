#pragma once

#include <array>

class CCgnsFile;

// The flow's reference state a CGNS file carries (ReferenceState_t, and the
// gas model under FlowEquationSet_t): eleven values, each present or not.
struct SCgnsReferenceState
{
    enum Value_e
    {
        Mach = 0,
        // Radians.
        AngleOfAttack,
        AngleOfYaw,
        Reynolds,
        Pressure,
        Density,
        // Kelvin.
        Temperature,
        SoundSpeed,
        // Magnitude of VelocityX, VelocityY, VelocityZ.
        Velocity,
        SpecificHeatRatio,
        GasConstant,
        ValueCount
    };

    std::array<double, ValueCount> values{};
    std::array<bool, ValueCount> present{};

    bool Has(Value_e value) const { return present[value]; }
    double Get(Value_e value) const { return values[value]; }
    void Set(Value_e value, double number);
    // Whether the value is present and lies strictly between the bounds.
    bool HasWithin(Value_e value, double low, double high) const;
    bool HasPositive(Value_e value) const;
    bool HasAnyValue() const;

    // The velocity magnitude when positive; else the Mach number times the
    // sound speed (the Mach number alone without a positive sound speed)
    // when the Mach number is positive; else 0 with *found false.
    double GetVelocity(bool *found = nullptr) const;

    // Gas properties and free stream as the CGNS simulations take them:
    // a ratio of specific heats in (1, 100), a gas constant in
    // (0, 100000), and a density that follows from a positive pressure and
    // temperature with such a gas constant.
    bool HasValidGamma() const { return HasWithin(SpecificHeatRatio, 1.0, 100.0); }
    bool HasValidGasConstant() const { return HasWithin(GasConstant, 0.0, 100000.0); }
    bool CanDeriveDensity() const;
    // Pressure / (gas constant x temperature); only when CanDeriveDensity.
    double DerivedDensity() const;
    // A positive velocity, a positive pressure and a positive or derivable
    // density.
    bool HasFreeStream() const;
};

// The reference state of the open file (the caller holds it open): the
// reference values of the first location, bases before zones, whose
// ReferenceState_t gives any single-valued array, and the gas model's
// values from the first locations that give them.
SCgnsReferenceState ReadCgnsReferenceState(const CCgnsFile &file);
