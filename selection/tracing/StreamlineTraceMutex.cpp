/*
 * Hands out one shared lock for zone searches; a null simulation gets the lock too.
 */
#include "selection/tracing/StreamlineTraceMutex.h"

#include "core/simulation/ISimulation.h"

QMutex &StreamlineTraceMutex()
{
    static QMutex mutex;
    return mutex;
}

QMutex *ZoneSearchMutex(const ISimulation *simulation)
{
    return simulation && simulation->IsZoneSearchThreadSafe() ? nullptr : &StreamlineTraceMutex();
}
