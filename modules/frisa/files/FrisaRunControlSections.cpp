#include "modules/frisa/files/FrisaSectionWriters.h"

// The steps, CFL, cutoff, reference and chimera sections write nothing yet.

void WriteStepsSection(const SFrisaSectionContext &) {}
void WriteCFLSection(const SFrisaSectionContext &) {}
void WriteCutoffSection(const SFrisaSectionContext &) {}
void WriteReferenceSection(const SFrisaSectionContext &) {}
void WriteChimeraSection(const SFrisaSectionContext &) {}
