#pragma once

#include "support/io/CCgnsWriter.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QString>

#include <functional>
#include <vector>

// Unstructured CGNS files as finite-volume solvers write them through the
// library: a box of 4 x 3 x 2 unit cubes, its half at x < 2 of HEXA_8 and
// the other of six TETRA_4 per cube, all in one MIXED section "Fluid";
// then MIXED face sections "xmin" (QUAD_4 alone) and "ymin" (QUAD_4 on the
// hexahedra, TRI_3 on the tetrahedra), named by conditions of the same
// names over their element ranges; coordinates with rind planes, whose
// values lie far outside the box; a "Pressure" of 0, 1, ... at the
// vertices.
class CSolverLayoutCgnsFiles
{
public:
    struct SReadable
    {
        const char *name;
        std::function<bool(const QString &path)> write;
    };

    static std::vector<SReadable> Readable();
    // Files whose coordinate Rind declares more planes than the
    // coordinates store, or a negative count, and the words of the reason.
    static std::vector<CForeignCgnsFiles::SRefused> Refused();

    // The box with the face sections and conditions named ("xmin",
    // "ymin"), the coordinates stored with the rind planes given (low and
    // high, the rest 0).
    static CCgnsWriter::SZone Box(const std::vector<QByteArray> &faces, int rindLow = 0, int rindHigh = 0);
};
