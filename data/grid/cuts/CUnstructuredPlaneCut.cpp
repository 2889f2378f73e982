#include "data/grid/cuts/CUnstructuredPlaneCut.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/grid/cuts/CCellChunkBoxCache.h"
#include "data/grid/cuts/CUniqueCrossings.h"
#include "data/gradients/ParallelChunks.h"

#include <QThread>

#include <algorithm>
#include <memory>

void TriangulateFan(const std::vector<qint64> &polygon, std::vector<IVector3D> &triangles)
{
    for (size_t n = 1; n + 1 < polygon.size(); ++n)
        triangles.push_back(IVector3D{polygon[0], polygon[n], polygon[n + 1]});
}

CUnstructuredPlaneCut::CUnstructuredPlaneCut(const DVector4D &plane, IGrid &coordinates, SGridCutOutput &out)
    : m_plane(plane), m_coordinates(coordinates), m_out(out)
{
}

namespace {

// Nodes a run of the parallel tabulation takes at least, and cells near
// the plane a run of the parallel cut.
constexpr qint64 kMinimumPerRun = 65536;
constexpr qint64 kMinimumCellsPerRun = 8192;

} // namespace

void CUnstructuredPlaneCut::UseCoordinateArrays(const double *x, const double *y, const double *z, qint64 count)
{
    const bool usable = x && y && z && count > 0;
    m_pArrays[0] = usable ? x : nullptr;
    m_pArrays[1] = usable ? y : nullptr;
    m_pArrays[2] = usable ? z : nullptr;
    m_nArrayCount = usable ? count : 0;
}

void CUnstructuredPlaneCut::TabulateNodes(qint64 count, const std::vector<std::pair<qint64, qint64>> &nodeRuns)
{
    m_nodeValues.resize(static_cast<size_t>(count));
    m_nodeSides.resize(static_cast<size_t>(count));
    if (m_pArrays[0]) {
        RunIndexed(nodeRuns.size(), [&](size_t r) {
            for (qint64 n = nodeRuns[r].first; n < nodeRuns[r].second; ++n) {
                const double v = PlaneValue(DVector3D{m_pArrays[0][n], m_pArrays[1][n], m_pArrays[2][n]});
                m_nodeValues[static_cast<size_t>(n)] = v;
                m_nodeSides[static_cast<size_t>(n)] = CCellPlaneCutter::SideOf(v);
            }
        });
        return;
    }
    for (std::vector<double> &axis : m_nodeAxes)
        axis.resize(static_cast<size_t>(count));
    DVector3D p;
    for (qint64 n = 0; n < count; ++n) {
        const auto at = static_cast<size_t>(n);
        m_coordinates.GetNodeInto2(n, p);
        m_nodeAxes[0][at] = p.x;
        m_nodeAxes[1][at] = p.y;
        m_nodeAxes[2][at] = p.z;
        m_nodeValues[at] = PlaneValue(p);
        m_nodeSides[at] = CCellPlaneCutter::SideOf(m_nodeValues[at]);
    }
}

SPlaneNodeTable CUnstructuredPlaneCut::NodeTable() const
{
    SPlaneNodeTable table;
    table.values = m_nodeValues.data();
    table.sides = m_nodeSides.data();
    table.count = static_cast<qint64>(m_nodeValues.size());
    const bool arrays = m_pArrays[0] != nullptr;
    table.x = arrays ? m_pArrays[0] : m_nodeAxes[0].data();
    table.y = arrays ? m_pArrays[1] : m_nodeAxes[1].data();
    table.z = arrays ? m_pArrays[2] : m_nodeAxes[2].data();
    return table;
}

bool CUnstructuredPlaneCut::CutRuns(const SCgnsCell *cells, const std::vector<CellRanges> &runs,
                                    std::vector<SCellCutChunk> &chunks)
{
    const SPlaneNodeTable table = NodeTable();
    chunks.assign(runs.size(), SCellCutChunk{});
    // One run alone may read nodes outside the table from the grid; runs on
    // several threads stop there instead.
    IGrid *fallback = runs.size() == 1 ? &m_coordinates : nullptr;
    RunIndexed(runs.size(), [&](size_t r) {
        CCellPlaneCutter cutter(m_plane, table, fallback);
        for (const std::pair<qint64, qint64> &range : runs[r])
            if (chunks[r].complete)
                cutter.Cut(cells, range.first, range.second, chunks[r]);
    });
    return std::all_of(chunks.begin(), chunks.end(), [](const SCellCutChunk &c) { return c.complete; });
}

