/*
 * Holds one edit bracket open on a simulation for the length of a command, with an optional wait
 * cursor around it. The constructor opens the bracket, and whichever closing call comes first ends
 * it and clears the pointer. Later calls, the destructor's among them, then do nothing to the
 * simulation.
 */
#include "gui/commands/CCommandScope.h"

#include "core/simulation/ISimulation.h"

#include <QCoreApplication>
#include <QCursor>
#include <QGuiApplication>

CCommandScope::CCommandScope(ISimulation *simulation, bool waitCursor, bool held)
    : m_pSimulation(simulation), m_bWaitCursor(waitCursor)
{
    if (m_bWaitCursor) {
        QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
        // Pending events are handled before the bracket opens, so changes they make do not fall
        // inside this command's edit.
        QCoreApplication::processEvents();
    }
    if (m_pSimulation && held)
        m_pSimulation->BeginHeldEdit();
    else if (m_pSimulation)
        m_pSimulation->BeginEdit();
}

CCommandScope::~CCommandScope()
{
    // Does nothing when the bracket was closed early. Otherwise the edit is kept, and ends before
    // the cursor goes back.
    EndEdit();
    if (m_bWaitCursor)
        QGuiApplication::restoreOverrideCursor();
}

void CCommandScope::EndEdit()
{
    if (m_pSimulation)
        m_pSimulation->EndEdit(false);
    m_pSimulation = nullptr;
}

void CCommandScope::EndEditAt(const QByteArray &now)
{
    if (m_pSimulation)
        m_pSimulation->EndEditAt(now);
    m_pSimulation = nullptr;
}

void CCommandScope::DiscardEdit()
{
    if (m_pSimulation)
        m_pSimulation->EndEdit(true);
    m_pSimulation = nullptr;
}
