#pragma once

#include "core/items/SFluxResult.h"
#include "core/items/SForceIntegral.h"
#include "core/items/SScalarExtreme.h"
#include "data/grid/cuts/SGridCutOutput.h"
#include "foundation/geometry/DVector3D.h"
#include "foundation/geometry/DVector4D.h"
#include "view/drawables/IPlaneCutSource.h"

#include <QThreadPool>
#include <QVector>

#include <utility>
#include <vector>

class ISelectable;

// Cuts a set of subject selectables with one plane at one physical time and
// keeps the cut of every subject. The plane holds the points x with
// n . x = value, n being the stored normal scaled to unit length; the range
// is the span of values offered to the user and never clamps the value.
//
// It keeps the subjects as they were asked for and the expanded subjects
// that are cut, one cut record each. Cuts go stale when the plane, the
// time or the subjects change and are recomputed on the calling thread by
// IntersectAllSubjects. Main thread.
class CPlaneIntersector : public IPlaneCutSource
{
public:
    // One expanded subject and its cut.
    struct SSubjectCut
    {
        qint64 serial = -1;
        // Read when the subject is added.
        qint64 itemId = -1;
        // False while the cut is stale.
        bool valid = false;
        SGridCutOutput cut;
    };

    // The owner is the serial of the selectable that made it, -1 for none.
    CPlaneIntersector(qint64 simulationId, qint64 viewId, qint64 ownerSerial);
    virtual ~CPlaneIntersector();
    CPlaneIntersector(const CPlaneIntersector &) = delete;
    CPlaneIntersector &operator=(const CPlaneIntersector &) = delete;

    qint64 GetSimulationId() const { return m_nSimulationId; }
    qint64 GetViewId() const { return m_nViewId; }
    qint64 GetOwner() const { return m_nOwner; }

    // Whether a user may give the selectable as a subject: it supports a
    // plane cut and is a block, block surface, boundary condition or
    // coordinate surface; an ISO surface is none and cuts nothing.
    static bool OffersCut(const ISelectable *selectable);

    // The subjects as they were asked for.
    const QVector<qint64> &GetSubjects() const { return m_Subjects; }
    const std::vector<SSubjectCut> &GetSubjectCuts() const { return m_Cuts; }
    // The position of the expanded subject, -1 when it is none.
    int IndexOfSubject(qint64 serial) const;
    // The serials cut for a subject: itself when it can be cut, else the
    // cuttable main selectables of its item and the items below, in id order.
    QVector<qint64> ExpandSubject(qint64 serial) const;
    // Whether the owner would end up cutting itself through the subject,
    // directly or through other coordinate surfaces.
    bool WouldCreateCycle(qint64 serial) const;
    QVector<qint64> FilterCyclicSubjects(const QVector<qint64> &serials) const;
    // Adds one subject and its expansion; a cyclic one is refused with a
    // status message.
    void AddSubject(qint64 serial);
    // Replaces the subjects, dropping cyclic ones with a status message;
    // surviving expanded subjects keep their cuts and order.
    void SetSubjects(const QVector<qint64> &serials);
    // Drops the subject and what only it expanded to, then tells the owner.
    void RemoveSubject(qint64 serial);
    // Puts the plane across the middle of the subjects, along the axis in
    // which their box is largest.
    void ResetPlane();

    double GetTime() const { return m_dTime; }
    // When it differs: stores it and marks every cut stale.
    void SetTime(double time);
    const DVector3D &GetNormal() const { return m_Normal; }
    double GetValue() const { return m_dValue; }
    // When either differs: stores both, marks every cut stale and updates
    // the owner's entry.
    void SetPlane(const DVector3D &normal, double value);
    void SetPlaneValue(double value) { SetPlane(DVector3D(m_Normal), value); }
    const std::pair<double, double> &GetPlaneRange() const { return m_Range; }
    void SetPlaneRange(const std::pair<double, double> &range) { m_Range = range; }
    // (n.x, n.y, n.z, -value) with the unit normal.
    DVector4D GetPlaneEquation() const;

    // (minimum, maximum) of the expanded subjects along the normalised
    // normal; (1, 0) when none has an extent.
    std::pair<double, double> GetValueRange(const DVector3D &normal) const;
    // Whether the plane value lies strictly inside the extent of an
    // expanded subject along the current normal.
    bool PlaneCutsAnySubject() const;
    qint64 GetPointCount() const;
    // The variable at one cut point, interpolated along its edge; 999999
    // for an unknown variable or position, or a subject without item or
    // solution.
    double GetValueAtCutPoint(qint64 variableId, int subject, qint64 point) const;
    // Per expanded subject the values at all its cut points; empty for a
    // subject without solution, and no lists for an unknown variable.
    QVector<QVector<double>> GetCutValues(qint64 variableId) const;
    // Normal, value and range; a record matches when its normal is the
    // current one (also only in single precision), its value is equal and
    // its range is the same.
    QByteArray SavePlane() const;
    bool MatchesSavedPlane(const QByteArray &record) const;

    // Marks one expanded subject's cut, or every cut, stale.
    void MarkStale(int position);
    void MarkAllStale();
    // Recomputes the cut at the position through the subject's plane cut; a
    // subject that is gone or cannot be cut keeps an empty, valid cut.
    void IntersectSubject(int position);

    int GetCutCount() const override { return int(m_Cuts.size()); }
    qint64 GetCutSerial(int position) const override { return m_Cuts[size_t(position)].serial; }
    qint64 GetCutItemId(int position) const override;
    const SGridCutOutput &GetCut(int position) const override { return m_Cuts[size_t(position)].cut; }
    DVector3D GetPlaneNormal() const override { return m_Normal; }
    qint64 CountStaleSubjects() const override;
    // IntersectSubject for every stale position, in list order.
    void IntersectAllSubjects() override;

    QThreadPool &Pool() { return m_Pool; }

    // The integrals over the cut triangles at the time, to which the cuts
    // are brought first (the time stays). Subjects that are gone, have no
    // grid item, are no main selectable or have no cut take no part. The
    // force's normal is the plane's; it has no viscous part.
    virtual SFluxResult IntegrateFlux(qint64 scalarId, qint64 vxId, qint64 vyId, qint64 vzId, double time);
    virtual QVector<SForceIntegral> IntegrateForce(const SForceRequest &request);
    // Over the corners of the cut triangles at the intersector's own time,
    // stale cuts recomputed first; the first corner met keeps a tie.
    virtual SScalarExtreme ComputeScalarExtreme(qint64 variableId);

protected:
    // Appends an expanded subject with a stale, empty cut; nothing when it
    // is expanded already or names no registered selectable.
    void AddExpandedSubject(qint64 serial);
    void RemoveExpandedSubject(qint64 serial);
    // The registered selectable of the serial in this view and simulation.
    ISelectable *FindSubject(qint64 serial) const;
    // Invalidates the owner's drawables and updates its entry, when it is registered.
    void NotifyOwner(bool invalidate) const;
    bool TakesPartInIntegral(int position) const;
    // SetSubjects without telling the owner; true when the expanded list changed.
    bool ReplaceSubjects(const QVector<qint64> &serials);

    QVector<qint64> m_Subjects;

private:
    qint64 m_nSimulationId;
    qint64 m_nViewId;
    qint64 m_nOwner;
    double m_dTime;
    DVector3D m_Normal{1.0, 0.0, 0.0};
    double m_dValue = 0.0;
    std::pair<double, double> m_Range{-1.0, 1.0};
    std::vector<SSubjectCut> m_Cuts;
    QThreadPool m_Pool;
};
