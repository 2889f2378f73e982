#pragma once

#include "core/items/ISelectable.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/STransformMatrix.h"
#include "selection/selectables/CSelectableChildren.h"
#include "view/colormaps/SColormapSettings.h"

#include <QColor>
#include <QIcon>
#include <QJsonArray>

#include <utility>

class CAnnotationColormap;

// Base of every concrete selectable: the ids, the serial drawn from one
// process-wide counter, the mask, the selection state, the hierarchy and
// the links, its named settings in the pack, and the drawables it owns.
//
// Display getters read the first drawable of GetDrawables(false) and fall
// back to fixed defaults without one; those that compare every drawable
// report a mix as -2 (variables), -1 (contour count), (2.0, 0.0) (threshold
// range) or check state 1. Display setters take includeSecondary and write
// every drawable of GetDrawables(includeSecondary).
class CSelectable : public ISelectable
{
    Q_OBJECT

public:
    // With registerNow the selectable adds itself to the manager; derived
    // classes pass false and register at the end of their own constructor.
    CSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow);
    // Unregisters (unless told not to), leaves its parent, its link targets
    // and its children (also their lists of link targets) and disposes of
    // its drawables.
    ~CSelectable() override;

    qint64 GetSerial() const override { return m_nSerial; }
    virtual void SetSerial(qint64 serial) { m_nSerial = serial; }
    qint64 GetSimulationId() const override { return m_nSimulationId; }
    virtual void SetSimulationId(qint64 simulationId) { m_nSimulationId = simulationId; }
    qint64 GetViewId() const override { return m_nViewId; }
    // Moves every drawable to the view when the id changes.
    virtual void SetViewId(qint64 viewId);
    qint64 GetItemId() const override { return m_nItemId; }
    virtual void SetItemId(qint64 itemId) { m_nItemId = itemId; }
    qint64 GetMask() const override { return m_nMask; }
    // Emits the manager's mask signal when the mask changes.
    virtual void SetMask(qint64 mask);
    qint64 GetBaseMask() const override;
    virtual void SetBaseMask(qint64 mask);

    void SetUnregisterOnDestroy(bool unregister) override { m_bUnregisterOnDestroy = unregister; }
    bool UnregistersOnDestroy() const override { return m_bUnregisterOnDestroy; }

    ISelectable *GetParent() const override { return m_pParent; }
    void SetParent(ISelectable *parent, bool secondary) override;
    bool IsSecondaryChild() const override { return m_bSecondaryChild; }
    virtual void SetSecondaryChild(bool secondary) { m_bSecondaryChild = secondary; }
    QVector<ISelectable *> GetChildren() const override { return m_Children.Items(false); }
    QVector<ISelectable *> GetSecondaryChildren() const override { return m_Children.Items(true); }
    void AddChild(ISelectable *child, bool secondary) override;
    void RemoveChild(ISelectable *child) override;
    virtual QVector<ISelectable *> GetLinkedSelectables() const { return m_Linked; }
    // Links to other: this becomes a primary child of other.
    virtual void AddLinkedSelectable(ISelectable *other);
    virtual void RemoveLinkedSelectable(ISelectable *other);
    QVector<ISelectable *> CollectSelfAndAncestors(qint64 mask, bool force) override;
    QVector<IDrawable *> GetDrawables(bool includeSecondary) const override;
    // The drawables this selectable owns, in order.
    const QVector<IDrawable *> &GetOwnDrawables() const { return m_Drawables; }

    bool IsMainSelectable() const override;
    void SetMainSelectable(bool main) override;
    bool IsSelected() const override { return m_bSelected; }
    void SetSelected(bool selected) override { m_bSelected = selected; }
    bool IsHighlighted() const override { return m_bHighlighted; }
    // Shows the highlight in the item panel when the value changes.
    void SetHighlighted(bool highlighted) override;
    // Tells the docks through the manager's double-click signal.
    void DoubleClicked() override;
    virtual bool GetStateFlag() const { return m_bStateFlag; }
    virtual void SetStateFlag(bool flag) { m_bStateFlag = flag; }
    virtual QIcon GetIcon() const { return QIcon(); }

    virtual qint64 GetItemOrder() const;
    virtual void SetItemOrder(qint64 order);
    QString GetStatusbarString() const override;
    virtual void SetStatusbarString(const QString &text);
    // "StatusbarDetail": a free text that packs append to their texts.
    virtual QString GetStatusbarDetail() const;
    virtual void SetStatusbarDetail(const QString &text);
    virtual qint64 GetColumnCount() const;
    virtual void SetColumnCount(qint64 count);
    virtual QString GetColumnText(qint64 column) const;
    virtual void SetColumnText(qint64 column, const QString &text);
    virtual qint64 GetUnifyType() const;
    virtual void SetUnifyType(qint64 type);
    virtual qint64 GetBaseDataDockMask() const;
    virtual void SetBaseDataDockMask(qint64 mask);
    virtual bool IsSupportAnnotationColormap() const;
    virtual void SetSupportAnnotationColormap(bool support);
    virtual QVector<qint64> GetAnalyzeDataFilterList() const;
    void SetAnalyzeDataFilterList(const QVector<qint64> &list) override;
    virtual bool GetCanCalculatePlaneIntersection() const;
    virtual void SetCanCalculatePlaneIntersection(bool can);
    virtual bool GetCanCalculateISOSurface() const;
    virtual void SetCanCalculateISOSurface(bool can);
    virtual bool GetCanCalculateScalarExtreme() const;
    virtual void SetCanCalculateScalarExtreme(bool can);
    virtual bool GetCanIntegrateScalar() const;
    virtual void SetCanIntegrateScalar(bool can);
    virtual bool GetCanIntegrateForce() const;
    virtual void SetCanIntegrateForce(bool can);
    // True when the key is set or, for a main selectable, when the main
    // selectable in this view of one of its item's direct child items is.
    virtual bool SupportsPlaneIntersection() const;
    virtual bool SupportsISOSurface() const;
    virtual bool SupportsScalarExtreme() const;
    // Main flag, status text, annotation-colormap support, then the mask.
    virtual void CopyPropertiesFrom(const CSelectable &source);

    // The own drawables' records: their count, then one record each.
    virtual QByteArray SaveDisplaySettings() const;
    // All or nothing: false, with every drawable as it was, when the count
    // differs, the record is damaged or a drawable refuses its part.
    virtual bool LoadDisplaySettings(const QByteArray &record, double version);
    // The base load, given what SaveDisplaySettings gives now (`shown`,
    // known to its caller), so that it is not saved again.
    bool LoadDisplaySettingsOver(const QByteArray &record, double version, const QByteArray &shown);
    // The type mask, then the item's identity (null without item).
    QByteArray SaveIdentity() const override;
    bool MatchesIdentity(const QByteArray &record) const override;
    // The identity of the selectable's item in its simulation; null when the
    // simulation or the item is missing.
    static QByteArray ItemIdentityOf(const ISelectable *selectable);
    // The name of the selectable's item in the simulation; null without one.
    static QString ItemNameOf(const ISelectable *selectable, qint64 simulationId);
    // One display-file object per own drawable; reading takes an array of
    // their number and gives earlier drawables their settings back when one
    // refuses its object.
    QJsonArray WriteDrawablesJson() const override;
    bool ReadDrawablesJson(const QJsonArray &drawables, double version) override;

    void InvalidateDrawables() override;
    virtual bool IsVisible(bool includeSecondary) const;
    void SetVisible(bool visible, bool includeSecondary) override;
    virtual void SetNodeVisible(bool visible, bool includeSecondary);
    // Switches between node and cell display; nothing for a plain selectable.
    virtual void SetDisplayOnNodes(bool onNodes, bool includeSecondary)
    {
        (void)onNodes;
        (void)includeSecondary;
    }
    virtual bool GetDisplayOnNodes() const;
    void SetDisplayType(int type, bool includeSecondary) override;
    virtual int GetDisplayType() const;
    virtual void SetAlphaPercent(int percent, bool includeSecondary);
    virtual void SetDrawContours(bool draw, bool includeSecondary);
    virtual int GetDrawContours() const;
    virtual void SetContourCount(qint64 count, bool includeSecondary);
    virtual qint64 GetContourCount() const;
    virtual void SetScalarVariable(qint64 variableId, bool includeSecondary);
    virtual qint64 GetScalarVariable() const;
    virtual void SetVectorVariable(qint64 variableId, bool includeSecondary);
    virtual qint64 GetVectorVariable() const;
    virtual void SetVectorPlane(qint64 plane, bool includeSecondary);
    virtual qint64 GetVectorPlane() const;
    virtual void SetVectorSkip(qint64 skip, bool includeSecondary);
    virtual qint64 GetVectorSkip() const;
    virtual void SetVectorHeadScale(double scale, bool includeSecondary);
    virtual double GetVectorHeadScale() const;
    virtual void SetVectorBodyScale(double scale, bool includeSecondary);
    virtual double GetVectorBodyScale() const;
    virtual void SetThresholdEnable(bool enable, bool includeSecondary);
    virtual int GetThresholdEnable() const;
    virtual void SetThresholdVariable(qint64 variableId, bool includeSecondary);
    virtual qint64 GetThresholdVariable() const;
    virtual void SetThresholdRange(const std::pair<double, double> &range, bool includeSecondary);
    virtual std::pair<double, double> GetThresholdRange() const;
    virtual void SetGeometricColor(bool geometric, bool includeSecondary);
    virtual bool GetGeometricColor() const;
    virtual void SetShowHoles(bool show, bool includeSecondary);
    virtual void SetShadeColor(const QColor &color, bool includeSecondary);
    virtual QColor GetShadeColor() const;
    virtual void SetWireframeColor(const QColor &color, bool includeSecondary);
    virtual QColor GetWireframeColor() const;
    virtual void SetLineThickness(double thickness, bool includeSecondary);
    virtual double GetLineThickness() const;
    virtual void SetColormapSettings(const SColormapSettings &settings, bool includeSecondary);
    virtual SColormapSettings GetColormapSettings() const;
    virtual qint32 GetColormapIndex() const;
    virtual void SetColormapRange(const std::pair<double, double> &range, bool includeSecondary);
    virtual void SetColormapBindToLocal(bool bind, bool includeSecondary);
    virtual int GetColormapBindToLocal() const;
    virtual void SaveColormapState();
    virtual void RestoreColormapState();
    virtual void SetExtraTransformEnabled(bool enabled, bool includeSecondary);
    virtual void SetExtraTransform(const STransformMatrix &transform, bool includeSecondary);
    virtual CAnnotationColormap *GetAnnotationColormap() const;

    // The distinct scalar variables of the drawables, first seen first.
    virtual QVector<qint64> GetScalarVariables() const;
    virtual std::pair<double, double> GetValueRange(bool &valid) const;
    virtual DVector3D GetMinimum(double &value) const;
    virtual DVector3D GetMaximum(double &value) const;
    // Over the visible drawables; the minimum stays above the maximum without one.
    virtual DVector3D GetBoundingBoxMin() const;
    virtual DVector3D GetBoundingBoxMax() const;
    // Over the visible drawables that have a scalar variable: their data
    // ranges (local, each as its own selectable tells it) or colormap ranges.
    virtual std::pair<double, double> GetColormapValueRange(bool local) const;
    // The data range one of its own drawables is coloured over: what the
    // drawable draws.
    virtual std::pair<double, double> GetDrawableValueRange(IDrawable &drawable) const;

    // Visibility, display type, scalar variable, the vector settings while
    // the type is 6, colormap, colours, line thickness, contour count and
    // alpha onto the target; values this selectable reports as mixed are
    // left as the target has them.
    virtual void CopyDisplaySettingsTo(CSelectable &target) const;
    // Onto every other registered selectable of this view and simulation
    // whose mask fits this one's, then redraws the simulation's views.
    virtual void ApplyDisplaySettingsToAll();

    // Geometric services of a main selectable through its item's grid.
    void IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const override;
    std::pair<double, double> GetExtentAlongDirection(const DVector3D &direction, double time) const override;
    // The children's extremes, then with "CanCalculateScalarExtreme" set the
    // item's own nodes; holes are skipped and ties keep the first found.
    SScalarExtreme ComputeScalarExtreme(qint64 variableId) override;

