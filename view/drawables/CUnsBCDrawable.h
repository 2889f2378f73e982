#pragma once

#include "view/drawables/BoundaryFaceSet.h"
#include "view/drawables/CDrawable.h"

#include <QString>
#include <QVector>

#include <memory>
#include <vector>

class CShaderProgram;
class CSurfaceRawModel;
struct SStagedVertices;
class ISolution;

// One named boundary patch of an unstructured block: its faces as nodes,
// outline, wireframe or flat-shaded fan triangles, coloured by a scalar
// through the colormap and thresholded, or as vector glyphs at its distinct
// nodes. Preparation is staged so that the view can build many patches at
// once: the first and last stages run on the painting thread, the geometry
// build between them on a worker, its reads of the shared grid under the
// drawable builders' lock. A face node outside the grid is drawn at the
// origin in the NaN colour and read from nowhere.
class CUnsBCDrawable : public CDrawable
{
    Q_OBJECT

public:
    // The most DVector3D entries one of the toolkit's lists holds.
    static constexpr qint64 kMaxGlyphVertices = 89478485;

    CUnsBCDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, const QString &boundaryName);
    ~CUnsBCDrawable() override;

    const QString &GetBoundaryName() const { return m_BoundaryName; }

    bool NeedsPrepare() const override;
    void Prepare() override;
    bool SupportsParallelPrepare() const override { return true; }
    void PrepareBegin() override;
    void PrepareParallel() override;
    void PrepareEnd() override;
    void PrepareAbort() override;

    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

    void InvalidateGeometry() override;
    // Changes with every invalidation of the geometry and differs between
    // drawables, so that copies of the triangles can tell they are current.
    quint64 GetGeometryStamp() const { return m_nGeometryStamp; }

    // The patch as fan triangles over its node slots in grid coordinates;
    // -DBL_MAX as time code means the drawable's current time. False when
    // no slot was written.
    bool GetBoundaryTriangles(QVector<DVector3D> &positions, QVector<qint64> &nodeIndices,
                              QVector<quint32> &triangles, double timeCode) const;
    // The volume cell of each triangle GetBoundaryTriangles writes at the
    // time code, in its order (-1 for none); empty outside an unstructured
    // zone or when its faces are not available.
    std::vector<qint64> GetBoundaryTriangleCells(double timeCode) const;

    // Whether that many vector nodes with that many copies each fit a list.
    static bool GlyphVerticesFit(qint64 nodes, qint64 copies) { return nodes * copies <= kMaxGlyphVertices; }

    // The staged arrays, for inspection.
    const QVector<DVector3D> &GetPositions() const { return m_Positions; }
    const QVector<DVector3D> &GetNormals() const { return m_Normals; }
    const QVector<float> &GetValues() const { return m_Values; }
    const QVector<DVector3D> &GetThresholds() const { return m_Thresholds; }
    const QVector<DVector3D> &GetVectors() const { return m_Vectors; }
    const QVector<DVector3D> &GetGlyphCoordinates() const { return m_GlyphCoordinates; }
    const QVector<quint32> &GetEdgeIndices() const { return m_EdgeIndices; }
    const QVector<quint32> &GetTriangleIndices() const { return m_TriangleIndices; }
    const QVector<quint32> &GetOutlineIndices() const { return m_OutlineIndices; }
    const QVector<qint64> &GetNodeIndices() const { return m_NodeIndices; }
    const QVector<qint64> &GetVectorNodes() const { return m_VectorNodes; }
    qint64 GetCopyCount() const { return m_nPointCopyCount; }
    bool IsAborted() const { return m_bAborted; }

