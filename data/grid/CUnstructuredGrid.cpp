/*
 * Answers topology queries on an unstructured zone and owns its cell table and index arrays. Edge
 * and face slot numbers are computed, not stored: Locate walks the class-1 sub-blocks, and the
 * queries work out elements, corners and edges from the place it reports. Node and type queries by
 * cell read the cell table instead, while neighbours come from the twin and owner tables.
 * Allocating or clearing cells or index arrays renews a stamp, which tells holders of derived data
 * that the table changed.
 */
#include "data/grid/CUnstructuredGrid.h"

#include "data/grid/CNodeAdjacencyBuilder.h"
#include "data/grid/cuts/CCellChunkBoxCache.h"
#include "foundation/LargeArrayAdvice.h"
#include "foundation/geometry/CellTopology.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <new>
#include <type_traits>

namespace {

// Cell table stamps rise across all zones, so that no two tables share one.
std::atomic<quint64> g_lastCellTableStamp{0};

// Guards every lookup in the per-type tables. Through the three helpers below, a type outside them
// has no vertices, edges or faces.
bool IsElementType(qint64 type)
{
    return type >= 0 && type < ElementTypeCount;
}

qint64 VertexCount(int type)
{
    return IsElementType(type) ? ElementVertexCount()[type] : 0;
}

qint64 EdgeCount(int type)
{
    return IsElementType(type) ? ElementEdgeCount()[type] : 0;
}

qint64 FaceCount(int type)
{
    return IsElementType(type) ? ElementFaceCount()[type] : 0;
}

// Makes room for n entries.
qint64 *Room(std::vector<qint64> &buffer, qint64 n)
{
    if (static_cast<qint64>(buffer.size()) < n)
        buffer.resize(static_cast<size_t>(n));
    return buffer.data();
}

} // namespace

// Each block table starts with one empty section, so section 0 can be indexed before anything is
// loaded.
CUnstructuredGrid::CUnstructuredGrid()
    : m_blockTypes(1), m_blockCounts(1), m_blockNodes(1), m_pChunkBoxes(std::make_unique<CCellChunkBoxCache>())
{
    RenewCellTableStamp();
}

void CUnstructuredGrid::RenewCellTableStamp()
{
    // fetch_add makes the number unique even when zones renew at once, which needs no stronger
    // order. The release store pairs with the acquire load in GetCellTableStamp.
    m_cellTableStamp.store(g_lastCellTableStamp.fetch_add(1, std::memory_order_relaxed) + 1,
                           std::memory_order_release);
}

CUnstructuredGrid::~CUnstructuredGrid() = default;

std::vector<int> &CUnstructuredGrid::GetSectionList(int entityClass)
{
    if (entityClass >= 0 && entityClass < 4)
        return m_sectionLists[entityClass];
    // Emptied on each request, so that entries one caller put there do not reach the next.
    m_noSectionList.clear();
    return m_noSectionList;
}

qint64 CUnstructuredGrid::GetElementNodes(qint64 e, std::vector<qint64> &nodes) const
{
    if (e < 0 || e >= m_nTableSize) {
        nodes.clear();
        return 0;
    }
    const SCgnsCell &cell = m_pCells[e];
    // A cell without a node pointer counts as empty, whatever its nodeCount says.
    const qint64 count = cell.nodes ? cell.nodeCount : 0;
    nodes.resize(static_cast<size_t>(count));
    for (qint64 n = 0; n < count; ++n)
        nodes[static_cast<size_t>(n)] = cell.nodeOffset + cell.nodes[n];
    return count;
}

int CUnstructuredGrid::GetElementType(qint64 e) const
{
    // Kept in a static, so the hash is obtained once. The fallback 0 is also a valid element type,
    // so the result alone does not show that a code was unknown.
    static const QHash<int, int> types = IntPairHash();
    return e >= 0 && e < m_nTableSize ? types.value(m_pCells[e].type, 0) : 0;
}

