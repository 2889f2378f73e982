#pragma once

#include "view/drawables/CDrawable.h"

#include <QGenericMatrix>
#include <QVector>

#include <functional>
#include <memory>

class CCutSubjectSolutions;
class CShaderProgram;
class CSurfaceRawModel;
struct SStagedVertices;

// A surface whose points lie on grid edges of its subjects, each point
// taking a variable's value from the edge's two ends by weight: the base of
// the coordinate-surface and iso-surface drawables. It holds the staging
// arrays the three passes share (surface, vector glyphs, contour lines),
// prepares the passes, samples the scalar, threshold, hole and vector
// variables at the points, builds the contour lines and draws the passes.
// A derived class walks its source's points and triangles and stages the
// surface and glyph geometry. Painting thread.
class CSectionSurfaceDrawable : public CDrawable
{
    Q_OBJECT

public:
    ~CSectionSurfaceDrawable() override;

    bool NeedsPrepare() const override;
    void Prepare() override;
    void Draw(bool overlay) override;

    // The threshold slots the programs get: an entry's slot is enabled only
    // when every subject has a solution of its variable, the hole slot only
    // when every subject has a hole solution.
    QMatrix3x3 ThresholdUniform() const;

    // The staged arrays, for inspection.
    const QVector<DVector3D> &GetPositions() const { return m_Positions; }
    const QVector<DVector3D> &GetNormals() const { return m_Normals; }
    const QVector<DVector3D> &GetGlyphCoordinates() const { return m_GlyphCoordinates; }
    const QVector<DVector3D> &GetThresholds() const { return m_Thresholds; }
    const QVector<DVector3D> &GetVectors() const { return m_Vectors; }
    const QVector<float> &GetValues() const { return m_Values; }
    const QVector<quint32> &GetLineIndices() const { return m_LineIndices; }
    qint64 GetCopyCount() const { return m_nPointCopyCount; }

protected:
    CSectionSurfaceDrawable(qint64 simulationId, qint64 viewId, qint64 itemId);

    // One point on a grid edge: its subject, its index among the subject's
    // points, its position, the edge's ends and the weight of the first end.
    struct SEdgePoint
    {
        int subject;
        qint64 index;
        const DVector3D *position;
        const IVector3D *first;
        const IVector3D *second;
        double weight;
    };
    using TriangleVisitor = std::function<void(const SEdgePoint (&corners)[3])>;
    // Per staged point: its pick id and whether it lies in a hole.
    struct SPointMarks
    {
        QVector<IVector3D> ids;
        QVector<bool> holes;
    };

    // What a derived class reads of its source.
    virtual bool HasSource() const = 0;
    // Brings the source's stale subjects up to date.
    virtual void UpdateSource() = 0;
    // Appends the points the vector glyphs stand on (forGlyphs), else the
    // surface's points, in staging order, over the subjects that have a result.
    virtual void CollectEdgePoints(bool forGlyphs, QVector<SEdgePoint> &points) const = 0;
    // Those points in a list the drawable keeps from build to build, so that
    // re-building after each re-cut allocates only when the cut grows; valid
    // until the next call.
    const QVector<SEdgePoint> &EdgePoints(bool forGlyphs);
    // Every triangle of the subjects that have a result, by its corners.
    virtual void ForEachTriangle(const TriangleVisitor &visit) const = 0;
    // The pick id of a point: its subject, its index and the subject's tag.
    virtual IVector3D PointId(const SEdgePoint &point) const = 0;
    // The pick id of a contour segment at that level, crossing the triangle
    // whose first corner is given.
    virtual IVector3D ContourSegmentId(const SEdgePoint &firstCorner, int level) const = 0;
    virtual DVector3D ContourNormal() const = 0;
    // The hole variable while holes are shown, else -1.
    virtual qint64 HoleVariable() const = 0;
    virtual CCutSubjectSolutions SolutionsOf(qint64 variableId) const = 0;

