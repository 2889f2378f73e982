#pragma once

#include <QString>

class ISimulation;

// The derived flow variables over the conservative fields "R", "RU", "RV",
// "RW" (optional) and "RE" behind the prefix, for node and then cell-centre
// data: velocity components, speed, pressure, temperature, speed of sound,
// Mach number, stagnation quantities, dynamic pressure, energies, the
// pressure coefficient, the velocity and momentum vectors and the gradient
// quantities. Nothing is made for a location that lacks R, RU, RV or RE.
void BuildConservativeFlowVariables(ISimulation &simulation, const QString &prefix);
