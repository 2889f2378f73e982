#include "data/grid/cuts/CUnstructuredPlaneCut.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/grid/cuts/CCellChunkBoxCache.h"
#include "data/grid/cuts/CPhasedRun.h"
#include "data/grid/cuts/CUniqueCrossings.h"
#include "data/gradients/ParallelChunks.h"
#include "foundation/UsableThreadCount.h"

#include <algorithm>
#include <functional>
#include <memory>

void TriangulateFan(const std::vector<qint64> &polygon, TUnsetVector<IVector3D> &triangles)
{
    for (size_t n = 1; n + 1 < polygon.size(); ++n)
        triangles.push_back(IVector3D{polygon[0], polygon[n], polygon[n + 1]});
}

CUnstructuredPlaneCut::CUnstructuredPlaneCut(const DVector4D &plane, IGrid &coordinates, SGridCutOutput &out)
    : m_plane(plane), m_coordinates(coordinates), m_out(out)
{
}

namespace {

// Nodes a run of the parallel tabulation takes at least, cells near the
// plane a run of the parallel cut, and chunk boxes a run of their test.
constexpr qint64 kMinimumPerRun = 16384;
constexpr qint64 kMinimumCellsPerRun = 2048;
constexpr qint64 kMinimumBoxesPerRun = 4096;
// Runs per thread on several threads, so that a thread held up elsewhere
// leaves its share to the others.
constexpr int kRunsPerThread = 4;

using CellRanges = std::vector<std::pair<qint64, qint64>>;

// Cells of a range whose lines are asked for ahead; the hardware follows
// the rest of a longer range.
constexpr qint64 kPrefetchedCells = 32;

// Asks for the cache lines of the first of the cells [first, end).
void PrefetchCells(const SCgnsCell *cells, qint64 first, qint64 end)
{
    const auto *from = reinterpret_cast<const char *>(cells + first);
    const auto *to = reinterpret_cast<const char *>(cells + std::min(end, first + kPrefetchedCells));
    for (const char *line = from; line < to; line += 64)
        __builtin_prefetch(line);
}

// The same for those cells' node lists; the cells are read.
void PrefetchNodeLists(const SCgnsCell *cells, qint64 first, qint64 end)
{
    for (qint64 e = first; e < std::min(end, first + kPrefetchedCells); ++e)
        __builtin_prefetch(cells[e].nodes);
}

} // namespace

// What the steps of one cut of cells share.
struct CUnstructuredPlaneCut::SCellCut
{
    const SCgnsCell *cells = nullptr;
    int threads = 1;
    int runCount = 1;
    // Node runs whose sides are found in parallel.
    std::vector<std::pair<qint64, qint64>> nodeRuns;
    std::shared_ptr<const CCellChunkBoxes> boxes;
    // Chunk runs tested in parallel, the ranges of the cells that may be cut
    // each finds (all cells without boxes), and how many of those cells come
    // before each run's.
    std::vector<std::pair<qint64, qint64>> boxRuns;
    std::vector<CellRanges> nearRanges;
    std::vector<qint64> nearCells;
    std::vector<qint64> nearBase;
    // The cells that may be cut dealt into runs, by their place in the
    // ranges, a cutter each.
    std::vector<std::pair<qint64, qint64>> runs;
    std::vector<SCellCutChunk> chunks;
    // Whether the runs may read nodes outside the table from the coordinate
    // grid: only when they run on the calling thread alone; and whether a
    // run stopped at such a node, so that the cut must go again that way.
    bool fallback = false;
    bool again = false;
    // Where each chunk's points, polygons and triangles begin, and the end.
    std::vector<qint64> pointBase;
    std::vector<size_t> polygonBase;
    std::vector<size_t> triangleBase;
    qint64 firstIndex = 0;
    qint64 first = 0;
    qint64 end = 0;
    std::vector<std::function<void()>> roomJobs;
    std::unique_ptr<CUniqueCrossings> unique;
    bool label = false;
};

