/*
 * Builds tiny CGNS files and pairs each with what reading it should give: node, cell and boundary
 * counts for those that can be read, the words of the refusal for the others. A zone is first put
 * together in memory on the numbering of Node(), then written by CCgnsWriter, and only then edited
 * in place where the wanted layout differs from what was written. The tables hold closures, so no
 * file exists until a row's writer is called with a path. Element numbers in the boundary
 * conditions are literals that follow from the order and size of the sections, so reordering
 * sections changes what the conditions name.
 */
#include "support/io/CForeignCgnsFiles.h"

#include "foundation/geometry/CellTopology.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CHostileCgnsChunks.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CHostileCgnsKinds.h"
#include "support/io/CHostileCgnsReasons.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QDir>
#include <QFile>

#include <cgnslib.h>

#include <map>

namespace {

using Writer = CCgnsWriter;

// The 1-based number of the grid point (i, j, k), with i from 0 to 2 and j and k from 0 to 1. i
// runs fastest, so Node(2, 0, 0) is 3, Node(0, 1, 0) is 4 and Node(2, 1, 1) is 12. Indices are not
// checked: i = 3 would give the first node of the next row.
qint64 Node(int i, int j, int k)
{
    return 1 + i + 3 * (j + 2 * k);
}

// Eight nodes per cell, the z = 0 face going round and then the z = 1 face above it in the same
// order. The cells are {1, 2, 5, 4, 7, 8, 11, 10} and {2, 3, 6, 5, 8, 9, 12, 11}, which share
// nodes 2, 5, 8 and 11.
std::vector<qint64> Hexahedra()
{
    std::vector<qint64> nodes;
    for (int i = 0; i < 2; ++i) {
        for (const qint64 n : {Node(i, 0, 0), Node(i + 1, 0, 0), Node(i + 1, 1, 0), Node(i, 1, 0), Node(i, 0, 1),
                               Node(i + 1, 0, 1), Node(i + 1, 1, 1), Node(i, 1, 1)})
            nodes.push_back(n);
    }
    return nodes;
}

// The eight quads at y = 0, y = 1, z = 0 and z = 1, in that order for the first cell and then
// again for the second. SideQuads() and the element numbers in Converted() count on this period of
// four.
std::vector<qint64> SideFaces()
{
    std::vector<qint64> nodes;
    for (int i = 0; i < 2; ++i) {
        for (const qint64 n : {Node(i, 0, 0), Node(i + 1, 0, 0), Node(i + 1, 0, 1), Node(i, 0, 1), Node(i, 1, 0),
                               Node(i, 1, 1), Node(i + 1, 1, 1), Node(i + 1, 1, 0), Node(i, 0, 0), Node(i, 1, 0),
                               Node(i + 1, 1, 0), Node(i + 1, 0, 0), Node(i, 0, 1), Node(i + 1, 0, 1),
                               Node(i + 1, 1, 1), Node(i, 1, 1)})
            nodes.push_back(n);
    }
    return nodes;
}

// The end faces at x = 0, nodes {1, 4, 10, 7}, and at x = 2, nodes {3, 9, 12, 6}. Their nodes go
// round the quad, so they are not in ascending order.
const std::vector<qint64> kIlo = {Node(0, 0, 0), Node(0, 1, 0), Node(0, 1, 1), Node(0, 0, 1)};
const std::vector<qint64> kIhi = {Node(2, 0, 0), Node(2, 0, 1), Node(2, 1, 1), Node(2, 1, 0)};

// The points are pushed with i innermost, which must stay in step with Node(): the position in the
// list plus one is the node number. Each pressure value equals the number of its node, so a value
// stored at the wrong node shows.
Writer::SZone Nodes()
{
    Writer::SZone zone;
    zone.name = "Box";
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i)
                zone.nodes.push_back(DVector3D{double(i), double(j), double(k)});
    std::vector<double> pressure;
    for (int n = 1; n <= 12; ++n)
        pressure.push_back(n);
    zone.solutions = {Writer::MakeSolution("FlowSolution", 2, {{"Pressure", pressure}})};
    return zone;
}

// Mixed data: each element's type code before its nodes.
std::vector<qint64> Typed(int type, const std::vector<qint64> &nodes, int count)
{
    std::vector<qint64> data;
    // The length of the nodes must be a multiple of count, or the last copy would run past the
    // end. The type codes make the data longer than the plain list: 32 side face nodes become 40
    // entries, 16 cell nodes become 18.
    for (size_t at = 0; at < nodes.size(); at += static_cast<size_t>(count)) {
        data.push_back(type);
        data.insert(data.end(), nodes.begin() + static_cast<std::ptrdiff_t>(at),
                    nodes.begin() + static_cast<std::ptrdiff_t>(at) + count);
    }
    return data;
}

// The BC node paths of the box.
const char *const kConditions[] = {"/Base/Box/ZoneBC/Ilo", "/Base/Box/ZoneBC/Ihi", "/Base/Box/ZoneBC/Wall"};

