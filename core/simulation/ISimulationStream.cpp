#include "core/simulation/ISimulation.h"

#include "core/items/CItem.h"
#include "core/simulation/CDisplayRevision.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/CStateSaveScope.h"
#include "core/simulation/CTypedEditRun.h"
#include "core/simulation/IAnnotation.h"
#include "core/simulation/ISimulationText.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"
#include "foundation/pack/CInlineByteArray.h"
#include "foundation/pack/RefuseOnBadAlloc.h"

#include <QDataStream>
#include <QIODevice>

#include <algorithm>

namespace
{
// The smallest item record: four 64-bit numbers and an empty byte array.
constexpr qint64 kMinItemRecordBytes = 4 * 8 + 4;
// Beyond the size the last save suggests, and the most reserved up front.
constexpr qint64 kSaveSlack = 1024;
constexpr qint64 kMaxSaveReserve = qint64(1) << 30;

// A guess well above the size is not kept in the undo lists.
void DropLargeReserve(QByteArray &bytes)
{
    if (bytes.capacity() - bytes.size() > bytes.size() / 8 + kSaveSlack)
        bytes.squeeze();
}
} // namespace

using ISimulationText::Translate;

qint64 ISimulation::EstimateSaveBytes() const
{
    const qint64 lastItems = m_nLastSaveItems.load(std::memory_order_relaxed);
    const qint64 itemBytes = lastItems > 0 ? m_nLastItemBytes.load(std::memory_order_relaxed) / lastItems : 0;
    const qint64 estimate = m_nLastPackBytes.load(std::memory_order_relaxed) + itemBytes * m_Items.size() + kSaveSlack;
    return qMin(estimate, kMaxSaveReserve);
}

QByteArray ISimulation::Save() const
{
    // Sized after the last save, so that the stream seldom grows the array.
    QByteArray bytes;
    bytes.reserve(int(EstimateSaveBytes()));
    QDataStream out(&bytes, QIODevice::WriteOnly);
    WriteContents(out);
    DropLargeReserve(bytes);
    return bytes;
}

void ISimulation::WriteContents(QDataStream &out) const
{
    QIODevice *device = out.device();
    const qint64 start = device->pos();
    CDataPack::WriteRecord(out);
    const qint64 items = m_Items.size();
    out << items;
    const qint64 packBytes = device->pos() - start;
    for (const CItem *item : m_Items) {
        out << item->GetId() << item->GetSubId() << item->GetItemType() << item->GetAuxValue();
        // What out << item->Save() writes, with no array per item.
        CInlineByteArray record(out);
        item->WriteContents(out);
    }
    m_nLastPackBytes.store(packBytes, std::memory_order_relaxed);
    // Without items the last size per item stays the guess.
    if (items > 0) {
        m_nLastItemBytes.store(device->pos() - start - packBytes, std::memory_order_relaxed);
        m_nLastSaveItems.store(items, std::memory_order_relaxed);
    }
}

bool ISimulation::ReadStream(const QByteArray &bytes, QByteArray &packBytes,
                             QVector<SItemRecord> &records)
{
    return RefuseOnBadAlloc([&] {
        CByteArrayReadStream stream(bytes);
        CCheckedStreamReader in(stream.Stream());
        qint64 count = 0;
        if (!in.ReadByteArrayView(packBytes) || !in.ReadCount64(count, kMinItemRecordBytes))
            return false;
        records.reserve(int(count));
        for (qint64 i = 0; i < count; ++i) {
            SItemRecord record;
            if (!in.Read(record.itemId) || !in.Read(record.subId) || !in.Read(record.itemType) ||
                !in.Read(record.auxValue) || !in.ReadByteArrayView(record.bytes) ||
                !CItem::IsValidId(record.itemId))
                return false;
            records.append(record);
        }
        return true;
    });
}

