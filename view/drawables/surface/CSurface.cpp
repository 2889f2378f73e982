/*
 * Prepares a grid surface for drawing, bounds and picking. It finds the grid and solutions for the
 * view's time, then rebuilds whichever of geometry, scalars, thresholds, vectors and contours the
 * active passes need and find stale. NeedsPrepare and Prepare test the same time code and validity
 * flags, so a change to one usually belongs in the other. The build state is created on first use,
 * and the pick tree receives its primitives only when GetPickTree is called.
 */
#include "view/drawables/surface/CSurface.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/solution/CSolution.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/CDebugLog.h"
#include "view/drawables/pick/CGLLine.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/pick/CGLTriangle.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/ShaderIds.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace
{
// The corner indices that FetchBlockSolution passes instead of the surface's own corners.
const IVector3D kBlockLow{1, 1, 1};
const IVector3D kBlockHigh{32000, 32000, 32000};
} // namespace

CSurface::CSurface(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId)
{
}

CSurface::~CSurface() = default;

// Creates the state and its three models on the first call, even from const methods such as
// NeedsPrepare, so callers need no null check.
CSurface::SBuildState &CSurface::BuildState() const
{
    if (!m_pBuildState) {
        m_pBuildState = std::make_unique<SBuildState>();
        m_pBuildState->surfaceModel = std::make_unique<CSurfaceRawModel>();
        m_pBuildState->contourModel = std::make_unique<CSurfaceRawModel>();
        m_pBuildState->vectorModel = std::make_unique<CSurfaceRawModel>();
    }
    return *m_pBuildState;
}

// On a cell grid the count is one less, so 10 becomes 9, and never below 0. The answer depends on
// m_bUsingCellGrid, so getDisplayGrid has to run first.
qint64 CSurface::BuildCountM() const
{
    return std::max<qint64>(0, GetCountM() - (m_bUsingCellGrid ? 1 : 0));
}

qint64 CSurface::BuildCountN() const
{
    return std::max<qint64>(0, GetCountN() - (m_bUsingCellGrid ? 1 : 0));
}

bool CSurface::UseDisplayLists()
{
    return CPreferences::Instance().Cached.UseDisplayLists;
}

// A missing simulation or item gives 0, the same value that lets getDisplayGrid try the cell grid.
qint64 CSurface::NodeGridSubId() const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const CItem *item = simulation && m_nItemId != -1 ? simulation->FindItem(m_nItemId, -1) : nullptr;
    return item ? item->GetSubId() : 0;
}

// Besides returning the grid, this sets m_bUsingCellGrid, which the build counts read. When no
// cell grid is found it falls back to the node grid, and it returns null when that is missing too.
IGrid *CSurface::getDisplayGrid()
{
    CGridManager &grids = CGridManager::Instance();
    const qint64 nodeSubId = NodeGridSubId();
    // A cell grid goes with the node grid of sub id 0 only.
    if (!GetDisplayOnNodes() && m_nItemId != -1 && nodeSubId == 0) {
        if (IGrid *cells = grids.getGrid(m_nSimulationId, m_nItemId, 1, m_dTimeCode)) {
            m_bUsingCellGrid = true;
            DebugLog(QStringLiteral("getDisplayGrid: found cell grid (subId=1) for item %1").arg(m_nItemId), 0);
            return cells;
        }
    }
    // Cleared before the node lookup, so that the flag is not left over from an earlier cell grid
    // even when null is returned.
    m_bUsingCellGrid = false;
    if (m_nItemId == -1)
        return nullptr;
    if (IGrid *nodes = grids.getGrid(m_nSimulationId, m_nItemId, nodeSubId, m_dTimeCode))
        return nodes;
    DebugLog(QStringLiteral("getDisplayGrid: subId=%1 NULL for simId=%2 item=%3 timeCode=%4")
                 .arg(nodeSubId)
                 .arg(m_nSimulationId)
                 .arg(m_nItemId)
                 .arg(m_dTimeCode, 0, 'g'),
             0);
    return nullptr;
}

// Asks only for the index range between the surface's first and last corner, at the time last
// prepared. A variable id of -1 gives an empty handle.
CSurface::SolutionHandle CSurface::FetchSurfaceSolution(qint64 variableId) const
{
    if (variableId == -1)
        return SolutionHandle();
    return SolutionHandle(CSolutionManager::Instance().GetSolution(variableId, m_nSimulationId, m_nItemId,
                                                                   m_dTimeCode, GetNodeIJK(1, 1),
                                                                   GetNodeIJK(GetCountM(), GetCountN())));
}

CSurface::SolutionHandle CSurface::FetchBlockSolution(qint64 variableId) const
{
    if (variableId == -1)
        return SolutionHandle();
    return SolutionHandle(CSolutionManager::Instance().GetSolution(variableId, m_nSimulationId, m_nItemId,
                                                                   m_dTimeCode, kBlockLow, kBlockHigh));
}

