/*
 * Holds the one instantiation that the header declares extern.
 */
#include "core/display/IUnshownVariables.h"

template class TInstalledRegistry<IUnshownVariables>;
