/*
 * Keeps the simulation's items in one list of ascending ids and builds lookup, deletion,
 * duplication, shared property access and view updates on it. Lookups go through IndexOfItem,
 * which halves the list, so insertion has to keep the order: AdoptItem gets a place from
 * InsertionIndex before PutItem stores the item. PutItem and TakeItemAt keep the per-type counts
 * in step with the list. Deletions end in ForgetIds, which tells the remaining items which ids are
 * gone. As an argument, -1 stands for any sub id or type.
 */
#include "core/simulation/ISimulation.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/IZoneCellSearch.h"
#include "foundation/pack/CByteArrayReadStream.h"

#include <algorithm>

namespace
{
// NoItem leaves the caller's value untouched, Common leaves the shared value in it, and Mixed
// leaves only the first item's value there.
enum class Agreement { NoItem, Common, Mixed };

// Reads one value from each item in turn: the first item sets the reference,
// the first item that differs makes the answer mixed.
template <typename T, typename Read, typename Equal>
Agreement CommonValue(const QVector<CItem *> &items, Read read, Equal equal, T &value)
{
    if (items.isEmpty())
        return Agreement::NoItem;
    value = read(items.first());
    for (int i = 1; i < items.size(); ++i) {
        if (!equal(read(items.at(i)), value))
            return Agreement::Mixed;
    }
    return Agreement::Common;
}

template <typename T>
bool Same(const T &a, const T &b)
{
    return a == b;
}
} // namespace

// The last item has the highest id, so ids 1, 4, 9 give 10 and gaps are not refilled. Once item 9
// is deleted the next id is 5, so a number can come back.
qint64 ISimulation::NextItemId() const
{
    // -1 once the last id leaves no valid id after it.
    return m_Items.isEmpty() ? 1 : CItem::OffsetId(m_Items.last()->GetId(), 1);
}

// Items that share an id differ by sub id and stand next to each other, so each branch scans only
// their run. With subId -1 one item of the run is enough: the first at the front of the list, the
// last at its end, and whichever the halving meets in between.
int ISimulation::IndexOfItem(qint64 itemId, qint64 subId) const
{
    if (m_Items.isEmpty())
        return -1;
    const int lastIndex = m_Items.size() - 1;
    const qint64 firstId = m_Items.first()->GetId();
    const qint64 lastId = m_Items.last()->GetId();
    if (itemId < firstId || itemId > lastId)
        return -1;
    auto hasId = [&](int i) { return m_Items.at(i)->GetId() == itemId; };
    auto hasSubId = [&](int i) { return m_Items.at(i)->GetSubId() == subId; };

    // Both ends are handled apart because the halving below looks only strictly between low and
    // high.
    if (itemId == firstId) {
        if (subId == -1)
            return 0;
        for (int i = 0; i <= lastIndex && hasId(i); ++i) {
            if (hasSubId(i))
                return i;
        }
        return -1;
    }
    if (itemId == lastId) {
        if (subId == -1)
            return lastIndex;
        for (int i = lastIndex; i >= 0 && hasId(i); --i) {
            if (hasSubId(i))
                return i;
        }
        return -1;
    }
    int low = 0;
    int high = lastIndex;
    // The id at low stays smaller and the id at high greater than itemId. With ids 1, 3, 5, 9 and
    // itemId 5, middle 1 has id 3 and moves low to 1, then middle 2 matches.
    while (high - low > 1) {
        const int middle = (low + high) / 2;
        const qint64 middleId = m_Items.at(middle)->GetId();
        if (middleId == itemId) {
            if (subId == -1)
                return middle;
            for (int i = middle; i >= low && hasId(i); --i) {
                if (hasSubId(i))
                    return i;
            }
            for (int i = middle + 1; i <= high && hasId(i); ++i) {
                if (hasSubId(i))
                    return i;
            }
            return -1;
        }
        if (middleId < itemId)
            low = middle;
        else
            high = middle;
    }
    return -1;
}

CItem *ISimulation::FindItem(qint64 itemId, qint64 subId) const
{
    const int index = IndexOfItem(itemId, subId);
    return index < 0 ? nullptr : m_Items.at(index);
}

