/*
 * Builds a small box of cubes as one zone and wraps it in functions that write it to a path. Node
 * and Corners number the vertices; Cells, Xmin and Ymin build MIXED sections from those numbers,
 * and Box joins them with coordinates, a pressure and boundary conditions. Readable and Refused
 * hand out closures, so a file comes into being only when a caller runs one. The refused files are
 * first written whole and then have their coordinate Rind overwritten.
 */
#include "support/io/CSolverLayoutCgnsFiles.h"

#include "foundation/geometry/CellTopology.h"
#include "support/io/CCgnsNodeEditor.h"

namespace {

using Writer = CCgnsWriter;

// Cubes along x, y and z. There is one vertex more each way, so the box has 5 * 4 * 3 = 60
// vertices.
constexpr int kCubes[3] = {4, 3, 2};

// One-based vertex number with i running fastest, then j, then k. Box must push its nodes in this
// same order, or the sections would join the wrong points.
qint64 Node(int i, int j, int k)
{
    // For example, Node(1, 2, 1) = 1 + 1 + 5 * (2 + 4 * 1) = 32.
    return 1 + i + (kCubes[0] + 1) * (j + (kCubes[1] + 1) * k);
}

// The corners of cube (i, j, k) in CGNS order.
std::vector<qint64> Corners(int i, int j, int k)
{
    return {Node(i, j, k),         Node(i + 1, j, k),         Node(i + 1, j + 1, k),         Node(i, j + 1, k),
            Node(i, j, k + 1), Node(i + 1, j, k + 1), Node(i + 1, j + 1, k + 1), Node(i, j + 1, k + 1)};
}

// Cubes at x < 2 are hexahedra, the others six tetrahedra around their
// diagonal from corner 0 to corner 6.
bool Hexahedral(int i)
{
    return i < 2;
}

// Appends one element to a MIXED section, where each element's type stands before its nodes.
void Add(Writer::SSection &section, int type, const std::vector<qint64> &nodes)
{
    section.connectivity.push_back(type);
    section.connectivity.insert(section.connectivity.end(), nodes.begin(), nodes.end());
    // Counted apart because the connectivity's length does not give it: a hexahedron adds nine
    // entries, a tetrahedron five.
    ++section.elementCount;
}

// The 12 cubes at x < 2 give 12 hexahedra and the other 12 give 72 tetrahedra, so the cells are
// elements 1 to 84.
Writer::SSection Cells()
{
    Writer::SSection fluid{"Fluid", CgnsMixed, 0, {}};
    // The six corners off the diagonal, walked as the ring 1-2-3-7-4-5. Each neighbouring pair
    // makes one tetrahedron with corners 0 and 6. The pairs 4-5 and 5-1 cut the cube's face at y =
    // 0 along 0-5, which is the cut Ymin makes.
    const int around[6][2] = {{1, 2}, {2, 3}, {3, 7}, {7, 4}, {4, 5}, {5, 1}};
    for (int k = 0; k < kCubes[2]; ++k)
        for (int j = 0; j < kCubes[1]; ++j)
            for (int i = 0; i < kCubes[0]; ++i) {
                const std::vector<qint64> c = Corners(i, j, k);
                if (Hexahedral(i)) {
                    Add(fluid, CgnsHexa8, c);
                    continue;
                }
                for (const auto &pair : around)
                    Add(fluid, CgnsTetra4, {c[0], c[size_t(pair[0])], c[size_t(pair[1])], c[6]});
            }
    return fluid;
}

// The faces at x = 0, of hexahedra alone.
Writer::SSection Xmin()
{
    Writer::SSection faces{"xmin", CgnsMixed, 0, {}};
    for (int k = 0; k < kCubes[2]; ++k)
        for (int j = 0; j < kCubes[1]; ++j)
            Add(faces, CgnsQuad4, {Node(0, j, k), Node(0, j, k + 1), Node(0, j + 1, k + 1), Node(0, j + 1, k)});
    return faces;
}

// The faces at y = 0: a tetrahedral cube's face is split along its
// diagonal from corner 0 to corner 5.
Writer::SSection Ymin()
{
    // Gives 12 faces: per layer in z, two quadrilaterals and then four triangles.
    Writer::SSection faces{"ymin", CgnsMixed, 0, {}};
    for (int k = 0; k < kCubes[2]; ++k)
        for (int i = 0; i < kCubes[0]; ++i) {
            const std::vector<qint64> c = Corners(i, 0, k);
            if (Hexahedral(i)) {
                Add(faces, CgnsQuad4, {c[0], c[1], c[5], c[4]});
                continue;
            }
            Add(faces, CgnsTri3, {c[0], c[1], c[5]});
            Add(faces, CgnsTri3, {c[0], c[5], c[4]});
        }
    return faces;
}

std::function<bool(const QString &)> Writes(const std::vector<QByteArray> &faces, int low, int high)
{
    // Captured by value, since the closure is called after the arguments of Writes are gone.
    return [=](const QString &path) {
        return Writer::Write(path, {Writer::MakeBase({CSolverLayoutCgnsFiles::Box(faces, low, high)})});
    };
}

} // namespace

