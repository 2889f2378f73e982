#pragma once

#include "support/data/GridBuilders.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <memory>
#include <vector>

class CGridCGNS;

// A box of cubes, each split into six tetrahedra along its diagonal (one
// per order of the axes), over the lattice nodes placed by a function of
// the 1-based node indices.
struct STetrahedralLattice
{
    // Node (i, j, k) at (i - 1) + ni ((j - 1) + nj (k - 1)).
    std::vector<DVector3D> nodes;
    // Four 0-based node numbers per tetrahedron.
    std::vector<qint64> corners;

    qint64 NodeCount() const { return static_cast<qint64>(nodes.size()); }
    qint64 TetrahedronCount() const { return static_cast<qint64>(corners.size() / 4); }
};

STetrahedralLattice MakeTetrahedralLattice(const IVector3D &cubes, const NodePlacement &place);

// The lattice as a zone filled in memory (file name "tetrahedra.cgns").
std::unique_ptr<CGridCGNS> MakeTetrahedralZone(const STetrahedralLattice &lattice);

// The lattice as a CGNS zone of one TETRA_4 section, for the file writer.
CUnstructuredCgnsWriter::SZone TetrahedralCgnsZone(const STetrahedralLattice &lattice);