QVector<CItem *> ISimulation::GetItemList(qint64 itemType) const
{
    if (itemType == -1)
        return m_Items.ToVector();
    QVector<CItem *> items;
    for (CItem *item : m_Items) {
        if (item->GetItemType() == itemType)
            items.append(item);
    }
    return items;
}

// Finds the type 0 item and the cell that hold a point, trying the narrowest guess first: the
// cells next to the last hit, a wider window, the whole current zone, then the other zones in list
// order. cell brings in the previous index as a hint and returns the found one, or kNoCell
// together with nullptr.
CItem *ISimulation::LocatePointInZones(qint64 window, double x, double y, double z, CItem *currentZone,
                                       qint64 &cell, double time)
{
    const qint64 none = IZoneCellSearch::kNoCell;
    IZoneCellSearch *search = IZoneCellSearch::Current();
    // Each try overwrites cell, so the hint has to be saved first.
    const qint64 hint = cell;
    cell = none;
    if (!search)
        return nullptr;
    const DVector3D point{x, y, z};
    const auto tryRange = [&](CItem *zone, const qint64 lo[3], const qint64 hi[3]) {
        cell = search->FindCell(GetSimulationId(), *zone, point, lo, hi, time);
        return cell >= 0 && cell < none;
    };
    const auto tryWhole = [&](CItem *zone) {
        const IVector3D dims = zone->GetDimensions();
        const qint64 lo[3] = {0, 0, 0};
        const qint64 hi[3] = {std::max<qint64>(dims.i - 1, 0), std::max<qint64>(dims.j - 1, 0),
                              std::max<qint64>(dims.k - 1, 0)};
        return tryRange(zone, lo, hi);
    };
    const QVector<CItem *> zones = GetItemList(0);
    // The pointer is only compared here, so a zone that has left the list is not dereferenced.
    if (currentZone && zones.contains(currentZone)) {
        const IVector3D dims = currentZone->GetDimensions();
        const qint64 n[3] = {dims.i, dims.j, dims.k};
        if (n[0] > 0 && n[1] > 0 && n[2] > 0 && hint >= 0 && hint < none && hint < n[0] * n[1] * n[2]) {
            // The flat index runs fastest along the first axis: with dimensions 4, 3, 2 the hint
            // 17 becomes 17 % 4 = 1, 4 % 3 = 1 and 17 / 12 = 1.
            const qint64 ijk[3] = {hint % n[0], (hint / n[0]) % n[1], hint / (n[0] * n[1])};
            qint64 lo[3], hi[3];
            for (int axis = 0; axis < 3; ++axis) {
                lo[axis] = n[axis] == 1 ? 0 : ijk[axis];
                hi[axis] = n[axis] == 1 ? 0 : std::min(ijk[axis] + 1, n[axis] - 1);
            }
            if (tryRange(currentZone, lo, hi))
                return currentZone;
            for (int axis = 0; axis < 3; ++axis) {
                // With window 2, index 1 and 4 cells on the axis, the range is max(0, -1) = 0 to
                // min(4, 3) = 3. An axis with a single layer stays at 0.
                lo[axis] = n[axis] == 1 ? 0 : std::max<qint64>(0, ijk[axis] - window);
                hi[axis] = n[axis] == 1 ? 0 : std::min(ijk[axis] + window + 1, n[axis] - 1);
            }
            if (tryRange(currentZone, lo, hi))
                return currentZone;
        }
        if (tryWhole(currentZone))
            return currentZone;
    }
    for (CItem *zone : zones) {
        if (zone != currentZone && tryWhole(zone))
            return zone;
    }
    // A failed try may have left its own answer in cell.
    cell = none;
    return nullptr;
}

QVector<qint64> ISimulation::GetItemIdList(qint64 itemType) const
{
    QVector<qint64> ids;
    for (const CItem *item : GetItemList(itemType))
        ids.append(item->GetId());
    return ids;
}