// Turns a running number into a sub-block and an index inside it by subtracting the slots of each
// sub-block passed. The cost grows with the number of sub-blocks, not of elements. On false, place
// may already hold totals and must not be used.
template <typename PerElement>
bool CUnstructuredGrid::Locate(qint64 slot, PerElement perElement, SSlotPlace &place) const
{
    if (slot < 0)
        return false;
    place = SSlotPlace{};
    for (const int section : m_sectionLists[1]) {
        // A listed section without type and count tables is passed over and takes up no numbers.
        if (section < 0 || section >= static_cast<int>(m_blockTypes.size()) ||
            section >= static_cast<int>(m_blockCounts.size()))
            continue;
        const std::vector<qint64> &types = m_blockTypes[static_cast<size_t>(section)];
        const std::vector<qint64> &counts = m_blockCounts[static_cast<size_t>(section)];
        for (size_t b = 0; b < types.size() && b < counts.size(); ++b) {
            // With type -1 the count helpers give 0: such elements still advance the element
            // numbering but own no edge or face slots.
            const int type = IsElementType(types[b]) ? static_cast<int>(types[b]) : -1;
            const qint64 elements = counts[b] > 0 ? counts[b] : 0;
            const qint64 slots = elements * perElement(type);
            // A sub-block with no slots of this kind can never match, as slot is not negative
            // here. Callers may therefore divide by the per-element count of the type they get
            // back.
            if (slot < slots) {
                place.section = section;
                place.block = static_cast<int>(b);
                place.type = type;
                place.local = slot;
                return true;
            }
            // With 6 slots per element, sub-blocks of 10 and 5 elements own slots 0-59 and 60-89.
            // Slot 65 leaves the first as 5 and is found in the second with local 5 and
            // elementBase 10.
            slot -= slots;
            place.elementBase += elements;
            // All three totals are kept whichever kind is being located, so a face slot also leads
            // to its element number and edge slots.
            place.edgeBase += elements * EdgeCount(type);
            place.faceBase += elements * FaceCount(type);
        }
    }
    return false;
}

bool CUnstructuredGrid::LocateElement(qint64 e, SSlotPlace &place) const
{
    return Locate(e, [](int) { return qint64(1); }, place);
}

bool CUnstructuredGrid::LocateFaceSlot(qint64 f, SSlotPlace &place) const
{
    return Locate(f, FaceCount, place);
}

bool CUnstructuredGrid::LocateEdgeSlot(qint64 g, SSlotPlace &place) const
{
    return Locate(g, EdgeCount, place);
}

const qint64 *CUnstructuredGrid::BlockNodes(const SSlotPlace &place) const
{
    // Locate checks the section against the type and count tables only, so the node arrays need
    // their own bounds check.
    if (place.section >= static_cast<int>(m_blockNodes.size()))
        return nullptr;
    const std::vector<qint64 *> &arrays = m_blockNodes[static_cast<size_t>(place.section)];
    return place.block < static_cast<int>(arrays.size()) ? arrays[static_cast<size_t>(place.block)] : nullptr;
}

qint64 CUnstructuredGrid::ElementSlots(qint64 e, SlotKind_e kind, qint64 *&slots, std::vector<qint64> &buffer) const
{
    SSlotPlace place;
    if (!LocateElement(e, place))
        return 0;
    const qint64 n = kind == SlotEdges ? EdgeCount(place.type) : FaceCount(place.type);
    // An element's slots are consecutive: with faceBase 100, local 2 and 4 faces per element they
    // are 108 to 111.
    const qint64 first = (kind == SlotEdges ? place.edgeBase : place.faceBase) + place.local * n;
    slots = Room(buffer, n);
    for (qint64 j = 0; j < n; ++j)
        slots[j] = first + j;
    return n;
}

qint64 CUnstructuredGrid::GetElementEdges(qint64 e, std::vector<qint64> &buffer) const
{
    qint64 *slots = nullptr;
    return ElementSlots(e, SlotEdges, slots, buffer);
}

qint64 CUnstructuredGrid::GetElementFaces(qint64 e, std::vector<qint64> &buffer) const
{
    qint64 *slots = nullptr;
    return ElementSlots(e, SlotFaces, slots, buffer);
}

