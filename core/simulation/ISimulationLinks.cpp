/*
 * Groups items of one type that share a composite grid key and keeps the data of the linked ones
 * equal. LinkItems first lets CheckLinks compare the data, asks the user which side wins if they
 * differ, has UnifyLinkedItems copy it over, and only then sets the link flags. The relink methods
 * send already linked items through the same path and unlink them when the user declines.
 */
#include "core/simulation/ISimulation.h"

#include "core/items/CItem.h"
#include "core/items/ISelectable.h"
#include "core/items/ISelectableRegistry.h"
#include "core/simulation/ISimulationText.h"
#include "foundation/IPromptService.h"

namespace
{
const QString kLinkedItemIcon = QStringLiteral(":/Icons/linked_item.png");
} // namespace

using ISimulationText::Translate;

QVector<CItem *> ISimulation::FindItemsWithGridKey(qint64 itemType, const QByteArray &key) const
{
    QVector<CItem *> items;
    // Without this test all items of the type that have no key would match each other.
    if (key.isEmpty())
        return items;
    for (CItem *item : m_Items) {
        if (item->GetItemType() == itemType && item->GetGridKey() == key)
            items.append(item);
    }
    return items;
}

QVector<CItem *> ISimulation::GetLinkedItemsByKey(qint64 itemId) const
{
    CItem *item = FindItem(itemId, -1);
    if (!item)
        return QVector<CItem *>();
    const QByteArray key = item->GetGridKey();
    if (key.isEmpty())
        return QVector<CItem *>{item};
    return FindItemsWithGridKey(item->GetItemType(), key);
}

QVector<CItem *> ISimulation::FindItemsWithCompositeKey(qint64 itemType, const QByteArray &key,
                                                        bool onlyLinked) const
{
    QVector<CItem *> items;
    if (key.isEmpty())
        return items;
    for (CItem *item : m_Items) {
        if (item->GetItemType() == itemType && (!onlyLinked || item->IsLinked()) &&
            item->GetCompositeGridKey() == key)
            items.append(item);
    }
    return items;
}

// Returns the item alone when it has no key, or when only linked items are wanted and it is not
// linked itself. An empty result means that the id has no item.
QVector<CItem *> ISimulation::GetLinkedItems(qint64 itemId, bool onlyLinked) const
{
    CItem *item = FindItem(itemId, -1);
    if (!item)
        return QVector<CItem *>();
    if (onlyLinked && !item->IsLinked())
        return QVector<CItem *>{item};
    const QByteArray key = item->GetCompositeGridKey();
    if (key.isEmpty())
        return QVector<CItem *>{item};
    return FindItemsWithCompositeKey(item->GetItemType(), key, onlyLinked);
}

// Every item of the item's type with its composite grid key, the item
// included; none when the item has no key.
QVector<CItem *> ISimulation::GetOccurrences(CItem *item) const
{
    return FindItemsWithCompositeKey(item->GetItemType(), item->GetCompositeGridKey(), false);
}

// Compares each given item with the linked or also given items of its group; other unlinked
// occurrences may differ freely. Groups of one and items with empty unify data pass.
bool ISimulation::CheckLinks(const QVector<qint64> &itemIds) const
{
    const QVector<CItem *> given = FindItems(itemIds);
    for (CItem *item : given) {
        const QVector<CItem *> occurrences = GetOccurrences(item);
        if (occurrences.size() < 2)
            continue;
        const QByteArray data = item->GetUnifyData();
        if (data.isEmpty())
            continue;
        for (CItem *other : occurrences) {
            if (other == item || (!other->IsLinked() && !given.contains(other)))
                continue;
            if (other->GetUnifyData() != data)
                return false;
        }
    }
    return true;
}

bool ISimulation::LinkItems(const QVector<qint64> &itemIds, bool link)
{
    if (link && !CheckLinks(itemIds)) {
        const CItem *first = itemIds.isEmpty() ? nullptr : FindItem(itemIds.first(), -1);
        const int choice = IPromptService::Instance().ChooseOption(
            nullptr, Translate("Link Items: %1").arg(first ? first->GetName(0) : QString()),
            kLinkedItemIcon,
            Translate("The data between the linked items must match. What would you like to do?"),
            {Translate("Cancel link"), Translate("Unify items to group"),
             Translate("Unify group to items")});
        // Options 1 and 2 choose the direction; any other answer leaves data and flags as they
        // were. Unlinking does not ask.
        if (choice != 1 && choice != 2)
            return false;
        UnifyLinkedItems(itemIds, choice == 1);
    }
    // The flags change only after the data are unified, because UnifyLinkedItems uses the old
    // flags to tell the group from the newcomers.
    for (CItem *item : FindItems(itemIds))
        item->SetIsLinked(link);
    return true;
}

