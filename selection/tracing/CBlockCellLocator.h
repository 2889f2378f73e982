#pragma once

#include "foundation/geometry/IVector3D.h"

#include <QtGlobal>

class IBlockCellTest;

// Finds the cell of a structured grid (node arrays X, Y, Z indexed by
// i + NI (j + NJ k)) that holds a point: bisection of an inclusive node range,
// pruned by the box of the range's six bounding planes, down to single cells
// tested by inverting their trilinear map. Planar grids (one node layer in a
// direction) are tested with quadrilaterals in the other two coordinates.
// With a cell test of its own the locator takes the cells that test takes,
// every box widened by the distance past its nodes that the test reaches.
class CBlockCellLocator
{
public:
    static constexpr qint64 kNotFound = 4294967295LL;

    CBlockCellLocator(const double *x, const double *y, const double *z, const IVector3D &dims)
        : m_pX(x), m_pY(y), m_pZ(z), m_Dims(dims)
    {
    }
    // `test` decides the cells; it takes none farther than `pad` past the box of a cell's nodes.
    CBlockCellLocator(const double *x, const double *y, const double *z, const IVector3D &dims,
                      const IBlockCellTest *test, double pad)
        : m_pX(x), m_pY(y), m_pZ(z), m_Dims(dims), m_pTest(test), m_dPad(pad)
    {
    }

    // The linear index of the first node of a cell in the range that holds
    // the point, or kNotFound. The lower half of a split is searched first.
    qint64 LocateInRange(double x, double y, double z, qint64 i0, qint64 i1, qint64 j0, qint64 j1, qint64 k0,
                         qint64 k1) const;
    // Corners C0..C7: (i0,j0,k0), (i0+1,j0,k0), (i0,j0+1,k0), (i0+1,j0+1,k0), then the same at k0+1.
    void CellCorners(qint64 i0, qint64 j0, qint64 k0, qint64 corners[8]) const;
    // Whether the cell's trilinear map reaches the point; a point outside the cell's CellBox is not tried.
    bool IsPointInCell(double x, double y, double z, const qint64 corners[8]) const;
    // Whether the cell holds the point by the locator's test: its own cell test, else IsPointInCell.
    bool HoldsCell(double x, double y, double z, const qint64 corners[8]) const;
    // The box of the corners, widened past what the trilinear map can reach with its parameter tolerance
    // and by the pad.
    void CellBox(const qint64 corners[8], double low[3], double high[3]) const;
    // Whether (u, v) lies in triangle (q0, q1, q2) or (q0, q2, q3), edges included.
    static bool IsPointInQuad(double u, double v, const qint64 q[4], const double *us, const double *vs);

    // Ranges below are {i0, i1, j0, j1, k0, k1}.
    // Whether LocateInRange prunes the range by its box (it is no cell and longer than one cell).
    bool TestsBox(const qint64 range[6]) const;
    // The box of the range's face nodes, widened by the pad, by which LocateInRange prunes it.
    void FaceBox(const qint64 range[6], double low[3], double high[3]) const;
    // Whether the point lies outside such a box; a planar grid ignores the coordinate across its plane.
    bool IsOutside(double x, double y, double z, const double low[3], const double high[3]) const;
    // IsOutside with the range's FaceBox, read from the nodes.
    bool IsOutsideBox(double x, double y, double z, const qint64 range[6]) const;
    // The halves LocateInRange searches, lower first; a half that is no wider than its range's split node
    // is not searched.
    static void SplitRange(const qint64 range[6], qint64 lower[6], qint64 upper[6], bool &hasLower,
                           bool &hasUpper);
    const IVector3D &GetDims() const { return m_Dims; }
    // How far past its nodes' box the locator's test takes a point; 0 for the trilinear test.
    double GetPad() const { return m_dPad; }

private:
    qint64 Node(qint64 i, qint64 j, qint64 k) const { return i + m_Dims.i * (j + m_Dims.j * k); }
    // Widens [low, high] by the values of the range's face nodes.
    void AxisRange(const double *values, const qint64 range[6], double &low, double &high) const;

    const double *m_pX;
    const double *m_pY;
    const double *m_pZ;
    IVector3D m_Dims;
    const IBlockCellTest *m_pTest = nullptr;
    double m_dPad = 0.0;
};
