/*
 * Builds small CGNS grid files in many layouts and pairs each with what a reader gets from it: the
 * blocks it yields or the words of its refusal. Most writers start from a ready-made box zone,
 * rearrange its sections, names or coordinates in memory, and hand it to the writer. Those for
 * older formats then edit the finished file, so the write has to succeed before the version and
 * the nodes are changed. The table at the end ties each writer to its expected result, which is
 * stated by hand, so a change to a writer's counts, names or offsets needs the same change there.
 */
#include "support/io/CForeignCgnsLayouts.h"

#include "foundation/geometry/CellTopology.h"
#include "io/gridio/CGridIO.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CCgnsWriter.h"
#include "support/io/CForeignCgnsFiles.h"

#include <QMutexLocker>

#include <cgnslib.h>

#include <algorithm>

namespace {

using Writer = CCgnsWriter;
using Files = CForeignCgnsFiles;

// Sorted by name, as block boundaries are compared in that order: "Ihi" comes before "Ilo" because
// h precedes l. Has to stay above kBox, which copies it during static initialization.
const QStringList kBoxNames = {"Ihi", "Ilo", "Wall"};
const CForeignCgnsLayouts::SBlock kBox{12, 2, kBoxNames, {0, 0, 0}, {2, 1, 1}};

// The mixed box's sections by name, in the order given.
std::vector<Writer::SSection> MixedBoxSections(const std::vector<QByteArray> &order)
{
    // The outer loop runs over the names, so the result follows the order asked for and not the
    // order in the zone. A name that no section has adds nothing, and callers that index the
    // result count on each name being found.
    const Writer::SZone box = Files::MixedBox();
    std::vector<Writer::SSection> sections;
    for (const QByteArray &name : order) {
        for (const Writer::SSection &section : box.sections) {
            if (section.name == name)
                sections.push_back(section);
        }
    }
    return sections;
}

// Two line elements that share node 2, from node 1 to 2 and from 2 to 3. Node numbers start at 1.
Writer::SSection Lines()
{
    return Writer::SSection{"Edges", CgnsBar2, 2, {1, 2, 2, 3}};
}

// Two single-node elements at the first and the last of the box's 12 nodes.
Writer::SSection Points()
{
    return Writer::SSection{"Probes", CgnsNode, 2, {1, 12}};
}

// The mixed box with its sections in the order given.
std::function<bool(const QString &)> Reordered(const std::vector<QByteArray> &order,
                                               std::vector<Writer::SSection> after = {})
{
    // The capture by value copies both lists, although order is a reference, because the function
    // is kept in the table and runs long after the caller's temporary list is gone.
    return [=](const QString &path) {
        Writer::SZone zone = Files::MixedBox();
        zone.sections = MixedBoxSections(order);
        // These sections go behind the ordered ones as they are, which lets a caller mix line,
        // point and box sections in a free sequence.
        zone.sections.insert(zone.sections.end(), after.begin(), after.end());
        return Writer::Write(path, {Writer::MakeBase({zone})});
    };
}

// One MIXED section "Fluid" of both hexahedra and the face at I = 0.
bool WriteCellsAndFaces(const QString &path)
{
    Writer::SZone zone = Files::MixedBox();
    std::vector<Writer::SSection> sections = MixedBoxSections({"Cells", "Ilo", "Ihi", "Wall"});
    // Index 0 is "Cells" and 1 is "Ilo" because of the order requested above, not because of their
    // place in the zone.
    Writer::SSection fluid = sections[0];
    fluid.name = "Fluid";
    // Two hexahedra and one quadrilateral; the count has to match the elements in the
    // connectivity.
    fluid.elementCount = 3;
    // In a MIXED section each element is its type followed by its nodes, so the type goes in
    // before the nodes of the one "Ilo" face, whose own section stores nodes only.
    fluid.connectivity.push_back(CgnsQuad4);
    fluid.connectivity.insert(fluid.connectivity.end(), sections[1].connectivity.begin(),
                              sections[1].connectivity.end());
    // "Ilo" is left out as a section of its own since its face is now inside "Fluid". That is why
    // the table expects the boundaries "Fluid", "Ihi" and "Wall".
    zone.sections = {fluid, sections[2], sections[3]};
    return Writer::Write(path, {Writer::MakeBase({zone})});
}

// The typed box's hexahedra before MIXED and typed face sections.
bool WriteTypedCellsAndMixedFaces(const QString &path)
{
    Writer::SZone zone = Files::MixedBox();
    // Taken from the other box, which works only while both boxes number their nodes alike.
    const Writer::SSection hexahedra = Files::Box(Files::EBoundaries::Ranges).sections[0];
    zone.sections = MixedBoxSections({"Ilo", "Ihi", "Wall"});
    zone.sections.insert(zone.sections.begin(), hexahedra);
    return Writer::Write(path, {Writer::MakeBase({zone})});
}

// The typed box in each of three bases, moved along x, its conditions
// named after its base.
bool WriteThreeBases(const QString &path)
{
    std::vector<Writer::SBase> bases;
    for (int b = 0; b < 3; ++b) {
        Writer::SZone zone = Files::Box(Files::EBoundaries::Ranges);
        zone.name = QByteArray("Region") + QByteArray::number(b + 1);
        // Keeps the regions apart: the box spans x from 0 to 2, so the third base (b = 2) spans 20
        // to 22. Region() repeats this offset for the expected range.
        for (DVector3D &node : zone.nodes)
            node.x += 10.0 * b;
        for (Writer::SBoundaryCondition &condition : zone.boundaryConditions)
            condition.name += QByteArray::number(b + 1);
        Writer::SBase base = Writer::MakeBase({zone});
        base.name = QByteArray("Base") + QByteArray::number(b + 1);
        bases.push_back(base);
    }
    return Writer::Write(path, bases);
}

// The typed box in base 1, then a base whose zone holds probe points only,
// which makes no block.
bool WriteGridThenProbes(const QString &path)
{
    Writer::SZone grid = Files::Box(Files::EBoundaries::Ranges);
    grid.name = "Region1";
    for (Writer::SBoundaryCondition &condition : grid.boundaryConditions)
        condition.name += "1";
    Writer::SZone probes = Files::Box(Files::EBoundaries::Ranges);
    probes.name = "Probes";
    // The conditions name faces that this zone loses when its sections are replaced by points.
    probes.boundaryConditions.clear();
    probes.sections = {Points()};
    Writer::SBase second = Writer::MakeBase({probes});
    second.name = "Base2";
    return Writer::Write(path, {Writer::MakeBase({grid}), second});
}

// Expected block of base b, counted from 0: Region(1) has "Ihi2", "Ilo2" and "Wall2" and x from 10
// to 12. The suffix is the same for each name, so the sorted order holds.
CForeignCgnsLayouts::SBlock Region(int b)
{
    QStringList names;
    for (const QString &name : kBoxNames)
        names.append(name + QString::number(b + 1));
    return {12, 2, names, {10.0 * b, 0, 0}, {10.0 * b + 2, 1, 1}};
}

// Nine nodes of a square in the plane z = 0, two triangles and two
// quadrilaterals over it.
Writer::SZone Surface(bool twoCoordinates)
{
    Writer::SZone zone;
    zone.name = "Surface";
    // i runs fastest, so the node at (i, j) has number 1 + i + 3j: the first triangle, 1 2 5,
    // joins (0,0), (1,0) and (1,1).
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i)
            zone.nodes.push_back(DVector3D{double(i), double(j), 0.0});
    zone.twoCoordinates = twoCoordinates;
    zone.sections = {Writer::SSection{"Triangles", CgnsTri3, 2, {1, 2, 5, 1, 5, 4}},
                     Writer::SSection{"Quads", CgnsQuad4, 2, {2, 3, 6, 5, 4, 5, 8, 7}}};
    zone.cellCount = 4;
    return zone;
}

