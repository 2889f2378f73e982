/*
 * Builds tables of damaged CGNS files: an entry joins a case name to a function that writes the
 * file and to the one or two texts a reader is to report. Building a table writes nothing; a file
 * appears when its function is called with a path, first as a whole zone and then edited in place.
 * One set of faults serves both an unstructured box and a structured block, since the zone's
 * writer is passed in, and the two tables then add cases of their own. The functions outlive the
 * calls that build them, so they hold their captures by value. The remaining functions write one
 * file at once and return whether that succeeded.
 */
#include "support/io/CHostileCgnsReasons.h"

#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CForeignCgnsFiles.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CHostileCgnsStorage.h"

#include <QFileInfo>

#include <hdf5.h>

#include <functional>

namespace {

using Boundaries = CForeignCgnsFiles::EBoundaries;
using Format = CCgnsWriter::EFormat;
using Write = std::function<bool(const QString &)>;

// Both zone writers must give these names, as the shared faults edit the box and the block through
// the same paths. A renamed zone or condition makes the edits miss their node and the texts name
// the wrong one.
const QByteArray kWall = "/Base/Box/ZoneBC/Wall";
const QByteArray kCoordinateX = "/Base/Box/GridCoordinates/CoordinateX";

QString Beside(const QString &path, const QString &name)
{
    return QFileInfo(path).absolutePath() + '/' + name;
}

// The vertices (i, j, k) of the block's nodes from `low` to `high`, i
// fastest.
std::vector<qint64> Points(const std::vector<qint64> &low, const std::vector<qint64> &high)
{
    // Both ends are included, and the result is flat, three indices to a point. Wall from (1, 1,
    // 1) to (4, 1, 2) gives 4 x 1 x 2 = 8 points, so 24 values: 1 1 1, 2 1 1, 3 1 1, 4 1 1, then
    // the same with k = 2. A low index above its high one gives an empty list.
    std::vector<qint64> points;
    for (qint64 k = low[2]; k <= high[2]; ++k)
        for (qint64 j = low[1]; j <= high[1]; ++j)
            for (qint64 i = low[0]; i <= high[0]; ++i)
                points.insert(points.end(), {i, j, k});
    return points;
}

// The block of CHostileCgnsReasons::Blocks(), its conditions as ranges or
// as lists of their points.
bool WriteBlock(const QString &path, Boundaries boundaries, Format format)
{
    using BC = CCgnsWriter::SBoundaryCondition;
    constexpr int kInflow = 9;
    constexpr int kOutflow = 13;
    constexpr int kBCWall = 20;
    const bool lists = boundaries == Boundaries::PointLists;
    const auto condition = [lists](const char *name, int type, const std::vector<qint64> &low,
                                   const std::vector<qint64> &high) {
        // A range is its first point followed by its last, so Wall becomes 1 1 1 4 1 2: six
        // values, where the list of the same points takes 24.
        std::vector<qint64> range = low;
        range.insert(range.end(), high.begin(), high.end());
        // The point set type and the values are chosen by the same flag and must stay in step: 2
        // goes with the list of points, 4 with the two corners.
        return BC{name, lists ? 2 : 4, 2, lists ? Points(low, high) : range, type};
    };
    // The zone has 4 x 3 x 2 = 24 vertices, which the expected texts spell out. The ranges below
    // lie on its sides: Ilo at i = 1, Ihi at i = 4 and Wall at j = 1. Another lattice size needs
    // new ranges and new texts.
    CCgnsWriter::SZone zone = CCgnsWriter::Named(CCgnsWriter::Lattice({4, 3, 2}), "Box");
    zone.boundaryConditions = {condition("Ilo", kInflow, {1, 1, 1}, {1, 3, 2}),
                               condition("Ihi", kOutflow, {4, 1, 1}, {4, 3, 2}),
                               condition("Wall", kBCWall, {1, 1, 1}, {4, 1, 2})};
    return CCgnsWriter::Write(path, {CCgnsWriter::MakeBase({zone})}, format);
}

// Writes the zone of the boundary form in the format.
using WriteForm = std::function<bool(const QString &path, Boundaries boundaries, Format format)>;

// The faults of conditions and coordinates in the zone `write` writes, whose
// CoordinateX has the dimensions `noValues` once its first is 0.
std::vector<CDamagedCgnsZones::SDamaged> Faults(const WriteForm &write, const QString &noValues)
{
    // Starts and ends with a blank, so that the pieces join without one of their own: a text built
    // on it goes on directly with "is damaged" or "holds".
    const QString box = QStringLiteral(" of zone 'Box' in base 'Base' ");
    const QString location = "GridLocation of boundary condition 'Wall'" + box;
    const QString pointList = "PointList of boundary condition 'Wall'" + box;
    // The two blanks before the 5 belong to the text, as the number is padded to two places like
    // the 64 in the texts for dimensions below.
    const QString header = QStringLiteral("is damaged: its node header cannot be read (ADF  5: String is not an "
                                          "ASCII-HEX string.)");
    const QString x = QStringLiteral("CoordinateX of zone 'Box' in base 'Base' ");
    // The doubled backslashes put the visible characters \x1B and \x07 into the expected text, not
    // the control bytes. The filter's real name holds ESC and BEL, so the message has to show them
    // escaped rather than pass them on to a terminal.
    const QString filter = QStringLiteral("CoordinateY of zone 'Box' in base 'Base' is compressed with the filter "
                                          "'morva \\x1B[31msqueeze\\x07' (number 32111), which the program does not "
                                          "read");
    // The zone of the boundary form and format written, then one edit made.
    const auto edited = [write](Boundaries boundaries, Format format, const Write &edit) -> Write {
        // Copies the writer, the form and the edit, since the function runs after this helper has
        // returned. The edit is skipped when writing fails, so it does not work on a file that is
        // absent or half written.
        return [=](const QString &path) { return write(path, boundaries, format) && edit(path); };
    };
    // These two differ in the point set that Wall gets: an edit of PointRange needs the first, one
    // of PointList the second. Both write HDF5, which the edits of attributes, filters and storage
    // depend on.
    const auto ranges = [edited](const Write &edit) { return edited(Boundaries::Ranges, Format::Hdf5, edit); };
    const auto lists = [edited](const Write &edit) { return edited(Boundaries::PointLists, Format::Hdf5, edit); };
    const auto gridLocation = [ranges](const std::function<bool(const QString &, const QByteArray &)> &edit) {
        // Fixes the node, so that an edit taking a path and a node, such as ClearData, can be
        // passed by its address.
        return ranges([=](const QString &path) { return edit(path, kWall + "/GridLocation"); });
    };
    // The ADF zone with the node's header written over from byte `at`.
    const auto patched = [edited](Boundaries boundaries, const QByteArray &node, int at, const QByteArray &bytes) {
        // The format is fixed to ADF because the patch overwrites bytes of an ADF node header, a
        // record that an HDF5 file does not have.
        return edited(boundaries, Format::Adf, [=](const QString &path) {
            return CHostileCgnsFiles::PatchAdfHeader(path, node, at, bytes);
        });
    };
    // A header whose number of children is no hexadecimal number: the
    // library reads none of it.
    const auto damagedHeader = [patched](Boundaries boundaries, const QByteArray &node) {
        // Eight characters, as in the patches of dimensions below, with only the last of them no
        // hexadecimal digit. The field keeps its length and the bytes after it stay as they were.
        return patched(boundaries, node, CHostileCgnsFiles::kAdfChildCount, "0000000Z");
    };
    const QString condition = QStringLiteral("boundary condition 'Wall'") + box;
    // A fixed text attribute of `size` bytes holding `text` and NULs.
    const auto attribute = [](const QByteArray &node, const char *name, const QByteArray &text, int size) {
        return [=](const QString &path) {
            // The padding is what makes the attribute too long while its text stays readable:
            // "BC_t" gets 37 NULs to reach 41 bytes, and the name of 33 characters gets one to
            // reach 34. `size` must not be below the text's length, or nothing is padded and the
            // attribute is as long as the text. The attribute's name is held as a pointer, so it
            // has to be a literal.
            return CHostileCgnsFiles::WriteAttribute(path, node, name, text + QByteArray(size - text.size(), '\0'));
        };
    };
    const auto linked = [ranges](const QString &file, const QByteArray &target) {
        // Wall itself becomes the link, not one of its children, so the expected texts start at
        // "Wall of zone" and not at its point set or grid location.
        return ranges([=](const QString &path) { return CCgnsNodeEditor::LinkToFile(path, kWall, file, target); });
    };
    // "Wall" beside its point set of the form written: a second point set or
    // a second GridLocation ("Location", at FaceCenter).
    const auto second = [edited](Boundaries boundaries, const QByteArray &name, const QByteArray &label) {
        return edited(boundaries, Format::Hdf5, [=](const QString &path) {
            // The node has to exist before its data can be written through its path. It joins the
            // one already there, and the expected texts name the older node first and the added
            // one second.
            if (!CCgnsNodeEditor::AddNode(path, kWall, name, label))
                return false;
            if (label == "GridLocation_t")
                return CCgnsNodeEditor::WriteText(path, kWall + '/' + name, "FaceCenter");
            // Two points of one index each, valid as a list (5 and 6) and as a range (5 to 6). The
            // block's points have three indices, so there the node does not fit its zone, yet the
            // double definition is still the fault to be reported.
            return CCgnsNodeEditor::WriteIntegers(path, kWall + '/' + name, {1, 2}, {5, 6});
        });
    };
    // Entries that damage a condition give one text, and those that damage coordinates give the
    // same text twice. The name case speaks of "a child of ZoneBC" because the name is what cannot
    // be used. The texts for links stop before the reason, so they are the start of a message and
    // not the whole of it.
    return {
        // The library reads a name of 33 characters as its first 32, and a
        // label of 41 bytes as its text: "Wall" with its faces. Refused here,
        // as other nodes whose texts the library cuts are.
        {"a condition's name of 33 characters", ranges(attribute(kWall, "name", QByteArray(33, 'W'), 34)),
         "a child of ZoneBC of zone 'Box' in base 'Base' is damaged: its name takes 34 bytes, more than the 33 "
         "CGNS allows"},
        {"a condition's label attribute of 41 bytes", ranges(attribute(kWall, "label", "BC_t", 41)),
         "Wall of zone 'Box' in base 'Base' is damaged: its label takes 41 bytes, more than the 33 CGNS allows"},
        // The library reads "Wall" at FaceCenter.
        {"a condition's GridLocation whose label attribute is 41 bytes",
         ranges(attribute(kWall + "/GridLocation", "label", "GridLocation_t", 41)),
         location + "is damaged: its label takes 41 bytes, more than the 33 CGNS allows"},
        // The library refuses the file for these and the conflicting
        // definitions below ("Multiple definitions of PointList/PointRange",
        // "Invalid definition of GridLocation for Wall").
        {"a condition linked to a missing file", linked("missing.cgns", kWall),
         "Wall of zone 'Box' in base 'Base' is damaged: it links to 'missing.cgns', which"},
        {"a condition linked to a missing node of its file", linked(QString(), "/Base/Box/ZoneBC/Nowhere"),
         "Wall of zone 'Box' in base 'Base' is damaged: "},
        {"a condition's PointList whose type attribute is of variable length", lists([](const QString &path) {
             // "I4" is the right type text; only its storage as a variable-length string is at
             // fault. A check of the text alone would accept it.
             return CHostileCgnsFiles::WriteAttribute(path, kWall + "/PointList", "type", "I4", true);
         }),
         pointList + "is damaged: its type is not stored as a CGNS text"},
        {"a condition of a PointRange and a PointList", second(Boundaries::Ranges, "PointList", "IndexArray_t"),
         condition + "defines its points twice, by its nodes 'PointRange' and 'PointList'"},
        {"a condition of a PointList and a PointRange", second(Boundaries::PointLists, "PointRange", "IndexRange_t"),
         condition + "defines its points twice, by its nodes 'PointList' and 'PointRange'"},
        {"a condition of two GridLocation nodes", second(Boundaries::Ranges, "Location", "GridLocation_t"),
         condition + "defines its grid location twice, by its nodes 'GridLocation' and 'Location'"},
        {"a condition's GridLocation of no data", gridLocation(&CCgnsNodeEditor::ClearData),
         location + "holds no data, not the text of a grid location"},
        {"a condition's GridLocation of the text FaceCentre",
         gridLocation([](const QString &path, const QByteArray &n) {
             // Has the length of "FaceCenter" with its last two letters swapped, so only a
             // comparison of the whole text tells them apart.
             return CCgnsNodeEditor::WriteText(path, n, "FaceCentre");
         }),
         location + "holds the text 'FaceCentre', which names no CGNS grid location"},
        {"a condition's GridLocation of integers", gridLocation([](const QString &path, const QByteArray &n) {
             return CCgnsNodeEditor::WriteIntegers(path, n, {3}, {1, 2, 3});
         }),
         location + "holds integers (I4), not the text of a grid location"},
        {"a condition's GridLocation of an empty text", gridLocation([](const QString &path, const QByteArray &n) {
             // Four blanks and not a text of length zero: the node does hold data, and the text
             // counts as empty only once its blanks are dropped.
             return CCgnsNodeEditor::WriteText(path, n, "    ");
         }),
         location + "holds an empty text, which names no grid location"},
        {"an ADF condition's GridLocation whose node header is damaged",
         damagedHeader(Boundaries::Ranges, kWall + "/GridLocation"), location + header},
        {"an ADF condition whose node header is damaged", damagedHeader(Boundaries::Ranges, kWall),
         "Wall of zone 'Box' in base 'Base' " + header},
        {"an ADF condition of a list whose GridLocation's node header is damaged",
         damagedHeader(Boundaries::PointLists, "/Base/Box/ZoneBC/Ilo/GridLocation"),
         "GridLocation of boundary condition 'Ilo'" + box + header},
        // Chunks of four of its eight points.
        {"a condition's PointList packed by n-bit",
         lists([](const QString &path) { return CHostileCgnsStorage::StorePacked(path, kWall + "/PointList"); }),
         pointList + "is compressed with the filter 'nbit' (number 5), which the program does not read"},
        {"a condition's PointList in external storage of a FIFO", lists([](const QString &path) {
             // Opening a FIFO to read waits until something opens it to write, so a reader that
             // went for the points would hang here. The refusal has to come from the data set's
             // layout, before its data is touched. The FIFO is made at its full path, while the
             // data set stores the bare name.
             return CHostileCgnsFiles::MakeFifo(Beside(path, "points.bin")) &&
                    CHostileCgnsStorage::StoreExternally(path, kWall + "/PointList", "points.bin");
         }),
         pointList + "is stored in another file (HDF5 external storage), which the program does not read"},
        {"a condition's PointRange in a virtual data set of itself", ranges([](const QString &path) {
             // The data set names itself as the source of its values, so following it leads back
             // to where it began. The layout alone has to be enough to refuse it.
             return CHostileCgnsStorage::StoreAsVirtualOfItself(path, kWall + "/PointRange");
         }),
         "PointRange of boundary condition 'Wall'" + box +
             "is stored in other datasets or files (an HDF5 virtual dataset), which the program does not read"},
        // The library would read its bytes as 4-byte integers: half the
        // points, of two halves each.
        {"a condition's PointList of 16-bit integers", lists([](const QString &path) {
             // Only the stored type changes. The node still declares I4, and it is the
             // disagreement of the two, 2 bytes against 4, that the text reports.
             return CHostileCgnsStorage::StoreAs(path, kWall + "/PointList", H5T_STD_I16LE);
         }),
         pointList + "is damaged: its data of type I4 is stored as 2-byte integers, not as the 4-byte values of I4"},
        {"an ADF condition's PointList whose node header is damaged",
         damagedHeader(Boundaries::PointLists, kWall + "/PointList"), pointList + header},
        {"ADF coordinates of the dimension FFFFFFFF",
         patched(Boundaries::Ranges, kCoordinateX, CHostileCgnsFiles::kAdfFirstDimension, "FFFFFFFF"),
         x + "is damaged: its dimensions cannot be read (ADF 64: Dimensions exceed that for a 32-bit integer.)",
         x + "is damaged: its dimensions cannot be read (ADF 64: Dimensions exceed that for a 32-bit integer.)"},
        {"ADF coordinates of the dimension 0",
         patched(Boundaries::Ranges, kCoordinateX, CHostileCgnsFiles::kAdfFirstDimension, "00000000"),
         x + "has the dimensions " + noValues + ", which hold no values",
         x + "has the dimensions " + noValues + ", which hold no values"},
        {"ADF coordinates of a dimension that is not hexadecimal",
         patched(Boundaries::Ranges, kCoordinateX, CHostileCgnsFiles::kAdfFirstDimension, "0000000G"), x + header,
         x + header},
        {"coordinates compressed by a filter whose name holds ESC and BEL", ranges([](const QString &path) {
             // This case damages CoordinateY, while the ADF cases above damage CoordinateX, so it
             // has a text of its own and does not build on `x`.
             return CCgnsNodeEditor::StoreCompressed(path, "/Base/Box/GridCoordinates/CoordinateY",
                                                     CCgnsNodeEditor::EFilter::ControlNamed);
         }),
         filter, filter},
    };
}

} // namespace