// Turns conditions written as point sets on faces into element sets by editing the finished file.
// The numbers stay as they are, since the box already names its faces by element number; only the
// node's name changes and the location goes. The first edit that fails ends the loop, with earlier
// conditions already changed.
bool ToElementSets(const QString &path, const char *from, const char *to)
{
    for (const char *condition : kConditions) {
        const QByteArray node = QByteArray(condition);
        if (!CCgnsNodeEditor::RemoveNode(path, node + "/GridLocation") ||
            !CCgnsNodeEditor::RenameNode(path, node + '/' + from, to))
            return false;
    }
    return true;
}

bool WriteZone(const QString &path, const Writer::SZone &zone, Writer::EFormat format = Writer::EFormat::Hdf5)
{
    return Writer::Write(path, {Writer::MakeBase({zone})}, format);
}

bool WriteBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // Comparing with the full size makes a short write count as failure. An empty array passes, as
    // zero bytes written equals its size, which gives the empty file of Refused().
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool CutInHalf(const QString &path)
{
    // The file is never opened here: QFile takes the size and resizes by name. The first half
    // keeps its bytes, so the signature at the start survives and the length is what no longer
    // fits.
    QFile file(path);
    return file.resize(file.size() / 2);
}

} // namespace

// Sections are numbered on in the order listed: cells 1 and 2, "IloFaces" 3, "IhiFaces" 4,
// "SideFaces" 5 to 12. The lists and ranges on faces below use these numbers, so a section put in
// before the end shifts them all. Both element variants get point sets here, which WriteBox()
// converts after writing.
Writer::SZone CForeignCgnsFiles::Box(EBoundaries boundaries)
{
    Writer::SZone zone = Nodes();
    zone.sections = {Writer::SSection{"Cells", CgnsHexa8, 2, Hexahedra()},
                     Writer::SSection{"IloFaces", CgnsQuad4, 1, kIlo}, Writer::SSection{"IhiFaces", CgnsQuad4, 1, kIhi},
                     Writer::SSection{"SideFaces", CgnsQuad4, 8, SideFaces()}};
    zone.cellCount = 2;
    using BC = Writer::SBoundaryCondition;
    constexpr int kInflow = 9;
    constexpr int kOutflow = 13;
    constexpr int kWall = 20;
    const bool vertices = boundaries == EBoundaries::VertexLists;
    const bool lists = boundaries == EBoundaries::PointLists || boundaries == EBoundaries::ElementLists;
    if (vertices) {
        std::vector<qint64> all;
        for (qint64 n = 1; n <= 12; ++n)
            all.push_back(n);
        // The two numbers after a condition's name are the kind of point set (2 a list, 4 a range)
        // and the location (2 vertices, 4 faces), as the constants of Converted() name them. Nodes
        // 1, 4, 7 and 10 are those at x = 0, nodes 3, 6, 9 and 12 those at x = 2.
        zone.boundaryConditions = {BC{"Ilo", 2, 2, {1, 4, 7, 10}, kInflow}, BC{"Ihi", 2, 2, {3, 6, 9, 12}, kOutflow},
                                   BC{"Wall", 2, 2, all, kWall}};
    } else if (lists) {
        zone.boundaryConditions = {BC{"Ilo", 2, 4, {3}, kInflow}, BC{"Ihi", 2, 4, {4}, kOutflow},
                                   BC{"Wall", 2, 4, {5, 6, 7, 8, 9, 10, 11, 12}, kWall}};
    } else {
        // A range holds its first and last element, both included, so a single face is written as
        // {3, 3} and {5, 12} covers eight.
        zone.boundaryConditions = {BC{"Ilo", 4, 4, {3, 3}, kInflow}, BC{"Ihi", 4, 4, {4, 4}, kOutflow},
                                   BC{"Wall", 4, 4, {5, 12}, kWall}};
    }
    return zone;
}

// Has no boundary conditions, so the boundary names can only come from the sections, which is why
// these carry the names the conditions of Box() have. The faces come first here: they are elements
// 1 to 10 and the cells 11 and 12. "Ilo" stays a plain QUAD_4 section beside the MIXED ones.
Writer::SZone CForeignCgnsFiles::MixedBox()
{
    Writer::SZone zone = Nodes();
    zone.sections = {Writer::SSection{"Ilo", CgnsQuad4, 1, kIlo},
                     Writer::SSection{"Ihi", CgnsMixed, 1, Typed(CgnsQuad4, kIhi, 4)},
                     Writer::SSection{"Wall", CgnsMixed, 8, Typed(CgnsQuad4, SideFaces(), 4)},
                     Writer::SSection{"Cells", CgnsMixed, 2, Typed(CgnsHexa8, Hexahedra(), 8)}};
    zone.cellCount = 2;
    return zone;
}

