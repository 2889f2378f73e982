#pragma once

#include "data/memory/IDisposable.h"
#include "foundation/TUnsetAllocator.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/DVector4D.h"
#include "foundation/geometry/IVector3D.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

class GridBoxTreeNode;
class CCutPolygons;
struct SGridCutOutput;

// Faces of a boundary: each face a list of 0-based grid-wide node numbers.
using GridBoundaryFaces = std::vector<std::vector<qint64>>;
// A (minimum, maximum) pair; (largest finite double, its negative) while
// not computed.
using GridRange = std::pair<double, double>;

// Everything the application reads of a grid. Structured indices run from
// the origin to origin + dims - 1 on each axis (dims are node counts); the
// linear node index varies i fastest, then j, then k. Block faces are
// numbered 0 i-min, 1 i-max, 2 j-min, 3 j-max, 4 k-min, 5 k-max.
class IGrid : public IDisposable
{
public:
    ~IGrid() override;

    virtual qint64 GetId() const = 0;
    virtual void SetId(qint64 id) = 0;
    virtual void CreateStorage() = 0;
    virtual bool HasStorage() = 0;
    virtual void Init(const QString &fileName, qint64 blockIndex, const IVector3D &nodeDims,
                      const IVector3D &origin, bool structured) = 0;
    virtual bool AllocateNodes(qint64 count) = 0;
    // As AllocateNodes, for a reader that writes every node of every axis
    // itself, so the arrays need not start zeroed.
    virtual bool AllocateNodesToFill(qint64 count) { return AllocateNodes(count); }
    virtual IGrid *GetDataGrid() = 0;
    virtual IGrid *GetRootGrid();
    // 0 structured, 2 unstructured.
    virtual qint32 GetGridKind() const;
    virtual QString GetFileName() const = 0;
    virtual qint64 GetBlockIndex() const = 0;
    // 0 single, 1 double precision coordinates.
    virtual qint32 GetPrecision() const = 0;
    virtual bool IsPlanar() = 0;
    virtual bool IsVolume();
    virtual qint64 GetNodeCount() = 0;
    // The node count a load gives, without loading where the file declares
    // it (an unstructured zone's sizes); else GetNodeCount().
    virtual qint64 GetDeclaredNodeCount() { return GetNodeCount(); }
    virtual qint64 GetEdgeCount() = 0;
    virtual qint64 GetFaceCount() = 0;
    virtual qint64 GetCellCount() = 0;
    virtual IVector3D GetNodeDims() const = 0;
    virtual void SetNodeDims(const IVector3D &dims) = 0;
    virtual IVector3D GetCellDims() const = 0;
    virtual QStringList &GetBoundaryNames(int unused = 0) = 0;
    virtual std::vector<GridBoundaryFaces> &GetBoundaryFaces(int unused = 0) = 0;
    virtual IVector3D GetIndexMin() const = 0;
    virtual IVector3D GetIndexMax() const = 0;
    virtual bool IsRightHanded() = 0;
    virtual IVector3D GetOrigin() const = 0;
    virtual void SetOrigin(const IVector3D &origin) = 0;
    virtual DVector3D GetReferencePoint(int kind) = 0;
    virtual std::vector<DVector3D> GetGeometryKey() = 0;
    virtual std::vector<IVector3D> GetDimsKey() = 0;
    virtual bool IsIndexInside(qint64 i, qint64 j, qint64 k) = 0;
    virtual bool IsNodeValid(qint64 i, qint64 j, qint64 k) = 0;
    virtual qint64 GetCellIndex(qint64 i, qint64 j, qint64 k) = 0;
    virtual IVector3D GetNodeIJK(qint64 n) = 0;

    // Node accessors: by linear index, by index triple or by i, j, k.
    virtual DVector3D GetNode(qint64 n) = 0;
    virtual DVector3D GetNodeAtIJK(const IVector3D &ijk) = 0;
    virtual DVector3D GetNodeAt(qint64 i, qint64 j, qint64 k) = 0;
    virtual void GetNodeInto(qint64 n, DVector3D &out) = 0;
    virtual void GetNodeAtIJKInto(const IVector3D &ijk, DVector3D &out) = 0;
    virtual void GetNodeAtInto(qint64 i, qint64 j, qint64 k, DVector3D &out) = 0;
    virtual void GetNodeInto2(qint64 n, DVector3D &out) = 0;
    virtual void GetNodeAtIJKInto2(const IVector3D &ijk, DVector3D &out) = 0;
    virtual void GetNodeAtInto2(qint64 i, qint64 j, qint64 k, DVector3D &out) = 0;
    // Asks for node (i, j, k) to be fetched into the caches ahead of its
    // read; reads nothing and does nothing by default.
    virtual void PrefetchNode(qint64 i, qint64 j, qint64 k)
    {
        (void)i;
        (void)j;
        (void)k;
    }
    virtual void SetNode(qint64 n, const DVector3D &point) = 0;

