#pragma once

#include "foundation/TInstalledMaker.h"

#include <QMainWindow>

// The separate analysis window, made by the analysis layer's installed
// maker. The main window uses only its visibility, icon, title and style
// sheet.
class IAnalysisWindow : public QMainWindow, public TInstalledMaker<IAnalysisWindow>
{
    Q_OBJECT

public:
    ~IAnalysisWindow() override = default;

protected:
    IAnalysisWindow() : QMainWindow(nullptr) {}
};

extern template class TInstalledMaker<IAnalysisWindow>;
