/*
 * Holds the one species table of the process, built on first call.
 */
#include "modules/frisa/model/FrisaComponentStore.h"

SSpeciesTable &FrisaComponentStore()
{
    static SSpeciesTable table;
    return table;
}