    // Preparation.
    // Whether Prepare goes on; called before anything is rebuilt.
    virtual bool BeginPrepare() { return true; }
    bool SurfacePassActive() const;
    // Whether a raw model in use lacks its vertex array (raw-model mode only).
    bool VertexArraysMissing() const;
    virtual void BuildGeometry() = 0;
    virtual void BuildVectorGeometry() = 0;
    void BuildScalars(qint64 copies, bool forGlyphs);
    // Sets the colormap's local range from the value range just built.
    virtual void StoreLocalRange() = 0;
    void BuildThresholds(qint64 copies, bool forGlyphs);
    // Whether the threshold components are stored at single precision.
    virtual bool ThresholdsInSinglePrecision() const { return false; }
    void BuildVectorValues(qint64 copies, bool forGlyphs);
    void BuildContours();
    virtual void ClearGeometry();
    double ColormapTop() const;
    // The points' pick ids and hole flags; the box takes in every point not
    // in a hole.
    // Kept from build to build as the points are; valid until the next call.
    const SPointMarks &MarkPoints(const QVector<SEdgePoint> &points, const CCutSubjectSolutions &holes);
    // The surface's pick groups: the points, the lines while wireframe or
    // outlines are drawn and, while shaded, the triangles at the indices
    // (every point in order without them).
    void AddSurfacePicks(const STransformMatrix &transform, const SPointMarks &marks,
                         const QVector<quint32> *triangles);
    // One pick point per glyph, at its first copy.
    void AddGlyphPicks(const STransformMatrix &transform, const SPointMarks &marks, qint64 copies);

    // Drawing.
    CShaderProgram *FindProgram() const;
    virtual void ApplyDrawUniforms(CShaderProgram *program);
    // The opacity of the surface while it is or is not marked.
    virtual float SurfaceAlpha(bool marked) const;
    // The shaded pass's triangle corners; null draws every position in order.
    virtual const QVector<quint32> *ShadedIndices() const = 0;
    // Over the indices, or every position without them.
    void CompileList(CShaderProgram *program, int slot, unsigned mode, const QVector<quint32> *indices,
                     bool perVertexNormals, bool thresholds = true, bool recordLineWidth = false);
    virtual void CompileContourList(CShaderProgram *program) = 0;
    virtual void CompileVectorList(CShaderProgram *program) = 0;
    // The glyph lines with one normal for all, or each vertex's without it.
    void CompileGlyphList(CShaderProgram *program, const DVector3D *sharedNormal);
    // The staged arrays, as the list compilers read them.
    SStagedVertices StagedVertices() const;
    // The scalar and threshold uploads of a pass's model.
    SPassUploads ValueUploads(CSurfaceRawModel &model);
    // Positions, normals, outline flags and the wireframe count; whether
    // there are positions.
    bool UploadSurfaceAttributes(CSurfaceRawModel &model);
    // Uploads the surface pass's index buffers (geometry mode).
    virtual void UploadSurfaceIndices(CSurfaceRawModel &model) = 0;
    // Draws the bound surface model's nodes, lines and triangles.
    virtual void DrawSurfaceModel(CShaderProgram *program, CSurfaceRawModel &model, bool overlay) = 0;
    void DrawDisplayLists(CShaderProgram *program, bool overlay);
    void DrawRawModels(CShaderProgram *program, bool overlay);

    std::unique_ptr<CSurfaceRawModel> m_pSurfaceModel;
    std::unique_ptr<CSurfaceRawModel> m_pContourModel;
    std::unique_ptr<CSurfaceRawModel> m_pVectorModel;
    QVector<DVector3D> m_Positions;
    QVector<DVector3D> m_Normals;
    QVector<DVector3D> m_GlyphCoordinates;
    QVector<DVector3D> m_Thresholds;
    QVector<DVector3D> m_Vectors;
    QVector<float> m_OutlineFlags;
    QVector<float> m_Values;
    QVector<quint32> m_LineIndices;

private:
    QVector<SEdgePoint> m_EdgePoints;
    SPointMarks m_PointMarks;
};
