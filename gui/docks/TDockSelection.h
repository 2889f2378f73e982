#pragma once

#include "gui/docks/TDockTargetMemory.h"

#include <QtGlobal>

// The target an item dock is bound to, with what it last showed in each
// simulation: a double-click binds, a switch of the active simulation
// follows the kept target, Close forgets it.
template <typename Target> class TDockSelection
{
public:
    // None is the target while nothing is bound.
    explicit TDockSelection(const Target &none = Target()) : m_None(none), m_Target(none) {}

    qint64 GetSimulationId() const { return m_nSimulationId; }
    const Target &Get() const { return m_Target; }

    // Keeps the target for the simulation and binds it; false when it was
    // bound already.
    bool Bind(qint64 simulationId, const Target &target)
    {
        m_Memory.Store(simulationId, target);
        if (simulationId == m_nSimulationId && target == m_Target)
            return false;
        m_nSimulationId = simulationId;
        m_Target = target;
        return true;
    }
    // Whether binding the target would bind another one than is bound.
    bool Changes(qint64 simulationId, const Target &target) const
    {
        return simulationId != m_nSimulationId || !(target == m_Target);
    }
    // Whether Follow would bind another target than is bound.
    bool FollowChanges(qint64 simulationId) const
    {
        return Changes(m_Memory.Contains(simulationId) ? simulationId : -1, m_Memory.Find(simulationId, m_None));
    }
    // Binds what was kept for the simulation, or nothing.
    void Follow(qint64 simulationId)
    {
        m_Target = m_Memory.Find(simulationId, m_None);
        m_nSimulationId = m_Memory.Contains(simulationId) ? simulationId : -1;
    }
    // Forgets the bound simulation's target and unbinds.
    void Forget()
    {
        m_Memory.Forget(m_nSimulationId);
        Unbind();
    }
    // Forgets every simulation's target and unbinds.
    void Clear()
    {
        m_Memory.Clear();
        Unbind();
    }
    // Forgets the simulation's target when it is the one given; true when
    // that was the bound target, which is then unbound.
    bool ForgetTarget(qint64 simulationId, const Target &target)
    {
        if (!m_Memory.Contains(simulationId) || !(m_Memory.Find(simulationId, m_None) == target))
            return false;
        m_Memory.Forget(simulationId);
        if (simulationId != m_nSimulationId)
            return false;
        Unbind();
        return true;
    }
    // Takes the element out of the simulation's target (forgetting the
    // simulation once it is empty); true when the bound target changed.
    template <typename Element> bool Remove(qint64 simulationId, const Element &element)
    {
        Target remaining;
        if (!m_Memory.Remove(simulationId, element, remaining) || simulationId != m_nSimulationId)
            return false;
        m_Target = remaining;
        if (remaining.isEmpty())
            m_nSimulationId = -1;
        return true;
    }

private:
    void Unbind()
    {
        m_nSimulationId = -1;
        m_Target = m_None;
    }

    Target m_None;
    TDockTargetMemory<Target> m_Memory;
    qint64 m_nSimulationId = -1;
    Target m_Target;
};
