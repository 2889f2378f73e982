/*
 * Grows the lists of a plane cut and appends entries to them. The counts, not the list sizes, say
 * how many entries hold data: an entry is written at the count, which then moves up. AddPoint
 * makes room through EnsureCapacity, which also brings the four point lists to one length, while
 * unique indices all pass through AppendUniquePoints, which hands out the place to write them.
 */
#include "data/grid/cuts/SGridCutOutput.h"

#include <algorithm>
#include <cstddef>

namespace {

size_t GrownCapacity(size_t capacity)
{
    return capacity == 0 ? 10 : 2 * capacity;
}

} // namespace

void SGridCutOutput::Clear()
{
    points.clear();
    firstNodes.clear();
    secondNodes.clear();
    weights.clear();
    triangles.clear();
    polygons.clear();
    uniquePoints.clear();
    pointCount = 0;
    uniqueCount = 0;
}

qint64 SGridCutOutput::AddPoint(const DVector3D &point, const IVector3D &first, const IVector3D &second,
                                double weight)
{
    if (pointCount < 0)
        pointCount = 0;
    const size_t index = static_cast<size_t>(pointCount);
    size_t capacity = points.size();
    // With 10 entries and pointCount 10 this asks for 20. If the count was set past the end, say
    // 25 with 10 entries, growth starts from 25 and gives 50, so that index always fits.
    if (index >= capacity)
        capacity = GrownCapacity(std::max(capacity, index));
    EnsureCapacity(static_cast<qint64>(capacity));
    points[index] = point;
    firstNodes[index] = first;
    secondNodes[index] = second;
    weights[index] = weight;
    return pointCount++;
}

void SGridCutOutput::EnsureCapacity(qint64 capacity)
{
    EnsureCapacity(capacity, [](size_t count, const std::function<void(size_t)> &job) {
        for (size_t n = 0; n < count; ++n)
            job(n);
    });
}

void SGridCutOutput::EnsureCapacity(qint64 capacity,
                                    const std::function<void(size_t, const std::function<void(size_t)> &)> &run)
{
    // The length of points is the least that is kept; any other list that is longer is cut to the
    // common size.
    const size_t size = std::max(points.size(), static_cast<size_t>(std::max<qint64>(capacity, 0)));
    // The caller's lists may come in with different lengths; none is read past its end.
    if (points.size() == size && firstNodes.size() == size && secondNodes.size() == size && weights.size() == size)
        return;
    // Each job touches one list only, so the jobs need no lock. All four must have finished when
    // run returns, because AddPoint indexes the lists right afterwards.
    run(4, [this, size](size_t list) {
        if (list == 0)
            points.resize(size);
        else if (list == 1)
            firstNodes.resize(size);
        else if (list == 2)
            secondNodes.resize(size);
        else
            weights.resize(size);
    });
}

void SGridCutOutput::AddUniquePoint(qint64 index)
{
    AddUniquePoints(&index, 1);
}

void SGridCutOutput::AddUniquePoints(const qint64 *indices, size_t count)
{
    std::copy(indices, indices + count, AppendUniquePoints(count));
}

qint64 *SGridCutOutput::AppendUniquePoints(size_t count)
{
    if (uniqueCount < 0)
        uniqueCount = 0;
    // The capacity adding them one by one would grow the list to.
    const auto at = static_cast<size_t>(uniqueCount);
    // Adding nothing must not grow the list. The pointer is held within it, and nothing may be
    // written there.
    if (count == 0)
        return uniquePoints.data() + std::min(at, uniquePoints.size());
    size_t capacity = uniquePoints.size();
    if (at >= capacity)
        capacity = GrownCapacity(std::max(capacity, at));
    // 25 indices for an empty list take the capacity through 10 and 20 to 40.
    while (at + count > capacity)
        capacity = GrownCapacity(capacity);
    if (capacity > uniquePoints.size())
        uniquePoints.resize(capacity);
    uniqueCount += static_cast<qint64>(count);
    // The count already includes the new entries, so the caller must fill all of them, and before
    // the next append, which may move the storage.
    return uniquePoints.data() + at;
}
