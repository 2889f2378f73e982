/*
 * Asks the CGNS library for the vertex count, coordinate range, volume cell count and boundary
 * faces of one zone. Read runs under the CGNS lock and takes the sections before the boundary
 * conditions, because a condition gives only element numbers and the sections tell which of those
 * are surface elements. A failed call skips the later steps but still reaches cg_close. A failed
 * open has no file handle to close, so the HDF5 objects it left are found by comparing the open
 * ones before and after.
 */
#include "support/io/CLibraryCgnsGrid.h"

#include "io/gridio/CGridIO.h"

#include <QFile>
#include <QMutexLocker>

#include <cgnslib.h>
#include <hdf5.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace {

// 3 for volume element types, 2 for surface ones, 0 for others.
int Dimension(cgsize_t type)
{
    switch (static_cast<CGNS_ENUMT(ElementType_t)>(type)) {
    case CGNS_ENUMV(TETRA_4):
    case CGNS_ENUMV(TETRA_10):
    case CGNS_ENUMV(PYRA_5):
    case CGNS_ENUMV(PYRA_13):
    case CGNS_ENUMV(PYRA_14):
    case CGNS_ENUMV(PENTA_6):
    case CGNS_ENUMV(PENTA_15):
    case CGNS_ENUMV(PENTA_18):
    case CGNS_ENUMV(HEXA_8):
    case CGNS_ENUMV(HEXA_20):
    case CGNS_ENUMV(HEXA_27):
        return 3;
    case CGNS_ENUMV(TRI_3):
    case CGNS_ENUMV(TRI_6):
    case CGNS_ENUMV(QUAD_4):
    case CGNS_ENUMV(QUAD_8):
    case CGNS_ENUMV(QUAD_9):
        return 2;
    // Lines, nodes and the NGON_n and NFACE_n sections land here, so their elements count neither
    // as cells nor as faces.
    default:
        return 0;
    }
}

// The HDF5 objects open now.
std::set<hid_t> OpenObjects()
{
    // H5F_OBJ_ALL in place of a file id spans all open files. A failed count is negative and gives
    // an empty set.
    const ssize_t count = H5Fget_obj_count(H5F_OBJ_ALL, H5F_OBJ_ALL);
    std::vector<hid_t> ids(static_cast<size_t>(std::max<ssize_t>(count, 0)));
    if (count > 0)
        H5Fget_obj_ids(H5F_OBJ_ALL, H5F_OBJ_ALL, ids.size(), ids.data());
    return std::set<hid_t>(ids.begin(), ids.end());
}

// Closes what a failed cg_open left open of the file besides `kept`.
void CloseLeftOpen(const std::set<hid_t> &kept)
{
    for (const hid_t id : OpenObjects()) {
        if (kept.count(id) != 0)
            continue;
        // HDF5 closes files and attributes through calls of their own; H5Oclose takes groups, data
        // sets and committed types.
        const H5I_type_t type = H5Iget_type(id);
        if (type == H5I_FILE)
            H5Fclose(id);
        else if (type == H5I_ATTR)
            H5Aclose(id);
        else
            H5Oclose(id);
    }
}

} // namespace

