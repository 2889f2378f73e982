// The subject lists of CPlaneIntersector: expansion, the cycle test, adding,
// replacing and removing subjects, and the reset of the plane across them.
#include "selection/cuts/CPlaneIntersector.h"

#include "core/items/CItem.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "selection/selectables/CISOSurfaceSelectable.h"

#include <QDebug>
#include <QSet>

namespace
{
// A null pointer fails the cast just as another kind of selectable does, so callers may pass a
// lookup result unchecked.
bool CanBeCut(const ISelectable *selectable)
{
    const auto *s = dynamic_cast<const CSelectable *>(selectable);
    return s && s->GetCanCalculatePlaneIntersection();
}
} // namespace

// ISO surfaces are refused here even when they report support for plane intersection. CanBeCut
// makes no such exception, so the two tests can differ for one object.
bool CPlaneIntersector::OffersCut(const ISelectable *selectable)
{
    const auto *own = dynamic_cast<const CSelectable *>(selectable);
    return own && own->SupportsPlaneIntersection() && !dynamic_cast<const CISOSurfaceSelectable *>(own);
}

// Turns one asked subject into the serials that are really cut. A subject that can be cut stands
// for itself; a main selectable that cannot is replaced by the cuttable main selectables, in this
// view, of its item and the item's children. An empty result means there is nothing to cut.
QVector<qint64> CPlaneIntersector::ExpandSubject(qint64 serial) const
{
    const ISelectable *selectable = FindSubject(serial);
    if (!selectable)
        return {};
    if (CanBeCut(selectable))
        return {serial};
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const qint64 itemId = selectable->IsMainSelectable() ? selectable->GetItemId() : -1;
    const CItem *item = simulation ? simulation->FindItem(itemId, -1) : nullptr;
    if (!item)
        return {};
    QVector<qint64> expanded;
    QVector<qint64> ids{item->GetId()};
    ids += item->GetChildIds(-1, true);
    for (qint64 id : ids) {
        const CItem *member = simulation->FindItem(id, -1);
        const ISelectable *main = member ? member->GetMainSelectable(m_nViewId) : nullptr;
        if (main && CanBeCut(main))
            expanded.append(main->GetSerial());
    }
    return expanded;
}

// Walks from the candidate through the subjects of each coordinate surface it reaches, and reports
// a cycle on arriving at the owner. If owner 7 is to cut surface 9 and 9 already cuts 7, the walk
// goes from 9 to 7 and the answer is true. Without an owner nothing can lead back, so the answer
// is false.
bool CPlaneIntersector::WouldCreateCycle(qint64 serial) const
{
    if (m_nOwner == -1)
        return false;
    QVector<qint64> stack = ExpandSubject(serial);
    // The serial joins its own expansion, so offering the owner to itself is caught even when it
    // expands to nothing.
    stack.append(serial);
    QSet<qint64> visited;
    while (!stack.isEmpty()) {
        const qint64 next = stack.takeLast();
        if (next == m_nOwner)
            return true;
        if (visited.contains(next))
            continue;
        // A surface reached along two paths is followed once, which also ends the walk if other
        // surfaces form a loop that misses the owner.
        visited.insert(next);
        const auto *surface = qobject_cast<const CCoordinateSurfaceSelectable *>(FindSubject(next));
        if (surface && surface->GetIntersector())
            stack += surface->GetIntersector()->GetSubjects();
    }
    return false;
}

QVector<qint64> CPlaneIntersector::FilterCyclicSubjects(const QVector<qint64> &serials) const
{
    QVector<qint64> kept;
    for (qint64 serial : serials) {
        if (!WouldCreateCycle(serial))
            kept.append(serial);
    }
    return kept;
}

