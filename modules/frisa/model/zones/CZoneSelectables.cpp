/*
 * Keeps the selectables of a zone in step with its boundary data, view by view. CreateSelectables
 * lets the base class do its part first, renews the block faces under the main selectable, then
 * matches the registered BC and envelope selectables against the zone's current ids. Both it and
 * the single-item updates end in the overloads that take a selectable, which change the one they
 * are given or make a new one when it is null. The display methods at the end hand the zone on to
 * CZoneDisplay.
 */
#include "modules/frisa/model/zones/CZone.h"

#include "modules/frisa/model/zones/CZoneDisplay.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "modules/frisa/selection/CFrisaBCSelectable.h"
#include "modules/frisa/selection/CFrisaEnvelopeSelectable.h"
#include "selection/selectables/CFaceSelectable.h"
#include "selection/selectables/CSelectable.h"

#include <QHash>
#include <QSet>

namespace
{
QVector<qint64> ZoneViews(const CZone &zone)
{
    QVector<qint64> views = CSimulationManager::Instance()->GetViewIds(zone.GetSimulationId());
    // The callers take -1 to mean every view and call themselves once per id returned here, so a
    // -1 left in the list would make them recurse without end.
    views.removeAll(-1);
    return views;
}

// Hangs the selectable under the zone's main selectable as a secondary child.
void AttachToMain(const CZone &zone, qint64 viewId, ISelectable *selectable)
{
    // In a view without a main selectable the parent is left as it is.
    if (ISelectable *main = zone.GetMainSelectable(viewId))
        selectable->SetParent(main, true);
}

// The noted selectables of the class by their id, the first of each id;
// those whose id is not in the list are removed.
template <typename Selectable, typename IdOf>
QHash<qint64, Selectable *> KeepListed(const QVector<ISelectable *> &noted, const QVector<qint64> &ids, IdOf idOf)
{
    const QSet<qint64> listed(ids.begin(), ids.end());
    QHash<qint64, Selectable *> kept;
    // With ids 1 and 2 and noted selectables of ids 1, 1 and 5, the first 1 is kept, the second is
    // passed over without being removed, and 5 is removed. Id 2 gets no entry, so the caller's
    // value(2) is null and a new selectable is made for it.
    for (ISelectable *selectable : noted) {
        auto *own = dynamic_cast<Selectable *>(selectable);
        // An object of another class found under the same mask is neither kept nor removed.
        if (!own)
            continue;
        if (!listed.contains(idOf(*own)))
            ISelectableRegistry::Instance()->RemoveSelectable(selectable, true);
        else if (!kept.contains(idOf(*own)))
            kept.insert(idOf(*own), own);
    }
    return kept;
}
} // namespace

void CZone::UpdateBCSelectable(qint64 viewId, qint64 bcId)
{
    if (viewId == -1) {
        for (const qint64 id : ZoneViews(*this))
            UpdateBCSelectable(id, bcId);
        return;
    }
    // An empty result gives null here, which selects the creating branch of the overload below.
    UpdateBCSelectable(viewId, bcId, FindBCSelectables(viewId, bcId).value(0));
}

void CZone::UpdateBCSelectable(qint64 viewId, qint64 bcId, CFrisaBCSelectable *selectable)
{
    // An existing selectable is changed in place. Its BC id needs no update, since both callers
    // looked it up by that id.
    if (selectable) {
        selectable->SetBlockFace(GetBCFace(bcId));
        selectable->SetBCType(GetBCType(bcId));
    } else {
        selectable = new CFrisaBCSelectable(kBCMask, GetSimulationId(), viewId, GetId(), GetBCFace(bcId),
                                            GetBCType(bcId), bcId, true);
    }
    // The range is not among the constructor arguments, so it is set after the branch for new and
    // existing selectables alike.
    selectable->SetRangeStart(GetBCStart(bcId));
    selectable->SetRangeEnd(GetBCEnd(bcId));
    AttachToMain(*this, viewId, selectable);
}

