// The vector glyph and contour builders of a surface.
#include "view/drawables/surface/CSurface.h"

#include "data/grid/IGrid.h"
#include "data/solution/CSolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "view/drawables/GlyphWriter.h"
#include "view/drawables/surface/SurfaceContourCell.h"

#include <QOpenGLContext>

#include <cfloat>

// Stages one vector per surface point, repeated for every vertex copy. The copy count must match
// the one BuildVectorGeometry used, or vectors and positions no longer line up.
void CSurface::BuildVectorValues(int copies)
{
    const qint64 countM = BuildCountM();
    const qint64 countN = BuildCountN();
    std::vector<DVector3D> &vectors = BuildState().staging.vectors;
    vectors.resize(size_t(countM * countN) * size_t(copies));
    SolutionHandle handle = FetchBlockSolution(m_nVectorVariable);
    // The cast yields null both for an empty handle and for another kind of solution. The pointer
    // is borrowed, so the handle stays in scope for the whole walk.
    auto *solution = dynamic_cast<CSolution *>(handle.Get());
    if (!solution)
        return;
    const auto skip = InteriorSkip(countM, countN);
    for (qint64 m = 1; m <= countM; ++m) {
        for (qint64 n = 1; n <= countN; ++n) {
            // A skipped point still owns its slots, which keeps the later points at their places.
            if (skip(m, n))
                continue;
            DVector3D v;
            GetPointVector(v, m, n, solution);
            // n runs fastest. With countN = 4 and 5 copies, the point m = 2, n = 3 starts at (4 +
            // 2) * 5 = 30 and fills entries 30 to 34.
            const size_t first = size_t((m - 1) * countN + (n - 1)) * size_t(copies);
            for (int k = 0; k < copies; ++k)
                vectors[first + size_t(k)] = v;
        }
    }
}

void CSurface::BuildVectorGeometry()
{
    SSurfaceStaging &s = BuildState().staging;
    const STransformMatrix transform = BeginBuildBounds();
    BuildState().transform = transform;
    GridHandle grid(getDisplayGrid());
    const qint64 countM = BuildCountM();
    const qint64 countN = BuildCountN();
    // Clearing the pick tree along with the arrays keeps points of an earlier build from being
    // picked on an empty surface.
    if (!grid || countM * countN == 0) {
        ClearSurfaceArrays(s.positions, s.strip, s.triangles, &s.outline);
        m_nPointCopyCount = 0;
        PickTree().Clear();
        m_PickAssembly = nullptr;
        return;
    }
    // A display list repeats the point for each glyph corner while it is compiled, so one copy is
    // enough. Buffers need a separate vertex per corner.
    const int copies = UseDisplayLists() ? 1 : 5;
    m_nPointCopyCount = copies;
    const size_t points = size_t(countM * countN);
    s.positions.resize(int(points) * copies);
    s.coordinates.resize(int(points) * copies);
    s.outlineFlags.assign(points * size_t(copies), 0.0f);
    s.strip.resize(int(points * GlyphWriter::kLinesPerGlyph));
    std::vector<char> holes(points, 0);
    SolutionHandle holeHandle = FetchHoleSolution(false, GetDisplayOnNodes() ? 1 : 2);
    auto *holeSolution = dynamic_cast<CSolution *>(holeHandle.Get());
    const bool atNodes = GetDisplayOnNodes() || m_bUsingCellGrid;
    const double tolerance = CellPointTolerance();
    GlyphWriter writer(s.positions, s.coordinates, s.strip, copies);
    IVector3D ijk;
    DVector3D position;
    for (qint64 m = 1; m <= countM; ++m) {
        for (qint64 n = 1; n <= countN; ++n) {
            const qint64 p = (m - 1) * countN + (n - 1);
            GetNodeIJKInto(ijk, m, n);
            if (atNodes)
                grid->GetNodeAtIJKInto2(ijk, position);
            else
                grid->GetCellCenterIJKInto(ijk, position, tolerance);
            // Any value other than exactly 1.0 makes a hole; without a hole solution no point is
            // one.
            holes[size_t(p)] = holeSolution && holeSolution->GetValueAtIJK(ijk) != 1.0 ? 1 : 0;
            // Holes don't widen the box, yet they are still written below so that point p keeps
            // its place in every array.
            if (!holes[size_t(p)])
                ExtendBoundingBox(position);
            writer.WriteNode(p, position, double(m - 1), double(n - 1));
        }
    }
    BuildNormals(countM, countN, copies, true);
    // The mask moves into the callback, so it must not be used here afterwards. The other locals
    // are captured by value, while the positions are read from the staging when the callback runs.
    FinishBox(transform, [this, holes = std::move(holes), countN, copies, transform] {
        for (size_t p = 0; p < holes.size(); ++p) {
            // Undoes the row layout: with countN = 4, point 6 gives m = 6 / 4 + 1 = 2 and n = 6 %
            // 4 + 1 = 3. The position is then taken from the first of the point's copies.
            const IVector3D ids{qint64(p) / countN + 1, qint64(p) % countN + 1, 0};
            AddPickVertex(BuildState().staging.positions[int(p) * copies], ids, 0, transform, holes[p] != 0);
        }
    });
}

