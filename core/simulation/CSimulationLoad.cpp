#include "core/simulation/CSimulationLoad.h"

#include "core/startup/CWidgetManager.h"

#include <QApplication>
#include <QHash>

namespace
{
// The running loads by simulation: how many are nested and whether one
// changed what the file holds.
struct SRunningLoad
{
    int depth = 0;
    bool fileChanged = false;
};

QHash<qint64, SRunningLoad> &RunningLoads()
{
    static QHash<qint64, SRunningLoad> loads;
    return loads;
}

// The load counted, the wait cursor shown and pending events processed
// before the views are suspended.
qint64 WaitingFor(qint64 simulationId)
{
    ++RunningLoads()[simulationId].depth;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    QCoreApplication::processEvents();
    return simulationId;
}

} // namespace

CSimulationLoad::CSimulationLoad(qint64 simulationId)
    : m_nSimulationId(simulationId), m_Views(WaitingFor(simulationId))
{
}

CSimulationLoad::~CSimulationLoad()
{
    const auto load = RunningLoads().find(m_nSimulationId);
    if (load != RunningLoads().end() && --load->depth <= 0)
        RunningLoads().erase(load);
    ResumeViews();
    QApplication::restoreOverrideCursor();
}

void CSimulationLoad::NoteFileChanged(qint64 simulationId)
{
    const auto load = RunningLoads().find(simulationId);
    if (load != RunningLoads().end())
        load->fileChanged = true;
}

bool CSimulationLoad::IsFileChanged() const
{
    return RunningLoads().value(m_nSimulationId).fileChanged;
}

void CSimulationLoad::ResumeViews()
{
    m_Views.Resume();
}
