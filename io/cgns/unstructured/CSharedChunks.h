#pragma once

#include <QtGlobal>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

// Chunks of work that helper tasks on the global thread pool and the
// waiting thread take from one counter in turn. Start returns at once; Wait
// (or the destructor) takes the chunks nobody has taken yet itself, then
// waits for those others are still doing, so a busy pool delays it by at
// most a chunk per helper. A helper that starts late finds nothing left.
class CSharedChunks
{
public:
    CSharedChunks() = default;
    ~CSharedChunks();
    CSharedChunks(const CSharedChunks &) = delete;
    CSharedChunks &operator=(const CSharedChunks &) = delete;

    // Waits for the chunks started before, then starts body(first, end)
    // for each chunk; the body must not throw and what it uses must
    // outlive the wait.
    void Start(std::vector<std::pair<qint64, qint64>> chunks, std::function<void(qint64, qint64)> body);
    // Returns when every chunk started so far is done.
    void Wait();

    // Helpers per start at most: the loads' chunks are bound by memory
    // bandwidth, which a few threads fill, and each more helper is one more
    // thread the system may leave waiting to run while holding a chunk.
    static constexpr int kMaxHelpers = 4;

private:
    struct SState;
    std::shared_ptr<SState> m_pState;
};
