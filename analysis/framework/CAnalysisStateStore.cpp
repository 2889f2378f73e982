#include "analysis/framework/CAnalysisStateStore.h"

#include "analysis/framework/filters/CDataFilterManager.h"
#include "analysis/framework/items/CAnalyzeItemManager.h"

namespace
{
const CAnalysisStateStore kStore;
} // namespace

QByteArray CAnalysisStateStore::SaveFilterState() const
{
    return CDataFilterManager::Instance()->SaveState();
}

QByteArray CAnalysisStateStore::SaveItemState() const
{
    return CAnalyzeItemManager::Instance()->SaveState();
}

bool CAnalysisStateStore::RestoreFilterState(const QByteArray &state, const QVector<qint64> &savedViewIds,
                                             const QVector<qint64> &currentViewIds, double version)
{
    return CDataFilterManager::Instance()->RestoreState(state, savedViewIds, currentViewIds, version);
}

bool CAnalysisStateStore::RestoreItemState(const QByteArray &state, double version)
{
    return CAnalyzeItemManager::Instance()->RestoreState(state, version);
}
