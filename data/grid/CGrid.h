#pragma once

#include "data/grid/CGridFaceCache.h"
#include "data/grid/IGrid.h"
#include "data/memory/CMemoryItem.h"

#include <QMutex>

#include <atomic>
#include <memory>

// The structured-block base: every grid operation that needs only the node
// accessors. The node storage itself is left to the storages and wrappers.
class CGrid : public IGrid, public CMemoryItem
{
public:
    using DisposeHandler = void (*)(IGrid *);

    CGrid();
    ~CGrid() override;

    // Hands the grid back to its owner through the installed handler (the
    // grid manager's); without a handler the grid stays with its owner.
    void Dispose() override;
    // Installs the handler and returns the one installed before.
    static DisposeHandler SetDisposeHandler(DisposeHandler handler);

    qint64 GetId() const override { return m_nId; }
    void SetId(qint64 id) override { m_nId = id; }
    void CreateStorage() override {}
    bool HasStorage() override { return true; }
    void Init(const QString &fileName, qint64 blockIndex, const IVector3D &nodeDims, const IVector3D &origin,
              bool structured) override;
    IGrid *GetDataGrid() override { return this; }
    QString GetFileName() const override { return m_fileName; }
    qint64 GetBlockIndex() const override { return m_nBlockIndex; }
    qint32 GetPrecision() const override { return m_nPrecision; }
    bool IsPlanar() override;
    qint64 GetNodeCount() override;
    qint64 GetEdgeCount() override;
    qint64 GetFaceCount() override;
    qint64 GetCellCount() override;
    IVector3D GetNodeDims() const override { return m_nodeDims; }
    void SetNodeDims(const IVector3D &dims) override { m_nodeDims = dims; }
    IVector3D GetCellDims() const override;
    QStringList &GetBoundaryNames(int unused = 0) override;
    std::vector<GridBoundaryFaces> &GetBoundaryFaces(int unused = 0) override;
    IVector3D GetIndexMin() const override { return m_origin; }
    IVector3D GetIndexMax() const override;
    bool IsRightHanded() override;
    IVector3D GetOrigin() const override { return m_origin; }
    void SetOrigin(const IVector3D &origin) override { m_origin = origin; }
    DVector3D GetReferencePoint(int kind) override;
    std::vector<DVector3D> GetGeometryKey() override;
    std::vector<IVector3D> GetDimsKey() override;
    bool IsIndexInside(qint64 i, qint64 j, qint64 k) override;
    bool IsNodeValid(qint64 i, qint64 j, qint64 k) override;
    qint64 GetCellIndex(qint64 i, qint64 j, qint64 k) override;
    IVector3D GetNodeIJK(qint64 n) override;

    DVector3D GetCellCenterIJK(const IVector3D &cell, double tolerance) override;
    DVector3D GetCellCenter(qint64 i, qint64 j, qint64 k, double tolerance) override;
    void GetCellCenterIJKInto(const IVector3D &cell, DVector3D &out, double tolerance) override;
    void GetCellCenterInto(qint64 i, qint64 j, qint64 k, DVector3D &out, double tolerance) override;
    void GetCellFaceNodes(qint64 i, qint64 j, qint64 k, int face, DVector3D &p1, DVector3D &p2, DVector3D &p3,
                          DVector3D &p4) override;

    GridRange GetAxisRange(int axis, bool compute) override;
    GridRange GetDistanceRange(const DVector3D &direction, const IVector3D &lo, const IVector3D &hi) override;
    void SetAxisRange(int axis, const GridRange &range) override;
    IVector3D GetAxisMinLocation(int axis) override;
    IVector3D GetAxisMaxLocation(int axis) override;
    void GetRangeBoundingBox(const IVector3D &lo, const IVector3D &hi, DVector3D &boxMin, DVector3D &boxMax,
                             double margin) override;
    void ComputeBounds() override;
    qint64 MirrorIndex(int axis, qint64 index) override;
    std::vector<IGrid *> GetPartList() override;