void ISimulation::UnifyLinkedItems(const QVector<qint64> &itemIds, bool itemsToGroup)
{
    const QVector<CItem *> given = FindItems(itemIds);
    // Linked items of the set belong to a group whose data already agree and
    // are skipped, unless every item of the set is linked: a relink of a
    // group that disagrees unifies the group within itself.
    bool relink = true;
    for (const CItem *item : given)
        relink = relink && item->IsLinked();
    QVector<CItem *> handled;
    for (CItem *item : given) {
        // Skipping handled items stops a second given item of the same group from becoming a
        // source and overwriting the first one's data.
        if (handled.contains(item) || (item->IsLinked() && !relink))
            continue;
        const QVector<CItem *> occurrences = GetOccurrences(item);
        if (occurrences.size() < 2)
            continue;
        // Say 4 and 9 are linked and 12 is given unlinked. With itemsToGroup the first linked
        // occurrence, 4, is the source and 12 takes its data; otherwise 12 is the source for 4 and
        // 9.
        CItem *source = item;
        if (itemsToGroup) {
            for (CItem *occurrence : occurrences) {
                if (occurrence->IsLinked()) {
                    source = occurrence;
                    break;
                }
            }
        }
        const QByteArray data = source->GetUnifyData();
        if (data.isEmpty())
            continue;
        for (CItem *occurrence : occurrences) {
            if (!occurrence->IsLinked() && !given.contains(occurrence))
                continue;
            handled.append(occurrence);
            if (occurrence != source && occurrence->GetUnifyData() != data)
                TakeUnifyData(occurrence, source);
        }
    }
}

void ISimulation::PropagateToLinkedItems(qint64 itemId)
{
    const QVector<CItem *> occurrences = GetLinkedItems(itemId, false);
    if (occurrences.size() < 2)
        return;
    // Two or more occurrences mean that GetLinkedItems found the item, so this lookup succeeds as
    // well.
    const CItem *item = FindItem(itemId, -1);
    const QByteArray data = item->GetUnifyData();
    if (data.isEmpty())
        return;
    for (CItem *occurrence : occurrences) {
        if (occurrence != item && occurrence->GetUnifyData() != data)
            TakeUnifyData(occurrence, item);
    }
}

void ISimulation::TakeUnifyData(CItem *target, const CItem *source)
{
    target->UnifyFrom(source);
    target->CreateSelectables(-1);
    // Queried after CreateSelectables, so that the drawables of the current selectables are
    // invalidated.
    for (ISelectable *selectable : ISelectableRegistry::Instance()->GetItemSelectables(
             -1, m_nSimulationId, target->GetId(), -1))
        selectable->InvalidateDrawables();
}

// Passes on only linked ids, so UnifyLinkedItems treats the set as a relink if the data differ. If
// the user cancels, the items lose their link instead of staying linked with unequal data.
void ISimulation::RelinkItems(const QVector<qint64> &itemIds)
{
    QVector<qint64> linkedIds;
    for (qint64 id : itemIds) {
        const CItem *item = FindItem(id, -1);
        if (item && item->IsLinked())
            linkedIds.append(id);
    }
    if (LinkItems(linkedIds, true))
        return;
    for (CItem *item : FindItems(linkedIds))
        item->SetIsLinked(false);
}

// Marks whole groups as handled, so that each is checked, and the user asked, at most once. An
// unlinked item comes back as a group of one and is passed over.
void ISimulation::RelinkAllItems()
{
    QSet<const CItem *> handled;
    for (CItem *item : m_Items.ToVector()) {
        if (handled.contains(item))
            continue;
        const QVector<CItem *> group = GetLinkedItems(item->GetId(), true);
        QVector<qint64> groupIds;
        for (const CItem *member : group) {
            handled.insert(member);
            groupIds.append(member->GetId());
        }
        if (group.size() > 1)
            RelinkItems(groupIds);
    }
}
