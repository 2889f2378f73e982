#pragma once

class CCgnsStructSimulation;
struct SCgnsStructuredScan;

// Turns a scan into the simulation's data set: blocks and grids, the field
// solutions of every series file, boundary conditions, reference state and
// convergence-history items. A static grid of a transient series gives the
// simulation the series' times. False, with nothing changed, for a scan
// with an error.
bool LoadStructuredCgnsData(CCgnsStructSimulation &simulation, const SCgnsStructuredScan &scan, bool movingGrid);