Writer::SZone CForeignCgnsFiles::PolyhedralBox()
{
    Writer::SZone zone = Nodes();
    // Each face is stored as its node count followed by its nodes. The section comes first in the
    // zone, so face numbers are 1 for x = 0, 2 for x = 2, 3 to 6 for the sides of the first cell,
    // 7 to 10 for those of the second and 11 for the face between them.
    std::vector<qint64> faces;
    const std::vector<qint64> sides = SideFaces();
    for (const std::vector<qint64> *face : {&kIlo, &kIhi}) {
        faces.push_back(4);
        faces.insert(faces.end(), face->begin(), face->end());
    }
    for (size_t at = 0; at < sides.size(); at += 4) {
        faces.push_back(4);
        faces.insert(faces.end(), sides.begin() + static_cast<std::ptrdiff_t>(at),
                     sides.begin() + static_cast<std::ptrdiff_t>(at) + 4);
    }
    // The face between the cells.
    faces.insert(faces.end(), {4, Node(1, 0, 0), Node(1, 1, 0), Node(1, 1, 1), Node(1, 0, 1)});
    // Each cell is its face count, 6, followed by face numbers instead of nodes. The nodes of face
    // 11 turn so that its normal points along +x, out of the first cell and into the second, hence
    // 11 in the one and -11 in the other.
    const std::vector<qint64> cells = {6, 1, 3, 4, 5, 6, 11, 6, 2, 7, 8, 9, 10, -11};
    zone.sections = {Writer::SSection{"Faces", CgnsNgon, 11, faces}, Writer::SSection{"Cells", 23, 2, cells}};
    zone.cellCount = 2;
    return zone;
}

// Overwrites only the version number the file states; the layout of the rest stays as written. A
// caller that wants an older layout has to edit that as well.
bool CForeignCgnsFiles::SetVersion(const QString &path, float version)
{
    return CCgnsNodeEditor::WriteFloats(path, "/CGNSLibraryVersion", {1}, {version});
}

// The file has to be written before its nodes can be renamed. The names to replace follow from
// Box(): lists are stored under "PointList", ranges under "PointRange". A version of 0 keeps the
// one the library wrote.
bool CForeignCgnsFiles::WriteBox(const QString &path, EBoundaries boundaries, Writer::EFormat format, float version)
{
    if (!WriteZone(path, Box(boundaries), format))
        return false;
    if (boundaries == EBoundaries::ElementLists && !ToElementSets(path, "PointList", "ElementList"))
        return false;
    if (boundaries == EBoundaries::ElementRanges && !ToElementSets(path, "PointRange", "ElementRange"))
        return false;
    return version == 0 || SetVersion(path, version);
}

QString CForeignCgnsFiles::DeepFolder(const QString &root, int length)
{
    // Each step adds 201 characters, a slash and a name of 200, which stays below the usual limit
    // of 255 for one name while the whole path grows. The result is at least the length asked for
    // and can exceed it: a root of 10 characters and a length of 500 give 211, 412 and then 613. A
    // root already long enough is returned as it is, and a folder that cannot be made gives an
    // empty string.
    QString path = root;
    for (int n = 0; path.size() < length; ++n)
        path += QLatin1Char('/') + QString(199, QLatin1Char('a' + n % 26)) + QString::number(n % 10);
    return QDir().mkpath(path) ? path : QString();
}

std::vector<CForeignCgnsFiles::SReadable> CForeignCgnsFiles::Readable()
{
    using B = EBoundaries;
    using F = Writer::EFormat;
    // In alphabetical order, not the order written; the face counts {1, 1, 8} in the rows belong
    // to these names by position.
    const QStringList names = {"Ihi", "Ilo", "Wall"};
    const auto box = [](B boundaries, F format, float version) {
        // Captured by value, because the returned function runs long after the parameters of this
        // call are gone.
        return [=](const QString &path) { return WriteBox(path, boundaries, format, version); };
    };
    // The three sections edited are the ones MixedBox() builds as MIXED. "Ilo" is left out because
    // its QUAD_4 data holds no type codes. If the sections of MixedBox() are renamed or change
    // type, these paths must follow.
    const auto mixed = [](bool threeX, F format) {
        return [=](const QString &path) {
            return WriteZone(path, MixedBox(), format) &&
                   (!threeX || (CCgnsNodeEditor::WriteThreeXLayout(path, "/Base/Box/Ihi") &&
                                CCgnsNodeEditor::WriteThreeXLayout(path, "/Base/Box/Wall") &&
                                CCgnsNodeEditor::WriteThreeXLayout(path, "/Base/Box/Cells")));
        };
    };
    return {
        {"point ranges", box(B::Ranges, F::Hdf5, 0), 12, 2, 4, names, {1, 1, 8}},
        {"point lists", box(B::PointLists, F::Hdf5, 0), 12, 2, 4, names, {1, 1, 8}},
        {"point lists in ADF", box(B::PointLists, F::Adf, 0), 12, 2, 4, names, {1, 1, 8}},
        {"element lists", box(B::ElementLists, F::Hdf5, 0), 12, 2, 4, names, {1, 1, 8}},
        {"element ranges in ADF", box(B::ElementRanges, F::Adf, 0), 12, 2, 4, names, {1, 1, 8}},
        // Every face lies on the nodes of "Wall", which keeps those no
        // earlier condition names.
        {"vertex lists", box(B::VertexLists, F::Hdf5, 0), 12, 2, 4, names, {1, 1, 8}},
        {"library version 4.2", box(B::PointLists, F::Hdf5, 4.2f), 12, 2, 4, names, {1, 1, 8}},
        {"library version 4.4 in ADF", box(B::Ranges, F::Adf, 4.4f), 12, 2, 4, names, {1, 1, 8}},
        {"MIXED sections of 4.x", mixed(false, F::Hdf5), 12, 2, 4, names, {1, 1, 8}},
        {"MIXED sections of 3.x", mixed(true, F::Hdf5), 12, 2, 4, names, {1, 1, 8}},
        {"MIXED sections of 3.x in ADF", mixed(true, F::Adf), 12, 2, 4, names, {1, 1, 8}},
        // Every chunk stored raw, the filters masked off: read as the library
        // reads it.
        {"coordinates listing an optional filter no chunk used", &CHostileCgnsChunks::WriteUnusedOptionalFilter, 12, 2,
         4, names, {1, 1, 8}},
    };
}

