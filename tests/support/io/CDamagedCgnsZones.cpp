/*
 * Builds a list of damaged CGNS files for reader tests: an entry pairs a title with a function
 * that writes the file at a path and with message texts that name the damage. Building the list
 * writes nothing; the helpers return closures that work when called. Damage the writer can express
 * is put into the zone struct before writing (Typed), and the rest is made by writing a sound box
 * and then editing its nodes in the file (Edited and the helpers built on it). Zones joins its own
 * entries with those of Counts and of four other classes.
 */
#include "support/io/CDamagedCgnsZones.h"

#include "foundation/geometry/CellTopology.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsChunks.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CHostileCgnsKinds.h"
#include "support/io/CHostileCgnsReasons.h"
#include "support/io/CHostileCgnsStorage.h"

#include <QFile>
#include <QFileInfo>

#include <hdf5.h>

#include <limits>

namespace {

using Writer = CCgnsWriter;
using Zone = Writer::SZone;
using BC = Writer::SBoundaryCondition;

// Ends for element ranges whose length does not fit a signed 64-bit number: both -1 to kMax and
// kMin to 0 span 2^63 + 1 elements, so last - first + 1 overflows.
constexpr qint64 kMax = std::numeric_limits<qint64>::max();
constexpr qint64 kMin = std::numeric_limits<qint64>::min();

// MakeBase leaves the base its default name, which is why the node paths in the entries start with
// /Base.
bool WriteZone(const QString &path, const Zone &zone)
{
    return Writer::Write(path, {Writer::MakeBase({zone})});
}

// The typed box (conditions over element ranges) changed before writing.
std::function<bool(const QString &)> Typed(const std::function<void(Zone &)> &change)
{
    // `change` is captured by value, since the closure runs long after the call that made it. The
    // box is built afresh at each run, so one entry's change does not reach another.
    return [change](const QString &path) {
        Zone zone = CForeignCgnsFiles::Box(CForeignCgnsFiles::EBoundaries::Ranges);
        change(zone);
        return WriteZone(path, zone);
    };
}

// The MIXED box written, then entry `at` of the section's data (its type
// codes included) set to `value` in the file.
std::function<bool(const QString &)> MixedEntry(int section, size_t at, qint64 value)
{
    return [=](const QString &path) {
        const Zone zone = CForeignCgnsFiles::MixedBox();
        // The data can be taken from the struct instead of the file, because the writer stores
        // MIXED connectivity unchanged. The change is not made before writing, since the writer
        // works out the offsets from the type codes: edited afterwards, the file keeps the offsets
        // of the sound data.
        std::vector<qint64> data = zone.sections[static_cast<size_t>(section)].connectivity;
        // `at` counts codes and nodes alike and has to lie within the data. After a quadrilateral
        // at the start (a code and four nodes), entry 5 is the code of the second element.
        data[at] = value;
        // The node is rewritten with 32-bit integers, so `value` must fit that type. The number of
        // entries stays the same.
        const std::vector<qint32> narrow(data.begin(), data.end());
        return WriteZone(path, zone) &&
               CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/" + zone.sections[static_cast<size_t>(section)].name +
                                                        "/ElementConnectivity",
                                              {qint64(narrow.size())}, narrow);
    };
}

// The typed box written, then one node edited.
std::function<bool(const QString &)> Edited(const std::function<bool(const QString &)> &edit, bool mixed = false)
{
    return [=](const QString &path) {
        const Zone zone =
            mixed ? CForeignCgnsFiles::MixedBox() : CForeignCgnsFiles::Box(CForeignCgnsFiles::EBoundaries::Ranges);
        // The edit starts only after the writer has closed the file successfully, since the node
        // editor opens it by path.
        return WriteZone(path, zone) && edit(path);
    };
}

// Changes the range alone and leaves the section's data as they were. The writer could not make
// such a file, as it derives each range from the element counts.
std::function<bool(const QString &)> ElementRange(qint64 first, qint64 last)
{
    return Edited([=](const QString &path) {
        return CCgnsNodeEditor::WriteLongs(path, "/Base/Box/Cells/ElementRange", {2}, {first, last});
    });
}

std::function<bool(const QString &)> ZoneSizes(const std::vector<qint64> &sizes)
{
    // One row for the single index direction of an unstructured zone: vertices, cells, boundary
    // vertices. `sizes` therefore has to hold exactly three values.
    return Edited([=](const QString &path) { return CCgnsNodeEditor::WriteLongs(path, "/Base/Box", {1, 3}, sizes); });
}

