#pragma once

#include "data/grid/IGrid.h"
#include "data/grid/cuts/CCellPlaneCutter.h"
#include "data/grid/cuts/CPlaneCrossings.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/DVector4D.h"

#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

class CUnstructuredGrid;

// Appends the fan (p0, pi, pi+1) of the polygon; nothing below 3 points.
void TriangulateFan(const std::vector<qint64> &polygon, TUnsetVector<IVector3D> &triangles);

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
    static constexpr double kTolerance = CPlaneCrossings::kTolerance;

    CUnstructuredPlaneCut(const DVector4D &plane, IGrid &coordinates, SGridCutOutput &out);

    // One polygon per cell with at least three points, its points ordered
    // around the first; returns the points added. Each node's side of the
    // plane is found once, the coordinate grid read on the calling thread
    // only, and the plane values of cut cells' nodes again from their
    // coordinates; the
    // cells that may be cut are cut in runs on the calling thread and up to
    // `threads` - 1 tasks of the global pool (all cores for 0), and the runs
    // are written in cell order, so that the output does not depend on the
    // thread count.
    qint64 CutCells(CUnstructuredGrid &cells, int threads = 0);
    // Lets CutCells read the coordinate grid's nodes [0, count) from these
    // arrays, which any thread may read and which hold what the grid's
    // GetNodeInto2 gives; the nodes' sides are then found in parallel too.
    void UseCoordinateArrays(const double *x, const double *y, const double *z, qint64 count);
    // Whether CutCells passes over the chunks of cells whose boxes, kept
    // with the zone, lie wholly on one side of the plane (the default); the
    // output is the same either way.
    void SkipFarChunks(bool skip) { m_bSkipFarChunks = skip; }
    // One polygon per face with at least one point, its points in edge
    // order; unique points are not recorded. Returns the points added.
    qint64 CutFaces(const GridBoundaryFaces &faces);

private:
    double PlaneValue(const DVector3D &p) const { return CCellPlaneCutter::PlaneValue(m_plane, p.x, p.y, p.z); }
    struct SCellCut;
    // Sizes the node table for the nodes [0, count) of the coordinate grid
    // and, without coordinate arrays, fills it from the grid.
    void TabulateNodes(qint64 count);
    // The sides of the nodes [first, end) from the coordinate arrays.
    void TabulateValues(qint64 first, qint64 end);
    SPlaneNodeTable NodeTable() const;
    // The steps of CutCells: the cells that may be cut dealt into runs; the
    // cut of run r; where the chunks go, with the jobs that make room for
    // them; the writing of chunk c.
    void DealRuns(SCellCut &cut);
    void CutRun(SCellCut &cut, size_t r);
    void PlaceChunks(SCellCut &cut);
    void WriteChunk(SCellCut &cut, size_t c);
    // Reads the coordinates and plane values of the face's nodes; true when
    // some node has v >= 0 and some v <= 0.
    bool ReadFaceNodes(const std::vector<qint64> &nodes);
    // Appends a point for each crossing and returns their indices.
    std::vector<qint64> WriteCrossings(const std::vector<SPlaneCrossing> &crossings);
    void AppendPolygon(const std::vector<qint64> &polygon);
    // Makes room for `count` more points and the given polygons.
    void Reserve(qint64 count, qint64 polygons);
    // The same, the four point lists each resized by a job of run(4, job).
    void Reserve(qint64 count, qint64 polygons,
                 const std::function<void(size_t, const std::function<void(size_t)> &)> &run);

    DVector4D m_plane;
    IGrid &m_coordinates;
    SGridCutOutput &m_out;
    // The node table: the sides of the nodes [0, m_nNodeCount).
    std::unique_ptr<quint8[]> m_pNodeSides;
    qint64 m_nNodeCount = 0;
    std::vector<double> m_nodeAxes[3];
    const double *m_pArrays[3] = {nullptr, nullptr, nullptr};
    qint64 m_nArrayCount = 0;
    bool m_bSkipFarChunks = true;
    // Buffers of the face being cut, reused from face to face.
    std::vector<DVector3D> m_points;
    std::vector<double> m_values;
    CPlaneCrossings m_crossings;
};
