#pragma once

#include "data/grid/IGrid.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/DVector4D.h"

#include <QtGlobal>

#include <unordered_set>
#include <utility>
#include <vector>

class CUnstructuredGrid;

// A point where the plane meets an edge: point = weight * P(first) +
// (1 - weight) * P(second), the nodes grid-wide.
struct SPlaneCrossing
{
    DVector3D point;
    qint64 firstNode = 0;
    qint64 secondNode = 0;
    double weight = 0.0;
};

// Appends the fan (p0, pi, pi+1) of the polygon; nothing below 3 points.
void TriangulateFan(const std::vector<qint64> &polygon, std::vector<IVector3D> &triangles);

// Cuts the cells or boundary faces of an unstructured zone with the plane
// a*x + b*y + c*z + d = 0. Node coordinates come from the coordinate grid
// by grid-wide node number, so a wrapper in front of the zone supplies
// them. Cut points are appended to the output after the points already in
// it; the first node of an entry holds its node number in i. Points shared
// by neighbouring cells are not merged, but every distinct crossing is
// listed once among the unique points.
class CUnstructuredPlaneCut
{
public:
    // Plane values within this of 0 count as on the plane.
    static constexpr double kTolerance = 1e-9;

    CUnstructuredPlaneCut(const DVector4D &plane, IGrid &coordinates, SGridCutOutput &out);

    // One polygon per cell with at least three points, its points ordered
    // around the first; returns the points added.
    qint64 CutCells(CUnstructuredGrid &cells);
    // One polygon per face with at least one point, its points in edge
    // order; unique points are not recorded. Returns the points added.
    qint64 CutFaces(const GridBoundaryFaces &faces);

private:
    struct SPairHash
    {
        size_t operator()(const std::pair<qint64, qint64> &key) const
        {
            return std::hash<quint64>()(quint64(key.first) * 0x9E3779B97F4A7C15ULL ^ quint64(key.second));
        }
    };

    double PlaneValue(const DVector3D &p) const { return m_plane.a * p.x + m_plane.b * p.y + m_plane.c * p.z + m_plane.d; }
    // Reads the coordinates and plane values of the nodes; true when some
    // node has v >= 0 and some v <= 0.
    bool ReadNodes(const qint64 *nodes, qint64 count);
    // The crossing of the edge between the nodes at positions a and b, when
    // the edge rule gives one.
    void CrossEdge(qint64 a, qint64 b);
    // Keeps the first crossing first and orders the others around it.
    void OrderAroundFirst();
    // Writes the crossings as points and returns their polygon.
    std::vector<qint64> WriteCrossings(bool recordUnique);
    void AppendPolygon(std::vector<qint64> polygon);
    // Makes room for `count` more points and the given polygons.
    void Reserve(qint64 count, qint64 polygons);

    DVector4D m_plane;
    IGrid &m_coordinates;
    SGridCutOutput &m_out;
    // Buffers of the element being cut, reused from element to element.
    std::vector<qint64> m_elementNodes;
    const qint64 *m_pNodes = nullptr;
    std::vector<DVector3D> m_points;
    std::vector<double> m_values;
    std::vector<qint64> m_onPlane;
    std::vector<SPlaneCrossing> m_crossings;
    std::unordered_set<std::pair<qint64, qint64>, SPairHash> m_crossingKeys;
};
