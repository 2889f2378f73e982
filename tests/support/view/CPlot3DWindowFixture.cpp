/*
 * Runs the whole main window, with its modules registered, on top of the OpenGL view fixture.
 * SetUp builds registry, window and active view in that order, and TearDown undoes them in
 * reverse, emptying the shared managers in between. The opening helpers write a wing case into the
 * temporary folder and load it through the menu entry, with prompts answered by a scripted
 * service.
 */
#include "support/view/CPlot3DWindowFixture.h"

#include "core/simulation/CSimulationManager.h"
#include "gui/commands/CVariableCommands.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "modules/ModuleTable.h"
#include "modules/structured/model/CPlot3DSimulation.h"
#include "support/WaitUntil.h"
#include "support/gui/ChooseCommand.h"
#include "support/core/ManagerReset.h"
#include "support/gui/CScriptedPromptService.h"
#include "support/gui/WindowGestures.h"
#include "gui/widgets/CTabWidget.h"
#include "view/panes/COglViewer.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QToolBar>

void CPlot3DWindowFixture::SetUp()
{
    CGLViewFixture::SetUp();
    // A skip inside the base SetUp only returns from that function, so it has to be asked for here
    // before the window is built.
    if (IsSkipped())
        return;
    ASSERT_TRUE(m_Root.isValid());
    m_Registry = std::make_unique<CModuleRegistry>();
    RegisterModules(*m_Registry, ModuleTable());
    // The window gets a plain pointer to the registry, which must outlive it.
    m_Window = std::make_unique<CMainWindow>(m_Registry.get());
    m_Window->resize(1280, 900);
    m_Window->show();
    m_pView = m_Window->GetActiveViewer()->m_pDrawer;
    COpenGLDrawer *view = m_pView;
    ASSERT_TRUE(WaitUntil([view] { return view->isValid() && view->GetViewportWidth() > 0; }));
}

void CPlot3DWindowFixture::TearDown()
{
    // The window's view is destroyed with the window below, and its OpenGL objects need their
    // context current for that.
    if (m_pView)
        m_pView->makeCurrent();
    m_Window.reset();
    // The managers are emptied only once the window is gone, so that none of its widgets is left
    // working on cleared data.
    ResetSimulationManager();
    ResetVariableManager();
    CGridManager::Instance().Clear();
    CSolutionManager::Instance().Clear();
    m_Registry.reset();
    // Comes last, as the base restores the saved preferences after everything the window may have
    // changed.
    CGLViewFixture::TearDown();
}

CPlot3DSimulation *CPlot3DWindowFixture::OpenWing()
{
    if (!m_Scene.WriteWing(m_Root.path()))
        return nullptr;
    CScriptedPromptService prompts;
    if (!m_Scene.AnalyzeWing(CPlot3DWindowScene::AnalyzeEntry(*m_Window, "PLOT3D"), prompts))
        return nullptr;
    // Null as well when the view's simulation is of another type.
    return dynamic_cast<CPlot3DSimulation *>(CSimulationManager::Instance()->FindViewSimulation(m_pView->m_nViewId));
}

QStringList CPlot3DWindowFixture::CloseActiveTab()
{
    auto *tabs = m_Window->findChild<CTabWidget *>("m_pSimulationTabList");
    // The text stands in the place of prompt titles, so a test comparing them fails with a
    // readable reason.
    if (!tabs)
        return {"no simulation tabs"};
    CScriptedPromptService prompts;
    prompts.Answer(1); // "Close"
    emit tabs->tabCloseRequested(tabs->currentIndex());
    // Pending events run before the titles are read, so prompts raised from queued work are listed
    // too.
    QCoreApplication::processEvents();
    return prompts.Titles();
}

QAction *CPlot3DWindowFixture::MenuAction(const QString &text) const
{
    // The search covers nested menus and returns the first exact match; a mnemonic's ampersand is
    // part of the text.
    for (const QMenu *menu : m_Window->findChildren<QMenu *>()) {
        for (QAction *action : menu->actions()) {
            if (action->text() == text)
                return action;
        }
    }
    return nullptr;
}

QAction *CPlot3DWindowFixture::ToolBarAction(const QString &toolTip) const
{
    return FindToolBarAction(*m_Window, toolTip);
}

CPlot3DSimulation *CPlot3DWindowFixture::OpenWingShadedBy(const QString &variable)
{
    CPlot3DSimulation *wing = OpenWing();
    // Everything is selected before shading and before the variable is entered, since both act on
    // the selection.
    if (!wing || !ChooseCommand(*m_Window, "Select All") || !ChooseCommand(*m_Window, "Shaded"))
        return nullptr;
    QLineEdit *field = m_Window->GetVariableCommands()->Widgets().scalarField;
    if (!field)
        return nullptr;
    field->setText(variable);
    emit field->editingFinished();
    return wing;
}
