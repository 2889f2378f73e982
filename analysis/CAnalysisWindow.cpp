#include "analysis/CAnalysisWindow.h"

#include "core/startup/CWidgetManager.h"

CAnalysisWindow::CAnalysisWindow()
{
    setObjectName("CAnalysisWindow");
    resize(800, 600);
    CWidgetManager::Instance()->Register(this, CWidgetManager::AnalysisWindowType);
}

namespace
{
IAnalysisWindow *MakeAnalysisWindow()
{
    return new CAnalysisWindow();
}

const IAnalysisWindow::Installation kInstallation(&MakeAnalysisWindow);
} // namespace
