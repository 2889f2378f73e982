/*
 * Builds the arrays and the pick tree of one boundary patch in three stages. PrepareBegin decides
 * what is stale and resolves the patch into m_Staging while holding its grid, PrepareParallel
 * builds the surface geometry from it, and PrepareEnd adds values and vectors and lets the grid
 * go. Every face gets node slots of its own, and the edge, triangle and outline indices refer to
 * these slots, not to grid nodes. GetBoundaryTriangles makes the same triangles on its own,
 * without touching the staged state.
 */
#include "view/drawables/CUnsBCDrawable.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/managers/CGridManager.h"
#include "foundation/geometry/ElementaryGeometry.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/GlyphWriter.h"
#include "view/models/CSurfaceRawModel.h"

#include <QMutexLocker>

#include <algorithm>
#include <atomic>
#include <cfloat>
#include <cmath>
#include <vector>

namespace
{
bool DisplayListMode()
{
    return CPreferences::Instance().Cached.UseDisplayLists;
}

bool TimeCodesDiffer(double stored, double now)
{
    // NaN on either side counts as a change, so with a NaN time every check asks for a new build.
    return std::isnan(stored) || std::isnan(now) || stored != now;
}

// The key of the unordered node pair: the smaller in the upper half.
quint64 EdgeKey(qint64 a, qint64 b)
{
    // Nodes 7 and 3 give 3 * 2^32 + 7 = 12884901895 in either order. Only the low 32 bits of a
    // node index enter, so keys are distinct for indices below 2^32.
    const quint64 lo = quint64(std::min(a, b)) & 0xffffffffULL;
    const quint64 hi = quint64(std::max(a, b)) & 0xffffffffULL;
    return (lo << 32) | hi;
}

quint64 NextGeometryStamp()
{
    // One counter serves all drawables, and the atomic increment keeps two threads from getting
    // the same number. The first stamp is 1.
    static std::atomic<quint64> stamp{0};
    return ++stamp;
}
} // namespace

CUnsBCDrawable::CUnsBCDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, const QString &boundaryName)
    : CDrawable(2, simulationId, viewId, itemId), m_pSurfaceModel(std::make_unique<CSurfaceRawModel>()),
      m_pContourModel(std::make_unique<CSurfaceRawModel>()), m_pVectorModel(std::make_unique<CSurfaceRawModel>()),
      m_BoundaryName(boundaryName), m_nGeometryStamp(NextGeometryStamp())
{
    m_AllowedDisplayTypes = {0, 2, 1, 3, 5, 4, 6};
}

void CUnsBCDrawable::InvalidateGeometry()
{
    CDrawable::InvalidateGeometry();
    m_nGeometryStamp = NextGeometryStamp();
}

CUnsBCDrawable::~CUnsBCDrawable()
{
    // Covers a drawable that goes between PrepareBegin and PrepareEnd, while it still holds a
    // grid.
    ReleaseHeldGrids();
}

bool CUnsBCDrawable::SurfaceWanted() const
{
    return GetDrawWireframe() || GetDrawShaded() || GetDrawNodes() || GetDrawOutlines();
}

bool CUnsBCDrawable::VertexArraysMissing(bool surface) const
{
    // Display lists need no vertex arrays, so in that mode a missing one must not force a rebuild.
    if (DisplayListMode())
        return false;
    return (surface && m_pSurfaceModel->NeedsVertexArray()) || (VectorsActive() && m_pVectorModel->NeedsVertexArray())
           || (ContoursActive() && m_pContourModel->NeedsVertexArray());
}

bool CUnsBCDrawable::NeedsPrepare() const
{
    const double now = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    const bool surface = SurfaceWanted();
    // A new time or a lost vertex array outdates everything, whatever the flags below say.
    if (TimeCodesDiffer(m_dTimeCode, now) || VertexArraysMissing(surface))
        return true;
    if (surface)
        return !(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid);
    if (VectorsActive())
        return !(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && m_bVectorsValid);
    return ContoursActive() && !m_bColorsValid;
}

void CUnsBCDrawable::Prepare()
{
    // The order is fixed: the first stage fills m_Staging, the second reads it, and the last
    // empties it and disposes of the grid.
    PrepareBegin();
    PrepareParallel();
    PrepareEnd();
}

