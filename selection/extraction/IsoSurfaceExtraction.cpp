/*
 * Cuts a block of cells at the value h and appends triangle vertices, each with its two edge ends
 * and the weight of the first. Unstructured elements are cut edge by edge and the crossings fanned
 * into triangles. Structured blocks go through the marching-cubes tables in two passes: the first
 * counts vertices per brick, the second writes them at positions summed from those counts. Both
 * passes classify nodes with the same below-h bits, so the space reserved and the vertices written
 * agree.
 */
#include "selection/extraction/IsoSurfaceExtraction.h"

#include "data/grid/CUnstructuredGrid.h"
#include "data/grid/IGrid.h"
#include "data/solution/CSolution.h"
#include "foundation/geometry/CellTopology.h"
#include "data/gradients/ParallelChunks.h"
#include "selection/extraction/CBelowBits.h"
#include "selection/extraction/HexIndexTables.h"

#include <algorithm>
#include <cmath>
#include <numeric>

namespace
{
// Cells per brick axis. Neighbouring bricks share their boundary nodes, so a full brick has 6
// nodes per axis and a node row fits one 64-bit word, which writeBrick relies on. A full brick
// gives at most 125 * 12 = 1500 vertices, which fits the 16-bit counts.
constexpr int kBrick = 5;
// Marks a node without a value; it is compared exactly.
constexpr double kUnset = 999999.0;

// Appends to the four arrays together, since entry n of each describes the same vertex. The weight
// w belongs to the first node, and the second has 1 - w.
void Emit(SIsoSurfaceResult &out, const DVector3D &p, const IVector3D &first, const IVector3D &second, double w)
{
    out.vertices.push_back(p);
    out.firstNodes.push_back(first);
    out.secondNodes.push_back(second);
    out.weights.push_back(w);
}

struct SCrossing
{
    DVector3D point;
    qint64 first;
    qint64 second;
    double weight;
};

// Fans the crossing polygon in angle order; nothing for a degenerate one.
void Fan(SCrossing *crossings, int k, SIsoSurfaceResult &out)
{
    // Needs 3 to 12 crossings: the mean divides by k, and the arrays below hold 12.
    DVector3D c;
    for (int i = 0; i < k; ++i)
        c += crossings[i].point;
    c = c * (1.0 / k);
    DVector3D normal;
    double scale = 0.0;
    for (int i = 0; i < k; ++i) {
        // The cross products around the centroid add up to twice the polygon's area vector if the
        // crossings run around the outline.
        normal += (crossings[i].point - c).Cross(crossings[(i + 1) % k].point - c);
        scale = std::max(scale, (crossings[i].point - c).Dot(crossings[i].point - c));
    }
    DVector3D u = crossings[0].point - c;
    const double uLength = u.Length();
    // A first point on the centroid gives no direction to measure angles from. The negated test
    // also rejects NaN.
    if (!(uLength >= 1e-30))
        return;
    // In crossing order the sum can cancel (a hexagon cut of a cube does):
    // then the largest normal of the first point with another one serves.
    const double planar = 1e-12 * scale;
    // Both sides grow with the square of the polygon's size, so the test works alike for tiny and
    // huge cells.
    if (!(normal.Length() > planar)) {
        normal = DVector3D{};
        for (int i = 1; i < k; ++i) {
            const DVector3D candidate = u.Cross(crossings[i].point - c);
            if (candidate.Length() > normal.Length())
                normal = candidate;
        }
    }
    const double nLength = normal.Length();
    // Collinear or coincident crossings span no plane.
    if (!(nLength > planar) || !std::isfinite(nLength))
        return;
    u = u * (1.0 / uLength);
    // u and v are perpendicular unit axes in the polygon's plane, and angles are measured from the
    // first crossing.
    const DVector3D v = (normal * (1.0 / nLength)).Cross(u);
    double angles[12];
    int order[12];
    for (int i = 0; i < k; ++i) {
        const DVector3D d = crossings[i].point - c;
        angles[i] = std::atan2(d.Dot(v), d.Dot(u));
        order[i] = i;
    }
    // Edge order need not follow the outline, so the points are sorted by angle. Equal angles keep
    // their crossing order, which makes the output repeatable.
    std::stable_sort(order, order + k, [&](int a, int b) { return angles[a] < angles[b]; });
    // A polygon of k points gives k - 2 triangles: five points give (0, 1, 2), (0, 2, 3) and (0,
    // 3, 4) in sorted order.
    for (int j = 1; j + 1 < k; ++j) {
        for (int s : {order[0], order[j], order[j + 1]}) {
            const SCrossing &x = crossings[s];
            Emit(out, x.point, IVector3D{x.first, 0, 0}, IVector3D{x.second, 0, 0}, x.weight);
        }
    }
}
} // namespace

