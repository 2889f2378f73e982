#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/shaders/CShaderManager.h"

#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QDataStream>
#include <QFile>
#include <QStatusBar>

#include <memory>

CMainWindow::CMainWindow()
{
    CPreferences::Instance().Load(CPreferences::SettingsOrganisation(), CPreferences::SettingsApplication());
    CShaderManager::Instance()->CreatePrograms();
    CModuleRegistry &registry = GetModuleRegistry();
    RegisterModules(registry);
    InitializeModules(registry);
    CWidgetManager::Instance()->Register(this, CWidgetManager::MainWindowType);
    // The first view, until viewer panes hold the views.
    m_pView = new COpenGLDrawer(this);
    m_pView->m_nViewId = kFirstViewId;
    m_pView->m_bActive = true;
    setCentralWidget(m_pView);
}

int CMainWindow::RunInteractive(int argc, char **argv)
{
    auto window = std::make_unique<CMainWindow>();
    window->ShowWithSavedState();
    if (argc == 2)
        window->SlotOpenSimulation(QString::fromUtf8(argv[1]));
    return QApplication::exec();
}

CMainWindow::~CMainWindow()
{
    CWidgetManager::Instance()->CloseAllSimulations(true);
}

void CMainWindow::ShowWithSavedState()
{
    show();
}

void CMainWindow::UpdateViews(qint64 viewId, bool immediate, bool)
{
    if (m_pView && (viewId == -1 || viewId == m_pView->m_nViewId))
        m_pView->RefreshView(immediate);
}

void CMainWindow::SetViewsUpdatesEnabled(qint64 viewId, bool suspend)
{
    if (m_pView && (viewId == -1 || viewId == m_pView->m_nViewId))
        m_pView->setUpdatesEnabled(!suspend);
}

qint64 CMainWindow::GetSimulationIdOfView(qint64 viewId) const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindViewSimulation(
        viewId == -1 ? m_nActiveViewId : viewId);
    return simulation ? simulation->GetSimulationId() : -1;
}

void CMainWindow::SetActiveViewMouseMode(OglMouseMode_e) {}

void CMainWindow::ShowStatusMessage(const QString &text)
{
    statusBar()->showMessage(text);
    if (!text.isEmpty() && (QApplication::keyboardModifiers() & Qt::AltModifier))
        QApplication::clipboard()->setText(text);
}

void CMainWindow::FitViews(qint64) {}

void CMainWindow::FitViewsToSelectables(qint64, qint64, qint64) {}

void CMainWindow::CloseAllViews()
{
    m_bClosing = true;
    CSimulationManager *simulations = CSimulationManager::Instance();
    for (qint64 viewId : simulations->GetViewIdList())
        simulations->RemoveView(viewId);
}

void CMainWindow::SlotOpenSimulation(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        IPromptService::Instance().Critical(nullptr, "Open Simulation",
                                            "Failed to open the selected file");
        return;
    }
    QDataStream stream(&file);
    QString moduleName;
    stream >> moduleName;
    file.close();
    if (stream.status() != QDataStream::Ok)
        return;
    // The registry holds the modules in ascending order of type.
    IModuleInterface *module = nullptr;
    for (IModuleInterface *candidate : GetModuleRegistry().GetModules()) {
        if (candidate->CanOpen() && candidate->GetName() == moduleName) {
            module = candidate;
            break;
        }
    }
    if (!module)
        return;
    const qint64 simulationId = module->OpenSimulation(path, -1);
    if (simulationId != -1)
        CSimulationManager::Instance()->SetActiveSimulation(m_nActiveViewId, simulationId);
}

void CMainWindow::SlotTerminalRun() {}

bool CMainWindow::GetActiveViewerCamera(SViewCamera &, DVector3D &) const
{
    return false; // no viewer panes yet
}

void CMainWindow::SetActiveViewerCamera(const SViewCamera &, const DVector3D &) {}

void CMainWindow::SlotActiveSimulationChanged()
{
    const qint64 simulationId = GetSimulationIdOfView(-1);
    const qint64 type = CSimulationManager::Instance()->GetSimulationType(simulationId);
    for (IModuleInterface *module : GetModuleRegistry().GetModules()) {
        if (simulationId != -1 && module->GetType() == type)
            module->UpdateUi(simulationId);
        else
            module->HideUi();
    }
}

void CMainWindow::closeEvent(QCloseEvent *event)
{
    CSimulationManager *simulations = CSimulationManager::Instance();
    if (!simulations->ConfirmClose(-1)) {
        event->ignore();
        return;
    }
    simulations->SaveAllDisplayFiles();
    simulations->CopyPendingDisplayFiles();
    event->accept();
}
