#include "modules/frisa/files/FrisaSectionWriters.h"

// The turbulence and multi-component gas sections write nothing yet.

void WriteTurbulenceSection(const SFrisaSectionContext &) {}

bool WriteGasSection(const SFrisaSectionContext &) { return true; }
