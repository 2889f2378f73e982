/*
 * Writes a tree of plain structs as a CGNS file through the mid-level library, and offers small
 * builders for those structs. Write holds CGNSAccessMutex from opening to closing, as the library
 * keeps global state such as its current position and file type. Each base gets its families, then
 * its zones, then its own flow data; a zone gets coordinates, sections, conditions, solutions and
 * flow data, in that order. Rinds, family names and arrays go to the node the last cg_goto
 * reached, so the move and the write belong together. A helper returns false at the first failing
 * call, which ends the writing.
 */
#include "support/io/CCgnsWriter.h"

#include "io/gridio/CGridIO.h"

#include <QMutexLocker>

#include <cgnslib.h>

#include <algorithm>

namespace {

bool HasRind(const std::array<int, 6> &rind)
{
    for (const int planes : rind) {
        if (planes != 0)
            return true;
    }
    return false;
}

// Writes the rind planes of the node cg_goto reached, when there are any.
bool WriteRind(const std::array<int, 6> &rind)
{
    if (!HasRind(rind))
        return true;
    // The library takes a low and a high value per index direction of the zone, so for an
    // unstructured zone, with its one direction, only the first two count.
    int planes[6];
    std::copy(rind.begin(), rind.end(), planes);
    return cg_rind_write(planes) == CG_OK;
}

bool WriteCoordinates(int file, int base, int zone, const CCgnsWriter::SZone &data)
{
    // The rinds must be stored before the coordinates, because the library adds them to the zone's
    // node counts to size each array: 3 nodes with one plane on either side make 5 values. Without
    // rinds cg_coord_write makes the grid node itself.
    if (HasRind(data.coordinateRind)) {
        int grid = 0;
        if (cg_grid_write(file, base, zone, "GridCoordinates", &grid) != CG_OK ||
            cg_goto(file, base, "Zone_t", zone, "GridCoordinates_t", grid, "end") != CG_OK ||
            !WriteRind(data.coordinateRind))
            return false;
    }
    const char *names[] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    // noCoordinates wins when both flags are set.
    const int axes = data.noCoordinates ? 0 : (data.twoCoordinates ? 2 : 3);
    for (int axis = 0; axis < axes; ++axis) {
        std::vector<double> doubles;
        std::vector<float> floats;
        for (const DVector3D &p : data.nodes) {
            const double value = axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
            doubles.push_back(value);
            floats.push_back(static_cast<float>(value));
        }
        int coordinate = 0;
        // Both vectors are filled for each axis and the flag picks the one that is stored, so the
        // type given and the type of the buffer have to change together.
        const int written =
            data.singlePrecision
                ? cg_coord_write(file, base, zone, CGNS_ENUMV(RealSingle), names[axis], floats.data(), &coordinate)
                : cg_coord_write(file, base, zone, CGNS_ENUMV(RealDouble), names[axis], doubles.data(), &coordinate);
        if (written != CG_OK)
            return false;
    }
    return true;
}

// Writes one section whose elements are numbered from `first` on, in one of three ways: NGON_n and
// NFACE_n data lose their counts to an offset array, MIXED data keep their type codes and gain
// offsets, and data of one fixed element type go out as they stand.
bool WriteSection(int file, int base, int zone, cgsize_t first, const CCgnsWriter::SSection &section)
{
    std::vector<cgsize_t> data(section.connectivity.begin(), section.connectivity.end());
    // Element ranges include both ends: 8 elements from 5 on end at 12.
    const cgsize_t last = first + static_cast<cgsize_t>(section.elementCount) - 1;
    const auto type = static_cast<CGNS_ENUMT(ElementType_t)>(section.elementType);
    int index = 0;
    if (section.elementType == CGNS_ENUMV(NGON_n) || section.elementType == CGNS_ENUMV(NFACE_n)) {
        // Written in the layout of 4.x files: the counts become offsets.
        std::vector<cgsize_t> numbers;
        std::vector<cgsize_t> offsets{0};
        // Each step passes over one count and the numbers it announces: 3 1 2 3 4 1 2 5 4 gives
        // the numbers 1 2 3 1 2 5 4 and the offsets 0 3 7. The counts have to add up to the length
        // of the data, as the copy does not check them.
        for (size_t at = 0; at < data.size(); at += 1 + static_cast<size_t>(data[at])) {
            numbers.insert(numbers.end(), data.begin() + static_cast<std::ptrdiff_t>(at + 1),
                           data.begin() + static_cast<std::ptrdiff_t>(at + 1 + static_cast<size_t>(data[at])));
            offsets.push_back(static_cast<cgsize_t>(numbers.size()));
        }
        return cg_poly_section_write(file, base, zone, section.name.constData(), type, first, last, 0,
                                     numbers.data(), offsets.data(), &index) == CG_OK;
    }
    // The 0 after the range says that the elements are not sorted with the boundary ones first.
    if (section.elementType != CGNS_ENUMV(MIXED))
        return cg_section_write(file, base, zone, section.name.constData(), type, first, last, 0, data.data(),
                                &index) == CG_OK;
    // MIXED offsets count the type codes too: two quadrilaterals, each a code and four nodes, give
    // 0 5 10. There is one offset more than there are elements, the last being the length of the
    // data.
    std::vector<cgsize_t> offsets{0};
    for (size_t at = 0; at < data.size();) {
        int nodes = 0;
        cg_npe(static_cast<CGNS_ENUMT(ElementType_t)>(data[at]), &nodes);
        at += 1 + static_cast<size_t>(nodes);
        offsets.push_back(static_cast<cgsize_t>(at));
    }
    return cg_poly_section_write(file, base, zone, section.name.constData(), type, first, last, 0, data.data(),
                                 offsets.data(), &index) == CG_OK;
}

// The points hold indexDimension values each.
bool WriteBoundaryCondition(int file, int base, int zone, size_t indexDimension,
                            const CCgnsWriter::SBoundaryCondition &condition)
{
    std::vector<cgsize_t> points(condition.points.begin(), condition.points.end());
    const auto pointSet = static_cast<CGNS_ENUMT(PointSetType_t)>(condition.pointSetType);
    // A range counts as two points, its ends, whatever the index dimension. A list is counted in
    // whole points: 12 values in a zone of 3 directions make 4. The max keeps an index dimension
    // of 0 from dividing by zero.
    const cgsize_t count = condition.pointSetType == CGNS_ENUMV(PointRange)
                               ? 2
                               : static_cast<cgsize_t>(points.size() / std::max<size_t>(indexDimension, 1));
    int index = 0;
    if (cg_boco_write(file, base, zone, condition.name.constData(),
                      static_cast<CGNS_ENUMT(BCType_t)>(condition.type), pointSet, count, points.data(),
                      &index) != CG_OK ||
        cg_boco_gridlocation_write(file, base, zone, index,
                                   static_cast<CGNS_ENUMT(GridLocation_t)>(condition.location)) != CG_OK)
        return false;
    // The vector names i as the direction the normals belong to, and the 1 in the call says that a
    // list of normals comes with it.
    const int normalIndex[3] = {1, 0, 0};
    if (!condition.normals.empty() && cg_boco_normal_write(file, base, zone, index, normalIndex, 1,
                                                           CGNS_ENUMV(RealDouble), condition.normals.data()) != CG_OK)
        return false;
    // An empty family name counts as success. Otherwise the position has to move to the condition
    // first; a zone has a single ZoneBC_t node, hence the fixed 1, while `index` is what
    // cg_boco_write returned.
    return condition.familyName.isEmpty() ||
           (cg_goto(file, base, "Zone_t", zone, "ZoneBC_t", 1, "BC_t", index, "end") == CG_OK &&
            cg_famname_write(condition.familyName.constData()) == CG_OK);
}

// Writes the arrays at the node cg_goto reached; `at` goes back there
// after the units of an array are written.
template <typename GoBack>
bool WriteArrays(int file, const std::vector<CCgnsWriter::SArray> &arrays, const GoBack &at)
{
    for (size_t a = 0; a < arrays.size(); ++a) {
        const CCgnsWriter::SArray &array = arrays[a];
        std::vector<cgsize_t> dims(array.dims.begin(), array.dims.end());
        // Without dims the array is one-dimensional, so 5 values give the dims {5}. Dims that are
        // given have to multiply to the number of values, as the library reads that many from the
        // buffer.
        if (dims.empty())
            dims.push_back(static_cast<cgsize_t>(array.values.size()));
        if (cg_array_write(array.name.constData(), CGNS_ENUMV(RealDouble), static_cast<int>(dims.size()),
                           dims.data(), array.values.data()) != CG_OK)
            return false;
        if (array.angleUnit == 0 && array.temperatureUnit == 0)
            continue;
        int count = 0;
        // The array just written is the last one at the node, so the number of arrays is also its
        // index.
        if (cg_narrays(&count) != CG_OK || cg_gorel(file, "DataArray_t", count, "end") != CG_OK)
            return false;
        const auto angle = static_cast<CGNS_ENUMT(AngleUnits_t)>(array.angleUnit);
        const auto temperature = static_cast<CGNS_ENUMT(TemperatureUnits_t)>(array.temperatureUnit);
        // A units node holds mass, length, time, temperature and angle together, so the first
        // three are filled with SI units, and a unit left at 0 is stored as Null. The position is
        // then at the array, and without at() the next array would be written below this one.
        if (cg_units_write(CGNS_ENUMV(Kilogram), CGNS_ENUMV(Meter), CGNS_ENUMV(Second), temperature, angle) != CG_OK ||
            !at())
            return false;
    }
    return true;
}

// The flow data of a base (zone 0) or zone.
bool WriteFlowData(int file, int base, int zone, const CCgnsWriter::SFlowData &flow)
{
    // Library indices start at 1, which leaves zone 0 free to mean the base itself; the path then
    // has no Zone_t step. `child` adds one more level, at index 1, such as the GasModel_t below
    // the equation set.
    const auto go = [file, base, zone](const char *label, int index, const char *child = nullptr) {
        if (zone > 0)
            return child ? cg_goto(file, base, "Zone_t", zone, label, index, child, 1, "end") == CG_OK
                         : cg_goto(file, base, "Zone_t", zone, label, index, "end") == CG_OK;
        return child ? cg_goto(file, base, label, index, child, 1, "end") == CG_OK
                     : cg_goto(file, base, label, index, "end") == CG_OK;
    };
    const auto goParent = [file, base, zone]() {
        return zone > 0 ? cg_goto(file, base, "Zone_t", zone, "end") == CG_OK : cg_goto(file, base, "end") == CG_OK;
    };
    if (!flow.referenceState.empty()) {
        // The library creates the node below the current position without moving into it, so the
        // steps are: go to the parent, create, go to the new node, write its arrays.
        if (!goParent() || cg_state_write(nullptr) != CG_OK || !go("ReferenceState_t", 1) ||
            !WriteArrays(file, flow.referenceState, [&go] { return go("ReferenceState_t", 1); }))
            return false;
    }
    if (!flow.gasModel.empty()) {
        // The gas model lives below the equation set, so the set, here of equation dimension 3,
        // has to exist and be the current position before cg_model_write.
        if (!goParent() || cg_equationset_write(3) != CG_OK || !go("FlowEquationSet_t", 1) ||
            cg_model_write("GasModel_t", CGNS_ENUMV(Ideal)) != CG_OK || !go("FlowEquationSet_t", 1, "GasModel_t") ||
            !WriteArrays(file, flow.gasModel, [&go] { return go("FlowEquationSet_t", 1, "GasModel_t"); }))
            return false;
    }
    // A history asked for by the flag alone is written with 0 iterations and no arrays;
    // WriteArrays then has nothing to do and returns true.
    if (flow.history || !flow.historyArrays.empty()) {
        if (!goParent() || cg_convergence_write(0, nullptr) != CG_OK || !go("ConvergenceHistory_t", 1) ||
            !WriteArrays(file, flow.historyArrays, [&go] { return go("ConvergenceHistory_t", 1); }))
            return false;
    }
    return true;
}

bool WriteFamilies(int file, int base, const std::vector<CCgnsWriter::SFamily> &families)
{
    for (const CCgnsWriter::SFamily &family : families) {
        int index = 0;
        if (cg_family_write(file, base, family.name.constData(), &index) != CG_OK)
            return false;
        int condition = 0;
        // Code 0 still writes a family condition; only a negative code leaves the family bare.
        if (family.conditionType >= 0 &&
            cg_fambc_write(file, base, index, "FamBC", static_cast<CGNS_ENUMT(BCType_t)>(family.conditionType),
                           &condition) != CG_OK)
            return false;
    }
    return true;
}

// Writes the solution node, then its rinds, then its fields. The rinds come before the fields
// because the library sizes each field from the zone, the location and the rinds: cell values of a
// 3 x 3 x 3 node zone with one plane on every side are 4 x 4 x 4, so each field must hold 64.
bool WriteSolution(int file, int base, int zone, const CCgnsWriter::SSolution &solution)
{
    int index = 0;
    if (cg_sol_write(file, base, zone, solution.name.constData(),
                     static_cast<CGNS_ENUMT(GridLocation_t)>(solution.location), &index) != CG_OK)
        return false;
    if (HasRind(solution.rind) &&
        (cg_goto(file, base, "Zone_t", zone, "FlowSolution_t", index, "end") != CG_OK || !WriteRind(solution.rind)))
        return false;
    for (const CCgnsWriter::SField &field : solution.fields) {
        int written = 0;
        if (cg_field_write(file, base, zone, index, CGNS_ENUMV(RealDouble), field.name.constData(), field.values.data(),
                           &written) != CG_OK)
            return false;
    }
    return true;
}

// The name, with its 1-based position appended when an earlier sibling
// already has it, so that names stay distinct.
template <typename Item> QByteArray DistinctName(const std::vector<Item> &items, size_t at)
{
    // The names are compared as given: three items called Zone come out as Zone, Zone2 and Zone3.
    for (size_t n = 0; n < at; ++n) {
        if (items[n].name == items[at].name)
            return items[at].name + QByteArray::number(static_cast<int>(at + 1));
    }
    return items[at].name;
}

bool WriteZone(int file, int base, const QByteArray &name, const CCgnsWriter::SZone &data)
{
    int zone = 0;
    if (data.structured) {
        const size_t dimensions = data.nodeDims.size();
        // The library wants all node counts, then all cell counts, then all boundary vertex
        // counts: 3 x 2 x 2 nodes give 3 2 2, 2 1 1, 0 0 0. The last three stay at the zeros the
        // vector starts with.
        std::vector<cgsize_t> size(3 * dimensions, 0);
        for (size_t d = 0; d < dimensions; ++d) {
            size[d] = static_cast<cgsize_t>(data.nodeDims[d]);
            size[dimensions + d] = static_cast<cgsize_t>(data.nodeDims[d] - 1);
        }
        if (cg_zone_write(file, base, name.constData(), size.data(), CGNS_ENUMV(Structured), &zone) != CG_OK)
            return false;
    } else {
        qint64 cells = 0;
        for (const CCgnsWriter::SSection &section : data.sections)
            cells += section.elementCount;
        // The nodes hold the rind values too, which the zone does not count.
        const auto rind = static_cast<size_t>(data.coordinateRind[0] + data.coordinateRind[1]);
        // 14 nodes with one low and one high rind value declare 12 vertices. The min keeps the
        // unsigned subtraction from wrapping round when there are fewer nodes than rinds. The
        // summed count used for a cellCount of -1 takes in face elements as well as cells.
        cgsize_t size[3] = {static_cast<cgsize_t>(data.nodes.size() - std::min(rind, data.nodes.size())),
                            static_cast<cgsize_t>(data.cellCount >= 0 ? data.cellCount : cells), 0};
        if (cg_zone_write(file, base, name.constData(), size, CGNS_ENUMV(Unstructured), &zone) != CG_OK)
            return false;
    }
    if (!WriteCoordinates(file, base, zone, data))
        return false;
    // Elements are numbered through the whole zone in the order of the sections: sections of 2, 1,
    // 1 and 8 elements get the ranges 1 to 2, 3 to 3, 4 to 4 and 5 to 12. Conditions name elements
    // by these numbers, so reordering sections changes what they mean.
    cgsize_t first = 1;
    for (const CCgnsWriter::SSection &section : data.sections) {
        if (!WriteSection(file, base, zone, first, section))
            return false;
        first += static_cast<cgsize_t>(section.elementCount);
    }
    for (const CCgnsWriter::SBoundaryCondition &condition : data.boundaryConditions) {
        if (!WriteBoundaryCondition(file, base, zone, data.structured ? data.nodeDims.size() : 1, condition))
            return false;
    }
    for (const CCgnsWriter::SSolution &solution : data.solutions) {
        if (!WriteSolution(file, base, zone, solution))
            return false;
    }
    return WriteFlowData(file, base, zone, data.flow);
}

} // namespace

