#pragma once

#include "foundation/geometry/IVector3D.h"
#include "view/annotations/CAnnotationColormap.h"
#include "view/drawables/IDrawable.h"
#include "view/drawables/pick/BoxTreeNode.h"

#include <QObject>

#include <array>
#include <atomic>
#include <functional>
#include <memory>

class CShaderProgram;
class CSurfaceRawModel;
struct SDrawableRecord;

// What every drawable has: the display settings of one piece of geometry in
// one view, the validity flags that setters clear, the colormap state and
// legend, the value range, the bounding box, the display lists and the pick
// tree with its assembler. It registers itself in the drawable manager when
// made; concrete drawables add their arrays, preparation, drawing and pick
// read-out. Main thread, with the view's context current while drawing.
class CDrawable : public QObject, public IDrawable
{
    Q_OBJECT

public:
    // The display-list slots.
    enum DisplayList_e
    {
        NodesList,
        OutlineList,
        WireframeList,
        ShadedList,
        ContoursList,
        VectorsList,
        DisplayListCount
    };

    CDrawable(qint32 shaderProgramId, qint64 simulationId, qint64 viewId, qint64 itemId);
    // Deletes the display lists with the view's context made current (they are
    // skipped when the view or its context is gone) and unregisters.
    ~CDrawable() override;

    void Dispose() override;
    void ReleaseDisplayLists() override;
    bool MustPrepareWhenHidden() const override { return false; }
    bool NeedsPrepare() const override { return false; }
    void Prepare() override {}
    bool SupportsParallelPrepare() const override { return false; }
    void PrepareBegin() override {}
    void PrepareParallel() override {}
    void PrepareEnd() override {}
    void PrepareAbort() override {}

    QByteArray SaveDisplaySettings() const override;
    QJsonObject DisplaySettingsToJson() const override;
    bool DisplaySettingsFromJson(const QJsonObject &object, double version) override;
    bool LoadDisplaySettings(const QByteArray &record, double version) override;

    void SetId(qint64 id) override;
    qint64 GetId() const override { return m_nId; }
    void SetViewId(qint64 viewId) override { m_nViewId = viewId; }
    qint64 GetViewId() const override { return m_nViewId; }
    qint64 GetSimulationId() const override { return m_nSimulationId; }
    qint64 GetItemId() const { return m_nItemId; }
    void SetSelectable(ISelectable *selectable) override { m_pSelectable = selectable; }
    ISelectable *GetSelectable() const override { return m_pSelectable; }
    QVector<ISelectable *> GetSelectableParts(qint64 mask, bool force) const override;