void CUnsBCDrawable::PrepareBegin()
{
    m_bAborted = false;
    const double now = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    const bool surface = SurfaceWanted();
    if (TimeCodesDiffer(m_dTimeCode, now) || VertexArraysMissing(surface)) {
        // Has to come before the two need tests below, which read the flags it resets.
        InvalidateAll();
        m_dTimeCode = now;
    }
    // Kept for the later stages, which test this member instead of asking SurfaceWanted() again.
    m_bSurfaceWanted = surface;
    const bool needSurface = surface && !(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid);
    const bool needVectors =
        VectorsActive() && !(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && m_bVectorsValid);
    // Grids left from a run that never reached PrepareEnd or PrepareAbort are disposed of before
    // new ones are held.
    ReleaseHeldGrids();
    m_Staging.Clear();
    // With everything valid the later stages find nothing to build, so the grid is not fetched at
    // all.
    if (!needSurface && !needVectors)
        return;
    ResolveBoundaryFaces(m_Staging, m_HeldGrids, m_dTimeCode);
    if (m_Staging.IsUsable()) {
        // Loaded here, so that the worker's node loop runs without the lock.
        for (int axis = 0; axis < 3; ++axis)
            m_Staging.grid->GetCoordinateArray(axis);
    }
}

void CUnsBCDrawable::PrepareParallel()
{
    // Only surface geometry is built in this stage; vector geometry waits for PrepareEnd.
    if (m_bSurfaceWanted && !m_bGeometryValid)
        BuildGeometry(m_Staging);
}

void CUnsBCDrawable::PrepareEnd()
{
    if (m_bSurfaceWanted) {
        if (!m_bScalarsValid)
            BuildScalars(m_Staging, 1, false);
        if (!m_bThresholdValid)
            BuildThresholds(m_Staging, 1, false);
    }
    if (VectorsActive()) {
        // The vector pass calls the same builders as the surface pass, but asks for five copies
        // and for the vector nodes, where the surface asks for one copy.
        if (!m_bGeometryValid)
            BuildVectorGeometry(m_Staging);
        if (!m_bScalarsValid)
            BuildScalars(m_Staging, 5, true);
        if (!m_bThresholdValid)
            BuildThresholds(m_Staging, 5, true);
        if (!m_bVectorsValid)
            BuildVectorValues(m_Staging, 5, true);
    }
    // The set points to the held grid, so it is emptied before the grid is disposed of.
    m_Staging.Clear();
    ReleaseHeldGrids();
}

void CUnsBCDrawable::PrepareAbort()
{
    // Drops the half-built arrays along with the staging, so nothing of the interrupted build is
    // left in them. The aborted mark lasts until the next PrepareBegin.
    ClearGeometry();
    m_Staging.Clear();
    ReleaseHeldGrids();
    m_bAborted = true;
}

void CUnsBCDrawable::ReleaseHeldGrids()
{
    for (IGrid *grid : m_HeldGrids) {
        // ResolveBoundaryFaces stores the grid before testing it, so an entry can be null.
        if (grid)
            grid->Dispose();
    }
    // Emptying the list makes a second call harmless: no grid is disposed of twice.
    m_HeldGrids.clear();
}

void CUnsBCDrawable::ClearGeometry()
{
    ClearSurfaceArrays(m_Positions, m_EdgeIndices, m_TriangleIndices, &m_OutlineIndices);
    // FillPickTree reads a node index for every position, so both arrays are emptied together.
    m_NodeIndices.clear();
    m_nPointCopyCount = 0;
}

void CUnsBCDrawable::ResolveBoundaryFaces(BoundaryFaceSet &set, QVector<IGrid *> &heldGrids, double timeCode) const
{
    set.Clear();
    // Stored ahead of all tests, so the caller can dispose of the grid on every way out. On an
    // early return the set stays without a patch.
    heldGrids.append(CGridManager::Instance().getGrid(m_nSimulationId, m_nItemId, -1, timeCode));
    IGrid *grid = heldGrids.last();
    if (m_nItemId == -1 || !grid)
        return;
    set.patch = FindBoundaryPatch(*grid, m_BoundaryName, set.gathered);
    if (!set.patch)
        return;
    set.grid = grid;
    set.faceCount = qint64(set.patch->size());
    set.nodeCount = grid->GetNodeCount();
    for (const std::vector<qint64> &face : *set.patch) {
        // These totals size the arrays that BuildGeometry and GetBoundaryTriangles fill by index,
        // so their loops must skip the same faces. A face of n nodes takes n slots and n - 2
        // triangles: a quad, a triangle and a two-node face give 7 slots and 3 triangles, though
        // faceCount is 3.
        if (face.size() > 2) {
            set.nodeSlotTotal += qint64(face.size());
            set.triangleTotal += qint64(face.size()) - 2;
        }
    }
}

