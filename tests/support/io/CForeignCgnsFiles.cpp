#include "support/io/CForeignCgnsFiles.h"

#include "foundation/geometry/CellTopology.h"
#include "support/io/CCgnsNodeEditor.h"
#include "support/io/CHostileCgnsFiles.h"
#include "support/io/CUnstructuredCgnsWriter.h"

#include <QDir>
#include <QFile>

namespace {

using Writer = CCgnsWriter;

qint64 Node(int i, int j, int k)
{
    return 1 + i + 3 * (j + 2 * k);
}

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

const std::vector<qint64> kIlo = {Node(0, 0, 0), Node(0, 1, 0), Node(0, 1, 1), Node(0, 0, 1)};
const std::vector<qint64> kIhi = {Node(2, 0, 0), Node(2, 0, 1), Node(2, 1, 1), Node(2, 1, 0)};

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
    for (size_t at = 0; at < nodes.size(); at += static_cast<size_t>(count)) {
        data.push_back(type);
        data.insert(data.end(), nodes.begin() + static_cast<std::ptrdiff_t>(at),
                    nodes.begin() + static_cast<std::ptrdiff_t>(at) + count);
    }
    return data;
}

// The BC node paths of the box.
const char *const kConditions[] = {"/Base/Box/ZoneBC/Ilo", "/Base/Box/ZoneBC/Ihi", "/Base/Box/ZoneBC/Wall"};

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
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

bool CutInHalf(const QString &path)
{
    QFile file(path);
    return file.resize(file.size() / 2);
}

} // namespace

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
        zone.boundaryConditions = {BC{"Ilo", 2, 2, {1, 4, 7, 10}, kInflow}, BC{"Ihi", 2, 2, {3, 6, 9, 12}, kOutflow},
                                   BC{"Wall", 2, 2, all, kWall}};
    } else if (lists) {
        zone.boundaryConditions = {BC{"Ilo", 2, 4, {3}, kInflow}, BC{"Ihi", 2, 4, {4}, kOutflow},
                                   BC{"Wall", 2, 4, {5, 6, 7, 8, 9, 10, 11, 12}, kWall}};
    } else {
        zone.boundaryConditions = {BC{"Ilo", 4, 4, {3, 3}, kInflow}, BC{"Ihi", 4, 4, {4, 4}, kOutflow},
                                   BC{"Wall", 4, 4, {5, 12}, kWall}};
    }
    return zone;
}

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
    const std::vector<qint64> cells = {6, 1, 3, 4, 5, 6, 11, 6, 2, 7, 8, 9, 10, -11};
    zone.sections = {Writer::SSection{"Faces", CgnsNgon, 11, faces}, Writer::SSection{"Cells", 23, 2, cells}};
    zone.cellCount = 2;
    return zone;
}

bool CForeignCgnsFiles::SetVersion(const QString &path, float version)
{
    return CCgnsNodeEditor::WriteFloats(path, "/CGNSLibraryVersion", {1}, {version});
}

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
    QString path = root;
    for (int n = 0; path.size() < length; ++n)
        path += QLatin1Char('/') + QString(199, QLatin1Char('a' + n % 26)) + QString::number(n % 10);
    return QDir().mkpath(path) ? path : QString();
}

std::vector<CForeignCgnsFiles::SReadable> CForeignCgnsFiles::Readable()
{
    using B = EBoundaries;
    using F = Writer::EFormat;
    const QStringList names = {"Ihi", "Ilo", "Wall"};
    const auto box = [](B boundaries, F format, float version) {
        return [=](const QString &path) { return WriteBox(path, boundaries, format, version); };
    };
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
        // Every face lies on the nodes of "Wall".
        {"vertex lists", box(B::VertexLists, F::Hdf5, 0), 12, 2, 4, names, {1, 1, 10}},
        {"library version 4.2", box(B::PointLists, F::Hdf5, 4.2f), 12, 2, 4, names, {1, 1, 8}},
        {"library version 4.4 in ADF", box(B::Ranges, F::Adf, 4.4f), 12, 2, 4, names, {1, 1, 8}},
        {"MIXED sections of 4.x", mixed(false, F::Hdf5), 12, 2, 4, names, {1, 1, 8}},
        {"MIXED sections of 3.x", mixed(true, F::Hdf5), 12, 2, 4, names, {1, 1, 8}},
        {"MIXED sections of 3.x in ADF", mixed(true, F::Adf), 12, 2, 4, names, {1, 1, 8}},
    };
}

std::vector<CForeignCgnsFiles::SRefused> CForeignCgnsFiles::Refused()
{
    const QString signature = QStringLiteral("not a CGNS file: it has neither the ADF nor the HDF5 signature");
    const auto cut = [](Writer::EFormat format) {
        return [=](const QString &path) {
            return WriteBox(path, EBoundaries::PointLists, format) && CutInHalf(path);
        };
    };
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
             return WriteZone(path, PolyhedralBox()) &&
                    CCgnsNodeEditor::WriteThreeXLayout(path, "/Base/Box/Faces") &&
                    CCgnsNodeEditor::WriteThreeXLayout(path, "/Base/Box/Cells");
         },
         QStringLiteral("element type NGON_n of section 'Faces' in zone 'Box' is not read")},
        {"an ADF zone whose child is the zone",
         [](const QString &path) {
             return WriteBox(path, EBoundaries::Ranges, Writer::EFormat::Adf) &&
                    CHostileCgnsFiles::PointAdfChild(path, "GridCoordinates", "Box");
         },
         QStringLiteral("node 'Box' is damaged: its nodes form a cycle")},
    };
}
