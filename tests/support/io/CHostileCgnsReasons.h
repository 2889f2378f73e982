#pragma once

#include "support/io/CDamagedCgnsZones.h"

#include <QByteArray>
#include <QString>

#include <vector>

// CGNS files whose zone is refused, the reason naming the node and its
// fault: the box of CForeignCgnsFiles ("/Base/Box") edited through the
// library's node-level interface, HDF5 or byte by byte. The GridLocation of
// condition "Wall" (eight faces of "SideFaces") holds no data, the text
// "FaceCentre", integers or an empty text, or, in ADF, lies behind a
// damaged node header (of "Wall" or "Ilo"), as may "Wall" itself; the
// PointList of "Wall" is packed by n-bit, in external storage of a FIFO,
// stored as 16-bit integers or, in ADF, behind a damaged node header, its
// PointRange in a virtual data set of itself; in ADF, the ElementRange of
// section "SideFaces" lies behind a damaged node header, and CoordinateX
// declares the dimension FFFFFFFF, 0 or one that is not hexadecimal;
// CoordinateY is compressed by a filter whose name holds ESC and BEL. A
// FIFO lies beside the file. In HDF5, "Wall" holds a name of 33
// characters or a label attribute of 41 bytes, links to a missing file or
// to a missing node, holds a PointList and a PointRange or two GridLocation
// nodes; its GridLocation's label attribute takes 41 bytes, its PointList's
// type attribute is of variable length.
// The box's ZoneType holds a misspelt text, its
// size the 2 x 3 values of a structured zone, or the element data of its
// section "Cells" reals or text.
class CHostileCgnsReasons
{
public:
    static std::vector<CDamagedCgnsZones::SDamaged> Zones();
    // The same faults, those of conditions and coordinates, in a
    // structured block "Box" of 4 x 3 x 2 nodes in base "Base" whose
    // conditions "Ilo" (I = 1), "Ihi" (I = 4) and "Wall" (J = 1, 8
    // vertices) lie at its vertices, as point ranges or as lists of their
    // points: the structured readers refuse the file with the same reason.
    // Beside them faults of blocks only: a range of three points, face
    // indices that may name faces of two directions, a base of
    // CellDimension 0.
    static std::vector<CDamagedCgnsZones::SDamaged> Blocks();
    // The block whose CoordinateX has other dimensions than its 4 x 3 x 2
    // vertices (24, 3 x 4 x 2), which the block's read meets, after the
    // scan: the file is refused with the reason the read gives.
    static std::vector<CDamagedCgnsZones::SDamaged> BlockReads();

    // The box whose PointList of "Wall" declares 2^31 points in chunks
    // never written: small in the file, 16 GB once read as 64-bit
    // integers.
    static bool WriteHugePointList(const QString &path);
    // The box whose "Wall" keeps its GridLocation under another label: the
    // condition then lies at the vertices (its range names vertices 5 to
    // 12, which hold three of its faces), as the CGNS library reads it.
    static bool WriteRelabelledLocation(const QString &path);
    // The block of Blocks() whose "Wall" keeps its GridLocation under
    // another label: the condition is read as it is, at the vertices.
    static bool WriteRelabelledBlockLocation(const QString &path);
};
