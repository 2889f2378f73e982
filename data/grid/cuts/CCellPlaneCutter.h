#pragma once

#include "data/grid/cuts/CPlaneCrossings.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "foundation/geometry/DVector4D.h"

#include "data/grid/CUnstructuredGrid.h"

#include <QHash>

#include <cmath>

#include <vector>

class IGrid;

// What cutting a run of cells finds, in cell order.
struct SCellCutChunk
{
    // The cells that give a polygon and its point count.
    std::vector<qint64> polygonCells;
    std::vector<qint32> polygonSizes;
    // Per polygon the pattern of corners below the plane of a tetrahedron
    // cut from it, 0 for other cells, and those tetrahedra's nodes, four each.
    std::vector<quint8> tetrahedronPatterns;
    std::vector<qint64> tetrahedronNodes;
    // Cells with some node at v <= 0 and some at v >= 0, and their edges.
    qint64 cutCells = 0;
    qint64 edges = 0;
    // The polygons' points and fan triangles.
    qint64 points = 0;
    qint64 triangles = 0;
    // False when a node outside the table stopped the run.
    bool complete = true;

    // Room for the polygons of that many cells.
    void Reserve(qint64 cells);
};

// The coordinates of the nodes [0, count), by grid-wide number, and the
// side of the plane of each (CCellPlaneCutter::SideOf of its plane value).
struct SPlaneNodeTable
{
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
// go on several threads, a cutter each. A tetrahedron with no node within
// the tolerance of the plane is cut from the pattern of its nodes below it.
class CCellPlaneCutter
{
public:
    enum Side_e : quint8
    {
        SideBelow = 1,
        SideAbove = 2,
        // |v| within the tolerance, or v not a number: such a node's cells
        // take the general edge walk.
        SideNear = 4,
    };
    static quint8 SideOf(double v)
    {
        return static_cast<quint8>((v <= 0.0 ? SideBelow : 0) | (v >= 0.0 ? SideAbove : 0) |
                                   (std::fabs(v) > CPlaneCrossings::kTolerance ? 0 : SideNear));
    }

    CCellPlaneCutter(const DVector4D &plane, const SPlaneNodeTable &nodes, IGrid *fallback);

    // The plane value of a point, summed in the order every cut sums it.
    static double PlaneValue(const DVector4D &plane, double x, double y, double z)
    {
        return plane.a * x + plane.b * y + plane.c * z + plane.d;
    }

    // Finds the cut cells among [first, end) of the table, appending to the
    // chunk.
    void Cut(const SCgnsCell *cells, qint64 first, qint64 end, SCellCutChunk &chunk);
    // Writes the polygons the chunk found, their crossings found now: their
    // points from index `point` on, their point indices from `indices` on,
    // which lies at `index` in the output's polygon indices, their ends from
    // `ends` on and their fans from `triangles` on, all of which must exist.
    void Write(const SCgnsCell *cells, const SCellCutChunk &chunk, SGridCutOutput &out, qint64 point,
               qint64 *indices, qint64 index, qint64 *ends, IVector3D *triangles);

private:
    // For a four-node cell whose nodes all lie in the table: their sides
    // OR'ed, with bit 3 + c set when corner c is below the plane, and the
    // nodes; -1 for any other cell.
    int FourNodeSides(const SCgnsCell &cell, qint64 *nodes) const
    {
        if (!cell.nodes || cell.nodeCount != 4)
            return -1;
        const auto tableSize = static_cast<quint64>(m_nodes.count);
        int sides = 0;
        for (int c = 0; c < 4; ++c) {
            nodes[c] = cell.nodeOffset + cell.nodes[c];
            if (static_cast<quint64>(nodes[c]) >= tableSize)
                return -1;
            const int side = m_nodes.sides[nodes[c]];
            sides |= side | (side & SideBelow) << (3 + c);
        }
        return sides;
    }
    // The plane value of table node n.
    double TableValue(qint64 n) const { return PlaneValue(m_plane, m_nodes.x[n], m_nodes.y[n], m_nodes.z[n]); }
    // The place in the output Write has reached.
    struct SWriteAt
    {
        qint64 point;
        qint64 *indices;
        qint64 index;
        qint64 *ends;
        IVector3D *triangles;
    };
    // Writes the crossings as one polygon at `at`, and moves it past them.
    static void WritePolygon(const SPlaneCrossing *crossings, size_t count, SGridCutOutput &out, SWriteAt &at);
    int TypeOf(qint32 code);
    // Notes the polygon of cell e, of `size` points, with its tetrahedron
    // pattern.
    static void AddPolygon(SCellCutChunk &chunk, qint64 e, qint32 size, quint8 pattern);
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
