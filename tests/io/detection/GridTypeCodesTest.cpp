/*
 * Pins down the numeric grid type codes from two sides: which codes each format predicate accepts,
 * and which file layout MakeDefaultGridFormat derives from a code. The predicates are compared
 * with explicit code sets over a range wider than the codes in use, so a wrongly accepted code
 * fails as surely as a missing one. The layouts are checked on a few codes that vary precision,
 * markers, dimensions and iblank.
 */
#include "io/detection/GridTypeCodes.h"

#include <gtest/gtest.h>

#include <set>

namespace {

// Both ends are included, and first > last gives an empty set. The largest quint32 must not be
// passed as last: code <= last would then hold forever.
std::set<quint32> Range(quint32 first, quint32 last)
{
    std::set<quint32> codes;
    for (quint32 code = first; code <= last; ++code)
        codes.insert(code);
    return codes;
}

std::set<quint32> Join(std::initializer_list<std::set<quint32>> parts)
{
    std::set<quint32> codes;
    for (const std::set<quint32> &part : parts)
        codes.insert(part.begin(), part.end());
    return codes;
}

TEST(GridTypeCodesTest, PredicatesHoldForExactlyTheirCodes)
{
    std::set<quint32> evenCodes;
    for (quint32 code = 2; code <= 42; code += 2)
        evenCodes.insert(code);
    struct SCase
    {
        const char *name;
        bool (*predicate)(quint32);
        std::set<quint32> codes;
    };
    // The formatted and binary sets split codes 2 to 41 between them without overlap. Code 42 is
    // in neither, though it counts as double precision, three-dimensional and multi-grid.
    const SCase cases[] = {
        {"double precision", IsDoublePrecisionFormat,
         Join({Range(2, 5), {10, 11}, Range(14, 17), {22, 23}, Range(26, 29), Range(34, 37), {42}})},
        {"three-dimensional", IsThreeDimensionalFormat, Join({Range(2, 13), Range(26, 33), {42}})},
        {"iblank", HasIblankFormat, Range(26, 41)},
        {"multi-grid", IsMultiGridFormat, evenCodes},
        {"record markers", HasRecordMarkersFormat,
         {2, 3, 6, 7, 14, 15, 18, 19, 26, 27, 30, 31, 34, 35, 38, 39}},
        {"formatted", IsFormattedPlot3DFormat, Join({Range(10, 13), Range(22, 25)})},
        {"binary", IsBinaryPlot3DFormat, Join({Range(2, 9), Range(14, 21), Range(26, 41)})},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.name);
        for (quint32 code = 0; code <= 120; ++code)
            EXPECT_EQ(c.predicate(code), c.codes.count(code) == 1) << code;
    }
}

TEST(GridTypeCodesTest, DefaultFormatFollowsTheCode)
{
    struct SCase
    {
        quint32 code;
        qint32 formatted;
        int realSize;
        int markerSize;
        bool multiGrid;
        bool threeD;
        bool iblank;
    };
    // Code 35 reads as odd, so single-grid, with 8-byte reals, 4-byte markers, two dimensions and
    // iblank. Code 45 is in none of the predicate sets above, yet a formatted single-precision
    // layout is expected for it.
    const SCase cases[] = {
        {2, 0, 8, 4, true, true, false},   {5, 0, 8, 0, false, true, false}, {7, 0, 4, 4, false, true, false},
        {10, 1, 8, 0, true, true, false},  {25, 1, 4, 0, false, false, false}, {35, 0, 8, 4, false, false, true},
        {41, 0, 4, 0, false, false, true}, {45, 1, 4, 0, false, false, false},
    };
    for (const SCase &c : cases) {
        SCOPED_TRACE(c.code);
        const SPlot3DFormat format = MakeDefaultGridFormat(c.code);
        EXPECT_TRUE(format.known);
        EXPECT_FALSE(format.swapBytes);
        EXPECT_EQ(format.intSize, 4);
        EXPECT_EQ(format.formatted, c.formatted);
        EXPECT_EQ(format.realSize, c.realSize);
        EXPECT_EQ(format.markerSize, c.markerSize);
        EXPECT_EQ(format.multiGrid, c.multiGrid);
        EXPECT_EQ(format.threeD, c.threeD);
        EXPECT_EQ(format.iblank, c.iblank);
    }
}

} // namespace