QVector<QPoint> ISimulation::GetItemGridIds(qint64 itemType) const
{
    QVector<QPoint> pairs;
    for (const CItem *item : GetItemList(itemType))
        pairs.append(QPoint(int(item->GetId()), int(item->GetSubId())));
    return pairs;
}

// Passing -1 deletes every item. The loop runs backwards so that removals do not shift the indices
// still to come, and the ids are forgotten in one go at the end.
void ISimulation::DeleteItemsOfType(qint64 itemType)
{
    QVector<qint64> deletedIds;
    for (int i = m_Items.size() - 1; i >= 0; --i) {
        if (itemType != -1 && m_Items.at(i)->GetItemType() != itemType)
            continue;
        deletedIds.append(m_Items.at(i)->GetId());
        delete TakeItemAt(i);
    }
    ForgetIds(std::move(deletedIds));
}

// Does nothing when no item matches. While DeleteItems runs, m_pDeletedIds points to its
// collecting list and the id is only noted there; otherwise links to it are dropped at once.
void ISimulation::DeleteItem(qint64 itemId, qint64 subId)
{
    const int index = IndexOfItem(itemId, subId);
    if (index < 0)
        return;
    delete TakeItemAt(index);
    if (m_pDeletedIds) {
        m_pDeletedIds->append(itemId);
        return;
    }
    ForgetDeletedIds({itemId});
}

// Deletes a batch with one shared clean-up of links: m_pDeletedIds makes each DeleteItem call hand
// over its id instead of running ForgetDeletedIds itself.
void ISimulation::DeleteItems(const QVector<QPair<qint64, qint64>> &items)
{
    QVector<qint64> deletedIds;
    deletedIds.reserve(items.size());
    m_pDeletedIds = &deletedIds;
    for (int i = items.size() - 1; i >= 0; --i)
        DeleteItem(items.at(i).first, items.at(i).second);
    // The pointer refers to a local vector, so it has to be cleared before the method returns, or
    // a later DeleteItem would write to a dead list.
    m_pDeletedIds = nullptr;
    std::reverse(deletedIds.begin(), deletedIds.end());
    ForgetDeletedIds(deletedIds);
}

// Filters out ids that some item still has, so it must run after the deletion. If 7 exists with
// sub ids 0 and 1 and only one is deleted, FindItem(7, -1) still succeeds and links to 7 are kept.
void ISimulation::ForgetDeletedIds(const QVector<qint64> &itemIds)
{
    QVector<qint64> gone;
    gone.reserve(itemIds.size());
    for (const qint64 id : itemIds) {
        if (!FindItem(id, -1))
            gone.append(id);
    }
    ForgetIds(std::move(gone));
}

void ISimulation::ForgetIds(QVector<qint64> itemIds)
{
    if (itemIds.isEmpty())
        return;
    // Sorted once, so that each item looks its own few links up among them
    // instead of being asked about every id.
    if (!std::is_sorted(itemIds.begin(), itemIds.end()))
        std::sort(itemIds.begin(), itemIds.end());
    itemIds.erase(std::unique(itemIds.begin(), itemIds.end()), itemIds.end());
    for (CItem *item : m_Items.ToVector())
        item->ForgetItems(itemIds);
}

// Returns the id of the first matching item, or -1. The id read from the identity is shifted by
// m_nIdOffset before the lookup: a stored 12 with an offset of 100 is searched as 112.
qint64 ISimulation::FindItemByIdentity(const QByteArray &identity) const
{
    // An identity begins with its item's id: only the items of that id,
    // found by halving, are asked.
    CByteArrayReadStream reader(identity);
    qint64 id = 0;
    reader.Stream() >> id;
    if (reader.Stream().status() != QDataStream::Ok)
        return -1;
    int index = IndexOfItem(id + m_nIdOffset, -1);
    if (index < 0)
        return -1;
    // IndexOfItem may land anywhere in a run of equal ids, so step back to its start before asking
    // each item.
    while (index > 0 && m_Items.at(index - 1)->GetId() == id + m_nIdOffset)
        --index;
    for (; index < m_Items.size() && m_Items.at(index)->GetId() == id + m_nIdOffset; ++index) {
        if (m_Items.at(index)->MatchesIdentity(identity, m_nIdOffset))
            return m_Items.at(index)->GetId();
    }
    return -1;
}

