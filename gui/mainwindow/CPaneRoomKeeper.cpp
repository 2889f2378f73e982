/*
 * Keeps the main window's panes at or above their least size by reacting to events on the view
 * area, the window and its docks. Show and Hide events on a dock only record what opened or closed
 * and the dock sizes at that time. A resize of the area queues Keep, which runs once from the
 * event loop and uses up those records. Keep either floats the docks that just opened or shrinks
 * the docks in place, and after a close it returns the room noted in m_Given.
 */
#include "gui/mainwindow/CPaneRoomKeeper.h"

#include <QChildEvent>
#include <QDockWidget>
#include <QEvent>
#include <QMainWindow>
#include <QSplitter>
#include <QTimer>

#include <algorithm>

CPaneRoomKeeper::CPaneRoomKeeper(QMainWindow &window, QSplitter &viewArea)
    : QObject(&window), m_Window(window), m_ViewArea(viewArea)
{
    viewArea.installEventFilter(this);
    window.installEventFilter(this);
    // Docks made after this loop are caught by the window's ChildPolished event instead.
    for (QDockWidget *dock : window.findChildren<QDockWidget *>())
        Watch(dock);
}

void CPaneRoomKeeper::Watch(QDockWidget *dock)
{
    dock->removeEventFilter(this);
    dock->installEventFilter(this);
}

bool CPaneRoomKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Once the layout has settled: the docks' own sizes are known then.
    if (watched == &m_ViewArea && event->type() == QEvent::Resize) {
        // Nothing but this resize queues Keep, so a dock that opens or closes is dealt with once
        // the area's size changes.
        Queue();
    } else if (watched == &m_Window && event->type() == QEvent::ChildPolished) {
        // Polished before it first shows, once it is wholly made.
        if (auto *dock = qobject_cast<QDockWidget *>(static_cast<QChildEvent *>(event)->child()))
            Watch(dock);
    } else if (auto *dock = qobject_cast<QDockWidget *>(watched)) {
        if (event->type() == QEvent::Show && dock->parentWidget() == &m_Window) {
            // A dock listed in either list was floated for want of room, so it docks again; one
            // that the user floated is in neither and stays as it is.
            if (dock->isFloating() &&
                (m_Floated.removeAll(dock) > 0 || m_FloatedNames.removeAll(dock->objectName()) > 0))
                dock->setFloating(false);
            // Asked afresh, since the lines above may just have docked it; it then counts as
            // opened and can be floated again by Keep.
            if (!dock->isFloating() && !m_Opened.contains(dock)) {
                m_Opened.append(dock);
                // The layout has given it room already: the sizes the docks
                // had when the panes last settled.
                CPaneRoom::Given sizes = m_Settled;
                // The dock's own old size is dropped, or its closing would be noted as room that
                // it lacks itself.
                sizes.erase(std::remove_if(sizes.begin(), sizes.end(),
                                           [dock](const CPaneRoom::SGiven &s) { return s.dock == dock; }),
                            sizes.end());
                m_Openings.append(SOpening{dock, sizes});
            }
        } else if (event->type() == QEvent::Hide && !dock->isFloating() && m_Window.isVisible()) {
            // The docks it took room from get it back once the area, at the
            // next layout, has the dock's room.
            for (const SOpening &opening : qAsConst(m_Openings)) {
                if (opening.dock == dock)
                    CPaneRoom::NoteShortfall(m_Given, opening.sizes);
            }
            m_bClosed = true;
        }
        // Runs after the Hide branch, which still needs the record of the dock that is closing.
        m_Openings.erase(std::remove_if(m_Openings.begin(), m_Openings.end(),
                                        [](const SOpening &o) { return !o.dock || !o.dock->isVisible(); }),
                         m_Openings.end());
    }
    return QObject::eventFilter(watched, event);
}

QStringList CPaneRoomKeeper::FloatedDocks() const
{
    QStringList names = m_FloatedNames;
    for (const QPointer<QDockWidget> &dock : m_Floated) {
        // A dock that has been docked again since is left out, and a name still waiting from an
        // earlier start is not listed twice.
        if (dock && dock->isFloating() && !names.contains(dock->objectName()))
            names.append(dock->objectName());
    }
    return names;
}

void CPaneRoomKeeper::SetFloatedDocks(const QStringList &names)
{
    m_FloatedNames = names;
    // An empty entry would match any dock without an object name.
    m_FloatedNames.removeAll(QString());
}

void CPaneRoomKeeper::Queue()
{
    if (m_bQueued)
        return;
    m_bQueued = true;
    QTimer::singleShot(0, this, [this] { Keep(); });
}

void CPaneRoomKeeper::Keep()
{
    // Cleared first, so that a resize caused by the work below can queue another round.
    m_bQueued = false;
    const CPaneRoom room(m_Window, m_ViewArea);
    m_Settled = room.DockSizes(nullptr);
    QVector<QPointer<QDockWidget>> opened;
    for (QDockWidget *dock : qAsConst(m_Opened)) {
        // Between its Show event and this call a dock may have been destroyed, hidden or floated.
        if (dock && dock->isVisible() && !dock->isFloating())
            opened.append(dock);
    }
    m_Opened.clear();
    if (room.Squeezed() && !opened.isEmpty()) {
        // The docks just opened make way for the panes; the layout that
        // follows asks again.
        for (QDockWidget *dock : opened)
            Float(*dock);
        // m_bClosed stays set here, so room owed after a close is given back by a later round.
        return;
    }
    room.MakeRoom(&m_Given);
    if (m_bClosed)
        room.GiveBack(m_Given);
    m_bClosed = false;
}

void CPaneRoomKeeper::Float(QDockWidget &dock)
{
    const QSize size = dock.sizeHint().expandedTo(dock.minimumSizeHint());
    dock.setFloating(true);
    // With a frame from 0 to 1919 and a dock 300 wide, the left edge is 1919 - 300 - 40 = 1579. In
    // a window too narrow for that, the dock starts at the window's left edge.
    const QRect frame = m_Window.geometry();
    dock.setGeometry(QRect(QPoint(std::max(frame.left(), frame.right() - size.width() - 40), frame.top() + 80),
                           size));
    // Listed only after it floats: a Show event during setFloating would otherwise find it in the
    // list and dock it again.
    m_Floated.append(&dock);
}