void CUnstructuredPlaneCut::UseCoordinateArrays(const double *x, const double *y, const double *z, qint64 count)
{
    const bool usable = x && y && z && count > 0;
    m_pArrays[0] = usable ? x : nullptr;
    m_pArrays[1] = usable ? y : nullptr;
    m_pArrays[2] = usable ? z : nullptr;
    m_nArrayCount = usable ? count : 0;
}

void CUnstructuredPlaneCut::TabulateNodes(qint64 count)
{
    // Left unset, for every entry is written before it is read: on several
    // threads the pages are then first touched by the threads that fill them.
    if (count != m_nNodeCount || !m_pNodeSides) {
        m_pNodeSides.reset(new quint8[static_cast<size_t>(std::max<qint64>(count, 1))]);
        m_nNodeCount = count;
    }
    if (m_pArrays[0])
        return;
    for (std::vector<double> &axis : m_nodeAxes)
        axis.resize(static_cast<size_t>(count));
    DVector3D p;
    for (qint64 n = 0; n < count; ++n) {
        const auto at = static_cast<size_t>(n);
        m_coordinates.GetNodeInto2(n, p);
        m_nodeAxes[0][at] = p.x;
        m_nodeAxes[1][at] = p.y;
        m_nodeAxes[2][at] = p.z;
        m_pNodeSides[at] = CCellPlaneCutter::SideOf(PlaneValue(p));
    }
}

void CUnstructuredPlaneCut::TabulateValues(qint64 first, qint64 end)
{
    for (qint64 n = first; n < end; ++n) {
        m_pNodeSides[static_cast<size_t>(n)] =
            CCellPlaneCutter::SideOf(PlaneValue(DVector3D{m_pArrays[0][n], m_pArrays[1][n], m_pArrays[2][n]}));
    }
}

SPlaneNodeTable CUnstructuredPlaneCut::NodeTable() const
{
    SPlaneNodeTable table;
    table.sides = m_pNodeSides.get();
    table.count = m_nNodeCount;
    const bool arrays = m_pArrays[0] != nullptr;
    table.x = arrays ? m_pArrays[0] : m_nodeAxes[0].data();
    table.y = arrays ? m_pArrays[1] : m_nodeAxes[1].data();
    table.z = arrays ? m_pArrays[2] : m_nodeAxes[2].data();
    return table;
}

void CUnstructuredPlaneCut::DealRuns(SCellCut &cut)
{
    cut.nearBase.assign(1, 0);
    for (const qint64 cells : cut.nearCells)
        cut.nearBase.push_back(cut.nearBase.back() + cells);
    cut.runs = SplitIntoChunks(cut.nearBase.back(), cut.runCount, kMinimumCellsPerRun);
    cut.chunks.assign(cut.runs.size(), SCellCutChunk{});
}

void CUnstructuredPlaneCut::CutRun(SCellCut &cut, size_t r)
{
    // The run's cells are those from place `from` to `to` in the ranges,
    // which begin in the list whose base is the last at or below `from`.
    qint64 from = cut.runs[r].first;
    const qint64 to = cut.runs[r].second;
    CellRanges ranges;
    auto list = static_cast<size_t>(std::upper_bound(cut.nearBase.begin(), cut.nearBase.end(), from) -
                                    cut.nearBase.begin());
    for (list = list > 0 ? list - 1 : 0; list < cut.nearRanges.size() && from < to; ++list) {
        qint64 at = cut.nearBase[list];
        for (const std::pair<qint64, qint64> &range : cut.nearRanges[list]) {
            const qint64 cells = range.second - range.first;
            if (at + cells > from && from < to) {
                const qint64 first = range.first + from - at;
                const qint64 end = std::min(range.second, first + to - from);
                ranges.emplace_back(first, end);
                from += end - first;
            }
            at += cells;
        }
    }
    SCellCutChunk &chunk = cut.chunks[r];
    // Cells near the plane are mostly cut: room for them all saves the
    // lists' growth. Of all cells few are, and the lists grow as needed.
    if (cut.boxes)
        chunk.Reserve(cut.runs[r].second - cut.runs[r].first);
    // The ranges lie apart in the cell table: the cells of the range after
    // next and the node lists of the next are asked for ahead.
    CCellPlaneCutter cutter(m_plane, NodeTable(), cut.fallback ? &m_coordinates : nullptr);
    for (size_t n = 0; n < ranges.size(); ++n) {
        if (n + 2 < ranges.size())
            PrefetchCells(cut.cells, ranges[n + 2].first, ranges[n + 2].second);
        if (n + 1 < ranges.size())
            PrefetchNodeLists(cut.cells, ranges[n + 1].first, ranges[n + 1].second);
        cutter.Cut(cut.cells, ranges[n].first, ranges[n].second, chunk);
        if (!chunk.complete)
            return;
    }
}

