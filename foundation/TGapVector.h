/*
 * Stores a sequence as two runs of elements at the ends of one array, with the free slots between
 * them. Insertions and removals first bring the gap to their index, then shrink or widen it by one
 * slot; when no free slot is left, the array is reallocated with a wider gap. Readers and
 * iterators use logical indices, which at() translates to slots. Indices are not checked, so
 * callers keep them in range.
 */
#pragma once

#include <QVector>

#include <algorithm>
#include <cstddef>
#include <iterator>
#include <vector>

// A sequence kept in one array around a gap that sits where the last change
// was made. Inserting or taking at the gap moves nothing else, and moving
// the gap costs only the distance moved, so a run of changes at neighbouring
// places (items restored in ascending order, or deleted in descending order,
// in the middle of a long list) costs the length of the run, not that of the
// list behind it. Reads by index skip the gap.
template <typename T>
class TGapVector
{
public:
    // Holds a logical index rather than a pointer, so it survives gap moves and reallocation, but
    // after a change it names whatever element now has that index. References obtained through it
    // have no such protection.
    class const_iterator
    {
    public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T *;
        using reference = const T &;

        const_iterator() = default;
        const_iterator(const TGapVector *owner, int index) : m_pOwner(owner), m_nIndex(index) {}

        reference operator*() const { return m_pOwner->at(m_nIndex); }
        pointer operator->() const { return &m_pOwner->at(m_nIndex); }
        reference operator[](difference_type offset) const { return m_pOwner->at(int(m_nIndex + offset)); }
        const_iterator &operator++() { ++m_nIndex; return *this; }
        const_iterator operator++(int) { const_iterator before = *this; ++m_nIndex; return before; }
        const_iterator &operator--() { --m_nIndex; return *this; }
        const_iterator operator--(int) { const_iterator before = *this; --m_nIndex; return before; }
        const_iterator &operator+=(difference_type offset) { m_nIndex += int(offset); return *this; }
        const_iterator &operator-=(difference_type offset) { m_nIndex -= int(offset); return *this; }
        friend const_iterator operator+(const_iterator it, difference_type offset) { return it += offset; }
        friend const_iterator operator+(difference_type offset, const_iterator it) { return it += offset; }
        friend const_iterator operator-(const_iterator it, difference_type offset) { return it -= offset; }
        friend difference_type operator-(const const_iterator &a, const const_iterator &b)
        {
            // Comparisons and differences look at the index alone, so both iterators must belong
            // to the same sequence.
            return a.m_nIndex - b.m_nIndex;
        }
        friend bool operator==(const const_iterator &a, const const_iterator &b) { return a.m_nIndex == b.m_nIndex; }
        friend bool operator!=(const const_iterator &a, const const_iterator &b) { return a.m_nIndex != b.m_nIndex; }
        friend bool operator<(const const_iterator &a, const const_iterator &b) { return a.m_nIndex < b.m_nIndex; }
        friend bool operator>(const const_iterator &a, const const_iterator &b) { return a.m_nIndex > b.m_nIndex; }
        friend bool operator<=(const const_iterator &a, const const_iterator &b) { return a.m_nIndex <= b.m_nIndex; }
        friend bool operator>=(const const_iterator &a, const const_iterator &b) { return a.m_nIndex >= b.m_nIndex; }

    private:
        const TGapVector *m_pOwner = nullptr;
        int m_nIndex = 0;
    };

    int size() const { return int(m_Data.size() - m_nGapSize); }
    bool isEmpty() const { return size() == 0; }
    const T &at(int index) const
    {
        // With the gap at slots 2 to 4 (start 2, size 3), index 1 reads slot 1 and index 2 reads
        // slot 5.
        return m_Data[std::size_t(index < m_nGapStart ? index : index + int(m_nGapSize))];
    }
    const T &first() const { return at(0); }
    const T &last() const { return at(size() - 1); }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }
    const_iterator cbegin() const { return begin(); }
    const_iterator cend() const { return end(); }

    void reserve(int count)
    {
        // The gap grows by count - size(), enough for count elements in all before insert has to
        // reallocate.
        if (count > int(m_Data.size()))
            Regap(std::size_t(count) - std::size_t(size()));
    }

    // Takes an index from 0 to size(); size() appends.
    void insert(int index, const T &value)
    {
        // Growing by the current size, and by at least 16, doubles a full array: 16 slots, then
        // 32, then 64. Appending thus stays cheap on average.
        if (m_nGapSize == 0)
            Regap(std::max<std::size_t>(16, std::size_t(size())));
        MoveGap(index);
        m_Data[std::size_t(m_nGapStart)] = value;
        // The gap now starts after the new element, so an insertion at index + 1 finds it in place
        // and moves nothing.
        ++m_nGapStart;
        --m_nGapSize;
    }
    void append(const T &value) { insert(size(), value); }

    // Needs an index below size(), hence a sequence that is not empty.
    T takeAt(int index)
    {
        MoveGap(index);
        // With the gap moved to index, the wanted element is the first one behind it, and widening
        // the gap by one swallows its slot.
        T &slot = m_Data[std::size_t(m_nGapStart) + m_nGapSize];
        T taken = std::move(slot);
        // Gap slots remain live objects; resetting this one lets go of anything the moved-from
        // value still holds.
        slot = T();
        ++m_nGapSize;
        return taken;
    }

    int indexOf(const T &value) const
    {
        const auto found = std::find(begin(), end(), value);
        return found == end() ? -1 : int(found - begin());
    }
    bool removeOne(const T &value)
    {
        // The first equal element goes; later duplicates stay.
        const int index = indexOf(value);
        if (index < 0)
            return false;
        takeAt(index);
        return true;
    }

    QVector<T> ToVector() const
    {
        QVector<T> values;
        values.reserve(size());
        for (const T &value : *this)
            values.append(value);
        return values;
    }

private:
    // Puts the gap just before the element now at index.
    void MoveGap(int index)
    {
        const auto data = m_Data.begin();
        const auto gap = std::ptrdiff_t(m_nGapSize);
        // The copy direction follows the overlap. With the gap at slots 5 to 7, moving it to index
        // 2 shifts slots 2 to 4 up to 5 to 7, last first; moving it to index 7 shifts slots 8 and
        // 9 down to 5 and 6, first first.
        if (index < m_nGapStart)
            std::move_backward(data + index, data + m_nGapStart, data + m_nGapStart + gap);
        else if (index > m_nGapStart)
            std::move(data + m_nGapStart + gap, data + index + gap, data + m_nGapStart);
        m_nGapStart = index;
    }
    // Widens the gap by extra slots, keeping the elements and their order.
    void Regap(std::size_t extra)
    {
        // Every slot is built as a T(), those in the gap too, so T must be default-constructible.
        std::vector<T> data(m_Data.size() + extra);
        const auto gapEnd = m_Data.begin() + m_nGapStart + std::ptrdiff_t(m_nGapSize);
        std::move(m_Data.begin(), m_Data.begin() + m_nGapStart, data.begin());
        // The tail keeps its distance from the array's end, which leaves all the extra slots in
        // the gap.
        std::move(gapEnd, m_Data.end(), data.begin() + m_nGapStart + std::ptrdiff_t(m_nGapSize + extra));
        m_Data.swap(data);
        m_nGapSize += extra;
    }

    // Elements fill the slots before m_nGapStart and those from m_nGapStart + m_nGapSize on; the
    // slots between hold no element of the sequence.
    std::vector<T> m_Data;
    int m_nGapStart = 0;
    std::size_t m_nGapSize = 0;
};
