/*
 * Creates simulation objects through one replaceable, process-wide function pointer.
 */
#include "modules/frisa/model/simulation/FrisaSimulationMaker.h"

#include "modules/frisa/model/simulation/CFrisaSimulation.h"

#include <utility>

namespace
{
FrisaSimulationMaker g_InstalledMaker = nullptr;
} // namespace

CFrisaSimulation *MakeFrisaSimulation()
{
    return g_InstalledMaker ? g_InstalledMaker() : new CFrisaSimulation();
}

FrisaSimulationMaker ReplaceFrisaSimulationMaker(FrisaSimulationMaker maker)
{
    // Returning the previous maker lets a caller put it back afterwards.
    return std::exchange(g_InstalledMaker, maker);
}
