#pragma once

#include "data/grid/cuts/CPlaneCrossings.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "foundation/geometry/DVector4D.h"

#include <QHash>

#include <vector>

class IGrid;
struct SCgnsCell;

// What cutting a run of cells finds, in cell order.
struct SCellCutChunk
{
    // The cells that give a polygon and its point count.
    std::vector<qint64> polygonCells;
    std::vector<qint32> polygonSizes;
    // Cells with some node at v <= 0 and some at v >= 0, and their edges.
    qint64 cutCells = 0;
    qint64 edges = 0;
    // False when a node outside the table stopped the run.
    bool complete = true;
};

// The plane values and coordinates of the nodes [0, count), by grid-wide
// number, and the side of each: 1 when v <= 0, 2 when v >= 0, 3 for both.
struct SPlaneNodeTable
{
    const double *values = nullptr;
    const quint8 *sides = nullptr;
    const double *x = nullptr;
    const double *y = nullptr;
    const double *z = nullptr;
    qint64 count = 0;
};

// Cuts runs of cells with a plane from a table of node values, one polygon
// per cell with at least three crossings, its points ordered around the
// first. A node outside the table is read from the fallback grid, or stops
// the run when there is none. Reads nothing else, so runs of one table may
// go on several threads, a cutter each.
class CCellPlaneCutter
{
public:
    CCellPlaneCutter(const DVector4D &plane, const SPlaneNodeTable &nodes, IGrid *fallback);

    // Finds the cut cells among [first, end) of the table, appending to the
    // chunk.
    void Cut(const SCgnsCell *cells, qint64 first, qint64 end, SCellCutChunk &chunk);
    // Writes the polygons the chunk found: their points from index `point`
    // on, their point lists from polygons[0] on and their fans from
    // triangles[0] on, all of which must exist.
    void Write(const SCgnsCell *cells, const SCellCutChunk &chunk, SGridCutOutput &out, qint64 point,
               std::vector<qint64> *polygons, IVector3D *triangles);

private:
    int TypeOf(qint32 code);
    // Counts cell e, which has nodes on both sides, and notes its polygon.
    void AddCutCell(const SCgnsCell *cells, qint64 e, SCellCutChunk &chunk);
    // Reads the node numbers, plane values and points of the cell's corners.
    void ReadCorners(const SCgnsCell &cell);
    // The crossings of a cut cell, ordered around the first; false when they
    // are too few for a polygon.
    bool CrossCell(const SCgnsCell &cell, int type);
    // The plane value (and point when asked) of node n; false when the node
    // lies outside the table and there is no fallback.
    bool ReadNode(qint64 n, double &value, DVector3D *point);

    DVector4D m_plane;
    SPlaneNodeTable m_nodes;
    IGrid *m_pFallback;
    QHash<int, int> m_types;
    qint32 m_nLastCode = -1;
    int m_nLastType = 0;
    // The corners of the cell being cut, as far as the edge tables reach.
    std::vector<qint64> m_cornerNodes;
    std::vector<double> m_cornerValues;
    std::vector<DVector3D> m_cornerPoints;
    CPlaneCrossings m_crossings;
};
