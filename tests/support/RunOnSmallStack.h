#pragma once

#include <QThread>

#include <functional>

// Runs the work on a thread with a stack of the given size and waits for
// it, so that a walk that recurses once per level of a deep structure
// overflows at a depth a test can afford to build. The caller's thread is
// blocked meanwhile, so the work may use what the caller owns.
inline void RunOnSmallStack(const std::function<void()> &work, uint stackBytes = 256 * 1024)
{
    QThread *thread = QThread::create(work);
    thread->setStackSize(stackBytes);
    thread->start();
    thread->wait();
    delete thread;
}
