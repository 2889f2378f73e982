#pragma once

#include <QtGlobal>

#include <algorithm>

// What the zones and boundary conditions a global log declares take once
// analysed: the items with their selectables in the view that shows them,
// and the selectables of each further view. Measured by
// bench_ItemMemoryGrowthWindowBench (zones of 2 x 2 x 2 nodes, 10^3 to
// 10^5 of them, with none to six BC lines each, the second view made by a
// pane's "Copy" split), rounded down to the kilobyte below the least
// growth per item of resident memory and of address space, so that a
// refusal by this cost is true: a zone 15.5 to 16.3 KB, in a further view
// 21.3 to 21.9 KB; a BC line 6.4 to 7.9 KB, in a further view 7.4 to
// 8.3 KB.
struct SFrisaTopologyCost
{
    static constexpr qint64 kZoneBytes = 15 * 1024;
    static constexpr qint64 kZoneBytesPerOtherView = 21 * 1024;
    static constexpr qint64 kBCBytes = 6 * 1024;
    static constexpr qint64 kBCBytesPerOtherView = 7 * 1024;

    qint64 zones = 0;
    qint64 bcs = 0;
    // The views that show them, at least one.
    qint64 views = 1;

    qint64 Bytes() const
    {
        const qint64 others = std::max<qint64>(1, views) - 1;
        return zones * (kZoneBytes + others * kZoneBytesPerOtherView) +
               bcs * (kBCBytes + others * kBCBytesPerOtherView);
    }
};
