#pragma once

#include "support/io/CCgnsWriter.h"

#include <QString>

#include <vector>

// Writes a CGNS file with one unstructured zone in base 1 through the CGNS
// library, for reader tests.
class CUnstructuredCgnsWriter
{
public:
    using SSection = CCgnsWriter::SSection;
    using SZone = CCgnsWriter::SZone;

    static bool Write(const QString &path, const SZone &zone);

    // Unit-cube hexahedron, nodes in CGNS order.
    static SZone Hexahedron();
    // Two tetrahedra sharing the face (2, 3, 4).
    static SZone TwoTetrahedra();
    // A pyramid and a tetrahedron in one MIXED cell section "fluid", after
    // the boundary sections "wall" (the pyramid's base), "inlet" (MIXED,
    // two triangles) and "Outlet".
    static SZone MixedSections();
};
