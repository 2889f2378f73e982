#pragma once

#include "core/startup/CWidgetManager.h"

#include <QtGlobal>

// A long load into a simulation: the wait cursor, pending events processed
// first, and no repaint of the simulation's views until it is resumed (at
// the latest when the load ends).
class CSimulationLoad
{
public:
    explicit CSimulationLoad(qint64 simulationId);
    ~CSimulationLoad();
    CSimulationLoad(const CSimulationLoad &) = delete;
    CSimulationLoad &operator=(const CSimulationLoad &) = delete;

    void ResumeViews();

private:
    CSimulationViewsSuspension m_Views;
};