// Serves both as the node to be replaced in the box and as the node a link names in its target
// file.
const QByteArray kCoordinateX = "/Base/Box/GridCoordinates/CoordinateX";

// The typed box with CoordinateX linked to node CoordinateX of `target`
// (a name beside the file unless absolute), which `make` writes first
// when given.
std::function<bool(const QString &)> LinkedX(const QString &target,
                                             const std::function<bool(const QString &)> &make = nullptr)
{
    return Edited([=](const QString &path) {
        // For an absolute target this path is not linked to, but `make` is still given it, so
        // `make` goes with plain names only.
        const QString beside = QFileInfo(path).absolutePath() + '/' + target;
        // The target is made before the link, and a failure there ends the entry with false. An
        // absolute name such as /proc/self/mem goes into the link as it stands.
        return (!make || make(beside)) &&
               CCgnsNodeEditor::LinkToFile(path, kCoordinateX, target.startsWith('/') ? target : beside, kCoordinateX);
    });
}

// A file of `bytes` zero bytes, sparse where the file system allows.
bool WriteZeros(const QString &path, qint64 bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.resize(bytes);
}

// The typed box with CoordinateX stored again as `count` reals of HDF5's
// of that rank (see CHostileCgnsFiles::WriteData).
std::function<bool(const QString &)> StoredX(int rank, qint64 count)
{
    return Edited([=](const QString &path) {
        // H5T_NATIVE_DOUBLE is a macro that opens the HDF5 library and reads a run-time id, so it
        // is used inside the closure and not when the list is built.
        return CHostileCgnsFiles::WriteData(path, kCoordinateX, H5T_NATIVE_DOUBLE, rank, count);
    });
}

} // namespace