// The always argument overrides the show-holes setting. Without that setting, or without a
// blanking variable at the location, the handle is empty.
CSurface::SolutionHandle CSurface::FetchHoleSolution(bool always, qint32 location) const
{
    if (!always && !GetShowHoles())
        return SolutionHandle();
    const IVariable *mask = CVariableManager::Instance()->FindBlankingVariable(m_nSimulationId, location);
    return mask ? FetchSurfaceSolution(mask->GetId()) : SolutionHandle();
}

// An item that cannot be found gives a tolerance of 0.
double CSurface::CellPointTolerance() const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const CItem *item = simulation ? simulation->FindItem(m_nItemId, -1) : nullptr;
    return item ? item->GetCellPointTolerance() : 0.0;
}

// The comparison is exact: only a mask value of 1.0 keeps the point, and NaN counts as a hole.
// Without a mask there are no holes.
bool CSurface::IsHole(qint64 m, qint64 n, CSolution *holes) const
{
    return holes && GetPointScalar(m, n, holes) != 1.0;
}

bool CSurface::SurfacePassActive() const
{
    return GetDrawWireframe() || GetDrawShaded() || GetDrawOutlines() || GetDrawNodes();
}

bool CSurface::NeedsPrepare() const
{
    const double t = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    // A time code of NaN counts as stale, as does any difference from the view's time; the
    // comparison has no tolerance.
    if (std::isnan(m_dTimeCode) || m_dTimeCode != t)
        return true;
    const bool surface = SurfacePassActive();
    const bool vectors = VectorsActive();
    const bool contours = ContoursActive();
    // Vertex arrays matter only when display lists are off, and only for the passes that are
    // active.
    if (!UseDisplayLists() && ((surface && BuildState().surfaceModel->NeedsVertexArray()) ||
                               (vectors && BuildState().vectorModel->NeedsVertexArray()) ||
                               (contours && BuildState().contourModel->NeedsVertexArray())))
        return true;
    if (surface)
        return !m_bGeometryValid || !m_bScalarsValid || !m_bThresholdValid;
    if (vectors)
        return !m_bGeometryValid || !m_bScalarsValid || !m_bThresholdValid || !m_bVectorsValid;
    if (contours)
        return !m_bColorsValid || !m_bScalarsValid || !m_bGeometryValid;
    return false;
}

// Brings the active passes up to date, building only what is flagged stale. Within the surface and
// vector passes geometry comes first, then scalars, then thresholds.
void CSurface::Prepare()
{
    const double t = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    const bool surface = SurfacePassActive();
    const bool vectors = VectorsActive();
    const bool contours = ContoursActive();
    if (std::isnan(m_dTimeCode) || m_dTimeCode != t) {
        InvalidateAll();
        // Stored before any build, since the grid and solution fetches ask for data at
        // m_dTimeCode.
        m_dTimeCode = t;
    } else if (!UseDisplayLists() && ((surface && BuildState().surfaceModel->NeedsVertexArray()) ||
                                      (vectors && BuildState().vectorModel->NeedsVertexArray()) ||
                                      (contours && BuildState().contourModel->NeedsVertexArray()))) {
        // A model without its vertex array needs the full build again, even if the time is
        // unchanged and the flags were valid.
        InvalidateAll();
    }
    // Passed to the vector builds only: five copies per point with vertex arrays, one with display
    // lists. The surface and contour builds pass 1 in either mode.
    const int copies = UseDisplayLists() ? 1 : 5;
    if (surface && !SurfacePassStaged(vectors, contours)) {
        if (!m_bGeometryValid)
            BuildGeometry();
        if (!m_bScalarsValid)
            BuildScalars(1);
        if (!m_bThresholdValid)
            BuildThresholds(1);
        // Remembered so that SurfacePassStaged can tell when outlines have been switched since.
        m_bStagedOutlines = GetDrawOutlines();
    }
    // Display lists only: a raw model not drawn yet has no vertex array,
    // which invalidates it above.
    m_bSurfaceStaged = surface && !vectors && !contours && UseDisplayLists();
    if (vectors) {
        if (!m_bGeometryValid)
            BuildVectorGeometry();
        if (!m_bScalarsValid)
            BuildScalars(copies);
        if (!m_bThresholdValid)
            BuildThresholds(copies);
        if (!m_bVectorsValid)
            BuildVectorValues(copies);
    }
    if (contours) {
        if (!m_bScalarsValid)
            BuildScalars(1);
        // The scalar flag is tested again after the build above, so contours are also attempted if
        // it is still unset.
        if (!m_bScalarsValid || !m_bGeometryValid || !m_bColorsValid)
            BuildContours();
        if (!m_bThresholdValid)
            BuildThresholds(1);
    }
}

// True when the surface builds can be skipped: the surface was staged alone with display lists,
// nothing has invalidated it, and the same conditions hold now.
bool CSurface::SurfacePassStaged(bool vectors, bool contours) const
{
    // An outline's staging leaves the interior points out.
    return m_bSurfaceStaged && m_bStagedOutlines == GetDrawOutlines() && !vectors && !contours && UseDisplayLists();
}

// The staged flag must fall together with the geometry, or Prepare would skip the surface builds
// and keep the old arrays. The scalar and threshold versions below do the same.
void CSurface::InvalidateGeometry()
{
    m_bSurfaceStaged = false;
    CDrawable::InvalidateGeometry();
}