void CUnsBCDrawable::BuildGeometry(const BoundaryFaceSet &set)
{
    STransformMatrix transform;
    ISimulation *simulation = nullptr;
    CItem *item = nullptr;
    {
        // This may run on a worker while other patches are built, so the lookups share the
        // builders' lock.
        QMutexLocker locker(&DrawableBuilderLock());
        transform = BeginBuildBounds();
        simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
        item = simulation ? simulation->FindItem(m_nItemId, -1) : nullptr;
    }
    // The cached cells belong to the slots of the previous build, so they go even when the build
    // stops just below.
    m_SlotCells.clear();
    m_bSlotCellsAsked = false;
    if (!item || !set.IsUsable()) {
        ClearGeometry();
        return;
    }
    const int slotCount = int(set.nodeSlotTotal);
    m_nPointCopyCount = 0;
    m_Positions.resize(slotCount);
    m_NodeIndices.resize(slotCount);
    m_Normals.resize(slotCount);
    m_OutlineFlags.fill(0.0f, slotCount);

    GridCoordinateArrays arrays;
    {
        QMutexLocker locker(&DrawableBuilderLock());
        // The arrays are loaded under the lock, so that the node loop can read them without it.
        for (int axis = 0; axis < 3; ++axis)
            set.grid->GetCoordinateArray(axis);
        arrays = GridCoordinateArrays::Of(*set.grid);
    }
    {
        // Single nodes may load data: without the arrays the loop holds the lock.
        QMutexLocker locker(arrays.IsValid() ? nullptr : &DrawableBuilderLock());
        int slot = 0;
        for (const std::vector<qint64> &face : *set.patch) {
            if (face.size() < 3)
                continue;
            // A node shared by four faces is written four times, once per face, which lets each
            // face have its own normal.
            for (qint64 node : face) {
                arrays.Position(*set.grid, node, m_Positions[slot]);
                ExtendBoundingBox(m_Positions[slot]);
                m_NodeIndices[slot] = node;
                ++slot;
            }
        }
    }
    m_nNodeCount = arrays.count;

    const bool shaded = GetDrawShaded();
    m_TriangleIndices.resize(int(3 * set.triangleTotal));
    m_EdgeIndices.resize(2 * slotCount);
    int first = 0;
    int triangle = 0;
    for (const std::vector<qint64> &face : *set.patch) {
        const int count = int(face.size());
        if (count < 3)
            continue;
        DVector3D normal = DVector3D::Set(0.0, 0.0, 1.0);
        // The first three corners give the normal of the whole face. Without shading the
        // placeholder (0, 0, 1) stays, so turning shading on takes a new geometry build.
        if (shaded)
            TriangleNormal(m_Positions[first], m_Positions[first + 1], m_Positions[first + 2], normal);
        for (int k = 0; k < count; ++k) {
            m_Normals[first + k] = normal;
            m_EdgeIndices[2 * (first + k)] = quint32(first + k);
            // The modulo closes the polygon: for a quad starting at slot 4, the last edge runs
            // from 7 back to 4.
            m_EdgeIndices[2 * (first + k) + 1] = quint32(first + (k + 1) % count);
        }
        for (int j = 0; j < count - 2; ++j) {
            // A fan around the first corner: a quad starting at slot 4 gives (4, 5, 6) and (4, 6,
            // 7).
            m_TriangleIndices[triangle++] = quint32(first);
            m_TriangleIndices[triangle++] = quint32(first + j + 1);
            m_TriangleIndices[triangle++] = quint32(first + j + 2);
        }
        first += count;
    }
    // The outline needs the finished edge and node indices, and the pick tree needs the outline
    // and the transformed box, so these three calls keep their order.
    BuildOutline(slotCount);
    TransformBounds(transform, m_BoxMin, m_BoxMax);
    FillPickTree(transform);
}

