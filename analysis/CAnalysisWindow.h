#pragma once

#include "gui/mainwindow/IAnalysisWindow.h"

// The analysis window: a top-level window of its own, hidden until the
// "Analyze Window" action shows it, registered as widget type 2.
class CAnalysisWindow : public IAnalysisWindow
{
    Q_OBJECT

public:
    CAnalysisWindow();
};
