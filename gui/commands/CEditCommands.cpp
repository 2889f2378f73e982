/*
 * Carries the edit and selection actions of the main window to the simulation of the active view,
 * which it gets from the display commands. Delete, duplicate, Reset Transform and Unify change
 * objects inside a CCommandScope, while the plain selection commands go straight to the selection
 * registry. Unify is the one with memory: its button and the selection signal share a source
 * object and a waiting flag, so the object that gives its settings can be picked before or after
 * the button is pressed.
 */
#include "gui/commands/CEditCommands.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "core/simulation/UnstoredValues.h"
#include "core/startup/CWidgetManager.h"
#include "foundation/geometry/STransformMatrix.h"
#include "gui/commands/CCommandScope.h"
#include "gui/commands/CDisplayCommands.h"
#include "gui/dialogs/CAngleLimitDialog.h"
#include "gui/mainwindow/CMainWindow.h"
#include "selection/CSelectableManager.h"
#include "selection/selectables/CSelectable.h"
#include "view/opengl/COpenGLDrawer.h"
#include "view/panes/COglViewer.h"

#include <QAction>

CEditCommands::CEditCommands(CMainWindow &window, CDisplayCommands &display, const SEditCommandWidgets &widgets)
    : QObject(&window), m_Window(window), m_Display(display), m_Widgets(widgets)
{
    // An action left null in the widget record is skipped, so a window can supply only some of
    // them.
    const auto bind = [this](QAction *action, void (CEditCommands::*slot)()) {
        if (action)
            connect(action, &QAction::triggered, this, slot);
    };
    bind(m_Widgets.deleteItems, &CEditCommands::SlotDelete);
    bind(m_Widgets.duplicate, &CEditCommands::SlotDuplicate);
    bind(m_Widgets.selectAll, &CEditCommands::SlotSelectAll);
    bind(m_Widgets.deselectAll, &CEditCommands::SlotDeselectAll);
    bind(m_Widgets.toggleSelection, &CEditCommands::SlotToggleSelection);
    bind(m_Widgets.selectAdjacent, &CEditCommands::SlotSelectAdjacent);
    bind(m_Widgets.resetTransform, &CEditCommands::SlotResetTransform);
    bind(m_Widgets.angleLimit, &CEditCommands::SlotAngleLimit);
    bind(m_Widgets.unify, &CEditCommands::SlotUnify);
    // The signal comes for selection changes from any origin, so the slot itself checks that the
    // Unify button is down.
    connect(CSelectableManager::Instance(), &CSelectableManager::SignalSelectionChanged, this,
            &CEditCommands::SlotSelectionChangedForUnify);
}

void CEditCommands::EditSelection(bool duplicate)
{
    ISimulation *simulation = m_Display.ViewSimulation();
    if (!simulation)
        return;
    // Without an active viewer the simulation gets -1 as the view, whatever id the display
    // commands report.
    const qint64 viewId = m_Window.GetActiveViewer() ? m_Display.ViewId() : -1;
    if (duplicate) {
        const CCommandScope scope(simulation, false);
        simulation->DuplicateSelection(viewId);
        return;
    }
    // A dock of a deleted item drops its marked texts, which the user hears of.
    TellValuesDroppedBy(&m_Window, QStringLiteral("Delete"), simulation->GetSimulationId(), [simulation, viewId] {
        // The scope lives inside the callback, so the edit is already closed when the callback
        // returns.
        const CCommandScope scope(simulation, false);
        simulation->DeleteSelection(viewId);
    });
}

// A plain function pointer is enough because the callers' lambdas capture nothing. The ids are not
// checked here, so the registry also gets -1 when no view or simulation is active.
void CEditCommands::Select(void (*command)(qint64, qint64))
{
    const qint64 viewId = m_Display.ViewId();
    command(viewId, m_Display.SimulationId());
    m_Window.UpdateViews(viewId, true, true);
}

void CEditCommands::SlotSelectAll()
{
    Select([](qint64 viewId, qint64 simulationId) { CSelectableManager::Instance()->SelectAll(viewId, simulationId); });
}

