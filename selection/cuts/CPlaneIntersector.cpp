/*
 * Keeps one cut record per expanded subject and recomputes only the stale ones. A new time or
 * plane merely clears the valid flags; the cutting waits until IntersectAllSubjects walks the
 * records. Subjects are held by serial and looked up at each use, so one that is no longer
 * registered is skipped or ends with an empty cut.
 */
#include "selection/cuts/CPlaneIntersector.h"

#include "core/simulation/CSimulationManager.h"
#include "foundation/UsableThreadCount.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"

#include <algorithm>

CPlaneIntersector::CPlaneIntersector(qint64 simulationId, qint64 viewId, qint64 ownerSerial)
    : m_nSimulationId(simulationId), m_nViewId(viewId), m_nOwner(ownerSerial),
      m_dTime(CSimulationManager::Instance()->GetSimulationTime(viewId, simulationId, false))
{
    m_Pool.setMaxThreadCount(UsableThreadCount());
}

CPlaneIntersector::~CPlaneIntersector()
{
    // Tasks still running in the pool must finish before the members of this class are destroyed.
    m_Pool.waitForDone();
}

ISelectable *CPlaneIntersector::FindSubject(qint64 serial) const
{
    return serial == -1 ? nullptr : CSelectableManager::Instance()->FindSelectable(m_nViewId, m_nSimulationId, serial);
}

void CPlaneIntersector::NotifyOwner(bool invalidate) const
{
    if (m_nOwner == -1)
        return;
    ISelectable *owner = FindSubject(m_nOwner);
    if (!owner)
        return;
    if (invalidate)
        owner->InvalidateDrawables();
    CSelectableManager::Instance()->UpdateSelectable(owner);
}

int CPlaneIntersector::IndexOfSubject(qint64 serial) const
{
    for (size_t position = 0; position < m_Cuts.size(); ++position) {
        if (m_Cuts[position].serial == serial)
            return int(position);
    }
    return -1;
}

void CPlaneIntersector::AddExpandedSubject(qint64 serial)
{
    if (IndexOfSubject(serial) != -1)
        return;
    const ISelectable *subject = FindSubject(serial);
    if (!subject)
        return;
    SSubjectCut entry;
    entry.serial = serial;
    entry.itemId = subject->GetItemId();
    m_Cuts.push_back(std::move(entry));
}

void CPlaneIntersector::RemoveExpandedSubject(qint64 serial)
{
    const int position = IndexOfSubject(serial);
    // Later records move down by one, so positions and references taken before the call no longer
    // hold.
    if (position != -1)
        m_Cuts.erase(m_Cuts.begin() + position);
}

// Unlike SetPlane, this does not tell the owner.
void CPlaneIntersector::SetTime(double time)
{
    if (time == m_dTime)
        return;
    m_dTime = time;
    MarkAllStale();
}

void CPlaneIntersector::SetPlane(const DVector3D &normal, double value)
{
    if (normal.Equals(m_Normal) && value == m_dValue)
        return;
    m_Normal = normal;
    m_dValue = value;
    MarkAllStale();
    NotifyOwner(false);
}

// The value is a distance along the unit normal and is not divided by the normal's length: normal
// (0, 0, 2) with value 3 gives (0, 0, 1, -3), the plane z = 3.
DVector4D CPlaneIntersector::GetPlaneEquation() const
{
    const DVector3D n = m_Normal.Normalized();
    return DVector4D::Set(n.x, n.y, n.z, -m_dValue);
}

std::pair<double, double> CPlaneIntersector::GetValueRange(const DVector3D &normal) const
{
    const DVector3D direction = normal.Normalized();
    bool any = false;
    std::pair<double, double> range{1.0, 0.0};
    // A zero normal spans no plane.
    if (direction == DVector3D{})
        return range;
    for (const SSubjectCut &entry : m_Cuts) {
        const ISelectable *subject = FindSubject(entry.serial);
        if (!subject)
            continue;
        const std::pair<double, double> extent = subject->GetExtentAlongDirection(direction, m_dTime);
        if (extent.first > extent.second)
            continue;
        // The first extent replaces the (1, 0) start instead of being merged with it. Extents (5,
        // 8) and (2, 6) give (2, 8), whereas merging the start in would pull the minimum down to 0
        // or 1.
        range = any ? std::make_pair(std::min(range.first, extent.first), std::max(range.second, extent.second))
                    : extent;
        any = true;
    }
    return range;
}

void CPlaneIntersector::MarkStale(int position)
{
    if (position >= 0 && position < int(m_Cuts.size()))
        m_Cuts[size_t(position)].valid = false;
}

void CPlaneIntersector::MarkAllStale()
{
    for (SSubjectCut &entry : m_Cuts)
        entry.valid = false;
}

// Asks the live subject rather than the stored itemId, so a subject that is gone reports -1. The
// position must be in range.
qint64 CPlaneIntersector::GetCutItemId(int position) const
{
    const ISelectable *subject = FindSubject(m_Cuts[size_t(position)].serial);
    return subject ? subject->GetItemId() : -1;
}

qint64 CPlaneIntersector::CountStaleSubjects() const
{
    return std::count_if(m_Cuts.begin(), m_Cuts.end(), [](const SSubjectCut &entry) { return !entry.valid; });
}

void CPlaneIntersector::IntersectSubject(int position)
{
    if (position < 0 || position >= int(m_Cuts.size()))
        return;
    SSubjectCut &entry = m_Cuts[size_t(position)];
    // Set before the checks below, so that a subject that cannot be cut is not tried again on
    // every pass.
    entry.valid = true;
    // The lists keep their storage from cut to cut: a plane drag re-cuts into memory already touched.
    entry.cut.Clear();
    const auto *subject = dynamic_cast<const CSelectable *>(FindSubject(entry.serial));
    if (subject && subject->GetCanCalculatePlaneIntersection() && m_Normal.Normalized() != DVector3D{})
        subject->IntersectWithPlane(m_dTime, GetPlaneEquation(), entry.cut);
}

void CPlaneIntersector::IntersectAllSubjects()
{
    for (int position = 0; position < int(m_Cuts.size()); ++position) {
        if (!m_Cuts[size_t(position)].valid)
            IntersectSubject(position);
    }
}