std::vector<CForeignCgnsFiles::SRefused> CForeignCgnsFiles::Refused()
{
    const QString signature = QStringLiteral("not a CGNS file: it has neither the ADF nor the HDF5 signature");
    // A whole file is written first, so that what is left still begins as a true HDF5 or ADF file
    // and is refused for its length, not for its signature.
    const auto cut = [](Writer::EFormat format) {
        return [=](const QString &path) {
            return WriteBox(path, EBoundaries::PointLists, format) && CutInHalf(path);
        };
    };
    // HDF5 looks for its superblock at byte 0, then at 512 and at each doubling of that, so 512
    // and 2048 are both places where it finds one.
    const auto userBlock = [](int bytes, bool newest) {
        return [=](const QString &path) {
            return WriteBox(path, EBoundaries::PointLists) && CHostileCgnsKinds::AddUserBlock(path, bytes, newest);
        };
    };
    // Each row gives a name, the writer and the reason expected. The bytes of the image carry an
    // explicit length of 16 because they contain zeros, at which a plain C string would end.
    return {
        {"a text file", [](const QString &path) { return WriteBytes(path, "x y z\n1 2 3\n4 5 6\n"); }, signature},
        {"an image",
         [](const QString &path) { return WriteBytes(path, QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)); },
         signature},
        {"an empty file", [](const QString &path) { return WriteBytes(path, QByteArray()); },
         QStringLiteral("the file is empty")},
        {"an HDF5 file cut in half", cut(Writer::EFormat::Hdf5),
         QStringLiteral("the file is shorter than its own structure says")},
        {"an ADF file cut in half", cut(Writer::EFormat::Adf),
         QStringLiteral("the file is shorter than its own structure says")},
        // HDF5 reads a file whose superblock follows a user block; the CGNS
        // library opens it as an ADF file.
        {"a user block of 512 bytes before a superblock of version 0", userBlock(512, false),
         QStringLiteral("a file the CGNS library does not open: its HDF5 data follows a user block of 512 bytes")},
        {"a user block of 2048 bytes before a superblock of version 3", userBlock(2048, true),
         QStringLiteral("a file the CGNS library does not open: its HDF5 data follows a user block of 2048 bytes")},
        {"library version 5.1",
         [](const QString &path) { return WriteBox(path, EBoundaries::Ranges, Writer::EFormat::Hdf5, 5.1f); },
         QStringLiteral("CGNS library version 5.1, which the program does not read")},
        {"no base", [](const QString &path) { return Writer::Write(path, {}); },
         QStringLiteral("the file holds no CGNS base")},
        {"no zone", [](const QString &path) { return Writer::Write(path, {Writer::MakeBase({})}); },
         QStringLiteral("no base of the file holds a zone")},
        {"polyhedra of 4.x", [](const QString &path) { return WriteZone(path, PolyhedralBox()); },
         QStringLiteral("element type NGON_n of section 'Faces' in zone 'Box' is not read")},
        {"polyhedra of 3.x",
         [](const QString &path) {
             // Both sections need the older layout, as each stores a count before every element.
             // The reason expected is the same as for 4.x: it names the element type and not the
             // layout.
             return WriteZone(path, PolyhedralBox()) &&
                    CCgnsNodeEditor::WriteThreeXLayout(path, "/Base/Box/Faces") &&
                    CCgnsNodeEditor::WriteThreeXLayout(path, "/Base/Box/Cells");
         },
         QStringLiteral("element type NGON_n of section 'Faces' in zone 'Box' is not read")},
        {"an ADF zone whose child is the zone",
         [](const QString &path) {
             // The box must be in ADF here, since the edit that follows works on ADF nodes. With
             // the zone among its own children, a walk down the tree comes back to 'Box' and would
             // not end unless it notices the node it has already met.
             return WriteBox(path, EBoundaries::Ranges, Writer::EFormat::Adf) &&
                    CHostileCgnsFiles::PointAdfChild(path, "GridCoordinates", "Box");
         },
         QStringLiteral("node 'Box' is damaged: its nodes form a cycle")},
    };
}

