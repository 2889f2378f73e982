#pragma once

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

    // The subjects as they were asked for.
    const QVector<qint64> &GetSubjects() const { return m_Subjects; }
    const std::vector<SSubjectCut> &GetSubjectCuts() const { return m_Cuts; }
    // The position of the expanded subject, -1 when it is none.
    int IndexOfSubject(qint64 serial) const;
    // Drops the subject and its expanded entry, then tells the owner.
    void RemoveSubject(qint64 serial);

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

protected:
    // Appends an expanded subject with a stale, empty cut; nothing when it
    // is expanded already or names no registered selectable.
    void AddExpandedSubject(qint64 serial);
    void RemoveExpandedSubject(qint64 serial);
    // The registered selectable of the serial in this view and simulation.
    ISelectable *FindSubject(qint64 serial) const;
    // Invalidates the owner's drawables and updates its entry, when it is registered.
    void NotifyOwner(bool invalidate) const;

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
