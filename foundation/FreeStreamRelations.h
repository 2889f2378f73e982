#pragma once

#include <QtGlobal>

// Free-stream state of the solver input writers (SI units throughout).

// a / (b * c); called as p / (T * R) for a density.
double RatioOfProduct(double a, double b, double c);

// Standard-atmosphere pressure at height h (m) with the sea-level
// temperature raised by offset kelvin. Tropospheric gradient up to
// 11000 m, isothermal layer above it.
double IsaPressure(qint64 offset, double h);

// Standard-atmosphere temperature at height h (m); constant above 11000 m.
double IsaTemperature(qint64 offset, double h);

// True airspeed for the calibrated airspeed V. gamma and R describe the gas,
// p / pRef and T / tRef are the free-stream and reference (sea-level) pressure
// and temperature, rho / rhoRef the matching densities. Falls back to the
// equivalent-airspeed relation V * sqrt(rhoRef / rho) where the compressible
// relation cannot be solved.
double SolveFreeStreamCubic(double V, double gamma, double R, double p, double pRef,
                            double T, double tRef, double rho, double rhoRef);
