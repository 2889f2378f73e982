/*
 * Finds the volume cell behind each boundary face by turning the zone's cell table round, from the
 * nodes of each cell to the cells around each node. A face's cell must then lie in the row of
 * every one of its nodes, so the row of its first node gives the candidates and the rows of the
 * others confirm them. The rows are shared between calls through one kept copy, guarded by a mutex
 * and recognised by the zone's address and cell table stamp.
 */
#include "data/grid/BoundaryFaceCells.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/memory/CMemoryBudget.h"

#include <QMutex>
#include <QMutexLocker>

#include <algorithm>
#include <limits>
#include <memory>
#include <new>

namespace
{
// The cells around each node of a zone's cell table as it was at `stamp`,
// in compressed rows: those of node n are cells[offsets[n]] ..
// cells[offsets[n + 1] - 1], ascending.
struct SNodeCells
{
    // Only compared with the address of the zone asked about, never followed.
    const CUnstructuredGrid *zone = nullptr;
    quint64 stamp = 0;
    std::vector<qint64> offsets;
    std::vector<qint32> cells;
};

// The rows of the zone last asked for, made once for all its patches; null
// when memory does not hold them or the zone has more cells or nodes than
// they number.
std::shared_ptr<const SNodeCells> NodeCellsOf(const CUnstructuredGrid &zone, qint64 nodes)
{
    static QMutex mutex;
    static std::shared_ptr<const SNodeCells> last;
    // Held through the whole build, so a second thread asking for the same zone waits and then
    // finds the rows ready.
    QMutexLocker lock(&mutex);
    if (last && last->zone == &zone && last->stamp == zone.GetCellTableStamp())
        return last;
    const qint64 count = zone.GetElementTableSize();
    if (count > std::numeric_limits<qint32>::max() || nodes <= 0)
        return nullptr;
    std::vector<qint64> around;
    qint64 entries = 0;
    for (qint64 e = 0; e < count; ++e)
        entries += zone.GetElementNodes(e, around);
    if (!CMemoryBudget().Fits(entries + nodes, qint64(sizeof(qint64))))
        return nullptr;
    auto rows = std::make_shared<SNodeCells>();
    try {
        rows->offsets.assign(size_t(nodes) + 1, 0);
        rows->cells.resize(size_t(entries));
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
    // The count of node n goes into slot n + 1, so that the running sum below leaves each row's
    // start in slot n: counts 2, 1, 3 become offsets 0, 2, 3, 6.
    for (qint64 e = 0; e < count; ++e) {
        zone.GetElementNodes(e, around);
        for (const qint64 node : around) {
            if (node >= 0 && node < nodes)
                ++rows->offsets[size_t(node) + 1];
        }
    }
    for (size_t n = 1; n < rows->offsets.size(); ++n)
        rows->offsets[n] += rows->offsets[n - 1];
    std::vector<qint64> next(rows->offsets.begin(), rows->offsets.end() - 1);
    // Cells are visited in rising order, which leaves each row ascending, as the binary search in
    // BoundaryFaceCells requires.
    for (qint64 e = 0; e < count; ++e) {
        zone.GetElementNodes(e, around);
        for (const qint64 node : around) {
            if (node >= 0 && node < nodes)
                rows->cells[size_t(next[size_t(node)]++)] = qint32(e);
        }
    }
    rows->zone = &zone;
    rows->stamp = zone.GetCellTableStamp();
    last = rows;
    return last;
}
} // namespace

std::vector<qint64> BoundaryFaceCells(const CUnstructuredGrid &zone, qint64 nodes, const GridBoundaryFaces &faces)
{
    std::vector<qint64> owners(faces.size(), -1);
    const std::shared_ptr<const SNodeCells> rows = NodeCellsOf(zone, nodes);
    if (!rows)
        return owners;
    // Taken from the rows and not from `nodes`, as kept rows may have been made with another node
    // count.
    const qint64 known = qint64(rows->offsets.size()) - 1;
    const auto holds = [&](qint64 node, qint32 cell) {
        if (node < 0 || node >= known)
            return false;
        const auto first = rows->cells.begin() + rows->offsets[size_t(node)];
        const auto last = rows->cells.begin() + rows->offsets[size_t(node) + 1];
        return std::binary_search(first, last, cell);
    };
    for (size_t f = 0; f < faces.size(); ++f) {
        const std::vector<qint64> &face = faces[f];
        const qint64 lead = face.empty() ? -1 : face.front();
        if (face.size() < 3 || lead < 0 || lead >= known)
            continue;
        // The row is ascending, so the first cell that passes is the lowest in the table.
        for (qint64 at = rows->offsets[size_t(lead)]; at < rows->offsets[size_t(lead) + 1]; ++at) {
            const qint32 cell = rows->cells[size_t(at)];
            if (std::all_of(face.begin() + 1, face.end(), [&](qint64 node) { return holds(node, cell); })) {
                owners[f] = cell;
                break;
            }
        }
    }
    return owners;
}
