/*
 * Keeps the index list and the list of ends in step, so that each polygon runs from the previous
 * end to its own.
 */
#include "data/grid/cuts/CCutPolygons.h"

#include <algorithm>

bool operator==(const SCutPolygon &a, const SCutPolygon &b)
{
    // The sizes go first, since std::equal reads b as far as a reaches.
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

bool operator==(const SCutPolygon &a, const std::vector<qint64> &b)
{
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

CCutPolygons::CCutPolygons(std::initializer_list<std::vector<qint64>> polygons)
{
    for (const std::vector<qint64> &polygon : polygons)
        push_back(polygon);
}

void CCutPolygons::push_back(const std::vector<qint64> &polygon)
{
    m_indices.insert(m_indices.end(), polygon.begin(), polygon.end());
    // Taken after the append: polygons of 3 and then 4 points give the ends 3 and 7.
    m_ends.push_back(static_cast<qint64>(m_indices.size()));
}

void CCutPolygons::reserve(size_t polygons, size_t indices)
{
    m_ends.reserve(polygons);
    m_indices.reserve(indices);
}

void CCutPolygons::clear()
{
    m_indices.clear();
    m_ends.clear();
}

void CCutPolygons::Resize(size_t polygons, size_t indices)
{
    m_ends.resize(polygons);
    m_indices.resize(indices);
}
