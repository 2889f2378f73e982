#include "io/cgns/unstructured/UnstructuredCgnsGrid.h"

#include "data/gradients/ParallelChunks.h"
#include "data/grid/CGridCGNS.h"
#include "data/memory/CMemoryBudget.h"
#include "data/memory/IMemoryItem.h"
#include "foundation/CDebugLog.h"
#include "foundation/SFileStamp.h"
#include "foundation/geometry/CellTopology.h"
#include "io/cgns/boundaries/CCgnsBoundaryClaims.h"
#include "io/cgns/zones/CCgnsReadRefusal.h"
#include "io/cgns/file/CCgnsFile.h"
#include "io/cgns/file/CCgnsOpenScope.h"
#include "io/cgns/zones/CNodesPerElement.h"
#include "io/cgns/unstructured/CSharedChunks.h"
#include "io/cgns/runs/CStoredRunReader.h"
#include "io/cgns/runs/CgnsStoredRuns.h"
#include "io/cgns/zones/CgnsMetadataCache.h"
#include "io/cgns/zones/CgnsReadSteps.h"
#include "io/cgns/zones/CgnsSectionRoles.h"
#include "io/cgns/zones/CgnsZoneNumbers.h"
#include "io/cgns/zones/CgnsZoneQueries.h"
#include "io/cgns/unstructured/MapPagesInBackground.h"
#include "io/detection/CGridFileCaches.h"
#include "io/solver_output/CgnsResultSeries.h"

#include <QDebug>

#include <algorithm>
#include <array>
#include <iostream>
#include <limits>
#include <map>
#include <memory>
#include <new>
#include <optional>

namespace {

constexpr int kBase = 1;
// Cells a chunk of the cell table's filling holds.
constexpr qint64 kMinimumCellChunk = 1 << 15;

bool IsPolyhedralType(qint64 type)
{
    return type == CgnsNgon || type == CgnsNface;
}

void ReportPolyhedral()
{
    std::cout << "Polyhedral elements (NGON/NFACE) are unsupported CGNS elements types" << std::endl;
}

// A refusal of the read, logged at level 2.
void LogDetail(const QString &message)
{
    DebugLog(message, 2, false, false);
    CCgnsReadRefusal::Note(message);
}

// A refusal of the read, logged at level 0.
void LogRefusal(const QString &message)
{
    DebugLog(message, 0, false, false);
    CCgnsReadRefusal::Note(message);
}

qint32 FailedPolygons()
{
    qDebug().noquote() << "Failure on reading polygons";
    const QString error = CCgnsFile::LastError();
    CCgnsReadRefusal::Note(error.isEmpty() ? QStringLiteral("the element data of a section cannot be read")
                                           : QStringLiteral("the element data of a section cannot be read: %1").arg(error));
    return LoadStateFailed;
}

// The boundaries found so far and the next cell, shared by the files of a
// series so that a boundary met in several files gathers all its faces.
struct SSeriesState
{
    // A run of consecutive faces of one boundary from one section.
    struct SRun
    {
        const GridBoundaryFaces *boundary = nullptr;
        qint64 first = 0;
        qint64 count = 0;
    };
    std::map<QString, GridBoundaryFaces> boundaries;
    // Where each section's faces went, by section name.
    std::map<QString, std::vector<SRun>> sections;
    qint64 cellIndex = 0;
};

// Logs what the file's boundary conditions leave to the section names.
void LogClaims(const CCgnsBoundaryClaims &claims, const QString &path)
{
    const QStringList &overlap = claims.Overlap();
    for (int pair = 0; pair + 1 < overlap.size(); pair += 2)
        DebugLog(QStringLiteral("Boundary conditions %1 and %2 of %3 name the same faces; %1 keeps them")
                     .arg(overlap.at(pair), overlap.at(pair + 1), path),
                 2, false, false);
    if (const QStringList faceless = claims.Faceless(); !faceless.isEmpty())
        DebugLog(QStringLiteral("Boundary conditions of %1 that name no face are left out: %2")
                     .arg(path, faceless.join(QStringLiteral(", "))),
                 2, false, false);
}

// Starts on `filling` the setting of `count` cells of the type from `cells`
// on, each pointing to its first `corners` of `stride` node indexes, one
// element after another from `data` on, of a file whose nodes start at
// `offset`.
void FillCells(CSharedChunks &filling, SCgnsCell *cells, qint64 count, qint64 *data, int stride, int corners,
               int type, qint64 offset)
{
    filling.Start(SplitIntoChunks(count, std::numeric_limits<int>::max(), kMinimumCellChunk),
                  [=](qint64 first, qint64 end) {
                      for (qint64 e = first; e < end; ++e)
                          cells[e] = SCgnsCell{data + e * stride, corners, type, offset};
                  });
}

// What is made ready for a single file before it opens: its index array
// and the reads, started then, of the plain runs an earlier read found,
// with its cells when that read found the one section's type.
struct SPreparedRead
{
    qint64 *indexes = nullptr;
    CStoredRunReader *early = nullptr;
    // CoordinateX, Y and Z, then the connectivity.
    CCgnsFile::SStoredRun runs[4];
    CSharedChunks *cells = nullptr;
    // The type the cells were set up with, -1 for none; then the type of
    // the section whose run was found.
    qint32 cellType = -1;
    qint32 foundCellType = -1;
};

// Reads the cells and boundaries of the zone of one file of a series.
class CZoneFileReader
{
public:
    CZoneFileReader(const CCgnsFile &file, CGridCGNS &grid, const QString &path, const CCgnsFile::SZoneRef &zone,
                    qint64 vertices, qint64 nodeOffset, SSeriesState &state, CMemoryBudget &budget)
        : m_file(file), m_grid(grid), m_path(path), m_nBase(zone.base), m_zone(zone.zone), m_nVertices(vertices),
          m_nNodeOffset(nodeOffset), m_state(state), m_budget(budget),
          m_where(QStringLiteral("%1 of %2").arg(file.ZonePlace(zone.base, zone.zone), path))
    {}