bool ISimulation::Load(const QByteArray &bytes, double version)
{
    // The items read may come back of other types, on every way out.
    struct SRecount
    {
        ISimulation &simulation;
        ~SRecount() { simulation.RecountItemTypes(); }
    } recount{*this};
    QByteArray packBytes;
    QVector<SItemRecord> records;
    if (!ReadStream(bytes, packBytes, records))
        return false;
    const bool merging = m_nMode != 0;
    if (!merging) {
        CDataPack probe;
        if (!probe.Load(packBytes, version))
            return false;
    }

    // The items there before, in their order: a record that fails puts back
    // exactly this list.
    const QVector<CItem *> original = m_Items.ToVector();
    QVector<QPair<qint64, qint64>> before;
    before.reserve(original.size());
    for (const CItem *item : original)
        before.append(qMakePair(item->GetId(), item->GetSubId()));

    // What each item there before held when a record reloaded it lies in
    // one array, one record after another, rather than in an array
    // per item. An item the stream made has nothing to put back.
    struct SReloaded
    {
        CItem *item;
        int start;
        int length;
    };
    QVector<SReloaded> reloaded;
    QByteArray reloadedBytes;
    QDataStream reloadedOut(&reloadedBytes, QIODevice::WriteOnly);
    // The items the stream made that still stand; with no items before,
    // every item is one, and the set stays empty.
    QSet<const CItem *> created;
    const auto isCreated = [&](const CItem *item) { return original.isEmpty() || created.contains(item); };
    // Items there before that a record of another kind replaced.
    QVector<CItem *> displaced;
    // Every item that was not there before goes; the list is the one before,
    // and each reloaded item takes back what it held. No item that a record
    // deleted is reached.
    auto rollBack = [&]() {
        const QSet<const CItem *> kept(original.cbegin(), original.cend());
        for (CItem *item : m_Items) {
            if (!kept.contains(item))
                delete item;
        }
        TGapVector<CItem *> items;
        items.reserve(original.size());
        for (CItem *item : original)
            items.append(item);
        m_Items = std::move(items);
        // From the last back, so that an item reloaded twice ends as it was
        // first saved.
        for (int i = reloaded.size() - 1; i >= 0; --i) {
            const SReloaded &entry = reloaded.at(i);
            entry.item->Load(QByteArray::fromRawData(reloadedBytes.constData() + entry.start, entry.length), -1.0);
        }
        return false;
    };

    // Only items there before can be missing from the stream.
    QSet<QPair<qint64, qint64>> read;
    if (!before.isEmpty())
        read.reserve(records.size());
    // False when a record fails; everything is then put back.
    auto loadRecords = [&]() {
        // Room for every record as a new item, so the list does not grow by steps.
        m_Items.reserve(m_Items.size() + records.size());
        if (!before.isEmpty())
            reloadedBytes.reserve(int(EstimateSaveBytes()));
        for (const SItemRecord &record : records) {
            // A merge whose shifted ids pass the last valid id is refused.
            const qint64 itemId = CItem::OffsetId(record.itemId, m_nIdOffset);
            if (itemId == -1)
                return false;
            CItem *item = FindItem(itemId, record.subId);
            if (item && (item->GetItemType() != record.itemType ||
                         item->GetAuxValue() != record.auxValue)) {
                // Another kind of item under the same ids: the stream's replaces it.
                TakeItemAt(IndexOfItem(itemId, record.subId));
                if (isCreated(item)) {
                    created.remove(item);
                    delete item;
                } else {
                    displaced.append(item);
                }
                item = nullptr;
            }
            if (item) {
                if (!isCreated(item)) {
                    // As item->Save() gives it.
                    const int start = reloadedBytes.size();
                    item->WriteContents(reloadedOut);
                    reloaded.append(SReloaded{item, start, reloadedBytes.size() - start});
                }
            } else {
                if (CreateItem(record.itemType, record.auxValue, false, -1, itemId, record.subId) == -1)
                    continue;
                item = FindItem(itemId, record.subId);
                if (!item)
                    continue;
                if (!original.isEmpty())
                    created.insert(item);
            }
            if (!item->Load(record.bytes, version))
                return false;
            item->OffsetIds(m_nIdOffset);
            // Bytes that name other ids than their record would break the order.
            if (item->GetId() != itemId || item->GetSubId() != record.subId)
                return false;
            item->SetSimulationId(m_nSimulationId);
            item->UpdateGridFileNames();
            if (!before.isEmpty())
                read.insert(qMakePair(itemId, record.subId));
        }
        return true;
    };
    if (!RefuseOnBadAlloc(loadRecords))
        return rollBack();

    if (!merging)
        CDataPack::Load(packBytes, version);
    qDeleteAll(displaced);
    // From the last item back, so that no deletion moves the items after
    // it; the remaining items forget the ids in the items' order.
    QVector<QPair<qint64, qint64>> unread;
    unread.reserve(before.size());
    for (const auto &pair : before) {
        if (pair.first > m_nIdOffset && !read.contains(pair))
            unread.append(pair);
    }
    DeleteItems(unread);
    return true;
}

