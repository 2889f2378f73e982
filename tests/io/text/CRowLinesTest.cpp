#include "io/text/CRowLines.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Rows' lines as tables read them: consecutive, broken by comments, single
// rows between comments, a first row past a header.
const std::vector<std::vector<int>> kRowLineCases = {
    {},
    {0},
    {7, 8, 9, 10},
    {5, 6, 8, 9, 11, 20, 21, 22},
    {1, 3, 5, 7},
};

TEST(CRowLinesTest, EachRowFindsItsLineAndRowsComeOffTheEnd)
{
    for (const std::vector<int> &lines : kRowLineCases) {
        CRowLines rows;
        for (const int line : lines)
            rows.push_back(line);
        ASSERT_EQ(rows.size(), lines.size());
        for (std::size_t row = 0; row < lines.size(); ++row)
            EXPECT_EQ(rows[row], lines[row]) << "row " << row;
        for (std::size_t left = lines.size(); left > 0; --left) {
            EXPECT_EQ(rows.back(), lines[left - 1]);
            rows.pop_back();
            EXPECT_EQ(rows.size(), left - 1);
        }
        EXPECT_TRUE(rows.empty());
        rows.push_back(3);
        EXPECT_EQ(rows[0], 3);
    }
}

} // namespace
