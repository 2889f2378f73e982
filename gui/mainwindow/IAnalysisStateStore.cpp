/*
 * Holds the one explicit instantiation of the store's registry.
 */
#include "gui/mainwindow/IAnalysisStateStore.h"

// Matches the extern template declaration in the header, which keeps other units from
// instantiating it.
template class TInstalledRegistry<IAnalysisStateStore>;