    void SetVisible(bool visible) override { m_bVisible = visible; }
    bool IsVisible() const override { return m_bVisible && !m_bForceInvisible; }
    void SetForceInvisible(bool invisible) override { m_bForceInvisible = invisible; }
    bool GetForceInvisible() const override { return m_bForceInvisible; }
    void SetNodeVisible(bool visible) override { m_bNodeVisible = visible; }
    bool GetNodeVisible() const override { return m_bNodeVisible; }
    void SetDisplayOnNodes(bool onNodes) override;
    bool GetDisplayOnNodes() const override { return m_bDisplayOnNodes; }
    void SetDisplayType(int type) override;
    void ApplyDisplayType(int type) override;
    int GetDisplayType() const override { return m_nDisplayType; }
    int GetDisplayTypeGroup() const override { return m_nDisplayType == 2 || m_nDisplayType == 3 ? 1 : m_nDisplayType; }
    const QVector<qint32> &GetAllowedDisplayTypes() const { return m_AllowedDisplayTypes; }
    void SetDrawWireframe(bool draw) override { m_bDrawWireframe = draw; }
    bool GetDrawWireframe() const override { return m_bDrawWireframe; }
    void SetDrawShaded(bool draw) override { m_bDrawShaded = draw; }
    bool GetDrawShaded() const override { return m_bDrawShaded; }
    void SetDrawNodes(bool draw) override { m_bDrawNodes = draw; }
    bool GetDrawNodes() const override { return m_bDrawNodes; }
    void SetDrawOutlines(bool draw) override { m_bDrawOutlines = draw; }
    // Also while the display type draws a variable that gives nothing: the
    // contours or vectors of one the drawable has no values of fall back to
    // the outline it has uncoloured.
    bool GetDrawOutlines() const override { return m_bDrawOutlines || DrawsNothingOfItsType(); }
    void SetShowHoles(bool show) override;
    bool GetShowHoles() const override { return m_bShowHoles; }
    void SetDrawContours(bool draw) override { m_bDrawContours = draw; }
    bool ContoursActive() const override
    {
        return m_nScalarVariable != -1 && (m_bDrawContours || m_nDisplayType == 4) && ScalarGivesValues();
    }
    bool GetDrawContours() const override { return m_bDrawContours; }
    void SetDrawVectors(bool draw) override { m_bDrawVectors = draw; }
    bool VectorsActive() const override
    {
        return m_nVectorVariable != -1 && (m_bDrawVectors || m_nDisplayType == 6) && VectorGivesValues();
    }
    bool GetDrawVectors() const override { return m_bDrawVectors; }
    bool SupportsFastDisplay() const override { return true; }
    void SetContourCount(qint64 count) override;
    qint64 GetContourCount() const override { return m_nContourCount; }
    void SetGeometricColor(bool geometric) override { m_bGeometricColor = geometric; }
    bool GetGeometricColor() const override { return m_bGeometricColor; }
    void SetThresholdEnable(bool enable) override { m_bThresholdEnable = enable; }
    bool GetThresholdEnable() const override { return m_bThresholdEnable; }
    void SetThresholdRange(const std::pair<double, double> &range) override { m_ThresholdRange = range; }
    std::pair<double, double> GetThresholdRange() const override { return m_ThresholdRange; }
    void SetShadeColor(const QColor &color) override { m_ShadeColor = color; }
    QColor GetShadeColor() const override { return m_ShadeColor; }
    void SetWireframeColor(const QColor &color) override { m_WireframeColor = color; }
    QColor GetWireframeColor() const override { return m_WireframeColor; }
    void SetLineThickness(double thickness) override { m_dLineThickness = thickness; }
    double GetLineThickness() const override { return m_dLineThickness; }
    void SetAlphaValue(double alpha) override { m_dAlphaValue = alpha; }
    double GetAlphaValue() const override { return m_dAlphaValue; }
    void SetVectorPlane(qint64 plane) override { m_nVectorPlane = plane; }
    qint64 GetVectorPlane() const override { return m_nVectorPlane; }
    void SetVectorSkip(qint64 skip) override { m_nVectorSkip = skip; }
    qint64 GetVectorSkip() const override { return m_nVectorSkip; }
    void SetVectorHeadScale(double scale) override { m_dVectorHeadScale = scale; }
    double GetVectorHeadScale() const override { return m_dVectorHeadScale; }
    void SetVectorBodyScale(double scale) override { m_dVectorBodyScale = scale; }
    double GetVectorBodyScale() const override { return m_dVectorBodyScale; }
    void SetExtraTransformEnabled(bool enabled) override { m_bExtraTransformEnabled = enabled; }
    bool SetExtraTransform(const STransformMatrix &transform) override;
    bool UsesScalarColors() const override
    {
        return m_nScalarVariable != -1 && !m_bGeometricColor && ScalarGivesValues();
    }
    QString GetUnshownScalarName() const override;
    // The name of the variable the drawable is set to colour or contour by,
    // a kept one too; empty when none colours it.
    QString GetColouringName() const;
    // After a load, the colouring the name gave it: the variable of the name
    // again when the simulation has one, else none and the name kept; a
    // drawable whose variable is there keeps it.
    void RestoreColouring(const QString &name);
    void SetColormapSettings(const SColormapSettings &settings) override;
    SColormapSettings GetColormapSettings() const override { return m_Colormap; }
    qint32 GetColormapIndex() const override { return m_Colormap.preset; }
    void SetColormapRange(const std::pair<double, double> &range) override;
    std::pair<double, double> GetColormapRange() const override { return m_Colormap.EffectiveRange(); }
    std::pair<double, double> GetValueRange() override;
    void SaveColormapState() override;
    void RestoreColormapState() override;
    void SetColormapBindToLocal(bool bind) override;
    bool GetColormapBindToLocal() const override { return m_Colormap.bindToLocal; }
    CAnnotationColormap *GetAnnotationColormap() override;
    CAnnotationColormap *GetExistingAnnotationColormap() override { return m_pLegend.get(); }

    void SetScalarVariable(qint64 variableId) override;
    qint64 GetScalarVariable() const override { return m_nScalarVariable; }
    qint64 GetActiveScalarVariable() const override;
    void SetVectorVariable(qint64 variableId) override;
    qint64 GetVectorVariable() const override { return m_nVectorVariable; }
    void SetThresholdVariable(qint64 variableId) override;
    qint64 GetThresholdVariable() const override { return m_nThresholdVariable; }

