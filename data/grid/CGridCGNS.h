#pragma once

#include "data/grid/CUnstructuredGridStorage.h"
#include "data/grid/cuts/CUnstructuredPlaneCut.h"

// An unstructured zone of a CGNS file: nodes, volume cells and boundaries.
// Its cells and boundary faces are cut by planes.
class CGridCGNS : public CUnstructuredGridStorage
{
public:
    // Over the loaded nodes p the range of p . direction; the index range
    // is not used.
    GridRange GetDistanceRange(const DVector3D &direction, const IVector3D &lo, const IVector3D &hi) override;

    // Cuts every cell; the index triples are not used. Appends to the
    // output like every cut sharing it and returns the points added.
    qint64 CutWithPlane(const DVector4D &plane, SGridCutOutput &out, const IVector3D &wholeLo, const IVector3D &lo,
                        const IVector3D &hi, IGrid *coordinateGrid) override;
    qint64 IntersectFacesWithPlane(const DVector4D &plane, SGridCutOutput &out, const GridBoundaryFaces &faces,
                                   IGrid *coordinateGrid) override;

    // Appends the crossing of the edge first-second, whose ends P1 and P2
    // have the plane values k and l: an end on the plane (|value| <= the
    // tolerance) is taken as it is, otherwise the point between them.
    static void AddPlaneCrossing(qint64 first, qint64 second, std::vector<SPlaneCrossing> &records, double k,
                                 double l, const DVector3D &p1, const DVector3D &p2);

protected:
    // Whatever was loaded is the whole zone.
    bool HoldsData() const override { return GetLoadedBytes() != 0; }
};
