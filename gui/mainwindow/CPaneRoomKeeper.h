#pragma once

#include "gui/mainwindow/CPaneRoom.h"

#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVector>

class QDockWidget;
class QMainWindow;
class QSplitter;

// Makes the docks beside the main window's view area give way, down to
// their least size, whenever the area is laid smaller than its panes need,
// as when a dock opens beside panes that fill the window. A dock that opens
// where even then a pane would be squeezed below its headline floats
// instead, and docks back when it opens again; a dock that gave way gets its
// room back once a dock beside the panes closes. Owned by the window.
class CPaneRoomKeeper : public QObject
{
public:
    CPaneRoomKeeper(QMainWindow &window, QSplitter &viewArea);

    bool eventFilter(QObject *watched, QEvent *event) override;

    // The object names of the docks it floated for want of room, which dock
    // again when they next open; kept across starts of the program.
    QStringList FloatedDocks() const;
    void SetFloatedDocks(const QStringList &names);

private:
    void Watch(QDockWidget *dock);
    void Queue();
    void Keep();
    // Floats the dock over the window's right side.
    void Float(QDockWidget &dock);

    QMainWindow &m_Window;
    QSplitter &m_ViewArea;
    bool m_bQueued = false;
    // Docks shown docked since the last keep, and whether one closed.
    QVector<QPointer<QDockWidget>> m_Opened;
    bool m_bClosed = false;
    QVector<QPointer<QDockWidget>> m_Floated;
    // Floated before this start, by name: not all are made yet.
    QStringList m_FloatedNames;
    // What the docks gave way, by giving room to the panes or to a dock that
    // opened, and the sizes the docks had as each dock opened.
    CPaneRoom::Given m_Given;
    struct SOpening
    {
        QPointer<QDockWidget> dock;
        CPaneRoom::Given sizes;
    };
    QVector<SOpening> m_Openings;
    CPaneRoom::Given m_Settled;
};