CCgnsWriter::SZone CSolverLayoutCgnsFiles::Box(const std::vector<QByteArray> &faces, int rindLow, int rindHigh)
{
    Writer::SZone zone;
    zone.name = "Box";
    // The low rind entries stand before the vertices and the high ones after them. Their far-off
    // coordinates stretch the box if they are taken for vertices.
    zone.nodes.assign(size_t(rindLow), DVector3D{-50.0, -50.0, -50.0});
    for (int k = 0; k <= kCubes[2]; ++k)
        for (int j = 0; j <= kCubes[1]; ++j)
            for (int i = 0; i <= kCubes[0]; ++i)
                zone.nodes.push_back(DVector3D{double(i), double(j), double(k)});
    zone.nodes.insert(zone.nodes.end(), size_t(rindHigh), DVector3D{50.0, 50.0, 50.0});
    zone.coordinateRind = {rindLow, rindHigh, 0, 0, 0, 0};
    // The pressure has no rind, so it covers the vertices alone: with rind 1 1, 62 - 2 = 60
    // values.
    const size_t vertices = zone.nodes.size() - size_t(rindLow + rindHigh);
    std::vector<double> pressure(vertices);
    for (size_t v = 0; v < vertices; ++v)
        pressure[v] = double(v);
    zone.solutions = {Writer::MakeSolution("FlowSolution", 2, {{"Pressure", pressure}})};
    zone.sections = {Cells()};
    zone.cellCount = zone.sections[0].elementCount;
    // Elements are numbered on from section to section, so the first face follows the last cell.
    // With both face sections, xmin has elements 85 to 90 and ymin 91 to 102.
    qint64 first = zone.cellCount + 1;
    for (const QByteArray &name : faces) {
        // Any name but "xmin" gets the faces of Ymin.
        zone.sections.push_back(name == "xmin" ? Xmin() : Ymin());
        const qint64 last = first + zone.sections.back().elementCount - 1;
        zone.boundaryConditions.push_back(Writer::SBoundaryCondition{name, 4, 4, {first, last}, 20});
        first = last + 1;
    }
    return zone;
}

std::vector<CSolverLayoutCgnsFiles::SReadable> CSolverLayoutCgnsFiles::Readable()
{
    return {
        {"MIXED faces of QUAD_4 alone after MIXED cells", Writes({"xmin"}, 0, 0)},
        {"MIXED faces of QUAD_4 and of QUAD_4 and TRI_3 after MIXED cells", Writes({"xmin", "ymin"}, 0, 0)},
        {"coordinates with Rind 1 1", Writes({"xmin", "ymin"}, 1, 1)},
        {"coordinates with Rind 2 0", Writes({"ymin"}, 2, 0)},
        {"coordinates with Rind 0 3", Writes({"xmin"}, 0, 3)},
    };
}

std::vector<CForeignCgnsFiles::SRefused> CSolverLayoutCgnsFiles::Refused()
{
    // The 62 values of Rind 1 1 kept under another Rind.
    const auto planes = [](int below, int above) {
        return [below, above](const QString &path) {
            // The edit runs only if the file was written, and it changes the Rind alone: the
            // coordinates keep their 62 values.
            return Writes({"xmin"}, 1, 1)(path) &&
                   CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/GridCoordinates/Rind", {2}, {below, above});
        };
    };
    // The counts in the messages are 60 vertices plus both planes: 5 5 gives 70 and 1 0 gives 61.
    // The planes -1 3 add up to the stored 62, so a check of the sum alone would let them pass.
    return {{"a coordinate Rind larger than the stored coordinates", planes(5, 5),
             QStringLiteral("CoordinateX of zone 'Box' in base 'Base' stores 62 values, not the 70 of the "
                            "zone's 60 vertices and the rind planes 5 5 of its GridCoordinates")},
            {"coordinates stored beyond the zone's vertices", planes(0, 0),
             QStringLiteral("CoordinateX of zone 'Box' in base 'Base' stores 62 values, not the zone's 60 vertices")},
            {"coordinates stored beyond the vertices and rind planes", planes(1, 0),
             QStringLiteral("CoordinateX of zone 'Box' in base 'Base' stores 62 values, not the 61 of the "
                            "zone's 60 vertices and the rind planes 1 0 of its GridCoordinates")},
            {"a coordinate Rind of a negative plane count", planes(-1, 3),
             QStringLiteral("the Rind of GridCoordinates of zone 'Box' in base 'Base' does not hold two plane "
                            "counts of 0 or more")}};
}
