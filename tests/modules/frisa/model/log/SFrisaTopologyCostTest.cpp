// What the memory budget is asked for the zones and BC lines of a global
// log stays within what they were measured to take: the figures of
// bench_ItemMemoryGrowthWindowBench (2027-01-02, in a child process like
// the application's, "Analyze..." > "Frisa" then a "Copy" split), per item
// over the size below (zones of 2 x 2 x 2 nodes) and whole, resident and
// address space.
#include "modules/frisa/model/log/SFrisaTopologyCost.h"

#include "support/MeasuredCost.h"

namespace
{
double OtherView(const SFrisaTopologyCost &items)
{
    SFrisaTopologyCost two = items;
    two.views = 2;
    return double(two.Bytes() - items.Bytes());
}
} // namespace

TEST(SFrisaTopologyCostTest, TheEstimateStaysWithinWhatTheItemsWereMeasuredToTake)
{
    const SFrisaTopologyCost zone{1, 0, 1};
    const SFrisaTopologyCost bc{0, 1, 1};
    const auto bytes = [](const SFrisaTopologyCost &items) { return double(items.Bytes()); };
    ExpectWithinMeasured({
        {"a zone, 10^3 to 10^4 zones", bytes(zone), 15852, 16354},
        {"a zone, 10^4 to 10^5 zones", bytes(zone), 16251, 16725},
        {"a zone in a second view, 10^3 to 10^4 zones", OtherView(zone), 21960, 22479},
        {"a zone in a second view, 10^4 to 10^5 zones", OtherView(zone), 21825, 22243},
        {"a BC line, one a zone, 10^3 zones", bytes(bc), 7258, 6943},
        {"a BC line, one a zone, 10^4 zones", bytes(bc), 7956, 8040},
        {"a BC line, one a zone, 10^5 zones", bytes(bc), 6735, 6599},
        {"a BC line, six a zone, 10^3 zones", bytes(bc), 7320, 7367},
        {"a BC line, six a zone, 10^4 zones", bytes(bc), 7051, 7051},
        {"a BC line in a second view, one a zone, 10^3 zones", OtherView(bc), 7627, 7741},
        {"a BC line in a second view, one a zone, 10^4 zones", OtherView(bc), 8347, 8469},
        {"a BC line in a second view, one a zone, 10^5 zones", OtherView(bc), 8160, 7999},
        {"a BC line in a second view, six a zone, 10^3 zones", OtherView(bc), 8393, 8556},
        {"a BC line in a second view, six a zone, 10^4 zones", OtherView(bc), 8258, 8256},
        {"10^4 zones without BC lines", bytes({10000, 0, 1}), 158.2e6, 161.2e6},
        {"10^4 zones of six BC lines", bytes({10000, 60000, 1}), 581.2e6, 584.2e6},
        {"10^5 zones of one BC line", bytes({100000, 100000, 1}), 2294.5e6, 2326.4e6},
        {"10^5 zones of one BC line in two views", bytes({100000, 100000, 2}),
         (2294.5 + 3006.5) * 1e6, (2326.4 + 3033.9) * 1e6},
    });
}