std::vector<CDamagedCgnsZones::SDamaged> CDamagedCgnsZones::Zones()
{
    // The box has nodes 1 to 12, so 0 and 13 are the nearest numbers outside. The texts spell out
    // zone and base, and have to change if the box is renamed or resized.
    const QString outside = QStringLiteral("lies outside the 12 vertices of zone 'Box' in base 'Base'");
    const QString x = QStringLiteral("CoordinateX of zone 'Box' in base 'Base' ");
    // The typed box numbers its cells 1 and 2 in section 0 (Cells) and its faces 3 (IloFaces), 4
    // (IhiFaces) and 5 to 12 (SideFaces); its conditions 0, 1 and 2 are Ilo, Ihi and Wall. The
    // MIXED box has its face sections first and Cells as section 3, so an index means something
    // else there.
    std::vector<SDamaged> zones = {
        {"a cell node beyond the vertices", Typed([](Zone &z) { z.sections[0].connectivity[5] = 13; }),
         "CGNS element node 13 " + outside},
        {"a cell node 0", Typed([](Zone &z) { z.sections[0].connectivity[0] = 0; }), "CGNS element node 0 " + outside},
        {"a negative cell node", Typed([](Zone &z) { z.sections[0].connectivity[9] = -4; }),
         "CGNS element node -4 " + outside},
        {"a face node beyond the vertices", Typed([](Zone &z) { z.sections[3].connectivity[2] = 40; }),
         "CGNS element node 40 " + outside},
        {"a condition over elements beyond the zone", Typed([](Zone &z) { z.boundaryConditions[2].points = {5, 40}; }),
         "CGNS boundary condition Wall names elements 5 to 40 outside the elements 1 to 12"},
        {"a condition over elements before the zone", Typed([](Zone &z) { z.boundaryConditions[0].points = {0, 3}; }),
         "CGNS boundary condition Ilo names elements 0 to 3 outside the elements 1 to 12"},
        {"a condition of elements listed beyond the zone",
         Typed([](Zone &z) { z.boundaryConditions[1] = BC{"Ihi", 2, 4, {4, 99}, 13}; }),
         "CGNS boundary condition Ihi names element 99 outside the elements 1 to 12"},
        {"a condition of vertices beyond the zone",
         Typed([](Zone &z) { z.boundaryConditions[1] = BC{"Ihi", 2, 2, {3, 6, 13}, 13}; }),
         "CGNS boundary condition Ihi names vertices outside the 12 vertices"},
        {"faces numbered past a gap the conditions name", Edited([](const QString &path) {
             // The faces move to 100 to 109 while the conditions keep naming 3 to 12. Each range
             // keeps its length (1, 1 and 8), so every section still fits its data and only the
             // conditions point into the gap.
             return CCgnsNodeEditor::WriteLongs(path, "/Base/Box/IloFaces/ElementRange", {2}, {100, 100}) &&
                    CCgnsNodeEditor::WriteLongs(path, "/Base/Box/IhiFaces/ElementRange", {2}, {101, 101}) &&
                    CCgnsNodeEditor::WriteLongs(path, "/Base/Box/SideFaces/ElementRange", {2}, {102, 109});
         }),
         "CGNS boundary condition Ilo names element 3, which no section of zone 'Box' in base 'Base'"},
        {"a condition naming two cells", Typed([](Zone &z) { z.boundaryConditions[0] = BC{"Ilo", 2, 4, {1, 2}, 9}; }),
         "CGNS boundary condition Ilo names element 1, a cell of section Cells"},
        {"a condition ranging over a cell", Typed([](Zone &z) { z.boundaryConditions[2].points = {2, 12}; }),
         "CGNS boundary condition Wall names element 2, a cell of section Cells"},
        {"two sections over the same elements", Edited([](const QString &path) {
             // The range moves from 4 to 3, the number IloFaces has. It still counts one element,
             // so the overlap is the only damage.
             return CCgnsNodeEditor::WriteLongs(path, "/Base/Box/IhiFaces/ElementRange", {2}, {3, 3});
         }),
         "sections 'IloFaces' (elements 3 to 3) and 'IhiFaces' (elements 3 to 3) number the same elements"},
        {"a MIXED code of no element type", MixedEntry(2, 5, 99),
         "Unreadable elements in section Wall"},
        {"a negative MIXED code", MixedEntry(3, 0, -7),
         "Unreadable elements in section Cells"},
        {"a polyhedral code in MIXED data", MixedEntry(1, 0, CgnsNgon),
         "Unreadable elements in section Ihi"},
        {"a MIXED cell node beyond the vertices", MixedEntry(3, 4, 14),
         "CGNS element node 14 " + outside},
        {"a MIXED face node 0", MixedEntry(0, 1, 0),
         "CGNS element node 0 " + outside},
        {"a connectivity of two dimensions", Edited([](const QString &path) {
             // 8 x 2 makes 16 entries, just what two hexahedra need, and node 1 is valid, so only
             // the number of dimensions is wrong.
             return CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/Cells/ElementConnectivity", {8, 2},
                                                   std::vector<qint32>(16, 1));
         }),
         "section Cells"},
        {"a connectivity shorter than its range", Edited([](const QString &path) {
             // These are the eight nodes of one hexahedron, while the section's range still counts
             // two cells.
             return CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/Cells/ElementConnectivity", {8},
                                                   {1, 2, 5, 4, 7, 8, 11, 10});
         }),
         "section Cells"},
        {"MIXED data shorter than its offsets", Edited(
                                                    [](const QString &path) {
                                                        // Five entries are one quadrilateral, its code and
                                                        // four nodes. The section's offsets are left alone
                                                        // and still point to the end of the longer data.
                                                        return CCgnsNodeEditor::WriteIntegers(
                                                            path, "/Base/Box/Wall/ElementConnectivity", {5},
                                                            {CgnsQuad4, 1, 2, 5, 4});
                                                    },
                                                    true),
         "Wall"},
        {"a vertex count the coordinates do not store", ZoneSizes({1000000000, 2, 0}),
         "declares 1000000000 vertices, more than its CoordinateX holds"},
        {"a vertex count beyond 32 bits", ZoneSizes({qint64(1) << 40, 2, 0}),
         "declares 1099511627776 vertices, more than its CoordinateX holds"},
        {"a negative vertex count", ZoneSizes({-12, 2, 0}), "-12 vertices"},
        {"coordinates declared but not stored", Edited([](const QString &path) {
             // All three axes are declared alike, so none of them gives the zone away by its size.
             // Stored, each would take 8 GB; declared, they leave the file small.
             for (const char *axis : {"X", "Y", "Z"}) {
                 if (!CCgnsNodeEditor::DeclareReals(path, QByteArray("/Base/Box/GridCoordinates/Coordinate") + axis,
                                                    {1000000000}))
                     return false;
             }
             // The zone's vertex count is raised with the arrays, so that the two agree and the
             // absent data are what is left to find.
             return CCgnsNodeEditor::WriteLongs(path, "/Base/Box", {1, 3}, {1000000000, 2, 0});
         }),
         "CoordinateX of zone 'Box' in base 'Base' declares 1000000000 values, more than the file holds",
         "CoordinateX of zone 'Box' in base 'Base' declares 1000000000 values, more than the file holds"},
        {"coordinates of text", Edited([](const QString &path) {
             // Replaces type and size of one axis; X and Z stay sound, so a check of CoordinateX
             // alone does not notice.
             return CCgnsNodeEditor::WriteText(path, "/Base/Box/GridCoordinates/CoordinateY", "twelve");
         }),
         "CoordinateY of zone 'Box' in base 'Base' holds text (C1), not the reals (R4 or R8) of a coordinate",
         "CoordinateY of zone 'Box' in base 'Base' holds text (C1), not the reals (R4 or R8) of a coordinate"},
        {"an element range of -1 to 2^63 - 1", ElementRange(-1, kMax),
         "section 'Cells' has the element range -1 to 9223372036854775807, which numbers no elements"},
        {"an element range of 0 to 2^63 - 1", ElementRange(0, kMax),
         "section 'Cells' has the element range 0 to 9223372036854775807, which numbers no elements"},
        {"an element range of -2^63 to 0", ElementRange(kMin, 0),
         "section 'Cells' has the element range -9223372036854775808 to 0, which numbers no elements"},
        {"an element range beyond 32 bits", ElementRange(1, qint64(1) << 40), "section Cells"},
        {"coordinates linked to a missing file", Edited([](const QString &path) {
             // An absolute path in the test's own folder, where this entry creates no such file,
             // so the link does not depend on the working directory.
             const QString missing = QFileInfo(path).absolutePath() + "/missing.cgns";
             return CCgnsNodeEditor::LinkToFile(path, "/Base/Box/GridCoordinates/CoordinateZ", missing,
                                                "/Base/Box/GridCoordinates/CoordinateZ");
         }),
         "missing.cgns', which does not exist",
         "CoordinateZ of zone 'Box' in base 'Base' is damaged: it links to '"},
        {"coordinates linked to a file that is no HDF5 file",
         LinkedX("big.bin", [](const QString &big) { return WriteZeros(big, qint64(1) << 26); }),
         "big.bin', which is no HDF5 file", x + "is damaged: it links to '"},
        {"coordinates linked to the memory of the process", LinkedX("/proc/self/mem"),
         "it links to '/proc/self/mem', which is not a regular file", x + "is damaged: it links to '/proc/self/mem'"},
        {"coordinates of an unknown data type", Edited([](const QString &path) {
             // The length 3 takes in the closing zero byte, since CGNS keeps the type as two
             // letters and a zero.
             return CHostileCgnsFiles::WriteAttribute(path, kCoordinateX, "type", QByteArray("Q7", 3));
         }),
         x + "is damaged: its data type 'Q7' is not one of CGNS", x + "is damaged: its data type 'Q7'"},
        {"coordinates of a scalar", StoredX(0, 1), x + "holds a scalar, not an array",
         x + "holds a scalar, not an array"},
        {"coordinates of rank 12", StoredX(12, 12), x + "has rank 12, more than the 1 of its zone's vertex index",
         x + "has rank 12"},
        {"coordinates declaring 2^40 values", Edited([](const QString &path) {
             // 2^40 reals of 8 bytes are 2^43 bytes, which the message gives as 8.0 TB in steps of
             // 1024. The array is declared, not filled.
             return CHostileCgnsFiles::DeclareData(path, kCoordinateX, H5T_NATIVE_DOUBLE, qint64(1) << 40);
         }),
         x + "declares 1099511627776 values: they take 8.0 TB, more than ", x + "declares 1099511627776 values"},
        {"a damaged zone in a second base", [](const QString &path) {
             // Built by hand because Typed writes a single base. The sound zone comes first, so
             // the reader has to get past a good base and then name the second one in its message.
             Zone box = CForeignCgnsFiles::Box(CForeignCgnsFiles::EBoundaries::Ranges);
             box.sections[0].connectivity[5] = 13;
             Writer::SBase second = Writer::MakeBase({box});
             second.name = "Second";
             const Zone sound =
                 Writer::Named(CForeignCgnsFiles::Box(CForeignCgnsFiles::EBoundaries::Ranges), "Sound");
             return Writer::Write(path, {Writer::MakeBase({sound}), second});
         },
         "CGNS element node 13 lies outside the 12 vertices of zone 'Box' in base 'Second'"},
        {"coordinates compressed by a filter HDF5 does not have", Edited([](const QString &path) {
             // CoordinateY is the one compressed here, so the message has to name the array
             // concerned and not simply the first one.
             return CCgnsNodeEditor::StoreCompressed(path, "/Base/Box/GridCoordinates/CoordinateY",
                                                     CCgnsNodeEditor::EFilter::Unknown);
         }),
         "filter",
         "CoordinateY of zone 'Box' in base 'Base' is compressed with the filter 'morva test squeeze' (number 32111), "
         "which the program does not read"},
        {"coordinates whose checksum fails", Edited([](const QString &path) {
             // Storing comes first: a checksum taken after the byte was flipped would match the
             // damaged chunk.
             return CCgnsNodeEditor::StoreCompressed(path, "/Base/Box/GridCoordinates/CoordinateY",
                                                     CCgnsNodeEditor::EFilter::Checksum) &&
                    CCgnsNodeEditor::DamageFirstChunk(path, "/Base/Box/GridCoordinates/CoordinateY");
         }),
         "CoordinateY of zone 'Box' in base 'Base' is damaged: chunk 1 of its data fails its checksum",
         "CoordinateY of zone 'Box' in base 'Base' is damaged: chunk 1 of its data fails its checksum"},
        {"zone sizes of 3 x 2^32 + 1 values", Edited([](const QString &path) {
             // The sizes are declared only, as the values would take about 100 GB. Cut to 32 bits,
             // 2^32 + 1 becomes 1, so code that narrows the dimension would see an ordinary 3 x 1
             // array.
             return CCgnsNodeEditor::DeclareLongs(path, "/Base/Box", {3, (qint64(1) << 32) + 1});
         }),
         "are not one to three rows of the vertex, cell and boundary vertex counts"},
        {"a MIXED section of faces only", Typed([](Zone &z) {
             // Two quadrilaterals on the box's lower and upper layers of nodes replace all four
             // sections, so the zone has valid elements but no volume.
             z.sections = {
                 Writer::SSection{"Skin", CgnsMixed, 2, {CgnsQuad4, 1, 2, 5, 4, CgnsQuad4, 7, 8, 11, 10}}};
             // The box's conditions name elements 3 to 12, while the new section numbers only 1
             // and 2. Left in, they would be a second kind of damage.
             z.boundaryConditions.clear();
         }),
         "it holds no cells: its sections hold faces or points only"},
        {"a zone linked twice", Edited([](const QString &path) {
             // Both names lead to the same HDF5 group, so the zone is stored once and listed
             // twice.
             return CCgnsNodeEditor::HardLink(path, "/Base/Box", "/Base/Copy");
         }),
         "base 'Base' lists it twice, as its zones 1 and 2"},
        // One bit flipped (2^28) in the last element of a face section that
        // a condition names by element numbers.
        {"a flipped bit in a face section's ADF element range", [](const QString &path) {
             // 12 + 2^28 is 268435468, so the section claims 268435464 elements, while its 32
             // entries are eight faces of four nodes. WriteBox is called directly because Edited
             // writes the default format, HDF5.
             return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges, Writer::EFormat::Adf) &&
                    CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/SideFaces/ElementRange", {2},
                                                   {5, 12 + (1 << 28)});
         },
         "CGNS section SideFaces of zone 'Box' in base 'Base' numbers 268435464 elements (5 to 268435468), which do "
         "not match its 32 entries of element data"},
    };
    // The other lists follow the entries above in a fixed order. The loop keeps each returned
    // vector alive while its entries are copied.
    for (const SDamaged &c : Counts())
        zones.push_back(c);
    for (const SDamaged &c : CHostileCgnsChunks::Zones())
        zones.push_back(c);
    for (const SDamaged &c : CHostileCgnsStorage::Zones())
        zones.push_back(c);
    for (const SDamaged &c : CHostileCgnsKinds::Zones())
        zones.push_back(c);
    for (const SDamaged &c : CHostileCgnsReasons::Zones())
        zones.push_back(c);
    return zones;
}

