/*
 * Holds the one shared species table, built on first use.
 */
#include "modules/frisa/model/vocabulary/FrisaComponentStore.h"

SSpeciesTable &FrisaComponentStore()
{
    static SSpeciesTable table;
    return table;
}
