#pragma once

#include "support/io/CCgnsWriter.h"

#include <QString>
#include <QtGlobal>

// The unstructured file of WriteManyFields whose FlowSolution is a CGNS link
// to a FlowSolution of `count` fields: that of a file of WriteManyFields
// written at `target`, which the link names relative to the file's folder
// (an external HDF5 link), or with no target the zone's "StoredSolution"
// in the file itself (a soft one). Unless `ordered`, the target's HDF5
// group keeps no creation order of its links, so that the library lists
// them by name.
bool WriteLinkedFields(const QString &path, qint64 count, const QString &target = QString(), bool ordered = true);

// The nodes of WriteLinkedZone's zone, each array of which takes more
// bytes than the linking file.
constexpr qint64 kLinkedZoneSide = 20;

// A file of one base whose zone "Zone" is a CGNS link to that of the file
// written at `target` (named relative to the file's folder), both in the
// format: a lattice of kLinkedZoneSide nodes along each axis with `fields`
// fields at the nodes, ManyFieldName(0), ... .
bool WriteLinkedZone(const QString &path, const QString &target, qint64 fields, CCgnsWriter::EFormat format);

// The ADF file `path` of one base whose lattice zones "One" and "Two" of
// 2 nodes along each axis link to the zone "Zone" of "p/run.cgns" and of
// "q/run.cgns" in its folder, one file hard-linked into both folders,
// whose zone links to that of "grid.cgns": the lattice at x 0 in p/, at
// x 10 in q/ and named `gridZone` there (no q/grid.cgns for none).
bool WriteHardLinkedChain(const QString &path, const char *gridZone);
