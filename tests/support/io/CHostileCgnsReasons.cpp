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

const QByteArray kWall = "/Base/Box/ZoneBC/Wall";
const QByteArray kCoordinateX = "/Base/Box/GridCoordinates/CoordinateX";

// The box of the boundary form and format written, then one edit made.
Write Edited(Boundaries boundaries, Format format, const Write &edit)
{
    return [=](const QString &path) { return CForeignCgnsFiles::WriteBox(path, boundaries, format) && edit(path); };
}

Write EditedHdf5(const Write &edit)
{
    return Edited(Boundaries::Ranges, Format::Hdf5, edit);
}

// The ADF box with the node's header written over from byte `at`.
Write PatchedAdf(Boundaries boundaries, const QByteArray &node, int at, const QByteArray &bytes)
{
    return Edited(boundaries, Format::Adf, [=](const QString &path) {
        return CHostileCgnsFiles::PatchAdfHeader(path, node, at, bytes);
    });
}

// A header whose number of children is no hexadecimal number: the library
// reads none of it.
Write DamagedAdfHeader(Boundaries boundaries, const QByteArray &node)
{
    return PatchedAdf(boundaries, node, CHostileCgnsFiles::kAdfChildCount, "0000000Z");
}

QString Beside(const QString &path, const QString &name)
{
    return QFileInfo(path).absolutePath() + '/' + name;
}

} // namespace

