#pragma once

#include <QString>

class CMainWindow;

// Opens a PLOT3D grid and q file (the first of a series, when numbered)
// through the window's "Analyze..." -> "PLOT3D", answering the file prompts
// and the data-set dialog with the first block; false without that entry
// or when no dialog opened.
bool OpenPlot3DCase(CMainWindow &window, const QString &grid, const QString &q);
