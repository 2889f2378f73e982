/*
 * Remembers the item Properties showed when another dock asks for its place, and shows that item
 * again once the other dock hides. A close request sets the item and the watched dock, the taker;
 * the taker's Show and Hide events then drive a queued GiveBack. If one taker makes way for
 * another, the item is kept and only the taker changes.
 */
#include "gui/mainwindow/CPropertyDockReturn.h"

#include "gui/docks/IAnalyzeItemPropertyDock.h"
#include "gui/mainwindow/CMainWindow.h"
#include "gui/mainwindow/IAnalyzeItemViewer.h"

#include <QEvent>
#include <QTimer>

#include <algorithm>

CPropertyDockReturn::CPropertyDockReturn(CMainWindow &window) : QObject(&window), m_Window(window)
{
    connect(&window, &CMainWindow::SignalCloseExcept, this, &CPropertyDockReturn::NoteCloseRequest);
}

void CPropertyDockReturn::NoteCloseRequest(QWidget *requester)
{
    IAnalyzeItemPropertyDock *dock = Dock();
    // A request without a requester, or from Properties itself, ends the wait for a return.
    if (!dock || !requester || requester == dock) {
        Forget();
        return;
    }
    // Properties closes now, or the dock in its place makes way for another.
    if (!dock->isHidden() && dock->ShownItemId() != -1)
        m_nItemId = dock->ShownItemId();
    else if (!m_pTaker)
        return;
    Watch(requester);
    // A dock that asks and does not show takes no place.
    Queue();
}

void CPropertyDockReturn::Watch(QWidget *taker)
{
    if (m_pTaker)
        m_pTaker->removeEventFilter(this);
    m_pTaker = taker;
    // A taker that is visible already sends no Show event, so its state is read here.
    m_bTaken = !taker->isHidden();
    taker->installEventFilter(this);
}

void CPropertyDockReturn::Forget()
{
    // The old taker's later Hide must not bring Properties back.
    if (m_pTaker)
        m_pTaker->removeEventFilter(this);
    m_pTaker = nullptr;
    m_nItemId = -1;
    m_bTaken = false;
}

bool CPropertyDockReturn::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_pTaker) {
        if (event->type() == QEvent::Show)
            m_bTaken = true;
        else if (event->type() == QEvent::Hide && m_Window.isVisible())
            Queue();
    }
    return QObject::eventFilter(watched, event);
}

void CPropertyDockReturn::Queue()
{
    if (m_bQueued)
        return;
    m_bQueued = true;
    // Waiting for the event loop lets a taker that hides and shows again, or is replaced, reach
    // its final state before it is judged.
    QTimer::singleShot(0, this, [this] {
        m_bQueued = false;
        GiveBack();
    });
}

void CPropertyDockReturn::GiveBack()
{
    // While the taker is still visible, the wait goes on with everything kept.
    if (!m_pTaker || !m_pTaker->isHidden())
        return;
    // Copied out because Forget resets both; the wait ends here whether or not Properties can be
    // shown.
    const qint64 itemId = m_nItemId;
    const bool taken = m_bTaken;
    Forget();
    IAnalyzeItemPropertyDock *dock = Dock();
    // Without a simulation in the active view Properties closes.
    if (!taken || !dock || !dock->isHidden() || !PaneShows(itemId) || m_Window.GetActiveViewId() == -1 ||
        m_Window.GetSimulationIdOfView(-1) == -1)
        return;
    dock->SlotAnalyzeItemActivated(itemId);
}

IAnalyzeItemPropertyDock *CPropertyDockReturn::Dock() const
{
    return qobject_cast<IAnalyzeItemPropertyDock *>(m_Window.GetCommonDock(CommonDock_e::AnalyzeItemProperty));
}

bool CPropertyDockReturn::PaneShows(qint64 itemId) const
{
    const QList<IAnalyzeItemViewer *> &panes = m_Window.GetAnalysisViewers();
    // An id of -1 means that no item was noted, even if a pane holds -1 itself.
    return itemId != -1 && std::any_of(panes.begin(), panes.end(), [itemId](const IAnalyzeItemViewer *pane) {
               return pane->m_nAnalyzeItemId == itemId;
           });
}
