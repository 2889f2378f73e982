#pragma once

#include "foundation/geometry/DVector3D.h"

#include <QColor>
#include <QMatrix4x4>
#include <QRunnable>
#include <QString>
#include <QVector>
#include <QtGlobal>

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
class IDrawable : public QRunnable
{
public:
    IDrawable() { setAutoDelete(false); }
    ~IDrawable() override = default;

    void run() override { Prepare(); }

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

    virtual qint64 GetId() const = 0;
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
    // 0 outline, 1 wireframe, 2 shaded, 3 shaded with wireframe, 4 contours,
    // 5 nodes, 6 vectors.
    virtual int GetDisplayType() const = 0;
    // The display type with 2 and 3 folded into 1.
    virtual int GetDisplayTypeGroup() const = 0;
    // Sets the drawing flags of the type without checks or invalidation.
    virtual void ApplyDisplayType(int type) = 0;
    // Whether the view may show it as a wireframe while the camera moves.
    virtual bool SupportsFastDisplay() const = 0;
    virtual bool GetDrawWireframe() const = 0;
    virtual bool GetDrawShaded() const = 0;
    virtual bool GetDrawOutlines() const = 0;
    virtual bool GetShowHoles() const = 0;
    virtual void SetWireframeColor(const QColor &color) = 0;
    virtual QColor GetWireframeColor() const = 0;
    virtual void SetLineThickness(double thickness) = 0;
    // 1.0 opaque.
    virtual double GetAlphaValue() const = 0;
    // The drawable's colour legend, or null.
    virtual CAnnotationColormap *GetAnnotationColormap() = 0;

    virtual qint64 GetScalarVariable() const = 0;
    virtual void SetScalarVariable(qint64 variableId) = 0;
    virtual qint64 GetVectorVariable() const = 0;
    virtual void SetVectorVariable(qint64 variableId) = 0;
    virtual qint64 GetThresholdVariable() const = 0;
    virtual void SetThresholdVariable(qint64 variableId) = 0;

    // Draws with its program: binds it, sets its own uniforms and draws its
    // lists or models. The view binds its colour-map texture on unit 0 first.
    virtual void Draw(bool overlay) = 0;
    virtual void InvalidateGeometry() = 0;
    // Marks geometry, scalars, threshold, vectors and colours for rebuilding.
    virtual void InvalidateAll() = 0;
    // 1 (vectors) while vectors are shown, else the program it was made with.
    virtual int GetShaderProgramId() const = 0;
    // The corners of the drawable's box; null when it has none.
    virtual const DVector3D *GetBoundingBoxMin() const = 0;
    virtual const DVector3D *GetBoundingBoxMax() const = 0;
    // Widens the box by every vertex mapped through the model transform and
    // then the matrix.
    virtual void AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const = 0;
    // Whether the owner (or a part of it) is selected or highlighted and,
    // when asked, its simulation shows that.
    virtual bool HasSelectedPart(bool checkSimulation) const = 0;
    virtual bool HasHighlightedPart(bool checkSimulation) const = 0;
    virtual BoxTreeNode *GetPickTree() = 0;
    // The read-out of a picked primitive; the value is the largest double
    // when the primitive has none.
    virtual void DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                              double &value, QString &valueText) const = 0;
};