bool CCgnsWriter::Write(const QString &path, const std::vector<SBase> &bases, EFormat format)
{
    QMutexLocker locker(&CGNSAccessMutex());
    int file = -1;
    // The file type applies to the files opened for writing after it is set.
    const bool set = cg_set_file_type(format == EFormat::Adf ? CG_FILE_ADF : CG_FILE_HDF5) == CG_OK;
    const bool opened = set && cg_open(path.toUtf8().constData(), CG_MODE_WRITE, &file) == CG_OK;
    // The setting outlives the open call, so it is put back at once, also when opening failed;
    // otherwise files written later in the same process would take on this format.
    cg_set_file_type(CG_FILE_NONE);
    if (!opened)
        return false;
    bool ok = true;
    for (size_t b = 0; b < bases.size() && ok; ++b) {
        int base = 0;
        ok = cg_base_write(file, DistinctName(bases, b).constData(), bases[b].cellDimension, bases[b].physicalDimension,
                           &base) == CG_OK;
        ok = ok && WriteFamilies(file, base, bases[b].families);
        for (size_t z = 0; z < bases[b].zones.size() && ok; ++z)
            ok = WriteZone(file, base, DistinctName(bases[b].zones, z), bases[b].zones[z]);
        ok = ok && WriteFlowData(file, base, 0, bases[b].flow);
    }
    // The message is fetched before cg_close, which may leave one of its own.
    if (!ok)
        qWarning("CGNS test file not written: %s", cg_get_error());
    // The close stands first so that it runs even when `ok` is false; a failing close makes the
    // whole write fail.
    return cg_close(file) == CG_OK && ok;
}

