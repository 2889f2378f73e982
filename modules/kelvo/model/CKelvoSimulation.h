#pragma once

#include "core/simulation/ISimulation.h"
#include "foundation/pack/CDataPack.h"

#include <QByteArray>
#include <QJsonObject>

// The simulation of the Kelvo solver. Its solver settings pack holds the
// flow state ("Flow.Gamma", "Flow.R", "Flow.Pressure", "Flow.Temperature",
// "Flow.Velocity", "Flow.Mach") and the simulation's id ("#SimulationId").
class CKelvoSimulation : public ISimulation
{
public:
    static constexpr qint64 kSimulationType = 2;

    explicit CKelvoSimulation(qint64 simulationType = kSimulationType);

    // Also stores the id as "#SimulationId" in the solver settings.
    void SetSimulationId(qint64 id) override;

    QByteArray SaveDisplayState(qint64 viewId) const override;
    bool RestoreDisplayState(const QByteArray &state, qint64 viewId, double time) override;
    QJsonObject ExportDisplayJson(qint64 viewId) const override;
    double GetDisplayFileVersion() const override { return 1.0; }
    bool SaveDisplayFile(qint64 viewId) override;
    // No item types of its own yet: -1.
    qint64 CreateItem(qint64 itemType, qint64 auxValue, bool createSelectables, int index, qint64 itemId,
                      qint64 subId) override;

    // The flow settings where they make sense, else air at sea level.
    double GetGamma() const override;
    double GetGasConstant() const override;
    bool UsesDefaultGasProperties() const override;
    double GetFreeStreamPressure() const override;
    // Pressure / (gas constant x temperature).
    double GetFreeStreamDensity() const override;
    // "Flow.Velocity" when positive, else the Mach number times the speed
    // of sound.
    double GetFreeStreamVelocity() const override;
    bool UsesAssumedFreeStream() const override;

    CDataPack &GetSolverSettings() { return m_Settings; }
    const CDataPack &GetSolverSettings() const { return m_Settings; }

private:
    // "Flow.Temperature", a value that is not positive counting as 288.
    double GetFlowTemperature() const;

    CDataPack m_Settings;
};
