#pragma once

#include "view/drawables/CDrawable.h"

#include <QStringList>
#include <QVector>

#include <memory>

class CSurfaceRawModel;

// A triangle mesh with one value, one threshold triple and one normal per
// vertex, drawn by a test drawable through a surface raw model.
struct STestMesh
{
    QVector<double> positions; // x, y, z per vertex
    QVector<double> normals;
    QVector<float> values;
    QVector<double> thresholds;
    QVector<quint32> triangles;

    // Two triangles over the rectangle at depth z, normal (0, 0, 1), the value
    // and the threshold triple at every vertex.
    static STestMesh Rectangle(double x0, double y0, double x1, double y1, double z = 0.0, float value = 0.0f);
    void SetNormal(double x, double y, double z);
    void SetThreshold(double a, double b, double c);
};

// A drawable, registered under its view and simulation while it lives, that
// draws with the display type it is given directly, counts its
// invalidations, may have a fixed box, records what the view asks of it and
// can draw a mesh with the surface program.
class CTestDrawable : public CDrawable
{
public:
    CTestDrawable(qint64 viewId, qint64 simulationId, qint64 scalarId = -1, qint64 vectorId = -1,
                  qint64 thresholdId = -1);
    ~CTestDrawable() override;

    bool MustPrepareWhenHidden() const override { return m_bMustPrepareWhenHidden; }
    bool NeedsPrepare() const override { return m_bDirty; }
    void Prepare() override;
    bool SupportsParallelPrepare() const override { return m_bStaged; }
    void PrepareBegin() override;
    // Throws while m_bThrowInWorker is set.
    void PrepareParallel() override;
    void PrepareEnd() override;
    void PrepareAbort() override;

    QVector<ISelectable *> GetSelectableParts(qint64, bool) const override;

    void SetVisible(bool visible) override { m_bVisible = visible; }
    bool IsVisible() const override { return m_bVisible; }
    int GetDisplayType() const override { return m_nDisplayType; }
    int GetDisplayTypeGroup() const override { return m_nDisplayType == 2 || m_nDisplayType == 3 ? 1 : m_nDisplayType; }
    void ApplyDisplayType(int type) override { m_nDisplayType = type; }
    bool SupportsFastDisplay() const override { return true; }
    bool GetDrawWireframe() const override { return m_nDisplayType == 1 || m_nDisplayType == 3; }
    bool GetDrawShaded() const override { return m_nDisplayType == 2 || m_nDisplayType == 3; }
    bool GetDrawOutlines() const override { return m_nDisplayType == 0; }
    bool GetShowHoles() const override { return true; }
    void SetWireframeColor(const QColor &color) override { m_WireframeColor = color; }
    QColor GetWireframeColor() const override { return m_WireframeColor; }
    void SetLineThickness(double thickness) override { m_dLineThickness = thickness; }
    double GetAlphaValue() const override { return m_dAlpha; }
    // None unless m_bOwnLegend is set, so that views paint no legend of it.
    CAnnotationColormap *GetAnnotationColormap() override
    {
        return m_bOwnLegend ? CDrawable::GetAnnotationColormap() : nullptr;
    }

    qint64 GetScalarVariable() const override { return m_nScalar; }
    void SetScalarVariable(qint64 id) override { m_nScalar = id; }
    qint64 GetVectorVariable() const override { return m_nVector; }
    void SetVectorVariable(qint64 id) override { m_nVector = id; }
    qint64 GetThresholdVariable() const override { return m_nThreshold; }
    void SetThresholdVariable(qint64 id) override { m_nThreshold = id; }

    void Draw(bool overlay) override;
    void InvalidateGeometry() override { m_bDirty = true; }
    void InvalidateAll() override
    {
        ++m_nInvalidations;
        m_bDirty = true;
    }
    int GetShaderProgramId() const override { return m_nProgramId; }
    const DVector3D *GetBoundingBoxMin() const override { return m_bHasBox ? &m_BoxMin : nullptr; }
    const DVector3D *GetBoundingBoxMax() const override { return m_bHasBox ? &m_BoxMax : nullptr; }
    void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const override;
    bool HasSelectedPart(bool) const override { return m_bSelected; }
    bool HasHighlightedPart(bool) const override { return m_bHighlighted; }
    BoxTreeNode *GetPickTree() override { return m_pPickTree.get(); }
    void DescribePick(const CGLItem *, DVector3D &, IVector3D &, QString &, double &value, QString &) const override;