namespace {

// The faces of the box by side: x = 0, x = 2, y = 0, y = 1, z = 0, z = 1.
std::vector<std::vector<qint64>> SideQuads()
{
    const std::vector<qint64> sides = SideFaces();
    std::vector<std::vector<qint64>> quads(6);
    quads[0] = kIlo;
    quads[1] = kIhi;
    // The remainder by 4 picks the side, as SideFaces() repeats y = 0, y = 1, z = 0, z = 1 for
    // each cell. Face 5, for example, has remainder 1 and goes to quads[3], the side y = 1, behind
    // the one from the first cell. These four sides thus hold two quads each, the ends one.
    for (size_t face = 0; face < sides.size() / 4; ++face)
        quads[2 + face % 4].insert(quads[2 + face % 4].end(), sides.begin() + 4 * face, sides.begin() + 4 * face + 4);
    return quads;
}

// Indexed by the same side number as the quads of SideQuads() and the tests in SideNodes(), so the
// three orders must change together.
const char *const kSides[] = {"WEST", "EAST", "SOUTH", "NORTH", "BOTTOM", "TOP"};

// The nodes of the box on one side, 1-based.
std::vector<qint64> SideNodes(int side)
{
    std::vector<qint64> nodes;
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 3; ++i) {
                // A node on an edge or corner belongs to several sides, so the lists overlap: WEST
                // gives 1, 4, 7, 10 and SOUTH 1, 2, 3, 7, 8, 9, with 1 and 7 in both.
                const bool on[] = {i == 0, i == 2, j == 0, j == 1, k == 0, k == 1};
                if (on[side])
                    nodes.push_back(Node(i, j, k));
            }
    return nodes;
}

// The box with one face section per side, named by the prefix and side.
Writer::SZone NamedSidesBox(bool mixed, const QByteArray &prefix)
{
    Writer::SZone zone = Nodes();
    zone.sections = {mixed ? Writer::SSection{"Cells", CgnsMixed, 2, Typed(CgnsHexa8, Hexahedra(), 8)}
                           : Writer::SSection{"Cells", CgnsHexa8, 2, Hexahedra()}};
    const std::vector<std::vector<qint64>> quads = SideQuads();
    for (int side = 0; side < 6; ++side) {
        // Counts quads, not nodes, and not the length of the MIXED data, which is five entries per
        // quad.
        const qint64 count = qint64(quads[side].size() / 4);
        zone.sections.push_back(mixed ? Writer::SSection{prefix + kSides[side], CgnsMixed, count,
                                                         Typed(CgnsQuad4, quads[side], 4)}
                                      : Writer::SSection{prefix + kSides[side], CgnsQuad4, count, quads[side]});
    }
    zone.cellCount = 2;
    return zone;
}

// Two tetrahedra {1, 2, 3, 4} and {2, 3, 4, 5} with their outer faces in
// TRI_3 sections WEST and EAST and the face between them in INTERFACE.
Writer::SZone Tetrahedra()
{
    Writer::SZone zone;
    zone.name = "Box";
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {1, 1, 1}};
    // The face {2, 3, 4} lies between the two cells, yet Converted() expects "INTERFACE" to be
    // kept as a boundary with its one face.
    zone.sections = {Writer::SSection{"Cells", CgnsTetra4, 2, {1, 2, 3, 4, 2, 3, 4, 5}},
                     Writer::SSection{"WEST", CgnsTri3, 3, {1, 2, 3, 1, 2, 4, 1, 3, 4}},
                     Writer::SSection{"EAST", CgnsTri3, 3, {2, 3, 5, 2, 4, 5, 3, 4, 5}},
                     Writer::SSection{"INTERFACE", CgnsTri3, 1, {2, 3, 4}}};
    zone.cellCount = 2;
    return zone;
}

