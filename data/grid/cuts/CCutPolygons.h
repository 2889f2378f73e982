#pragma once

#include "foundation/TUnsetAllocator.h"

#include <QtGlobal>

#include <cstddef>
#include <initializer_list>
#include <vector>

// The point indices of one polygon of a cut, as CCutPolygons holds them.
struct SCutPolygon
{
    using value_type = qint64;
    using const_iterator = const qint64 *;
    using iterator = const qint64 *;

    const qint64 *indices = nullptr;
    size_t count = 0;

    size_t size() const { return count; }
    bool empty() const { return count == 0; }
    const qint64 *data() const { return indices; }
    const qint64 *begin() const { return indices; }
    const qint64 *end() const { return indices + count; }
    qint64 operator[](size_t n) const { return indices[n]; }
    std::vector<qint64> ToVector() const { return std::vector<qint64>(begin(), end()); }
};

bool operator==(const SCutPolygon &a, const SCutPolygon &b);
bool operator==(const SCutPolygon &a, const std::vector<qint64> &b);

// The polygons of a cut, their point indices one polygon after the other in
// one list, so that no polygon allocates.
class CCutPolygons
{
public:
    class const_iterator
    {
    public:
        const_iterator(const CCutPolygons *polygons, size_t n) : m_pPolygons(polygons), m_n(n) {}
        SCutPolygon operator*() const { return (*m_pPolygons)[m_n]; }
        const_iterator &operator++()
        {
            ++m_n;
            return *this;
        }
        bool operator!=(const const_iterator &other) const { return m_n != other.m_n; }
        bool operator==(const const_iterator &other) const { return m_n == other.m_n; }

    private:
        const CCutPolygons *m_pPolygons;
        size_t m_n;
    };
    using iterator = const_iterator;
    using value_type = SCutPolygon;

    CCutPolygons() = default;
    CCutPolygons(std::initializer_list<std::vector<qint64>> polygons);

    size_t size() const { return m_ends.size(); }
    bool empty() const { return m_ends.empty(); }
    SCutPolygon operator[](size_t n) const
    {
        const qint64 begin = n == 0 ? 0 : m_ends[n - 1];
        return SCutPolygon{m_indices.data() + begin, static_cast<size_t>(m_ends[n] - begin)};
    }
    const_iterator begin() const { return const_iterator(this, 0); }
    const_iterator end() const { return const_iterator(this, size()); }

    void push_back(const std::vector<qint64> &polygon);
    // Room for that many polygons and point indices in all.
    void reserve(size_t polygons, size_t indices = 0);
    void clear();
    // The point indices of all polygons together.
    size_t IndexCount() const { return m_indices.size(); }
    // Makes the lists this long, the new entries unset; the caller fills
    // IndexData and EndData from the old lengths on.
    void Resize(size_t polygons, size_t indices);
    qint64 *IndexData() { return m_indices.data(); }
    qint64 *EndData() { return m_ends.data(); }

    bool operator==(const CCutPolygons &other) const
    {
        return m_ends == other.m_ends && m_indices == other.m_indices;
    }
    bool operator!=(const CCutPolygons &other) const { return !(*this == other); }

private:
    TUnsetVector<qint64> m_indices;
    // Per polygon the end of its indices.
    TUnsetVector<qint64> m_ends;
};