// Reads the node values once into an array, because elements share nodes, then classifies each
// element before doing any geometry. Elements lying wholly on one side are dropped without a
// position being fetched.
void ExtractUnstructuredIso(IGrid &grid, ISolution &values, double h, SIsoSurfaceResult &out)
{
    const auto *zone = dynamic_cast<const CUnstructuredGrid *>(&grid);
    // The root grid may supply the element lists instead; node count, cell count and positions
    // still come from the grid passed in.
    if (!zone)
        zone = dynamic_cast<const CUnstructuredGrid *>(grid.GetRootGrid());
    if (!zone)
        return;
    const qint64 nodeCount = std::max<qint64>(grid.GetNodeCount(), 0);
    std::vector<double> nodeValues(static_cast<size_t>(nodeCount));
    for (qint64 n = 0; n < nodeCount; ++n)
        nodeValues[size_t(n)] = values.GetValue(n);
    const ElementLists &edgeLists = ElementEdgeVertices();
    std::vector<qint64> nodes;
    const qint64 cells = grid.GetCellCount();
    for (qint64 e = 0; e < cells; ++e) {
        // The value array below has room for eight nodes, so larger elements are skipped.
        const qint64 count = zone->GetElementNodes(e, nodes);
        if (count <= 0 || count > 8)
            continue;
        double v[8];
        bool above = false, below = false;
        for (qint64 n = 0; n < count; ++n) {
            const qint64 node = nodes[size_t(n)];
            v[n] = node >= 0 && node < nodeCount ? nodeValues[size_t(node)] : values.GetValue(node);
            (v[n] < h ? below : above) = true;
        }
        if (!above || !below)
            continue;
        const int type = zone->GetElementType(e);
        if (type < 4 || type > 7)
            continue;
        const QVector<qint64> &edges = edgeLists[type];
        SCrossing crossings[12];
        int k = 0;
        for (int edge = 0; edge + 1 < edges.size() && k < 12; edge += 2) {
            const qint64 a = edges[edge], b = edges[edge + 1];
            // Ends on different sides of h have different values, so the division below cannot be
            // by zero.
            if (a >= count || b >= count || (v[a] < h) == (v[b] < h))
                continue;
            // With h = 5 and end values 2 and 6, t is 0.75: the point lies three quarters of the
            // way to b, and a gets weight 0.25.
            const double t = (h - v[a]) / (v[b] - v[a]);
            DVector3D pa, pb;
            grid.GetNodeInto(nodes[size_t(a)], pa);
            grid.GetNodeInto(nodes[size_t(b)], pb);
            crossings[k++] = SCrossing{pa + (pb - pa) * t, nodes[size_t(a)], nodes[size_t(b)], 1.0 - t};
        }
        // Fewer than three crossings bound no area.
        if (k > 2)
            Fan(crossings, k, out);
    }
}

