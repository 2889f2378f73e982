#pragma once

#include "view/drawables/CDrawable.h"

#include <QGenericMatrix>
#include <QVector>

#include <memory>
#include <vector>

class CCutSubjectSolutions;
class CShaderProgram;
class CSurfaceRawModel;
struct SStagedVertices;
class IIsoSurfaceSource;

// An iso-surface: the surface where the iso variable takes the iso value,
// read per grid subject from the extraction source of the owning selectable
// (set once, never owned). It holds the iso variable and value, has the
// stale subjects extracted when prepared, samples further variables along
// the stored grid edges and draws the triangles as nodes, edges or shaded,
// as contour lines of the colour variable or as vector glyphs at the
// vertices. The three passes share the staging arrays. Painting thread.
class CISOSurface : public CDrawable
{
    Q_OBJECT

public:
    CISOSurface(qint64 simulationId, qint64 viewId, qint64 itemId);
    ~CISOSurface() override;

    void SetIsoSource(IIsoSurfaceSource *source) { m_pSource = source; }
    IIsoSurfaceSource *GetIsoSource() const { return m_pSource; }

    // Both invalidate everything, also for an unchanged value; the subjects'
    // results are the owner's to mark stale.
    virtual void SetIsoVariable(qint64 variableId);
    virtual qint64 GetIsoVariable() const { return m_nIsoVariable; }
    virtual void SetIsoValue(double value);
    virtual double GetIsoValue() const { return m_dIsoValue; }

    bool MustPrepareWhenHidden() const override;
    bool NeedsPrepare() const override;
    void Prepare() override;
    void Draw(bool overlay) override;
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                      double &value, QString &valueText) const override;

    // The base record, the iso variable's signature and the iso value.
    QByteArray SaveDisplaySettings() const override;
    // A changed iso variable or value marks every grid subject stale.
    bool LoadDisplaySettings(const QByteArray &record, double version) override;
    QJsonObject DisplaySettingsToJson() const override;
    bool DisplaySettingsFromJson(const QJsonObject &object, double version) override;

    // The threshold slots the programs get: an entry's slot only when every
    // grid subject has a solution of its variable, the hole slot only when
    // every grid subject has a hole solution.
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
    bool SurfacePassActive() const;
    // Whether a raw model in use lacks its vertex array (raw-model mode only).
    bool VertexArraysMissing() const;
    void BuildGeometry();
    void BuildScalars(qint64 copies);
    void BuildThresholds(qint64 copies);
    void BuildVectorValues(qint64 copies);
    void BuildVectorGeometry();
    void BuildContours();
    void ClearGeometry();

private:
    // The grid subjects' item ids, in order.
    std::vector<qint64> SubjectItems() const;
    qint64 TotalVertices() const;
    // The hole variable at the iso variable's location (1 without one) while
    // holes are shown, else -1.
    qint64 HoleVariable() const;
    CCutSubjectSolutions SolutionsOf(qint64 variableId) const;
    double ColormapTop() const;
    // Stores the iso settings read from a record and lets the owner know.
    void ApplyIsoSettings(qint64 variableId, double value);

    // Drawing.
    CShaderProgram *FindProgram() const;
    void ApplyDrawUniforms(CShaderProgram *program);
    // Over the indices, or every position without them.
    void CompileList(CShaderProgram *program, int slot, unsigned mode, const QVector<quint32> *indices,
                     bool perVertexNormals);
    void CompileVectorList(CShaderProgram *program);
    void UploadScalars(CSurfaceRawModel &model);
    // The staged arrays, as the list compilers read them.
    SStagedVertices StagedVertices() const;
    void UploadThresholds(CSurfaceRawModel &model);
    void DrawDisplayLists(CShaderProgram *program);
    void DrawRawModels(CShaderProgram *program);

    IIsoSurfaceSource *m_pSource = nullptr;
    qint64 m_nIsoVariable = -1;
    double m_dIsoValue = 0.0;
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
};
