#pragma once

#include "view/drawables/sections/CSectionSurfaceDrawable.h"

class IPlaneCutSource;
struct SGridCutOutput;

// A coordinate surface: the cut of a plane through its subjects, read from
// the cut source of the owning selectable (set once, never owned). It
// samples the scalar, threshold, hole and vector variables along the cut
// edges and draws the cut as nodes, polygon edges or shaded triangles, as
// contour lines over the cut triangles or as vector glyphs at the vector
// samples. Painting thread.
class CCoordinateSurfaceDrawable : public CSectionSurfaceDrawable
{
    Q_OBJECT

public:
    CCoordinateSurfaceDrawable(qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CCoordinateSurfaceDrawable() override;

    void SetCutSource(IPlaneCutSource *source) { m_pSource = source; }
    IPlaneCutSource *GetCutSource() const { return m_pSource; }

    bool MustPrepareWhenHidden() const override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

    const QVector<quint32> &GetTriangleIndices() const { return m_TriangleIndices; }

protected:
    bool HasSource() const override { return m_pSource != nullptr; }
    void UpdateSource() override;
    // The cut points, or the vector samples among them for the glyphs.
    void CollectEdgePoints(bool forGlyphs, QVector<SEdgePoint> &points) const override;
    void ForEachTriangle(const TriangleVisitor &visit) const override;
    // Subject, point and the subject's serial.
    IVector3D PointId(const SEdgePoint &point) const override;
    IVector3D ContourSegmentId(const SEdgePoint &firstCorner, int level) const override;
    DVector3D ContourNormal() const override { return UnitNormal(); }
    // The hole variable at the display location.
    qint64 HoleVariable() const override;
    CCutSubjectSolutions SolutionsOf(qint64 variableId) const override;

    // Stops without a source; the line width is set first.
    bool BeginPrepare() override;
    void BuildGeometry() override;
    void BuildVectorGeometry() override;
    void StoreLocalRange() override;
    bool ThresholdsInSinglePrecision() const override { return true; }
    void ClearGeometry() override;

    // Drawing: a marked surface is opaque, the line width is the drawable's.
    void ApplyDrawUniforms(CShaderProgram *program) override;
    float SurfaceAlpha(bool marked) const override;
    const QVector<quint32> *ShadedIndices() const override { return &m_TriangleIndices; }
    void CompileContourList(CShaderProgram *program) override;
    void CompileVectorList(CShaderProgram *program) override;
    void UploadSurfaceIndices(CSurfaceRawModel &model) override;
    void DrawSurfaceModel(CShaderProgram *program, CSurfaceRawModel &model, bool overlay) override;

private:
    static SEdgePoint CutPoint(int subject, const SGridCutOutput &cut, qint64 point);
    DVector3D UnitNormal() const;
    void SetLineWidth() const;

    IPlaneCutSource *m_pSource = nullptr;
    QVector<quint32> m_TriangleIndices;
};