// A failed open leaves the fields as they were; a later failure leaves them partly filled, so they
// count only when this returns true.
bool CLibraryCgnsGrid::Read(const QString &path)
{
    // The library keeps its state in globals, so the lock covers the whole read. It also keeps
    // other holders of the mutex from opening files between the two object listings.
    QMutexLocker lock(&CGNSAccessMutex());
    int file = -1;
    const std::set<hid_t> before = OpenObjects();
    if (cg_open(QFile::encodeName(path).constData(), CG_MODE_READ, &file) != CG_OK) {
        CloseLeftOpen(before);
        return false;
    }
    // CGNS names have at most 32 characters, plus the terminator.
    char name[33] = {};
    // An unstructured zone gives its vertices, cells and boundary vertices, in this order.
    cgsize_t size[3] = {};
    bool ok = cg_zone_read(file, 1, 1, name, size) == CG_OK;
    vertices = size[0];
    // The range of cg_coord_read counts from 1 and includes its end.
    const cgsize_t first = 1;
    const cgsize_t last = size[0];
    std::vector<double> axis(static_cast<size_t>(std::max<cgsize_t>(last, 0)));
    const char *coordinates[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    double lows[3] = {0, 0, 0};
    double highs[3] = {0, 0, 0};
    for (int a = 0; ok && a < 3; ++a) {
        ok = cg_coord_read(file, 1, 1, coordinates[a], CGNS_ENUMV(RealDouble), &first, &last, axis.data()) == CG_OK;
        const auto range = std::minmax_element(axis.begin(), axis.end());
        lows[a] = axis.empty() ? 0.0 : *range.first;
        highs[a] = axis.empty() ? 0.0 : *range.second;
    }
    low = DVector3D{lows[0], lows[1], lows[2]};
    high = DVector3D{highs[0], highs[1], highs[2]};
    // The dimension of each element by its number.
    std::map<cgsize_t, int> dimensions;
    int sections = 0;
    ok = ok && cg_nsections(file, 1, 1, &sections) == CG_OK;
    cells = 0;
    for (int s = 1; ok && s <= sections; ++s) {
        CGNS_ENUMT(ElementType_t) type = CGNS_ENUMV(ElementTypeNull);
        cgsize_t start = 0;
        cgsize_t end = 0;
        int boundary = 0;
        int parents = 0;
        cgsize_t entries = 0;
        ok = cg_section_read(file, 1, 1, s, name, &type, &start, &end, &boundary, &parents) == CG_OK &&
             cg_ElementDataSize(file, 1, 1, s, &entries) == CG_OK;
        if (!ok)
            break;
        // The spare entry keeps data() a valid pointer for a section without entries.
        std::vector<cgsize_t> data(static_cast<size_t>(entries) + 1);
        // One offset more than elements: elements 9 to 12 take 5.
        std::vector<cgsize_t> offsets(static_cast<size_t>(end - start + 2));
        const bool mixed = type == CGNS_ENUMV(MIXED);
        ok = mixed ? cg_poly_elements_read(file, 1, 1, s, data.data(), offsets.data(), nullptr) == CG_OK
                   : cg_elements_read(file, 1, 1, s, data.data(), nullptr) == CG_OK;
        for (cgsize_t e = start; ok && e <= end; ++e) {
            // In a MIXED section each offset points at the element's type code, its nodes
            // following. A TETRA_4 and then a HEXA_8 have offsets 0, 5 and 14, so the second code
            // is data[5].
            const cgsize_t own = mixed ? data[static_cast<size_t>(offsets[static_cast<size_t>(e - start)])] : type;
            dimensions[e] = Dimension(own);
            cells += dimensions[e] == 3 ? 1 : 0;
        }
    }
    int conditions = 0;
    ok = ok && cg_nbocos(file, 1, 1, &conditions) == CG_OK;
    conditionFaces.clear();
    for (int c = 1; ok && c <= conditions; ++c) {
        CGNS_ENUMT(BCType_t) type = CGNS_ENUMV(BCTypeNull);
        CGNS_ENUMT(PointSetType_t) pointSet = CGNS_ENUMV(PointSetTypeNull);
        CGNS_ENUMT(DataType_t) normalType = CGNS_ENUMV(DataTypeNull);
        cgsize_t points = 0;
        int normalIndex[3] = {0, 0, 0};
        cgsize_t normals = 0;
        int datasets = 0;
        ok = cg_boco_info(file, 1, 1, c, name, &type, &pointSet, &points, normalIndex, &normals, &normalType,
                          &datasets) == CG_OK;
        std::vector<cgsize_t> numbers(static_cast<size_t>(std::max<cgsize_t>(points, 1)));
        ok = ok && cg_boco_read(file, 1, 1, c, numbers.data(), nullptr) == CG_OK;
        if (!ok)
            break;
        const bool range = pointSet == CGNS_ENUMV(PointRange) || pointSet == CGNS_ENUMV(ElementRange);
        qint64 faces = 0;
        const auto count = [&](cgsize_t element) {
            // Numbers that no section holds are passed over.
            const auto found = dimensions.find(element);
            faces += found != dimensions.end() && found->second == 2 ? 1 : 0;
        };
        if (range) {
            // A range is two numbers, both ends included: 5 and 8 name four elements.
            for (cgsize_t e = numbers[0]; e <= numbers[1]; ++e)
                count(e);
        } else {
            // Bounded by points rather than the vector's end, since the vector has one entry even
            // for an empty list.
            std::for_each(numbers.begin(), numbers.begin() + points, count);
        }
        conditionFaces.append(QStringLiteral("%1 %2").arg(QString::fromUtf8(name)).arg(faces));
    }
    cg_close(file);
    conditionFaces.sort();
    return ok;
}
