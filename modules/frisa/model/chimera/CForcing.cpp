/*
 * Links two zone face ranges, kept in the item's stored entries "Zone.0" and "Zone.1". The getters
 * read those entries afresh, and the setters for sides and Logi store first and then pass the new
 * values to the selectables that display them. SetSide also keeps this item registered as a
 * dependent of the zones it refers to, which is how a zone's changes come back through
 * OnDependencyChanged. A zone id of -1 stands for a side without a zone.
 */
#include "modules/frisa/model/chimera/CForcing.h"

#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "modules/frisa/model/zones/CZone.h"
#include "modules/frisa/model/zones/SZoneFaceRange.h"
#include "modules/frisa/selection/CFrisaForcingSelectable.h"

#include <QDataStream>
#include <QJsonArray>

#include <algorithm>

namespace
{
const IVector3D kOne{1, 1, 1};

// Side 1 gives "Zone.1", the prefix to which names such as ".Id" and ".IJKMin" are added.
QString SideEntry(int side)
{
    return QStringLiteral("Zone.%1").arg(side);
}
} // namespace

CForcing::CForcing()
{
    SetItemType(kItemType);
    SetCategory(kCategory);
}

// Takes this item off the dependents of its zones, so that they do not keep the id of a deleted
// item.
CForcing::~CForcing()
{
    const ISimulation *simulation = FindSimulation();
    if (!simulation)
        return;
    for (int side = 0; side < 2; ++side) {
        if (CItem *zone = simulation->FindItem(GetSideZoneId(side), -1))
            zone->RemoveDependedItem(GetId());
    }
}

SZoneFaceRange CForcing::GetSideRange(int side) const
{
    return SZoneFaceRange::Read(*this, SideEntry(side), "Id");
}
qint64 CForcing::GetSideZoneId(int side) const
{
    return GetSideRange(side).zoneId;
}
qint32 CForcing::GetSideFace(int side) const
{
    return GetSideRange(side).face;
}
IVector3D CForcing::GetSideMin(int side) const
{
    return GetSideRange(side).min;
}
IVector3D CForcing::GetSideMax(int side) const
{
    return GetSideRange(side).max;
}

// Null when there is no simulation, the id is not found or the item is not a zone.
CZone *CForcing::GetSideZone(int side) const
{
    const ISimulation *simulation = FindSimulation();
    return simulation ? dynamic_cast<CZone *>(simulation->FindItem(GetSideZoneId(side), -1)) : nullptr;
}

QVector<CFrisaForcingSelectable *> CForcing::ForcingSelectables() const
{
    QVector<CFrisaForcingSelectable *> found;
    for (ISelectable *selectable :
         ISelectableRegistry::Instance()->GetItemSelectables(-1, GetSimulationId(), GetId(), -1)) {
        if (auto *forcing = dynamic_cast<CFrisaForcingSelectable *>(selectable))
            found.append(forcing);
    }
    return found;
}

// Copies a side from the stored entries into the selectables, so it has to run after the entries
// are written.
void CForcing::PushSide(int side) const
{
    for (CFrisaForcingSelectable *selectable : ForcingSelectables()) {
        selectable->SetSideZone(side, GetSideZoneId(side));
        selectable->SetSideFace(side, GetSideFace(side));
        selectable->SetSideMin(side, GetSideMin(side));
        selectable->SetSideMax(side, GetSideMax(side));
    }
}

// Moves a side to another zone. When the zone stays the same nothing is stored, not even a
// different face or range; SetSideFace and SetSideRange serve for those.
void CForcing::SetSide(int side, qint64 zoneId, qint32 face, const IVector3D &min, const IVector3D &max)
{
    const qint64 oldZoneId = GetSideZoneId(side);
    ISimulation *simulation = FindSimulation();
    if (zoneId == oldZoneId || !simulation)
        return;
    // Worked out before the new zone is stored. The old zone is let go only if the other side does
    // not use it too: with both sides on zone 7, moving side 0 to zone 9 keeps the registration
    // with 7.
    const bool release = oldZoneId != -1 && oldZoneId != GetSideZoneId(1 - side);
    SZoneFaceRange{zoneId, face, min, max}.Store(*this, SideEntry(side), "Id");
    PushSide(side);
    RefreshSelectables(-1);
    if (CItem *oldZone = release ? simulation->FindItem(oldZoneId, -1) : nullptr)
        oldZone->RemoveDependedItem(GetId());
    if (CItem *newZone = simulation->FindItem(zoneId, -1))
        newZone->AddDependedItem(GetId());
}