// The faults of the unstructured box: first the shared ones, then those of parts that are tested
// here alone, namely its element sections, its ZoneType and its size.
std::vector<CDamagedCgnsZones::SDamaged> CHostileCgnsReasons::Zones()
{
    // The box stores a coordinate in one dimension, so once that is patched to 0 the text lists a
    // single "0".
    std::vector<CDamagedCgnsZones::SDamaged> zones = Faults(
        [](const QString &path, Boundaries boundaries, Format format) {
            return CForeignCgnsFiles::WriteBox(path, boundaries, format);
        },
        "0");
    const QString range = QStringLiteral("ElementRange of section 'SideFaces' of zone 'Box' in base 'Base' is "
                                         "damaged: its node header cannot be read (ADF  5: String is not an ASCII-HEX "
                                         "string.)");
    zones.push_back({"an ADF section's ElementRange whose node header is damaged",
                     [](const QString &path) {
                         // The same damage as in the shared faults, but on a node of an element
                         // section. It is written out because the helper for it is local to
                         // Faults.
                         return CForeignCgnsFiles::WriteBox(path, Boundaries::Ranges, Format::Adf) &&
                                CHostileCgnsFiles::PatchAdfHeader(path, "/Base/Box/SideFaces/ElementRange",
                                                                  CHostileCgnsFiles::kAdfChildCount, "0000000Z");
                     },
                     range, range});
    // The CGNS library refuses each of these files as it opens it.
    const auto edited = [](const std::function<bool(const QString &)> &edit) -> Write {
        return [edit](const QString &path) {
            // Writes the conditions as point lists and leaves the format to WriteBox. The edits
            // that follow touch the zone and its sections, not its conditions.
            return CForeignCgnsFiles::WriteBox(path, Boundaries::PointLists) && edit(path);
        };
    };
    // The library: "Unrecognized Zone Type : Unstructurd".
    const QString type = QStringLiteral("the ZoneType of zone 'Box' in base 'Base' holds 'Unstructurd', which is "
                                        "neither Structured nor Unstructured");
    // The box is the only zone whose type is at fault here, and no other is left to read. The
    // second text therefore speaks of the whole file and gives the zone's fault as its reason.
    zones.push_back({"a ZoneType of a misspelt text", edited([](const QString &path) {
                         return CCgnsNodeEditor::WriteText(path, "/Base/Box/ZoneType", "Unstructurd");
                     }),
                     type, "no zone of the file is structured or unstructured: " + type});
    // The library: "Wrong number of dimension values for Zone_t Box".
    const QString size = QStringLiteral("the size of zone 'Box' in base 'Base' holds 2 x 3 values, not the 1 x 3 "
                                        "(vertices, cells and boundary vertices) of an unstructured zone");
    zones.push_back({"an unstructured zone of a structured size", edited([](const QString &path) {
                         // Six values fill the 2 x 3 shape, so the node is consistent in itself.
                         // It is wrong only for a zone whose ZoneType says unstructured, which
                         // needs 1 x 3.
                         return CCgnsNodeEditor::WriteIntegers(path, "/Base/Box", {2, 3}, {12, 2, 0, 1, 1, 1});
                     }),
                     size, size});
    // The library: "Datatype R8 not supported for element connectivity",
    // and so of C1.
    const QString cells = QStringLiteral("the ElementConnectivity of section 'Cells' holds %1, not the integers (I4 "
                                         "or I8) of element data");
    zones.push_back({"element data of reals", edited([](const QString &path) {
                         // Sixteen values, as many as the text in the next case has characters, so
                         // that the two cases differ in type and not in length.
                         return CCgnsNodeEditor::DeclareReals(path, "/Base/Box/Cells/ElementConnectivity", {16});
                     }),
                     cells.arg("reals (R8)")});
    // `arg` returns a filled copy and leaves the %1 in `cells`, which is why one pattern serves
    // both cases.
    zones.push_back({"element data of text", edited([](const QString &path) {
                         return CCgnsNodeEditor::WriteText(path, "/Base/Box/Cells/ElementConnectivity",
                                                           "abcdefghijklmnop");
                     }),
                     cells.arg("text (C1)")});
    return zones;
}

