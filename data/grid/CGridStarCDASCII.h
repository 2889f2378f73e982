#pragma once

#include "data/grid/CUnstructuredGridStorage.h"

// A STAR-CD ASCII vertex file with its boundary file: the vertices that
// the boundary faces use and the faces grouped by boundary name, in the
// order the names first occur. It has no cells.
class CGridStarCDASCII : public CUnstructuredGridStorage
{
};