// Copies an item and, depth first, its children, on a stack of its own: a
// chain of nested items may be far deeper than the call stack allows.
// Sources already copied in this duplication are skipped, so a child list
// that loops back (damaged data) still ends.
qint64 ISimulation::DuplicateItem(qint64 itemId, bool keepParent)
{
    // One copied item whose children are still being worked through: childIds holds the ids of the
    // source's children and next the position of the one to copy next.
    struct SFrame
    {
        CItem *source;
        CItem *copy;
        QVector<qint64> childIds;
        int next;
    };
    QSet<qint64> visited;
    QVector<SFrame> stack;
    // Makes the copy of one item, without its children; false when none is made.
    auto begin = [&](qint64 sourceId, bool keepItsParent) {
        CItem *source = FindItem(sourceId, -1);
        if (!source || visited.contains(sourceId))
            return false;
        // Marked before creation, so a source whose copy fails is not tried again. A child listed
        // under two parents is copied only for the first one reached.
        visited.insert(sourceId);
        const qint64 newId = NextItemId();
        if (newId == -1 || CreateItem(source->GetItemType(), source->GetAuxValue(), false, -1, newId, 0) == -1)
            return false;
        CItem *copy = FindItem(newId, -1);
        if (!copy)
            return false;
        copy->Assign(*source);
        copy->SetId(newId);
        copy->UpdateGridFileNames();
        // Only the root may keep its parent; nested copies are detached here and attached to their
        // copied parent once their own frame is finished.
        if (!keepItsParent) {
            copy->SetParentId(-1, false);
        } else if (CItem *parent = FindItem(copy->GetParentId(), -1)) {
            parent->AddChild(newId, false);
        }
        // These ids still name the original children. They become the frame's work list and are
        // cleared from the copy, which receives the ids of the copied children later.
        const QVector<qint64> childIds = copy->GetChildIds(-1, false);
        copy->ClearChildren(true);
        stack.append({source, copy, childIds, 0});
        return true;
    };
    if (!begin(itemId, keepParent))
        return -1;
    qint64 copyId = -1;
    while (!stack.isEmpty()) {
        SFrame &top = stack.last();
        if (top.next < top.childIds.size()) {
            // begin may append to stack and move its storage, so top must not be used after this
            // call. A child that cannot be copied is left out and the loop goes on.
            begin(top.childIds.at(top.next++), false);
            continue;
        }
        CItem *source = top.source;
        CItem *copy = top.copy;
        stack.removeLast();
        // The copied children are attached by now, so the selectables are created for the complete
        // item before its display records are restored.
        copy->CreateSelectables(-1);
        for (qint64 viewId : CSimulationManager::Instance()->GetViewIds(m_nSimulationId))
            copy->RestoreDisplayRecord(source->SaveDisplayRecord(viewId), viewId, 1.7);
        // The root's frame is removed last, so copyId ends as the root copy's id. For A with
        // children B and C the copies finish in the order B, C, A.
        copyId = copy->GetId();
        if (!stack.isEmpty())
            stack.last().copy->AddChild(copyId, false);
    }
    return copyId;
}

// Keeps the order and any repeats but drops ids without an item, so the result cannot be matched
// to itemIds by index.
QVector<CItem *> ISimulation::FindItems(const QVector<qint64> &itemIds) const
{
    QVector<CItem *> items;
    for (qint64 id : itemIds) {
        if (CItem *item = FindItem(id, -1))
            items.append(item);
    }
    return items;
}

void ISimulation::SetItemsName(const QVector<qint64> &itemIds, int nameIndex, const QString &name)
{
    for (CItem *item : FindItems(itemIds))
        item->SetName(name, nameIndex);
}

void ISimulation::SetItemsBool(const QVector<qint64> &itemIds, const QString &key, bool value,
                               bool defaultValue)
{
    for (CItem *item : FindItems(itemIds))
        item->SetBool(key, value, defaultValue);
}

