/*
 * Puts application-wide state in place around one simulation and clears it again. The constructor
 * starts the timer that answers dialogs, Show registers a simulation and makes it the active one,
 * and the destructor resets the shared registries. One main window serves every scene, so what a
 * scene leaves in it is seen by the next.
 */
#include "CFuzzSolverScene.h"

#include "core/simulation/CSimulationManager.h"
#include "core/startup/CWidgetManager.h"
#include "gui/dialogs/CIssuesDialog.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CRecordingMainWindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>

namespace
{
CRecordingMainWindow &Window()
{
    // Made once: the main window lives for the whole run.
    static CRecordingMainWindow *window = [] {
        auto *made = new CRecordingMainWindow();
        made->m_nActiveViewId = CFuzzSolverScene::kViewId;
        CWidgetManager::Instance()->Register(made, CWidgetManager::MainWindowType);
        return made;
    }();
    return *window;
}
} // namespace

CFuzzSolverScene::CFuzzSolverScene() : m_WorkingFolder(QDir::currentPath())
{
    Window().m_Calls.clear();
    // Runs only while a dialog's event loop does.
    QObject::connect(&m_DialogAnswer, &QTimer::timeout, [] {
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            auto *dialog = qobject_cast<CIssuesDialog *>(widget);
            auto *discard = dialog && dialog->isVisible()
                                ? dialog->findChild<QAbstractButton *>(QStringLiteral("m_pDiscardB"))
                                : nullptr;
            if (discard)
                discard->click();
        }
    });
    // With an interval of 0 the timer fires on each pass of the event loop, so a dialog that comes
    // back for its next issue is clicked again.
    m_DialogAnswer.start(0);
}

CFuzzSolverScene::~CFuzzSolverScene()
{
    QDir::setCurrent(m_WorkingFolder);
    ResetSimulationManager();
    ResetVariableManager();
    CGridManager::Instance().Clear();
    CSolutionManager::Instance().Clear();
    // The window outlives the simulation, so it must not keep the id after the reset above.
    Window().m_nActiveSimulationId = -1;
}

qint64 CFuzzSolverScene::Show(ISimulation *simulation)
{
    const qint64 id = CSimulationManager::Instance()->AddSimulation(simulation, kViewId);
    Window().m_nActiveSimulationId = id;
    return id;
}
