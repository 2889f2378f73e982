#include "analysis/framework/CAnalysisStateStore.h"

#include "analysis/framework/CDataFilterManager.h"

namespace
{
const CAnalysisStateStore kStore;
} // namespace

QByteArray CAnalysisStateStore::SaveFilterState() const
{
    return CDataFilterManager::Instance()->SaveState();
}

// The analysis items keep no saved state yet: an empty one, and restoring
// changes nothing.
QByteArray CAnalysisStateStore::SaveItemState() const
{
    return QByteArray();
}

bool CAnalysisStateStore::RestoreFilterState(const QByteArray &state, const QVector<qint64> &savedViewIds,
                                             const QVector<qint64> &currentViewIds, double version)
{
    return CDataFilterManager::Instance()->RestoreState(state, savedViewIds, currentViewIds, version);
}

bool CAnalysisStateStore::RestoreItemState(const QByteArray &, double)
{
    return true;
}
