/*
 * Builds zones with fields at both vertices and cells, and reads files back through the CGNS
 * library for comparison. Tetrahedra, Hexahedra and MixedCells make the meshes, and WithFields
 * replaces a zone's solutions with known values. Cells lists the volume cells in section order;
 * WithFields sizes its cell values by that list and WallCells returns indices into it.
 * LibraryFields and LibraryValues read ranges and values from base 1, while WriteWideLabel edits a
 * written file through HDF5 directly. Whatever opens a file here holds the CGNS mutex until it
 * returns.
 */
#include "support/io/CellFieldCgnsFiles.h"

#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <cgnslib.h>
#include <hdf5.h>

#include <algorithm>
#include <map>

namespace CellFieldCgnsFiles
{
namespace
{
// Fills the rind entries. It lies far above the field values for ordinary shifts, so a range that
// took in rind would show it.
constexpr double kGhost = 1e9;

CCgnsWriter::SSection Section(const char *name, int type, qint64 count, std::vector<qint64> nodes)
{
    return CCgnsWriter::SSection{name, type, count, std::move(nodes)};
}

// The faces of the section after the cells, as the boundary of its name.
void AddWall(SZone &zone, qint64 cells, int type, qint64 faces, std::vector<qint64> nodes)
{
    // The cell section must already be in place, as the faces take the element numbers after it:
    // three cells and three faces give the range 4 to 6.
    zone.sections.push_back(Section("wall", type, faces, std::move(nodes)));
    zone.boundaryConditions.push_back(
        CCgnsWriter::SBoundaryCondition{"wall", 4, 4, {cells + 1, cells + faces}, CGNS_ENUMV(BCTypeUserDefined)});
}

// Zero means that the type is no volume cell known here; Cells relies on that to tell cells from
// faces.
int VolumeNodes(int type)
{
    switch (type) {
    case CGNS_ENUMV(TETRA_4):
        return 4;
    case CGNS_ENUMV(PYRA_5):
        return 5;
    case CGNS_ENUMV(PENTA_6):
        return 6;
    case CGNS_ENUMV(HEXA_8):
        return 8;
    default:
        return 0;
    }
}

int FaceNodes(int type)
{
    return type == CGNS_ENUMV(TRI_3) ? 3 : (type == CGNS_ENUMV(QUAD_4) ? 4 : 0);
}

// The values of a field with the rind planes' entries around them.
std::vector<double> WithRind(const std::vector<double> &core, std::array<int, 2> rind)
{
    // With rind {1, 2}, five values become eight: one ghost, the five, two ghosts.
    std::vector<double> values(size_t(rind[0]), kGhost);
    values.insert(values.end(), core.begin(), core.end());
    values.insert(values.end(), size_t(rind[1]), kGhost);
    return values;
}
} // namespace

// Cuts n * n * n unit cubes into six tetrahedra each, with the faces at z = 0 as the wall. For n =
// 2 that is 27 nodes, 48 cells and 8 wall triangles, which are elements 49 to 56.
SZone Tetrahedra(int n, const QByteArray &name)
{
    SZone zone;
    zone.name = name;
    // One-based, i fastest, matching the order of the node loops below. For n = 2, id(1, 1, 1) = 1
    // + 1 + 3 * (1 + 3 * 1) = 14.
    const auto id = [n](int i, int j, int k) { return qint64(1 + i + (n + 1) * (j + (n + 1) * k)); };
    for (int k = 0; k <= n; ++k)
        for (int j = 0; j <= n; ++j)
            for (int i = 0; i <= n; ++i)
                zone.nodes.push_back(DVector3D{double(i), double(j), double(k)});
    std::vector<qint64> tets;
    std::vector<qint64> bottom;
    // The six orders of the axes. Stepping once along each axis leads from a cube's low corner to
    // its high one and visits the four nodes of a tetrahedron: {0, 1, 2} passes (0,0,0), (1,0,0),
    // (1,1,0), (1,1,1). All cubes are cut alike, so the cuts of neighbours meet on their common
    // faces.
    const int axes[6][3] = {{0, 1, 2}, {0, 2, 1}, {1, 0, 2}, {1, 2, 0}, {2, 0, 1}, {2, 1, 0}};
    for (int k = 0; k < n; ++k) {
        for (int j = 0; j < n; ++j) {
            for (int i = 0; i < n; ++i) {
                for (const auto &order : axes) {
                    int at[3] = {i, j, k};
                    tets.push_back(id(at[0], at[1], at[2]));
                    for (int step = 0; step < 3; ++step) {
                        ++at[order[step]];
                        tets.push_back(id(at[0], at[1], at[2]));
                    }
                }
                if (k == 0) {
                    // Cut along the diagonal from (i, j) to (i + 1, j + 1), like the two
                    // tetrahedra that step along z last. With the other diagonal no cell would
                    // hold all three nodes, and WallCells would find no owner.
                    for (const qint64 node : {id(i, j, 0), id(i + 1, j, 0), id(i + 1, j + 1, 0), id(i, j, 0),
                                              id(i + 1, j + 1, 0), id(i, j + 1, 0)})
                        bottom.push_back(node);
                }
            }
        }
    }
    const qint64 cells = qint64(tets.size() / 4);
    zone.cellCount = cells;
    zone.sections = {Section("Cells", CGNS_ENUMV(TETRA_4), cells, tets)};
    AddWall(zone, cells, CGNS_ENUMV(TRI_3), qint64(bottom.size() / 3), bottom);
    return zone;
}

// A row of n unit cubes along x, moved by the offset in x, with the faces at z = 0 as the wall.
SZone Hexahedra(int n, double offset, const QByteArray &name)
{
    SZone zone;
    zone.name = name;
    // There are only two nodes across y, hence 2 * k. For n = 3, id(0, 1, 1) = 1 + 4 * (1 + 2) =
    // 13.
    const auto id = [n](int i, int j, int k) { return qint64(1 + i + (n + 1) * (j + 2 * k)); };
    for (int k = 0; k <= 1; ++k)
        for (int j = 0; j <= 1; ++j)
            for (int i = 0; i <= n; ++i)
                zone.nodes.push_back(DVector3D{double(i) + offset, double(j), double(k)});
    std::vector<qint64> hexes;
    std::vector<qint64> bottom;
    for (int c = 0; c < n; ++c) {
        // The four nodes at z = 0 and then the four above them, in the order HEXA_8 asks for.
        for (const int k : {0, 1}) {
            for (const qint64 node : {id(c, 0, k), id(c + 1, 0, k), id(c + 1, 1, k), id(c, 1, k)})
                hexes.push_back(node);
        }
        // Runs the other way round than the cell's own bottom nodes, so the face's normal points
        // out of the cell.
        for (const qint64 node : {id(c, 0, 0), id(c, 1, 0), id(c + 1, 1, 0), id(c + 1, 0, 0)})
            bottom.push_back(node);
    }
    zone.cellCount = n;
    zone.sections = {Section("Cells", CGNS_ENUMV(HEXA_8), n, hexes)};
    AddWall(zone, n, CGNS_ENUMV(QUAD_4), n, bottom);
    return zone;
}

SZone MixedCells(const QByteArray &name)
{
    SZone zone;
    zone.name = name;
    // Nodes 1 to 8 are a unit cube. Node 9 lies above node 5 and tops the tetrahedron that stands
    // on half of the cube's upper face.
    zone.nodes = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 1}, {1, 0, 1}, {1, 1, 1}, {0, 1, 1}, {0, 0, 2}};
    zone.cellCount = 2;
    zone.sections = {
        Section("fluid", CGNS_ENUMV(MIXED), 2,
                {CGNS_ENUMV(HEXA_8), 1, 2, 3, 4, 5, 6, 7, 8, CGNS_ENUMV(TETRA_4), 5, 6, 8, 9}),
        Section("wall", CGNS_ENUMV(QUAD_4), 1, {1, 4, 3, 2}),
    };
    return zone;
}

