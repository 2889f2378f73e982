#pragma once

#include <QtGlobal>

#include <vector>

// What a lookup found in a time series: one grid (first == second, weight
// 1) or a blend of the earlier grid with weight w and the later one with
// 1 - w; first == -1 when nothing was found. matchedTime is the time the
// entry stands for (-1 for a steady grid).
struct SGridEntry
{
    qint64 first = -1;
    qint64 second = -1;
    double weight = -1.0;
    double matchedTime = -1.0;

    bool IsFound() const { return first != -1; }
    bool IsBlend() const { return first != second; }
};

// One time series of an item: the grids registered with equal node dims
// and origin, kept sorted by time (ascending; -1, a steady grid, sorts
// before every real time).
class CInnerGrid
{
public:
    struct SRegistration
    {
        qint64 gridId;
        qint64 subId;
        double time;
    };

    virtual ~CInnerGrid() = default;

    int Count() const { return static_cast<int>(m_entries.size()); }
    bool IsEmpty() const { return m_entries.empty(); }
    const std::vector<SRegistration> &Entries() const { return m_entries; }

    // Inserts the grid at its time. A grid of exactly the same time leaves
    // the series whatever its sub id: its id is returned, else -1.
    qint64 InsertGrid(qint64 subId, qint64 gridId, double time);
    // The entry for the time. Interpolating, the two grids around the time
    // are blended and the sub id is not consulted; exact, only a grid of
    // exactly that time (or else a steady grid) of the sub id counts. A
    // series of one grid, or the time -1, answers its first grid.
    SGridEntry LookupTime(qint64 subId, double time, bool exact) const;
    // Takes out the entries of the sub id (every entry for -1), last to
    // first, and returns their grid ids in that order.
    std::vector<qint64> RemoveSubGrids(qint64 subId);
    // Empties the series and inserts the registrations in the order given;
    // returns the ids that equal times pushed out.
    std::vector<qint64> Refill(const std::vector<SRegistration> &registrations);

private:
    // Index of the first entry of a time not below t within [from, size).
    int LowerBound(int from, double t) const;

    std::vector<SRegistration> m_entries;
};