// The element type of a section node, stored with the number it has.
bool WriteSectionType(const QString &path, const QByteArray &section, int type)
{
    // The node's value is two integers, the element type and the number of sorted boundary
    // elements, where 0 means unsorted.
    return CCgnsNodeEditor::WriteIntegers(path, section, {2}, {type, 0});
}

// The typed box as a 3.0 file numbers it: HEXA_8 is 18.
bool WriteThreeZeroTyped(const QString &path)
{
    // The order matters: the file must exist before its version is set, and the type is changed
    // last, through the node, since 18 means HEXA_8 only under the 3.0 numbering. Later versions
    // use 18 for HEXA_20.
    return Files::WriteBox(path, Files::EBoundaries::Ranges) && Files::SetVersion(path, 3.0f) &&
           WriteSectionType(path, "/Base/Box/Cells", 18);
}

// The mixed box as a 3.0 file numbers it: MIXED is 21, and so is HEXA_8 18
// in the data (QUAD_4 keeps 7); no ElementStartOffset.
bool WriteThreeZeroMixed(const QString &path)
{
    if (!Writer::Write(path, {Writer::MakeBase({Files::MixedBox()})}) || !Files::SetVersion(path, 3.0f))
        return false;
    for (const Writer::SSection &section : Files::MixedBox().sections) {
        // Typed QUAD_4 sections need no edit, as 7 is their number in both numberings.
        if (section.elementType != CgnsMixed)
            continue;
        const QByteArray node = "/Base/Box/" + section.name;
        std::vector<qint32> data;
        for (size_t at = 0; at < section.connectivity.size();) {
            const qint64 type = section.connectivity[at];
            // Knows the two element types of the mixed box only; anything but HEXA_8 is stepped
            // over as four nodes. A new type in that box needs its node count here, or the walk
            // loses its place in the stream.
            const size_t nodes = type == CgnsHexa8 ? 8 : 4;
            data.push_back(static_cast<qint32>(type == CgnsHexa8 ? 18 : type));
            for (size_t n = 1; n <= nodes; ++n)
                data.push_back(static_cast<qint32>(section.connectivity[at + n]));
            // Moves to the next type entry: 9 numbers on for a hexahedron, 5 for a quadrilateral.
            at += 1 + nodes;
        }
        if (!CCgnsNodeEditor::WriteThreeXLayout(path, node) || !WriteSectionType(path, node, 21) ||
            !CCgnsNodeEditor::WriteIntegers(path, node + "/ElementConnectivity",
                                            {static_cast<qint64>(data.size())}, data))
            return false;
    }
    return true;
}

