#pragma once

#include <QString>

// Whether the unstructured zones of a CGNS file that the imports make
// blocks of can be read as grids, told before anything is made of them:
// each is read as its block's grid would be (nodes, cells and boundaries)
// and let go again, so that a damaged zone is refused with the reader's
// reason instead of giving a block without nodes.
class CCgnsZoneCheck
{
public:
    // Why a zone of the file cannot be read ("zone 'Box' cannot be read:
    // CGNS element node 0 lies outside ..."); empty when every zone reads.
    // A zone whose sizes do not read, one that loads without vertices or
    // cells, or one a base lists twice (by its name), is refused too. Zones of points
    // only are not grids and are not read. The zones are
    // those of `cgnsFile`, read from `source`, the file itself or a layout
    // that lists it first.
    static QString Refusal(const QString &cgnsFile, const QString &source);
};
