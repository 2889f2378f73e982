#pragma once

#include "gui/playback/ISweepRecordTarget.h"
#include "selection/CSelectableManager.h"

// A sweep target that finds its selectable again by view, simulation and serial.
template <class Selectable>
class TSelectableSweepTarget : public ISweepRecordTarget
{
protected:
    TSelectableSweepTarget(qint64 viewId, qint64 simulationId, qint64 serial)
        : m_nViewId(viewId), m_nSimulationId(simulationId), m_nSerial(serial)
    {
    }
    explicit TSelectableSweepTarget(const Selectable &selectable)
        : TSelectableSweepTarget(selectable.GetViewId(), selectable.GetSimulationId(), selectable.GetSerial())
    {
    }

    // The selectable while it exists.
    Selectable *FindSelectable() const
    {
        return dynamic_cast<Selectable *>(
            CSelectableManager::Instance()->FindSelectable(m_nViewId, m_nSimulationId, m_nSerial));
    }

private:
    qint64 m_nViewId;
    qint64 m_nSimulationId;
    qint64 m_nSerial;
};