// One hexahedron of the box (the first or the second along x) with its
// outer side and the face it shares with the other, in a base of its own.
Writer::SBase Region(int region)
{
    Writer::SZone zone;
    zone.name = region == 0 ? "Region1" : "Region2";
    // The nodes are numbered 1 to 8 within each region, and only the x coordinate is shifted. Both
    // regions therefore have their own copies of the four points at x = 1, with different numbers.
    for (int k = 0; k < 2; ++k)
        for (int j = 0; j < 2; ++j)
            for (int i = 0; i < 2; ++i)
                zone.nodes.push_back(DVector3D{double(i + region), double(j), double(k)});
    const auto number = [](int i, int j, int k) { return qint64(1 + i + 2 * (j + 2 * k)); };
    const std::vector<qint64> hexahedron = {number(0, 0, 0), number(1, 0, 0), number(1, 1, 0), number(0, 1, 0),
                                            number(0, 0, 1), number(1, 0, 1), number(1, 1, 1), number(0, 1, 1)};
    // The side by its local i: the first region has its outer face at i = 0 and shares i = 1, the
    // second the other way round. For the second the shared face is {1, 3, 7, 5}, at x = 1.
    const int outer = region == 0 ? 0 : 1;
    const int shared = 1 - outer;
    const std::vector<qint64> outerFace = {number(outer, 0, 0), number(outer, 1, 0), number(outer, 1, 1),
                                           number(outer, 0, 1)};
    const std::vector<qint64> sharedFace = {number(shared, 0, 0), number(shared, 1, 0), number(shared, 1, 1),
                                            number(shared, 0, 1)};
    zone.sections = {Writer::SSection{"Cells", CgnsHexa8, 1, hexahedron},
                     Writer::SSection{region == 0 ? "WEST" : "EAST", CgnsQuad4, 1, outerFace},
                     Writer::SSection{"INTERFACE", CgnsQuad4, 1, sharedFace}};
    zone.cellCount = 1;
    Writer::SBase base = Writer::MakeBase({zone});
    base.name = region == 0 ? "Region1" : "Region2";
    return base;
}

// One higher-order cell: its corners, then a node at the middle of each
// edge (corner pairs, 1-based, in CGNS order), and its faces' corners in
// sections of the face type, whose mid-side nodes are looked up by edge.
struct SHigherOrder
{
    std::vector<DVector3D> corners;
    // The order sets the numbers of the middle nodes: the first edge gets the number after the
    // last corner, and so on. Each edge of each face must be listed here, in either direction.
    std::vector<std::pair<int, int>> edges;
    int cellType;
    int faceType;
    // Face sections by name, each face's corners.
    std::vector<std::pair<QByteArray, std::vector<std::vector<int>>>> faces;
};

Writer::SZone HigherOrderZone(const SHigherOrder &cell, bool mixed)
{
    Writer::SZone zone;
    zone.name = "Box";
    zone.nodes = cell.corners;
    // The number of the middle node by edge, keyed with the smaller corner first, so that a face
    // running along an edge backwards still finds it: {3, 1} is stored, and looked up, as {1, 3}.
    std::map<std::pair<int, int>, qint64> middles;
    std::vector<qint64> nodes;
    for (int c = 1; c <= int(cell.corners.size()); ++c)
        nodes.push_back(c);
    for (const auto &edge : cell.edges) {
        const DVector3D a = cell.corners[size_t(edge.first - 1)];
        const DVector3D b = cell.corners[size_t(edge.second - 1)];
        zone.nodes.push_back(DVector3D{(a.x + b.x) / 2, (a.y + b.y) / 2, (a.z + b.z) / 2});
        middles[{std::min(edge.first, edge.second), std::max(edge.first, edge.second)}] = qint64(zone.nodes.size());
        nodes.push_back(qint64(zone.nodes.size()));
    }
    const auto section = [&](const QByteArray &name, int type, const std::vector<std::vector<qint64>> &elements) {
        std::vector<qint64> data;
        for (const std::vector<qint64> &element : elements) {
            // In a MIXED section the type stands before each element; otherwise it is the type of
            // the section itself. The count handed over is that of the elements in both cases.
            if (mixed)
                data.push_back(type);
            data.insert(data.end(), element.begin(), element.end());
        }
        return Writer::SSection{name, mixed ? CgnsMixed : type, qint64(elements.size()), data};
    };
    zone.sections = {section("Cells", cell.cellType, {nodes})};
    for (const auto &faces : cell.faces) {
        std::vector<std::vector<qint64>> elements;
        for (const std::vector<int> &face : faces.second) {
            std::vector<qint64> element(face.begin(), face.end());
            // Adds the middle nodes after the corners, in the order the face goes round, the last
            // edge closing back to the first corner. The TETRA_10 face {1, 3, 2} becomes {1, 3, 2,
            // 7, 6, 5}. An edge missing from the cell's list would yield 0 from the map, which is
            // no node number.
            for (size_t c = 0; c < face.size(); ++c) {
                const int a = face[c];
                const int b = face[(c + 1) % face.size()];
                element.push_back(middles[{std::min(a, b), std::max(a, b)}]);
            }
            elements.push_back(element);
        }
        zone.sections.push_back(section(faces.first, cell.faceType, elements));
    }
    zone.cellCount = 1;
    return zone;
}

// Four corners and six edges give 10 nodes, the middles being 5 to 10. The faces are wound so that
// their normals point out of the cell.
SHigherOrder Tetra10()
{
    return {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {0, 0, 1}},
            {{1, 2}, {2, 3}, {3, 1}, {1, 4}, {2, 4}, {3, 4}},
            CGNS_ENUMV(TETRA_10),
            CGNS_ENUMV(TRI_6),
            {{"BOTTOM", {{1, 3, 2}}}, {"SIDES", {{1, 2, 4}, {2, 3, 4}, {3, 1, 4}}}}};
}

