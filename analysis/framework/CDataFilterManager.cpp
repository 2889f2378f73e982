#include "analysis/framework/CDataFilterManager.h"

#include "analysis/framework/CDataFilter.h"
#include "core/startup/CManagerSingletons.h"

CDataFilterManager *CDataFilterManager::Instance()
{
    static CDataFilterManager *instance = [] {
        CManagerSingletons::CreateBefore(ManagerRank_e::DataFilter);
        static CDataFilterManager manager;
        return &manager;
    }();
    return instance;
}

CDataFilterManager::CDataFilterManager()
{
    Install(this);
}

CDataFilterManager::~CDataFilterManager()
{
    const QVector<CDataFilter *> filters = m_Filters;
    for (CDataFilter *filter : filters)
        DeleteDataFilter(filter->FilterId);
}

void CDataFilterManager::AddDataFilter(CDataFilter *filter)
{
    if (!filter || m_Filters.contains(filter))
        return;
    filter->FilterId = m_Filters.isEmpty() ? 1 : m_Filters.last()->FilterId + 1;
    m_Filters.append(filter);
    ConnectFilterSignals(filter, true);
}

void CDataFilterManager::ConnectFilterSignals(CDataFilter *filter, bool connectSignals)
{
    static const char *const relayed[] = {
        SIGNAL(SignalSampleCountChanged(qint64, qint64)),
        SIGNAL(SignalSampleDataChanged(qint64)),
        SIGNAL(SignalSampleSelectionChanged(qint64, qint64, qint64)),
        SIGNAL(SignalSampleSelected(qint64, QVector<qint64>, qint64)),
        SIGNAL(SignalSampleVisibleChanged(qint64, qint64)),
        SIGNAL(SignalSampleVisibleChanged(qint64, QVector<qint64>)),
        SIGNAL(SignalPropertyParameterChanged(qint64, QString, QString)),
    };
    for (const char *signal : relayed) {
        if (connectSignals)
            connect(filter, signal, this, signal, Qt::UniqueConnection);
        else
            disconnect(filter, signal, this, signal);
    }
}

void CDataFilterManager::DeleteDataFilter(qint64 id)
{
    for (int i = m_Filters.size() - 1; i >= 0; --i) {
        CDataFilter *filter = m_Filters.at(i);
        if (filter->FilterId != id)
            continue;
        m_Filters.remove(i);
        ConnectFilterSignals(filter, false);
        delete filter;
    }
    emit SignalDataFilterDeleted(id);
}

CDataFilter *CDataFilterManager::FindDataFilter(qint64 id) const
{
    for (CDataFilter *filter : m_Filters)
        if (filter->FilterId == id)
            return filter;
    return nullptr;
}

CDataFilter *CDataFilterManager::FindDataFilterByIdentityKey(const QByteArray &key) const
{
    for (CDataFilter *filter : m_Filters)
        if (filter->MatchesIdentityKey(key))
            return filter;
    return nullptr;
}

namespace
{
const CManagerSingletons::Registration kManagerRegistration(ManagerRank_e::DataFilter,
                                                            [] { CDataFilterManager::Instance(); });
} // namespace
