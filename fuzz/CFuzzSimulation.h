#pragma once

#include "core/simulation/ISimulation.h"

// The least a simulation needs to read and merge streams: it makes plain
// items of the types 1 and 2 and keeps no display state.
class CFuzzSimulation : public ISimulation
{
public:
    static constexpr qint64 kModuleType = 77;

    CFuzzSimulation() : ISimulation(kModuleType) {}

    QByteArray SaveDisplayState(qint64) const override { return QByteArray(); }
    bool RestoreDisplayState(const QByteArray &, qint64, double) override { return true; }
    QJsonObject ExportDisplayJson(qint64) const override { return QJsonObject(); }
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64) override { return true; }
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;
    void DeleteAllItems() override { DeleteItemsOfType(-1); }
};
