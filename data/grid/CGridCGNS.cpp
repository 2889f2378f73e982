/*
 * Measures a zone along a direction and hands its volume cells and boundary faces to a plane
 * cutter. Both cuts take positions from a substitute grid when one is passed and from the zone
 * itself otherwise. The distance range and the cell cut load the zone first if it has no nodes;
 * the face cut does not.
 */
#include "data/grid/CGridCGNS.h"

#include "data/grid/cuts/CPlaneCrossings.h"

#include <algorithm>
#include <cmath>
#include <limits>

GridRange CGridCGNS::GetDistanceRange(const DVector3D &direction, const IVector3D &, const IVector3D &)
{
    const double big = std::numeric_limits<double>::max();
    // The inverted start lets the first node set both ends; a zone still without nodes returns it
    // unchanged, with first above second.
    GridRange range{big, -big};
    if (LoadedNodeCount() == 0)
        EnsureLoaded();
    const qint64 count = LoadedNodeCount();
    DVector3D p;
    for (qint64 n = 0; n < count; ++n) {
        GetNodeInto(n, p);
        const double s = p.Dot(direction);
        range.first = std::min(range.first, s);
        range.second = std::max(range.second, s);
    }
    return range;
}

qint64 CGridCGNS::CutWithPlane(const DVector4D &plane, SGridCutOutput &out, const IVector3D &, const IVector3D &,
                               const IVector3D &, IGrid *coordinateGrid)
{
    // The cells come with the nodes; a zone nobody has read yet is read now.
    if (LoadedNodeCount() == 0)
        EnsureLoaded();
    CUnstructuredPlaneCut cut(plane, coordinateGrid ? *coordinateGrid : *this, out);
    // The zone's own arrays are what its node accessors read.
    if (!coordinateGrid)
        cut.UseCoordinateArrays(GetCoordinateArray(0), GetCoordinateArray(1), GetCoordinateArray(2),
                                LoadedNodeCount());
    // The cells are this zone's even when the coordinates come from another grid.
    return cut.CutCells(*this);
}

qint64 CGridCGNS::IntersectFacesWithPlane(const DVector4D &plane, SGridCutOutput &out, const GridBoundaryFaces &faces,
                                          IGrid *coordinateGrid)
{
    CUnstructuredPlaneCut cut(plane, coordinateGrid ? *coordinateGrid : *this, out);
    return cut.CutFaces(faces);
}

void CGridCGNS::AddPlaneCrossing(qint64 first, qint64 second, std::vector<SPlaneCrossing> &records, double k, double l,
                                 const DVector3D &p1, const DVector3D &p2)
{
    records.push_back(CPlaneCrossings::Between(first, second, k, l, p1, p2));
}