    void SetBoundingBox(const DVector3D &lo, const DVector3D &hi)
    {
        m_BoxMin = lo;
        m_BoxMax = hi;
        m_bHasBox = true;
    }
    // Draws the mesh from a surface raw model, uploaded at the next draw;
    // the box becomes the mesh's.
    void SetMesh(const STestMesh &mesh);
    // A pick tree over the box with the mesh's triangles and, when asked, a
    // point primitive at every vertex carrying the vertex's index triple
    // (i + 1, 1, 1) and its value; a pick point with the index and value
    // given may be added inside the box.
    void BuildPickTree(bool withPoints);
    using CDrawable::AddPickPoint;
    void AddPickPoint(const DVector3D &position, const IVector3D &index, double value);
    // What DescribePick reports beside the point's own data.
    QString m_PickVariable;
    QString m_PickValueText;

    // Appends "<name>:<step>" for each preparation step and "<name>:draw"
    // (with ":overlay" and ":nodepth" when they apply) for each draw.
    QStringList *m_pLog = nullptr;
    QString m_Name;

    int m_nInvalidations = 0;
    bool m_bDirty = false;
    bool m_bStaged = false;
    bool m_bThrowInWorker = false;
    bool m_bMustPrepareWhenHidden = false;
    bool m_bVisible = true;
    bool m_bOwnLegend = false;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    int m_nDisplayType = 2;
    int m_nProgramId = 2;
    double m_dAlpha = 1.0;
    double m_dLineThickness = 1.0;
    QColor m_WireframeColor{0, 255, 0};
    // The uniforms the mesh is drawn with.
    QColor m_ShadeColor{200, 40, 40};
    int m_nLight = 0;
    bool m_bColorMap = false;
    double m_dColorMin = 0.0;
    double m_dColorMax = 1.0;
    QVector<QRgb> m_ColorTable; // loaded into the bound colour-map texture when the map is on
    bool m_bThreshold = false;
    double m_dThresholdMin = 0.0;
    double m_dThresholdMax = 1.0;

private:
    void Record(const QString &step) const;
    std::unique_ptr<BoxTreeNode> m_pPickTree;
    void UploadMesh();

    DVector3D m_BoxMin;
    DVector3D m_BoxMax;
    bool m_bHasBox = false;
    qint64 m_nScalar;
    qint64 m_nVector;
    qint64 m_nThreshold;
    STestMesh m_Mesh;
    bool m_bMeshChanged = false;
    std::unique_ptr<CSurfaceRawModel> m_pModel;
};

// A drawable with the base class's behaviour throughout: it draws nothing
// unless told to compile a display list, and can mark its data valid so
// that tests see what a setter invalidates.
class CBareDrawable : public CDrawable
{
public:
    // With surfaceTypes the allowed list also holds contours and vectors.
    CBareDrawable(qint64 viewId, qint64 simulationId, bool surfaceTypes = false);

    void Draw(bool) override;
    void AccumulateBounds(DVector3D &, DVector3D &, const QMatrix4x4 &) const override {}
    void DescribePick(const CGLItem *, DVector3D &, IVector3D &, QString &, double &, QString &) const override {}

    void MarkAllValid();
    // "geometry scalars threshold vectors colours" for the flags now clear.
    QString InvalidFlags() const;
    void SetRange(double minimum, double maximum)
    {
        m_dMinValue = minimum;
        m_dMaxValue = maximum;
    }
    void SetBox(const DVector3D &minimum, const DVector3D &maximum)
    {
        m_BoxMin = minimum;
        m_BoxMax = maximum;
    }

    // Draw compiles an empty outline list while set.
    bool m_bCompileList = false;
};
