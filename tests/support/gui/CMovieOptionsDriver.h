#pragma once

#include <QSize>
#include <QTimer>

// Answers the movie options dialog of a recording as a user would: once it
// shows, notes the size it offers and presses "Save Image". Polls from
// construction until it has pressed once.
class CMovieOptionsDriver
{
public:
    CMovieOptionsDriver();

    QSize shown;
    bool pressed = false;

private:
    QTimer m_Poll;
};
