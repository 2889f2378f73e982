#pragma once

#include "selection/selectables/CSelectable.h"

#include <QJsonObject>
#include <QSet>
#include <QString>

#include <memory>

class CCoordinateSurfaceDrawable;
class CPlaneIntersector;

// A plane cut through other selectables, its subjects. It owns the plane
// intersector that cuts and caches them and one coordinate surface drawable
// that draws the cuts; it follows its subjects and the simulation time
// through the managers' signals, keeps a persistent identity (a braced
// UUID) by which a saved display finds it again and can sweep its plane
// value between two bounds. Main thread.
class CCoordinateSurfaceSelectable : public CSelectable
{
    Q_OBJECT

public:
    enum SweepMode_e
    {
        Loop = 0,
        PingPong = 1
    };

    CCoordinateSurfaceSelectable(qint64 mask, qint64 simulationId, qint64 viewId, qint64 itemId, bool registerNow);
    ~CCoordinateSurfaceSelectable() override;

    CPlaneIntersector *GetIntersector() const { return m_pIntersector.get(); }
    CCoordinateSurfaceDrawable *GetDrawable() const { return m_pDrawable; }
    const QString &GetPersistentId() const { return m_PersistentId; }
    void SetPersistentId(const QString &id) { m_PersistentId = id; }
    DVector3D GetXYZ() const;

    // "Normal: x, y, z" and "Value: v", numbers as 'g' with 6 digits.
    QString GetColumnText(qint64 column) const override;
    QString GetStatusbarString() const override;
    ISelectable *Clone(qint64 viewId, qint64 itemId) const override;
    // A coordinate surface is never cut and has no extent.
    void IntersectWithPlane(double time, const DVector4D &plane, SGridCutOutput &out) const override;
    std::pair<double, double> GetExtentAlongDirection(const DVector3D &direction, double time) const override;

    // The base record, the subjects' reference record, then the persistent id.
    QByteArray SaveDisplaySettings() const override;
    // All or nothing: a damaged record or an id that is no UUID changes
    // nothing; the subjects bind again in this view and simulation.
    bool LoadDisplaySettings(const QByteArray &record, double version) override;
    // The display-file object: persistent id, drawables, subjects by item
    // name and mask, and the plane. Reading refuses an id that is no UUID
    // and a plane normal that is not three numbers before changing
    // anything; absent keys leave their part as it is.
    QJsonObject WriteJson() const;
    bool ReadJson(const QJsonObject &object, double version);
    // Whether the object's "planeNormal", when it has one, is an array that
    // begins with three numbers; false with a warning otherwise.
    static bool HasReadablePlaneNormal(const QJsonObject &object);
    // The base identity, the plane record, then the persistent id; a record
    // without id matches by its plane.
    QByteArray SaveIdentity() const override;
    bool MatchesIdentity(const QByteArray &record) const override;

    // The section sweep: bounds in plane-value units and the step setting.
    double m_dAnimationMinimum = 0.0;
    double m_dAnimationMaximum = 0.0;
    bool m_bAnimationRangeSet = false;
    qint64 m_nAnimationStep = 8;
    bool m_bAnimationForward = true;
    qint32 m_nSweepMode = Loop;
    // Moves the plane value |steps| steps of (maximum - minimum) x 0.005 x
    // step setting, wrapping or reflecting at the bounds.
    void AdvanceAnimation(qint64 steps);
    // On: remembers the plane value and joins the animating coordinate
    // surfaces; off: leaves them and gives the value back.
    void SetAnimating(bool on);
    bool IsAnimating() const { return m_bAnimating; }
    // Every coordinate surface whose animation is on, in the order switched on.
    static const QVector<CCoordinateSurfaceSelectable *> &AnimatingSurfaces();

    // The intersector's integrals and extreme over the cuts.
    SFluxResult IntegrateFlux(qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId, double time) override;
    QVector<SForceIntegral> IntegrateForce(const SForceRequest &request) override;
    SScalarExtreme ComputeScalarExtreme(qint64 variableId) override;

    // Resolves a saved coordinate surface among the candidates: by its
    // persistent id, or by the fallback position when it has none. False,
    // with a warning, for an invalid, duplicate or ambiguous identity; true
    // with null when none matches.
    static bool FindByPersistentId(const QVector<ISelectable *> &candidates, int fallback, const QJsonObject &object,
                                   QSet<QString> &seenIds, ISelectable *&out);
    // The same from a saved display record; false, with a warning, for a
    // damaged record.
    static bool FindBySavedDisplay(const QVector<ISelectable *> &candidates, int fallback, const QByteArray &record,
                                   QSet<QString> &seenIds, ISelectable *&out);

public slots:
    void SlotSelectableDeleted(ISelectable *selectable);
    void SlotSelectableChanged(ISelectable *selectable);
    void SlotSimulationTimeChanged(qint64 viewId, qint64 simulationId);

private:
    static QVector<CCoordinateSurfaceSelectable *> &AnimatingList();

    std::unique_ptr<CPlaneIntersector> m_pIntersector;
    bool m_bAnimating = false;
    bool m_bRestoreValue = false;
    double m_dSavedValue = 0.0;
    CCoordinateSurfaceDrawable *m_pDrawable = nullptr;
    QString m_PersistentId;
    bool m_bBusy = false;
};