protected:
    void Register();
    // Every selectable made at this call starts with the same settings: the
    // first one applies them and keeps a copy, the later ones share its
    // tables until they change their own.
    template <typename Apply>
    void StartWithSharedSettings(const Apply &apply)
    {
        static const CDataPack initial = [&] {
            apply();
            return CDataPack(static_cast<const CDataPack &>(*this));
        }();
        CDataPack::CopyFrom(initial);
    }
    // A clone's last steps: this selectable's properties, then its display settings.
    ISelectable *FinishClone(CSelectable *clone) const;
    // Appends a drawable that this selectable now owns and sets itself as its owner.
    void AddOwnDrawable(IDrawable *drawable);

private:
    static qint64 s_nNextSerial;

    IDrawable *FirstDrawable() const;
    // The capability rule over one key.
    bool Supports(const QString &key, bool (CSelectable::*ask)() const) const;

    ISelectable *m_pParent = nullptr;
    QVector<ISelectable *> m_Linked;
    CSelectableChildren m_Children;
    QVector<IDrawable *> m_Drawables;
    qint64 m_nSimulationId;
    qint64 m_nViewId;
    qint64 m_nItemId;
    qint64 m_nSerial;
    qint64 m_nMask;
    // Side by side, as a selectable of a view of many takes little room.
    bool m_bUnregisterOnDestroy = true;
    bool m_bStateFlag = false;
    bool m_bSelected = false;
    bool m_bHighlighted = false;
    bool m_bSecondaryChild = false;
};