void CZone::UpdateEnvelopeSelectable(qint64 viewId, qint64 envelopeId)
{
    if (viewId == -1) {
        for (const qint64 id : ZoneViews(*this))
            UpdateEnvelopeSelectable(id, envelopeId);
        return;
    }
    UpdateEnvelopeSelectable(viewId, envelopeId, FindEnvelopeSelectables(viewId, envelopeId).value(0));
}

void CZone::UpdateEnvelopeSelectable(qint64 viewId, qint64 envelopeId, CFrisaEnvelopeSelectable *selectable)
{
    // Start and end are constructor arguments here, unlike the range of a BC, so only an existing
    // selectable needs the setters.
    if (selectable) {
        selectable->SetEnvelopeStart(GetEnvelopeStart(envelopeId));
        selectable->SetEnvelopeEnd(GetEnvelopeEnd(envelopeId));
    } else {
        selectable = new CFrisaEnvelopeSelectable(kEnvelopeMask, GetSimulationId(), viewId, GetId(),
                                                  GetEnvelopeStart(envelopeId), GetEnvelopeEnd(envelopeId),
                                                  envelopeId, true);
    }
    AttachToMain(*this, viewId, selectable);
}

void CZone::CreateSelectables(qint64 viewId)
{
    if (viewId == -1) {
        for (const qint64 id : ZoneViews(*this))
            CreateSelectables(id);
        return;
    }
    // This has to run before the main selectable is fetched, as everything below hangs on that
    // one.
    CFrisaItem::CreateSelectables(viewId);
    auto *main = dynamic_cast<CSelectable *>(GetMainSelectable(viewId));
    // Without a main selectable of this class the view gets no faces, BCs or envelopes, and
    // outdated ones are not removed either.
    if (!main)
        return;
    main->SetCanCalculatePlaneIntersection(true);
    main->SetCanCalculateISOSurface(true);
    main->SetCanCalculateScalarExtreme(true);
    CFaceSelectable::RenewBlockFaces(*main, kFaceMask, GetDimensions());
    ISelectableRegistry *registry = ISelectableRegistry::Instance();
    // The selectables there are are found once, not once per BC.
    const QVector<qint64> bcIds = GetBCIds();
    const QHash<qint64, CFrisaBCSelectable *> bcs = KeepListed<CFrisaBCSelectable>(
        registry->GetItemSelectables(viewId, GetSimulationId(), GetId(), kBCMask), bcIds,
        [](const CFrisaBCSelectable &s) { return s.GetBCId(); });
    // An id without a kept selectable yields null, which makes UpdateBCSelectable create one.
    for (const qint64 id : bcIds)
        UpdateBCSelectable(viewId, id, bcs.value(id));
    const QVector<qint64> envelopeIds = GetEnvelopeIds();
    const QHash<qint64, CFrisaEnvelopeSelectable *> envelopes = KeepListed<CFrisaEnvelopeSelectable>(
        registry->GetItemSelectables(viewId, GetSimulationId(), GetId(), kEnvelopeMask), envelopeIds,
        [](const CFrisaEnvelopeSelectable &s) { return s.GetEnvelopeId(); });
    for (const qint64 id : envelopeIds)
        UpdateEnvelopeSelectable(viewId, id, envelopes.value(id));
}

QByteArray CZone::SaveDisplayRecord(qint64 viewId) const
{
    return CZoneDisplay::SaveRecord(*this, viewId);
}

bool CZone::RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version)
{
    return CZoneDisplay::RestoreRecord(*this, record, viewId, version);
}

QJsonObject CZone::SaveDisplayJson(qint64 viewId) const
{
    return CZoneDisplay::SaveJson(*this, viewId);
}

bool CZone::RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version)
{
    return CZoneDisplay::RestoreJson(*this, json, viewId, version);
}
