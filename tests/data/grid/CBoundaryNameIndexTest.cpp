/*
 * Checks the lookup of a boundary name's position: the first of equal names wins, an absent name
 * gives -1, and the index is rebuilt when the load number changes or the list passed under the
 * same number differs.
 */
#include "data/grid/CBoundaryNameIndex.h"

#include <gtest/gtest.h>

TEST(CBoundaryNameIndexTest, TheFirstOfANameIsFoundAndANewLoadIsIndexedAnew)
{
    CBoundaryNameIndex index;
    QStringList names{"wall", "far", "wall", "inlet"};
    EXPECT_EQ(index.Position(names, 1, "wall"), 0);
    EXPECT_EQ(index.Position(names, 1, "inlet"), 3);
    EXPECT_EQ(index.Position(names, 1, "outlet"), -1);
    // Another load, another list.
    const QStringList reread{"inlet", "outlet"};
    EXPECT_EQ(index.Position(reread, 2, "outlet"), 1);
    EXPECT_EQ(index.Position(reread, 2, "wall"), -1);
    // The list of the same load changed in place.
    QStringList grown = reread;
    grown.append("wall");
    EXPECT_EQ(index.Position(grown, 2, "wall"), 2);
}