std::vector<CDamagedCgnsZones::SDamaged> CHostileCgnsReasons::Zones()
{
    const QString box = QStringLiteral(" of zone 'Box' in base 'Base' ");
    const QString location = "GridLocation of boundary condition 'Wall'" + box;
    const QString pointList = "PointList of boundary condition 'Wall'" + box;
    const QString header = QStringLiteral("is damaged: its node header cannot be read (ADF  5: String is not an "
                                          "ASCII-HEX string.)");
    const QString x = QStringLiteral("CoordinateX of zone 'Box' in base 'Base' ");
    const QString filter = QStringLiteral("CoordinateY of zone 'Box' in base 'Base' is compressed with the filter "
                                          "'morva \\x1B[31msqueeze\\x07' (number 32111), which the program does not "
                                          "read");
    const auto gridLocation = [](const std::function<bool(const QString &, const QByteArray &)> &edit) {
        return EditedHdf5([=](const QString &path) { return edit(path, kWall + "/GridLocation"); });
    };
    return {
        {"a condition's GridLocation of no data", gridLocation(&CCgnsNodeEditor::ClearData),
         location + "holds no data, not the text of a grid location"},
        {"a condition's GridLocation of the text FaceCentre",
         gridLocation([](const QString &path, const QByteArray &n) {
             return CCgnsNodeEditor::WriteText(path, n, "FaceCentre");
         }),
         location + "holds the text 'FaceCentre', which names no CGNS grid location"},
        {"a condition's GridLocation of integers", gridLocation([](const QString &path, const QByteArray &n) {
             return CCgnsNodeEditor::WriteIntegers(path, n, {3}, {1, 2, 3});
         }),
         location + "holds integers (I4), not the text of a grid location"},
        {"a condition's GridLocation of an empty text", gridLocation([](const QString &path, const QByteArray &n) {
             return CCgnsNodeEditor::WriteText(path, n, "    ");
         }),
         location + "holds an empty text, which names no grid location"},
        {"an ADF condition's GridLocation whose node header is damaged",
         DamagedAdfHeader(Boundaries::Ranges, kWall + "/GridLocation"), location + header},
        {"an ADF condition whose node header is damaged", DamagedAdfHeader(Boundaries::Ranges, kWall),
         "Wall of zone 'Box' in base 'Base' " + header},
        {"an ADF condition of a list whose GridLocation's node header is damaged",
         DamagedAdfHeader(Boundaries::PointLists, "/Base/Box/ZoneBC/Ilo/GridLocation"),
         "GridLocation of boundary condition 'Ilo'" + box + header},
        // Chunks of four of its eight points, of one dimension.
        {"a condition's PointList packed by n-bit",
         Edited(Boundaries::PointLists, Format::Hdf5,
                [](const QString &path) {
                    return CCgnsNodeEditor::WriteIntegers(path, kWall + "/PointList", {8},
                                                          {5, 6, 7, 8, 9, 10, 11, 12}) &&
                           CHostileCgnsStorage::StorePacked(path, kWall + "/PointList");
                }),
         pointList + "is compressed with the filter 'nbit' (number 5), which the program does not read"},
        {"a condition's PointList in external storage of a FIFO",
         Edited(Boundaries::PointLists, Format::Hdf5,
                [](const QString &path) {
                    return CHostileCgnsFiles::MakeFifo(Beside(path, "points.bin")) &&
                           CHostileCgnsStorage::StoreExternally(path, kWall + "/PointList", "points.bin");
                }),
         pointList + "is stored in another file (HDF5 external storage), which the program does not read"},
        {"a condition's PointRange in a virtual data set of itself", EditedHdf5([](const QString &path) {
             return CHostileCgnsStorage::StoreAsVirtualOfItself(path, kWall + "/PointRange");
         }),
         "PointRange of boundary condition 'Wall'" + box +
             "is stored in other datasets or files (an HDF5 virtual dataset), which the program does not read"},
        // The library would read its bytes as 4-byte integers: 4 points of
        // two halves each for the 8 stored.
        {"a condition's PointList of 16-bit integers",
         Edited(Boundaries::PointLists, Format::Hdf5,
                [](const QString &path) {
                    return CHostileCgnsStorage::StoreAs(path, kWall + "/PointList", H5T_STD_I16LE);
                }),
         pointList + "is damaged: its data of type I4 is stored as 2-byte integers, not as the 4-byte values of I4"},
        {"an ADF condition's PointList whose node header is damaged",
         DamagedAdfHeader(Boundaries::PointLists, kWall + "/PointList"), pointList + header},
        {"an ADF section's ElementRange whose node header is damaged",
         DamagedAdfHeader(Boundaries::Ranges, "/Base/Box/SideFaces/ElementRange"),
         "ElementRange of section 'SideFaces'" + box + header, "ElementRange of section 'SideFaces'" + box + header},
        {"ADF coordinates of the dimension FFFFFFFF",
         PatchedAdf(Boundaries::Ranges, kCoordinateX, CHostileCgnsFiles::kAdfFirstDimension, "FFFFFFFF"),
         x + "is damaged: its dimensions cannot be read (ADF 64: Dimensions exceed that for a 32-bit integer.)",
         x + "is damaged: its dimensions cannot be read (ADF 64: Dimensions exceed that for a 32-bit integer.)"},
        {"ADF coordinates of the dimension 0",
         PatchedAdf(Boundaries::Ranges, kCoordinateX, CHostileCgnsFiles::kAdfFirstDimension, "00000000"),
         x + "has the dimensions 0, which hold no values", x + "has the dimensions 0, which hold no values"},
        {"ADF coordinates of a dimension that is not hexadecimal",
         PatchedAdf(Boundaries::Ranges, kCoordinateX, CHostileCgnsFiles::kAdfFirstDimension, "0000000G"),
         x + header, x + header},
        {"coordinates compressed by a filter whose name holds ESC and BEL", EditedHdf5([](const QString &path) {
             return CCgnsNodeEditor::StoreCompressed(path, "/Base/Box/GridCoordinates/CoordinateY",
                                                     CCgnsNodeEditor::EFilter::ControlNamed);
         }),
         filter, filter},
    };
}

bool CHostileCgnsReasons::WriteHugePointList(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, Boundaries::PointLists) &&
           CHostileCgnsFiles::DeclareData(path, kWall + "/PointList", H5T_NATIVE_INT32, qint64(1) << 31);
}

bool CHostileCgnsReasons::WriteRelabelledLocation(const QString &path)
{
    return CForeignCgnsFiles::WriteBox(path, Boundaries::Ranges) &&
           CCgnsNodeEditor::RelabelNode(path, kWall + "/GridLocation", "UserDefinedData_t");
}
