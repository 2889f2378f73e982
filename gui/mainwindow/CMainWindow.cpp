#include "gui/mainwindow/CMainWindow.h"

#include "core/modules/CModuleRegistry.h"
#include "core/modules/IModuleInterface.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/IPromptService.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"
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
    m_pViewer = new COglViewer(kFirstViewId, 1, 1, true, this);
    m_pView = m_pViewer->m_pDrawer;
    ConnectViewer(m_pViewer);
    setCentralWidget(m_pViewer);
}

void CMainWindow::ConnectViewer(COglViewer *viewer)
{
    connect(viewer, &COglViewer::SignalCameraChangeOut, this, &CMainWindow::SlotCameraChange);
    connect(this, &CMainWindow::SignalMouseMode, viewer, &COglViewer::SignalModeIn);
}

void CMainWindow::SlotCameraChange(qint64 viewIndex, CameraOperator_e kind, SCameraOperator record)
{
    // One pane for now: the relay reaches every other linked pane.
    for (COglViewer *viewer : {m_pViewer}) {
        if (viewer && viewer->m_nViewIndex != viewIndex && viewer->m_bLinked)
            emit viewer->SignalCameraChangeIn(kind, record);
    }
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

void CMainWindow::SetActiveViewMouseMode(OglMouseMode_e mode)
{
    if (m_pViewer)
        emit m_pViewer->SignalModeIn(mode);
}

void CMainWindow::ShowStatusMessage(const QString &text)
{
    statusBar()->showMessage(text);
    if (!text.isEmpty() && (QApplication::keyboardModifiers() & Qt::AltModifier))
        QApplication::clipboard()->setText(text);
}

void CMainWindow::FitViews(qint64 viewId)
{
    if (!m_bClosing && m_pView && (viewId == -1 || viewId == m_pView->m_nViewId))
        m_pView->ZoomToFit();
}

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

bool CMainWindow::GetActiveViewerCamera(SViewCamera &camera, DVector3D &rotationPoint) const
{
    if (!m_pViewer)
        return false;
    camera = m_pViewer->GetCamera();
    rotationPoint = m_pView->m_RotationPoint;
    return true;
}

void CMainWindow::SetActiveViewerCamera(const SViewCamera &camera, const DVector3D &rotationPoint)
{
    if (!m_pViewer)
        return;
    m_pViewer->SetCamera(camera, -1);
    m_pView->SetRotationPoint(rotationPoint);
}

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