    // Mean of the valid corners of cell (i, j, k); corners within the
    // tolerance of one already counted count once.
    virtual DVector3D GetCellCenterIJK(const IVector3D &cell, double tolerance) = 0;
    virtual DVector3D GetCellCenter(qint64 i, qint64 j, qint64 k, double tolerance) = 0;
    virtual void GetCellCenterIJKInto(const IVector3D &cell, DVector3D &out, double tolerance) = 0;
    virtual void GetCellCenterInto(qint64 i, qint64 j, qint64 k, DVector3D &out, double tolerance) = 0;
    virtual void GetCellFaceNodes(qint64 i, qint64 j, qint64 k, int face, DVector3D &p1, DVector3D &p2,
                                  DVector3D &p3, DVector3D &p4) = 0;

    virtual GridRange GetAxisRange(int axis, bool compute) = 0;
    virtual GridRange GetDistanceRange(const DVector3D &direction, const IVector3D &lo, const IVector3D &hi) = 0;
    virtual void SetAxisRange(int axis, const GridRange &range) = 0;
    virtual IVector3D GetAxisMinLocation(int axis) = 0;
    virtual IVector3D GetAxisMaxLocation(int axis) = 0;
    virtual void GetRangeBoundingBox(const IVector3D &lo, const IVector3D &hi, DVector3D &boxMin, DVector3D &boxMax,
                                     double margin) = 0;
    virtual void ComputeBounds() = 0;
    virtual qint64 MirrorIndex(int axis, qint64 index) = 0;
    virtual std::vector<IGrid *> GetPartList() = 0;

    // Coordinate arrays by linear node index; they stay valid until the
    // data is unloaded. They do not load: callers reach the data first.
    virtual float *GetFloatCoordinates(int axis) = 0;
    virtual double *GetCoordinateArray(int axis) = 0;
    virtual void ReleaseCoordinates() = 0;
    // With the grid's address, names the coordinates as they are now: every rewrite of them (load, unload,
    // SetNode, a new transform or flip of a wrapper) gives a new stamp, never one handed out before. 0 for
    // a grid that keeps none (blends, packs): nothing may be cached by it.
    virtual quint64 GetCoordinateStamp() { return 0; }

    // Surface geometry.
    virtual bool Revolve(int axis, int steps, bool doublePrecision) = 0;
    virtual float *GetRevolvedFloatArray(int coordinate) = 0;
    virtual double *GetRevolvedDoubleArray(int coordinate) = 0;
    virtual std::vector<DVector3D> GetNodeNormal(const IVector3D &node, int axis) = 0;

    // Block-face edges and face matching.
    virtual void ResetFaceCache() = 0;
    virtual const std::vector<DVector3D> &GetFaceCurve(int face, int part) = 0;
    virtual const std::vector<DVector3D> &GetFaceEdgeNormals(int face, int part) = 0;
    virtual const std::vector<DVector3D> &GetFaceInwardVectors(int face, int part) = 0;
    virtual DVector3D GetFaceBoxMin(int face, int part) = 0;
    virtual DVector3D GetFaceBoxMax(int face, int part) = 0;
    virtual bool FaceBoxOverlaps(int face, int part, const DVector3D &boxMin, const DVector3D &boxMax) = 0;
    virtual bool MatchFace(int face, int part, IGrid *other, int otherFace, int otherPart) = 0;
    virtual void BuildFaceCache(int face, int part) = 0;
    virtual qint64 FindPolylineNode(const DVector3D &point, const std::vector<DVector3D> &polyline) = 0;

    virtual bool QueryFlagA() = 0;
    virtual bool QueryFlagB() = 0;

    // Plane cuts.
    virtual qint64 CutWithPlane(const DVector4D &plane, SGridCutOutput &out, const IVector3D &wholeLo,
                                const IVector3D &lo, const IVector3D &hi, IGrid *coordinateGrid) = 0;
    virtual void TriangulateCutPoints(const DVector3D *points, qint64 first, qint64 count, const DVector4D &plane,
                                      TUnsetVector<IVector3D> &triangles, CCutPolygons &polygons) = 0;

    // Spatial search.
    virtual void BuildSpatialTree() = 0;
    virtual GridBoxTreeNode *GetSpatialTree() = 0;
    virtual IVector3D FindContainingCell(const DVector3D &point) = 0;
    virtual bool LocatePointInCell(const DVector3D &point, qint64 i, qint64 j, qint64 k) = 0;
};
