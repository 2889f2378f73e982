/*
 * Names the simulation, numbers its items from a fixed set of counters, and gives empty or neutral
 * answers to display requests.
 */
#include "modules/frisa/model/CFrisaSimulation.h"

CFrisaSimulation::CFrisaSimulation() : ISimulation(kSimulationType)
{
    SetName(QStringLiteral("FRISA"));
}

CFrisaSimulation::~CFrisaSimulation() = default;

qint64 CFrisaSimulation::NextItemOrdinal(int index)
{
    if (index < 0 || index >= m_ItemOrdinals.size())
        return -1;
    // The old value is returned and the counter moves on, so a fresh counter gives 0, then 1.
    return m_ItemOrdinals[index]++;
}

QByteArray CFrisaSimulation::SaveDisplayState(qint64) const
{
    return QByteArray();
}

bool CFrisaSimulation::RestoreDisplayState(const QByteArray &, qint64, double)
{
    return true;
}

QJsonObject CFrisaSimulation::ExportDisplayJson(qint64) const
{
    return QJsonObject();
}

bool CFrisaSimulation::SaveDisplayFile(qint64)
{
    return false;
}

qint64 CFrisaSimulation::CreateItem(qint64, qint64, bool, int, qint64, qint64)
{
    return -1;
}
