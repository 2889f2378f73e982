#include "analysis/framework/CAnalyzeItemManager.h"

#include "analysis/framework/CDataFilterManager.h"
#include "core/startup/CManagerSingletons.h"

CAnalyzeItemManager *CAnalyzeItemManager::Instance()
{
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
    const QVector<CAnalyzeItem *> items = m_Items;
    for (CAnalyzeItem *item : items) {
        ConnectAnalyzeItem(item, false);
        delete item;
    }
}

void CAnalyzeItemManager::AddAnalyzeItem(CAnalyzeItem *item, qint64 id)
{
    if (!item || m_Items.contains(item))
        return;
    if (id == -1) {
        id = 1;
        for (const CAnalyzeItem *listed : qAsConst(m_Items))
            id = qMax(id, listed->ItemId + 1);
    }
    m_Items.append(item);
    item->SetId(id);
    emit SignalAnalyzeItemCreated(id);
    ConnectAnalyzeItem(item, true);
}

void CAnalyzeItemManager::ConnectAnalyzeItem(CAnalyzeItem *item, bool connectItem)
{
    CDataFilterManager *filters = CDataFilterManager::Instance();
    if (connectItem) {
        connect(item, &CAnalyzeItem::SignalItemDataSourceCountChanged, this,
                &CAnalyzeItemManager::SignalAnalyzeItemDataSourceCountChanged, Qt::UniqueConnection);
        connect(item, &CAnalyzeItem::SignalDataSourcePropertyParameterChanged, this,
                &CAnalyzeItemManager::SignalDataSourcePropertyParameterChanged, Qt::UniqueConnection);
        connect(filters, &CDataFilterManager::SignalDataFilterDeleted, item, &CAnalyzeItem::SlotDataFilterDeleted,
                Qt::UniqueConnection);
    } else {
        disconnect(item, nullptr, this, nullptr);
        disconnect(filters, nullptr, item, nullptr);
    }
}

CAnalyzeItem *CAnalyzeItemManager::FindAnalyzeItem(qint64 id) const
{
    if (id == -1)
        return nullptr;
    for (CAnalyzeItem *item : m_Items)
        if (item->ItemId == id)
            return item;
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
    ConnectAnalyzeItem(item, false);
    m_Items.removeOne(item);
    emit SignalAnalyzeItemDeleted(id);
    item->deleteLater();
}

void CAnalyzeItemManager::DeleteAllAnalyzeItems()
{
    const QVector<CAnalyzeItem *> items = m_Items;
    for (CAnalyzeItem *item : items)
        DeleteAnalyzeItem(item->ItemId);
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::AnalyzeItem,
                                                            [] { CAnalyzeItemManager::Instance(); });
} // namespace
