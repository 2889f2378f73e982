#include "data/grid/cuts/CRunTeam.h"

#include "foundation/UsableThreadCount.h"

#include <algorithm>
#include <chrono>

namespace {

// How long a thread watches for the next run before it sleeps: several times
// the gap between back-to-back cuts (about 0.15 ms), far shorter than the
// frames of a plane drag, which no short watch would bridge, so that an idle
// team stops spinning soon.
constexpr std::chrono::microseconds kWatch(1000);

// Waits for `done` with yields.
template <typename Done> void Await(const Done &done)
{
    for (int idle = 0; !done(); ++idle)
        if (idle >= 64)
            std::this_thread::yield();
}

} // namespace

CRunTeam::CRunTeam(int size)
{
    m_threads.reserve(static_cast<size_t>(std::max(size, 0)));
    for (int t = 0; t < size; ++t)
        m_threads.emplace_back([this] { Serve(); });
}

CRunTeam &CRunTeam::Instance()
{
    // Never freed, so that a run after the exit's destructors finds it ended
    // rather than gone; its threads are joined at exit.
    static CRunTeam *const team = new CRunTeam(UsableThreadCount() - 1);
    static const struct SEnd
    {
        ~SEnd() { team->End(); }
    } end;
    return *team;
}

void CRunTeam::Run(const std::function<void()> &work, int helpers)
{
    if (helpers > 0)
        // Not owned: the run is awaited.
        Instance().Lead(SharedWork(SharedWork(), &work), helpers, true);
    else
        work();
}

void CRunTeam::RunShared(SharedWork work, int helpers)
{
    if (helpers > 0)
        Instance().Lead(std::move(work), helpers, false);
    else
        (*work)();
}

void CRunTeam::Leave(SSlot &slot, int count)
{
    if (slot.holders.fetch_sub(count, std::memory_order_acq_rel) != count)
        return;
    slot.work.reset();
    slot.draining.store(false, std::memory_order_relaxed);
    slot.owned.store(false, std::memory_order_release);
}

CRunTeam::SSlot *CRunTeam::TakeSlot()
{
    const auto take = [](SSlot &slot) {
        return !slot.owned.load(std::memory_order_relaxed) && !slot.owned.exchange(true, std::memory_order_acquire);
    };
    for (SSlot &slot : m_slots)
        if (take(slot))
            return &slot;
    // The helpers still in a finished run only have to return.
    for (int idle = 0;; ++idle) {
        bool draining = false;
        for (SSlot &slot : m_slots) {
            if (!slot.draining.load(std::memory_order_acquire))
                continue;
            draining = true;
            if (take(slot))
                return &slot;
        }
        if (!draining)
            return nullptr;
        if (idle >= 64)
            std::this_thread::yield();
    }
}

void CRunTeam::Lead(SharedWork work, int helpers, bool awaited)
{
    const uint64_t seats = static_cast<uint64_t>(std::min<size_t>(static_cast<size_t>(helpers), m_threads.size()));
    SSlot *const slot = seats > 0 && !m_ended.load(std::memory_order_acquire) ? TakeSlot() : nullptr;
    if (!slot) {
        (*work)();
        return;
    }
    const std::function<void()> &call = *work;
    slot->work = std::move(work);
    slot->awaited = awaited;
    slot->returned.store(0, std::memory_order_relaxed);
    slot->holders.store(static_cast<int>(seats) + 1, std::memory_order_relaxed);
    const uint64_t ticket = (m_tickets.fetch_add(1, std::memory_order_relaxed) + 1) << kSeatBits;
    slot->word.store(ticket | seats, std::memory_order_release);
    // Paired with the sleepers' count before their last look.
    m_published.fetch_add(1, std::memory_order_seq_cst);
    if (m_sleepers.load(std::memory_order_seq_cst) > 0) {
        // A thread between its last look and its wait holds the lock.
        { const std::lock_guard<std::mutex> lock(m_mutex); }
        WakeTwo();
    }
    call();
    const uint64_t left = slot->word.exchange(ticket, std::memory_order_acq_rel) & kSeatMask;
    if (!awaited) {
        // The seats nobody took and the leader's own.
        slot->draining.store(true, std::memory_order_release);
        Leave(*slot, static_cast<int>(left) + 1);
        return;
    }
    const int joined = static_cast<int>(seats - left);
    Await([slot, joined] { return slot->returned.load(std::memory_order_acquire) == joined; });
    slot->work.reset();
    slot->owned.store(false, std::memory_order_release);
}

bool CRunTeam::Join(uint64_t (&served)[kSlots])
{
    for (int s = 0; s < kSlots; ++s) {
        SSlot &slot = m_slots[s];
        uint64_t word = slot.word.load(std::memory_order_acquire);
        // A run is joined once: its seats left are for the others.
        while ((word & kSeatMask) && (word >> kSeatBits) != served[s])
            if (slot.word.compare_exchange_weak(word, word - 1, std::memory_order_acq_rel,
                                                std::memory_order_acquire)) {
                served[s] = word >> kSeatBits;
                // Read before the call: an awaited run's slot may be taken
                // again once its count is in.
                const bool awaited = slot.awaited;
                (*slot.work)();
                if (awaited)
                    slot.returned.fetch_add(1, std::memory_order_release);
                else
                    Leave(slot, 1);
                return true;
            }
    }
    return false;
}

void CRunTeam::WakeTwo()
{
    if (m_sleepers.load(std::memory_order_acquire) == 0)
        return;
    for (const SSlot &slot : m_slots)
        if (slot.word.load(std::memory_order_relaxed) & kSeatMask) {
            m_wake.notify_one();
            m_wake.notify_one();
            return;
        }
}

void CRunTeam::Serve()
{
    using Clock = std::chrono::steady_clock;
    Clock::time_point until = Clock::now() + kWatch;
    uint64_t served[kSlots] = {};
    while (!m_ended.load(std::memory_order_acquire)) {
        const uint64_t seen = m_published.load(std::memory_order_seq_cst);
        if (Join(served)) {
            until = Clock::now() + kWatch;
            continue;
        }
        // Watches for the next run until the window closes, then sleeps.
        for (int look = 0; m_published.load(std::memory_order_acquire) == seen; ++look) {
            if (m_ended.load(std::memory_order_acquire))
                return;
            std::this_thread::yield();
            if (look % 16 != 15 || Clock::now() < until)
                continue;
            std::unique_lock<std::mutex> lock(m_mutex);
            m_sleepers.fetch_add(1, std::memory_order_seq_cst);
            m_wake.wait(lock, [this, seen] {
                return m_published.load(std::memory_order_seq_cst) != seen || m_ended.load(std::memory_order_seq_cst);
            });
            m_sleepers.fetch_sub(1, std::memory_order_relaxed);
            lock.unlock();
            if (!m_ended.load(std::memory_order_acquire))
                WakeTwo();
            until = Clock::now() + kWatch;
        }
    }
}

void CRunTeam::End()
{
    m_ended.store(true, std::memory_order_seq_cst);
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
    }
    m_wake.notify_all();
    for (std::thread &thread : m_threads)
        thread.join();
}
