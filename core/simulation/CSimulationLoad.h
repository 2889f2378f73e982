#pragma once

#include "core/startup/CWidgetManager.h"

#include <QtGlobal>

// A long load into a simulation: the wait cursor, pending events processed
// first, and no repaint of the simulation's views until it is resumed (at
// the latest when the load ends). Main thread only.
class CSimulationLoad
{
public:
    explicit CSimulationLoad(qint64 simulationId);
    ~CSimulationLoad();
    CSimulationLoad(const CSimulationLoad &) = delete;
    CSimulationLoad &operator=(const CSimulationLoad &) = delete;

    void ResumeViews();
    // Tells the running load of the simulation that it changed what the
    // file holds (a grid file found elsewhere, items discarded), so that
    // the simulation opens unsaved; nothing without such a load.
    static void NoteFileChanged(qint64 simulationId);
    bool IsFileChanged() const;

private:
    qint64 m_nSimulationId;
    CSimulationViewsSuspension m_Views;
};
