/*
 * Finds the cell of an unstructured grid that holds a point, through a tree of cell boxes. Prepare
 * or SetGrid chooses the grid; Build then boxes each cell by its nodes and has BuildTree sort the
 * cells by Morton code and group them from the leaves up. FindCell walks down the tree for
 * candidates and tests those as hexahedra. It uses the tree together with the current grid, so
 * Build has to run again after a change of grid.
 */
#include "selection/tracing/CStreamlineCellIndex.h"

#include "core/items/CItem.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/CUnstructuredGrid.h"
#include "data/managers/CGridManager.h"
#include "selection/tracing/LoadCellHexahedron.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <utility>
#include <vector>

namespace
{
// Bounds are included, so a point on a common face is in both boxes; a NaN coordinate is in none.
bool BoxHolds(const DVector3D &lo, const DVector3D &hi, const DVector3D &p)
{
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Widen(CStreamlineCellIndex::SBox &box, const CStreamlineCellIndex::SBox &other)
{
    box.min = DVector3D{std::min(box.min.x, other.min.x), std::min(box.min.y, other.min.y),
                        std::min(box.min.z, other.min.z)};
    box.max = DVector3D{std::max(box.max.x, other.max.x), std::max(box.max.y, other.max.y),
                        std::max(box.max.z, other.max.z)};
}

CStreamlineCellIndex::SBox EmptyBox()
{
    // Inverted, so that the first Widen sets both ends; a box left like this holds no point.
    return {DVector3D{1e30, 1e30, 1e30}, DVector3D{-1e30, -1e30, -1e30}};
}

// Spreads the low 21 bits three apart.
quint64 Spread(quint32 v)
{
    // Each step splits the bit groups and moves the parts apart, until two zero bits follow each
    // bit: 5, binary 101, becomes 65, binary 1000001. Three spread values of 21 bits fill 63 bits.
    quint64 x = v & 0x1fffff;
    x = (x | x << 32) & 0x1f00000000ffffULL;
    x = (x | x << 16) & 0x1f0000ff0000ffULL;
    x = (x | x << 8) & 0x100f00f00f00f00fULL;
    x = (x | x << 4) & 0x10c30c30c30c30c3ULL;
    x = (x | x << 2) & 0x1249249249249249ULL;
    return x;
}
} // namespace

CStreamlineCellIndex::~CStreamlineCellIndex()
{
    ReleaseGrid();
}

void CStreamlineCellIndex::ReleaseGrid()
{
    // The grid is disposed of only if SetGrid was told to take it over; the pointer is dropped
    // either way, so a second call does nothing.
    if (m_pGrid && m_bReleaseGrid)
        m_pGrid->Dispose();
    m_pGrid = nullptr;
}

void CStreamlineCellIndex::SetGrid(IGrid *grid, qint64 itemId, bool release)
{
    // Comes before the new flag is stored, because m_bReleaseGrid still describes the old grid.
    ReleaseGrid();
    m_pGrid = grid;
    m_bReleaseGrid = release;
    m_nItemId = grid ? itemId : -1;
}

// Takes the first item whose grid is of kind 2 and disposes of the others it looked at. The chosen
// grid is released by the next SetGrid or the destructor. When none fits, the result is false and
// an earlier grid stays set.
bool CStreamlineCellIndex::Prepare(ISimulation *simulation, qint64 simulationId)
{
    if (!simulation)
        return false;
    for (const qint64 itemId : simulation->GetItemIdList(-1)) {
        IGrid *grid = CGridManager::Instance().getGrid(simulationId, itemId, -1, -1.0);
        if (!grid)
            continue;
        if (grid->GetGridKind() != 2) {
            grid->Dispose();
            continue;
        }
        if (!grid->HasStorage())
            grid->CreateStorage();
        SetGrid(grid, itemId, true);
        return true;
    }
    return false;
}

void CStreamlineCellIndex::Build()
{
    if (!m_pGrid)
        return;
    if (m_pGrid->GetNodeCount() > 0) {
        DVector3D first;
        m_pGrid->GetNodeInto(0, first); // loads the data
    }
    const auto *zone = dynamic_cast<const CUnstructuredGrid *>(m_pGrid->GetRootGrid());
    const qint64 cells = m_pGrid->GetCellCount();
    const qint64 nodeCount = m_pGrid->GetNodeCount();
    // One box per cell, so positions remain cell numbers. A cell without usable nodes keeps the
    // empty box and is therefore not found.
    m_CellBoxes.fill(EmptyBox(), int(std::max<qint64>(cells, 0)));
    std::vector<qint64> nodes;
    for (qint64 c = 0; c < cells; ++c) {
        SBox &box = m_CellBoxes[int(c)];
        // Without an unstructured root grid no cell has nodes here, and all boxes stay empty.
        const qint64 count = zone ? zone->GetElementNodes(c, nodes) : 0;
        for (qint64 n = 0; n < count; ++n) {
            if (nodes[size_t(n)] < 0 || nodes[size_t(n)] >= nodeCount)
                continue;
            DVector3D p;
            m_pGrid->GetNodeInto(nodes[size_t(n)], p);
            Widen(box, SBox{p, p});
        }
    }
    BuildTree();
}

quint64 CStreamlineCellIndex::MortonCode(quint32 qx, quint32 qy, quint32 qz)
{
    // Bits of x, y and z alternate from the lowest up: (1, 1, 0) gives 3 and (0, 0, 1) gives 4.
    // Cells close in space thus tend to be close in the sorted order.
    return Spread(qx) | Spread(qy) << 1 | Spread(qz) << 2;
}

void CStreamlineCellIndex::BuildTree()
{
    m_Nodes.clear();
    m_Items.clear();
    m_ItemBoxes.clear();
    m_nRoot = 0;
    const int n = m_CellBoxes.size();
    if (n == 0)
        return;
    SBox all = EmptyBox();
    for (const SBox &box : qAsConst(m_CellBoxes))
        Widen(all, box);
    // The lower limit keeps a flat grid from dividing by zero when centres are quantised.
    m_Extent = DVector3D{std::max(all.max.x - all.min.x, DBL_EPSILON), std::max(all.max.y - all.min.y, DBL_EPSILON),
                         std::max(all.max.z - all.min.z, DBL_EPSILON)};
    std::vector<std::pair<quint64, qint64>> coded(static_cast<size_t>(n));
    const auto quantise = [](double centre, double lo, double extent) {
        // Scales to 0..2097151, the largest value Spread's 21 bits hold; a centre halfway along
        // gives 1048575. The clamp also takes in empty boxes, whose centre of 0 may lie outside
        // the grid.
        return quint32(std::min(std::max((centre - lo) / extent * 2097151.0, 0.0), 2097151.0));
    };
    for (int c = 0; c < n; ++c) {
        const DVector3D centre = (m_CellBoxes[c].min + m_CellBoxes[c].max) * 0.5;
        coded[size_t(c)] = {MortonCode(quantise(centre.x, all.min.x, m_Extent.x),
                                       quantise(centre.y, all.min.y, m_Extent.y),
                                       quantise(centre.z, all.min.z, m_Extent.z)),
                            c};
    }
    std::sort(coded.begin(), coded.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    m_Items.reserve(n);
    m_ItemBoxes.reserve(n);
    for (const auto &entry : coded) {
        m_Items.append(entry.second);
        // Boxes are stored again in sorted order, parallel to m_Items, so a leaf needs only a
        // range of positions.
        m_ItemBoxes.append(m_CellBoxes[int(entry.second)]);
    }
    const int leaves = (n + kFanOut - 1) / kFanOut;
    // Only a capacity hint; append grows the array when more nodes come.
    m_Nodes.reserve(int(std::ceil(std::ceil(double(n) / kFanOut) * 1.0666666666666667)));
    QVector<quint32> level;
    for (int leaf = 0; leaf < leaves; ++leaf) {
        SNode node;
        node.first = quint32(leaf * kFanOut);
        node.last = quint32(std::min(n, (leaf + 1) * kFanOut));
        node.leaf = true;
        SBox box = EmptyBox();
        for (quint32 i = node.first; i < node.last; ++i)
            Widen(box, m_ItemBoxes[int(i)]);
        node.boxMin = box.min;
        node.boxMax = box.max;
        level.append(quint32(m_Nodes.size()));
        m_Nodes.append(node);
    }
    // Each pass puts runs of neighbouring nodes under parents until one node remains. A level's
    // nodes are appended one after another, so a parent can name its children by the first index
    // and one past the last. With a single leaf the loop is skipped and the leaf is the root.
    while (level.size() > 1) {
        QVector<quint32> next;
        for (int start = 0; start < level.size(); start += kFanOut) {
            const int end = std::min(level.size(), start + kFanOut);
            SNode node;
            node.first = level[start];
            node.last = level[end - 1] + 1;
            SBox box = EmptyBox();
            for (int i = start; i < end; ++i)
                Widen(box, SBox{m_Nodes[int(level[i])].boxMin, m_Nodes[int(level[i])].boxMax});
            node.boxMin = box.min;
            node.boxMax = box.max;
            next.append(quint32(m_Nodes.size()));
            m_Nodes.append(node);
        }
        level = next;
    }
    m_nRoot = level.first();
}

// Returns the cell, or -1. The weights and corners are meaningful only with a cell, as rejected
// candidates pass through the same arguments.
qint64 CStreamlineCellIndex::FindCell(const DVector3D &point, SShapeWeights &weights, qint64 corners[8]) const
{
    if (m_Nodes.isEmpty())
        return -1;
    quint32 stack[128];
    int top = 0;
    stack[top++] = m_nRoot;
    QVector<qint64> candidates;
    while (top > 0) {
        const SNode &node = m_Nodes[int(stack[--top])];
        if (!BoxHolds(node.boxMin, node.boxMax, point))
            continue;
        if (node.leaf) {
            for (quint32 i = node.first; i < node.last; ++i) {
                // Boxes of neighbouring cells overlap, so a hit only makes the cell a candidate;
                // the exact test follows once the walk is done.
                if (BoxHolds(m_ItemBoxes[int(i)].min, m_ItemBoxes[int(i)].max, point))
                    candidates.append(m_Items[int(i)]);
            }
        } else {
            for (quint32 child = node.first; child < node.last && top < 128; ++child)
                stack[top++] = child;
        }
    }
    for (qint64 cell : qAsConst(candidates)) {
        CHexahedralCell hexahedron;
        if (!LoadCellHexahedron(m_pGrid, cell, hexahedron, corners))
            continue;
        double xi = 0.0, eta = 0.0, zeta = 0.0;
        // The first candidate that locates the point wins, in the order the walk met them.
        if (hexahedron.Locate(m_dTolerance, point, weights, xi, eta, zeta))
            return cell;
    }
    return -1;
}