protected:
    // The wanted surface pass and the raw-model checks of the dirty test.
    bool SurfaceWanted() const;
    bool VertexArraysMissing(bool surface) const;

    // Resolves the patch by name in the grid at the time code, holding the grid.
    void ResolveBoundaryFaces(BoundaryFaceSet &set, QVector<IGrid *> &heldGrids, double timeCode) const;
    void BuildGeometry(const BoundaryFaceSet &set);
    void BuildScalars(const BoundaryFaceSet &set, qint64 copies, bool useVectorNodes);
    void BuildThresholds(const BoundaryFaceSet &set, qint64 copies, bool useVectorNodes);
    void BuildVectorValues(const BoundaryFaceSet &set, qint64 copies, bool useVectorNodes);
    void BuildVectorGeometry(const BoundaryFaceSet &set);
    void ClearGeometry();
    // Empties the held grids, disposing of each.
    void ReleaseHeldGrids();

private:
    // The grid node of every entry a value builder fills.
    const QVector<qint64> &ValueEntries(bool useVectorNodes) const;
    // The volume cell of every face at the time code, once per node slot of
    // the face less `less` (0 for its slots, 2 for its triangles), in their
    // order; empty outside an unstructured zone.
    std::vector<qint64> FaceCellsRepeated(double timeCode, size_t less) const;
    // The value the picked node slot shows of the solution: its face's cell
    // for a cell-centred field of the file, else the node's.
    double PickedSlotValue(ISolution *solution, qint64 slot, qint64 node) const;
    ISolution *FetchSolution(qint64 variableId) const;
    double ColormapTop() const;
    void BuildOutline(qint64 slotTotal);
    void FillPickTree(const STransformMatrix &transform);

    // Drawing.
    void ApplyDrawUniforms(CShaderProgram *program);
    void CompileNodesList(CShaderProgram *program);
    void CompileWireframeList(CShaderProgram *program);
    void CompileShadedList(CShaderProgram *program);
    void CompileOutlineList(CShaderProgram *program);
    void CompileVectorList(CShaderProgram *program);
    // The staged arrays, as the list compilers read them.
    SStagedVertices StagedVertices() const;
    void CompileSurfaceList(CShaderProgram *program, int slot, unsigned mode, const QVector<quint32> &indices,
                            bool perVertexNormals);
    void UploadGeometry();
    void UploadScalars(CSurfaceRawModel &model);
    void UploadThresholds(CSurfaceRawModel &model);
    bool CheckVectorArrays();
    bool VectorArraysInStep() const;
    void DrawDisplayLists(CShaderProgram *program, bool overlay);
    void DrawRawModels(CShaderProgram *program, bool overlay);
    void DrawSurfaceLists(CShaderProgram *program, bool overlay);
    void DrawSurfaceModel(CShaderProgram *program, bool overlay, bool preview);
    void DrawContourModel(CShaderProgram *program);

    bool m_bSurfaceWanted = false;
    QVector<IGrid *> m_HeldGrids;
    BoundaryFaceSet m_Staging;
    std::unique_ptr<CSurfaceRawModel> m_pSurfaceModel;
    std::unique_ptr<CSurfaceRawModel> m_pContourModel;
    std::unique_ptr<CSurfaceRawModel> m_pVectorModel;
    QString m_BoundaryName;
    QVector<DVector3D> m_Positions;
    QVector<float> m_OutlineFlags;
    QVector<quint32> m_OutlineIndices;
    QVector<DVector3D> m_Normals;
    QVector<DVector3D> m_GlyphCoordinates;
    QVector<float> m_Values;
    QVector<DVector3D> m_Thresholds;
    QVector<DVector3D> m_Vectors;
    QVector<quint32> m_EdgeIndices;
    QVector<quint32> m_TriangleIndices;
    QVector<qint64> m_NodeIndices;
    QVector<qint64> m_VectorNodes;
    // The node count of the last geometry build, for the pick read-out.
    qint64 m_nNodeCount = 0;
    // The volume cell of each node slot of the last build, made on the
    // first pick read-out that needs it.
    mutable std::vector<qint64> m_SlotCells;
    mutable bool m_bSlotCellsAsked = false;
    bool m_bOutOfStepWarned = false;
    bool m_bAborted = false;
    quint64 m_nGeometryStamp = 0;
};
