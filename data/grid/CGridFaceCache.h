#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QtGlobal>

#include <vector>

class IGrid;

// The lazily built edges of a structured block's six faces, four edges
// (parts) per face, and the matching of one grid's face edge with
// another's. Face f lies across axis a = f / 2, at the lowest index for an
// even f and the highest for an odd one. Parts 0 and 2 run along
// (a + 1) mod 3, parts 1 and 3 along (a + 2) mod 3; parts 0 and 1 lie at the
// low end of the other axis, parts 2 and 3 at its high end. Nodes are read
// through the grid's own accessors, relative to its origin.
class CGridFaceCache
{
public:
    struct SEntry
    {
        bool computed = false;
        // The edge's nodes in rising index order.
        std::vector<DVector3D> curve;
        // Per edge node, the unit normal of the face cell next to it.
        std::vector<DVector3D> normals;
        // Per edge node, the node one step into the face minus the edge node.
        std::vector<DVector3D> inward;
        DVector3D boxMin;
        DVector3D boxMax;
    };

    static bool IsEdge(int face, int part) { return face >= 0 && face < 6 && part >= 0 && part < 4; }

    void Reset();
    // The entry of a valid (face, part); an empty entry otherwise.
    const SEntry &Entry(int face, int part) const;
    // Builds the entry of (face, part) from the grid's nodes unless it is built.
    void Build(IGrid &grid, int face, int part);

    // True when the entry's box and the given box overlap within 1e-9.
    static bool BoxOverlaps(const SEntry &entry, const DVector3D &boxMin, const DVector3D &boxMax);
    // The index of the polyline node that coincides with the point, or -1.
    static qint64 FindPolylineNode(const DVector3D &point, const std::vector<DVector3D> &polyline);
    // Whether edge (face, part) of the grid abuts edge (otherFace, otherPart)
    // of the other grid: shared nodes, faces on opposite sides, and normals
    // parallel or antiparallel within the angle limit (radians).
    static bool Match(IGrid &grid, int face, int part, IGrid &other, int otherFace, int otherPart,
                      double angleLimit);

private:
    SEntry m_entries[6][4];
};
