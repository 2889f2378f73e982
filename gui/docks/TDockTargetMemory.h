#pragma once

#include <QVector>
#include <QtGlobal>

// What an item dock last opened in each simulation: one entry per
// simulation, in the order the simulations were first opened.
template <typename Target> class TDockTargetMemory
{
public:
    // Replaces the simulation's target, or appends the simulation.
    void Store(qint64 simulationId, const Target &target)
    {
        const int index = m_SimulationIds.indexOf(simulationId);
        if (index >= 0) {
            m_Targets[index] = target;
            return;
        }
        m_SimulationIds.append(simulationId);
        m_Targets.append(target);
    }
    bool Contains(qint64 simulationId) const { return m_SimulationIds.contains(simulationId); }
    // The simulation's target, or the fallback when none is kept.
    Target Find(qint64 simulationId, const Target &fallback) const
    {
        const int index = m_SimulationIds.indexOf(simulationId);
        return index >= 0 ? m_Targets.at(index) : fallback;
    }
    void Forget(qint64 simulationId)
    {
        const int index = m_SimulationIds.indexOf(simulationId);
        if (index < 0)
            return;
        m_SimulationIds.remove(index);
        m_Targets.remove(index);
    }
    // Takes the element out of the simulation's target and forgets the
    // simulation once its target is empty; false when the target lacks it.
    template <typename Element> bool Remove(qint64 simulationId, const Element &element, Target &remaining)
    {
        const int index = m_SimulationIds.indexOf(simulationId);
        if (index < 0)
            return false;
        const int position = m_Targets.at(index).indexOf(element);
        if (position < 0)
            return false;
        m_Targets[index].remove(position);
        remaining = m_Targets.at(index);
        if (remaining.isEmpty()) {
            m_SimulationIds.remove(index);
            m_Targets.remove(index);
        }
        return true;
    }
    void Clear()
    {
        m_SimulationIds.clear();
        m_Targets.clear();
    }
    const QVector<qint64> &GetSimulationIds() const { return m_SimulationIds; }

private:
    QVector<qint64> m_SimulationIds;
    QVector<Target> m_Targets;
};