void CSurface::InvalidateScalars()
{
    m_bSurfaceStaged = false;
    CDrawable::InvalidateScalars();
}

void CSurface::InvalidateThreshold()
{
    m_bSurfaceStaged = false;
    CDrawable::InvalidateThreshold();
}

// Called with m_BoxMin and m_BoxMax already filled. The tree gets its box at once, while the work
// of adding primitives is stored for GetPickTree. A later call replaces an assembly that has not
// run yet.
void CSurface::FinishBox(const STransformMatrix &transform, std::function<void()> assembly)
{
    TransformBounds(transform, m_BoxMin, m_BoxMax);
    PickTree().Clear();
    PickTree().SetBox(m_BoxMin, m_BoxMax);
    m_PickAssembly = std::move(assembly);
}

BoxTreeNode *CSurface::GetPickTree()
{
    if (m_PickAssembly) {
        // Taken out of the member before it runs, so it runs once and survives whatever
        // ResetPickAssembly clears. The member is set to null explicitly because a moved-from
        // std::function has an unspecified state.
        const std::function<void()> assembly = std::move(m_PickAssembly);
        m_PickAssembly = nullptr;
        ResetPickAssembly();
        assembly();
    }
    return &PickTree();
}

// Extends the caller's box by the points the strip refers to, so positions that are staged but not
// in the strip do not count. With nothing staged the box is left unchanged.
void CSurface::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    const QVector<DVector3D> &positions = BuildState().staging.positions;
    if (positions.isEmpty())
        return;
    const size_t count = size_t(positions.size());
    // The model transform applies to a point first, the caller's matrix after it.
    const QMatrix4x4 map = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    // Thresholds are consulted only when there is at least one per position, which keeps the
    // lookup below in range.
    const bool skipHoles = GetShowHoles() && BuildState().staging.thresholds.size() >= count;
    for (quint32 index : BuildState().staging.strip) {
        // With a copy count of 1 or more, strip indices advance by five per point. Index 12
        // belongs to point 2, which is position 10 with five copies and position 2 with one; with
        // a count below 1 the index is used directly.
        const size_t point = m_nPointCopyCount < 1 ? index : size_t(m_nPointCopyCount) * (index / 5);
        if (point >= count || (skipHoles && BuildState().staging.thresholds[point].z == 0.0))
            continue;
        ExtendByMappedPoint(minimum, maximum, map, positions[int(point)]);
    }
}

// The name and text are cleared and the value set to DBL_MAX, meaning none, before any early
// return. Without a primitive, position and index keep what the caller passed.
void CSurface::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index, QString &variable,
                            double &value, QString &valueText) const
{
    variable.clear();
    valueText.clear();
    value = DBL_MAX;
    if (!primitive)
        return;
    IVector3D ids;
    double ownValue = DBL_MAX;
    // Only a point carries a value of its own. Lines and triangles report their first corner, and
    // under contours their value stays DBL_MAX.
    if (const auto *point = dynamic_cast<const CGLPoint *>(primitive)) {
        position = point->m_Position;
        ids = point->m_Index;
        ownValue = point->m_dValue;
    } else if (const auto *line = dynamic_cast<const CGLLine *>(primitive)) {
        position = line->m_Points[0];
        ids = line->m_Indices[0];
    } else if (const auto *triangle = dynamic_cast<const CGLTriangle *>(primitive)) {
        position = triangle->m_Corners[0];
        ids = triangle->m_Indices[0];
    }
    const bool contours = ContoursActive();
    // With contours active the caller's index is left untouched.
    if (!contours)
        index = GetNodeIJK(ids.i, ids.j);
    if (!UsesScalarColors() && !contours)
        return;
    const IVariable *scalar = CVariableManager::Instance()->FindVariable(m_nScalarVariable);
    if (!scalar)
        return;
    variable = scalar->GetName();
    if (contours) {
        value = ownValue;
    } else {
        // The same node is given as both corners, so just one value is requested.
        const IVector3D ijk = GetNodeIJK(ids.i, ids.j);
        SolutionHandle solution(CSolutionManager::Instance().GetSolution(m_nScalarVariable, m_nSimulationId,
                                                                         m_nItemId, m_dTimeCode, ijk, ijk));
        value = GetPointScalar(ids.i, ids.j, dynamic_cast<CSolution *>(solution.Get()));
    }
    if (!scalar->GetExtraFlag())
        return;
    // Only a finite integral value names an item; anything else reads as none.
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const double magnitude = std::fabs(value);
    const CItem *item = nullptr;
    // The bound lies below the largest qint64, about 9.22e18, so the conversion cannot overflow;
    // NaN, infinity and DBL_MAX are all turned away. The lookup ignores the sign, so -12 looks up
    // item 12, while the text shows -12.
    if (simulation && std::isfinite(magnitude) && magnitude < 9.0e18)
        item = simulation->FindItem(qint64(magnitude), -1);
    valueText = item ? QStringLiteral(": %1 [%2]").arg(item->GetDisplayName()).arg(value, 0, 'g', 6)
                     : QStringLiteral(": None");
}