    void InvalidateGeometry() override { m_bGeometryValid = false; }
    void InvalidateScalars() override
    {
        m_bScalarsValid = false;
        m_nScalarValues = kValuesUnknown;
    }
    void InvalidateThreshold() override { m_bThresholdValid = false; }
    void InvalidateVectors() override
    {
        m_bVectorsValid = false;
        m_nVectorValues = kValuesUnknown;
    }
    void InvalidateColors() override { m_bColorsValid = false; }
    void InvalidateAll() override;
    int GetShaderProgramId() const override { return VectorsActive() ? 1 : m_nShaderProgramId; }
    std::pair<double, double> GetValueRangeRaw() const override { return {m_dMinValue, m_dMaxValue}; }
    DVector3D GetMinimum(double &value) const override;
    DVector3D GetMaximum(double &value) const override;
    // Null while the box is empty (its minimum x is DBL_MAX).
    const DVector3D *GetBoundingBoxMin() const override;
    const DVector3D *GetBoundingBoxMax() const override;
    bool HasSelectedPart(bool checkSimulation) const override;
    bool HasHighlightedPart(bool checkSimulation) const override;
    BoxTreeNode *GetPickTree() override { return &PickTree(); }
    STransformMatrix GetModelTransform() const override { return STransformMatrix(); }
    void TransformBounds(const STransformMatrix &transform, DVector3D &minimum, DVector3D &maximum) const override;

    // Validity of the prepared data, per kind.
    bool IsGeometryValid() const { return m_bGeometryValid; }
    bool AreScalarsValid() const { return m_bScalarsValid; }
    bool IsThresholdValid() const { return m_bThresholdValid; }
    bool AreVectorsValid() const { return m_bVectorsValid; }
    bool AreColorsValid() const { return m_bColorsValid; }
    qint64 GetChangeCounter() const { return m_nChangeCounter; }
    double GetTimeCode() const { return m_dTimeCode; }
    qint32 GetDisplayListId(int slot) const { return m_DisplayLists[slot]; }

    // Lowers the box minimum and raises the maximum to take in the point.
    virtual void ExtendBoundingBox(const DVector3D &point);
    // One immediate-mode vertex in single precision (display-list compiling).
    virtual void EmitVertex(const DVector3D &point);
    // Feeds one vertex of an OpenGL primitive (points, lines, line strip,
    // triangles, triangle strip; other types are ignored) into the pick
    // tree, mapped by the transform unless it is the identity.
    virtual void AddPickVertex(const DVector3D &point, const IVector3D &index, unsigned primitiveType,
                               const STransformMatrix &transform, bool hole);
    // One pick point carrying a value (contour levels).
    virtual void AddPickPoint(const DVector3D &point, const IVector3D &index, const STransformMatrix &transform,
                              double value, bool hole);
    // Starts a new primitive group.
    virtual void ResetPickAssembly();

    // Set directly by owners whose parts never show selection.
    bool m_bNoHighlight = false;

protected:
    // The stored settings, and their application after a sound parse; the
    // record's colormap range, when taken, replaces the global range.
    SDrawableRecord CaptureRecord() const;
    void ApplyRecord(const SDrawableRecord &record, bool withColormapRange);
    // Whether the record holds what this drawable draws with, its colouring
    // (scalar, colormap, legend, value range) aside.
    bool DrawsAsRecord(const SDrawableRecord &record) const;
    bool HasMarkedPart(bool selected, bool checkSimulation) const;
    // Deletes the lists that exist in the current context and marks all absent.
    void DeleteDisplayLists();
    // Starts a build: the model transform, which becomes the model matrix,
    // and an empty box.
    STransformMatrix BeginBuildBounds();
    // Ends a build's box: mapped by the transform and set on the emptied pick tree.
    void FinishBuildBounds(const STransformMatrix &transform);
    // The parts of one pass's raw model, each uploaded by its function, which
    // marks its part valid; a pass without vectors leaves vectors empty.
    struct SPassUploads
    {
        std::function<void()> geometry;
        std::function<void()> scalars;
        std::function<void()> thresholds;
        std::function<void()> vectors;
    };
    // Readies a pass's raw model: counts a change when a part is stale,
    // creates the vertex array and uploads the stale parts in that order.
    // Whether the model has data.
    bool UploadStaleParts(CSurfaceRawModel &model, const SPassUploads &uploads);
    // Starts the preview of the extra transform (model and GL matrices after
    // it, "u_isPreview" 1); false when it is off. The end restores both.
    bool BeginPreview(CShaderProgram *program);
    void EndPreview(CShaderProgram *program);

    static const QVector<qint32> &DefaultDisplayTypes();

