#pragma once

class CSolver;

// What the solver part of the input file writes under the settings of the
// moment. The section writers, the export's check of stored values and the
// solver dock's fields ask the same question, so that a value is checked
// exactly where its line is written.

// The turbulence lines: the equation set is "Turbulent".
bool FrisaWritesTurbulence(const CSolver &solver);
// The component-gas lines: the physical model is "MCG".
bool FrisaWritesComponentGas(const CSolver &solver);
// The over-relaxation lines: an implicit method.
bool FrisaWritesRelaxation(const CSolver &solver);
// The epsilon of the spatial order: "MP4" and "WENO5"; "MP5" writes none.
bool FrisaWritesSpatialOrderEpsilon(const CSolver &solver);
// The limiter's parameter: a limiter above "1st" under an order above 1st.
bool FrisaWritesLimiterParameter(const CSolver &solver);
// The cut-off of the variable (0 pressure, 1 temperature, 2 density, 3 gas
// and 4 vapour fraction, 5 mass fraction): those the physical model solves.
bool FrisaWritesCutoff(const CSolver &solver, int variable);
// The Pelta lines: the switch that runs the Pelta solver is on.
bool FrisaRunsPelta(const CSolver &solver);
