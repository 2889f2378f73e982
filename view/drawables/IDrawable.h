#pragma once

#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/STransformMatrix.h"
#include "view/colormaps/SColormapSettings.h"

#include <QByteArray>
#include <QColor>
#include <QJsonObject>
#include <QMatrix4x4>
#include <QRunnable>
#include <QString>
#include <QVector>
#include <QtGlobal>

#include <utility>

class BoxTreeNode;
class CAnnotationColormap;
class CGLItem;
class ISelectable;
struct IVector3D;

// A display object of a 3D view, registered in the drawable manager under
// its view id and simulation id. It shows a selectable with a scalar, a
// vector and a threshold variable (-1 for none), rebuilds its arrays when
// the view prepares it and draws with the shader program it names. A
// runnable whose run prepares it serially; a pool never deletes it.
//
// Display types: 0 outline, 1 wireframe, 2 shaded, 3 shaded with wireframe,
// 4 contours, 5 nodes, 6 vectors. Setters clear validity flags (geometry,
// scalars, threshold, vectors, colours) and never touch OpenGL.
class IDrawable : public QRunnable
{
public:
    IDrawable() { setAutoDelete(false); }
    ~IDrawable() override = default;

    void run() override { Prepare(); }

    // Unregisters, then deletes the drawable on the event loop.
    virtual void Dispose() = 0;
    // Deletes the display lists that exist; needs the view's context current.
    virtual void ReleaseDisplayLists() = 0;
    virtual bool MustPrepareWhenHidden() const = 0;
    // True while the arrays are out of date.
    virtual bool NeedsPrepare() const = 0;
    // Serial preparation, on the GUI thread.
    virtual void Prepare() = 0;
    // Staged preparation: the first and last stages run on the GUI thread,
    // the worker stage may run on a pool thread, touches only the drawable's
    // own data and fails by throwing; after a failure PrepareAbort discards
    // the partial arrays and leaves the drawable dirty.
    virtual bool SupportsParallelPrepare() const = 0;
    virtual void PrepareBegin() = 0;
    virtual void PrepareParallel() = 0;
    virtual void PrepareEnd() = 0;
    virtual void PrepareAbort() = 0;

    // The display settings as a binary record and as a display-file object.
    virtual QByteArray SaveDisplaySettings() const = 0;
    virtual QJsonObject DisplaySettingsToJson() const = 0;
    virtual bool DisplaySettingsFromJson(const QJsonObject &object, double version) = 0;
    // False, with nothing changed, for a damaged record.
    virtual bool LoadDisplaySettings(const QByteArray &record, double version) = 0;

    virtual void SetId(qint64 id) = 0;
    virtual qint64 GetId() const = 0;
    // Stores the id only; CDrawableManager::MoveToView moves a drawable.
    virtual void SetViewId(qint64 viewId) = 0;
    virtual qint64 GetViewId() const = 0;
    virtual qint64 GetSimulationId() const = 0;
    virtual void SetSelectable(ISelectable *selectable) = 0;
    // The owning selectable or null.
    virtual ISelectable *GetSelectable() const = 0;
    // The owner followed by its ancestors whose masks match; empty without one.
    virtual QVector<ISelectable *> GetSelectableParts(qint64 mask, bool force) const = 0;

