#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// A team of threads that join the runs callers lead: one thread less than
// the cores, made on first use and ended at exit. A thread serves one run
// at a time. After a run it watches for the next one for a short while
// before it sleeps, so that back-to-back runs start without a wake; sleeping
// threads are woken in a fan-out, the leader waking only two.
class CRunTeam
{
public:
    // Calls `work` on the calling thread and on up to `helpers` threads of
    // the team that are free, and returns once every call has returned. A
    // helper may come after the caller's own call has returned; its call
    // must then return at once. With the team busy or ended, or `helpers`
    // 0, the caller works alone.
    static void Run(const std::function<void()> &work, int helpers);
    // The same, but returns once the caller's own call has returned: the
    // helpers still in theirs then hold the work, which they let go as they
    // leave, and must touch nothing the caller may have let go.
    static void RunShared(std::shared_ptr<const std::function<void()>> work, int helpers);

private:
    using SharedWork = std::shared_ptr<const std::function<void()>>;
    // A run published to the team: its work and the seats still free.
    struct alignas(64) SSlot
    {
        std::atomic<bool> owned{false};
        // The run's ticket above kSeatBits, the seats left below.
        std::atomic<uint64_t> word{0};
        SharedWork work;
        // Whether the leader waits for its helpers' calls to return, which
        // they count; else they and the leader count down the holders,
        // and the last to leave frees the slot.
        bool awaited = true;
        std::atomic<int> returned{0};
        std::atomic<int> holders{0};
        // Whether the run is over and only helpers still leaving hold it.
        std::atomic<bool> draining{false};
    };
    static constexpr int kSlots = 4;
    static constexpr int kSeatBits = 16;
    static constexpr uint64_t kSeatMask = (uint64_t(1) << kSeatBits) - 1;

    explicit CRunTeam(int size);
    CRunTeam(const CRunTeam &) = delete;
    CRunTeam &operator=(const CRunTeam &) = delete;

    static CRunTeam &Instance();
    void Lead(SharedWork work, int helpers, bool awaited);
    // A free slot, taken; else, while some slot's run is over, the first of
    // those its helpers free; else none.
    SSlot *TakeSlot();
    // Lets `count` holders of the slot's run go; the last frees the slot.
    static void Leave(SSlot &slot, int count);
    void Serve();
    // Serves a run whose ticket is not the last one `served` in its slot.
    bool Join(uint64_t (&served)[kSlots]);
    // Wakes up to two sleeping threads while a run has seats left; each of
    // them wakes two more.
    void WakeTwo();
    void End();

    SSlot m_slots[kSlots];
    alignas(64) std::atomic<uint64_t> m_published{0};
    std::atomic<uint64_t> m_tickets{0};
    std::atomic<int> m_sleepers{0};
    std::atomic<bool> m_ended{false};
    std::mutex m_mutex;
    std::condition_variable m_wake;
    std::vector<std::thread> m_threads;
};