void CUnstructuredPlaneCut::PlaceChunks(SCellCut &cut)
{
    const std::vector<SCellCutChunk> &chunks = cut.chunks;
    cut.again = !cut.fallback && !std::all_of(chunks.begin(), chunks.end(), [](const SCellCutChunk &c) {
        return c.complete;
    });
    if (cut.again)
        return;
    cut.first = std::max<qint64>(m_out.pointCount, 0);
    cut.pointBase.assign(chunks.size() + 1, cut.first);
    cut.polygonBase.assign(chunks.size() + 1, m_out.polygons.size());
    cut.triangleBase.assign(chunks.size() + 1, m_out.triangles.size());
    qint64 edges = 0;
    qint64 cutCells = 0;
    for (size_t c = 0; c < chunks.size(); ++c) {
        cut.pointBase[c + 1] = cut.pointBase[c] + chunks[c].points;
        cut.polygonBase[c + 1] = cut.polygonBase[c] + chunks[c].polygonSizes.size();
        cut.triangleBase[c + 1] = cut.triangleBase[c] + static_cast<size_t>(chunks[c].triangles);
        edges += chunks[c].edges;
        cutCells += chunks[c].cutCells;
    }
    cut.end = cut.pointBase.back();
    // A polygon's indices are its points, so they follow the points' order.
    cut.firstIndex = static_cast<qint64>(m_out.polygons.IndexCount());
    const size_t polygons = cut.polygonBase.back();
    const auto indices = static_cast<size_t>(cut.firstIndex + cut.end - cut.first);
    const size_t triangles = cut.triangleBase.back();

    // The room the cut's edges and cells need, each point list a job, and
    // the polygon lists at their new length.
    cut.roomJobs.clear();
    Reserve(edges, cutCells, [&cut](size_t lists, const std::function<void(size_t)> &job) {
        for (size_t list = 0; list < lists; ++list)
            cut.roomJobs.emplace_back([job, list] { job(list); });
    });
    m_out.polygons.Resize(polygons, indices);
    m_out.triangles.resize(triangles);

    // A crossing is unique where its key first comes, in point order; the
    // points are labelled for that search as they are written.
    cut.unique = std::make_unique<CUniqueCrossings>(m_out, m_nNodeCount);
    cut.label = cut.unique->Begin(cut.pointBase, cut.threads);
}

void CUnstructuredPlaneCut::WriteChunk(SCellCut &cut, size_t c)
{
    CCellPlaneCutter cutter(m_plane, NodeTable(), cut.fallback ? &m_coordinates : nullptr);
    const qint64 index = cut.firstIndex + cut.pointBase[c] - cut.first;
    cutter.Write(cut.cells, cut.chunks[c], m_out, cut.pointBase[c], m_out.polygons.IndexData() + index, index,
                 m_out.polygons.EndData() + cut.polygonBase[c], m_out.triangles.data() + cut.triangleBase[c]);
    if (cut.label)
        cut.unique->Label(c);
}

