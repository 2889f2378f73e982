/*
 * Answers gas and free-stream questions from the "Flow." keys in m_Settings, replacing values that
 * make no physical sense with defaults. Density and velocity are computed from the other getters,
 * so a replaced pressure, temperature or gas constant carries through to them. Two further queries
 * tell whether such replacements are in use. The display-state methods return empty or false
 * results.
 */
#include "modules/kelvo/model/CKelvoSimulation.h"

#include <cmath>

namespace {

// Lies outside the ranges of both IsGamma and IsGasConstant, so an unset key fails the same test
// as a bad value. Widening either range past it would make unset keys count as real settings.
constexpr double kNotSet = 999999.0;
constexpr double kSeaLevelPressure = 101325.0;
constexpr double kSeaLevelTemperature = 288.0;
constexpr double kDefaultMach = 0.4;

const QString kGamma = QStringLiteral("Flow.Gamma");
const QString kGasConstant = QStringLiteral("Flow.R");
const QString kPressure = QStringLiteral("Flow.Pressure");
const QString kTemperature = QStringLiteral("Flow.Temperature");
const QString kVelocity = QStringLiteral("Flow.Velocity");
const QString kMach = QStringLiteral("Flow.Mach");

bool IsGamma(double gamma)
{
    // Both bounds are excluded, and NaN fails too because its comparisons are false.
    return gamma > 1.0 && gamma < 100.0;
}

bool IsGasConstant(double r)
{
    return r > 0.0 && r < 100000.0;
}

} // namespace

CKelvoSimulation::CKelvoSimulation(qint64 simulationType) : ISimulation(simulationType) {}

void CKelvoSimulation::SetSimulationId(qint64 id)
{
    ISimulation::SetSimulationId(id);
    m_Settings.SetInt(QStringLiteral("#SimulationId"), id, -1);
}

QByteArray CKelvoSimulation::SaveDisplayState(qint64) const
{
    return QByteArray();
}

bool CKelvoSimulation::RestoreDisplayState(const QByteArray &, qint64, double)
{
    return false;
}

QJsonObject CKelvoSimulation::ExportDisplayJson(qint64) const
{
    return QJsonObject();
}

bool CKelvoSimulation::SaveDisplayFile(qint64)
{
    return false;
}

qint64 CKelvoSimulation::CreateItem(qint64, qint64, bool, int, qint64, qint64)
{
    return -1;
}

double CKelvoSimulation::GetGamma() const
{
    const double gamma = m_Settings.GetDouble(kGamma, kNotSet);
    return IsGamma(gamma) ? gamma : ISimulation::GetGamma();
}

double CKelvoSimulation::GetGasConstant() const
{
    const double r = m_Settings.GetDouble(kGasConstant, kNotSet);
    return IsGasConstant(r) ? r : ISimulation::GetGasConstant();
}

// True as soon as one of the two values is unset or out of range, even if the other is used as
// stored.
bool CKelvoSimulation::UsesDefaultGasProperties() const
{
    return !(IsGamma(m_Settings.GetDouble(kGamma, kNotSet)) &&
             IsGasConstant(m_Settings.GetDouble(kGasConstant, kNotSet)));
}

double CKelvoSimulation::GetFreeStreamPressure() const
{
    const double pressure = m_Settings.GetDouble(kPressure, kSeaLevelPressure);
    return pressure > 0.0 ? pressure : kSeaLevelPressure;
}

// At 101325 and 288 with a gas constant of 287, this gives 101325 / 82656, about 1.226.
double CKelvoSimulation::GetFreeStreamDensity() const
{
    return GetFreeStreamPressure() / (GetGasConstant() * GetFlowTemperature());
}

// A positive velocity wins over the Mach number. Without one, Mach 0.4 at temperature 288, gamma
// 1.4 and gas constant 287 gives 0.4 x 340.2, about 136.
double CKelvoSimulation::GetFreeStreamVelocity() const
{
    const double velocity = m_Settings.GetDouble(kVelocity, 0.0);
    if (velocity > 0.0)
        return velocity;
    const double setMach = m_Settings.GetDouble(kMach, kDefaultMach);
    const double mach = setMach > 0.0 ? setMach : kDefaultMach;
    return mach * std::sqrt(GetGasConstant() * GetGamma() * GetFlowTemperature());
}

// An unset key does not count as assumed, because the fallbacks read here are themselves positive;
// only a stored value of zero or less does. A velocity of 0 is accepted while the Mach number is
// positive.
bool CKelvoSimulation::UsesAssumedFreeStream() const
{
    return m_Settings.GetDouble(kPressure, kSeaLevelPressure) <= 0.0 ||
           m_Settings.GetDouble(kTemperature, kSeaLevelTemperature) <= 0.0 ||
           (m_Settings.GetDouble(kVelocity, 0.0) <= 0.0 && m_Settings.GetDouble(kMach, kDefaultMach) <= 0.0);
}

double CKelvoSimulation::GetFlowTemperature() const
{
    const double temperature = m_Settings.GetDouble(kTemperature, kSeaLevelTemperature);
    return temperature > 0.0 ? temperature : kSeaLevelTemperature;
}
