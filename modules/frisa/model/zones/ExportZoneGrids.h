#pragma once

#include <QString>

class CFrisaSimulation;

// Writes the zones' transformed grids into one double-precision Plot3D
// file: the zones selected in the view when selectedOnly and any are,
// else every zone in item order. An empty path is asked for ("Select grid
// file"); a name without a suffix gets ".x". False without a zone, when
// nothing was chosen or the file was not written. A zone whose grid file
// cannot be read (a formatted one) is refused with its reason before the
// file is asked for, and a failed write is said; both write nothing.
bool ExportZoneGrids(CFrisaSimulation &simulation, qint64 viewId, const QString &path, bool selectedOnly);
