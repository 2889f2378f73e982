#include "gui/mainwindow/CPaneRoomKeeper.h"

#include "gui/mainwindow/CPaneRoom.h"

#include <QEvent>
#include <QMainWindow>
#include <QSplitter>
#include <QTimer>

CPaneRoomKeeper::CPaneRoomKeeper(QMainWindow &window, QSplitter &viewArea)
    : QObject(&window), m_Window(window), m_ViewArea(viewArea)
{
    viewArea.installEventFilter(this);
}

bool CPaneRoomKeeper::eventFilter(QObject *watched, QEvent *event)
{
    // Once the layout has settled: the docks' own sizes are known then.
    if (watched == &m_ViewArea && event->type() == QEvent::Resize && !m_bQueued) {
        m_bQueued = true;
        QTimer::singleShot(0, this, [this] { Keep(); });
    }
    return QObject::eventFilter(watched, event);
}

void CPaneRoomKeeper::Keep()
{
    m_bQueued = false;
    CPaneRoom(m_Window, m_ViewArea).MakeRoom();
}
