#pragma once

#include <QString>
#include <QtGlobal>

// A CGNS file of one hexahedron with a "Pressure" field at its cells and
// `count` boundaries: with `sections`, one-face QUAD_4 sections "s<n>"
// before its MIXED cell section "Fluid"; else a QUAD_4 section of `count`
// faces with the conditions "b<n>" over face n + 2 each. The copies are
// made through HDF5, which the library would take minutes to write.
bool WriteManyBoundaries(const QString &path, bool sections, qint64 count);