std::vector<std::vector<qint64>> Cells(const SZone &zone)
{
    std::vector<std::vector<qint64>> cells;
    for (const CCgnsWriter::SSection &section : zone.sections) {
        const std::vector<qint64> &data = section.connectivity;
        // The position moves on by the length of each element. In MixedCells the hexahedron's type
        // is at 0 and its nodes at 1 to 8, the tetrahedron's type at 9 and its nodes at 10 to 13.
        for (size_t at = 0; at < data.size();) {
            const bool mixed = section.elementType == CGNS_ENUMV(MIXED);
            const int type = mixed ? int(data[at++]) : section.elementType;
            const int nodes = VolumeNodes(type);
            const int faceNodes = FaceNodes(type);
            // The length of another type is not known, so the rest of the section is given up;
            // going on would leave the position standing still in a section of one type.
            if (nodes == 0 && faceNodes == 0)
                break;
            if (nodes > 0)
                cells.emplace_back(data.begin() + qint64(at), data.begin() + qint64(at) + nodes);
            // Faces are stepped over without being listed.
            at += size_t(nodes > 0 ? nodes : faceNodes);
        }
    }
    return cells;
}

// Both solutions hold a "Density", from 1.0 up at the vertices and from 2.0 up at the cells, so a
// mix-up of the two shows in the values.
SZone WithFields(SZone zone, bool cellsFirst, double shift, std::array<int, 2> vertexRind,
                 std::array<int, 2> cellRind)
{
    const size_t vertices = zone.nodes.size();
    const size_t cells = Cells(zone).size();
    std::vector<double> temperature, vertexDensity, pressure, cellDensity;
    for (size_t v = 0; v < vertices; ++v) {
        temperature.push_back(300.0 + shift + double(v));
        vertexDensity.push_back(1.0 + 0.01 * double(v));
    }
    for (size_t c = 0; c < cells; ++c) {
        // Spreads the pressure evenly from shift - 500 to shift + 5000: three cells with no shift
        // get -500, 2250 and 5000. A single cell gets the low end, which also avoids dividing by
        // zero.
        pressure.push_back(shift - 500.0 + (cells > 1 ? 5500.0 * double(c) / double(cells - 1) : 0.0));
        cellDensity.push_back(2.0 + 0.01 * double(c));
    }
    CCgnsWriter::SSolution atVertices = CCgnsWriter::MakeSolution(
        "NodeData", CGNS_ENUMV(Vertex),
        {{"Temperature", WithRind(temperature, vertexRind)}, {"Density", WithRind(vertexDensity, vertexRind)}});
    // Must name the same plane counts that WithRind padded with, or the values would be read out
    // of place.
    atVertices.rind = {vertexRind[0], vertexRind[1], 0, 0, 0, 0};
    CCgnsWriter::SSolution atCells = CCgnsWriter::MakeSolution(
        "CellData", CGNS_ENUMV(CellCenter),
        {{"Pressure", WithRind(pressure, cellRind)}, {"Density", WithRind(cellDensity, cellRind)}});
    atCells.rind = {cellRind[0], cellRind[1], 0, 0, 0, 0};
    // Any solutions the zone had before are dropped.
    zone.solutions = cellsFirst ? std::vector<CCgnsWriter::SSolution>{atCells, atVertices}
                                : std::vector<CCgnsWriter::SSolution>{atVertices, atCells};
    return zone;
}