void CEditCommands::SlotDeselectAll()
{
    Select(
        [](qint64 viewId, qint64 simulationId) { CSelectableManager::Instance()->DeselectAll(viewId, simulationId); });
}

void CEditCommands::SlotToggleSelection()
{
    Select([](qint64 viewId, qint64 simulationId) {
        CSelectableManager::Instance()->ToggleSelection(viewId, simulationId);
    });
}

void CEditCommands::SlotSelectAdjacent()
{
    ISimulation *simulation = m_Display.ViewSimulation();
    if (!simulation)
        return;
    CCommandScope scope(nullptr);
    simulation->SelectAdjacent(m_Display.ViewId());
}

void CEditCommands::SlotResetTransform()
{
    ISimulation *simulation = m_Display.ViewSimulation();
    if (!simulation)
        return;
    // A QVector of CSelectable pointers does not convert to one of ISelectable pointers, so the
    // list is copied item by item.
    QVector<ISelectable *> selection;
    for (CSelectable *selectable : m_Display.Selection())
        selection.append(selectable);
    {
        CCommandScope scope(simulation);
        simulation->TransformItems(selection, STransformMatrix(), false);
        // Ended by hand so that the redraw falls outside the edit, although the scope object is
        // still alive.
        scope.EndEdit();
        simulation->RedrawAllViews();
    }
}

void CEditCommands::SlotAngleLimit()
{
    CAngleLimitDialog dialog(nullptr);
    dialog.exec();
}

// Runs when the button goes down and when it comes up. Both fields are cleared first, so releasing
// the button cancels a pending Unify. One selected object becomes the source for later selections;
// with none or several, the next single selection gives its settings to all.
void CEditCommands::SlotUnify()
{
    m_pUnifySource = nullptr;
    m_bUnifyWaiting = false;
    if (!m_Widgets.unify || !m_Widgets.unify->isChecked())
        return;
    const QVector<CSelectable *> selection = m_Display.Selection();
    if (selection.size() == 1)
        m_pUnifySource = selection.first();
    else
        m_bUnifyWaiting = true;
    if (COglViewer *viewer = m_Window.GetActiveViewer()) {
        if (viewer->m_pDrawer)
            viewer->m_pDrawer->setFocus(Qt::OtherFocusReason);
    }
}

void CEditCommands::SlotSelectionChangedForUnify(qint64 viewId, qint64 simulationId)
{
    if (!m_Widgets.unify || !m_Widgets.unify->isChecked())
        return;
    ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(simulationId);
    QVector<CSelectable *> selection;
    for (ISelectable *selectable :
         CSelectableManager::Instance()->GetSelectedSelectables(viewId, simulationId, -1)) {
        if (auto *own = dynamic_cast<CSelectable *>(selectable))
            selection.append(own);
    }
    // A deselection ends here and keeps the source or the waiting flag for the next selection.
    if (!simulation || selection.isEmpty())
        return;
    // The source and the button stay as they are: with A as source, selecting B and then C copies
    // A's settings to each in turn. If the source is destroyed, the QPointer turns null and the
    // waiting flag is false, so nothing more is copied.
    if (m_pUnifySource) {
        {
            CCommandScope scope(simulation);
            for (CSelectable *target : selection) {
                if (target != m_pUnifySource)
                    m_pUnifySource->CopyDisplaySettingsTo(*target);
            }
        }
        CWidgetManager::Instance()->UpdateViews(viewId, false, true);
        return;
    }
    if (!m_bUnifyWaiting || selection.size() != 1)
        return;
    {
        CCommandScope scope(simulation);
        selection.first()->ApplyDisplaySettingsToAll();
    }
    // Giving to all happens once per press. setChecked does not emit triggered, so SlotUnify is
    // not run again by it.
    m_pUnifySource = nullptr;
    m_bUnifyWaiting = false;
    m_Widgets.unify->setChecked(false);
    CWidgetManager::Instance()->UpdateViews(viewId, false, true);
}