void CForcing::SetSideZone(int side, qint64 zoneId)
{
    if (zoneId == GetSideZoneId(side))
        return;
    // The old IJK range belongs to the old zone's dimensions, so a new one is made for the new
    // zone, starting from the current face number.
    const SZoneFaceRange whole = SZoneFaceRange::WholeZone(FindSimulation(), zoneId, GetSideFace(side));
    SetSide(side, zoneId, whole.face, whole.min, whole.max);
}

void CForcing::SetSideFace(int side, qint32 face)
{
    if (face == GetSideFace(side))
        return;
    SZoneFaceRange::StoreFace(*this, SideEntry(side), face);
    for (CFrisaForcingSelectable *selectable : ForcingSelectables())
        selectable->SetSideFace(side, face);
}

void CForcing::SetSideRange(int side, const IVector3D &min, const IVector3D &max)
{
    // Unchanged values return early, so the selectables are not touched for nothing.
    if (min == GetSideMin(side) && max == GetSideMax(side))
        return;
    SZoneFaceRange::StoreRange(*this, SideEntry(side), min, max);
    for (CFrisaForcingSelectable *selectable : ForcingSelectables()) {
        selectable->SetSideMin(side, min);
        selectable->SetSideMax(side, max);
    }
}

void CForcing::SetLogi(qint64 logi)
{
    if (logi == GetInt(QStringLiteral("Logi"), 0))
        return;
    SetInt(QStringLiteral("Logi"), logi, 0);
    for (CFrisaForcingSelectable *selectable : ForcingSelectables())
        selectable->SetLogi(logi);
}

// Lmax and the overlap method are stored only; unlike Logi they are not passed to the selectables.
void CForcing::SetLmax(double lmax)
{
    SetDouble(QStringLiteral("Lmax"), lmax, 999999.0);
}
void CForcing::SetOverlapMethod(qint64 method)
{
    SetInt(QStringLiteral("OverlapMethod"), method, 2);
}

void CForcing::SetIsSuggest(bool suggest)
{
    if (suggest == GetBool(QStringLiteral("IsSuggest"), false))
        return;
    SetBool(QStringLiteral("IsSuggest"), suggest, false);
    SetCategory(kCategory);
    for (CFrisaForcingSelectable *selectable : ForcingSelectables())
        selectable->SetMask(kCategory);
}

// Exchanges the entries whole, with "Zone.2" as the temporary name; without it the second rename
// would meet an entry still in use. The item depends on the same two zones as before, so no
// registration changes.
void CForcing::SwapSides()
{
    RenameChild(QStringLiteral("Zone.0"), QStringLiteral("Zone.2"));
    RenameChild(QStringLiteral("Zone.1"), QStringLiteral("Zone.0"));
    RenameChild(QStringLiteral("Zone.2"), QStringLiteral("Zone.1"));
    PushSide(0);
    PushSide(1);
    RefreshSelectables(-1);
}

// Adapts the sides lying on a zone whose index direction along the axis is reversed. Both sides
// are checked, as they may lie on the same zone.
void CForcing::FlipZoneAxis(qint64 zoneId, int axis)
{
    for (int side = 0; side < 2; ++side) {
        const CZone *zone = GetSideZoneId(side) == zoneId ? GetSideZone(side) : nullptr;
        if (!zone)
            continue;
        const qint32 face = GetSideFace(side);
        // The face is normal to the flipped axis, so it becomes the opposite one: 2 turns into 3
        // and 3 into 2.
        if (face / 2 == axis) {
            SetSideFace(side, face % 2 == 0 ? face + 1 : face - 1);
            continue;
        }
        const qint64 n = zone->GetDimensions().At(axis);
        IVector3D min = GetSideMin(side);
        IVector3D max = GetSideMax(side);
        // Mirroring swaps the roles of the two ends, so the old minimum must be saved before it is
        // overwritten. With n = 10, the range 3 to 5 becomes 6 to 8.
        const qint64 oldMin = min.At(axis);
        min.At(axis) = n - max.At(axis) + 1;
        max.At(axis) = n - oldMin + 1;
        SetSideRange(side, min, max);
    }
}

void CForcing::ApplyDimensions()
{
    for (int side = 0; side < 2; ++side) {
        const CZone *zone = GetSideZone(side);
        // Without a zone both bounds are (1,1,1).
        const IVector3D dims = zone ? zone->GetDimensions() : kOne;
        ClampIVector3D(SideEntry(side) + QStringLiteral(".IJKMin"), kOne, dims, kOne);
        ClampIVector3D(SideEntry(side) + QStringLiteral(".IJKMax"), kOne, dims, kOne);
    }
}