// Collects one range per field name and location over all zones of base 1. After a failure the
// fields gathered so far stay in the list.
bool LibraryFields(const QString &path, std::vector<SLibraryField> &fields, QString &error)
{
    fields.clear();
    QMutexLocker locker(&CGNSAccessMutex());
    int file = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_READ, &file) != CG_OK) {
        error = QString::fromUtf8(cg_get_error());
        return false;
    }
    bool ok = true;
    // Maps name and location to an index in fields, so that fields keeps the order in which they
    // were first met.
    std::map<std::pair<QString, int>, size_t> known;
    int zones = 0;
    ok = cg_nzones(file, 1, &zones) == CG_OK;
    for (int z = 1; ok && z <= zones; ++z) {
        // CGNS names have up to 32 characters, plus the closing zero.
        char zoneName[33] = {};
        cgsize_t size[9] = {};
        int solutions = 0;
        ok = cg_zone_read(file, 1, z, zoneName, size) == CG_OK && cg_nsols(file, 1, z, &solutions) == CG_OK;
        for (int s = 1; ok && s <= solutions; ++s) {
            char solutionName[33] = {};
            CGNS_ENUMT(GridLocation_t) location = CGNS_ENUMV(GridLocationNull);
            int count = 0;
            ok = cg_sol_info(file, 1, z, s, solutionName, &location) == CG_OK &&
                 cg_nfields(file, 1, z, s, &count) == CG_OK;
            if (location != CGNS_ENUMV(Vertex) && location != CGNS_ENUMV(CellCenter))
                continue;
            // Serves twice: as the location reported, and less one as the index into size, where
            // an unstructured zone keeps its vertex count first and its cell count second.
            const int at = location == CGNS_ENUMV(Vertex) ? 1 : 2;
            for (int f = 1; ok && f <= count; ++f) {
                CGNS_ENUMT(DataType_t) type = CGNS_ENUMV(DataTypeNull);
                char fieldName[33] = {};
                ok = cg_field_info(file, 1, z, s, f, &type, fieldName) == CG_OK;
                cgsize_t first = 1;
                cgsize_t last = size[at - 1];
                std::vector<double> values(size_t(std::max<cgsize_t>(last, 0)));
                ok = ok && cg_field_read(file, 1, z, s, fieldName, CGNS_ENUMV(RealDouble), &first, &last,
                                         values.data()) == CG_OK;
                // An empty zone has no lowest or highest value to read, so its fields are left
                // out.
                if (!ok || values.empty())
                    break;
                const auto [low, high] = std::minmax_element(values.begin(), values.end());
                const std::pair<QString, int> key{QString::fromUtf8(fieldName), at};
                const auto found = known.find(key);
                if (found == known.end()) {
                    known.emplace(key, fields.size());
                    fields.push_back(SLibraryField{key.first, at, *low, *high});
                } else {
                    // A later zone widens the range: 300 to 307 in one and 400 to 407 in the next
                    // give 300 to 407.
                    SLibraryField &field = fields[found->second];
                    field.min = std::min(field.min, *low);
                    field.max = std::max(field.max, *high);
                }
            }
        }
    }
    // Fetched before the file is closed, while the message of the failed call is still the latest.
    if (!ok)
        error = QString::fromUtf8(cg_get_error());
    cg_close(file);
    return ok;
}
// Reads one field of one zone, counted from 1, at location 1 (vertices) or 2 (cells). It returns
// false with no values if no solution there yields the field.
bool LibraryValues(const QString &path, int zone, const QByteArray &field, int location, std::vector<double> &values,
                   QString &error)
{
    values.clear();
    QMutexLocker locker(&CGNSAccessMutex());
    int file = -1;
    if (cg_open(path.toUtf8().constData(), CG_MODE_READ, &file) != CG_OK) {
        error = QString::fromUtf8(cg_get_error());
        return false;
    }
    char zoneName[33] = {};
    cgsize_t size[9] = {};
    int solutions = 0;
    bool ok = cg_zone_read(file, 1, zone, zoneName, size) == CG_OK && cg_nsols(file, 1, zone, &solutions) == CG_OK;
    bool found = false;
    for (int s = 1; ok && !found && s <= solutions; ++s) {
        char solutionName[33] = {};
        CGNS_ENUMT(GridLocation_t) where = CGNS_ENUMV(GridLocationNull);
        ok = cg_sol_info(file, 1, zone, s, solutionName, &where) == CG_OK;
        if (where != (location == 1 ? CGNS_ENUMV(Vertex) : CGNS_ENUMV(CellCenter)))
            continue;
        cgsize_t first = 1;
        cgsize_t last = size[location - 1];
        values.assign(size_t(last), 0.0);
        // A failed read does not end the search: a later solution at the same location may hold
        // the field.
        found = cg_field_read(file, 1, zone, s, field.constData(), CGNS_ENUMV(RealDouble), &first, &last,
                              values.data()) == CG_OK;
    }
    if (!found) {
        error = QString::fromUtf8(cg_get_error());
        values.clear();
    }
    cg_close(file);
    return found;
}

