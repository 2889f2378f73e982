#pragma once

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>

// Runs the event loop until the condition holds; false when it still does not
// after a generous safety limit, so that a broken test fails instead of hanging.
template <typename Condition>
bool WaitUntil(Condition condition)
{
    QDeadlineTimer limit(60000);
    while (!condition()) {
        if (limit.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}