QByteArray ISimulation::SaveUndoState() const
{
    const CStateSaveScope save;
    const QVector<qint64> viewIds = CSimulationManager::Instance()->GetViewIds(m_nSimulationId);
    QVector<QByteArray> displays;
    displays.reserve(viewIds.size());
    // Each array, the view list and its ids, each with its 32-bit length.
    const QByteArray items = UndoIncludesData() ? QByteArray() : SaveUndoItemState();
    qint64 size = 4 + (UndoIncludesData() ? EstimateSaveBytes() : items.size()) + 4 + 8 * viewIds.size();
    QVector<QByteArray> legends;
    legends.reserve(viewIds.size());
    for (qint64 viewId : viewIds) {
        displays.append(SaveDisplayState(viewId));
        const IAnnotation *legend = m_ColormapAnnotations.value(viewId, nullptr);
        legends.append(legend ? legend->SaveRecord() : QByteArray());
        size += 8 + displays.last().size() + legends.last().size();
    }
    QByteArray bytes;
    bytes.reserve(int(qMin(size, kMaxSaveReserve)));
    QDataStream out(&bytes, QIODevice::WriteOnly);
    if (UndoIncludesData()) {
        // What out << Save() writes, with no array of its own to copy.
        CInlineByteArray record(out);
        WriteContents(out);
    } else {
        out << items;
    }
    out << viewIds;
    for (const QByteArray &display : displays)
        out << display;
    for (const QByteArray &legend : legends)
        out << legend;
    DropLargeReserve(bytes);
    return bytes;
}

bool ISimulation::ReadUndoState(const QByteArray &bytes, SUndoState &state) const
{
    return RefuseOnBadAlloc([&] {
        CByteArrayReadStream stream(bytes);
        CCheckedStreamReader in(stream.Stream());
        if (!in.ReadByteArrayView(state.data))
            return false;
        if (!in.ReadVector(state.viewIds, 8))
            return false;
        state.displays.resize(state.viewIds.size());
        for (QByteArray &display : state.displays) {
            if (!in.ReadByteArray(display))
                return false;
        }
        state.legends.resize(state.viewIds.size());
        for (QByteArray &legend : state.legends) {
            if (!in.ReadByteArray(legend))
                return false;
        }
        return true;
    });
}

bool ISimulation::ApplyUndoState(const SUndoState &state, const SUndoState *current)
{
    // Items restored from other data may show otherwise: their displays are
    // then read again.
    if (current && (UndoIncludesData() || state.data != current->data))
        current = nullptr;
    if (UndoIncludesData() ? !Load(state.data, -1.0) : !RestoreUndoItemState(state.data))
        return false;
    const QVector<qint64> shown = CSimulationManager::Instance()->GetViewIds(m_nSimulationId);
    for (int i = 0; i < state.viewIds.size(); ++i) {
        const qint64 viewId = state.viewIds.at(i);
        if (!shown.contains(viewId))
            continue;
        const int known = current ? current->viewIds.indexOf(viewId) : -1;
        const QByteArray now = known >= 0 ? current->displays.at(known) : SaveDisplayState(viewId);
        if (now != state.displays.at(i) && !RestoreDisplayStateNow(state.displays.at(i), viewId, now))
            return false;
        RestoreLegend(viewId, state.legends.at(i));
    }
    return true;
}

void ISimulation::RestoreLegend(qint64 viewId, const QByteArray &record)
{
    IAnnotation *legend = m_ColormapAnnotations.value(viewId, nullptr);
    // A legend made since is hidden again: it was not shown then.
    if (record.isEmpty()) {
        if (legend)
            legend->SetVisible(false);
        return;
    }
    legend = GetColormapAnnotation(viewId, true);
    if (legend && legend->SaveRecord() != record)
        legend->RestoreRecord(record);
}

bool ISimulation::RestoreUndoState(const QByteArray &snapshot)
{
    SUndoState target;
    if (!ReadUndoState(snapshot, target))
        return false;
    return ApplyOrPutBack(target, SaveUndoState());
}

bool ISimulation::PutBackUndoState(const QByteArray &snapshot, const QByteArray &now)
{
    SUndoState target;
    return ReadUndoState(snapshot, target) && ApplyOrPutBack(target, now);
}

bool ISimulation::ApplyOrPutBack(const SUndoState &target, const QByteArray &current)
{
    SUndoState previous;
    const bool known = ReadUndoState(current, previous);
    if (RefuseOnBadAlloc([&] { return ApplyUndoState(target, known ? &previous : nullptr); }))
        return true;
    // A snapshot that fails half way must not leave a mixed state behind.
    if (known)
        ApplyUndoState(previous);
    return false;
}

bool ISimulation::IsSameAsUndoState(const QByteArray &snapshot) const
{
    SUndoState state;
    if (!ReadUndoState(snapshot, state))
        return false;
    if (state.data != (UndoIncludesData() ? Save() : SaveUndoItemState()))
        return false;
    const QVector<qint64> shown = CSimulationManager::Instance()->GetViewIds(m_nSimulationId);
    for (int i = 0; i < state.viewIds.size(); ++i) {
        const qint64 viewId = state.viewIds.at(i);
        if (!shown.contains(viewId))
            continue;
        const IAnnotation *legend = m_ColormapAnnotations.value(viewId, nullptr);
        if (SaveDisplayState(viewId) != state.displays.at(i) ||
            (legend ? legend->SaveRecord() : QByteArray()) != state.legends.at(i))
            return false;
    }
    return true;
}

