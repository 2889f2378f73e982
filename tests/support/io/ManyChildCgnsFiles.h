#pragma once

#include <QString>
#include <QtGlobal>

// A CGNS file of one hexahedron with a "Pressure" field at its cells and
// `count` children its readers do not use: UserDefinedData_t nodes
// "u<n>" of its zone, or Family_t nodes of its base (`families`). The
// copies are made through HDF5, which the library would take minutes to
// write.
bool WriteManyUnusedChildren(const QString &path, bool families, qint64 count);