// The faults of the structured block: the shared ones, then three that turn on points of three
// indices and on the base's cell dimension.
std::vector<CDamagedCgnsZones::SDamaged> CHostileCgnsReasons::Blocks()
{
    // The patch reaches only the first of the three dimensions, so 4 x 3 x 2 becomes 0 x 3 x 2.
    // One zero is enough for the array to hold no values.
    std::vector<CDamagedCgnsZones::SDamaged> blocks = Faults(&WriteBlock, "0 x 3 x 2");
    const auto edited = [](const Write &edit) -> Write {
        // Always the form of ranges, as the first two edits below overwrite Wall's PointRange, a
        // node that the form of lists does not write.
        return [=](const QString &path) { return WriteBlock(path, Boundaries::Ranges, Format::Hdf5) && edit(path); };
    };
    const QString wall = QStringLiteral("CGNS boundary condition Wall of zone 'Box' in base 'Base' ");
    // The library gives the range of three points and the face indices as
    // they are stored, which no face is read from; it refuses the file of
    // CellDimension 0 ("Invalid value for base cell dimension (=0)").
    blocks.push_back({"a condition's PointRange of three points", edited([](const QString &path) {
                          // Three points of three indices: (1, 1, 1), (2, 1, 1) and (4, 1, 2). The
                          // first and last are the corners of the proper range, so a reader that
                          // took only the ends would not notice the point between them.
                          return CCgnsNodeEditor::WriteIntegers(path, kWall + "/PointRange", {3, 3},
                                                                {1, 1, 1, 2, 1, 1, 4, 1, 2});
                      }),
                      wall + "holds an unreadable PointRange of 3 points: a range holds its first and last point"});
    blocks.push_back({"face indices at FaceCenter of two face directions", edited([](const QString &path) {
                          // Both edits are needed. At FaceCenter a range tells its faces'
                          // direction by its extent, and from (1, 1, 1) to (1, 1, 1) that extent
                          // is one along i, j and k alike, which leaves the direction open.
                          return CCgnsNodeEditor::WriteText(path, kWall + "/GridLocation", "FaceCenter") &&
                                 CCgnsNodeEditor::WriteIntegers(path, kWall + "/PointRange", {3, 2},
                                                                {1, 1, 1, 1, 1, 1});
                      }),
                      wall + "at FaceCenter names faces (1, 1, 1) to (1, 1, 1), which may be faces of two "
                             "directions"});
    blocks.push_back(
        {"a base of CellDimension 0", edited([](const QString &path) {
             // Only the base changes; the conditions stay intact. The fault shows up when the
             // first of them, Ilo, is interpreted, so the text names Ilo and its sound range of 2
             // points instead of Wall.
             return CCgnsNodeEditor::WriteIntegers(path, "/Base", {2}, {0, 3});
         }),
         "CGNS boundary condition Ilo of zone 'Box' in base 'Base' holds an unreadable PointRange of 2 points: its "
         "base has the cell dimension 0, not 2 or 3"});
    return blocks;
}