// Files in which the nodes that describe a section, condition or zone are missing, have the wrong
// size or type, hold an impossible code or declare more than is stored. The texts quote the
// numbers written here, so the two have to change together.
std::vector<CDamagedCgnsZones::SDamaged> CDamagedCgnsZones::Counts()
{
    return {
        {"an element range of 3 values", Edited([](const QString &path) {
             // The first two values are the sound range 1 to 2, so a reader that takes just two
             // values would not notice the third.
             return CCgnsNodeEditor::WriteLongs(path, "/Base/Box/Cells/ElementRange", {3}, {1, 2, 3});
         }),
         "section 'Cells' has an ElementRange of 3 values, not its first and last element numbers"},
        {"an element range of 1 value", Edited([](const QString &path) {
             // 4 is the right first element of IhiFaces; the last one is what is lacking, and
             // reading two values would go past the node's data.
             return CCgnsNodeEditor::WriteLongs(path, "/Base/Box/IhiFaces/ElementRange", {1}, {4});
         }),
         "section 'IhiFaces' has an ElementRange of 1 value, not its first and last element numbers"},
        {"an element range of reals", Edited([](const QString &path) {
             // The numbers are right and only their type is wrong: the bytes of the reals 1 and 2,
             // taken as integers, would be huge element numbers.
             return CCgnsNodeEditor::WriteFloats(path, "/Base/Box/Cells/ElementRange", {2}, {1, 2});
         }),
         "section 'Cells' has an ElementRange of reals (R4), not its first and last element numbers"},
        {"an element range of text", Edited([](const QString &path) {
             // The text spells the section's true range, 5 to 12, but as four characters instead
             // of two integers.
             return CCgnsNodeEditor::WriteText(path, "/Base/Box/SideFaces/ElementRange", "5 12");
         }),
         "section 'SideFaces' has an ElementRange of text (C1), not its first and last element numbers"},
        {"a section without its element range", Edited([](const QString &path) {
             // The section keeps its header and connectivity, but nothing says any longer which
             // elements they are.
             return CCgnsNodeEditor::RemoveNode(path, "/Base/Box/Cells/ElementRange");
         }),
         "section 'Cells' has no ElementRange"},
        {"an ADF element range declared but not stored", [](const QString &path) {
             // Type and shape are those of a sound range, and only the data are absent. The
             // message carries the library's own ADF error text, so this entry needs an ADF file,
             // which WriteBox makes and Edited does not.
             return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::Ranges, Writer::EFormat::Adf) &&
                    CCgnsNodeEditor::DeclareLongs(path, "/Base/Box/Cells/ElementRange", {2});
         },
         "the ElementRange of section 'Cells' cannot be read: the data of ElementRange of section 'Cells' of zone "
         "'Box' in base 'Base' cannot be read: ADF 33: Node has no data associated with it."},
        {"a section header of 3 values", Edited([](const QString &path) {
             // A section node holds its element type and a boundary count. Those two are sound
             // here, and the extra 1 is the damage.
             return CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/Cells", {3}, {CgnsHexa8, 0, 1});
         }),
         "section 'Cells' holds 3 values, not its element type and boundary count"},
        {"a negative element type code", Edited([](const QString &path) {
             // The size is the right one, so the code itself has to be checked. Used as an index
             // into a table of element types, -3 would reach in front of it.
             return CCgnsNodeEditor::WriteIntegers(path, "/Base/Box/Cells", {2}, {-3, 0});
         }),
         "section 'Cells' has the element type code -3, which is no CGNS element type"},
        {"a boundary condition without its point set", Edited([](const QString &path) {
             // The box with EBoundaries::Ranges gives its conditions a PointRange, so that is the
             // child to remove. The condition stays listed in ZoneBC without any points.
             return CCgnsNodeEditor::RemoveNode(path, "/Base/Box/ZoneBC/Ihi/PointRange");
         }),
         "boundary condition 'Ihi' has no PointRange, PointList, ElementRange or ElementList"},
        // Each would be read whole into 8 GB.
        {"a MIXED face section declaring 10^9 entries of element data",
         Edited(
             [](const QString &path) {
                 // Declared without data, so the file stays small. The `true` below picks the
                 // MIXED box, which has a section named Wall; in the typed box Wall is a condition
                 // only.
                 return CCgnsNodeEditor::DeclareLongs(path, "/Base/Box/Wall/ElementConnectivity", {1000000000});
             },
             true),
         "section 'Wall' declares 1000000000 entries of element data, more than the file holds"},
        // The conditions' index of nodes would take 8 GB.
        {"a vertex count the coordinates do not store, with conditions of vertices",
         [](const QString &path) {
             // Edited writes the box with conditions over element ranges, so this entry calls
             // WriteBox for the one with vertex lists. The cell count stays 2, and only the vertex
             // count is raised, to 10^9.
             return CForeignCgnsFiles::WriteBox(path, CForeignCgnsFiles::EBoundaries::VertexLists) &&
                    CCgnsNodeEditor::WriteLongs(path, "/Base/Box", {1, 3}, {1000000000, 2, 0});
         },
         "declares 1000000000 vertices, more than its CoordinateX holds"},
    };
}
