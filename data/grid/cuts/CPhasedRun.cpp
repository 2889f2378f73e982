#include "data/grid/cuts/CPhasedRun.h"

#include "data/grid/cuts/CRunTeam.h"
#include "foundation/UsableThreadCount.h"

#include <atomic>
#include <memory>
#include <thread>

namespace {

// What the threads of one run share.
struct SRunState
{
    explicit SRunState(const std::vector<CPhasedRun::SPhase> &list)
        : phases(list), phaseCount(list.size()), counts(list.size(), 0), next(new std::atomic<size_t>[list.size()]),
          done(new std::atomic<size_t>[list.size()])
    {
        for (size_t p = 0; p < list.size(); ++p) {
            next[p].store(0, std::memory_order_relaxed);
            done[p].store(0, std::memory_order_relaxed);
        }
    }

    // Begins the first phase from p on that has items, or ends the run.
    void Open(size_t p)
    {
        for (; p < phaseCount; ++p) {
            counts[p] = phases[p].count ? phases[p].count() : 0;
            if (counts[p] > 0)
                break;
        }
        current.store(p, std::memory_order_release);
    }

    // Takes items of the open phases until the run ends. The phases are
    // read only while one is open, which holds the caller of Run: a helper
    // that leaves later touches the state alone.
    void Take()
    {
        int idle = 0;
        for (size_t p = current.load(std::memory_order_acquire); p < phaseCount;) {
            const size_t count = counts[p];
            for (size_t item = next[p].fetch_add(1, std::memory_order_relaxed); item < count;
                 item = next[p].fetch_add(1, std::memory_order_relaxed)) {
                phases[p].body(item);
                if (done[p].fetch_add(1, std::memory_order_acq_rel) + 1 == count)
                    Open(p + 1);
            }
            // Waits for the others to finish the phase.
            size_t now = current.load(std::memory_order_acquire);
            for (; now == p; now = current.load(std::memory_order_acquire)) {
                if (++idle < 64)
                    continue;
                idle = 0;
                std::this_thread::yield();
            }
            p = now;
        }
    }

    const std::vector<CPhasedRun::SPhase> &phases;
    const size_t phaseCount;
    std::vector<size_t> counts;
    std::unique_ptr<std::atomic<size_t>[]> next;
    std::unique_ptr<std::atomic<size_t>[]> done;
    std::atomic<size_t> current{0};
};

} // namespace

void CPhasedRun::Run(const std::vector<SPhase> &phases, int threads)
{
    auto state = std::make_shared<SRunState>(phases);
    state->Open(0);
    if (state->current.load(std::memory_order_acquire) >= phases.size())
        return;
    const int helpers = (threads > 0 ? threads : UsableThreadCount()) - 1;
    // The run ends with its last item: helpers still waiting to see that,
    // which a busy machine may keep off their CPUs, leave later.
    CRunTeam::RunShared(std::make_shared<const std::function<void()>>([state] { state->Take(); }), helpers);
}
