#pragma once

#include <Qt>

class QDockWidget;
class QMainWindow;
class QSize;
class QSplitter;
class QWidget;

// The room the main window's view area has for its panes: the area itself
// and what the docks beside it can give up down to their least size. No
// pane is laid smaller than its headline, so a split that the room cannot
// hold is refused, and one it can hold makes the docks give way.
class CPaneRoom
{
public:
    CPaneRoom(QMainWindow &window, QSplitter &viewArea);

    // Whether the area still holds every pane once the pane is split in two
    // along the orientation, the new half's headline needing that size, and
    // the dock that the split opens, if any, has taken its place.
    bool HoldsSplit(QWidget &pane, Qt::Orientation orientation, const QSize &added, QDockWidget *opening) const;
    // Narrows or lowers the docks beside the area, down to their least size,
    // until the area holds every pane at its least size.
    void MakeRoom() const;

private:
    // What the area lacks along the orientation to hold every pane.
    int Missing(Qt::Orientation orientation) const;
    // What the docks beside it can give up along the orientation.
    int Spare(Qt::Orientation orientation) const;
    // What the dock takes along the orientation once it opens.
    int Taken(QDockWidget *opening, Qt::Orientation orientation) const;

    QMainWindow &m_Window;
    QSplitter &m_ViewArea;
};
