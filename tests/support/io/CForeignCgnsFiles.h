#pragma once

#include "io/cgns/boundaries/SCgnsZoneBoundaries.h"
#include "support/io/CCgnsWriter.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

// CGNS files in the forms other software writes: written by the library,
// then edited through its node-level interface into boundary conditions
// as lists, the element layouts of 3.x and 4.x files, a newer library
// version, or damaged and foreign files.
class CForeignCgnsFiles
{
public:
    // How the three boundary conditions of the box name their faces.
    enum class EBoundaries
    {
        Ranges,
        PointLists,
        ElementLists,
        ElementRanges,
        VertexLists,
    };

    // A readable file and what it holds.
    struct SReadable
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        qint64 nodes;
        qint64 cells;
        int sections;
        // Boundary names in the order the grid lists them (by name) and
        // their faces.
        QStringList boundaries;
        std::vector<qint64> faces;
    };

    // A file that is refused and the words its reason holds.
    struct SRefused
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        QString reason;
    };

    // Two hexahedra side by side along x (12 nodes) with the QUAD_4
    // sections "IloFaces", "IhiFaces" and "SideFaces" and the conditions
    // "Ilo" (BCInflow), "Ihi" (BCOutflow) and "Wall" (BCWall), and a
    // "Pressure" field of 1 .. 12 at the nodes.
    static CCgnsWriter::SZone Box(EBoundaries boundaries);
    // The box's cells in a MIXED section after MIXED and QUAD_4 face
    // sections named "Ilo", "Ihi" and "Wall".
    static CCgnsWriter::SZone MixedBox();
    // The box as polyhedra: an NGON_n section "Faces" and an NFACE_n
    // section "Cells".
    static CCgnsWriter::SZone PolyhedralBox();

    // Writes the zone, then applies the edits of the boundary form (the
    // library writes point sets only).
    static bool WriteBox(const QString &path, EBoundaries boundaries,
                         CCgnsWriter::EFormat format = CCgnsWriter::EFormat::Hdf5, float version = 0);
    // Sets the file's library version.
    static bool SetVersion(const QString &path, float version);

    // A new folder below `root` whose path is at least `length` characters
    // long, made of folders of 200 characters.
    static QString DeepFolder(const QString &root, int length);

    static std::vector<SReadable> Readable();
    static std::vector<SRefused> Refused();

    // A grid as a mesh converter writes it, and the boundaries of each of
    // its zones (in zone order over every base) by name, with what its
    // boundary conditions leave out.
    struct SConverted
    {
        const char *name;
        std::function<bool(const QString &path)> write;
        qint64 nodes;
        qint64 cells;
        std::vector<std::vector<SCgnsZoneBoundary>> zones;
        // Each condition that names faces an earlier one keeps, after its
        // keeper.
        QStringList overlap;
        QStringList faceless;
        // Elements of higher order, read by their corners.
        bool cornersOnly = false;
    };
    // The box of Box() (two hexahedra, or a tetrahedral zone) with face
    // sections named WEST .. TOP and no ZoneBC, typed or MIXED; with
    // conditions by vertices over MIXED face sections; two conditions over
    // one section; a condition over a line; element lists as in Box(); one
    // base per region with an INTERFACE section in each; higher-order
    // elements (TETRA_10, HEXA_20 and, as 3.0 numbers it, HEXA_27) in
    // typed and MIXED sections.
    static std::vector<SConverted> Converted();
};
