/*
 * Checks that polygons stored as one flat index array plus an array of ends read back the same
 * whether they are appended one by one or written through raw pointers after a resize.
 */
#include "data/grid/cuts/CCutPolygons.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

TEST(CutPolygons, PolygonsKeepTheirIndicesWhetherAppendedOrWrittenInPlace)
{
    const std::vector<std::vector<qint64>> lists = {{4, 5, 6}, {}, {9}, {1, 2, 3, 7}};
    CCutPolygons appended;
    for (const std::vector<qint64> &list : lists)
        appended.push_back(list);
    // The first two appended, the others written after a resize.
    CCutPolygons written{lists[0], lists[1]};
    const size_t index = written.IndexCount();
    written.Resize(lists.size(), index + lists[2].size() + lists[3].size());
    // Both pointers are taken after Resize, which may move the arrays.
    qint64 *indices = written.IndexData() + index;
    qint64 *ends = written.EndData() + 2;
    auto end = static_cast<qint64>(index);
    for (size_t n = 2; n < lists.size(); ++n) {
        for (const qint64 p : lists[n])
            *indices++ = p;
        // An end is the running total of indices: list sizes 3, 0, 1 and 4 give ends 3, 3, 4 and
        // 8. The empty polygon repeats the end before it.
        end += static_cast<qint64>(lists[n].size());
        *ends++ = end;
    }
    for (const CCutPolygons *polygons : {&appended, &written}) {
        ASSERT_EQ(polygons->size(), lists.size());
        size_t n = 0;
        for (const SCutPolygon polygon : *polygons) {
            EXPECT_EQ(polygon, lists[n]);
            EXPECT_EQ(polygon.ToVector(), lists[n]);
            ++n;
        }
        EXPECT_EQ(n, lists.size());
    }
    EXPECT_EQ(appended, written);
    written.push_back({8});
    EXPECT_NE(appended, written);
    written.clear();
    EXPECT_TRUE(written.empty());
    EXPECT_EQ(written.IndexCount(), 0u);
}

} // namespace