void ISimulation::BeginEdit()
{
    // Another edit than the held one's: what that changed is a step first.
    if (m_History.Begin([this] { return SaveUndoState(); }))
        NoteHistoryChanged();
}

void ISimulation::BeginHeldEdit()
{
    m_History.BeginHeld([this] { return SaveUndoState(); });
}

void ISimulation::EndEdit(bool discard)
{
    EndEditTaking(discard, [this] { return SaveUndoState(); });
}

void ISimulation::EndEditAt(const QByteArray &now)
{
    EndEditTaking(false, [&now] { return now; });
}

QByteArray ISimulation::EditStartState() const
{
    return m_History.GetDepth() == 1 ? m_History.GetPending() : QByteArray();
}

void ISimulation::EndEditTaking(bool discard, const CUndoHistory::TakeSnapshot &take)
{
    const qint64 run = CTypedEditRun::Current();
    if (!m_History.End(discard, take, run))
        return;
    CDisplayRevision::NoteChanged(*this);
    if (run != 0)
        CTypedEditRun::Recorded(this);
    CWidgetManager::Instance()->UpdateUndoRedoActions();
}

void ISimulation::FinishTypedRun(qint64 run)
{
    if (m_History.FinishRun(run, [this](const QByteArray &snapshot) { return IsSameAsUndoState(snapshot); }))
        CWidgetManager::Instance()->UpdateUndoRedoActions();
}

void ISimulation::HoldEdit()
{
    if (m_History.IsHeld())
        ReleaseEdit(true);
    m_History.Hold([this] { return SaveUndoState(); });
}

void ISimulation::ReleaseEdit(bool keep)
{
    if (m_History.Release([this] { return SaveUndoState(); }, keep))
        NoteHistoryChanged();
}

void ISimulation::SettleHeldEdit()
{
    if (m_History.Settle([this] { return SaveUndoState(); }))
        NoteHistoryChanged();
}

void ISimulation::NoteHistoryChanged()
{
    CDisplayRevision::NoteChanged(*this);
    CWidgetManager::Instance()->UpdateUndoRedoActions();
}

bool ISimulation::Undo()
{
    return StepHistory(true);
}

bool ISimulation::Redo()
{
    return StepHistory(false);
}

bool ISimulation::StepHistory(bool back)
{
    // A value being typed, or a modeless dialog's change, is a finished
    // edit before it is undone.
    CTypedEditRun::Close();
    SettleHeldEdit();
    if ((back ? m_History.GetUndoCount() : m_History.GetRedoCount()) == 0)
        return false;
    // The history takes the current state just before it applies the
    // snapshot; that same state is the one to put back on failure.
    QByteArray current;
    auto take = [this, &current] { return current = SaveUndoState(); };
    auto apply = [this, &current](const QByteArray &snapshot) {
        SUndoState target;
        return ReadUndoState(snapshot, target) && ApplyOrPutBack(target, current);
    };
    auto matches = [this](const QByteArray &snapshot) { return IsSameAsUndoState(snapshot); };
    if (back ? m_History.Undo(take, apply, matches) : m_History.Redo(take, apply, matches)) {
        NoteHistoryChanged();
        return true;
    }
    if (back) {
        IPromptService::Instance().Warning(
            nullptr, Translate("Undo Error"),
            Translate("The previous state of '%1' could not be restored. "
                      "The simulation was left as it was.")
                .arg(GetName()));
    } else {
        IPromptService::Instance().Warning(
            nullptr, Translate("Redo Error"),
            Translate("The next state of '%1' could not be restored. "
                      "The simulation was left as it was.")
                .arg(GetName()));
    }
    return false;
}

bool ISimulation::MergeStream(const QByteArray &bytes, double version)
{
    const QByteArray before = SaveUndoState();
    BeginEdit();
    SetMode(1);
    // With no valid id left for the merged items the merge fails.
    const qint64 nextId = NextItemId();
    SetIdOffset(nextId == -1 ? 0 : nextId - 1);
    const bool merged = nextId != -1 && Load(bytes, version);
    // Back to normal loading before anything else reads a stream.
    SetIdOffset(0);
    SetMode(0);
    if (merged) {
        EndEdit(false);
    } else {
        EndEdit(true);
        RestoreUndoState(before);
    }
    RedrawAllViews();
    return merged;
}