qint64 CUnstructuredPlaneCut::CutCells(CUnstructuredGrid &cells, int threads)
{
    const qint64 first = std::max<qint64>(m_out.pointCount, 0);
    const SCgnsCell *table = cells.GetElementTable();
    const qint64 cellCount = table ? std::min(cells.GetCellCount(), cells.GetElementTableSize()) : 0;
    if (cellCount <= 0) {
        Reserve(0, 0);
        return 0;
    }
    SCellCut cut;
    cut.cells = table;
    cut.threads = threads > 0 ? threads : UsableThreadCount();
    cut.runCount = cut.threads > 1 ? kRunsPerThread * cut.threads : 1;
    // One thread runs every step here, where the coordinate grid may be read.
    cut.fallback = cut.threads == 1;
    qint64 nodeCount = std::min(cells.GetNodeCount(), m_coordinates.GetNodeCount());
    if (m_pArrays[0])
        nodeCount = std::min(nodeCount, m_nArrayCount);
    nodeCount = std::max<qint64>(nodeCount, 0);
    // The coordinate grid is read here, on the calling thread, when there
    // are no arrays; else the nodes' sides are found with the box test.
    TabulateNodes(nodeCount);
    if (m_pArrays[0])
        cut.nodeRuns = SplitIntoChunks(nodeCount, cut.runCount, kMinimumPerRun);
    // Chunks of cells wholly on one side of the plane are passed over.
    if (m_bSkipFarChunks)
        cut.boxes = cells.GetChunkBoxCache().Find(m_coordinates, m_pArrays[0] != nullptr, NodeTable(), table,
                                                  cellCount, cells.GetCellTableStamp(), cut.threads);
    if (cut.boxes) {
        const auto chunks = static_cast<qint64>(cut.boxes->ChunkCount());
        cut.boxRuns = SplitIntoChunks(chunks, cut.runCount, kMinimumBoxesPerRun);
        cut.nearRanges.resize(cut.boxRuns.size());
        cut.nearCells.assign(cut.boxRuns.size(), 0);
    } else {
        cut.nearRanges.assign(1, CellRanges{{0, cellCount}});
        cut.nearCells.assign(1, cellCount);
    }

    // Each step a phase of one run of the pool.
    const auto written = [&cut] { return !cut.again && cut.end > cut.first; };
    const std::vector<CPhasedRun::SPhase> steps = {
        {[&cut] { return cut.nodeRuns.size() + cut.boxRuns.size(); },
         [&](size_t n) {
             if (n < cut.nodeRuns.size()) {
                 TabulateValues(cut.nodeRuns[n].first, cut.nodeRuns[n].second);
                 return;
             }
             const size_t r = n - cut.nodeRuns.size();
             const auto first = static_cast<size_t>(cut.boxRuns[r].first);
             const auto end = static_cast<size_t>(cut.boxRuns[r].second);
             cut.nearCells[r] = cut.boxes->AppendRunsNear(first, end, m_plane, kTolerance, cut.nearRanges[r]);
         }},
        {[] { return size_t(1); }, [&](size_t) { DealRuns(cut); }},
        {[&cut] { return cut.runs.size(); }, [&](size_t r) { CutRun(cut, r); }},
        {[] { return size_t(1); }, [&](size_t) { PlaceChunks(cut); }},
        {[&cut] { return cut.again ? 0 : cut.roomJobs.size(); }, [&cut](size_t j) { cut.roomJobs[j](); }},
        {[&] { return written() ? cut.chunks.size() : 0; }, [&](size_t c) { WriteChunk(cut, c); }},
        {[&] { return written() ? cut.unique->SearchCount() : 0; }, [&cut](size_t b) { cut.unique->Search(b); }},
        {[&] { return written() ? size_t(1) : 0; }, [&cut](size_t) { cut.unique->Place(); }},
        {[&] { return written() ? cut.unique->GatherCount() : 0; }, [&cut](size_t r) { cut.unique->Gather(r); }},
    };
    CPhasedRun::Run(steps, cut.threads);
    if (cut.again) {
        // A run met a node outside the table: one run on this thread reads
        // it from the coordinate grid.
        cut.fallback = true;
        cut.again = false;
        cut.runs.assign(1, {0, cut.nearBase.back()});
        cut.chunks.assign(1, SCellCutChunk{});
        CPhasedRun::Run(std::vector<CPhasedRun::SPhase>(steps.begin() + 2, steps.end()), 1);
    }
    if (written()) {
        m_out.pointCount = cut.end;
        cut.unique->Collect();
    }
    return m_out.pointCount - first;
}

