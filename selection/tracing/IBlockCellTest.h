#pragma once

#include <QtGlobal>

// A cell test that a CBlockCellLocator uses in place of its own trilinear one: a zone with blanking and
// a tolerance of its own decides which cells hold a point, the locator's boxes only where to look.
class IBlockCellTest
{
public:
    virtual ~IBlockCellTest() = default;

    // Whether the cell or, in a planar grid, the quadrilateral whose first node is `first` holds the point.
    virtual bool Holds(qint64 first, double x, double y, double z) const = 0;
};
