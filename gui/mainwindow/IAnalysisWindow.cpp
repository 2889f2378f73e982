/*
 * Explicitly instantiates the installed-maker template for IAnalysisWindow in this unit.
 */
#include "gui/mainwindow/IAnalysisWindow.h"

template class TInstalledMaker<IAnalysisWindow>;
