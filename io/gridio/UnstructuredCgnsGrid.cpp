/*
 * Loads one unstructured zone of a CGNS file into a grid storage. The entry point opens the file
 * and hands it to a reader object, which takes the zone in a fixed order: kind and size,
 * coordinates, section list, cells, boundaries. The vertex count found first bounds the node
 * numbers checked later, and the section list decides which sections become cells and which become
 * boundaries. Cells point into one index array allocated through the storage, while boundary faces
 * are copied out of a scratch buffer. The first step that fails ends the load with its state.
 */
#include "io/gridio/UnstructuredCgnsGrid.h"

#include "data/grid/CGridCGNS.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/CDebugLog.h"
#include "foundation/CellTopology.h"
#include "io/CCgnsFile.h"

#include <array>
#include <limits>
#include <map>

namespace {

constexpr int kBase = 1;

bool IsVolumeType(int type)
{
    return type == CgnsTetra4 || type == CgnsPyra5 || type == CgnsPenta6 || type == CgnsHexa8;
}

// Node counts per element type code, asked of the library once per code.
class CNodesPerElement
{
public:
    bool Get(qint64 type, int &count)
    {
        // Codes outside the table go to the library on each call. One too large for an int is
        // refused first, because the cast could turn it into some other, valid code.
        if (type < 0 || type >= static_cast<qint64>(m_counts.size()))
            return type <= std::numeric_limits<int>::max() && CCgnsFile::NodesPerElement(static_cast<int>(type), count);
        int &known = m_counts[static_cast<size_t>(type)];
        // `known` refers to the table entry itself, so the count, or kNone after a failure, is
        // kept for the next element of this type.
        if (known == kUnknown && !CCgnsFile::NodesPerElement(static_cast<int>(type), known))
            known = kNone;
        count = known;
        return known > 0;
    }

private:
    static constexpr int kUnknown = -1;
    static constexpr int kNone = 0;
    std::array<int, 64> m_counts = MakeUnknown();

    static std::array<int, 64> MakeUnknown()
    {
        std::array<int, 64> counts{};
        counts.fill(kUnknown);
        return counts;
    }
};

// Reads one zone into the storage; every step logs its own failure.
class CZoneReader
{
public:
    CZoneReader(CCgnsFile &file, CGridCGNS &grid, int zone) : m_file(file), m_grid(grid), m_zone(zone) {}

    qint32 Read();

private:
    qint32 Fail(const QString &message, qint32 state = LoadStateFailed)
    {
        DebugLog(message, 0, false, false);
        return state;
    }
    QString Where() const { return QStringLiteral("zone %1 of %2").arg(m_zone).arg(m_grid.GetFileName()); }
    qint32 ReadCoordinates();
    qint32 ReadCells(const std::vector<int> &sections);
    qint32 ReadBoundaries(const std::vector<int> &sections);
    // Calls visit(type, nodes, count) for each of the section's elements in
    // its connectivity; false when the data does not hold exactly those
    // elements or names a type without a node count.
    template <typename Visit>
    bool ForEachElement(const CCgnsFile::SSection &section, qint64 *data, qint64 size, Visit visit);
    // Node numbers 1 .. vertices become 0-based; false for any other.
    bool ToZeroBased(qint64 *nodes, int count);

