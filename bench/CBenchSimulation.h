#pragma once

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "data/variables/IVariable.h"

#include <QJsonObject>

// An open simulation of the benchmarks whose items are plain items of the
// type asked for (0 zones, for instance).
class CBenchSimulation : public ISimulation
{
public:
    CBenchSimulation() : ISimulation(79) {}
    QByteArray SaveDisplayState(qint64) const override { return QByteArray(); }
    bool RestoreDisplayState(const QByteArray &, qint64, double) override { return true; }
    QJsonObject ExportDisplayJson(qint64) const override { return QJsonObject(); }
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64) override { return true; }
    qint64 CreateItem(qint64 itemType, qint64, bool, int index, qint64 itemId, qint64 subId) override
    {
        auto *item = new CItem();
        item->SetItemType(itemType);
        return AdoptItem(item, index, itemId, subId, false);
    }
};

// A new node variable of the simulation, read from files rather than defined
// by the user; its id.
inline qint64 AddBenchNodeVariable(qint64 simulation, const QString &name)
{
    auto *field = new IVariable(simulation, true);
    field->SetName(name);
    field->SetDataLocation(1);
    field->SetUserDefined(false);
    return field->GetId();
}