void CSurface::BuildContours()
{
    using namespace SurfaceContourCell;
    SSurfaceStaging &s = BuildState().staging;
    const STransformMatrix transform = BeginBuildBounds();
    BuildState().transform = transform;
    m_nPointCopyCount = 0;
    s.positions.clear();
    s.values.clear();
    // The level count and binding are consumed even when no line results.
    const qint64 count = GetContourCount();
    // Turned off before the levels are computed, which span the colormap's own range and not the
    // local one.
    m_Colormap.bindToLocal = false;
    GridHandle grid(getDisplayGrid());
    const qint64 countM = BuildCountM();
    const qint64 countN = BuildCountN();
    std::vector<IVector3D> segmentIds;
    if (countM > 1 && countN > 1) {
        const qint64 scalarId = GetActiveScalarVariable();
        SolutionHandle scalarHandle = FetchSurfaceSolution(scalarId);
        auto *scalars = dynamic_cast<CSolution *>(scalarHandle.Get());
        const IVariable *scalar = CVariableManager::Instance()->FindVariable(scalarId);
        SolutionHandle holeHandle = FetchHoleSolution(true, scalar ? scalar->GetDataLocation() : 1);
        auto *holeSolution = dynamic_cast<CSolution *>(holeHandle.Get());
        const double lo = m_Colormap.rangeMin;
        const double hi = m_Colormap.rangeMax;
        std::vector<double> levels;
        // Both ends of the range are levels, so a count of 4 over 0..8 gives the five levels 0, 2,
        // 4, 6 and 8. A count of 0 gives the single level 0 / 0, a NaN that the range test below
        // rejects.
        for (qint64 i = 1; i <= count + 1; ++i)
            levels.push_back(double(i - 1) / double(count) * (hi - lo) + lo);
        const double lowest = levels.empty() ? -DBL_MAX : levels.front();
        const double highest = levels.empty() ? DBL_MAX : levels.back();
        for (qint64 a = 1; a < countM; ++a) {
            for (qint64 b = 2; b <= countN; ++b) {
                // The corners run around the cell, so that neighbours in the array share an edge,
                // as Segments expects. For a = 1, b = 2 they are (1,1), (2,1), (2,2), (1,2).
                const qint64 cm[4] = {a, a + 1, a + 1, a};
                const qint64 cn[4] = {b - 1, b - 1, b, b};
                DVector3D corners[4];
                double values[4];
                bool usable = true;
                // Stops at the first unusable corner and leaves the remaining values unset, so the
                // cell must be dropped before they are compared.
                for (int k = 0; k < 4 && usable; ++k) {
                    bool valid = false;
                    GetSurfacePointInto(corners[k], cm[k], cn[k], valid, grid.Get(), 0.0);
                    values[k] = GetPointScalar(cm[k], cn[k], scalars);
                    usable = valid && !IsHole(cm[k], cn[k], holeSolution);
                }
                if (!usable)
                    continue;
                const double smallest = std::min(std::min(values[0], values[1]), std::min(values[2], values[3]));
                const double largest = std::max(std::max(values[0], values[1]), std::max(values[2], values[3]));
                if (largest < lowest || smallest > highest)
                    continue;
                for (size_t level = 0; level < levels.size(); ++level) {
                    const double c = levels[level];
                    // Written as a negated range test so that a NaN level is skipped as well.
                    if (!(c >= smallest && c <= largest))
                        continue;
                    SEdge edges[8];
                    const int used = Segments(values, c, edges);
                    for (int e = 0; e < used; ++e) {
                        const DVector3D point = Crossing(corners, values, edges[e], c);
                        s.positions.push_back(point);
                        s.values.push_back(float(c));
                        ExtendBoundingBox(point);
                    }
                    // One id per segment, that is per two vertices, holding the index of its
                    // level.
                    for (int e = 0; e < used; e += 2)
                        segmentIds.push_back(IVector3D{qint64(level), 0, 0});
                }
            }
        }
    }
    const size_t vertices = size_t(s.positions.size());
    s.outlineFlags.assign(vertices, 0.0f);
    s.normals.assign(vertices, DVector3D{0.0, 0.0, 1.0});
    FinishBox(transform, [this, segmentIds = std::move(segmentIds), transform] {
        const SSurfaceStaging &s = BuildState().staging;
        // Both ends of a segment share an id: vertices 4 and 5 map to segment 2.
        for (int v = 0; v < s.positions.size() && size_t(v / 2) < segmentIds.size(); ++v) {
            const IVector3D &ids = segmentIds[size_t(v / 2)];
            AddPickVertex(s.positions[v], ids, 1, transform, false);
            AddPickPoint(s.positions[v], ids, transform, double(s.values[size_t(v)]), false);
        }
    });
}
