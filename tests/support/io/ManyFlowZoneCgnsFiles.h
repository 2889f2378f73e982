#pragma once

#include <QString>
#include <QtGlobal>

// A CGNS file of `count` unstructured zones "z0" ... in one base, each the
// unit-cube hexahedron (CUnstructuredCgnsWriter::FlowZone) with the walls
// "wall" and the far field "far" and a "Pressure" field at its vertices.
// The copies are made through HDF5, which the library would take minutes
// to write.
bool WriteManyFlowZones(const QString &path, qint64 count);

// The same zones without a field: a file with no flow solution.
bool WriteManyBareZones(const QString &path, qint64 count);