void ISimulation::SetItemsInt(const QVector<qint64> &itemIds, const QString &key, qint64 value,
                              qint64 defaultValue)
{
    for (CItem *item : FindItems(itemIds))
        item->SetInt(key, value, defaultValue);
}

void ISimulation::SetItemsDouble(const QVector<qint64> &itemIds, const QString &key, double value,
                                 double defaultValue)
{
    for (CItem *item : FindItems(itemIds))
        item->SetDouble(key, value, defaultValue);
}

void ISimulation::SetItemsString(const QVector<qint64> &itemIds, const QString &key,
                                 const QString &value, const QString &defaultValue)
{
    for (CItem *item : FindItems(itemIds))
        item->SetString(key, value, defaultValue);
}

QString ISimulation::GetItemsName(const QVector<qint64> &itemIds, int nameIndex) const
{
    QString name;
    const Agreement agreement = CommonValue(
        FindItems(itemIds), [nameIndex](const CItem *item) { return item->GetName(nameIndex); },
        Same<QString>, name);
    if (agreement == Agreement::Mixed)
        return QStringLiteral("-Multiple-");
    return agreement == Agreement::Common ? name : QString();
}

QString ISimulation::GetItemsString(const QVector<qint64> &itemIds, const QString &key,
                                    const QString &defaultValue, const QString &mixedText) const
{
    QString value;
    const Agreement agreement = CommonValue(
        FindItems(itemIds),
        [&](const CItem *item) { return item->GetString(key, defaultValue); }, Same<QString>,
        value);
    if (agreement == Agreement::Mixed)
        return mixedText;
    return agreement == Agreement::Common ? value : defaultValue;
}

// Values 3, 3, 5 give mixedValue, 3, 3 give 3, and no item gives defaultValue. A mix can be told
// from a shared value only if no item holds mixedValue itself.
qint64 ISimulation::GetItemsInt(const QVector<qint64> &itemIds, const QString &key,
                                qint64 defaultValue, qint64 mixedValue) const
{
    qint64 value = 0;
    const Agreement agreement = CommonValue(
        FindItems(itemIds), [&](const CItem *item) { return item->GetInt(key, defaultValue); },
        Same<qint64>, value);
    if (agreement == Agreement::Mixed)
        return mixedValue;
    return agreement == Agreement::Common ? value : defaultValue;
}

double ISimulation::GetItemsDouble(const QVector<qint64> &itemIds, const QString &key,
                                   double defaultValue, double mixedValue) const
{
    double value = 0.0;
    // A NaN equals nothing, so it makes the answer mixed.
    const Agreement agreement = CommonValue(
        FindItems(itemIds), [&](const CItem *item) { return item->GetDouble(key, defaultValue); },
        Same<double>, value);
    if (agreement == Agreement::Mixed)
        return mixedValue;
    return agreement == Agreement::Common ? value : defaultValue;
}

DVector3D ISimulation::GetItemsVector(const QVector<qint64> &itemIds, const QString &key,
                                      const DVector3D &defaultValue,
                                      const DVector3D &mixedValue) const
{
    DVector3D value;
    const Agreement agreement = CommonValue(
        FindItems(itemIds),
        [&](const CItem *item) { return item->GetDVector3D(key, defaultValue); },
        [](const DVector3D &a, const DVector3D &b) { return a.Equals(b); }, value);
    if (agreement == Agreement::Mixed)
        return mixedValue;
    return agreement == Agreement::Common ? value : defaultValue;
}

// Folds the items into three states with the same numbers as Qt::CheckState: 0 when all are false,
// 1 when they differ, 2 when all are true. Without an item the default decides between 0 and 2.
int ISimulation::GetItemsBool(const QVector<qint64> &itemIds, const QString &key,
                              bool defaultValue) const
{
    bool value = false;
    const Agreement agreement = CommonValue(
        FindItems(itemIds), [&](const CItem *item) { return item->GetBool(key, defaultValue); },
        Same<bool>, value);
    if (agreement == Agreement::Mixed)
        return 1;
    if (agreement == Agreement::NoItem)
        value = defaultValue;
    return value ? 2 : 0;
}