qint64 CUnstructuredGrid::GetElementNeighbours(qint64 e, std::vector<qint64> &buffer) const
{
    qint64 *slots = nullptr;
    const qint64 n = ElementSlots(e, SlotFaces, slots, buffer);
    const auto tableSize = static_cast<qint64>(m_faceTwins.size());
    const auto ownerCount = static_cast<qint64>(m_faceOwners.size());
    for (qint64 j = 0; j < n; ++j) {
        // The buffer holds the element's own face slots at first, and each is overwritten by the
        // owner of its twin. A missing twin, or one beyond the owner table, becomes -1, so entry j
        // still belongs to face j.
        const qint64 twin = slots[j] < tableSize ? m_faceTwins[static_cast<size_t>(slots[j])] : -1;
        slots[j] = twin >= 0 && twin < ownerCount ? m_faceOwners[static_cast<size_t>(twin)] : -1;
    }
    return n;
}

qint64 CUnstructuredGrid::FaceCorners(qint64 f, SlotKind_e kind, std::vector<qint64> &buffer) const
{
    SSlotPlace place;
    if (!LocateFaceSlot(f, place))
        return 0;
    const qint64 *nodes = BlockNodes(place);
    // Only node numbers come from the block's array; edge slots are computed and need none.
    if (kind == SlotFaces && !nodes)
        return 0;
    // With 6 faces per element, local 20 is face 2 of element 3 in the sub-block.
    const qint64 element = place.local / FaceCount(place.type);
    const qint64 face = place.local % FaceCount(place.type);
    const qint64 corners = ElementFaceVertexCounts()[place.type][face];
    const qint64 offset = ElementFaceOffsets()[place.type][face];
    const ElementLists &local = kind == SlotFaces ? ElementFaceVertices() : ElementFaceEdges();
    // Nodes are indexed within the sub-block's own array, while edge slots are numbered across all
    // sub-blocks and so start from edgeBase.
    const qint64 first = kind == SlotFaces ? element * VertexCount(place.type)
                                           : place.edgeBase + element * EdgeCount(place.type);
    qint64 *out = Room(buffer, corners);
    for (qint64 j = 0; j < corners; ++j) {
        const qint64 at = first + local[place.type][offset + j];
        out[j] = kind == SlotFaces ? nodes[at] : at;
    }
    return corners;
}

qint64 CUnstructuredGrid::GetFaceNodes(qint64 f, std::vector<qint64> &buffer) const
{
    return FaceCorners(f, SlotFaces, buffer);
}

qint64 CUnstructuredGrid::GetFaceEdges(qint64 f, std::vector<qint64> &buffer) const
{
    return FaceCorners(f, SlotEdges, buffer);
}

qint64 CUnstructuredGrid::GetTwinFace(qint64 f, std::vector<qint64> &buffer) const
{
    if (f < 0 || f >= static_cast<qint64>(m_faceTwins.size()))
        return 0;
    const qint64 twin = m_faceTwins[static_cast<size_t>(f)];
    if (twin == -1)
        return 0;
    Room(buffer, 1)[0] = twin;
    return 1;
}

qint64 CUnstructuredGrid::GetFaceElements(qint64 f, std::vector<qint64> &buffer) const
{
    // The face itself goes first, so its own element precedes the one across it in the answer.
    qint64 slots[2] = {f, -1};
    if (f >= 0 && f < static_cast<qint64>(m_faceTwins.size()))
        slots[1] = m_faceTwins[static_cast<size_t>(f)];
    qint64 elements[2] = {};
    qint64 written = 0;
    for (const qint64 slot : slots) {
        SSlotPlace place;
        if (slot != -1 && LocateFaceSlot(slot, place))
            elements[written++] = place.elementBase + place.local / FaceCount(place.type);
    }
    qint64 *out = Room(buffer, written);
    for (qint64 n = 0; n < written; ++n)
        out[n] = elements[n];
    return written;
}

