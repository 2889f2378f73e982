#pragma once

#include <QtGlobal>

class IModuleInterface;

// "Import" > "Analyze Display...": offers the display files of the
// simulation's result folder ("Import Analyze Display", with "Read Data
// (Refresh)"), loads the chosen one into the view as one undo step and,
// when the box was ticked, has the module reload the simulation.
void ImportAnalyzeDisplay(IModuleInterface &module, qint64 simulationId, qint64 viewId);