// With sourceViewId -1 the items create their selectables themselves; otherwise those in the view
// are removed, the source view's are cloned into it and the items update their hierarchy.
void ISimulation::UpdateViewSelectables(qint64 viewId, qint64 sourceViewId)
{
    if (viewId == -1) {
        for (qint64 id : CSimulationManager::Instance()->GetViewIds(m_nSimulationId)) {
            if (id != -1)
                UpdateViewSelectables(id, sourceViewId);
        }
        return;
    }
    if (sourceViewId != -1) {
        ISelectableRegistry *selectables = ISelectableRegistry::Instance();
        const QVector<qint64> serials = ISelectableRegistry::GetSerials(
            selectables->GetSelectablesByMask(viewId, m_nSimulationId, -1, false));
        // Each serial is looked up afresh, so a selectable that went away with an earlier removal
        // is skipped.
        for (qint64 serial : serials) {
            if (ISelectable *selectable = selectables->FindSelectable(viewId, m_nSimulationId, serial))
                selectables->RemoveSelectable(selectable, true);
        }
        const QVector<ISelectable *> sources =
            selectables->GetSelectablesByMask(sourceViewId, m_nSimulationId, -1, false);
        for (ISelectable *selectable : sources)
            selectable->Clone(viewId, selectable->GetItemId());
    }
    for (CItem *item : m_Items.ToVector()) {
        if (sourceViewId == -1)
            item->CreateSelectables(viewId);
        else
            item->UpdateSelectableHierarchy(viewId);
    }
}

QVector<qint64> ISimulation::GetExtraSelectableIds(qint64) const
{
    return QVector<qint64>();
}

void ISimulation::ApplyItemDimensionality(ISelectable *selectable) const
{
    const CItem *item = FindItem(selectable->GetItemId(), -1);
    const bool flat = item && item->GetBool(QStringLiteral("Is2D"), false);
    selectable->SetDisplayType(flat ? 1 : 2, false);
}

// True when an ancestor at any distance is in ids, even if those in between are not. The item's
// own id does not count, and the walk ends at the first parent id without an item.
bool ISimulation::IsCoveredByAncestor(const CItem *item, const QSet<qint64> &ids) const
{
    // The walk keeps the ids it met, so a parent chain that loops (damaged
    // data) ends.
    QSet<qint64> met{item->GetId()};
    for (qint64 parentId = item->GetParentId();;) {
        const CItem *parent = FindItem(parentId, -1);
        if (!parent || met.contains(parentId))
            return false;
        if (ids.contains(parentId))
            return true;
        met.insert(parentId);
        parentId = parent->GetParentId();
    }
}

// Keeps the first occurrence of each id that has an item and no ancestor in given. Prepending
// reverses the order, which GetTopmostItemIds relies on.
QVector<qint64> ISimulation::TopmostPass(const QVector<qint64> &itemIds,
                                         const QSet<qint64> &given) const
{
    QVector<qint64> result;
    QSet<qint64> taken;
    for (qint64 id : itemIds) {
        if (taken.contains(id))
            continue;
        taken.insert(id);
        const CItem *item = FindItem(id, -1);
        if (item && !IsCoveredByAncestor(item, given))
            result.prepend(id);
    }
    return result;
}

// The second pass turns the order back. With 5 a child of 3, the list 3, 5, 7 becomes 7, 3 and
// then 3, 7.
QVector<qint64> ISimulation::GetTopmostItemIds(const QVector<qint64> &itemIds) const
{
    const QVector<qint64> reversed = TopmostPass(itemIds, QSet<qint64>(itemIds.begin(), itemIds.end()));
    return TopmostPass(reversed, QSet<qint64>(reversed.begin(), reversed.end()));
}

QVector<qint64> ISimulation::GetItemIdsOfSelectableList(const QVector<ISelectable *> &selectables) const
{
    QVector<qint64> ids;
    for (const ISelectable *selectable : selectables) {
        if (!ids.contains(selectable->GetItemId()))
            ids.append(selectable->GetItemId());
    }
    return GetTopmostItemIds(ids);
}