    // Whether the scalar or vector variable gives the drawable's item values
    // (false without one), asked of the solutions once after each change.
    bool ScalarGivesValues() const { return GivesValues(m_nScalarVariable, m_nScalarValues); }
    bool VectorGivesValues() const { return GivesValues(m_nVectorVariable, m_nVectorValues); }
    // The contour or vector type without the variable's values.
    bool DrawsNothingOfItsType() const
    {
        return (m_nDisplayType == 4 && !ContoursActive()) || (m_nDisplayType == 6 && !VectorsActive());
    }

    qint64 m_nPointCopyCount = 0;
    qint64 m_nChangeCounter = 1;
    qint64 m_nSimulationId;
    qint64 m_nViewId;
    qint64 m_nItemId;
    qint64 m_nId;
    ISelectable *m_pSelectable = nullptr;
    bool m_bVisible = true;
    bool m_bForceInvisible = false;
    bool m_bNodeVisible = false;
    bool m_bDisplayOnNodes = true;
    bool m_bUsingCellGrid = false;
    qint32 m_nDisplayType = 2;
    // One shared list until a drawable changes its own.
    QVector<qint32> m_AllowedDisplayTypes = DefaultDisplayTypes();
    bool m_bDrawWireframe = false;
    bool m_bDrawShaded = false;
    bool m_bDrawNodes = false;
    bool m_bDrawOutlines = true;
    bool m_bShowHoles = true;
    bool m_bDrawContours = false;
    bool m_bDrawVectors = false;
    qint64 m_nContourCount = 16;
    bool m_bGeometricColor = true;
    bool m_bThresholdEnable = false;
    std::pair<double, double> m_ThresholdRange{1.0, 0.0};
    QColor m_ShadeColor{160, 160, 164};
    QColor m_WireframeColor{0, 255, 0};
    double m_dLineThickness;
    double m_dAlphaValue = 1.0;
    bool m_bExtraTransformEnabled = false;
    // Made when first set; none stands for the identity.
    std::unique_ptr<STransformMatrix> m_pExtraTransform;
    qint64 m_nVectorPlane = 0;
    qint64 m_nVectorSkip = 0;
    double m_dVectorHeadScale = 1.0;
    double m_dVectorBodyScale = 1.0;
    QMatrix4x4 m_ModelMatrix;
    SColormapSettings m_Colormap;
    // What SaveColormapState keeps; made at the first save, none reads as
    // the defaults.
    struct SSavedColormap
    {
        SColormapSettings colormap;
        qint64 contourCount = 16;
    };
    std::unique_ptr<SSavedColormap> m_pSavedColormap;
    // Made when first asked for; none stands for a default legend.
    std::unique_ptr<CAnnotationColormap> m_pLegend;
    qint64 m_nScalarVariable = -1;
    qint64 m_nVectorVariable = -1;
    qint64 m_nThresholdVariable = -1;
    // The name of the scalar variable the drawable is set to colour by that
    // the simulation has no variable of (a display file named it, or a load
    // took it): kept for its display files and for a load that brings it back.
    QString m_KeptScalarName;
    bool m_bGeometryValid = false;
    bool m_bScalarsValid = false;
    bool m_bThresholdValid = false;
    bool m_bVectorsValid = false;
    bool m_bColorsValid = false;
    double m_dTimeCode = -1.0;
    std::array<qint32, DisplayListCount> m_DisplayLists;
    qint32 m_nShaderProgramId;
    double m_dMinValue;
    DVector3D m_MinPoint;
    double m_dMaxValue;
    DVector3D m_MaxPoint;
    DVector3D m_BoxMin;
    DVector3D m_BoxMax;
    // The pick primitives; made at the first build that feeds them.
    BoxTreeNode &PickTree();

private:
    static constexpr qint8 kValuesUnknown = -1;
    // Whether the variable gives values, the answer kept in `known` until
    // the next change (atomic: workers preparing the drawable ask too).
    bool GivesValues(qint64 variableId, std::atomic<qint8> &known) const;
    mutable std::atomic<qint8> m_nScalarValues{kValuesUnknown};
    mutable std::atomic<qint8> m_nVectorValues{kValuesUnknown};

    struct SPickVertex
    {
        DVector3D position;
        IVector3D index;
        bool hole = false;
    };
    qint64 m_nStripVertexCount = 0;
    qint64 m_nPickPrimitiveType = -1;
    struct SPickState
    {
        BoxTreeNode tree;
        SPickVertex ring[3];
    };
    std::unique_ptr<SPickState> m_pPick;
    qint64 m_nRingIndex = 0;
};
