/*
 * Holds the list of analysis items and controls their lifetime, ids, signal wiring and saved
 * state. Items are made by creators registered per type; adding one lists it, gives it an id,
 * announces it and then connects it to the data filter manager and to this manager's forwarding
 * signals. Deleting undoes the wiring and the listing before the deletion is announced. Saving
 * writes one record per item, and restoring matches those records to live items by identity key,
 * creates what is absent and removes items that no record covers.
 */
#include "analysis/framework/items/CAnalyzeItemManager.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "core/simulation/CSimulationManager.h"
#include "core/startup/CManagerSingletons.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "foundation/pack/CCheckedStreamReader.h"

#include <QDataStream>
#include <QHash>
#include <QSet>

namespace
{
// Kept outside the manager as a function-local static, so creators can be registered before the
// manager or this file's own statics exist.
QHash<int, CAnalyzeItemManager::Creator> &Creators()
{
    static QHash<int, CAnalyzeItemManager::Creator> creators;
    return creators;
}
} // namespace

CAnalyzeItemManager *CAnalyzeItemManager::Instance()
{
    // The initializer runs once. Statics are destroyed in reverse order of construction, so
    // whatever CreateBefore builds outlives this manager, whose destructor still uses the filter
    // manager to disconnect.
    static CAnalyzeItemManager *instance = [] {
        CManagerSingletons::CreateBefore(ManagerRank_e::AnalyzeItem);
        static CAnalyzeItemManager manager;
        return &manager;
    }();
    return instance;
}

CAnalyzeItemManager::CAnalyzeItemManager()
{
    Install(this);
}

CAnalyzeItemManager::~CAnalyzeItemManager()
{
    // Deletes at once and announces nothing, unlike DeleteAnalyzeItem, whose deleteLater depends
    // on an event loop. Disconnecting first keeps signals sent during destruction from reaching
    // this manager.
    const QVector<CAnalyzeItem *> items = m_Items;
    for (CAnalyzeItem *item : items) {
        ConnectAnalyzeItem(item, false);
        delete item;
    }
}

void CAnalyzeItemManager::SetCreator(int type, const Creator &creator)
{
    // An empty creator unregisters the type; a second creator for a type replaces the first.
    if (creator)
        Creators().insert(type, creator);
    else
        Creators().remove(type);
}

CAnalyzeItem *CAnalyzeItemManager::CreateAnalyzeItem(int type)
{
    // Type 7 is never created here, even if a creator is registered for it. An unregistered type
    // yields an empty function and so null.
    const Creator creator = type == 7 ? Creator() : Creators().value(type);
    return creator ? creator() : nullptr;
}

void CAnalyzeItemManager::AddAnalyzeItem(CAnalyzeItem *item, qint64 id)
{
    if (!item || m_Items.contains(item))
        return;
    // The new id is one above the greatest in use and at least 1: items 2 and 5 give 6, an empty
    // list gives 1. An id passed in is taken as it is, without a check for duplicates.
    if (id == -1) {
        id = 1;
        for (const CAnalyzeItem *listed : qAsConst(m_Items))
            id = qMax(id, listed->ItemId + 1);
    }
    // The item is listed and has its id before the signal, so a receiver can already find it. Its
    // own signals are forwarded only after the connect that follows.
    m_Items.append(item);
    item->SetId(id);
    emit SignalAnalyzeItemCreated(id);
    ConnectAnalyzeItem(item, true);
}

