#include "remote/ssh/CSshWorker.h"

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

struct CSshWorker::SState : public CSshWorker::CContext
{
    void Deliver(std::function<void()> result) override
    {
        std::lock_guard<std::mutex> locker(mutex);
        // Posted under the lock, so the receiver cannot go in between.
        if (receiver)
            QMetaObject::invokeMethod(receiver, std::move(result), Qt::QueuedConnection);
    }

    bool IsAbandoned() const override
    {
        std::lock_guard<std::mutex> locker(mutex);
        return abandoned;
    }

    void Run()
    {
        for (;;) {
            Task task;
            {
                std::unique_lock<std::mutex> locker(mutex);
                wake.wait(locker, [this] { return abandoned || !tasks.empty(); });
                if (abandoned)
                    return;
                task = std::move(tasks.front());
                tasks.pop_front();
            }
            task(*this);
        }
    }

    mutable std::mutex mutex;
    std::condition_variable wake;
    std::deque<Task> tasks;
    QObject *receiver = nullptr;
    bool abandoned = false;
};

CSshWorker::CSshWorker(QObject *receiver) : m_pState(std::make_shared<SState>())
{
    m_pState->receiver = receiver;
}

CSshWorker::~CSshWorker()
{
    std::deque<Task> dropped;
    {
        std::lock_guard<std::mutex> locker(m_pState->mutex);
        m_pState->abandoned = true;
        m_pState->receiver = nullptr;
        dropped.swap(m_pState->tasks);
    }
    m_pState->wake.notify_all();
    // The dropped tasks release what they hold here, outside the lock.
}

void CSshWorker::Post(Task task)
{
    {
        std::lock_guard<std::mutex> locker(m_pState->mutex);
        m_pState->tasks.push_back(std::move(task));
    }
    if (!m_bStarted) {
        m_bStarted = true;
        std::thread([state = m_pState] { state->Run(); }).detach();
    }
    m_pState->wake.notify_one();
}