bool CUnstructuredPlaneCut::ReadFaceNodes(const std::vector<qint64> &nodes)
{
    const size_t count = nodes.size();
    if (m_points.size() < count) {
        m_points.resize(count);
        m_values.resize(count);
    }
    bool below = false;
    bool above = false;
    for (size_t n = 0; n < count; ++n) {
        m_coordinates.GetNodeInto2(nodes[n], m_points[n]);
        const double v = PlaneValue(m_points[n]);
        m_values[n] = v;
        below = below || v <= 0.0;
        above = above || v >= 0.0;
    }
    return below && above;
}

std::vector<qint64> CUnstructuredPlaneCut::WriteCrossings(const std::vector<SPlaneCrossing> &crossings)
{
    std::vector<qint64> polygon;
    polygon.reserve(crossings.size());
    for (const SPlaneCrossing &c : crossings)
        polygon.push_back(m_out.AddPoint(c.point, IVector3D{c.firstNode, 0, 0}, IVector3D{c.secondNode, 0, 0},
                                         c.weight));
    return polygon;
}

void CUnstructuredPlaneCut::AppendPolygon(const std::vector<qint64> &polygon)
{
    TriangulateFan(polygon, m_out.triangles);
    m_out.polygons.push_back(polygon);
}

void CUnstructuredPlaneCut::Reserve(qint64 count, qint64 polygons)
{
    Reserve(count, polygons, [](size_t lists, const std::function<void(size_t)> &job) {
        for (size_t list = 0; list < lists; ++list)
            job(list);
    });
}

void CUnstructuredPlaneCut::Reserve(qint64 count, qint64 polygons,
                                    const std::function<void(size_t, const std::function<void(size_t)> &)> &run)
{
    // Every point of the cut lies on one polygon.
    m_out.EnsureCapacity(std::max<qint64>(m_out.pointCount, 0) + count, run);
    m_out.polygons.reserve(m_out.polygons.size() + static_cast<size_t>(polygons),
                           m_out.polygons.IndexCount() + static_cast<size_t>(count));
    m_out.triangles.reserve(m_out.triangles.size() + 2 * static_cast<size_t>(polygons));
}

qint64 CUnstructuredPlaneCut::CutFaces(const GridBoundaryFaces &faces)
{
    const qint64 first = std::max<qint64>(m_out.pointCount, 0);
    std::vector<size_t> cutFaces;
    qint64 corners = 0;
    for (size_t f = 0; f < faces.size(); ++f) {
        if (!ReadFaceNodes(faces[f]))
            continue;
        cutFaces.push_back(f);
        corners += static_cast<qint64>(faces[f].size());
    }
    Reserve(corners, static_cast<qint64>(cutFaces.size()));

    for (const size_t f : cutFaces) {
        const std::vector<qint64> &face = faces[f];
        const auto count = static_cast<qint64>(face.size());
        ReadFaceNodes(face);
        m_crossings.Begin(face.data(), m_values.data(), m_points.data());
        for (qint64 j = 0; j < count; ++j)
            m_crossings.CrossEdge(j, (j + 1) % count);
        if (!m_crossings.Crossings().empty())
            AppendPolygon(WriteCrossings(m_crossings.Crossings()));
    }
    return m_out.pointCount - first;
}
