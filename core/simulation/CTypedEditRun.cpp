/*
 * Numbers the typing runs and keeps, once each, the simulations that recorded in the open one, so
 * that closing it can tell them.
 */
#include "core/simulation/CTypedEditRun.h"

#include "core/simulation/ISimulation.h"

#include <QVector>

#include <utility>

namespace
{
qint64 g_nLastRun = 0;
qint64 g_nOpenRun = 0;
QVector<ISimulation *> g_Recorders;
} // namespace

void CTypedEditRun::Open()
{
    Close();
    g_nOpenRun = ++g_nLastRun;
}

void CTypedEditRun::Close()
{
    const qint64 run = g_nOpenRun;
    if (run == 0)
        return;
    g_nOpenRun = 0;
    // Id and list are emptied before the calls, so a FinishTypedRun that re-enters Close or
    // Recorded finds no open run.
    const QVector<ISimulation *> recorders = std::exchange(g_Recorders, {});
    for (ISimulation *simulation : recorders)
        simulation->FinishTypedRun(run);
}

qint64 CTypedEditRun::Current()
{
    return g_nOpenRun;
}

void CTypedEditRun::Recorded(ISimulation *simulation)
{
    if (g_nOpenRun != 0 && !g_Recorders.contains(simulation))
        g_Recorders.append(simulation);
}

void CTypedEditRun::Forget(const ISimulation *simulation)
{
    g_Recorders.removeAll(const_cast<ISimulation *>(simulation));
}