void CUnsBCDrawable::BuildOutline(qint64 slotTotal)
{
    // An open-addressing table reserved for the slot total: one allocation
    // however many edges, so that sibling patches built at once do not
    // contend for the allocator.
    struct SEdgeUse
    {
        quint64 key = 0;
        qint64 uses = 0;
        quint32 first = 0;
        quint32 second = 0;
    };
    // There are as many edges as slots, so a table of twice that size stays at least half empty
    // and every probe ends. A total of 12 gives 32 entries. The size must be a power of two for
    // the mask to work.
    size_t capacity = 16;
    while (capacity < size_t(2 * slotTotal))
        capacity *= 2;
    std::vector<SEdgeUse> edges(capacity);
    const size_t mask = capacity - 1;
    for (int e = 0; e < m_EdgeIndices.size(); e += 2) {
        const quint32 a = m_EdgeIndices[e];
        const quint32 b = m_EdgeIndices[e + 1];
        // Edges are compared by grid node, since neighbouring faces never share a slot.
        const quint64 key = EdgeKey(m_NodeIndices[int(a)], m_NodeIndices[int(b)]);
        size_t at = size_t((key * 0x9E3779B97F4A7C15ULL) >> 20) & mask;
        // A use count of 0 marks a free entry, so no key value has to be reserved.
        while (edges[at].uses != 0 && edges[at].key != key)
            at = (at + 1) & mask;
        SEdgeUse &use = edges[at];
        if (use.uses++ == 0) {
            use.key = key;
            use.first = a;
            use.second = b;
        }
    }
    std::vector<std::pair<quint32, quint32>> boundary;
    for (const SEdgeUse &use : edges) {
        // An edge used once belongs to a single face and so lies on the rim. Two quads with a
        // common edge have 7 distinct edges, of which 6 are kept.
        if (use.uses == 1)
            boundary.emplace_back(use.first, use.second);
    }
    // Sorting by slot makes the result independent of where the hash placed the edges.
    std::sort(boundary.begin(), boundary.end());
    m_OutlineIndices.resize(int(2 * boundary.size()));
    for (size_t e = 0; e < boundary.size(); ++e) {
        m_OutlineIndices[int(2 * e)] = boundary[e].first;
        m_OutlineIndices[int(2 * e + 1)] = boundary[e].second;
    }
}

void CUnsBCDrawable::FillPickTree(const STransformMatrix &transform)
{
    BoxTreeNode *tree = GetPickTree();
    tree->Clear();
    tree->SetBox(m_BoxMin, m_BoxMax);
    ResetPickAssembly();
    // Type 0 is GL_POINTS, as 1 and 4 below are GL_LINES and GL_TRIANGLES. Only the point vertices
    // carry their slot in the second index; the groups put 0 there.
    for (int slot = 0; slot < m_Positions.size(); ++slot)
        AddPickVertex(m_Positions[slot], IVector3D::Set(m_NodeIndices[slot], slot, 0), 0, transform, false);
    const auto addGroup = [this, &transform](const QVector<quint32> &indices, unsigned type) {
        ResetPickAssembly();
        for (quint32 e : indices)
            AddPickVertex(m_Positions[int(e)], IVector3D::Set(m_NodeIndices[int(e)], 0, 0), type, transform, false);
    };
    // The groups follow the draw settings at build time, so a changed setting reaches picking only
    // with the next geometry build.
    if (GetDrawWireframe())
        addGroup(m_EdgeIndices, 1);
    if (GetDrawOutlines())
        addGroup(m_OutlineIndices, 1);
    if (GetDrawShaded())
        addGroup(m_TriangleIndices, 4);
}

bool CUnsBCDrawable::GetBoundaryTriangles(QVector<DVector3D> &positions, QVector<qint64> &nodeIndices,
                                          QVector<quint32> &triangles, double timeCode) const
{
    positions.clear();
    nodeIndices.clear();
    triangles.clear();
    if (timeCode == -DBL_MAX)
        timeCode = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    // A set and grid list of its own keep this call from disturbing a staged build in progress.
    QVector<IGrid *> held;
    BoundaryFaceSet set;
    ResolveBoundaryFaces(set, held, timeCode);
    bool written = false;
    if (set.IsUsable()) {
        const GridCoordinateArrays arrays = GridCoordinateArrays::Of(*set.grid);
        positions.resize(int(set.nodeSlotTotal));
        nodeIndices.resize(int(set.nodeSlotTotal));
        triangles.resize(int(3 * set.triangleTotal));
        // Taken after the resizes, which may move the arrays.
        quint32 *corner = triangles.data();
        DVector3D *position = positions.data();
        qint64 *nodeIndex = nodeIndices.data();
        int first = 0;
        // Same face order and same skipping as in BuildGeometry, so slots and triangles come out
        // numbered alike. The positions are not transformed.
        for (const std::vector<qint64> &face : *set.patch) {
            const int count = int(face.size());
            if (count < 3)
                continue;
            for (int j = 0; j < count - 2; ++j) {
                *corner++ = quint32(first);
                *corner++ = quint32(first + j + 1);
                *corner++ = quint32(first + j + 2);
            }
            for (int k = 0; k < count; ++k) {
                arrays.Position(*set.grid, face[size_t(k)], position[first + k]);
                nodeIndex[first + k] = face[size_t(k)];
            }
            first += count;
        }
        // A patch made up only of faces with fewer than three nodes counts as nothing written.
        written = first > 0;
    }
    // The results are copies, so the grid can go here, and the single way out of the function
    // passes this loop.
    for (IGrid *grid : held) {
        if (grid)
            grid->Dispose();
    }
    return written;
}