// As the library's own 3.1 test files lay out a zone: its volume section
// first, then a face section with ParentElements, and four conditions, none
// a wall, that list the faces.
bool WriteLibraryTestLayout(const QString &path)
{
    Writer::SZone zone = Files::Box(Files::EBoundaries::PointLists);
    // Refers into zone.sections, so its faces have to be copied before that list is replaced
    // below.
    const Writer::SSection &sides = zone.sections[3];
    std::vector<qint64> faces = zone.sections[1].connectivity;
    faces.insert(faces.end(), zone.sections[2].connectivity.begin(), zone.sections[2].connectivity.end());
    faces.insert(faces.end(), sides.connectivity.begin(), sides.connectivity.end());
    // The ten faces follow the two cells, so they are elements 3 to 12: 3 at I = 0, 4 at the other
    // end, 5 to 12 the sides. The point lists below use these numbers.
    zone.sections = {zone.sections[0], Writer::SSection{"Faces", CgnsQuad4, 10, faces}};
    using BC = Writer::SBoundaryCondition;
    zone.boundaryConditions = {BC{"Inflow", 2, 4, {3}, 9}, BC{"Outflow", 2, 4, {4}, 13},
                               BC{"Sides", 2, 4, {5, 6, 7, 8}, 16}, BC{"TopBottom", 2, 4, {9, 10, 11, 12}, 16}};
    if (!Writer::Write(path, {Writer::MakeBase({zone})}) || !Files::SetVersion(path, 3.1f))
        return false;
    // Each face's cell: the first hexahedron has I = 0 and the first half of
    // each pair of sides.
    std::vector<cgsize_t> parents(40, 0);
    const int cells[10] = {1, 2, 1, 1, 1, 1, 2, 2, 2, 2};
    for (int f = 0; f < 10; ++f) {
        // ParentElements is stored column by column, ten faces to a column: entries 0 to 9 hold
        // the first cell, 10 to 19 the second, and 20 to 39 the face numbers within them. The
        // second cell stays 0 because these faces lie on the outside. Element 4, for example, is f
        // = 1 and gets cell 2.
        parents[static_cast<size_t>(f)] = cells[f];
        parents[static_cast<size_t>(20 + f)] = 1;
    }
    // Held until the function returns, as the CGNS library keeps global state about its open
    // files.
    QMutexLocker locker(&CGNSAccessMutex());
    int file = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_MODIFY, &file) != CG_OK)
        return false;
    // The result is kept instead of returned at once, so that the file is closed even when the
    // write fails.
    const bool written = cg_parent_data_write(file, 1, 1, 2, parents.data()) == CG_OK;
    return cg_close(file) == CG_OK && written;
}

} // namespace