    bool Revolve(int axis, int steps, bool doublePrecision) override;
    float *GetRevolvedFloatArray(int coordinate) override;
    double *GetRevolvedDoubleArray(int coordinate) override;
    std::vector<DVector3D> GetNodeNormal(const IVector3D &node, int axis) override;

    void ResetFaceCache() override;
    const std::vector<DVector3D> &GetFaceCurve(int face, int part) override;
    const std::vector<DVector3D> &GetFaceEdgeNormals(int face, int part) override;
    const std::vector<DVector3D> &GetFaceInwardVectors(int face, int part) override;
    DVector3D GetFaceBoxMin(int face, int part) override;
    DVector3D GetFaceBoxMax(int face, int part) override;
    bool FaceBoxOverlaps(int face, int part, const DVector3D &boxMin, const DVector3D &boxMax) override;
    bool MatchFace(int face, int part, IGrid *other, int otherFace, int otherPart) override;
    void BuildFaceCache(int face, int part) override;
    qint64 FindPolylineNode(const DVector3D &point, const std::vector<DVector3D> &polyline) override;

    bool QueryFlagA() override { return true; }
    bool QueryFlagB() override { return false; }

    qint64 CutWithPlane(const DVector4D &plane, SGridCutOutput &out, const IVector3D &wholeLo, const IVector3D &lo,
                        const IVector3D &hi, IGrid *coordinateGrid) override;
    void TriangulateCutPoints(const DVector3D *points, qint64 first, qint64 count, const DVector4D &plane,
                              TUnsetVector<IVector3D> &triangles, CCutPolygons &polygons) override;

    // Builds the tree once; safe when several threads ask at the same time.
    void BuildSpatialTree() override;
    GridBoxTreeNode *GetSpatialTree() override;
    IVector3D FindContainingCell(const DVector3D &point) override;
    bool LocatePointInCell(const DVector3D &point, qint64 i, qint64 j, qint64 k) override;

    // a / (b - a) + 1, the weight of the first end of an edge whose plane
    // values are a and b.
    static double RangeRatio(double a, double b) { return a / (b - a) + 1.0; }

protected:
    // The linear index of (i, j, k), without any test of the axes.
    qint64 LinearIndex(qint64 i, qint64 j, qint64 k) const
    {
        return ((k - m_origin.k) * m_nodeDims.j + (j - m_origin.j)) * m_nodeDims.i + (i - m_origin.i);
    }
    bool IsInBlock(qint64 i, qint64 j, qint64 k) const
    {
        return i >= m_origin.i && i < m_origin.i + m_nodeDims.i && j >= m_origin.j &&
               j < m_origin.j + m_nodeDims.j && k >= m_origin.k && k < m_origin.k + m_nodeDims.k;
    }
    void ReleaseRevolvedArrays();
    void ResetAxisRanges();
    // Deletes the spatial tree; the next BuildSpatialTree builds it anew.
    // No other thread may be using the tree.
    void DiscardSpatialTree();
    void SetPrecision(qint32 precision) { m_nPrecision = precision; }
    // The stamp this grid's own coordinates have; see GetCoordinateStamp.
    quint64 OwnCoordinateStamp() const { return m_coordinateStamp.load(std::memory_order_acquire); }
    // Gives the own coordinates a stamp larger than every stamp handed out so far.
    void RenewCoordinateStamp();

    qint64 m_nId = -1;
    QString m_fileName;
    qint64 m_nBlockIndex = 0;
    IVector3D m_nodeDims;
    IVector3D m_origin{1, 1, 1};
    bool m_bStructured = true;
    qint32 m_nPrecision = 1;
    GridRange m_axisRange[3];
    IVector3D m_minLocation[3];
    IVector3D m_maxLocation[3];

private:
    std::unique_ptr<float[]> m_revolvedFloat[3];
    std::unique_ptr<double[]> m_revolvedDouble[3];
    CGridFaceCache m_faceCache;
    QMutex m_treeMutex;
    std::atomic<GridBoxTreeNode *> m_pSpatialTree{nullptr};
    std::atomic<quint64> m_coordinateStamp;
    QStringList m_boundaryNames;
    std::vector<GridBoundaryFaces> m_boundaryFaces;
};
