#pragma once

#include "foundation/DVector3D.h"

#include <QString>

#include <vector>

// Writes a CGNS file with one unstructured zone in base 1 through the CGNS
// library, for reader tests.
class CUnstructuredCgnsWriter
{
public:
    struct SSection
    {
        QByteArray name;
        // CGNS ElementType_t code; 20 (MIXED) data holds each element's
        // type code before its nodes.
        int elementType = 0;
        qint64 elementCount = 0;
        // 1-based node numbers.
        std::vector<qint64> connectivity;
    };

    struct SZone
    {
        std::vector<DVector3D> nodes;
        std::vector<SSection> sections;
        // Store the coordinates as 32-bit reals.
        bool singlePrecision = false;
        // Write only CoordinateX and CoordinateY.
        bool twoCoordinates = false;
    };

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