// A selected item below another selected one gets no GridChanged call of its own. The views are
// redrawn once at the end, even for an empty selection.
void ISimulation::TransformItems(const QVector<ISelectable *> &selection, const STransformMatrix &transform,
                                 bool compose)
{
    for (qint64 itemId : GetItemIdsOfSelectableList(selection)) {
        if (CItem *item = FindItem(itemId, -1))
            item->GridChanged(transform, compose);
    }
    RedrawAllViews();
}

QVector<qint64> ISimulation::GetItemIdsOfSelectables(const QVector<qint64> &serials,
                                                     qint64 viewId) const
{
    QVector<qint64> ids;
    for (qint64 serial : serials) {
        if (const ISelectable *selectable =
                ISelectableRegistry::Instance()->FindSelectable(viewId, m_nSimulationId, serial))
            ids.append(selectable->GetItemId());
    }
    return ids;
}

// Items without a main selectable in the view add nothing, so the serials do not line up with
// itemIds by position.
QVector<qint64> ISimulation::GetMainSelectableIds(const QVector<qint64> &itemIds,
                                                  qint64 viewId) const
{
    QVector<qint64> serials;
    for (const CItem *item : FindItems(itemIds)) {
        if (const ISelectable *selectable = item->GetMainSelectable(viewId))
            serials.append(selectable->GetSerial());
    }
    return serials;
}

// Takes ownership of item in both outcomes: an invalid id deletes it and returns -1, so the caller
// must not touch it afterwards. index is only a wish that InsertionIndex may override.
qint64 ISimulation::AdoptItem(CItem *item, int index, qint64 itemId, qint64 subId,
                              bool createSelectables)
{
    if (!CItem::IsValidId(itemId)) {
        delete item;
        return -1;
    }
    item->SetId(itemId);
    item->SetSubId(subId);
    item->SetSimulationId(m_nSimulationId);
    PutItem(item, InsertionIndex(itemId, index));
    if (createSelectables)
        item->CreateSelectables(-1);
    return itemId;
}

// The requested position when an item with this id may stand there without
// breaking the ascending order, else the place after every item whose id is
// not greater.
int ISimulation::InsertionIndex(qint64 itemId, int requested) const
{
    const int count = m_Items.size();
    // With ids 1, 3, 3, 7 and itemId 5, position 3 fits and is kept, while position 0 is refused
    // and the halving also gives 3. A negative position asks for the computed place.
    if (requested >= 0 && requested <= count) {
        const bool afterPrevious = requested == 0 || m_Items.at(requested - 1)->GetId() <= itemId;
        const bool beforeNext = requested == count || m_Items.at(requested)->GetId() >= itemId;
        if (afterPrevious && beforeNext)
            return requested;
    }
    // Most items come after the last (a load, a redo); else the ids ascend
    // and the first item with a greater id is found by halving.
    if (count == 0 || m_Items.at(count - 1)->GetId() <= itemId)
        return count;
    const auto after = std::upper_bound(m_Items.cbegin(), m_Items.cend(), itemId,
                                        [](qint64 id, const CItem *item) { return id < item->GetId(); });
    return int(after - m_Items.cbegin());
}

// Hands ownership to the caller. The count is lowered by the item's current type, so that must
// still be the type PutItem counted.
CItem *ISimulation::TakeItemAt(int index)
{
    CItem *item = m_Items.takeAt(index);
    if (item)
        --m_TypeCounts[item->GetItemType()];
    return item;
}

// Does not check the order: an index that breaks the ascending ids would make IndexOfItem miss
// items.
void ISimulation::PutItem(CItem *item, int index)
{
    m_Items.insert(index, item);
    ++m_TypeCounts[item->GetItemType()];
}

// Rebuilds the counts from the list itself, for changes that did not go through PutItem and
// TakeItemAt.
void ISimulation::RecountItemTypes()
{
    m_TypeCounts.clear();
    for (const CItem *item : m_Items)
        ++m_TypeCounts[item->GetItemType()];
}