// Writes the number of selectables and then one block for each. One that is not a CSelectable gets
// an empty block, which keeps the blocks in step with the list.
QByteArray CForcing::SaveDisplayRecord(qint64 viewId) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    const QVector<ISelectable *> selectables =
        ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), -1);
    out << qint64(selectables.size());
    for (ISelectable *selectable : selectables) {
        const auto *own = dynamic_cast<const CSelectable *>(selectable);
        out << (own ? own->SaveDisplaySettings() : QByteArray());
    }
    return bytes;
}

// Reads what SaveDisplayRecord wrote, matching blocks to selectables by position alone. A
// truncated record or a different count is refused before anything is applied, but a failure
// further on returns false with the earlier selectables already changed.
bool CForcing::RestoreDisplayRecord(const QByteArray &record, qint64 viewId, double version)
{
    QDataStream in(record);
    qint64 count = -1;
    in >> count;
    const QVector<ISelectable *> selectables =
        ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), -1);
    if (in.status() != QDataStream::Ok || count != selectables.size())
        return false;
    for (ISelectable *selectable : selectables) {
        QByteArray settings;
        in >> settings;
        auto *own = dynamic_cast<CSelectable *>(selectable);
        if (in.status() != QDataStream::Ok || !own || !own->LoadDisplaySettings(settings, version))
            return false;
    }
    return true;
}

QJsonObject CForcing::SaveDisplayJson(qint64 viewId) const
{
    QJsonArray array;
    for (ISelectable *selectable :
         ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), -1))
        array.append(selectable->WriteDrawablesJson());
    return QJsonObject{{QStringLiteral("selectables"), array}};
}

bool CForcing::RestoreDisplayJson(const QJsonObject &json, qint64 viewId, double version)
{
    // A missing key gives an empty array, which is accepted only when there are no selectables
    // either.
    const QJsonArray array = json.value(QStringLiteral("selectables")).toArray();
    const QVector<ISelectable *> selectables =
        ISelectableRegistry::Instance()->GetItemSelectables(viewId, GetSimulationId(), GetId(), -1);
    if (array.size() != selectables.size())
        return false;
    for (int n = 0; n < selectables.size(); ++n) {
        if (!selectables[n]->ReadDrawablesJson(array.at(n).toArray(), version))
            return false;
    }
    return true;
}

ISelectable *CForcing::MakeMainSelectable(qint64 viewId)
{
    // The selectable receives the values as they are now; later changes reach it through the
    // setters.
    const auto side = [this](int s) {
        return CFrisaForcingSelectable::SSide{GetSideZoneId(s), GetSideFace(s), GetSideMin(s), GetSideMax(s)};
    };
    return new CFrisaForcingSelectable(kCategory, GetSimulationId(), viewId, GetId(), side(0), side(1),
                                       GetInt(QStringLiteral("Logi"), 0), true);
}

void CForcing::CreateSelectables(qint64 viewId)
{
    // A main selectable that already exists in the view is first brought up to date with the
    // stored entries.
    if (viewId != -1 && GetMainSelectable(viewId)) {
        PushSide(0);
        PushSide(1);
        for (CFrisaForcingSelectable *selectable : ForcingSelectables())
            selectable->SetLogi(GetInt(QStringLiteral("Logi"), 0));
    }
    CFrisaItem::CreateSelectables(viewId);
}

// Change 0 drops the item from the sides, 1 refreshes the selectables and 2 only invalidates their
// drawables. Other numbers are ignored.
void CForcing::OnDependencyChanged(qint64 itemId, qint32 change)
{
    if (change == 0) {
        ForgetItem(itemId);
    } else if (change == 1) {
        RefreshSelectables(-1);
    } else if (change == 2) {
        for (CFrisaForcingSelectable *selectable : ForcingSelectables())
            selectable->InvalidateDrawables();
    }
}

void CForcing::ForgetItem(qint64 itemId)
{
    // Two separate tests, since one zone can be on both sides. With zone 7 on both, clearing side
    // 0 keeps the registration because side 1 still uses it, and clearing side 1 then removes it.
    if (itemId == GetSideZoneId(0))
        SetSideZone(0, -1);
    if (itemId == GetSideZoneId(1))
        SetSideZone(1, -1);
    CFrisaItem::ForgetItem(itemId);
}

void CForcing::OffsetIds(qint64 offset)
{
    for (int side = 0; side < 2; ++side) {
        const qint64 zoneId = GetSideZoneId(side);
        // With an offset of 100, zone 7 becomes 107 while -1 stays "no zone". The id is written
        // directly, as SetSide would also replace the face range and change the registrations.
        if (zoneId != -1)
            SetInt(SideEntry(side) + QStringLiteral(".Id"), zoneId + offset, -1);
    }
    CFrisaItem::OffsetIds(offset);
}