// The middles are 9 to 12 on the lower edges, 13 to 16 on the upright ones and 17 to 20 on the
// upper ones. VTK numbers the upper edges before the upright ones, so its order cannot be copied
// here.
SHigherOrder Hexa20()
{
    return {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}},
            {{1, 2}, {2, 3}, {3, 4}, {4, 1}, {1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 6}, {6, 7}, {7, 8}, {8, 5}},
            CGNS_ENUMV(HEXA_20),
            CGNS_ENUMV(QUAD_8),
            {{"SIDES", {{1, 4, 3, 2}, {1, 2, 6, 5}, {2, 3, 7, 6}, {3, 4, 8, 7}, {1, 5, 8, 4}, {5, 6, 7, 8}}}}};
}

SCgnsZoneBoundary Untyped(const char *name, qint64 faces)
{
    return SCgnsZoneBoundary{name, ECgnsBoundaryKind::Untyped, faces};
}

} // namespace

std::vector<CForeignCgnsFiles::SConverted> CForeignCgnsFiles::Converted()
{
    using BC = Writer::SBoundaryCondition;
    using K = ECgnsBoundaryKind;
    constexpr int kVertex = 2;
    constexpr int kFace = 4;
    constexpr int kList = 2;
    constexpr int kRange = 4;
    constexpr int kUserDefined = 1;
    constexpr int kFarfield = 7;
    constexpr int kSymmetryPlane = 16;
    constexpr int kWall = 20;
    constexpr int kWallViscous = 22;
    // Sorted by name, unlike kSides. The two ends hold one face each and the long sides two, ten
    // in all.
    const std::vector<SCgnsZoneBoundary> sides = {Untyped("BOTTOM", 2), Untyped("EAST", 1),  Untyped("NORTH", 2),
                                                  Untyped("SOUTH", 2),  Untyped("TOP", 2),   Untyped("WEST", 1)};
    // The zones are copied into the returned function, since the local zones below are gone by the
    // time a file is written. All zones of the list go into one base.
    const auto zones = [](const std::vector<Writer::SZone> &list) {
        return [=](const QString &path) { return Writer::Write(path, {Writer::MakeBase(list)}); };
    };

    // Vertex conditions over MIXED face sections, as a converter names them.
    Writer::SZone byVertices = NamedSidesBox(true, "B_");
    // One type for each of the first five sides. TOP gets no condition, so its two faces are
    // expected under the section's name "B_TOP". The user defined type is expected as untyped, and
    // both wall types as walls.
    const int types[] = {kWall, kFarfield, kSymmetryPlane, kUserDefined, kWallViscous};
    for (int side = 0; side < 5; ++side)
        byVertices.boundaryConditions.push_back(BC{QByteArray("BC") + QByteArray::number(side + 1) + "_on_B_" +
                                                       kSides[side],
                                                   kList, kVertex, SideNodes(side), types[side], kSides[side]});

    // "WestAgain" names only faces "West" keeps, "Everything" (a range of
    // every vertex) those of "West" and "East" and the rest.
    Writer::SZone earlierKeep = NamedSidesBox(true, "B_");
    // The order matters, because a face stays with the first condition that holds it. "Everything"
    // holds all ten faces but is left with eight, and "WestAgain" with none, so it is missing from
    // the boundaries expected.
    earlierKeep.boundaryConditions = {BC{"West", kList, kVertex, SideNodes(0), kUserDefined},
                                      BC{"East", kList, kVertex, SideNodes(1), kUserDefined},
                                      BC{"WestAgain", kList, kVertex, SideNodes(0), kUserDefined},
                                      BC{"Everything", kRange, kVertex, {1, 12}, kUserDefined}};

    // "Bottom" lists the bottom faces, "Sides" then ranges over all sides.
    Writer::SZone twoOverOne = Box(EBoundaries::Ranges);
    // The side faces begin at element 5 and z = 0 is the third of each four, hence 7 and 11.
    // "Sides" ranges over eight faces and keeps the other six, while elements 3 and 4 have no
    // condition and appear under their sections' names.
    twoOverOne.boundaryConditions = {BC{"Bottom", kList, kFace, {7, 11}, kUserDefined},
                                     BC{"Sides", kRange, kFace, {5, 12}, kUserDefined}};

    // A well along the box's lower front edge, and conditions over it only.
    Writer::SZone line = Box(EBoundaries::Ranges);
    // Appended last, so the two bars become elements 13 and 14 and the faces keep their numbers.
    // The conditions hold nodes 1, 2 and 3 or the bars, and no quad has all its nodes among those
    // three, so neither condition gains a face.
    line.sections.push_back(Writer::SSection{"Well", CgnsBar2, 2, {Node(0, 0, 0), Node(1, 0, 0), Node(1, 0, 0),
                                                                   Node(2, 0, 0)}});
    line.boundaryConditions = {BC{"WellPoints", kList, kVertex, {Node(0, 0, 0), Node(1, 0, 0), Node(2, 0, 0)},
                                  kUserDefined},
                               BC{"WellLine", kRange, kFace, {13, 14}, kUserDefined}};

    // The numbers after the writer are the nodes and cells of each zone, followed by one list of
    // boundaries per zone, so the two regions have two lists. For the relabelled location, the
    // faces within vertices 5 to 12 are both at z = 1, {7, 8, 11, 10} and {8, 9, 12, 11}, and {5,
    // 11, 12, 6} at y = 1, which leaves five to "SideFaces".
    return {
        {"typed sections named by side without ZoneBC", zones({NamedSidesBox(false, "")}), 12, 2, {sides}, {}, {}},
        {"MIXED sections named by side without ZoneBC", zones({NamedSidesBox(true, "")}), 12, 2, {sides}, {}, {}},
        {"typed tetrahedra with an interface section", zones({Tetrahedra()}), 5, 2,
         {{Untyped("EAST", 3), Untyped("INTERFACE", 1), Untyped("WEST", 3)}}, {}, {}},
        {"one base per region", [](const QString &path) { return Writer::Write(path, {Region(0), Region(1)}); }, 8, 1,
         {{Untyped("INTERFACE", 1), Untyped("WEST", 1)}, {Untyped("EAST", 1), Untyped("INTERFACE", 1)}}, {}, {}},
        {"vertex conditions over MIXED face sections", zones({byVertices}), 12, 2,
         {{SCgnsZoneBoundary{"BC1_on_B_WEST", K::Wall, 1}, SCgnsZoneBoundary{"BC2_on_B_EAST", K::Farfield, 1},
           SCgnsZoneBoundary{"BC3_on_B_SOUTH", K::Symmetry, 2}, SCgnsZoneBoundary{"BC4_on_B_NORTH", K::Untyped, 2},
           SCgnsZoneBoundary{"BC5_on_B_BOTTOM", K::Wall, 2}, Untyped("B_TOP", 2)}},
         {},
         {}},
        {"vertex conditions over faces earlier conditions keep", zones({earlierKeep}), 12, 2,
         {{Untyped("East", 1), Untyped("Everything", 8), Untyped("West", 1)}},
         {"West", "WestAgain", "West", "Everything"},
         {}},
        {"two conditions over one section", zones({twoOverOne}), 12, 2,
         {{Untyped("Bottom", 2), Untyped("IhiFaces", 1), Untyped("IloFaces", 1), Untyped("Sides", 6)}},
         {"Bottom", "Sides"},
         {}},
        {"conditions over a line only", zones({line}), 12, 2,
         {{Untyped("IhiFaces", 1), Untyped("IloFaces", 1), Untyped("SideFaces", 8)}},
         {},
         {"WellPoints", "WellLine"}},
        {"element lists", [](const QString &path) { return WriteBox(path, EBoundaries::ElementLists); }, 12, 2,
         {{Untyped("Ihi", 1), Untyped("Ilo", 1), SCgnsZoneBoundary{"Wall", K::Wall, 8}}},
         {},
         {}},
        // A node of another label is no GridLocation: "Wall" lies at the
        // vertices 5 to 12, which hold three of its faces.
        {"a condition's GridLocation under another label", &CHostileCgnsReasons::WriteRelabelledLocation, 12, 2,
         {{Untyped("Ihi", 1), Untyped("Ilo", 1), Untyped("SideFaces", 5), SCgnsZoneBoundary{"Wall", K::Wall, 3}}},
         {},
         {}},
        {"a typed TETRA_10 section with TRI_6 faces", zones({HigherOrderZone(Tetra10(), false)}), 10, 1,
         {{Untyped("BOTTOM", 1), Untyped("SIDES", 3)}}, {}, {}, true},
        {"TETRA_10 and TRI_6 in MIXED sections", zones({HigherOrderZone(Tetra10(), true)}), 10, 1,
         {{Untyped("BOTTOM", 1), Untyped("SIDES", 3)}}, {}, {}, true},
        {"a typed HEXA_20 section with QUAD_8 faces", zones({HigherOrderZone(Hexa20(), false)}), 20, 1,
         {{Untyped("SIDES", 6)}}, {}, {}, true},
        // A 3.0 file numbers HEXA_20 19 (today's HEXA_27 code).
        {"a typed HEXA_20 section of 3.0",
         [=](const QString &path) {
             // The zone is written with today's code and then changed in two places that belong
             // together. With the version alone the section would keep a code of the newer
             // numbering; with the code alone it would state HEXA_27, 27 nodes per cell where 20
             // are stored.
             return zones({HigherOrderZone(Hexa20(), false)})(path) && SetVersion(path, 3.0f) &&
                    CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/Cells", {2}, {19, 0});
         },
         20, 1, {{Untyped("SIDES", 6)}}, {}, {}, true},
    };
}
