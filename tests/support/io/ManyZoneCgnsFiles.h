#pragma once

#include <QString>
#include <QtGlobal>

// A structured CGNS file of one base holding `count` zones "z0", "z1", …
// of 3 × 3 × 3 nodes, each with a "Density" and a "Pressure" field at its
// nodes and a wall condition "wall" on its k-min face. The library writes
// the first zone; the others are copies of its HDF5 group, which the
// library would take minutes to write.
bool WriteManyStructuredZones(const QString &path, qint64 count);