    // An index array of the grid, allocated and charged to the budget
    // beforehand, that the read takes when it needs one of exactly `size`
    // entries; `run` is that of CCgnsFile::ReadNodeIndexes for a section
    // that fills it alone.
    void Prepare(SPreparedRead &prepared, qint64 size)
    {
        m_pPrepared = prepared.indexes;
        m_nPrepared = size;
        m_pPreparedRead = &prepared;
    }

    // The zone's cells and its boundaries: each face goes to the boundary
    // condition that keeps it, else to the boundary of its section's name.
    qint32 Read();

private:
    // The zone by its name and base's, and the file.
    const QString &Where() const { return m_where; }
    qint32 ReadSections();
    // The faces of a typed face section.
    qint32 ReadFaceSection(size_t section);
    // The boundary that face `index` of the section, of these 1-based
    // nodes, goes to.
    GridBoundaryFaces &BoundaryOf(size_t section, qint64 index, const qint64 *nodes, int count);
    // Adds face `index` of the section, of the type, to the boundary that
    // keeps it, noting where the section's face went.
    bool AddSectionFace(size_t section, qint64 index, int type, qint64 *nodes, int count);

    // The cells of the volume and MIXED sections in section order, with
    // the faces of the MIXED ones.
    qint32 ReadCells();
    // Reads MIXED section `index` into `data` of `size` entries and takes its
    // cells and faces.
    qint32 ReadMixedSection(int index, qint64 *data, qint64 size);
    // Walks the section's connectivity, calling visit(index, type, nodes,
    // count) per element; false (logged) when the data does not hold exactly the
    // section's elements or names a type without a node count, or when
    // visit refuses.
    template <typename Visit>
    bool Walk(const CCgnsFile::SSection &section, qint64 elements, qint64 *data, qint64 size, Visit visit);
    // Node numbers 1 .. vertices become 0-based; false (logged) for others.
    bool ToZeroBased(qint64 *nodes, qint64 count);
    // Whether the 0-based indexes lie in the zone; false (logged as
    // ToZeroBased) when one does not.
    bool InZone(const qint64 *nodes, qint64 count) const;
    bool AddFace(GridBoundaryFaces &faces, qint64 *nodes, int count);
    // The corner count of a face of the type with `nodes` nodes.
    int FaceCorners(int type, int nodes)
    {
        int linear = type;
        int corners = nodes;
        CgnsLinearElement(type, linear, corners);
        NoteCorners(type, nodes, corners);
        return corners;
    }
    // Takes element `index` of the section, of the type, as the linear cell
    // of its corners.
    bool AddCell(size_t section, qint64 index, int type, qint64 *nodes, int count);
    // Starts on `filling` the next cells, of the elements of a section of
    // one type with `nodes` nodes each, which are stored (or being read)
    // one after another in `data` as 0-based indexes; the cells only point
    // there, so the nodes may arrive meanwhile. Returns how many the table
    // has room for.
    qint64 StartCells(CSharedChunks &filling, int type, qint64 *data, qint64 elements, int nodes);
    // Notes once per file that higher-order elements were read by their
    // corners.
    void NoteCorners(int type, int nodes, int corners);
    // Once the nodes are read, of which `inZone` tells whether all lie in
    // the zone, the started cells are taken as AddCell takes each in turn.
    bool FinishCells(CSharedChunks &filling, const qint64 *data, qint64 fitting, qint64 elements, int nodes,
                     bool inZone);
    bool CellOverflow() const;
    // An index array of `size` entries: the prepared one when it has as
    // many, else a new one charged to the budget; null when that fails.
    qint64 *IndexArray(qint64 size);

