#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

// The name of field n (from 0) of a file WriteManyFields writes: names in
// neither alphabetical nor numeric order ("f7932", "f15851", ...), so that a
// list kept in file order is told from a sorted one.
QByteArray ManyFieldName(qint64 n);

// A CGNS file of one zone "Zone" whose one FlowSolution "FlowSolution" at
// the vertices holds `count` fields ManyFieldName(0), ManyFieldName(1), ...
// in that order: the unstructured hexahedron of
// CUnstructuredCgnsWriter::FlowZone with a wall condition "wall", or a
// structured zone of 3 x 3 x 3 nodes. Every field holds the values of the
// first, 1 + 0.5 n at node n. The library writes the first field; the
// others are copies of its HDF5 group, which the library would take
// minutes to write.
bool WriteManyFields(const QString &path, bool structured, qint64 count);
