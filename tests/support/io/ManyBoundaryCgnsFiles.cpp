/*
 * Writes a one-hexahedron file with many boundaries in two stages. The CGNS writer makes a small
 * file with a single boundary section or condition, then HDF5 calls copy that node and give each
 * copy its own element range. The second stage runs under the CGNS lock, which Multiply and its
 * helpers expect their caller to hold.
 */
#include "support/io/ManyBoundaryCgnsFiles.h"

#include "foundation/geometry/CellTopology.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/gridio/CGridIO.h"
#include "support/io/CUnstructuredCgnsWriter.h"
#include "support/io/CgnsNodeCopy.h"

#include <QMutexLocker>

#include <hdf5.h>

#include <vector>

namespace
{
using Writer = CUnstructuredCgnsWriter;

// Six faces of four 1-based nodes each, one after another.
const std::vector<qint64> kHexFaces = {1, 4, 3, 2, 1, 2, 6, 5, 2, 3, 7, 6, 3, 4, 8, 7, 1, 5, 8, 4, 5, 6, 7, 8};

std::vector<qint64> Face(qint64 n)
{
    // Faces repeat after six: n = 7 gives 7 % 6 = 1, so entries 4 to 7, the nodes 1, 2, 6, 5.
    const auto first = kHexFaces.begin() + (n % 6) * 4;
    return std::vector<qint64>(first, first + 4);
}

// A section "s0" of one face, then the hexahedron in a MIXED section.
Writer::SZone OneSection()
{
    Writer::SZone zone = Writer::Hexahedron();
    // In a MIXED section the element type comes before the nodes of the element.
    zone.sections = {Writer::SSection{"s0", CgnsQuad4, 1, Face(0)},
                     Writer::SSection{"Cells", CgnsMixed, 1, {CgnsHexa8, 1, 2, 3, 4, 5, 6, 7, 8}}};
    zone.cellCount = 1;
    return zone;
}

// The hexahedron, a QUAD_4 section of `count` faces and a condition "b0"
// over its first.
Writer::SZone FacesAndOneCondition(qint64 count)
{
    Writer::SZone zone = Writer::Hexahedron();
    std::vector<qint64> faces;
    for (qint64 n = 0; n < count; ++n) {
        const std::vector<qint64> face = Face(n);
        faces.insert(faces.end(), face.begin(), face.end());
    }
    zone.sections.push_back(Writer::SSection{"Faces", CgnsQuad4, count, faces});
    // The hexahedron is element 1, so the faces are elements 2 to count + 1 and "b0" covers the
    // first of them.
    zone.boundaryConditions = {
        CCgnsWriter::SBoundaryCondition{"b0", CCgnsFile::kPointRange, CCgnsFile::kLocationFaceCenter, {2, 2}}};
    zone.cellCount = 1;
    return zone;
}

// Writes the range `element` .. `element` into the node's range data.
bool WriteRange(hid_t file, const QByteArray &node, qint64 element)
{
    // CGNS keeps a node's data in a dataset named " data", with the leading space.
    const hid_t range = H5Dopen2(file, (node + "/ data").constData(), H5P_DEFAULT);
    const qint32 elements[2] = {qint32(element), qint32(element)};
    const bool written = range >= 0 && H5Dwrite(range, H5T_NATIVE_INT32, H5S_ALL, H5S_ALL, H5P_DEFAULT, elements) >= 0;
    if (range >= 0)
        H5Dclose(range);
    return written;
}

// Each section copy numbers an element of its own: s<n> is element n + 1,
// the cells follow the last.
bool Multiply(const QString &path, bool sections, qint64 count)
{
    const hid_t file = H5Fopen(path.toUtf8().constData(), H5F_ACC_RDWR, H5P_DEFAULT);
    if (file < 0)
        return false;
    const QByteArray parent = sections ? "/Base/Zone" : "/Base/Zone/ZoneBC";
    bool made = true;
    for (qint64 n = 1; made && n < count; ++n) {
        const QByteArray name = (sections ? "s" : "b") + QByteArray::number(n);
        // The copy still holds the first node's range until it is rewritten: s1 becomes element 2,
        // while b1 becomes element 3 because the cell comes before the faces.
        made = CopyNode(file, parent, sections ? "s0" : "b0", name) &&
               WriteRange(file, parent + '/' + name + (sections ? "/ElementRange" : "/PointRange"),
                          sections ? n + 1 : n + 2);
    }
    // Copying the cells last and deleting the original puts them after the sections in creation
    // order too. With count = 3, s0 to s2 are elements 1 to 3 and Fluid is element 4.
    if (made && sections)
        made = CopyNode(file, parent, "Cells", "Fluid") && H5Ldelete(file, "/Base/Zone/Cells", H5P_DEFAULT) >= 0 &&
               WriteRange(file, parent + "/Fluid/ElementRange", count + 1);
    // The file is closed first, so that a failed copy does not leave it open.
    return H5Fclose(file) >= 0 && made;
}

} // namespace

bool WriteManyBoundaries(const QString &path, bool sections, qint64 count)
{
    const Writer::SZone zone = sections ? OneSection() : FacesAndOneCondition(count);
    if (!Writer::Write(path, Writer::WithField(zone, "Pressure", 2)))
        return false;
    QMutexLocker lock(&CGNSAccessMutex());
    return Multiply(path, sections, count);
}
