#pragma once

#include <QObject>

#include <functional>
#include <memory>

// A thread of its own that runs tasks one after another, for the blocking
// calls of an SSH session, and hands their results back to the receiver's
// thread. Destroying the worker never waits: tasks not begun are dropped,
// the running one finishes on its own and what it delivers afterwards is
// discarded, so a hung server cannot freeze the window.
class CSshWorker
{
public:
    // What a task sees of its worker.
    class CContext
    {
    public:
        virtual ~CContext() = default;
        // Queues the function to the receiver's thread; dropped once the
        // worker is gone.
        virtual void Deliver(std::function<void()> result) = 0;
        // True once the worker is gone: the task should end soon.
        virtual bool IsAbandoned() const = 0;
    };
    using Task = std::function<void(CContext &)>;

    explicit CSshWorker(QObject *receiver);
    ~CSshWorker();
    CSshWorker(const CSshWorker &) = delete;
    CSshWorker &operator=(const CSshWorker &) = delete;

    // Runs the task on the worker's thread after those posted before; the
    // thread starts with the first task.
    void Post(Task task);

private:
    struct SState;
    std::shared_ptr<SState> m_pState;
    bool m_bStarted = false;
};
