#pragma once

#include <QString>

class CCgnsStructSimulation;

// Why a block of the structured CGNS simulation, just loaded from its file,
// cannot be shown; empty when each can. The grid of every block at its
// first time is loaded as the views load it, and stays loaded for them, so
// that no zone is read again for the check: the first that does not load
// is refused with its reader's reason ("zone 'z07' cannot be read: the
// coordinates of zone 'z07' in base 'Base' cannot be read: ...").
QString UnreadStructuredCgnsBlock(const CCgnsStructSimulation &simulation);
