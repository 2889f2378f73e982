#pragma once

#include "core/items/SFluxResult.h"
#include "core/items/SForceIntegral.h"
#include "core/items/SScalarExtreme.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/DVector4D.h"
#include "foundation/pack/CDataPack.h"

#include <QByteArray>
#include <QJsonArray>
#include <QObject>
#include <QString>
#include <QVector>

#include <utility>

class IDrawable;
struct SGridCutOutput;
class QKeyEvent;
class QMouseEvent;
class QWheelEvent;

// A pickable object of a 3D view, registered in the selectable manager under
// its view id, simulation id and item id, and known everywhere by its
// process-wide serial number. Selectables form a hierarchy: one parent and
// primary and secondary children, none of them owned.
class ISelectable : public QObject, public CDataPack
{
    Q_OBJECT

public:
    ~ISelectable() override = default;

    virtual qint64 GetSerial() const = 0;
    virtual qint64 GetSimulationId() const = 0;
    virtual qint64 GetViewId() const = 0;
    virtual qint64 GetItemId() const = 0;
    virtual qint64 GetMask() const = 0;
    virtual qint64 GetBaseMask() const = 0;

    // When set, destruction unregisters the selectable from the manager;
    // cleared once it was removed and waits for its deferred deletion.
    virtual void SetUnregisterOnDestroy(bool unregister) = 0;
    virtual bool UnregistersOnDestroy() const = 0;

    // A record that designates the selectable across runs (type mask, item,
    // what tells it apart from its kin), and whether a record designates it.
    virtual QByteArray SaveIdentity() const { return QByteArray(); }
    virtual bool MatchesIdentity(const QByteArray &record) const
    {
        (void)record;
        return false;
    }

    ISelectable *GetParent() const override = 0;
    // Leaves the old parent and joins the new one's primary or secondary
    // children; null detaches.
    virtual void SetParent(ISelectable *parent, bool secondary) = 0;
    // The pack's own parent stays reachable beside the hierarchy's.
    using CDataPack::SetParent;
    virtual bool IsSecondaryChild() const = 0;
    virtual QVector<ISelectable *> GetChildren() const = 0;
    virtual QVector<ISelectable *> GetSecondaryChildren() const = 0;
    // Appends the child to the chosen list once and becomes its parent.
    virtual void AddChild(ISelectable *child, bool secondary) = 0;
    virtual void RemoveChild(ISelectable *child) = 0;

    virtual bool IsMainSelectable() const = 0;
    virtual void SetMainSelectable(bool main) = 0;
    virtual bool IsSelected() const = 0;
    virtual void SetSelected(bool selected) = 0;

    // The own drawables, then those of the primary children, recursively, and
    // with includeSecondary those of the secondary children too. Selectables
    // without drawables give none.
    virtual QVector<IDrawable *> GetDrawables(bool includeSecondary) const
    {
        (void)includeSecondary;
        return {};
    }

    // The display-file objects of the own drawables, one each, and their
    // restoration (false when the counts differ or nothing is there to take
    // them).
    virtual QJsonArray WriteDrawablesJson() const { return QJsonArray(); }
    virtual bool ReadDrawablesJson(const QJsonArray &drawables, double version)
    {
        (void)drawables;
        (void)version;
        return false;
    }

    // Hovering: the highlight a view gives the selectable under the pointer
    // and the caption the status bar shows for it.
    virtual void SetHighlighted(bool highlighted) { (void)highlighted; }
    virtual QString GetStatusbarString() const { return QString(); }
    virtual void DoubleClicked() {}

    // A hovered selectable that wants view input is offered every input
    // event of its view first; a hook returning true consumes the event.
    virtual bool WantsViewInput() const { return false; }
    virtual bool HandleKeyPress(QKeyEvent *event) { return Unhandled(event); }
    virtual bool HandleKeyRelease(QKeyEvent *event) { return Unhandled(event); }
    virtual bool HandleMousePress(QMouseEvent *event) { return Unhandled(event); }
    virtual bool HandleMouseMove(QMouseEvent *event) { return Unhandled(event); }
    virtual bool HandleMouseRelease(QMouseEvent *event) { return Unhandled(event); }
    virtual bool HandleMouseDoubleClick(QMouseEvent *event) { return Unhandled(event); }
    virtual bool HandleWheel(QWheelEvent *event) { return Unhandled(event); }

    virtual bool IsHighlighted() const = 0;
    // This selectable when its own mask lies within the mask (-1 takes any);
    // then, unless it is a secondary child asked without force, its parent's
    // list (forced) and, for mask -1, the selectables it is linked to.
    virtual QVector<ISelectable *> CollectSelfAndAncestors(qint64 mask, bool force) = 0;

    // Marks every drawable for full preparation at the next paint.
    virtual void InvalidateDrawables() = 0;
    // Shows or hides the drawables, with includeSecondary those of the
    // secondary children too.
    virtual void SetVisible(bool visible, bool includeSecondary) = 0;
    // The data-filter types an analysis of the selectable offers.
    virtual void SetAnalyzeDataFilterList(const QVector<qint64> &list) = 0;
    // Gives every drawable of the selectable the display type.
    virtual void SetDisplayType(int type, bool includeSecondary) = 0;
    // A new registered selectable of the same class for another view and
    // item, with the properties and display settings of this one.
    virtual ISelectable *Clone(qint64 viewId, qint64 itemId) const = 0;

    // Geometric services through the grid of the selectable's item.
    // The cut of the selectable by the plane a x + b y + c z + d = 0 at the
    // time, appended to out; the point lists end trimmed to the point count
    // and the unique-point list to the unique count.
    virtual void IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const
    {
        (void)time;
        (void)plane;
        (void)out;
    }
    // The least and greatest dot product of a point of the selectable with
    // the direction; (1, 0), an empty range, when there is nothing to measure.
    virtual std::pair<double, double> GetExtentAlongDirection(const DVector3D &direction, double time) const
    {
        (void)direction;
        (void)time;
        return {1.0, 0.0};
    }
    // Where the variable is least and greatest; invalid when nothing counted.
    virtual SScalarExtreme ComputeScalarExtreme(qint64 variableId)
    {
        (void)variableId;
        return InitScalarExtreme(GetSerial());
    }
    // Flux of the vector (vx, vy, vz) and the scalar-weighted normal over
    // the selectable's surface; every sum 0 and time 0 where not supported.
    virtual SFluxResult IntegrateFlux(qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId, double time)
    {
        (void)scalarId;
        (void)vxId;
        (void)vyId;
        (void)vzId;
        (void)time;
        return SFluxResult();
    }
    // The forces per segment of the request; none where not supported.
    virtual QVector<SForceIntegral> IntegrateForce(const SForceRequest &request)
    {
        (void)request;
        return {};
    }

private:
    static bool Unhandled(const void *) { return false; }
};
