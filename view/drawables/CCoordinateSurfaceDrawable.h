#pragma once

#include "view/drawables/CDrawable.h"

#include <QGenericMatrix>
#include <QVector>

#include <memory>

class CCutSubjectSolutions;
class CShaderProgram;
class CSurfaceRawModel;
struct SStagedVertices;
class IPlaneCutSource;

// A coordinate surface: the cut of a plane through its subjects, read from
// the cut source of the owning selectable (set once, never owned). It
// samples the scalar, threshold, hole and vector variables along the cut
// edges and draws the cut as nodes, polygon edges or shaded triangles, as
// contour lines over the cut triangles or as vector glyphs at the vector
// samples. The three passes share the staging arrays. Painting thread.
class CCoordinateSurfaceDrawable : public CDrawable
{
    Q_OBJECT

public:
    CCoordinateSurfaceDrawable(qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CCoordinateSurfaceDrawable() override;

    void SetCutSource(IPlaneCutSource *source) { m_pSource = source; }
    IPlaneCutSource *GetCutSource() const { return m_pSource; }

    bool MustPrepareWhenHidden() const override;
    bool NeedsPrepare() const override;
    void Prepare() override;
    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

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
    const QVector<quint32> &GetTriangleIndices() const { return m_TriangleIndices; }
    qint64 GetCopyCount() const { return m_nPointCopyCount; }

protected:
    bool SurfacePassActive() const;
    // Whether a raw model in use lacks its vertex array (raw-model mode only).
    bool VertexArraysMissing() const;
    void BuildGeometry();
    void BuildScalars(qint64 copies, bool atSamples);
    void BuildThresholds(qint64 copies, bool atSamples);
    void BuildVectorValues(qint64 copies, bool atSamples);
    void BuildVectorGeometry();
    void BuildContours();
    void ClearGeometry();

private:
    // One cut point a builder visits: its subject and index in the subject's cut.
    struct SCutPoint
    {
        int subject;
        qint64 point;
    };
    QVector<SCutPoint> WalkPoints(bool atSamples) const;
    // The hole variable at the display location while holes are shown, else -1.
    qint64 HoleVariable() const;
    CCutSubjectSolutions SolutionsOf(qint64 variableId) const;
    double ColormapTop() const;
    DVector3D UnitNormal() const;
    void SetLineWidth() const;

    // Drawing.
    CShaderProgram *FindProgram() const;
    void ApplyDrawUniforms(CShaderProgram *program);
    // Over the indices, or every position without them.
    void CompileList(CShaderProgram *program, int slot, unsigned mode, const QVector<quint32> *indices,
                     bool perVertexNormals, bool recordLineWidth = false);
    void CompileNodesList(CShaderProgram *program);
    void CompileWireframeList(CShaderProgram *program);
    void CompileShadedList(CShaderProgram *program);
    void CompileContourList(CShaderProgram *program);
    void CompileVectorList(CShaderProgram *program);
    void UploadScalars(CSurfaceRawModel &model);
    // The staged arrays, as the list compilers read them.
    SStagedVertices StagedVertices() const;
    void UploadThresholds(CSurfaceRawModel &model);
    void DrawDisplayLists(CShaderProgram *program, bool overlay);
    void DrawRawModels(CShaderProgram *program, bool overlay);

    IPlaneCutSource *m_pSource = nullptr;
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
    QVector<quint32> m_TriangleIndices;
};
