#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

// A hash map kept in one array (open addressing, linear probing), so that
// inserting and erasing allocate nothing beyond the array's growth. Hash
// gives a 64-bit hash of a key; erasing shifts the entries after it back,
// so no tombstones build up. Pointers to values stay valid only until the
// next insertion or erasure.
template <typename Key, typename Value, typename Hash>
class TFlatHashMap
{
public:
    int Size() const { return m_nSize; }
    // The most slots any key lies past its home slot: the longest probe.
    int LongestProbe() const
    {
        std::size_t longest = 0;
        for (std::size_t slot = 0; slot < m_Slots.size(); ++slot) {
            if (m_Slots[slot].used)
                longest = std::max(longest, (slot - Home(m_Slots[slot].key)) & Mask());
        }
        return int(longest);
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

    // The value under the key, a default one inserted when there was none.
    Value &FindOrInsert(const Key &key)
    {
        // At most half full, so that probes stay short.
        if (2 * (std::size_t(m_nSize) + 1) > m_Slots.size())
            Grow();
        std::size_t slot = Home(key);
        while (m_Slots[slot].used) {
            if (m_Slots[slot].key == key)
                return m_Slots[slot].value;
            slot = (slot + 1) & Mask();
        }
        m_Slots[slot].used = true;
        m_Slots[slot].key = key;
        m_Slots[slot].value = Value();
        ++m_nSize;
        return m_Slots[slot].value;
    }

    bool Erase(const Key &key)
    {
        std::size_t hole = SlotOf(key);
        if (hole == kNone)
            return false;
        // Entries after the hole move into it while that keeps them
        // reachable from their home slot.
        for (std::size_t next = (hole + 1) & Mask(); m_Slots[next].used; next = (next + 1) & Mask()) {
            const std::size_t home = Home(m_Slots[next].key);
            if (((next - home) & Mask()) >= ((next - hole) & Mask())) {
                m_Slots[hole] = std::move(m_Slots[next]);
                hole = next;
            }
        }
        m_Slots[hole] = SSlot();
        --m_nSize;
        return true;
    }

private:
    struct SSlot
    {
        Key key{};
        Value value{};
        bool used = false;
    };
    static constexpr std::size_t kNone = ~std::size_t(0);
    static constexpr std::size_t kMinSlots = 16;

    std::size_t Mask() const { return m_Slots.size() - 1; }
    std::size_t Home(const Key &key) const
    {
        // The top bits of a multiplicative hash: they spread runs of near
        // keys evenly over the table, where lower bits bunch them up.
        return std::size_t((quint64(Hash()(key)) * 0x9E3779B97F4A7C15ull) >> m_nShift);
    }
    std::size_t SlotOf(const Key &key) const
    {
        if (m_nSize == 0)
            return kNone;
        for (std::size_t slot = Home(key); m_Slots[slot].used; slot = (slot + 1) & Mask()) {
            if (m_Slots[slot].key == key)
                return slot;
        }
        return kNone;
    }
    void Grow()
    {
        std::vector<SSlot> old(m_Slots.empty() ? kMinSlots : 2 * m_Slots.size());
        old.swap(m_Slots);
        m_nShift = 64;
        for (std::size_t count = m_Slots.size(); count > 1; count /= 2)
            --m_nShift;
        for (SSlot &entry : old) {
            if (!entry.used)
                continue;
            std::size_t slot = Home(entry.key);
            while (m_Slots[slot].used)
                slot = (slot + 1) & Mask();
            m_Slots[slot] = std::move(entry);
        }
    }

    std::vector<SSlot> m_Slots;
    int m_nSize = 0;
    // 64 less the bits of a slot number.
    int m_nShift = 64;
};