std::vector<CDamagedCgnsZones::SDamaged> CHostileCgnsReasons::BlockReads()
{
    // The library: "Wrong number of dimension in DataArray CoordinateX",
    // "Invalid coordinates array dimension".
    const auto declared = [](const std::vector<qint64> &dims) -> Write {
        // `dims` refers to a temporary made from the braces at the call, which is gone by the time
        // the file is written. The copy in the capture keeps the values.
        return [dims](const QString &path) {
            return WriteBlock(path, Boundaries::Ranges, Format::Hdf5) &&
                   CCgnsNodeEditor::DeclareReals(path, kCoordinateX, dims);
        };
    };
    const QString x = QStringLiteral("the coordinates of zone 'Box' in base 'Base' cannot be read: CoordinateX of "
                                     "zone 'Box' in base 'Base' has the dimensions %1, not the 4 x 3 x 2 of its "
                                     "zone's vertices");
    // Both shapes hold the right number of values, 24 = 3 x 4 x 2 = 4 x 3 x 2, so a check of the
    // count would pass them. Only comparing dimension by dimension finds the fault.
    return {
        {"a block's coordinate of one dimension", declared({24}), x.arg("24")},
        {"a block's coordinate of its dimensions swapped", declared({3, 4, 2}), x.arg("3 x 4 x 2")},
    };
}

