#pragma once

#include "data/grid/cuts/SGridCutOutput.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/DVector4D.h"
#include "foundation/geometry/IVector3D.h"

#include <vector>

class IGrid;

// Cuts an index range of a structured block with the plane
// a*x + b*y + c*z + d = 0. Sub-ranges whose six faces lie wholly on one
// side of the plane are discarded after one pass over their faces; the rest
// is bisected down to single cell layers and cut cell by cell. Index
// arithmetic comes from the index grid, coordinates from the coordinate grid
// (by linear node index), so a wrapper with the same dims can supply them.
class CStructuredPlaneCut
{
public:
    CStructuredPlaneCut(IGrid &indexGrid, IGrid &coordinateGrid, const DVector4D &plane, const IVector3D &wholeLo,
                        SGridCutOutput &out);

    // Cuts lo..hi; returns the number of points added.
    qint64 Cut(const IVector3D &lo, const IVector3D &hi);

    // Orders `count` points starting at `first` into a convex polygon around
    // their centroid, appends it and its fan of count - 2 triangles.
    static void Triangulate(const DVector3D *points, qint64 first, qint64 count, const DVector4D &plane,
                            TUnsetVector<IVector3D> &triangles, CCutPolygons &polygons);

private:
    double PlaneValue(const DVector3D &p) const { return m_plane.a * p.x + m_plane.b * p.y + m_plane.c * p.z + m_plane.d; }
    DVector3D Node(const IVector3D &ijk);
    // False when every node on the range's faces lies strictly on one side.
    bool RangeMeetsPlane(const IVector3D &lo, const IVector3D &hi);
    qint64 CutCells(const IVector3D &lo, const IVector3D &hi);
    qint64 CutCell(const IVector3D &cell, const IVector3D &step);

    IGrid &m_indexGrid;
    IGrid &m_coordinateGrid;
    DVector4D m_plane;
    IVector3D m_wholeLo;
    SGridCutOutput &m_out;
};
