#pragma once

#include "gui/mainwindow/IAnalysisStateStore.h"

// The analysis state of the restart files through the data filter manager
// and the analysis item manager; installed when the library loads.
class CAnalysisStateStore : public IAnalysisStateStore
{
public:
    CAnalysisStateStore() { Install(this); }

    QByteArray SaveFilterState() const override;
    QByteArray SaveItemState() const override;
    bool RestoreFilterState(const QByteArray &state, const QVector<qint64> &savedViewIds,
                            const QVector<qint64> &currentViewIds, double version) override;
    bool RestoreItemState(const QByteArray &state, double version) override;
};