// Connecting twice adds nothing, because each connection is unique. Disconnecting drops all
// connections from the item to this manager and from the filter manager to the item, so a signal
// added below needs no matching line for its removal.
void CAnalyzeItemManager::ConnectAnalyzeItem(CAnalyzeItem *item, bool connectItem)
{
    CDataFilterManager *filters = CDataFilterManager::Instance();
    if (!connectItem) {
        disconnect(item, nullptr, this, nullptr);
        disconnect(filters, nullptr, item, nullptr);
        return;
    }
    const auto unique = Qt::UniqueConnection;
    connect(item, &CAnalyzeItem::SignalItemDataSourceCountChanged, this,
            &CAnalyzeItemManager::SignalAnalyzeItemDataSourceCountChanged, unique);
    connect(item, &CAnalyzeItem::SignalDataSourceDataIdChanged, this,
            &CAnalyzeItemManager::SignalAnalyzeItemDataSourceDataIdChanged, unique);
    connect(item, &CAnalyzeItem::SignalItemActivated, this, &CAnalyzeItemManager::SignalAnalyzeItemActivated,
            unique);
    connect(item, &CAnalyzeItem::SignalItemPropertyParameterChanged, this,
            &CAnalyzeItemManager::SignalAnalyzeItemPropertyParameterChanged, unique);
    connect(item, &CAnalyzeItem::SignalDataSourcePropertyParameterChanged, this,
            &CAnalyzeItemManager::SignalDataSourcePropertyParameterChanged, unique);
    // Selection goes through a slot, not straight to a signal, so that repeated selections can be
    // filtered out.
    connect(item, &CAnalyzeItem::SignalItemSelected, this, &CAnalyzeItemManager::SlotAnalyzeItemSelected, unique);
    connect(filters, &CDataFilterManager::SignalDataFilterDeleted, item, &CAnalyzeItem::SlotDataFilterDeleted,
            unique);
    connect(filters, &CDataFilterManager::SignalSampleCountChanged, item, &CAnalyzeItem::SlotSampleCountChanged,
            unique);
    connect(filters, &CDataFilterManager::SignalSampleDataChanged, item, &CAnalyzeItem::SlotSampleDataChanged,
            unique);
    connect(filters, &CDataFilterManager::SignalSampleSelectionChanged, item,
            &CAnalyzeItem::SlotSampleSelectionChanged, unique);
    connect(filters, &CDataFilterManager::SignalSampleSelected, item, &CAnalyzeItem::SlotSampleSelected, unique);
    connect(filters, QOverload<qint64, qint64>::of(&CDataFilterManager::SignalSampleVisibleChanged), item,
            QOverload<qint64, qint64>::of(&CAnalyzeItem::SlotSampleVisibleChanged), unique);
    connect(filters, QOverload<qint64, QVector<qint64>>::of(&CDataFilterManager::SignalSampleVisibleChanged), item,
            QOverload<qint64, QVector<qint64>>::of(&CAnalyzeItem::SlotSampleVisibleChanged), unique);
}

void CAnalyzeItemManager::SlotAnalyzeItemSelected(qint64 nId)
{
    if (nId == m_nSelectedItemId)
        return;
    // Stored before the signal, so a receiver that selects the same item again ends at the test
    // above.
    m_nSelectedItemId = nId;
    emit SignalAnalyzeItemSelected(nId);
}

CAnalyzeItem *CAnalyzeItemManager::FindAnalyzeItem(qint64 id) const
{
    // -1 means no item, so an item that has not been given an id cannot be found. The search runs
    // from the end: if two items share an id, the one added last wins.
    if (id == -1)
        return nullptr;
    for (int i = m_Items.size() - 1; i >= 0; --i)
        if (m_Items.at(i)->ItemId == id)
            return m_Items.at(i);
    return nullptr;
}

CAnalyzeItem *CAnalyzeItemManager::FindAnalyzeItemByIdentityKey(const QByteArray &key) const
{
    for (CAnalyzeItem *item : m_Items)
        if (item->MatchesIdentityKey(key))
            return item;
    return nullptr;
}

void CAnalyzeItemManager::DeleteAnalyzeItem(qint64 id)
{
    CAnalyzeItem *item = FindAnalyzeItem(id);
    if (!item)
        return;
    // Receivers of the deleted signal can no longer find the item by id. The object itself lives
    // until the event loop handles deleteLater, so a call still running in it can finish.
    ConnectAnalyzeItem(item, false);
    m_Items.removeOne(item);
    // A later item may get the id again; it starts unselected.
    if (m_nSelectedItemId == id)
        m_nSelectedItemId = -1;
    emit SignalAnalyzeItemDeleted(id);
    item->deleteLater();
}