    CCgnsFile &m_file;
    CGridCGNS &m_grid;
    int m_zone;
    // Set by Read() before the other steps run. It sizes the coordinate arrays and is the highest
    // node number ToZeroBased accepts.
    qint64 m_nVertices = 0;
    // In file order from 0, whereas CGNS counts from 1: entry s is section s + 1 in calls to the
    // file.
    std::vector<CCgnsFile::SSection> m_sections;
    CNodesPerElement m_nodesPerElement;
};

qint32 CZoneReader::Read()
{
    CCgnsFile::ZoneKind_e kind = CCgnsFile::ZoneKindOther;
    CCgnsFile::SZoneSize size;
    if (!m_file.ZoneKind(kBase, m_zone, kind) || !m_file.ZoneSize(kBase, m_zone, size))
        return Fail(QStringLiteral("failed to read zones: %1 %2").arg(Where(), CCgnsFile::LastError()));
    if (kind != CCgnsFile::ZoneKindUnstructured || size.sizes.empty() || size.sizes[0] < 0)
        return Fail(QStringLiteral("Not an unstructured zone: %1").arg(Where()));
    m_nVertices = size.sizes[0];

    const qint32 coordinates = ReadCoordinates();
    if (coordinates != LoadStateLoaded)
        return coordinates;

    int sectionCount = 0;
    if (!m_file.SectionCount(kBase, m_zone, sectionCount))
        return Fail(QStringLiteral("failed to read the sections of %1: %2").arg(Where(), CCgnsFile::LastError()));
    bool mixed = false;
    for (int s = 1; s <= sectionCount; ++s) {
        CCgnsFile::SSection section;
        // An empty section is allowed: first 11 and last 10 give 10 - 11 + 1 = 0 elements. A last
        // of 9 would give a negative count and is refused.
        if (!m_file.Section(kBase, m_zone, s, section) || section.last < section.first - 1)
            return Fail(QStringLiteral("failed to read section %1 of %2: %3")
                            .arg(s)
                            .arg(Where(), CCgnsFile::LastError()));
        mixed = mixed || section.elementType == CgnsMixed;
        m_sections.push_back(section);
    }

    // Mixed-element zones keep their cells in the last section and one
    // boundary in each earlier section; typed zones their cells in the
    // volume sections.
    std::vector<int> cellSections;
    std::vector<int> boundarySections;
    // This needs a second loop, since a MIXED section anywhere changes the role of the ones before
    // it. Of three sections with one MIXED, indexes 0 and 1 become boundaries and 2 the cells. Of
    // typed triangles, tetrahedra and hexahedra, 1 and 2 become cells, and the triangles are left
    // out.
    for (int s = 0; s < sectionCount; ++s) {
        if (mixed && s + 1 < sectionCount)
            boundarySections.push_back(s);
        else if (mixed || IsVolumeType(m_sections[static_cast<size_t>(s)].elementType))
            cellSections.push_back(s);
    }
    // Clearing comes before ReadCells, which allocates a new index array, and before
    // ReadBoundaries, which appends: names and faces of an earlier load would otherwise stay in
    // front of the new ones.
    m_grid.ClearIndexArrays();
    m_grid.GetBoundaryNames(0).clear();
    m_grid.GetBoundaryFaces(0).clear();
    const qint32 cells = ReadCells(cellSections);
    if (cells != LoadStateLoaded)
        return cells;
    return ReadBoundaries(boundarySections);
}

qint32 CZoneReader::ReadCoordinates()
{
    int coordinates = 0;
    if (!m_file.CoordinateCount(kBase, m_zone, coordinates) || coordinates < 3)
        return Fail(QStringLiteral("Fewer than three coordinates in %1").arg(Where()), LoadStateUnsupported);
    if (!m_grid.AllocateNodes(m_nVertices)) {
        DebugLog(QStringLiteral("failed to assign memory of %1").arg(m_nVertices), 2, false, false);
        return LoadStateOutOfMemory;
    }
    m_grid.SetNodeDims(IVector3D{m_nVertices, 1, 1});
    const char *names[3] = {"CoordinateX", "CoordinateY", "CoordinateZ"};
    for (int axis = 0; axis < 3; ++axis) {
        // Coordinates are found by name, so a zone that has three under other names, such as
        // cylindrical ones, passes the count check above and fails here.
        if (!m_file.ReadCoordinate(kBase, m_zone, names[axis], m_nVertices, m_grid.GetCoordinateArray(axis)))
            return Fail(QStringLiteral("failed to read coordinates of vertices from CGNS file: %1")
                            .arg(CCgnsFile::LastError()));
    }
    return LoadStateLoaded;
}

// Walks the connectivity as one flat run of numbers. In a MIXED section each element is its type
// code followed by its nodes, so a tetrahedron and a hexahedron take 1 + 4 + 1 + 8 = 14 entries.
// In a typed section only the nodes are stored, 12 entries for the same nodes.
template <typename Visit>
bool CZoneReader::ForEachElement(const CCgnsFile::SSection &section, qint64 *data, qint64 size, Visit visit)
{
    const qint64 elements = section.last - section.first + 1;
    qint64 at = 0;
    for (qint64 e = 0; e < elements; ++e) {
        qint64 type = section.elementType;
        if (type == CgnsMixed) {
            if (at >= size)
                return false;
            type = data[at++];
        }
        int count = 0;
        // Comparing the count with what is left keeps `visit` from being given nodes beyond the
        // end of the data.
        if (!m_nodesPerElement.Get(type, count) || count > size - at)
            return false;
        if (!visit(static_cast<int>(type), data + at, count))
            return false;
        at += count;
    }
    // Entries left over mean that the element range and the data disagree, which fails the section
    // just as too few entries do.
    return at == size;
}

// Converts in place. With 100 vertices, 1 becomes 0 and 100 becomes 99, while 0 and 101 are
// refused. After a refusal the nodes before the bad one are already converted, so the array must
// not be passed in again.
bool CZoneReader::ToZeroBased(qint64 *nodes, int count)
{
    for (int n = 0; n < count; ++n) {
        if (nodes[n] < 1 || nodes[n] > m_nVertices) {
            DebugLog(QStringLiteral("CGNS element node %1 lies outside the %2 vertices of %3")
                         .arg(nodes[n])
                         .arg(m_nVertices)
                         .arg(Where()),
                     0, false, false);
            return false;
        }
        nodes[n] -= 1;
    }
    return true;
}

// Works in two passes: the first adds up the sizes of the sections, the second reads them. The
// index array is thus allocated once at full size and does not move while cells hold pointers into
// it.
qint32 CZoneReader::ReadCells(const std::vector<int> &sections)
{
    qint64 cellCount = 0;
    qint64 dataSize = 0;
    std::vector<qint64> sizes;
    for (const int s : sections) {
        qint64 size = 0;
        if (!m_file.ElementDataSize(kBase, m_zone, s + 1, size) || size < 0)
            return Fail(QStringLiteral("failed to read section %1 of %2: %3")
                            .arg(s + 1)
                            .arg(Where(), CCgnsFile::LastError()));
        sizes.push_back(size);
        dataSize += size;
        cellCount += m_sections[static_cast<size_t>(s)].last - m_sections[static_cast<size_t>(s)].first + 1;
    }
    if (!m_grid.AllocateElementTable(cellCount)) {
        DebugLog(QStringLiteral("failed to assign memory of %1 cells").arg(cellCount), 2, false, false);
        return LoadStateOutOfMemory;
    }
    // A zone without cell data asks for no array, so a null pointer counts as out of memory only
    // when there was something to allocate.
    qint64 *data = dataSize > 0 ? m_grid.AllocateIndexArray(dataSize) : nullptr;
    if (dataSize > 0 && !data) {
        DebugLog(QStringLiteral("failed to assign memory of %1 cells").arg(cellCount), 2, false, false);
        return LoadStateOutOfMemory;
    }

    SCgnsCell *cells = m_grid.GetElementTable();
    qint64 cell = 0;
    for (size_t n = 0; n < sections.size(); ++n) {
        const CCgnsFile::SSection &section = m_sections[static_cast<size_t>(sections[n])];
        if (!m_file.ReadElements(kBase, m_zone, sections[n] + 1, data, sizes[n]))
            return Fail(QStringLiteral("failed to read the elements of section %1 of %2: %3")
                            .arg(section.name, Where(), CCgnsFile::LastError()));
        // The walk visits no more elements than the section's range holds, the same number the
        // first pass added to cellCount, so `cell` stays within the table.
        const bool walked = ForEachElement(section, data, sizes[n], [&](int type, qint64 *nodes, int count) {
            if (!ToZeroBased(nodes, count))
                return false;
            // The cell keeps a pointer to its nodes, not a copy, so the index array must live as
            // long as the table. In MIXED sections the type codes stay in the array between the
            // cells' nodes.
            cells[cell++] = SCgnsCell{nodes, count, type, 0};
            return true;
        });
        if (!walked)
            return Fail(QStringLiteral("Unreadable elements in section %1 of %2").arg(section.name, Where()));
        // Sections lie one behind the other in the array: with sizes 40 and 80 the second begins
        // at entry 40.
        data += sizes[n];
    }
    m_grid.SetCellCount(cell);
    return LoadStateLoaded;
}

qint32 CZoneReader::ReadBoundaries(const std::vector<int> &sections)
{
    // Keyed by section name, which puts the boundaries in name order and joins sections of the
    // same name into one boundary.
    std::map<QString, GridBoundaryFaces> boundaries;
    std::vector<qint64> data;
    for (const int s : sections) {
        const CCgnsFile::SSection &section = m_sections[static_cast<size_t>(s)];
        // The entry is made before the elements are read, so a section without elements still
        // yields a boundary, with no faces.
        GridBoundaryFaces &faces = boundaries[section.name];
        qint64 size = 0;
        if (!m_file.ElementDataSize(kBase, m_zone, s + 1, size) || size < 0)
            return Fail(QStringLiteral("failed to read section %1 of %2: %3")
                            .arg(section.name, Where(), CCgnsFile::LastError()));
        data.assign(static_cast<size_t>(size), 0);
        if (!m_file.ReadElements(kBase, m_zone, s + 1, data.data(), size))
            return Fail(QStringLiteral("failed to read the elements of section %1 of %2: %3")
                            .arg(section.name, Where(), CCgnsFile::LastError()));
        const bool walked = ForEachElement(section, data.data(), size, [&](int, qint64 *nodes, int count) {
            if (!ToZeroBased(nodes, count))
                return false;
            // The face needs its own copy of the nodes, because the next section overwrites the
            // buffer.
            faces.emplace_back(nodes, nodes + count);
            return true;
        });
        if (!walked)
            return Fail(QStringLiteral("Unreadable elements in section %1 of %2").arg(section.name, Where()));
    }
    QStringList &names = m_grid.GetBoundaryNames(0);
    std::vector<GridBoundaryFaces> &faces = m_grid.GetBoundaryFaces(0);
    // The storage gets the boundaries only after all sections were read. Name and faces are
    // appended together, so entry i of one list belongs to entry i of the other.
    for (auto &boundary : boundaries) {
        names.append(boundary.first);
        faces.push_back(std::move(boundary.second));
    }
    return LoadStateLoaded;
}

} // namespace

qint32 LoadUnstructuredCgnsGrid(CGridIO &, CGridCGNS &grid)
{
    const QString path = grid.GetFileName();
    const qint64 block = grid.GetBlockIndex();
    // A block index beyond the int range becomes the largest int, because a plain cast could wrap
    // it round to the number of another zone.
    const int zone = block > 0 ? static_cast<int>(std::min<qint64>(block, std::numeric_limits<int>::max())) : 1;
    CCgnsFile file;
    if (!file.Open(path)) {
        DebugLog(QStringLiteral("Failed to open for reading file: %1").arg(path), 0, false, false);
        return LoadStateFailed;
    }
    CZoneReader reader(file, grid, zone);
    const qint32 state = reader.Read();
    // The file is closed whatever the read gave, and a failed close is only logged: the state of
    // the read stands.
    if (!file.Close())
        DebugLog(QStringLiteral("failed to close CGNS file: %1").arg(CCgnsFile::LastError()), 2, false, false);
    return state;
}
