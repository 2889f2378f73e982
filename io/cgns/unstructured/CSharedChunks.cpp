/*
 * Runs ranges of work on pool helpers and on the thread that waits. Start puts the ranges and the
 * body in a shared state, whose atomic counter hands each index to one taker; Wait joins in, then
 * sleeps until the done count reaches the chunk count.
 */
#include "io/cgns/unstructured/CSharedChunks.h"

#include "foundation/UsableThreadCount.h"

#include <QThreadPool>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>

struct CSharedChunks::SState
{
    std::vector<std::pair<qint64, qint64>> chunks;
    std::function<void(qint64, qint64)> body;
    std::atomic<size_t> next{0};
    std::mutex mutex;
    std::condition_variable finished;
    size_t done = 0;

    // Does chunks until none is left to take.
    void Take()
    {
        for (size_t c = next.fetch_add(1); c < chunks.size(); c = next.fetch_add(1)) {
            body(chunks[c].first, chunks[c].second);
            std::lock_guard<std::mutex> lock(mutex);
            if (++done == chunks.size())
                finished.notify_all();
        }
    }
};

CSharedChunks::~CSharedChunks()
{
    Wait();
}

void CSharedChunks::Start(std::vector<std::pair<qint64, qint64>> chunks, std::function<void(qint64, qint64)> body)
{
    Wait();
    if (chunks.empty())
        return;
    auto state = std::make_shared<SState>();
    state->chunks = std::move(chunks);
    state->body = std::move(body);
    const auto cores = static_cast<size_t>(UsableThreadCount());
    // The waiting thread counts as one worker, hence the minus 1: on 8 cores 3 chunks give 2
    // helpers and 20 give 4, while one core gives none and leaves the work to Wait.
    const size_t helpers = std::min({state->chunks.size(), cores, static_cast<size_t>(kMaxHelpers + 1)}) - 1;
    // The task holds its own reference, so a late helper still finds the state alive after Wait
    // dropped it.
    for (size_t h = 0; h < helpers; ++h)
        QThreadPool::globalInstance()->start([state] { state->Take(); });
    m_pState = std::move(state);
}

void CSharedChunks::Wait()
{
    if (!m_pState)
        return;
    m_pState->Take();
    std::unique_lock<std::mutex> lock(m_pState->mutex);
    m_pState->finished.wait(lock, [this] { return m_pState->done == m_pState->chunks.size(); });
    lock.unlock();
    m_pState.reset();
}
