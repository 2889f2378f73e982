#pragma once

#include "support/io/CCgnsWriter.h"

#include <QString>
#include <QStringList>

#include <array>

#include <vector>

// Unstructured zones with fields at the vertices and at the cell centres,
// as finite-volume solvers write them, and what the CGNS library's
// mid-level reading (cg_field_read over 1 .. vertices or cells) reads of
// their files.
namespace CellFieldCgnsFiles
{
using SZone = CCgnsWriter::SZone;

// An n x n x n lattice of unit cubes over (n + 1)^3 vertices, each cube
// cut into six TETRA_4, with its bottom faces as the TRI_3 boundary
// "wall".
SZone Tetrahedra(int n, const QByteArray &name = "tets");
// n x 1 x 1 HEXA_8 cubes moved along x by `offset`, their bottom faces the
// QUAD_4 boundary "wall".
SZone Hexahedra(int n, double offset = 0.0, const QByteArray &name = "hexes");
// One MIXED section of a HEXA_8 cube and a TETRA_4 on its top, then the
// QUAD_4 section "wall" (the cube's bottom).
SZone MixedCells(const QByteArray &name = "mixed");

// The volume cells of the zone and, per cell, its 1-based node numbers.
std::vector<std::vector<qint64>> Cells(const SZone &zone);

// The zone with a Vertex solution of "Temperature" and "Density" and a
// CellCenter one of "Pressure" (-500 to 5000 over the cells, plus `shift`)
// and "Density", in that order or, `cellsFirst`, the other; each with the
// Rind planes given (low, high), whose entries hold 1e9.
SZone WithFields(SZone zone, bool cellsFirst, double shift = 0.0, std::array<int, 2> vertexRind = {0, 0},
                 std::array<int, 2> cellRind = {0, 0});

struct SLibraryField
{
    QString name;
    // 1 Vertex, 2 CellCenter.
    int location = 0;
    double min = 0.0;
    double max = 0.0;
};

// Every field of every flow solution at Vertex or CellCenter of every zone
// of base 1 as the library reads it, a name's range merged over the zones;
// false, the library's error in `error`, when the library refuses the file
// or a field.
bool LibraryFields(const QString &path, std::vector<SLibraryField> &fields, QString &error);
// The values of the field at the location in zone `zone` of base 1 as the
// library reads them (cg_field_read over 1 .. vertices or cells), from the
// first flow solution there holding it; false, the library's error in
// `error`, when it is refused or missing.
bool LibraryValues(const QString &path, int zone, const QByteArray &field, int location, std::vector<double> &values,
                   QString &error);
// The volume cells (from 0, as Cells lists them) that the faces of the
// zone's section "wall" belong to.
std::vector<size_t> WallCells(const SZone &zone);
// Gives the node of the HDF5 file a label attribute of `bytes` bytes (its
// label, then spaces), past what the library's buffers hold.
bool WriteWideLabel(const QString &path, const QByteArray &node, int bytes);
} // namespace CellFieldCgnsFiles