    const CCgnsFile &m_file;
    CGridCGNS &m_grid;
    QString m_path;
    int m_nBase;
    int m_zone;
    qint64 m_nVertices;
    qint64 m_nNodeOffset;
    SSeriesState &m_state;
    CMemoryBudget &m_budget;
    QString m_where;
    std::vector<CCgnsFile::SSection> m_sections;
    CNodesPerElement m_nodesPerElement;
    qint64 *m_pPrepared = nullptr;
    qint64 m_nPrepared = 0;
    SPreparedRead *m_pPreparedRead = nullptr;
    CCgnsBoundaryClaims m_claims{m_sections, m_budget};
    // The boundary of each condition and of each section, once met.
    std::vector<GridBoundaryFaces *> m_conditionFaces;
    std::vector<GridBoundaryFaces *> m_sectionFaces;
    // The runs of each section, once it gave a face.
    std::vector<std::vector<SSeriesState::SRun> *> m_sectionRuns;
    bool m_bCornersNoted = false;
};

qint64 *CZoneFileReader::IndexArray(qint64 size)
{
    if (m_pPrepared != nullptr && m_nPrepared == size) {
        qint64 *prepared = m_pPrepared;
        m_pPrepared = nullptr;
        return prepared;
    }
    qint64 *indexes = m_budget.Fits(size, sizeof(qint64)) ? m_grid.AllocateIndexArray(size) : nullptr;
    if (indexes != nullptr)
        m_budget.Take(size, sizeof(qint64));
    return indexes;
}

template <typename Visit>
bool CZoneFileReader::Walk(const CCgnsFile::SSection &section, qint64 elements, qint64 *data, qint64 size, Visit visit)
{
    qint64 at = 0;
    for (qint64 e = 0; e < elements; ++e) {
        qint64 type = section.elementType;
        if (type == CgnsMixed && at < size)
            type = data[at++];
        int count = 0;
        if (IsPolyhedralType(type))
            ReportPolyhedral();
        if (!m_nodesPerElement.Get(type, count) || count > size - at) {
            LogRefusal(QStringLiteral("Unreadable elements in section %1 of %2").arg(section.name, Where()));
            return false;
        }
        if (!visit(e, static_cast<int>(type), data + at, count))
            return false;
        at += count;
    }
    if (at != size) {
        LogRefusal(QStringLiteral("Unreadable elements in section %1 of %2").arg(section.name, Where()));
        return false;
    }
    return true;
}

bool CZoneFileReader::ToZeroBased(qint64 *nodes, qint64 count)
{
    // One branch-free pass; the first node outside is found again only
    // for the message.
    const auto vertices = static_cast<quint64>(m_nVertices);
    bool outside = false;
    for (qint64 n = 0; n < count; ++n) {
        const qint64 node = nodes[n] - 1;
        nodes[n] = node;
        outside |= static_cast<quint64>(node) >= vertices;
    }
    return !outside || InZone(nodes, count);
}

bool CZoneFileReader::InZone(const qint64 *nodes, qint64 count) const
{
    const auto vertices = static_cast<quint64>(m_nVertices);
    const qint64 *bad =
        std::find_if(nodes, nodes + count, [vertices](qint64 node) { return static_cast<quint64>(node) >= vertices; });
    if (bad == nodes + count)
        return true;
    LogRefusal(QStringLiteral("CGNS element node %1 lies outside the %2 vertices of %3")
                   .arg(*bad + 1)
                   .arg(m_nVertices)
                   .arg(Where()));
    return false;
}

bool CZoneFileReader::AddFace(GridBoundaryFaces &faces, qint64 *nodes, int count)
{
    if (!ToZeroBased(nodes, count))
        return false;
    faces.emplace_back(nodes, nodes + count);
    for (qint64 &node : faces.back())
        node += m_nNodeOffset;
    return true;
}

bool CZoneFileReader::CellOverflow() const
{
    LogDetail(QStringLiteral("CGNS cell overflow: cell %1 exceeds the %2 cells allocated")
                  .arg(m_state.cellIndex)
                  .arg(m_grid.GetCellCount()));
    return false;
}

bool CZoneFileReader::AddCell(size_t section, qint64 index, int type, qint64 *nodes, int count)
{
    if (m_state.cellIndex >= m_grid.GetCellCount())
        return CellOverflow();
    if (const int claim = m_claims.ElementClaim(section, index); claim >= 0) {
        m_claims.RefuseCell(claim, m_sections[section].first + index, section, Where());
        return false;
    }
    int linear = type;
    int corners = count;
    CgnsLinearElement(type, linear, corners);
    NoteCorners(type, count, corners);
    if (!ToZeroBased(nodes, corners))
        return false;
    m_grid.GetElementTable()[m_state.cellIndex++] = SCgnsCell{nodes, corners, linear, m_nNodeOffset};
    return true;
}

void CZoneFileReader::NoteCorners(int type, int nodes, int corners)
{
    if (corners == nodes || m_bCornersNoted)
        return;
    m_bCornersNoted = true;
    DebugLog(QStringLiteral("%1 elements of %2 are read by their corners; their mid-side nodes are not used")
                 .arg(CCgnsFile::ElementTypeName(type), Where()),
             2, false, false);
}

qint64 CZoneFileReader::StartCells(CSharedChunks &filling, int type, qint64 *data, qint64 elements, int nodes)
{
    const qint64 room = std::max<qint64>(0, m_grid.GetCellCount() - m_state.cellIndex);
    const qint64 fitting = std::min(elements, room);
    int linear = type;
    int corners = nodes;
    CgnsLinearElement(type, linear, corners);
    NoteCorners(type, nodes, corners);
    FillCells(filling, m_grid.GetElementTable() + m_state.cellIndex, fitting, data, nodes, corners, linear,
              m_nNodeOffset);
    return fitting;
}

bool CZoneFileReader::FinishCells(CSharedChunks &filling, const qint64 *data, qint64 fitting, qint64 elements,
                                  int nodes, bool inZone)
{
    filling.Wait();
    // Nodes of cells that do not fit are not looked at.
    if (!inZone && !InZone(data, fitting * nodes))
        return false;
    m_state.cellIndex += fitting;
    return fitting == elements || CellOverflow();
}

qint32 CZoneFileReader::ReadSections()
{
    int count = 0;
    if (!m_file.SectionCount(m_nBase, m_zone, count))
        return FailCgnsRead(
            QStringLiteral("failed to read the sections of %1: %2").arg(Where(), CCgnsFile::LastError()));
    for (int s = 1; s <= count; ++s) {
        CCgnsFile::SSection section;
        if (!m_file.Section(m_nBase, m_zone, s, section) || section.first < 0 || section.last < section.first - 1)
            return FailCgnsRead(
                QStringLiteral("failed to read section %1 of %2: %3").arg(s).arg(Where(), CCgnsFile::LastError()));
        if (IsPolyhedralType(section.elementType))
            return FailCgnsRead(QStringLiteral("CGNS element type %1 of section %2 in %3 is not read")
                                    .arg(CCgnsFile::ElementTypeName(section.elementType), section.name, Where()),
                                LoadStateUnsupported);
        m_sections.push_back(section);
    }
    if (const QString overlap = OverlappingSections(m_sections); !overlap.isEmpty())
        return FailCgnsRead(QStringLiteral("%1 in %2").arg(overlap, Where()));
    return LoadStateLoaded;
}

qint32 CZoneFileReader::Read()
{
    if (const qint32 state = ReadSections(); state != LoadStateLoaded)
        return state;
    if (const qint32 state = m_claims.Read(m_file, m_nBase, m_zone, m_nVertices, Where()); state != LoadStateLoaded)
        return state;
    m_conditionFaces.assign(static_cast<size_t>(m_claims.Count()), nullptr);
    m_sectionFaces.assign(m_sections.size(), nullptr);
    m_sectionRuns.assign(m_sections.size(), nullptr);
    // MIXED sections give their faces with the cells.
    for (size_t s = 0; s < m_sections.size(); ++s) {
        if (CgnsElementRole(m_sections[s].elementType) != ECgnsElementRole::Face)
            continue;
        // Without conditions a face section is a boundary even when empty.
        if (!m_claims.Any())
            m_sectionFaces[s] = &m_state.boundaries[m_sections[s].name];
        if (const qint32 state = ReadFaceSection(s); state != LoadStateLoaded)
            return state;
    }
    if (const qint32 state = ReadCells(); state != LoadStateLoaded)
        return state;
    LogClaims(m_claims, m_path);
    return LoadStateLoaded;
}

GridBoundaryFaces &CZoneFileReader::BoundaryOf(size_t section, qint64 index, const qint64 *nodes, int count)
{
    const int owner = m_claims.Owner(section, index, nodes, count);
    GridBoundaryFaces *&faces = owner >= 0 ? m_conditionFaces[static_cast<size_t>(owner)] : m_sectionFaces[section];
    if (faces == nullptr)
        faces = &m_state.boundaries[owner >= 0 ? m_claims.Name(owner) : m_sections[section].name];
    return *faces;
}

bool CZoneFileReader::AddSectionFace(size_t section, qint64 index, int type, qint64 *nodes, int count)
{
    GridBoundaryFaces &faces = BoundaryOf(section, index, nodes, count);
    const auto at = static_cast<qint64>(faces.size());
    if (!AddFace(faces, nodes, FaceCorners(type, count)))
        return false;
    std::vector<SSeriesState::SRun> *&runs = m_sectionRuns[section];
    if (runs == nullptr)
        runs = &m_state.sections[m_sections[section].name];
    if (!runs->empty() && runs->back().boundary == &faces && runs->back().first + runs->back().count == at)
        ++runs->back().count;
    else
        runs->push_back({&faces, at, 1});
    return true;
}

qint32 CZoneFileReader::ReadFaceSection(size_t section)
{
    const int index = static_cast<int>(section + 1);
    qint64 size = 0;
    if (!m_file.ElementDataSize(m_nBase, m_zone, index, size) || size < 0)
        return FailedPolygons();
    if (size == 0)
        return LoadStateLoaded;
    std::vector<qint64> data;
    if (!m_budget.Resize(data, size))
        return LoadStateOutOfMemory;
    if (!m_file.ReadElements(m_nBase, m_zone, index, data.data(), size))
        return FailedPolygons();
    const CCgnsFile::SSection &info = m_sections[section];
    const bool walked = Walk(info, info.last - info.first + 1, data.data(), size,
                             [&](qint64 e, int type, qint64 *nodes, int n) {
                                 return AddSectionFace(section, e, type, nodes, n);
                             });
    return walked ? LoadStateLoaded : LoadStateFailed;
}

qint32 CZoneFileReader::ReadMixedSection(int index, qint64 *data, qint64 size)
{
    const CCgnsFile::SSection &section = m_sections[static_cast<size_t>(index - 1)];
    if (!m_file.ReadElements(m_nBase, m_zone, index, data, size))
        return FailedPolygons();
    const auto at = static_cast<size_t>(index - 1);
    const bool walked = Walk(section, section.last - section.first + 1, data, size,
                             [&](qint64 e, int type, qint64 *nodes, int n) {
                                 switch (CgnsElementRole(type)) {
                                 case ECgnsElementRole::Cell:
                                     return AddCell(at, e, type, nodes, n);
                                 case ECgnsElementRole::Face:
                                     return AddSectionFace(at, e, type, nodes, n);
                                 case ECgnsElementRole::Other:
                                     break;
                                 }
                                 return true;
                             });
    return walked ? LoadStateLoaded : LoadStateFailed;
}

qint32 CZoneFileReader::ReadCells()
{
    std::vector<qint64> sizes(m_sections.size(), 0);
    std::vector<int> nodeCounts(m_sections.size(), 0);
    qint64 total = 0;
    for (size_t s = 0; s < m_sections.size(); ++s) {
        const CCgnsFile::SSection &section = m_sections[s];
        if (IsPolyhedralType(section.elementType))
            ReportPolyhedral();
        int nodes = 0;
        const bool mixed = section.elementType == CgnsMixed;
        if (!mixed && (CgnsElementRole(section.elementType) != ECgnsElementRole::Cell ||
                       !m_nodesPerElement.Get(section.elementType, nodes)))
            continue;

        const qint64 elements = section.last - section.first + 1;
        qint64 stored = 0;
        if (!m_file.ElementDataSize(m_nBase, m_zone, static_cast<int>(s + 1), stored) || stored < 0)
            return FailedPolygons();
        if (mixed) {
            // Read whole: its cells point into it, its faces are copied.
            if (stored > std::numeric_limits<qint64>::max() - total)
                return FailCgnsRead(
                    QStringLiteral("Unreadable elements in section %1 of %2").arg(section.name, Where()));
            sizes[s] = stored;
            total += stored;
            continue;
        }
        if (elements > (std::numeric_limits<qint64>::max() - total) / nodes || stored != elements * nodes)
            return FailCgnsRead(QStringLiteral("Unreadable elements in section %1 of %2").arg(section.name, Where()));
        sizes[s] = stored;
        nodeCounts[s] = nodes;
        total += sizes[s];
    }
    if (total == 0)
        return LoadStateLoaded;
    qint64 *data = IndexArray(total);
    if (data == nullptr) {
        LogDetail(QStringLiteral("failed to assign memory of %1 node numbers of the elements of %2: %3")
                      .arg(total)
                      .arg(Where(), m_budget.Refusal(total, sizeof(qint64))));
        return LoadStateOutOfMemory;
    }
    for (size_t s = 0; s < m_sections.size(); ++s) {
        if (sizes[s] == 0)
            continue;
        const CCgnsFile::SSection &section = m_sections[s];
        const qint64 elements = section.last - section.first + 1;
        if (section.elementType == CgnsMixed) {
            if (const qint32 state = ReadMixedSection(static_cast<int>(s + 1), data, sizes[s]);
                state != LoadStateLoaded)
                return state;
            data += sizes[s];
            continue;
        }
        // A section that fills the prepared array alone may have its
        // cells set up already; else they are set up on other threads while
        // the nodes are read.
        SPreparedRead *prepared =
            m_pPreparedRead && data == m_pPreparedRead->indexes && sizes[s] == m_nPrepared ? m_pPreparedRead : nullptr;
        CSharedChunks filling;
        const bool cellsSet = prepared != nullptr && prepared->cellType == section.elementType &&
                              m_state.cellIndex == 0 && elements == m_grid.GetCellCount();
        const qint64 fitting =
            cellsSet ? elements : StartCells(filling, section.elementType, data, elements, nodeCounts[s]);
        bool inZone = false;
        CCgnsFile::SStoredRun *run = prepared != nullptr ? &prepared->runs[3] : nullptr;
        if (prepared != nullptr)
            prepared->foundCellType = IsVolumeElementType(section.elementType) ? section.elementType : -1;
        if (!m_file.ReadNodeIndexes(m_nBase, m_zone, static_cast<int>(s + 1), data, sizes[s], m_nVertices, inZone,
                                    run))
            return FailedPolygons();
        if (!FinishCells(filling, data, fitting, elements, nodeCounts[s], inZone))
            return LoadStateFailed;
        data += sizes[s];
    }
    return LoadStateLoaded;
}

// Reads the nodes, cells and boundaries of the zone of every file into the
// grid, whose node and cell arrays hold the series' totals and are written
// once `mapping` is done.
qint32 ReadZoneFiles(CGridCGNS &grid, const QStringList &files, int zone, const SCgnsZoneCounts &totals,
                     SSeriesState &state, CMemoryBudget &budget, CSharedChunks &mapping, SPreparedRead &prepared,
                     CCgnsFile &counted)
{
    qint64 offset = 0;
    double *axes[3] = {grid.GetCoordinateArray(0), grid.GetCoordinateArray(1), grid.GetCoordinateArray(2)};
    for (const QString &path : files) {
        // The single file the counting left open is read as it is.
        CCgnsFile own;
        CCgnsFile &file = counted.IsOpen() ? counted : own;
        if (!file.IsOpen() && !OpenCgnsForReading(file, path))
            return LoadStateFailed;
        PrimeCgnsMetadataCache(file, path);
        float version = 0;
        if (!file.Version(version)) {
            LogDetail(QStringLiteral("failed to get CGNS version: %1").arg(CCgnsFile::LastError()));
            return LoadStateFailed;
        }
        const CCgnsFile::SZoneRef at = CgnsZoneOfNumber(file, kBase, zone);
        CCgnsFile::SZoneSize size;
        if (!file.ZoneSize(at.base, at.zone, size) || size.sizes.empty())
            return LoadStateFailed;
        const qint64 n = size.sizes[0];
        if (n < 0 || n > totals.vertices - offset) {
            LogDetail(QStringLiteral("CGNS vertex overflow in %1: zone declares %2 vertices at offset %3, but only %4 "
                                     "were allocated")
                          .arg(path)
                          .arg(n)
                          .arg(offset)
                          .arg(totals.vertices));
            return LoadStateFailed;
        }
        if (prepared.early != nullptr) {
            // The early reads count only where the file keeps the same
            // runs for as many vertices.
            bool inZone = false;
            const bool read = prepared.early->Finish(inZone) && n == totals.vertices;
            for (CCgnsFile::SStoredRun &run : prepared.runs) {
                run.read = read ? run.read : -1;
                run.inZone = inZone;
            }
            if (prepared.cells != nullptr)
                prepared.cells->Wait();
        }
        mapping.Wait();
        CCgnsFile::SStoredRun *runs = files.size() == 1 ? prepared.runs : nullptr;
        if (const qint32 read = ReadZoneCoordinates(file, at.base, at.zone, n, offset, axes[0], axes[1], axes[2], runs);
            read != LoadStateLoaded) {
            LogDetail(
                QStringLiteral("failed to read vertices coordinates from CGNS file: %1").arg(CCgnsFile::LastError()));
            return read;
        }
        CZoneFileReader reader(file, grid, path, at, n, offset, state, budget);
        if (files.size() == 1)
            reader.Prepare(prepared, totals.indexes);
        offset += n;
        const qint32 read = reader.Read();
        if (read != LoadStateLoaded) {
            LogDetail(QStringLiteral("Failed reading bc from file: %1").arg(path));
            return read;
        }
        if (!file.Close())
            DebugLog(QString::fromUtf8("Warning: cg_close failed for file: %1 \u2014 %2").arg(path, CCgnsFile::LastError()),
                     2, false, false);
    }
    if (offset != totals.vertices || state.cellIndex != totals.cells) {
        DebugLog(QStringLiteral("CGNS count mismatch: allocated %1 vertices / %2 cells, read %3 / %4. The zone-count "
                                "cache is stale for this case.")
                     .arg(totals.vertices)
                     .arg(totals.cells)
                     .arg(offset)
                     .arg(state.cellIndex),
                 2, false, false);
        if (state.cellIndex < totals.cells) {
            // Nor was the cell table: cells no file held are empty.
            std::fill(grid.GetElementTable() + state.cellIndex, grid.GetElementTable() + totals.cells, SCgnsCell{});
            grid.SetCellCount(state.cellIndex);
        }
        // The node arrays were not zeroed: vertices no file held are.
        for (double *axis : axes)
            std::fill(axis + offset, axis + totals.vertices, 0.0);
    }
    return LoadStateLoaded;
}

// The work a read starts before its file opens; it is waited for when
// this goes.
struct SStartedRead
{
    SPreparedRead prepared;
    std::optional<CStoredRunReader> early;
    CSharedChunks cells;
    CSharedChunks mapping;
};

// "8 vertices, 67108864 cells and 536870912 node numbers".
QString ZoneLoadWords(const SCgnsZoneCounts &counts)
{
    const auto count = [](qint64 n, const char *one, const char *many) {
        return QStringLiteral("%1 %2").arg(n).arg(QLatin1String(n == 1 ? one : many));
    };
    const QString vertices = count(counts.vertices, "vertex", "vertices");
    const QString cells = count(counts.cells, "cell", "cells");
    return counts.indexes >= 0 ? QStringLiteral("%1, %2 and %3")
                                     .arg(vertices, cells, count(counts.indexes, "node number", "node numbers"))
                               : QStringLiteral("%1 and %2").arg(vertices, cells);
}

// Allocates the grid's arrays for the totals and starts, while the file
// opens, the reads of the plain runs the totals know, the setting up of the
// cells of a zone of one section whose type they know, and the mapping of
// the fresh pages of the other arrays.
qint32 StartRead(CGridCGNS &grid, const QStringList &files, int zone, const SCgnsZoneCounts &totals,
                 CMemoryBudget &budget, SStartedRead &started)
{
    // Cells are numbered with 32-bit integers.
    if (totals.cells > std::numeric_limits<qint32>::max())
        return FailCgnsRead(QStringLiteral("CGNS zone %1 of %2 holds %3 cells, more than the %4 that can be read")
                                .arg(zone)
                                .arg(files.first())
                                .arg(totals.cells)
                                .arg(std::numeric_limits<qint32>::max()));
    // The whole load is asked for before any of it is allocated: a small
    // file may declare any size.
    const qint64 whole = UnstructuredZoneLoadBytes(totals);
    if (whole < 0 || !budget.Fits(whole, 1)) {
        LogDetail(QStringLiteral("failed to assign memory of the zone's %1: %2")
                      .arg(ZoneLoadWords(totals),
                           whole < 0 ? budget.Refusal(-1, 1) : budget.Refusal(whole, 1)));
        return LoadStateOutOfMemory;
    }
    const auto refuse = [](const CMemoryBudget &asked, qint64 count, qint64 bytesEach, const QString &what) {
        LogDetail(QStringLiteral("failed to assign memory of %1 %2: %3")
                      .arg(count)
                      .arg(what, asked.Refusal(count, bytesEach)));
        return LoadStateOutOfMemory;
    };
    if (!grid.AllocateNodesToFill(totals.vertices))
        return refuse(budget, totals.vertices, CGridCGNS::kBytesPerNode, QStringLiteral("vertices"));
    budget.Take(totals.vertices, CGridCGNS::kBytesPerNode);
    grid.SetNodeDims(IVector3D{totals.vertices, 1, 1});
    grid.GetBoundaryNames(0).clear();
    grid.GetBoundaryFaces(0).clear();
    grid.GetSectionFaces().clear();
    grid.ClearIndexArrays();
    if (!grid.AllocateElementTableToFill(totals.cells))
        return refuse(budget, totals.cells, sizeof(SCgnsCell), QStringLiteral("cells"));
    budget.Take(totals.cells, sizeof(SCgnsCell));

    // The node index array of a single file whose count is known.
    SPreparedRead &prepared = started.prepared;
    prepared.indexes = files.size() == 1 && totals.indexes > 0 && budget.Take(totals.indexes, sizeof(qint64))
                           ? grid.AllocateIndexArray(totals.indexes)
                           : nullptr;
    double *axes[3] = {grid.GetCoordinateArray(0), grid.GetCoordinateArray(1), grid.GetCoordinateArray(2)};
    CStoredRunReader &early =
        started.early.emplace(prepared.indexes != nullptr && totals.KnowsRuns() ? files.first() : QString());
    if (early.IsOpen()) {
        const qint64 n = totals.vertices;
        const CStoredRunReader::SIndexRun indexes{totals.runs[3], totals.indexes, prepared.indexes, n};
        early.Start({{totals.runs[0], n, axes[0]}, {totals.runs[1], n, axes[1]}, {totals.runs[2], n, axes[2]}},
                    &indexes);
        prepared.early = &early;
        for (int r = 0; r < 4; ++r)
            prepared.runs[r].read = totals.runs[r];
    }
    int nodes = 0;
    if (early.IsOpen() && CCgnsFile::NodesPerElement(totals.cellType, nodes) &&
        totals.cells <= std::numeric_limits<qint64>::max() / nodes && totals.cells * nodes == totals.indexes) {
        FillCells(started.cells, grid.GetElementTable(), totals.cells, prepared.indexes, nodes, nodes, totals.cellType,
                  0);
        prepared.cells = &started.cells;
        prepared.cellType = totals.cellType;
    }

    // The system clears the fresh pages that are not being read on several
    // threads while the first file is opened.
    const qint64 axisBytes = early.IsOpen() ? 0 : totals.vertices * qint64(sizeof(double));
    const qint64 indexBytes =
        prepared.indexes != nullptr && !early.IsOpen() ? totals.indexes * qint64(sizeof(qint64)) : 0;
    MapPagesInBackground(started.mapping, {{axes[0], axisBytes},
                                           {axes[1], axisBytes},
                                           {axes[2], axisBytes},
                                           {grid.GetElementTable(),
                                            prepared.cells != nullptr ? 0 : totals.cells * qint64(sizeof(SCgnsCell))},
                                           {prepared.indexes, indexBytes}});
    return LoadStateLoaded;
}

// Whether the looked-up counts could be allocated silently, as the read of
// the library's counts would allocate them.
bool FitsQuietly(const SCgnsZoneCounts &counts)
{
    const qint64 whole = UnstructuredZoneLoadBytes(counts);
    return counts.cells <= std::numeric_limits<qint32>::max() && whole >= 0 && CMemoryBudget().Fits(whole, 1);
}

// Whether the counts would be refused for their node numbers alone.
bool RefusedByIndexes(const SCgnsZoneCounts &counts)
{
    SCgnsZoneCounts unnumbered = counts;
    unnumbered.indexes = -1;
    return counts.indexes > 0 && !FitsQuietly(counts) && FitsQuietly(unnumbered);
}

} // namespace