void CPlaneIntersector::AddSubject(qint64 serial)
{
    if (WouldCreateCycle(serial)) {
        qWarning() << "CPlaneIntersector: rejected cyclic coordinate-surface subject" << serial;
        CWidgetManager::Instance()->ShowStatusMessage(
            QStringLiteral("Cannot add this subject: it would create a coordinate-surface cycle."));
        return;
    }
    if (m_Subjects.contains(serial))
        return;
    // A subject with nothing to cut is neither recorded nor announced. m_Subjects keeps the serial
    // as it was asked for, while the expanded serials are what gets cut.
    const QVector<qint64> expanded = ExpandSubject(serial);
    if (expanded.isEmpty())
        return;
    m_Subjects.append(serial);
    for (qint64 each : expanded)
        AddExpandedSubject(each);
    NotifyOwner(true);
}

void CPlaneIntersector::SetSubjects(const QVector<qint64> &serials)
{
    if (ReplaceSubjects(serials))
        NotifyOwner(true);
}

// Replaces the subjects by working out which cuts go and which come, so cuts wanted both before
// and after are not removed. It does not notify the owner; it returns whether the set of cut
// objects changed and leaves the notice to the caller.
bool CPlaneIntersector::ReplaceSubjects(const QVector<qint64> &serials)
{
    const QVector<qint64> kept = FilterCyclicSubjects(serials);
    if (const int dropped = serials.size() - kept.size()) {
        const QString text = QStringLiteral("Ignored %1 coordinate-surface subject(s) that would create a cycle; "
                                            "other subjects were kept.")
                                 .arg(dropped);
        qWarning().noquote() << "CPlaneIntersector:" << text;
        CWidgetManager::Instance()->ShowStatusMessage(text);
    }
    // Two asked subjects can expand to the same serial, such as a parent and its child, so each
    // serial is taken once.
    QVector<qint64> wanted;
    for (qint64 serial : kept) {
        for (qint64 each : ExpandSubject(serial)) {
            if (!wanted.contains(each))
                wanted.append(each);
        }
    }
    // The serials are copied first, so that removing cuts does not disturb a running loop over
    // m_Cuts.
    QVector<qint64> before;
    for (const SSubjectCut &entry : m_Cuts)
        before.append(entry.serial);
    for (qint64 serial : before) {
        if (!wanted.contains(serial))
            RemoveExpandedSubject(serial);
    }
    for (qint64 serial : wanted)
        AddExpandedSubject(serial);
    m_Subjects = kept;
    // Equal counts do not prove equal sets: going from 3 and 4 to 3 and 5 keeps two cuts, but 4 is
    // no longer found, so this counts as a change.
    bool changed = int(m_Cuts.size()) != before.size();
    for (qint64 serial : before)
        changed = changed || IndexOfSubject(serial) == -1;
    return changed;
}

void CPlaneIntersector::RemoveSubject(qint64 serial)
{
    const int asked = m_Subjects.indexOf(serial);
    if (asked == -1)
        return;
    QVector<qint64> remaining = m_Subjects;
    remaining.removeAt(asked);
    // The owner hears of the removal once.
    ReplaceSubjects(remaining);
    NotifyOwner(true);
}

void CPlaneIntersector::ResetPlane()
{
    if (m_Subjects.isEmpty())
        return;
    CSelectableManager *manager = CSelectableManager::Instance();
    const DVector3D lo = manager->GetBoundingBoxMin(m_Subjects);
    const DVector3D hi = manager->GetBoundingBoxMax(m_Subjects);
    // An inverted box holds no extent to centre on, so the plane stays as it is.
    if (lo.x > hi.x)
        return;
    const DVector3D extent = hi - lo;
    DVector3D axis{1.0, 0.0, 0.0};
    double largest = extent.x;
    // The comparisons are strict, so ties go to the earlier axis: extents of 2, 5 and 5 choose y.
    if (extent.y > largest) {
        axis = DVector3D{0.0, 1.0, 0.0};
        largest = extent.y;
    }
    if (extent.z > largest)
        axis = DVector3D{0.0, 0.0, 1.0};
    // The new normal must be in place before the value range is measured along it. A span of -1 to
    // 3 then puts the plane at 1; an inverted span leaves the new axis with the old value.
    SetPlane(axis, m_dValue);
    const std::pair<double, double> span = GetValueRange(m_Normal);
    if (span.first <= span.second) {
        SetPlane(DVector3D(m_Normal), 0.5 * (span.first + span.second));
        SetPlaneRange(span);
    }
}
