#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QString>

class CDataPack;
class QTextStream;

// The pieces of the Tarno input file: numbers in six significant digits,
// the "!%…%!" banners with their fixed bars, and the sections written from
// the solver settings.

QString TarnoInputNumber(double value);
// Two line ends, a bar of the given number of "%", "! title !", the bar.
void WriteTarnoBanner(QTextStream &out, int percentSigns, const char *title);
// Per output, table and log entry whose parameters in the scope are not
// empty, a "-plot", "-table" or "-log" line; an empty line after each group
// that wrote one.
void WriteScopeParameterLines(const CDataPack &pack, const IVector3D &scope, QTextStream &out);
// The table's starting and end points, each when all three of its
// components are flagged as set.
void WriteTablePoints(const CDataPack &pack, qint64 tableIndex, QTextStream &out);
// Whether the file has the Krylov options: for the implicit method only. The
// writer, the check of stored values and the solver dock's fields ask it.
bool TarnoWritesKrylov(const CDataPack &pack);
// From the equation of state to the Krylov options; false, writing
// nothing, when the pack's simulation ("#SimulationId") is not registered.
bool WriteSolverSections(const CDataPack &pack, QTextStream &out);
