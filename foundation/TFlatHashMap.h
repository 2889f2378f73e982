#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// A hash map kept in one array (open addressing, linear probing), so that
// inserting and erasing allocate nothing beyond the array's growth and
// shrinking. Hash gives a 64-bit hash of a key. Each slot keeps how far its
// key lies past its home slot, and a key displaces any that lies less far
// (Robin Hood), so a run of slots is ordered by home: lookups stop at the
// first slot nearer its home, and erasing shifts back only the keys
// displaced after it.
// With KeepRuns, hashes that differ only in their two lowest bits share an
// aligned run of four home slots, so that keys counted up lie side by side;
// the runs themselves are scattered over the table. Pointers to values stay
// valid only until the next insertion or erasure.
template <typename Key, typename Value, typename Hash, bool KeepRuns = false>
class TFlatHashMap
{
public:
    int Size() const { return m_nSize; }
    // The slots of the array, empty ones included.
    std::size_t SlotCount() const { return m_Slots.size(); }
    // The most slots any key lies past its home slot: the longest probe.
    int LongestProbe() const
    {
        int longest = 0;
        for (const SSlot &slot : m_Slots)
            longest = std::max(longest, slot.probe);
        return longest;
    }

    Value *Find(const Key &key)
    {
        const std::size_t slot = SlotOf(key);
        return slot == kNone ? nullptr : &m_Slots[slot].value;
    }
    const Value *Find(const Key &key) const
    {
        const std::size_t slot = SlotOf(key);
        return slot == kNone ? nullptr : &m_Slots[slot].value;
    }

    // Asks the cache for the key's home slot ahead of a lookup.
    void Prefetch(const Key &key) const
    {
        if (!m_Slots.empty())
            __builtin_prefetch(&m_Slots[Home(key)]);
    }

    // The value under the key, a default one inserted when there was none.
    Value &FindOrInsert(const Key &key)
    {
        const std::size_t found = SlotOf(key);
        if (found != kNone)
            return m_Slots[found].value;
        // At most half full, so that probes stay short.
        if (2 * (std::size_t(m_nSize) + 1) > m_Slots.size())
            Grow();
        ++m_nSize;
        return m_Slots[Place(SSlot{key, Value(), 0}, Home(key))].value;
    }

    bool Erase(const Key &key)
    {
        std::size_t hole = SlotOf(key);
        if (hole == kNone)
            return false;
        // The displaced keys after the hole move one slot nearer home.
        for (std::size_t next = (hole + 1) & Mask(); m_Slots[next].probe > 0; next = (next + 1) & Mask()) {
            m_Slots[hole] = std::move(m_Slots[next]);
            --m_Slots[hole].probe;
            hole = next;
        }
        m_Slots[hole] = SSlot();
        --m_nSize;
        // Under an eighth full, half the slots: a map emptied gives its array back.
        if (m_Slots.size() > kMinSlots && 8 * std::size_t(m_nSize) < m_Slots.size())
            Rehash(m_Slots.size() / 2);
        return true;
    }

private:
    struct SSlot
    {
        Key key{};
        Value value{};
        // Slots past the home slot; -1 for an empty slot.
        int probe = -1;
    };
    static constexpr std::size_t kNone = ~std::size_t(0);
    static constexpr std::size_t kMinSlots = 16;
    static constexpr quint64 kGolden = 0x9E3779B97F4A7C15ull;
    static constexpr int kRunBits = 2;
    static constexpr std::size_t kRunMask = (std::size_t(1) << kRunBits) - 1;
    static_assert(kMinSlots > kRunMask, "a run of home slots fits the smallest table");

    std::size_t Mask() const { return m_Slots.size() - 1; }
    std::size_t Home(const Key &key) const
    {
        // The top bits of a multiplicative hash: they spread runs of near
        // keys evenly over the table, where lower bits bunch them up.
        const quint64 hash = quint64(Hash()(key));
        if (!KeepRuns)
            return std::size_t((hash * kGolden) >> m_nShift);
        const std::size_t run = std::size_t(((hash >> kRunBits) * kGolden) >> m_nShift);
        return (run & ~kRunMask) | std::size_t(hash & kRunMask);
    }
    std::size_t SlotOf(const Key &key) const
    {
        if (m_nSize == 0)
            return kNone;
        std::size_t slot = Home(key);
        for (int probe = 0; m_Slots[slot].probe >= probe; ++probe) {
            if (m_Slots[slot].key == key)
                return slot;
            slot = (slot + 1) & Mask();
        }
        return kNone;
    }
    // Puts the entry in its run from the slot on, displacing keys that lie
    // nearer their home; the slot where the entry itself went.
    std::size_t Place(SSlot entry, std::size_t slot)
    {
        std::size_t placed = kNone;
        while (m_Slots[slot].probe >= 0) {
            if (m_Slots[slot].probe < entry.probe) {
                std::swap(entry, m_Slots[slot]);
                if (placed == kNone)
                    placed = slot;
            }
            slot = (slot + 1) & Mask();
            ++entry.probe;
        }
        m_Slots[slot] = std::move(entry);
        return placed == kNone ? slot : placed;
    }
    void Grow() { Rehash(m_Slots.empty() ? kMinSlots : 2 * m_Slots.size()); }
    void Rehash(std::size_t slotCount)
    {
        std::vector<SSlot> old(slotCount);
        old.swap(m_Slots);
        m_nShift = 64;
        for (std::size_t count = m_Slots.size(); count > 1; count /= 2)
            --m_nShift;
        for (SSlot &entry : old) {
            if (entry.probe < 0)
                continue;
            const std::size_t home = Home(entry.key);
            entry.probe = 0;
            Place(std::move(entry), home);
        }
    }

    std::vector<SSlot> m_Slots;
    int m_nSize = 0;
    // 64 less the bits of a slot number.
    int m_nShift = 64;
};

// The hash of a pointer key: its address (Home spreads the bits).
struct SAddressHash
{
    quint64 operator()(const void *address) const { return quint64(quintptr(address)); }
};