// Counts vertices per brick, gives each task a run of bricks and a start position, then writes.
// The result arrays are sized between the passes, so tasks fill separate ranges without locking.
// Any change to how cells are classified must reach both passes, or the ranges will overlap or
// leave gaps.
void ExtractStructuredIso(IGrid &grid, CSolution &values, double h, bool cellCentred, double tolerance,
                          SIsoSurfaceResult &out)
{
    const IVector3D origin = values.GetOrigin();
    const IVector3D dims = values.GetNodeDims();
    if (dims.i < 1 || dims.j < 1 || dims.k < 1)
        return;
    const IVector3D last = origin + dims - IVector3D{1, 1, 1};
    // Values and node positions straight from the arrays where there are some.
    values.GetValue(0); // loads the values
    const double *valueArray = values.GetValueArray();
    const auto valueAt = [&](qint64 i, qint64 j, qint64 k) {
        const qint64 n = (i - origin.i) + (j - origin.j) * dims.i + (k - origin.k) * dims.i * dims.j;
        return valueArray ? valueArray[n] : values.GetValue(n);
    };
    const IVector3D gridMin = grid.GetIndexMin();
    IVector3D gridMax = grid.GetIndexMax();
    const IVector3D box = gridMax - gridMin + IVector3D{1, 1, 1};
    const double *xyz[3] = {nullptr, nullptr, nullptr};
    // The arrays are indexed by position in the index box, which only fits when the box holds
    // exactly the grid's nodes. Cell centres are computed by the grid instead.
    if (!cellCentred && box.i * box.j * box.k == grid.GetNodeCount()) {
        DVector3D first;
        grid.GetNodeAtIJKInto(gridMin, first); // loads the coordinates
        for (int axis = 0; axis < 3; ++axis)
            xyz[axis] = grid.GetCoordinateArray(axis);
        // xyz[0] alone serves as the flag for all three axes from here on.
        if (!xyz[0] || !xyz[1] || !xyz[2])
            xyz[0] = nullptr;
    }
    const auto positionAt = [&](const IVector3D &node, DVector3D &out) {
        if (cellCentred) {
            grid.GetCellCenterInto(node.i, node.j, node.k, out, tolerance);
        } else if (xyz[0] && node.i >= gridMin.i && node.j >= gridMin.j && node.k >= gridMin.k &&
                   node.i <= gridMax.i && node.j <= gridMax.j && node.k <= gridMax.k) {
            const qint64 n = (node.i - gridMin.i) + box.i * ((node.j - gridMin.j) + box.j * (node.k - gridMin.k));
            out = DVector3D{xyz[0][n], xyz[1][n], xyz[2][n]};
        } else {
            grid.GetNodeAtIJKInto(node, out);
        }
    };
    // There is one cell fewer than nodes along each axis, so the last cell centre has an index one
    // lower.
    if (cellCentred)
        gridMax = gridMax - IVector3D{1, 1, 1};
    if (!(gridMin.i < gridMax.i && gridMin.j < gridMax.j))
        return;
    const HexIndexTables &tables = HexIndexTables::Instance();
    // When the cell count is a multiple of five the last brick is empty: 11 nodes give 10 / 5 + 1
    // = 3 bricks, and the third starts on the last node. No cell maps to it, so its count stays 0.
    const qint64 bricks[3] = {(last.i - origin.i) / kBrick + 1, (last.j - origin.j) / kBrick + 1,
                              (last.k - origin.k) / kBrick + 1};
    const qint64 brickCount = bricks[0] * bricks[1] * bricks[2];
    // Brick b (I fastest, then J, then K) spans nodes s to e; false when it holds no cell.
    const auto brickSpan = [&](qint64 b, IVector3D &s, IVector3D &e) {
        s = IVector3D{origin.i + kBrick * (b % bricks[0]), origin.j + kBrick * ((b / bricks[0]) % bricks[1]),
                      origin.k + kBrick * (b / (bricks[0] * bricks[1]))};
        e = IVector3D{std::min(s.i + kBrick, last.i), std::min(s.j + kBrick, last.j), std::min(s.k + kBrick, last.k)};
        return s.i < e.i && s.j < e.j && s.k < e.k;
    };
    // Whether a set value at or below h and a set one at or above it lie among nodes s to e of a brick:
    // a brick gives triangles only then.
    const auto brickReaches = [&](const IVector3D &s, const IVector3D &e) {
        // Unset values are left out by the flag, and NaN fails both comparisons.
        bool low = false, high = false;
        for (qint64 k = s.k; k <= e.k; ++k) {
            for (qint64 j = s.j; j <= e.j; ++j) {
                for (qint64 i = s.i; i <= e.i; ++i) {
                    const double v = valueAt(i, j, k);
                    const bool set = v != kUnset;
                    low |= set & (v <= h);
                    high |= set & (v >= h);
                }
            }
        }
        return low && high;
    };
    // Nodes [first, first + count) of node row (j, k), counted from the values' origin.
    const auto rowValues = [&](qint64 j, qint64 k, qint64 first, qint64 count, std::vector<double> &buffer) {
        const qint64 n0 = first + dims.i * (j + dims.j * k);
        if (valueArray)
            return valueArray + n0;
        // The returned pointer is good only until the next call with the same buffer, so a row
        // must be used up before another is fetched.
        buffer.resize(size_t(count));
        for (qint64 n = 0; n < count; ++n)
            buffer[size_t(n)] = values.GetValue(n0 + n);
        return static_cast<const double *>(buffer.data());
    };
    // Bricks run in parallel where values and positions come from arrays inside the grid; the triangles
    // keep the brick order either way.
    const bool parallel = valueArray && xyz[0] && origin.i >= gridMin.i && origin.j >= gridMin.j &&
                          origin.k >= gridMin.k && last.i <= gridMax.i && last.j <= gridMax.j && last.k <= gridMax.k;
    // When any value or position may need a call on the solution or grid, the writing stays in one
    // task.
    const int threads = parallel ? UsableThreadCount() : 1;
    // The vertices of each brick's triangles, at most 12 for each of its 125 cells. Each task reads its
    // node layers once, into a bit per node, and counts a cell row at a time.
    std::vector<quint16> counts(size_t(brickCount), 0);
    const auto countLayers = [&](qint64 first, qint64 end) {
        CBelowBits below;
        // Two node layers are enough: layer k sits in slot k % 2, and the top of one cell layer is
        // the bottom of the next. For k = 7 the lower nodes are in slot 1 and the upper ones in
        // slot 0.
        below.Reset(dims.i, dims.j, 2, h, kUnset);
        std::vector<double> buffer;
        // Whether the node layer holds NaN or the unset value.
        const auto setLayer = [&](qint64 k) {
            bool odd = false;
            for (qint64 j = 0; j < dims.j; ++j)
                odd |= below.SetRow(j, k % 2, rowValues(j, k, 0, dims.i, buffer));
            return odd;
        };
        bool oddFirst = setLayer(kBrick * first);
        for (qint64 bk = first; bk < end; ++bk) {
            // Each brick layer has its own stretch of counts, so tasks with different brick layers
            // do not write to the same entries.
            quint16 *layer = counts.data() + bricks[0] * bricks[1] * bk;
            // Without NaN and unset values a brick with a cell across h reaches h.
            bool odd = oddFirst;
            for (qint64 k = kBrick * bk; k < std::min(kBrick * bk + kBrick, dims.k - 1); ++k) {
                oddFirst = setLayer(k + 1);
                // The top node layer belongs to this brick layer and the next one, so oddFirst
                // carries its state over.
                odd |= oddFirst;
                for (qint64 j = 0; j + 1 < dims.j; ++j) {
                    const CBelowBits::SCellRow row = below.CellRow(j, k % 2, (k + 1) % 2);
                    for (qint64 w = 0; w < row.words; ++w) {
                        // Clearing the lowest set bit moves to the next crossed cell, so uncrossed
                        // cells cost nothing: 1100 becomes 1000, then 0.
                        for (quint64 mixed = row.MixedWord(w); mixed; mixed &= mixed - 1) {
                            const qint64 i = 64 * w + __builtin_ctzll(mixed);
                            // The table counts corner numbers, two per vertex: case 3 holds 12 of
                            // them and adds 6 vertices.
                            layer[i / kBrick + bricks[0] * (j / kBrick)] += quint16(tables.Count(row.Case(i)) / 2);
                        }
                    }
                }
            }
            // NaN and unset nodes still have a bit, so a cell may seem crossed only because one of
            // them sits beside a real value. A brick whose set values do not reach h from both
            // sides gets count 0, and the write pass skips it.
            for (qint64 b = 0; odd && b < bricks[0] * bricks[1]; ++b) {
                IVector3D s, e;
                if (layer[b] > 0 && !(brickSpan(bricks[0] * bricks[1] * bk + b, s, e) && brickReaches(s, e)))
                    layer[b] = 0;
            }
        }
    };
    RunChunks(SplitIntoChunks(bricks[2], threads, 1), countLayers);
    // Tasks of about equal vertex counts: their bricks and first vertex.
    const size_t base = out.vertices.size();
    // Starting from a qint64 keeps the sum in 64 bits, although each count has 16.
    const qint64 total = std::accumulate(counts.begin(), counts.end(), qint64(0));
    if (total == 0)
        return;
    const qint64 tasks = threads > 1 ? 4 * threads : 1;
    std::vector<std::pair<qint64, qint64>> chunks;
    std::vector<size_t> starts;
    for (qint64 b = 0, at = 0; b < brickCount; ++b) {
        const qint64 next = qint64(chunks.size());
        // Opens a new task once the vertices so far reach its share. With a total of 1000 and 4
        // tasks, they start at the first bricks at or past 0, 250, 500 and 750; a brick is never
        // split.
        if (chunks.empty() || (next < tasks && at >= total * next / tasks)) {
            chunks.emplace_back(b, b);
            // Includes base, so new triangles follow those already in the result.
            starts.push_back(base + size_t(at));
        }
        chunks.back().second = b + 1;
        at += counts[size_t(b)];
    }
    // Every entry is written below, once.
    out.vertices.resize(base + size_t(total));
    out.firstNodes.resize(base + size_t(total));
    out.secondNodes.resize(base + size_t(total));
    out.weights.resize(base + size_t(total));
    // Writes cell (i, j, k) of case m from position `at` of the result on.
    DVector3D *vertices = out.vertices.data();
    // Taken after the last resize, which could move the storage; nothing may resize these arrays
    // while tasks write through the pointers.
    IVector3D *firstNodes = out.firstNodes.data();
    IVector3D *secondNodes = out.secondNodes.data();
    double *weights = out.weights.data();
    // Steps from a cell's first node to its corners in the value and coordinate arrays.
    qint64 valueSteps[8], positionSteps[8];
    for (int c = 0; c < 8; ++c) {
        valueSteps[c] = (c & 1) + dims.i * (((c >> 1) & 1) + dims.j * (c >> 2));
        positionSteps[c] = (c & 1) + box.i * (((c >> 1) & 1) + box.j * (c >> 2));
    }
    const auto writeCell = [&](qint64 i, qint64 j, qint64 k, int m, size_t &at) {
        const auto corner = [&](int c) { return IVector3D{i + (c & 1), j + ((c >> 1) & 1), k + (c >> 2)}; };
        // Straight from the arrays where the extraction runs in parallel.
        const double *cellValues =
            parallel ? valueArray + (i - origin.i) + dims.i * ((j - origin.j) + dims.j * (k - origin.k)) : nullptr;
        // Coordinates follow the grid's box and values their own dimensions, so the two arrays
        // need separate indices and steps.
        const qint64 cellNode = (i - gridMin.i) + box.i * ((j - gridMin.j) + box.j * (k - gridMin.k));
        const auto cornerValue = [&](int c, const IVector3D &ijk) {
            return cellValues ? cellValues[valueSteps[c]] : valueAt(ijk.i, ijk.j, ijk.k);
        };
        const auto cornerPosition = [&](int c, const IVector3D &ijk, DVector3D &p) {
            if (cellValues) {
                const qint64 n = cellNode + positionSteps[c];
                p = DVector3D{xyz[0][n], xyz[1][n], xyz[2][n]};
            } else {
                positionAt(ijk, p);
            }
        };
        const std::vector<int> &corners = tables.Case(m);
        for (size_t q = 0; q + 1 < corners.size(); q += 2, ++at) {
            const int c1 = corners[q], c2 = corners[q + 1];
            const IVector3D a = corner(c1), b = corner(c2);
            const double va = cornerValue(c1, a), vb = cornerValue(c2, b);
            // The table pairs corners on opposite sides of h. With h = 5, va = 2 and vb = 10, t is
            // 0.375 and the first corner gets weight 0.625.
            const double t = (h - va) / (vb - va);
            DVector3D pa, pb;
            cornerPosition(c1, a, pa);
            cornerPosition(c2, b, pb);
            vertices[at] = pa * (1.0 - t) + pb * t;
            firstNodes[at] = a;
            secondNodes[at] = b;
            weights[at] = 1.0 - t;
        }
    };
    // Writes brick b's triangles from position `at` on, its cells in I, J, K order.
    const auto writeBrick = [&](qint64 b, size_t at, CBelowBits &below, std::vector<double> &buffer) {
        IVector3D s, e;
        // The returned flag is not needed: only bricks with a count above zero come here, and
        // those hold a cell.
        brickSpan(b, s, e);
        const IVector3D n = e - s + IVector3D{1, 1, 1};
        // The brick's node values and positions, all on their way at once.
        if (parallel) {
            for (qint64 k = s.k; k <= e.k; ++k) {
                for (qint64 j = s.j; j <= e.j; ++j) {
                    const qint64 row = (s.i - gridMin.i) + box.i * ((j - gridMin.j) + box.j * (k - gridMin.k));
                    const qint64 valueRow = (s.i - origin.i) + dims.i * ((j - origin.j) + dims.j * (k - origin.k));
                    for (const double *axis : {xyz[0] + row, xyz[1] + row, xyz[2] + row, valueArray + valueRow}) {
                        // A row has at most 6 doubles, or 48 bytes, so its first and last entries
                        // cover the one or two 64-byte cache lines it touches.
                        __builtin_prefetch(axis);
                        __builtin_prefetch(axis + n.i - 1);
                    }
                }
            }
        }
        below.Reset(n.i, n.j, n.k, h, kUnset);
        for (qint64 k = 0; k < n.k; ++k)
            for (qint64 j = 0; j < n.j; ++j)
                below.SetRow(j, k, rowValues(s.j - origin.j + j, s.k - origin.k + k, s.i - origin.i, n.i, buffer));
        quint8 cases[kBrick][kBrick][kBrick] = {};
        for (qint64 k = 0; k + 1 < n.k; ++k) {
            for (qint64 j = 0; j + 1 < n.j; ++j) {
                const CBelowBits::SCellRow row = below.CellRow(j, k, k + 1);
                // Word 0 is the whole row, as a brick has at most 6 nodes along I.
                for (quint64 mixed = row.MixedWord(0); mixed; mixed &= mixed - 1) {
                    const qint64 i = __builtin_ctzll(mixed);
                    cases[i][j][k] = quint8(row.Case(i));
                }
            }
        }
        for (qint64 i = 0; i + 1 < n.i; ++i)
            for (qint64 j = 0; j + 1 < n.j; ++j)
                for (qint64 k = 0; k + 1 < n.k; ++k)
                    if (const int m = cases[i][j][k])
                        writeCell(s.i + i, s.j + j, s.k + k, m, at);
    };
    RunIndexed(chunks.size(), [&](size_t c) {
        CBelowBits below;
        std::vector<double> buffer;
        size_t at = starts[c];
        for (qint64 b = chunks[c].first; b < chunks[c].second; ++b) {
            if (counts[size_t(b)] > 0)
                writeBrick(b, at, below, buffer);
            // writeBrick receives a copy of the position, so it is advanced here by the counted
            // vertices.
            at += counts[size_t(b)];
        }
    });
}
