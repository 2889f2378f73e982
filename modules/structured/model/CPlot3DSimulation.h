#pragma once

#include "core/simulation/ISimulation.h"

#include <QByteArray>
#include <QJsonObject>

// The simulation of a multi-block structured data set: one block item per
// grid block. "FreeStreamMach" holds the free-stream Mach number of its
// data (999999 when not known).
class CPlot3DSimulation : public ISimulation
{
public:
    static constexpr qint64 kSimulationType = 1;

    explicit CPlot3DSimulation(qint64 simulationType = kSimulationType);

    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64 viewId) override;
    // Makes blocks (item type 0); -1 for any other type.
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;

    // A Mach number in (0, 100) is the velocity of the non-dimensional free
    // stream; without one it is assumed to be 1.
    double GetFreeStreamVelocity() const override;
    bool UsesAssumedFreeStream() const override;
    double GetFreeStreamMach() const;
    void SetFreeStreamMach(double mach);

    // The id of the block whose "Grid.FileIndex" is the index, -1 when none.
    qint64 GetBlockIdByFileIndex(qint64 index) const;
};
