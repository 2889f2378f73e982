/*
 * Instantiates the maker template here once, matching the header's extern declaration.
 */
#include "gui/mainwindow/IAnalyzeItemViewer.h"

template class TInstalledMaker<IAnalyzeItemViewer, qint64, qint64, qint64>;