// Gives the owner of each wall face as an index into Cells. For Hexahedra with n = 3 the result is
// 0, 1, 2.
std::vector<size_t> WallCells(const SZone &zone)
{
    const std::vector<std::vector<qint64>> cells = Cells(zone);
    std::vector<size_t> owners;
    for (const CCgnsWriter::SSection &section : zone.sections) {
        // Zero for a MIXED section, so a wall is only followed when its faces are all of one type.
        const int nodes = FaceNodes(section.elementType);
        if (section.name != "wall" || nodes == 0)
            continue;
        for (size_t at = 0; at + size_t(nodes) <= section.connectivity.size(); at += size_t(nodes)) {
            for (size_t c = 0; c < cells.size(); ++c) {
                const std::vector<qint64> &cell = cells[c];
                // A cell owns the face if it holds all of its nodes, in whatever order. The first
                // such cell is taken, and a face without one adds nothing.
                if (std::all_of(section.connectivity.begin() + qint64(at),
                                section.connectivity.begin() + qint64(at) + nodes, [&](qint64 node) {
                                    return std::find(cell.begin(), cell.end(), node) != cell.end();
                                })) {
                    owners.push_back(c);
                    break;
                }
            }
        }
    }
    return owners;
}
// Replaces the label of the node at an HDF5 path by one stored in the given number of bytes.
bool WriteWideLabel(const QString &path, const QByteArray &node, int bytes)
{
    QMutexLocker locker(&CGNSAccessMutex());
    const hid_t file = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    bool ok = false;
    const hid_t group = H5Gopen2(file, node.constData(), H5P_DEFAULT);
    // An HDF5 attribute keeps its size for life, so a wider label means deleting and creating it
    // anew.
    if (group >= 0 && H5Adelete(group, "label") >= 0) {
        // Spaces fill the label up to a closing zero: with 40 bytes, 11 characters, 28 spaces and
        // the zero.
        const QByteArray label = QByteArray("DataArray_t").leftJustified(bytes - 1, ' ') + '\0';
        const hid_t type = H5Tcopy(H5T_C_S1);
        const hid_t space = H5Screate(H5S_SCALAR);
        // H5T_C_S1 is one character long and cannot be changed itself, so its copy is widened.
        H5Tset_size(type, size_t(bytes));
        const hid_t attribute = H5Acreate2(group, "label", type, space, H5P_DEFAULT, H5P_DEFAULT);
        ok = attribute >= 0 && H5Awrite(attribute, type, label.constData()) >= 0;
        if (attribute >= 0)
            H5Aclose(attribute);
        H5Sclose(space);
        H5Tclose(type);
    }
    if (group >= 0)
        H5Gclose(group);
    // The handles above are closed first, since HDF5 keeps a file open while objects in it are. A
    // failed close also counts as a failure.
    return H5Fclose(file) >= 0 && ok;
}
} // namespace CellFieldCgnsFiles