qint64 UnstructuredZoneLoadBytes(const SCgnsZoneCounts &counts)
{
    CMemoryBudget sum(0);
    return sum.Take(counts.vertices, CGridCGNS::kBytesPerNode) && sum.Take(counts.cells, sizeof(SCgnsCell)) &&
                   sum.Take(std::max<qint64>(counts.indexes, 0), sizeof(qint64))
               ? sum.Taken()
               : -1;
}

qint32 LoadUnstructuredCgnsGrid(CGridIO &, CGridCGNS &grid)
{
    const QString path = grid.GetFileName();
    CCgnsFile lock;
    QString error;
    const QStringList files = FindCgnsResultFiles(path, &error);
    if (files.isEmpty())
        return FailCgnsRead(QStringLiteral("Failed to open for reading file: %1 %2").arg(path, error));
    const int zone = CgnsBlockZoneNumber(grid.GetBlockIndex());

    // A single file whose runs are not cached is looked up before the
    // library opens it, so that its reads start as a repeated read's do;
    // the library's counts and runs are checked against it as theirs are.
    SCgnsZoneCounts totals;
    SCgnsZoneCounts looked;
    CCgnsFile counted;
    CMemoryBudget budget;
    auto started = std::make_unique<SStartedRead>();
    const QString &first = files.first();
    // The stamp the counts are read under is the one they are stored with,
    // so that a file changed during the read is counted again next time.
    const SFileStamp stamp = SFileStamp::Of(first);
    const std::optional<SCgnsZoneCounts> cached =
        files.size() == 1
            ? CGridFileCaches::Instance().ZoneCounts().Find(CGridFileCaches::ZoneCountKey(first, kBase, zone), stamp)
            : std::nullopt;
    // Not for a file an open scope keeps open (the zones of a file of many
    // read in turn), which the look-up would open once more each time, nor
    // for a zone too small for runs.
    const bool worth = !CCgnsOpenScope::Find(first) &&
                       !(cached && cached->vertices * qint64(sizeof(double)) < CCgnsFile::kStoredRunBytes);
    const bool lookUp = files.size() == 1 && worth && CStoredRunReader::IsAvailable() &&
                        !(cached && cached->KnowsRuns()) && LookUpZoneRuns(first, zone, looked) &&
                        FitsQuietly(looked) && (!cached || cached->SameSizes(looked));
    // Without cached counts the looked-up ones are allocated and read now;
    // the library's, once it opens the file, must agree.
    const bool startedEarly = lookUp && !cached;
    if (startedEarly) {
        if (const qint32 state = StartRead(grid, files, zone, looked, budget, *started); state != LoadStateLoaded)
            return state;
    }
    if (const qint32 state = ReadSeriesZoneCounts(files, kBase, zone, totals, &counted); state != LoadStateLoaded)
        return state;
    // Node numbers that alone would refuse the load are counted from the
    // files themselves: a cached count is stale where a file changed within
    // its stamp.
    if (!counted.IsOpen() && RefusedByIndexes(totals)) {
        for (const QString &file : files)
            CGridFileCaches::Instance().ZoneCounts().Remove(CGridFileCaches::ZoneCountKey(file, kBase, zone));
        if (const qint32 state = ReadSeriesZoneCounts(files, kBase, zone, totals, &counted); state != LoadStateLoaded)
            return state;
    }
    const SCgnsZoneCounts counts = totals;
    const bool agreed = lookUp && totals.SameSizes(looked);
    if (agreed) {
        std::copy(looked.runs, looked.runs + 4, totals.runs);
        totals.cellType = looked.cellType;
    } else if (startedEarly) {
        // The early work is waited for and thrown away.
        started = std::make_unique<SStartedRead>();
        budget = CMemoryBudget();
    }
    if (!startedEarly || !agreed) {
        if (const qint32 state = StartRead(grid, files, zone, totals, budget, *started); state != LoadStateLoaded)
            return state;
    }

    SSeriesState state;
    SPreparedRead &prepared = started->prepared;
    if (const qint32 read =
            ReadZoneFiles(grid, files, zone, totals, state, budget, started->mapping, prepared, counted);
        read != LoadStateLoaded)
        return read;
    // The runs found are read early next time.
    SCgnsZoneCounts found = totals;
    for (int r = 0; r < 4; ++r)
        found.runs[r] = prepared.runs[r].found;
    found.cellType = prepared.foundCellType;
    if (files.size() == 1 && found.KnowsRuns() && !(found == counts))
        CGridFileCaches::Instance().ZoneCounts().Store(CGridFileCaches::ZoneCountKey(first, kBase, zone), stamp,
                                                       found);
    std::map<const GridBoundaryFaces *, qint64> positions;
    for (const auto &boundary : state.boundaries)
        positions.emplace(&boundary.second, qint64(positions.size()));
    for (const auto &section : state.sections) {
        SGridSectionFaces faces{section.first, {}};
        for (const SSeriesState::SRun &run : section.second)
            faces.runs.push_back({positions.at(run.boundary), run.first, run.count});
        grid.GetSectionFaces().push_back(std::move(faces));
    }
    QStringList &names = grid.GetBoundaryNames(0);
    std::vector<GridBoundaryFaces> &faces = grid.GetBoundaryFaces(0);
    for (auto &boundary : state.boundaries) {
        names.append(boundary.first);
        faces.push_back(std::move(boundary.second));
    }
    return LoadStateLoaded;
}