std::vector<CUnstructuredPlaneCut::CellRanges> CUnstructuredPlaneCut::SplitRanges(const CellRanges &ranges,
                                                                                  int threads)
{
    qint64 total = 0;
    for (const std::pair<qint64, qint64> &range : ranges)
        total += range.second - range.first;
    std::vector<CellRanges> runs;
    size_t at = 0;
    qint64 taken = 0;
    for (const std::pair<qint64, qint64> &share : SplitIntoChunks(total, threads, kMinimumCellsPerRun)) {
        CellRanges run;
        for (qint64 left = share.second - share.first; left > 0 && at < ranges.size();) {
            const qint64 first = ranges[at].first + taken;
            const qint64 count = std::min(left, ranges[at].second - first);
            run.emplace_back(first, first + count);
            left -= count;
            taken += count;
            if (ranges[at].first + taken == ranges[at].second) {
                ++at;
                taken = 0;
            }
        }
        runs.push_back(std::move(run));
    }
    return runs;
}

void CUnstructuredPlaneCut::WriteChunks(const SCgnsCell *cells, const std::vector<SCellCutChunk> &chunks,
                                        int threads)
{
    // Where each chunk's points, polygons and triangles begin.
    const qint64 first = std::max<qint64>(m_out.pointCount, 0);
    std::vector<qint64> pointBase(chunks.size() + 1, first);
    std::vector<size_t> polygonBase(chunks.size() + 1, m_out.polygons.size());
    std::vector<size_t> triangleBase(chunks.size() + 1, m_out.triangles.size());
    for (size_t c = 0; c < chunks.size(); ++c) {
        qint64 points = 0;
        size_t triangles = 0;
        for (const qint32 size : chunks[c].polygonSizes) {
            points += size;
            triangles += static_cast<size_t>(std::max(size - 2, 0));
        }
        pointBase[c + 1] = pointBase[c] + points;
        polygonBase[c + 1] = polygonBase[c] + chunks[c].polygonSizes.size();
        triangleBase[c + 1] = triangleBase[c] + triangles;
    }
    const qint64 end = pointBase.back();
    if (end == first)
        return;
    // Reserve made room for every point, so the lists keep their length.
    m_out.EnsureCapacity(end);
    // A polygon's indices are its points, so they follow the points' order.
    const auto firstIndex = static_cast<qint64>(m_out.polygons.IndexCount());
    m_out.polygons.Resize(polygonBase.back(), static_cast<size_t>(firstIndex + end - first));
    m_out.triangles.resize(triangleBase.back());
    const SPlaneNodeTable table = NodeTable();
    IGrid *fallback = chunks.size() == 1 ? &m_coordinates : nullptr;
    RunIndexed(chunks.size(), [&](size_t c) {
        CCellPlaneCutter cutter(m_plane, table, fallback);
        const qint64 index = firstIndex + pointBase[c] - first;
        cutter.Write(cells, chunks[c], m_out, pointBase[c], m_out.polygons.IndexData() + index, index,
                     m_out.polygons.EndData() + polygonBase[c], m_out.triangles.data() + triangleBase[c]);
    });
    m_out.pointCount = end;

    // A crossing is unique where its key first comes, in point order.
    CUniqueCrossings(m_out, static_cast<qint64>(m_nodeValues.size())).Append(first, end, threads);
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
    const int threadCount = threads > 0 ? threads : QThread::idealThreadCount();
    qint64 nodeCount = std::min(cells.GetNodeCount(), m_coordinates.GetNodeCount());
    if (m_pArrays[0])
        nodeCount = std::min(nodeCount, m_nArrayCount);
    nodeCount = std::max<qint64>(nodeCount, 0);
    TabulateNodes(nodeCount, SplitIntoChunks(nodeCount, threadCount, kMinimumPerRun));

    // Chunks of cells wholly on one side of the plane are passed over.
    std::shared_ptr<const CCellChunkBoxes> boxes;
    if (m_bSkipFarChunks)
        boxes = cells.GetChunkBoxCache().Find(m_coordinates, m_pArrays[0] != nullptr, NodeTable(), table, cellCount,
                                              cells.GetCellTableStamp(), threadCount);
    const CellRanges ranges = boxes ? boxes->RunsNear(m_plane, kTolerance) : CellRanges{{0, cellCount}};
    std::vector<CellRanges> runs = SplitRanges(ranges, threadCount);
    std::vector<SCellCutChunk> chunks;
    if (!CutRuns(table, runs, chunks)) {
        runs.assign(1, ranges);
        CutRuns(table, runs, chunks);
    }
    qint64 edges = 0;
    qint64 cutCells = 0;
    for (const SCellCutChunk &chunk : chunks) {
        edges += chunk.edges;
        cutCells += chunk.cutCells;
    }
    // The zero fill of the point lists, the bulk of the output, goes on
    // four threads when there are several.
    if (threadCount > 1)
        m_out.EnsureCapacity(first + edges, RunIndexed);
    Reserve(edges, cutCells);
    WriteChunks(table, chunks, threadCount);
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
    // Every point of the cut lies on one polygon.
    m_out.EnsureCapacity(std::max<qint64>(m_out.pointCount, 0) + count);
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