std::vector<CForeignCgnsLayouts::SLayout> CForeignCgnsLayouts::Layouts()
{
    // The placeholder takes the physical dimension: 2 for the planar grid, 3 for the surface in
    // space.
    const QString twoD = QStringLiteral("this CGNS file is 2-D (CellDimension 2, PhysicalDimension %1); the "
                                        "unstructured CGNS reader supports 3-D grids only");
    const QString structured =
        QStringLiteral("its zones are structured, and Kelvo and Tarno read unstructured CGNS grids only");
    const QString noZ = QStringLiteral("zone '%1' has no CoordinateZ; the %2 CGNS reader reads zones of "
                                       "CoordinateX, CoordinateY and CoordinateZ only");
    // Copied into the table's functions by value, as they run after this function has returned.
    Writer::SZone flatBox = Files::Box(Files::EBoundaries::Ranges);
    flatBox.twoCoordinates = true;
    Writer::SZone flatBlock = Writer::Lattice({3, 3, 2});
    flatBlock.twoCoordinates = true;
    const SBlock libraryTest{12, 2, {"Inflow", "Outflow", "Sides", "TopBottom"}, {0, 0, 0}, {2, 1, 1}};
    // Each row gives name, writer, blocks, import refusal and analyze refusal, in that order. The
    // structured surface row quotes the name file.cgns in its refusal, which ties it to a file
    // written under that name.
    return {
        {"volume sections first, then faces and lines", Reordered({"Cells", "Ilo", "Ihi", "Wall"}, {Lines()}),
         {kBox}, {}, {}},
        {"volume sections first, then faces, lines and points",
         Reordered({"Cells", "Ilo", "Ihi", "Wall"}, {Lines(), Points()}), {kBox}, {}, {}},
        {"faces last", Reordered({"Cells", "Wall", "Ilo", "Ihi"}), {kBox}, {}, {}},
        {"points and lines between", Reordered({"Ilo", "Cells"}, {Points(), MixedBoxSections({"Ihi", "Wall"})[0],
                                                                 Lines(), MixedBoxSections({"Wall"})[0]}),
         {kBox}, {}, {}},
        {"a MIXED section of cells and faces", WriteCellsAndFaces, {{12, 2, {"Fluid", "Ihi", "Wall"}, {0, 0, 0},
                                                                    {2, 1, 1}}}, {}, {}},
        {"typed cells and MIXED faces", WriteTypedCellsAndMixedFaces, {kBox}, {}, {}},
        {"three bases of one zone each", WriteThreeBases, {Region(0), Region(1), Region(2)}, {}, {}},
        {"a grid base, then a base of probe points", WriteGridThenProbes, {Region(0)}, {}, {}},
        {"typed sections of 3.0", WriteThreeZeroTyped, {kBox}, {}, {}},
        {"MIXED sections of 3.0", WriteThreeZeroMixed, {kBox}, {}, {}},
        {"the library's 3.1 test layout", WriteLibraryTestLayout, {libraryTest}, {}, {}},
        {"a 2-D unstructured grid",
         [](const QString &path) { return Writer::Write(path, {Writer::MakeBase({Surface(true)}, 2, 2)}); },
         {}, twoD.arg(2), twoD.arg(2)},
        {"faces in a base of cell dimension 2",
         [](const QString &path) { return Writer::Write(path, {Writer::MakeBase({Surface(false)}, 2, 3)}); },
         {}, twoD.arg(3), twoD.arg(3)},
        {"an unstructured zone without CoordinateZ",
         [=](const QString &path) { return Writer::Write(path, {Writer::MakeBase({flatBox})}); }, {},
         noZ.arg("Box", "unstructured"), noZ.arg("Box", "unstructured")},
        {"a structured surface grid",
         [](const QString &path) { return Writer::Write(path, {Writer::MakeBase({Writer::Lattice({4, 3})}, 2, 3)}); },
         {}, structured,
         QStringLiteral("The CGNS file 'file.cgns' is 2-D (CellDimension 2, PhysicalDimension 3). The "
                        "structured CGNS reader supports 3-D grids only.")},
        {"a structured volume grid",
         [](const QString &path) { return Writer::Write(path, {Writer::MakeBase({Writer::Lattice({3, 3, 2})})}); },
         {}, structured, {}},
        {"a structured zone without CoordinateZ",
         [=](const QString &path) { return Writer::Write(path, {Writer::MakeBase({flatBlock})}); }, {}, structured,
         noZ.arg("Zone", "structured")},
    };
}

std::pair<DVector3D, DVector3D> CForeignCgnsLayouts::Range(const QVector<DVector3D> &nodes)
{
    // Starts from the first node and not from zero, or a box at x = 10 to 12 would get a low of 0.
    // For an empty list, value(0) yields a default DVector3D, which is then returned as both
    // corners.
    DVector3D low = nodes.value(0);
    DVector3D high = low;
    for (const DVector3D &p : nodes) {
        // Each coordinate is taken separately, so a corner need not be one of the nodes.
        low = DVector3D{std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z)};
        high = DVector3D{std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z)};
    }
    return {low, high};
}
