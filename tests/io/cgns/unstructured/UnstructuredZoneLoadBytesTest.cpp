// What the load of an unstructured CGNS zone asks of the memory budget
// before allocating any of it stays within what its vertices and cells were
// measured to take: the figures of bench_ItemMemoryGrowthWindowBench
// (2027-01-02, in a child process like the application's, "Analyze..." >
// "CGNS" until the view has drawn the zone), the resident peak per item over
// the size below; the address space grew by as much or more.
#include "io/cgns/unstructured/UnstructuredCgnsGrid.h"
#include "io/cgns/zones/SCgnsZoneCounts.h"

#include <gtest/gtest.h>

#include <limits>

namespace
{
// A zone of the vertices and hexahedra, their node numbers known or not.
SCgnsZoneCounts Zone(qint64 vertices, qint64 hexahedra, bool numbered = true)
{
    SCgnsZoneCounts counts;
    counts.vertices = vertices;
    counts.cells = hexahedra;
    counts.coordinates = 3;
    counts.indexes = numbered ? 8 * hexahedra : -1;
    return counts;
}

struct SMeasured
{
    const char *what;
    SCgnsZoneCounts below;
    SCgnsZoneCounts counts;
    double peakBytes;
};
} // namespace

TEST(UnstructuredZoneLoadBytesTest, TheWholeLoadAskedForStaysWithinWhatItWasMeasuredToTake)
{
    // A tetrahedron's zone of N vertices; N hexahedra on 8 vertices.
    const SMeasured cases[] = {
        {"10^5 to 10^6 vertices", Zone(100000, 1), Zone(1000000, 1), 24},
        {"10^4 to 10^5 hexahedra", Zone(8, 10000), Zone(8, 100000), 91},
        {"10^5 to 10^6 hexahedra", Zone(8, 100000), Zone(8, 1000000), 89},
    };
    for (const SMeasured &c : cases) {
        SCOPED_TRACE(c.what);
        const qint64 added = UnstructuredZoneLoadBytes(c.counts) - UnstructuredZoneLoadBytes(c.below);
        const qint64 items = c.counts.cells > c.below.cells ? c.counts.cells - c.below.cells
                                                            : c.counts.vertices - c.below.vertices;
        EXPECT_GT(added, 0);
        EXPECT_LE(double(added) / double(items), c.peakBytes);
    }
}

TEST(UnstructuredZoneLoadBytesTest, TheWholeCountsVerticesCellsAndTheirNodeNumbersOrNoneBeyond64Bits)
{
    EXPECT_EQ(UnstructuredZoneLoadBytes(Zone(8, 1 << 26)), 8 * 24 + (qint64(1) << 26) * 24 + (qint64(1) << 29) * 8);
    EXPECT_EQ(UnstructuredZoneLoadBytes(Zone(8, 1 << 26, false)), 8 * 24 + (qint64(1) << 26) * 24);
    EXPECT_EQ(UnstructuredZoneLoadBytes(Zone(qint64(1) << 62, 2)), -1);
    EXPECT_EQ(UnstructuredZoneLoadBytes(Zone(std::numeric_limits<qint64>::max() / 24, 1)), -1);
}