qint64 CUnstructuredGrid::GetEdgeNodes(qint64 g, std::vector<qint64> &buffer) const
{
    SSlotPlace place;
    if (!LocateEdgeSlot(g, place))
        return 0;
    const qint64 *nodes = BlockNodes(place);
    if (!nodes)
        return 0;
    const qint64 perElement = EdgeCount(place.type);
    const qint64 element = place.local / perElement;
    const qint64 edge = place.local % perElement;
    const qint64 first = element * VertexCount(place.type);
    qint64 *out = Room(buffer, 2);
    // The edge table holds two vertices per edge. With 12 edges and 8 vertices per element, local
    // 27 is edge 3 of element 2: entries 6 and 7 of the table, added to node position 16.
    out[0] = nodes[first + ElementEdgeVertices()[place.type][2 * edge]];
    out[1] = nodes[first + ElementEdgeVertices()[place.type][2 * edge + 1]];
    return 2;
}

qint64 CUnstructuredGrid::IntersectFacesWithPlane(const DVector4D &, SGridCutOutput &, const GridBoundaryFaces &,
                                                  IGrid *)
{
    return 0;
}

void CUnstructuredGrid::ClearIndexArrays()
{
    m_indexArrays.clear();
    m_pCells.reset();
    m_nTableSize = 0;
    m_pCurrentIndexArray = nullptr;
    RenewCellTableStamp();
}

qint64 *CUnstructuredGrid::AllocateIndexArray(qint64 n)
{
    if (n <= 0)
        return nullptr;
    // The numbers are left uninitialised, so the caller has to write them before they are read.
    qint64 *array = new (std::nothrow) qint64[static_cast<size_t>(n)];
    if (!array)
        return nullptr;
    AdviseLargeArray(array, static_cast<size_t>(n) * sizeof(qint64));
    m_indexArrays.emplace_back(array);
    m_pCurrentIndexArray = array;
    RenewCellTableStamp();
    return array;
}

static_assert(std::is_trivially_copyable<SCgnsCell>::value && std::is_trivially_destructible<SCgnsCell>::value,
              "cells live in raw storage");

// Matches the raw operator new in AllocateCells. No destructors run, which the assertion above
// permits.
void CUnstructuredGrid::SCellTableFree::operator()(SCgnsCell *cells) const
{
    ::operator delete(cells);
}

bool CUnstructuredGrid::AllocateElementTable(qint64 count)
{
    return AllocateCells(count, true);
}

bool CUnstructuredGrid::AllocateElementTableToFill(qint64 count)
{
    return AllocateCells(count, false);
}

bool CUnstructuredGrid::AllocateCells(qint64 count, bool zeroed)
{
    RenewCellTableStamp();
    // The old table goes before the new one is requested, so the two never need memory together. A
    // failure therefore leaves no table and a cell count of 0.
    m_pCells.reset();
    m_nTableSize = 0;
    m_nCellCount = 0;
    // Keeps the byte count below from overflowing.
    if (count < 0 || static_cast<quint64>(count) > std::numeric_limits<size_t>::max() / sizeof(SCgnsCell))
        return false;
    // Raw storage: the cells are trivially copyable and destructible, and
    // a table to fill is left as the system hands it out.
    const size_t bytes = static_cast<size_t>(count) * sizeof(SCgnsCell);
    // At least one byte is requested, so a count of 0 also succeeds with a table that is not null.
    auto *cells = static_cast<SCgnsCell *>(::operator new(std::max<size_t>(bytes, 1), std::nothrow));
    if (cells == nullptr)
        return false;
    AdviseLargeArray(cells, bytes);
    // Default cells have no node pointer, so GetElementNodes reports them as empty until they are
    // filled.
    if (zeroed)
        std::uninitialized_fill_n(cells, static_cast<size_t>(count), SCgnsCell{});
    m_pCells.reset(cells);
    m_nTableSize = count;
    m_nCellCount = count;
    return true;
}

bool CUnstructuredGrid::BuildNodeAdjacency(qint64 nodeCount, std::vector<qint64> &offsets,
                                           std::vector<qint64> &neighbours)
{
    // A zone nobody has read yet is read first.
    GetNodeCount();
    // SetCellCount can put the cell count above the table size, so the smaller of the two keeps
    // the builder inside the table.
    const qint64 cellCount = std::min(GetCellCount(), m_nTableSize);
    if (GetCellCount() < 1 || nodeCount < 1 || !m_pCells || cellCount < 1)
        return false;
    return CNodeAdjacencyBuilder(m_pCells.get(), cellCount, nodeCount).Build(offsets, neighbours);
}