void CAnalyzeItemManager::DeleteAllAnalyzeItems()
{
    // Iterates over a copy because each deletion shortens m_Items.
    const QVector<CAnalyzeItem *> items = m_Items;
    for (CAnalyzeItem *item : items)
        DeleteAnalyzeItem(item->ItemId);
}

QByteArray CAnalyzeItemManager::SaveState() const
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    // Layout: the count, then type, identity key and saved state per item. RestoreState reads in
    // this order, so both must change together.
    out << qint64(m_Items.size());
    for (const CAnalyzeItem *item : m_Items)
        out << qint64(item->GetType()) << item->IdentityKey() << item->Save();
    return data;
}

bool CAnalyzeItemManager::BelongsToUntouchedSimulation(const CAnalyzeItem *item) const
{
    const CDataFilterManager *filters = CDataFilterManager::Instance();
    // One source is enough: its filter must exist, and its simulation must be present but not
    // among those last restored. An item without sources gives false.
    for (qint64 i = 0; i < item->DataSourceCount(); ++i) {
        const CDataFilter *filter = filters->FindDataFilter(item->DataSourceFilterId(i));
        if (filter && CSimulationManager::Instance()->FindSimulation(filter->SimulationId)
            && !filters->LastRestoredSimulations().contains(filter->SimulationId))
            return true;
    }
    return false;
}

// False means the data could not be read and no item was touched. Once reading succeeds the result
// is true, even if single records are skipped or fail to load.
bool CAnalyzeItemManager::RestoreState(const QByteArray &data, double version)
{
    struct SRecord
    {
        qint64 type = -1;
        QByteArray identity;
        QByteArray state;
    };
    // Every record is read before any item changes.
    CByteArrayReadStream inReader(data);
    QDataStream &in = inReader.Stream();
    CCheckedStreamReader reader(in);
    qint64 count = 0;
    // Empty data is not read and counts as zero records. A record takes at least 16 bytes: 8 for
    // the type and a 4-byte length for each of the two byte arrays, so a count of 10 needs 160
    // bytes.
    if ((!data.isEmpty() && !reader.Read(count)) || count < 0 || !reader.CheckCount(count, 8 + 4 + 4))
        return false;
    QVector<SRecord> records;
    for (qint64 k = 0; k < count; ++k) {
        SRecord record;
        if (!reader.Read(record.type) || !reader.ReadByteArray(record.identity) || !reader.ReadByteArray(record.state))
            return false;
        records.append(record);
    }
    QSet<CAnalyzeItem *> restored;
    for (const SRecord &record : qAsConst(records)) {
        // A live item with the same identity is loaded in place; the stored type matters only when
        // a new one is created. Its range is checked first because the cast to int could change a
        // larger value.
        CAnalyzeItem *item = FindAnalyzeItemByIdentityKey(record.identity);
        if (!item && record.type >= 0 && record.type <= INT_MAX)
            item = CreateAnalyzeItem(int(record.type));
        if (!item)
            continue;
        // A failed load removes the item, even one that existed before the restore.
        if (item->Load(record.state, version))
            restored.insert(item);
        else
            DeleteAnalyzeItem(item->ItemId);
    }
    // Items without a successfully loaded record are removed, except those showing a simulation
    // this restore did not replace.
    const QVector<CAnalyzeItem *> items = m_Items;
    for (CAnalyzeItem *item : items)
        if (!restored.contains(item) && !BelongsToUntouchedSimulation(item))
            DeleteAnalyzeItem(item->ItemId);
    return true;
}

namespace
{
// Instance builds the manager on its first call only, so this entry and a direct call lead to the
// same object.
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::AnalyzeItem,
                                                            [] { CAnalyzeItemManager::Instance(); });
} // namespace