    virtual void SetVisible(bool visible) = 0;
    // Visible and not forced invisible.
    virtual bool IsVisible() const = 0;
    virtual void SetForceInvisible(bool invisible) = 0;
    virtual bool GetForceInvisible() const = 0;
    virtual void SetNodeVisible(bool visible) = 0;
    virtual bool GetNodeVisible() const = 0;
    virtual void SetDisplayOnNodes(bool onNodes) = 0;
    virtual bool GetDisplayOnNodes() const = 0;
    // Refused for a type outside the allowed list, for contours without a
    // scalar variable and for vectors without a vector variable.
    virtual void SetDisplayType(int type) = 0;
    // Sets the drawing flags of the type without checks or invalidation.
    virtual void ApplyDisplayType(int type) = 0;
    virtual int GetDisplayType() const = 0;
    // The display type with 2 and 3 folded into 1.
    virtual int GetDisplayTypeGroup() const = 0;
    virtual void SetDrawWireframe(bool draw) = 0;
    virtual bool GetDrawWireframe() const = 0;
    virtual void SetDrawShaded(bool draw) = 0;
    virtual bool GetDrawShaded() const = 0;
    virtual void SetDrawNodes(bool draw) = 0;
    virtual bool GetDrawNodes() const = 0;
    virtual void SetDrawOutlines(bool draw) = 0;
    virtual bool GetDrawOutlines() const = 0;
    virtual void SetShowHoles(bool show) = 0;
    virtual bool GetShowHoles() const = 0;
    virtual void SetDrawContours(bool draw) = 0;
    virtual bool ContoursActive() const = 0;
    virtual bool GetDrawContours() const = 0;
    virtual void SetDrawVectors(bool draw) = 0;
    virtual bool VectorsActive() const = 0;
    virtual bool GetDrawVectors() const = 0;
    // Whether the view may show it as a wireframe while the camera moves.
    virtual bool SupportsFastDisplay() const = 0;
    virtual void SetContourCount(qint64 count) = 0;
    virtual qint64 GetContourCount() const = 0;
    virtual void SetGeometricColor(bool geometric) = 0;
    virtual bool GetGeometricColor() const = 0;
    virtual void SetThresholdEnable(bool enable) = 0;
    virtual bool GetThresholdEnable() const = 0;
    virtual void SetThresholdRange(const std::pair<double, double> &range) = 0;
    virtual std::pair<double, double> GetThresholdRange() const = 0;
    virtual void SetShadeColor(const QColor &color) = 0;
    virtual QColor GetShadeColor() const = 0;
    virtual void SetWireframeColor(const QColor &color) = 0;
    virtual QColor GetWireframeColor() const = 0;
    virtual void SetLineThickness(double thickness) = 0;
    virtual double GetLineThickness() const = 0;
    virtual void SetAlphaValue(double alpha) = 0;
    // 1.0 opaque.
    virtual double GetAlphaValue() const = 0;
    virtual void SetVectorPlane(qint64 plane) = 0;
    virtual qint64 GetVectorPlane() const = 0;
    virtual void SetVectorSkip(qint64 skip) = 0;
    virtual qint64 GetVectorSkip() const = 0;
    virtual void SetVectorHeadScale(double scale) = 0;
    virtual double GetVectorHeadScale() const = 0;
    virtual void SetVectorBodyScale(double scale) = 0;
    virtual double GetVectorBodyScale() const = 0;
    virtual void SetExtraTransformEnabled(bool enabled) = 0;
    // Takes the matrix and returns whether it is the identity.
    virtual bool SetExtraTransform(const STransformMatrix &transform) = 0;
    virtual bool UsesScalarColors() const = 0;
    // Takes the preset and the effective range of the settings.
    virtual void SetColormapSettings(const SColormapSettings &settings) = 0;
    virtual SColormapSettings GetColormapSettings() const = 0;
    virtual qint32 GetColormapIndex() const = 0;
    virtual void SetColormapRange(const std::pair<double, double> &range) = 0;
    // The local range when bound to it and set, else the global range.
    virtual std::pair<double, double> GetColormapRange() const = 0;
    // The data range, preparing first when the scalars are out of date.
    virtual std::pair<double, double> GetValueRange() = 0;
    virtual void SaveColormapState() = 0;
    virtual void RestoreColormapState() = 0;
    virtual void SetColormapBindToLocal(bool bind) = 0;
    virtual bool GetColormapBindToLocal() const = 0;
    // The drawable's colour legend, or null.
    virtual CAnnotationColormap *GetAnnotationColormap() = 0;
    // The legend only when it exists already (null for one a drawable has
    // not made, which shows nothing), for walks over every drawable.
    virtual CAnnotationColormap *GetExistingAnnotationColormap() { return GetAnnotationColormap(); }

    virtual void SetScalarVariable(qint64 variableId) = 0;
    virtual qint64 GetScalarVariable() const = 0;
    // The scalar variable while it colours or contours the drawable, else -1.
    virtual qint64 GetActiveScalarVariable() const = 0;
    // The name of the variable the drawable is set to colour or contour by
    // and is drawn without, as it gives the drawable no values or, named by
    // a display file, is not there; empty when there is none.
    virtual QString GetUnshownScalarName() const = 0;
    virtual void SetVectorVariable(qint64 variableId) = 0;
    virtual qint64 GetVectorVariable() const = 0;
    virtual void SetThresholdVariable(qint64 variableId) = 0;
    virtual qint64 GetThresholdVariable() const = 0;

    // Draws with its program: binds it, sets its own uniforms and draws its
    // lists or models. The view binds its colour-map texture on unit 0 first.
    virtual void Draw(bool overlay) = 0;
    // Widens the box by every vertex mapped through the model transform and
    // then the matrix.
    virtual void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const = 0;
    virtual void InvalidateGeometry() = 0;
    virtual void InvalidateScalars() = 0;
    virtual void InvalidateThreshold() = 0;
    virtual void InvalidateVectors() = 0;
    virtual void InvalidateColors() = 0;
    // Marks geometry, scalars, threshold, vectors and colours for rebuilding.
    virtual void InvalidateAll() = 0;
    // 1 (vectors) while vectors are shown, else the program it was made with.
    virtual int GetShaderProgramId() const = 0;
    // (minimum, maximum) of the last build, (DBL_MAX, -DBL_MAX) before one.
    virtual std::pair<double, double> GetValueRangeRaw() const = 0;
    virtual DVector3D GetMinimum(double &value) const = 0;
    virtual DVector3D GetMaximum(double &value) const = 0;
    // The corners of the drawable's box; null when it has none.
    virtual const DVector3D *GetBoundingBoxMin() const = 0;
    virtual const DVector3D *GetBoundingBoxMax() const = 0;
    // The read-out of a picked primitive; the value is the largest double
    // when the primitive has none.
    virtual void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                              double &value, QString &valueText) const = 0;
    // Whether the owner (or a part of it) is selected or highlighted and,
    // when asked, its simulation shows that.
    virtual bool HasSelectedPart(bool checkSimulation) const = 0;
    virtual bool HasHighlightedPart(bool checkSimulation) const = 0;
    virtual BoxTreeNode *GetPickTree() = 0;
    // The transform that places the drawable's arrays in the world.
    virtual STransformMatrix GetModelTransform() const = 0;
    // Replaces the box by the box of its eight corners mapped through the
    // transform; nothing for an identity transform or an empty own box.
    virtual void TransformBounds(const STransformMatrix &transform, DVector3D &minimum, DVector3D &maximum) const = 0;
};
