// The surface pass builders: geometry, normals, scalars and thresholds.
#include "view/drawables/surface/CSurface.h"

#include "data/gradients/ParallelChunks.h"
#include "data/grid/IGrid.h"
#include "data/solution/CSolution.h"
#include "view/drawables/GlyphWriter.h"
#include "view/drawables/surface/SurfaceIndexLists.h"

#include <cfloat>
#include <cmath>

namespace
{
// The least points a task of the normals takes.
constexpr qint64 kNormalChunkPoints = 4096;
// How far ahead of its read the geometry walk fetches a point.
constexpr qint64 kFetchAhead = 8;

// A zero-length vector comes back as DVector3D{} instead of being divided by zero; BuildNormals
// recognises a collapsed triangle by that result.
inline DVector3D Unit(const DVector3D &v)
{
    const double length = std::sqrt(v.Dot(v));
    return length > 0.0 ? v.Scale(1.0 / length) : DVector3D{};
}

// An exact comparison is enough here, because Unit hands back either a vector scaled to length one
// or the untouched DVector3D{}.
inline bool IsZero(const DVector3D &v)
{
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

// The order of the corners decides which side the normal points to: a to b crossed with a to c.
inline DVector3D TriangleNormal(const DVector3D &a, const DVector3D &b, const DVector3D &c)
{
    return Unit(b.Sub(a).Cross(c.Sub(a)));
}
} // namespace

// Needs the positions of the same size and copy count in the staging arrays when shaded, so it has
// to run after they are filled. A point takes its normal from one quad, the one that starts at it,
// not from an average over its neighbours.
void CSurface::BuildNormals(qint64 countM, qint64 countN, int copies, bool shaded)
{
    SSurfaceStaging &s = BuildState().staging;
    const size_t total = size_t(countM * countN) * size_t(copies);
    s.normals.resize(total);
    // Fewer than two rows or columns form no quad. Leaving here also keeps the clamps below from
    // reaching index -1.
    if (!shaded || countM < 2 || countN < 2) {
        std::fill(s.normals.begin(), s.normals.end(), DVector3D{0.0, 0.0, 1.0});
        return;
    }
    const DVector3D *positions = s.positions.constData();
    // The copies of a point lie side by side, so the next n is copies entries away and the next m
    // is countN * copies entries away.
    const qint64 row = countN * copies;
    DVector3D *normals = s.normals.data();
    // Each row of normals reads the positions only: rows in chunks on all cores.
    const auto rows = [=](qint64 firstRow, qint64 endRow) {
        for (qint64 m = firstRow + 1; m <= endRow; ++m) {
            // The last row and column start no quad and borrow the one before. On a 4 x 3 surface
            // with one copy, point (4, 3) uses row 2 and column 1 counted from zero, so its
            // corners are positions 7, 10, 8 and 11, the last of the 12.
            const DVector3D *quadRow = positions + (std::min(m, countM - 1) - 1) * row;
            for (qint64 n = 1; n <= countN; ++n) {
                const DVector3D *p = quadRow + (std::min(n, countN - 1) - 1) * copies;
                const DVector3D &p00 = p[0];
                const DVector3D &p10 = p[row];
                const DVector3D &p01 = p[copies];
                const DVector3D &p11 = p[row + copies];
                DVector3D a = TriangleNormal(p00, p10, p01);
                // Starting from the opposite corner with p01 before p10 keeps the winding of the
                // first triangle, so on a flat quad both normals point the same way and do not
                // cancel in the sum.
                DVector3D b = TriangleNormal(p11, p01, p10);
                // Where two corners coincide one triangle may collapse, and the other then speaks
                // for the whole quad. If both collapse the sum stays zero and is stored unscaled.
                if (IsZero(a))
                    a = b;
                if (IsZero(b))
                    b = a;
                DVector3D normal = a.Add(b);
                const double length = std::sqrt(normal.Dot(normal));
                if (length > 0.0)
                    normal = normal.Scale(1.0 / length);
                DVector3D *out = normals + ((m - 1) * countN + (n - 1)) * copies;
                for (int k = 0; k < copies; ++k)
                    out[k] = normal;
            }
        }
    };
    // The minimum is turned from points into rows: with countN = 100 a task gets at least 40 rows,
    // and above 4096 columns the quotient 0 is raised to 1. Tasks write separate rows of normals,
    // so they need no locking.
    RunChunks(SplitForAllCores(countM, std::max<qint64>(1, kNormalChunkPoints / countN)), rows);
}

// Fills the arrays of the surface pass with one copy per point, grows the bounding box on the way,
// and leaves a closure that can make the pick primitives later.
void CSurface::BuildGeometry()
{
    SSurfaceStaging &s = BuildState().staging;
    const STransformMatrix transform = BeginBuildBounds();
    BuildState().transform = transform;
    // Must come before the counts: getDisplayGrid sets the using-cell-grid flag that BuildCountM
    // and BuildCountN depend on.
    GridHandle grid(getDisplayGrid());
    const qint64 countM = BuildCountM();
    const qint64 countN = BuildCountN();
    m_nPointCopyCount = 0;
    // With nothing to show, the pick closure of an earlier build is dropped as well; it would
    // otherwise index arrays that have just been emptied.
    if (!grid || countM * countN == 0) {
        ClearSurfaceArrays(s.positions, s.strip, s.triangles, &s.outline);
        PickTree().Clear();
        m_PickAssembly = nullptr;
        return;
    }
    const size_t total = size_t(countM * countN);
    s.positions.resize(int(total));
    s.coordinates.resize(int(total));
    s.outlineFlags.resize(total);
    std::vector<char> holes(total, 0);
    const double tolerance = CellPointTolerance();
    SolutionHandle holeHandle = FetchHoleSolution(false, GetDisplayOnNodes() ? 1 : 2);
    auto *holeSolution = dynamic_cast<CSolution *>(holeHandle.Get());
    const auto skip = InteriorSkip(countM, countN);
    DVector3D *positions = s.positions.data();
    DVector3D *coordinates = s.coordinates.data();
    // The point that many steps ahead along the walk's inner loop is fetched
    // early, unless the walk skips the interior.
    const bool alongM = ReadsAlongM();
    // With countN = 20 and the inner loop along n, point 12 fetches point 20 and points 13 to 20
    // fetch nothing, so the request stays inside the surface.
    WalkPoints(countM, countN, [&](qint64 m, qint64 n) {
        if (!skip.active && (alongM ? m + kFetchAhead <= countM : n + kFetchAhead <= countN))
            PrefetchSurfacePoint(alongM ? m + kFetchAhead : m, alongM ? n : n + kFetchAhead, grid.Get());
        if (skip(m, n))
            return;
        // The slot follows from (m, n) and not from the walk, so both loop orders fill the same
        // m-major layout: with countN = 5, point (3, 2) goes to slot 11.
        const qint64 p = (m - 1) * countN + (n - 1);
        bool valid = false;
        GetSurfacePointInto(positions[p], m, n, valid, grid.Get(), tolerance);
        s.outlineFlags[size_t(p)] = (m == 1 || m == countM || n == 1 || n == countN) ? 1.0f : 0.0f;
        holes[size_t(p)] = IsHole(m, n, holeSolution) ? 1 : 0;
        // A hole keeps its position, since the index lists still refer to it, but does not enlarge
        // the box.
        if (!holes[size_t(p)])
            ExtendBoundingBox(positions[p]);
        coordinates[p] = DVector3D{double(m), double(n), 0.0};
    });
    BuildNormals(countM, countN, 1, GetDrawShaded());
    BuildSurfaceTriangles(countM, countN, s.triangles);
    BuildSurfaceWireframeStrip(countM, countN, s.strip);
    BuildSurfaceOutlineLoop(countM, countN, s.outline);
    const bool outlines = GetDrawOutlines();
    const bool lines = GetDrawWireframe() || outlines;
    const bool shaded = GetDrawShaded();
    // The closure owns the hole flags and the drawing modes as they were at this build, but reads
    // positions and indices from the staging arrays when it runs. Those arrays must therefore
    // still belong to this build at that time.
    FinishBox(transform, [this, holes = std::move(holes), countN, transform, outlines, lines, shaded] {
        const SSurfaceStaging &s = BuildState().staging;
        const auto pick = [&](quint32 p, unsigned type) {
            // Inverts the m-major slot: with countN = 5, slot 11 gives m = 11 / 5 + 1 = 3 and n =
            // 11 % 5 + 1 = 2.
            const IVector3D ids{qint64(p) / countN + 1, qint64(p) % countN + 1, 0};
            AddPickVertex(s.positions[int(p)], ids, type, transform, holes[p] != 0);
        };
        // While outlines are drawn the walk has skipped the interior, so nodes are taken from the
        // boundary loop alone.
        if (outlines) {
            for (int i = s.outline.size() - 1; i >= 0; --i)
                pick(s.outline[i], 0);
        } else {
            for (size_t p = 0; p < holes.size(); ++p)
                pick(quint32(p), 0);
        }
        if (lines) {
            ResetPickAssembly();
            for (quint32 p : outlines ? s.outline : s.strip)
                pick(p, 3);
        }
        if (shaded) {
            ResetPickAssembly();
            for (quint32 p : s.triangles)
                pick(p, 4);
        }
    });
}

// Writes the colour value of the drawn points and finds the extremes over all points that are not
// holes, in a single walk.
void CSurface::BuildScalars(int copies)
{
    // The range starts inverted, so the first ordinary value replaces both ends. Without a grid or
    // points it stays inverted and the colormap is not touched.
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    GridHandle grid(getDisplayGrid());
    const qint64 countM = BuildCountM();
    const qint64 countN = BuildCountN();
    if (!grid || countM * countN == 0)
        return;
    std::vector<float> &values = BuildState().staging.values;
    values.resize(size_t(countM * countN) * size_t(copies));
    SolutionHandle scalarHandle = FetchBlockSolution(m_nScalarVariable);
    auto *scalars = dynamic_cast<CSolution *>(scalarHandle.Get());
    SolutionHandle holeHandle = FetchHoleSolution(false, GetDisplayOnNodes() ? 1 : 2);
    auto *holeSolution = dynamic_cast<CSolution *>(holeHandle.Get());
    const auto skip = InteriorSkip(countM, countN);
    // The range is the variable's over the whole surface, whatever is drawn
    // of it: points skipped are read, not coloured. The extremes' first
    // points in m-major order, whatever order the walk takes.
    qint64 minimumAt = -1;
    qint64 maximumAt = -1;
    WalkPoints(countM, countN, [&](qint64 m, qint64 n) {
        const double v = GetPointScalar(m, n, scalars);
        const qint64 p = (m - 1) * countN + (n - 1);
        const size_t first = size_t(p) * size_t(copies);
        if (!skip(m, n)) {
            for (int k = 0; k < copies; ++k)
                values[first + size_t(k)] = float(v);
        }
        if (IsHole(m, n, holeSolution))
            return;
        // On a tie the lower slot wins. When the walk runs along m with countN = 5, point (2, 1)
        // in slot 5 is met before (1, 2) in slot 1, and an equal value moves the minimum to slot
        // 1.
        if (v < m_dMinValue || (v == m_dMinValue && p < minimumAt)) {
            m_dMinValue = v;
            minimumAt = p;
        }
        if (v > m_dMaxValue || (v == m_dMaxValue && p < maximumAt)) {
            m_dMaxValue = v;
            maximumAt = p;
        }
    });
    const double tolerance = CellPointTolerance();
    bool valid = false;
    // The index is still -1 if no point qualified, for example when all are holes; the earlier
    // extreme point is then kept.
    if (minimumAt >= 0)
        GetSurfacePointInto(m_MinPoint, minimumAt / countN + 1, minimumAt % countN + 1, valid, grid.Get(), tolerance);
    if (maximumAt >= 0)
        GetSurfacePointInto(m_MaxPoint, maximumAt / countN + 1, maximumAt % countN + 1, valid, grid.Get(), tolerance);
    m_Colormap.localMin = m_dMinValue;
    m_Colormap.localMax = m_dMaxValue;
    // A surface without a usable value leaves the bound colormap range as it was, instead of
    // setting it to the inverted start values.
    if (m_Colormap.bindToLocal && m_dMinValue != DBL_MAX)
        m_Colormap.SetRange(m_dMinValue, m_dMaxValue);
}

// Does not fetch the display grid itself, so its counts rest on the using-cell-grid flag left by
// the last getDisplayGrid call.
void CSurface::BuildThresholds(int copies)
{
    const qint64 countM = BuildCountM();
    const qint64 countN = BuildCountN();
    SolutionHandle entry0 = m_bThresholdEnable ? FetchSurfaceSolution(m_nThresholdVariable) : SolutionHandle();
    SolutionHandle holeHandle = FetchHoleSolution(false, GetDisplayOnNodes() ? 1 : 2);
    auto *first = dynamic_cast<CSolution *>(entry0.Get());
    auto *holeSolution = dynamic_cast<CSolution *>(holeHandle.Get());
    // ApplyDrawUniforms reads these slot flags later and switches a test on only if its solution
    // was found here, whatever the settings say.
    m_bThresholdSlot[0] = first != nullptr;
    m_bThresholdSlot[1] = false;
    m_bHoleSlot = holeSolution != nullptr;
    std::vector<DVector3D> &thresholds = BuildState().staging.thresholds;
    thresholds.resize(size_t(countM * countN) * size_t(copies));
    const auto skip = InteriorSkip(countM, countN);
    // Without a solution every point answers the same value.
    const double unset = GetPointScalar(1, 1, nullptr);
    WalkPoints(countM, countN, [&](qint64 m, qint64 n) {
        if (skip(m, n))
            return;
        const DVector3D t{first ? GetPointScalar(m, n, first) : unset, unset,
                          holeSolution ? GetPointScalar(m, n, holeSolution) : 1.0};
        const size_t at = size_t((m - 1) * countN + (n - 1)) * size_t(copies);
        for (int k = 0; k < copies; ++k)
            thresholds[at + size_t(k)] = t;
    });
}
