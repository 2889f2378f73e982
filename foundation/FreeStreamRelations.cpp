/*
 * Computes standard-atmosphere temperature and pressure and turns a calibrated airspeed into a
 * true one by a stepwise search with a closed-form fallback.
 */
#include "foundation/FreeStreamRelations.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr double SeaLevelPressure = 101325.0;
constexpr double SeaLevelTemperature = 288.15;
constexpr double LapseRate = 0.0065;          // K/m
constexpr double TropopauseHeight = 11000.0;  // m
constexpr double PressureExponent = 5.2561;
constexpr double StandardGravity = 9.80665;   // m/s^2
constexpr double AirGasConstant = 287.053;    // J/(kg K)

double TroposphericPressure(double seaLevelTemperature, double h)
{
    return SeaLevelPressure * std::pow(1.0 - LapseRate * h / seaLevelTemperature, PressureExponent);
}

} // namespace

double RatioOfProduct(double a, double b, double c)
{
    return a / (b * c);
}

// With offset 0, 11000 m gives 288.15 - 71.5 = 216.65 K, and greater heights keep that value.
double IsaTemperature(qint64 offset, double h)
{
    return (double(offset) + SeaLevelTemperature) - std::min(h, TropopauseHeight) * 6.5 / 1000.0;
}

double IsaPressure(qint64 offset, double h)
{
    const double seaLevelTemperature = double(offset) + SeaLevelTemperature;
    if (!(h > TropopauseHeight))
        return TroposphericPressure(seaLevelTemperature, h);
    // The upper layer starts from the lower formula's value at 11000 m; the exponential is 1
    // there, so the two branches meet without a jump.
    const double tropopausePressure = TroposphericPressure(seaLevelTemperature, TropopauseHeight);
    const double tropopauseTemperature = IsaTemperature(offset, TropopauseHeight);
    return tropopausePressure
        * std::exp(-StandardGravity * (h - TropopauseHeight) / (AirGasConstant * tropopauseTemperature));
}

// Searches for the Mach number M with (M * M * v + t) * M = V and returns it times the local sound
// speed a. At p = pRef, delta is 1 and v is 0, so the fallback answers.
double SolveFreeStreamCubic(double V, double gamma, double R, double p, double pRef,
                            double T, double tRef, double rho, double rhoRef)
{
    const double fallback = V * std::sqrt(rhoRef / rho);
    const double a = std::sqrt(gamma * R * T);
    const double delta = p / pRef;
    // A negative ratio would have no real square root below.
    if (delta < 0.0)
        return fallback;
    const double t = std::sqrt(gamma * R * tRef) * std::sqrt(delta);
    if (t <= 0.0)
        return fallback;
    const double v = (1.0 - delta) * (t * 0.125);
    if (v <= 0.0)
        return fallback;

    constexpr double tolerance = 1e-7;
    const double smallestStep = std::ldexp(1.0, -1021);
    double mach = V / a;
    double step = 0.2 * mach;
    double residual = (mach * mach * v + t) * mach - V;
    while (std::fabs(residual) > tolerance && std::fabs(step) > smallestStep) {
        // With v and t positive the residual rises with Mach, so equal signs mean the step leads
        // away from the root: it turns round at half size. From 0.5 with step 0.1, overshooting at
        // 0.6 makes the next step -0.05.
        if ((step < 0.0) == (residual < 0.0))
            step = -0.5 * step;
        const double next = mach + step;
        if (next == mach)
            break; // the step no longer moves the estimate: it cannot converge
        mach = next;
        residual = (mach * mach * v + t) * mach - V;
    }
    // The loop can also end on a tiny or ineffective step, so convergence is tested again; a NaN
    // residual fails here too.
    if (std::fabs(residual) <= tolerance)
        return a * mach;
    return fallback;
}
