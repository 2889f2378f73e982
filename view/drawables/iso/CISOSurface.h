#pragma once

#include "view/drawables/sections/CSectionSurfaceDrawable.h"

#include <vector>

class IIsoSurfaceSource;
struct SIsoSurfaceResult;

// An iso-surface: the surface where the iso variable takes the iso value,
// read per grid subject from the extraction source of the owning selectable
// (set once, never owned). It holds the iso variable and value, has the
// stale subjects extracted when prepared, samples further variables along
// the stored grid edges and draws the triangles as nodes, edges or shaded,
// as contour lines of the colour variable or as vector glyphs at the
// vertices. Painting thread.
class CISOSurface : public CSectionSurfaceDrawable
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
    // The name of the iso variable the surface cannot be made of, as it
    // gives the subjects no values or, named by a display file, is not
    // there; empty when there is none.
    QString GetUnshownIsoName() const;
    // The name of the iso variable, a kept one too; empty when none.
    QString GetIsoName() const;
    // After a load, the iso variable of the name again when the simulation
    // has one, else none and the name kept; a surface whose variable is
    // there keeps it.
    void RestoreIsoVariable(const QString &name);

    bool MustPrepareWhenHidden() const override;
    // Nothing is drawn in the overlay.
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

protected:
    bool HasSource() const override { return m_pSource != nullptr; }
    void UpdateSource() override;
    // Every vertex of the complete triangles, for the glyphs too.
    void CollectEdgePoints(bool forGlyphs, QVector<SEdgePoint> &points) const override;
    void ForEachTriangle(const TriangleVisitor &visit) const override;
    // Subject, vertex and the subject's item id.
    IVector3D PointId(const SEdgePoint &point) const override;
    // The subject's item id, the triangle's first vertex and the level.
    IVector3D ContourSegmentId(const SEdgePoint &firstCorner, int level) const override;
    DVector3D ContourNormal() const override { return DVector3D::Set(0.0, 0.0, 1.0); }
    // The hole variable at the iso variable's location (1 without one).
    qint64 HoleVariable() const override;
    CCutSubjectSolutions SolutionsOf(qint64 variableId) const override;

    void BuildGeometry() override;
    void BuildVectorGeometry() override;
    // Only a value range of some width is taken. The colour range follows
    // it while it is the data range last taken; a range the user set, or a
    // saved one read before the first build, stays.
    void StoreLocalRange() override;
    void NoteReadRange();

    // Drawing: unindexed triangles.
    const QVector<quint32> *ShadedIndices() const override { return nullptr; }
    void CompileContourList(CShaderProgram *program) override;
    void CompileVectorList(CShaderProgram *program) override;
    void UploadSurfaceIndices(CSurfaceRawModel &model) override;
    void DrawSurfaceModel(CShaderProgram *program, CSurfaceRawModel &model, bool overlay) override;

private:
    static SEdgePoint VertexPoint(int subject, const SIsoSurfaceResult &result, qint64 vertex);
    // The grid subjects' item ids, in order.
    std::vector<qint64> SubjectItems() const;
    // Stores the iso settings read from a record and lets the owner know.
    void ApplyIsoSettings(qint64 variableId, double value);

    IIsoSurfaceSource *m_pSource = nullptr;
    qint64 m_nIsoVariable = -1;
    // The name of the iso variable the simulation has no variable of (a
    // display file named it, or a load took it): kept as the scalar one is.
    QString m_KeptIsoName;
    double m_dIsoValue = 0.0;
    // A record gave a colour range of its own before any data range was taken.
    bool m_bRangeRead = false;
};
