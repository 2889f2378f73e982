#pragma once

#include "foundation/TInstalledRegistry.h"

#include <QByteArray>
#include <QVector>

// The analysis state of a complete restart file: the data filters and the
// analysis items as bytes. The analysis layer installs the one store when
// it loads; without it the state is empty and restoring it does nothing.
class IAnalysisStateStore : public TInstalledRegistry<IAnalysisStateStore>
{
public:
    virtual ~IAnalysisStateStore() { Forget(this); }

    virtual QByteArray SaveFilterState() const = 0;
    virtual QByteArray SaveItemState() const = 0;
    // The filters are rebound from the saved view ids to the current ones.
    virtual bool RestoreFilterState(const QByteArray &state, const QVector<qint64> &savedViewIds,
                                    const QVector<qint64> &currentViewIds, double version) = 0;
    virtual bool RestoreItemState(const QByteArray &state, double version) = 0;
};

extern template class TInstalledRegistry<IAnalysisStateStore>;