// Changes the label and leaves the node's name and text alone. A reader that goes by labels then
// finds no grid location on Wall, for which CGNS takes Vertex; one that goes by names would still
// find the node.
bool CHostileCgnsReasons::WriteRelabelledBlockLocation(const QString &path)
{
    return WriteBlock(path, Boundaries::Ranges, Format::Hdf5) &&
           CCgnsNodeEditor::RelabelNode(path, kWall + "/GridLocation", "UserDefinedData_t");
}

bool CHostileCgnsReasons::WriteHugePointList(const QString &path)
{
    // The form of lists is needed for the PointList to exist. The count is 2^31 = 2,147,483,648,
    // one more than a signed 32-bit integer holds, and comes to 8 GiB of 4-byte values. The shift
    // is done in 64 bits because it would overflow an int.
    return CForeignCgnsFiles::WriteBox(path, Boundaries::PointLists) &&
           CHostileCgnsFiles::DeclareData(path, kWall + "/PointList", H5T_NATIVE_INT32, qint64(1) << 31);
}

// The unstructured counterpart of WriteRelabelledBlockLocation: the same node of Wall gets the
// same label, but in the box, where a point is one index and not three.
bool CHostileCgnsReasons::WriteRelabelledLocation(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, Boundaries::Ranges) &&
           CCgnsNodeEditor::RelabelNode(path, kWall + "/GridLocation", "UserDefinedData_t");
}
