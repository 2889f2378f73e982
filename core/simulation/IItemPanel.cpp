/*
 * Instantiates the panel's TInstalledMaker once, matching the header's extern declaration.
 */
#include "core/simulation/IItemPanel.h"

template class TInstalledMaker<IItemPanel, qint64, qint64>;
