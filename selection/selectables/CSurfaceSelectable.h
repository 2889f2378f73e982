#pragma once

#include "selection/integrals/SurfaceIntegrals.h"
#include "selection/selectables/CSelectable.h"
#include "selection/selectables/SSurfaceSectionAnimation.h"

#include <memory>

class CSurfaceDrawable;

// The pickable surface of a structured block: the nodes at which one
// direction (0 I, 1 J, 2 K) holds a constant index, limited along the two
// others by an inclusive index range. Its one CSurfaceDrawable holds the
// definition; this adds the item-panel texts, the block-face logic,
// cloning, the section animation and the surface's plane cut, extent and
// scalar extreme. Main thread, except that the plane cut and the extent
// may be asked from a plane intersector's threads.
class CSurfaceSelectable : public CSelectable
{
    Q_OBJECT

public:
    CSurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 direction,
                       qint64 index, const IVector3D &rangeStart, const IVector3D &rangeEnd, bool registerNow);
    // The whole face 0-5 (Imin, Imax, Jmin, Jmax, Kmin, Kmax) of the item's block.
    CSurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, qint32 face,
                       bool registerNow);
    // Leaves the list of animating surfaces.
    ~CSurfaceSelectable() override;

    CSurfaceDrawable *GetSurfaceDrawable() const { return m_pSurface; }

    // Forwards only; no item-panel update.
    void SetConstDirection(qint32 direction);
    qint32 GetConstDirection() const;
    void SetConstIndices(const IVector3D &indices);
    // Moves the surface to the index along the direction.
    void SetConstIndex(qint32 direction, qint64 index);
    qint64 GetConstIndex(qint32 direction) const;
    IVector3D GetConstIndices() const;
    void SetRangeStartComponent(qint32 component, qint64 value);
    void SetRangeStart(const IVector3D &start);
    IVector3D GetRangeStart() const;
    void SetRangeEndComponent(qint32 component, qint64 value);
    void SetRangeEnd(const IVector3D &end);
    IVector3D GetRangeEnd() const;
    DVector3D GetXYZ() const;
    // Stores the face and moves the surface onto it (index 1 for an even
    // face, the item's node count for an odd one).
    void SetBlockFace(qint64 face);
    // Between nodes (1..N) and cells (1..N-1) of each direction; a surface
    // on the last node or cell stays on the last one.
    void SetDisplayOnNodes(bool onNodes, bool includeSecondary) override;
    // The stored face, else the face the surface lies on, else -1.
    qint64 GetBlockFace() const;
    // Both surfaces carry a block face, both blocks' grids exist at the
    // view's current time and one of this face's four edges abuts one of
    // the other's.
    bool IsAdjacentFace(const CSurfaceSelectable &other) const;
    // The base identity, then the constant direction, the constant indices
    // and the two corners of the range; all must equal the current ones.
    QByteArray SaveIdentity() const override;
    bool MatchesIdentity(const QByteArray &record) const override;

    QString GetStatusbarString() const override;
    QString GetColumnText(qint64 column) const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
    SScalarExtreme ComputeScalarExtreme(qint64 variableId) override;
    void IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const override;
    std::pair<double, double> GetExtentAlongDirection(const DVector3D &direction, double time) const override;

    // Steps the section animation and moves the surface to its new index.
    void AdvanceAnimation(qint64 steps);
    // Made when first asked for; a surface never animated carries none.
    SSurfaceSectionAnimation &Animation();
    // On: remembers the place and joins the animating surfaces; off: leaves
    // them and goes back to the remembered place.
    void SetAnimating(bool on);
    bool IsAnimating() const { return m_pAnimation && m_pAnimation->animating; }
    // Every surface whose animation is on, in the order switched on.
    static const QVector<CSurfaceSelectable *> &AnimatingSurfaces();

    // Over the faces of the surface in the block's grid at the time; nodes
    // or cells with a blanking value other than 1 take no part.
    SFluxResult IntegrateFlux(qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId, double time) override;
    // Pressure and viscous forces per segment, the normal into the block.
    QVector<SForceIntegral> IntegrateForce(const SForceRequest &request) override;

    // Shown in place of the computed item-panel texts when the first is set.
    QString m_FirstColumnText;
    QString m_SecondColumnText;

protected:
    // The item's dimensions, or fallback without simulation or item.
    IVector3D ItemDimensions(const IVector3D &fallback) const;
    QString DirectionLetter() const;

    qint64 m_nBlockFace = -1;

private:
    void Init(qint32 direction, const IVector3D &constIndices, const IVector3D &rangeStart,
              const IVector3D &rangeEnd, bool registerNow);
    // The surface's index box: the range with the constant index in the
    // constant direction.
    void IndexBox(IVector3D &lo, IVector3D &hi) const;
    SSurfacePatch Patch() const;

    static QVector<CSurfaceSelectable *> &AnimatingList();

    CSurfaceDrawable *m_pSurface = nullptr;
    std::unique_ptr<SSurfaceSectionAnimation> m_pAnimation;
};
