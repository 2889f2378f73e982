#pragma once

#include <QObject>

class QMainWindow;
class QSplitter;

// Makes the docks beside the main window's view area give way, down to
// their least size, whenever the area is laid smaller than its panes need,
// as when a dock opens beside panes that fill the window. Owned by the
// window.
class CPaneRoomKeeper : public QObject
{
public:
    CPaneRoomKeeper(QMainWindow &window, QSplitter &viewArea);

    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void Keep();

    QMainWindow &m_Window;
    QSplitter &m_ViewArea;
    bool m_bQueued = false;
};