CCgnsWriter::SZone CCgnsWriter::Lattice(const std::vector<qint64> &nodeDims, const DVector3D &offset)
{
    SZone zone;
    zone.structured = true;
    zone.nodeDims = nodeDims;
    // A direction left out counts as one layer of nodes: {3, 2} gives 6 nodes, all at z =
    // offset.z, while nodeDims keeps its two entries and so makes a two-dimensional zone.
    const qint64 ni = nodeDims.size() > 0 ? nodeDims[0] : 1;
    const qint64 nj = nodeDims.size() > 1 ? nodeDims[1] : 1;
    const qint64 nk = nodeDims.size() > 2 ? nodeDims[2] : 1;
    // With i innermost, node (i, j, k) gets the 1-based number 1 + i + ni * (j + nj * k): in a 3 x
    // 2 x 2 lattice, (0, 1, 1) is node 10.
    for (qint64 k = 0; k < nk; ++k) {
        for (qint64 j = 0; j < nj; ++j) {
            for (qint64 i = 0; i < ni; ++i)
                zone.nodes.push_back(DVector3D{double(i) + offset.x, double(j) + offset.y, double(k) + offset.z});
        }
    }
    return zone;
}

CCgnsWriter::SBase CCgnsWriter::MakeBase(std::vector<SZone> zones, int cellDimension, int physicalDimension)
{
    SBase base;
    base.cellDimension = cellDimension;
    base.physicalDimension = physicalDimension;
    base.zones = std::move(zones);
    return base;
}

CCgnsWriter::SZone CCgnsWriter::Named(SZone zone, const QByteArray &name)
{
    zone.name = name;
    return zone;
}

// Leaves dims empty and both units at 0, so WriteArrays stores a one-dimensional array without
// units.
CCgnsWriter::SArray CCgnsWriter::Array(const QByteArray &name, std::vector<double> values)
{
    SArray array;
    array.name = name;
    array.values = std::move(values);
    return array;
}

CCgnsWriter::SSolution CCgnsWriter::MakeSolution(const QByteArray &name, int location, std::vector<SField> fields)
{
    SSolution solution;
    solution.name = name;
    solution.location = location;
    solution.fields = std::move(fields);
    return solution;
}
