/*
 * Answers questions of shape, position and numbering for a block of nodes, reading coordinates
 * through the node accessors that derived classes supply. Nodes are numbered with i running
 * fastest, then j, then k, counted from the block's origin. Axis ranges, face data and the box
 * tree are derived from the coordinates and kept, so a class that changes its coordinates has to
 * drop them and renew its stamp. The tree must be built before a point is looked up, whereas axis
 * ranges and face data are made when asked for. The dispose handler and the stamp counter are
 * shared by all grids.
 */
#include "data/grid/CGrid.h"

#include "data/DataPreferences.h"
#include "data/grid/GridAxes.h"
#include "data/grid/GridBoxTreeNode.h"
#include "data/grid/TransformOperations.h"
#include "data/grid/TrilinearCell.h"
#include "data/grid/cuts/CStructuredPlaneCut.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <new>

namespace {

// Null until a handler is installed, in which case Dispose does nothing.
std::atomic<CGrid::DisposeHandler> g_disposeHandler{nullptr};
// Stamps rise across all grids, so a wrapper may answer the larger of its own and its wrapped grid's.
std::atomic<quint64> g_lastCoordinateStamp{0};

quint64 NextCoordinateStamp()
{
    // fetch_add returns the value before the addition, so the first stamp is 1 and no two calls
    // get the same one. Relaxed order is enough here because the counter itself guards no other
    // data.
    return g_lastCoordinateStamp.fetch_add(1, std::memory_order_relaxed) + 1;
}

// The pair {kBig, -kBig} stands for an empty range: the first ordinary value replaces both ends,
// and GetAxisRange takes the pair to mean not computed yet.
constexpr double kBig = std::numeric_limits<double>::max();

// Cells along an axis of n nodes: n - 1, a single layer counting as one.
qint64 CellCount(qint64 nodes)
{
    if (nodes <= 0)
        return 0;
    return nodes == 1 ? 1 : nodes - 1;
}

// The position min(m * floor(n / 4), n - 1) steps from the origin.
qint64 QuarterStep(qint64 n, qint64 m)
{
    // The division comes first and drops the remainder: n = 10 and m = 2 give 2 * 2 = 4, while n
    // below 4 gives 0. The outer max keeps an empty axis, where n - 1 is -1, at 0.
    return std::max<qint64>(std::min(m * (n / 4), n - 1), 0);
}

} // namespace

CGrid::CGrid() : m_coordinateStamp(NextCoordinateStamp())
{
    ResetAxisRanges();
}

void CGrid::RenewCoordinateStamp()
{
    // The release store pairs with the acquire load in OwnCoordinateStamp: a thread that reads the
    // new stamp also sees the coordinates written before this call. The coordinates therefore have
    // to be written first.
    m_coordinateStamp.store(NextCoordinateStamp(), std::memory_order_release);
}

CGrid::~CGrid()
{
    DiscardSpatialTree();
}

void CGrid::DiscardSpatialTree()
{
    // The pointer is swapped out before anything is deleted, so a repeated call finds null and
    // does nothing.
    if (GridBoxTreeNode *tree = m_pSpatialTree.exchange(nullptr)) {
        GridBoxTreeNode::DeleteChildren(tree);
        delete tree;
    }
}

void CGrid::Dispose()
{
    // Loaded once, so that the handler tested is the one called even if another is installed
    // meanwhile.
    if (DisposeHandler handler = g_disposeHandler.load())
        handler(this);
}

CGrid::DisposeHandler CGrid::SetDisposeHandler(DisposeHandler handler)
{
    return g_disposeHandler.exchange(handler);
}

void CGrid::Init(const QString &fileName, qint64 blockIndex, const IVector3D &nodeDims, const IVector3D &origin,
                 bool structured)
{
    m_fileName = fileName;
    m_nBlockIndex = blockIndex;
    m_nodeDims = nodeDims;
    m_origin = origin;
    m_bStructured = structured;
}

bool CGrid::IsPlanar()
{
    return m_nodeDims.i == 1 || m_nodeDims.j == 1 || m_nodeDims.k == 1;
}

qint64 CGrid::GetNodeCount()
{
    return m_nodeDims.i * m_nodeDims.j * m_nodeDims.k;
}

// Adds up the edges along i, j and k: an edge spans one cell along its own axis and sits on a node
// of the other two. With 3 x 3 x 3 nodes that is 3 * (2 * 3 * 3) = 54.
qint64 CGrid::GetEdgeCount()
{
    const IVector3D n = m_nodeDims;
    const IVector3D c = GetCellDims();
    return c.i * n.j * n.k + n.i * c.j * n.k + n.i * n.j * c.k;
}

// Adds up the faces across i, j and k: a face sits on a node of the axis it crosses and spans one
// cell along the other two. With 3 x 3 x 3 nodes that is 3 * (3 * 2 * 2) = 36.
qint64 CGrid::GetFaceCount()
{
    const IVector3D n = m_nodeDims;
    const IVector3D c = GetCellDims();
    return n.i * c.j * c.k + c.i * n.j * c.k + c.i * c.j * n.k;
}

qint64 CGrid::GetCellCount()
{
    const IVector3D c = GetCellDims();
    return c.i * c.j * c.k;
}

IVector3D CGrid::GetCellDims() const
{
    return IVector3D{CellCount(m_nodeDims.i), CellCount(m_nodeDims.j), CellCount(m_nodeDims.k)};
}

QStringList &CGrid::GetBoundaryNames(int)
{
    return m_boundaryNames;
}

std::vector<GridBoundaryFaces> &CGrid::GetBoundaryFaces(int)
{
    return m_boundaryFaces;
}

IVector3D CGrid::GetIndexMax() const
{
    // The highest index is inclusive: origin 1 with 5 nodes ends at 5.
    return m_origin + m_nodeDims - IVector3D{1, 1, 1};
}

// Takes the sign of the triple product of the i, j and k edges at one node near the middle, so the
// answer rests on that single corner. A product of zero, as from collapsed edges, counts as
// right-handed, and so do planar blocks and blocks whose origin is not (1, 1, 1), without a test.
bool CGrid::IsRightHanded()
{
    if (IsPlanar() || m_origin != IVector3D{1, 1, 1})
        return true;
    // Two quarter steps reach at most half way, so with two or more nodes the neighbour at + 1 is
    // still in the block: 4 nodes give i0 = 3 and neighbour 4.
    const qint64 i0 = 1 + QuarterStep(m_nodeDims.i, 2);
    const qint64 j0 = 1 + QuarterStep(m_nodeDims.j, 2);
    const qint64 k0 = 1 + QuarterStep(m_nodeDims.k, 2);
    const DVector3D p = GetNodeAt(i0, j0, k0);
    const DVector3D a = GetNodeAt(i0 + 1, j0, k0) - p;
    const DVector3D b = GetNodeAt(i0, j0 + 1, k0) - p;
    const DVector3D c = GetNodeAt(i0, j0, k0 + 1) - p;
    return a.Cross(b).Dot(c) >= 0.0;
}

// Kind 0 is the first node, 1 one near the middle, 2 the last and 3 one off the diagonal; other
// kinds give a default point. For 9 nodes on each axis and origin 1, kind 1 is node (5, 5, 5) and
// kind 3 is node (3, 5, 7).
DVector3D CGrid::GetReferencePoint(int kind)
{
    const IVector3D n = m_nodeDims;
    IVector3D offset;
    switch (kind) {
    case 0:
        break;
    case 1:
        offset = IVector3D{QuarterStep(n.i, 2), QuarterStep(n.j, 2), QuarterStep(n.k, 2)};
        break;
    case 2:
        offset = n - IVector3D{1, 1, 1};
        break;
    case 3:
        // The steps differ by axis, so in a block of equal dimensions of at least 4 this node
        // moves when two axes are exchanged, while those of the other kinds stay.
        offset = IVector3D{QuarterStep(n.i, 1), QuarterStep(n.j, 2), QuarterStep(n.k, 3)};
        break;
    default:
        return DVector3D{};
    }
    const IVector3D node = m_origin + offset;
    return GetNodeAt(node.i, node.j, node.k);
}

std::vector<DVector3D> CGrid::GetGeometryKey()
{
    return {GetReferencePoint(0), GetReferencePoint(1), GetReferencePoint(2), GetReferencePoint(3)};
}

// Lists node indices counted from 1, whatever the origin: a neighbour of the first node, the end
// of each axis, the last node, then a coarse lattice over the block. The order is fixed and an
// index may occur more than once.
std::vector<IVector3D> CGrid::GetDimsKey()
{
    const IVector3D n = m_nodeDims;
    std::vector<IVector3D> key;
    if (n.k > 1)
        key.push_back(IVector3D{1, 1, 2});
    else if (n.j > 1)
        key.push_back(IVector3D{1, 2, 1});
    key.push_back(IVector3D{n.i, 1, 1});
    key.push_back(IVector3D{1, n.j, 1});
    key.push_back(IVector3D{1, 1, n.k});
    key.push_back(n);
    // A quarter of the count, rounded up, which leaves at most four lattice positions per axis: 10
    // nodes give step 3 and positions 1, 4, 7, 10.
    const auto step = [](qint64 count) { return std::max<qint64>((count + 3) / 4, 1); };
    const IVector3D s{step(n.i), step(n.j), step(n.k)};
    for (qint64 i = 1; i <= n.i; i += s.i)
        for (qint64 j = 1; j <= n.j; j += s.j)
            for (qint64 k = 1; k <= n.k; k += s.k)
                key.push_back(IVector3D{i, j, k});
    return key;
}

bool CGrid::IsIndexInside(qint64 i, qint64 j, qint64 k)
{
    return IsInBlock(i, j, k);
}

// Here each node inside the block is valid. The scans below ask this method rather than comparing
// indices, so a class that overrides it can leave nodes out of centres, bounds and normals.
bool CGrid::IsNodeValid(qint64 i, qint64 j, qint64 k)
{
    return IsIndexInside(i, j, k);
}

// Counts cells from 0 in cell dimensions, not node dimensions. With 4 x 3 x 2 nodes there are 3 x
// 2 x 1 cells, and for origin 1 cell (2, 2, 1) has index (0 * 2 + 1) * 3 + 1 = 4. The indices are
// not tested.
qint64 CGrid::GetCellIndex(qint64 i, qint64 j, qint64 k)
{
    const IVector3D c = GetCellDims();
    return ((k - m_origin.k) * c.j + (j - m_origin.j)) * c.i + (i - m_origin.i);
}

// The inverse of LinearIndex for a node number counted from 0. With 4 x 3 x 2 nodes and origin 1,
// n = 17 has remainders 1 by 4 and 5 by 12, which gives offsets (1, 1, 1) and so node (2, 2, 2).
IVector3D CGrid::GetNodeIJK(qint64 n)
{
    const qint64 ni = m_nodeDims.i;
    const qint64 nij = m_nodeDims.i * m_nodeDims.j;
    // An empty block would otherwise divide by zero.
    if (ni <= 0 || nij <= 0)
        return m_origin;
    return IVector3D{n % ni + m_origin.i, (n % nij - n % ni) / ni + m_origin.j, (n - n % nij) / nij + m_origin.k};
}

DVector3D CGrid::GetCellCenterIJK(const IVector3D &cell, double tolerance)
{
    DVector3D centre;
    GetCellCenterInto(cell.i, cell.j, cell.k, centre, tolerance);
    return centre;
}

DVector3D CGrid::GetCellCenter(qint64 i, qint64 j, qint64 k, double tolerance)
{
    DVector3D centre;
    GetCellCenterInto(i, j, k, centre, tolerance);
    return centre;
}

void CGrid::GetCellCenterIJKInto(const IVector3D &cell, DVector3D &out, double tolerance)
{
    GetCellCenterInto(cell.i, cell.j, cell.k, out, tolerance);
}

// Averages the distinct valid corners of the cell. In a planar block the corners beyond the single
// layer are not valid, so the mean is taken over the four that remain.
void CGrid::GetCellCenterInto(qint64 i, qint64 j, qint64 k, DVector3D &out, double tolerance)
{
    DVector3D corners[8];
    int count = 0;
    for (int di = 0; di <= 1; ++di)
        for (int dj = 0; dj <= 1; ++dj)
            for (int dk = 0; dk <= 1; ++dk) {
                if (!IsNodeValid(i + di, j + dj, k + dk))
                    continue;
                const DVector3D p = GetNode(LinearIndex(i + di, j + dj, k + dk));
                // Corners that coincide count once, so a collapsed edge does not pull the centre
                // towards itself. The tolerance applies to each coordinate separately, not to the
                // distance.
                const bool repeated = std::any_of(corners, corners + count, [&](const DVector3D &q) {
                    return std::fabs(p.x - q.x) <= tolerance && std::fabs(p.y - q.y) <= tolerance &&
                           std::fabs(p.z - q.z) <= tolerance;
                });
                if (!repeated)
                    corners[count++] = p;
            }
    DVector3D sum;
    for (int c = 0; c < count; ++c)
        sum += corners[c];
    // Without a valid corner the result is a default point, which also avoids dividing by zero.
    out = count > 0 ? sum.DivideByCount(count) : DVector3D{};
}

// Faces 0 and 1 are the low and high side along i, 2 and 3 along j, 4 and 5 along k. The points
// come in grid order, so p4 lies opposite p1 and a walk round the face goes p1, p2, p4, p3. The
// cell's indices are not tested.
void CGrid::GetCellFaceNodes(qint64 i, qint64 j, qint64 k, int face, DVector3D &p1, DVector3D &p2, DVector3D &p3,
                             DVector3D &p4)
{
    const qint64 ni = m_nodeDims.i;
    const qint64 nij = m_nodeDims.i * m_nodeDims.j;
    const qint64 n = LinearIndex(i, j, k);
    qint64 base = 0;
    qint64 second = 0;
    qint64 third = 0;
    switch (face) {
    case 0:
    case 1:
        base = face == 0 ? n : n + 1;
        second = ni;
        third = nij;
        break;
    case 2:
    case 3:
        // With 4 x 3 x 2 nodes, face 3 of the first cell has base 4 and reads nodes 4, 16, 5 and
        // 17.
        base = face == 2 ? n : n + ni;
        second = nij;
        third = 1;
        break;
    case 4:
    case 5:
        base = face == 4 ? n : n + nij;
        second = 1;
        third = ni;
        break;
    default:
        break;
    }
    GetNodeInto2(base, p1);
    GetNodeInto2(base + second, p2);
    GetNodeInto2(base + third, p3);
    GetNodeInto2(base + second + third, p4);
}

GridRange CGrid::GetAxisRange(int axis, bool compute)
{
    if (axis < 0 || axis > 2)
        return GridRange{kBig, -kBig};
    // Only an empty range starts a scan, so one given through SetAxisRange is returned as it
    // stands.
    if (compute && m_axisRange[axis] == GridRange{kBig, -kBig})
        ComputeBounds();
    return m_axisRange[axis];
}

// Projects the nodes on the direction without normalising it, so the result scales with its
// length: direction (0, 0, 2) gives 6 for a node at z = 3. When no node is visited the range stays
// empty.
GridRange CGrid::GetDistanceRange(const DVector3D &direction, const IVector3D &lo, const IVector3D &hi)
{
    GridRange range{kBig, -kBig};
    ForEachRangeFaceNode(lo, hi, [&](const IVector3D &ijk) {
        const double s = GetNodeAt(ijk.i, ijk.j, ijk.k).Dot(direction);
        range.first = std::min(range.first, s);
        range.second = std::max(range.second, s);
        return true;
    });
    return range;
}

void CGrid::SetAxisRange(int axis, const GridRange &range)
{
    if (axis >= 0 && axis <= 2)
        m_axisRange[axis] = range;
}

IVector3D CGrid::GetAxisMinLocation(int axis)
{
    if (axis < 0 || axis > 2)
        return m_origin;
    // Asked for its effect: if the range is still empty, ComputeBounds fills in the locations as
    // well.
    GetAxisRange(axis, true);
    return m_minLocation[axis];
}

IVector3D CGrid::GetAxisMaxLocation(int axis)
{
    if (axis < 0 || axis > 2)
        return m_origin;
    GetAxisRange(axis, true);
    return m_maxLocation[axis];
}

void CGrid::GetRangeBoundingBox(const IVector3D &lo, const IVector3D &hi, DVector3D &boxMin, DVector3D &boxMax,
                                double margin)
{
    // The box starts inverted and stays so when the index range has no valid node; a caller can
    // tell that by boxMin exceeding boxMax.
    boxMin = DVector3D{kBig, kBig, kBig};
    boxMax = DVector3D{-kBig, -kBig, -kBig};
    DVector3D p;
    ForEachRangeFaceNode(lo, hi, [&](const IVector3D &ijk) {
        if (!IsNodeValid(ijk.i, ijk.j, ijk.k))
            return true;
        GetNodeAtInto2(ijk.i, ijk.j, ijk.k, p);
        boxMin = DVector3D{std::min(boxMin.x, p.x - margin), std::min(boxMin.y, p.y - margin),
                           std::min(boxMin.z, p.z - margin)};
        boxMax = DVector3D{std::max(boxMax.x, p.x + margin), std::max(boxMax.y, p.y + margin),
                           std::max(boxMax.z, p.z + margin)};
        return true;
    });
}

void CGrid::ComputeBounds()
{
    GridRange range[3];
    for (int a = 0; a < 3; ++a) {
        range[a] = GridRange{kBig, -kBig};
        // The origin stands as the location where no valid node is found.
        m_minLocation[a] = m_origin;
        m_maxLocation[a] = m_origin;
    }
    DVector3D p;
    ForEachRangeFaceNode(GetIndexMin(), GetIndexMax(), [&](const IVector3D &ijk) {
        if (!IsNodeValid(ijk.i, ijk.j, ijk.k))
            return true;
        GetNodeAtInto2(ijk.i, ijk.j, ijk.k, p);
        for (int a = 0; a < 3; ++a) {
            const double value = AxisComponent(p, a);
            // Strict comparison keeps the node met first among equal values. The two tests are
            // separate because the first node has to set both ends.
            if (value < range[a].first) {
                range[a].first = value;
                m_minLocation[a] = ijk;
            }
            if (value > range[a].second) {
                range[a].second = value;
                m_maxLocation[a] = ijk;
            }
        }
        return true;
    });
    for (int a = 0; a < 3; ++a)
        m_axisRange[a] = range[a];
}

// With origin 1 and 5 nodes, index 2 becomes 2 + 5 - 1 - 2 = 4, and mirroring 4 gives 2 again. An
// unknown axis leaves the index unchanged.
qint64 CGrid::MirrorIndex(int axis, qint64 index)
{
    if (axis < 0 || axis > 2)
        return index;
    // Lowest plus highest index minus the index: the two ends swap.
    return 2 * AxisComponent(m_origin, axis) + AxisComponent(m_nodeDims, axis) - 1 - index;
}

std::vector<IGrid *> CGrid::GetPartList()
{
    return {this};
}

// Turns a block that is one node thick about a coordinate axis and keeps the points in arrays of
// its own, leaving the block's nodes and dimensions as they are. Arguments that are refused leave
// the arrays of an earlier call in place.
bool CGrid::Revolve(int axis, int steps, bool doublePrecision)
{
    if (m_origin != IVector3D{1, 1, 1} || axis < 0 || axis > 2 || steps < 0)
        return false;
    const IVector3D n = m_nodeDims;
    int revolved = -1;
    // Runs downwards so that the lowest axis of one node is the one kept.
    for (int a = 2; a >= 0; --a)
        if (AxisComponent(n, a) == 1)
            revolved = a;
    const qint64 m = steps / 4;
    if (revolved < 0)
        return false;

    // Every unit dimension becomes steps + 1; the layers run along the first.
    IVector3D out = n;
    for (int a = 0; a < 3; ++a)
        if (AxisComponent(n, a) == 1)
            AxisComponent(out, a) = static_cast<qint64>(steps) + 1;
    const qint64 total = out.i * out.j * out.k;
    // The former arrays go before the new ones are requested, so both sets are never held at once,
    // and only the precision asked for exists afterwards.
    ReleaseRevolvedArrays();
    bool allocated = true;
    for (int c = 0; c < 3; ++c) {
        // The nothrow form reports lack of memory as null, which the test after the loop turns
        // into false.
        if (doublePrecision)
            m_revolvedDouble[c].reset(new (std::nothrow) double[total]());
        else
            m_revolvedFloat[c].reset(new (std::nothrow) float[total]());
        allocated = allocated && (doublePrecision ? m_revolvedDouble[c] != nullptr : m_revolvedFloat[c] != nullptr);
    }
    if (!allocated)
        return false;

    const auto store = [&](const IVector3D &node, qint64 layer, const DVector3D &point) {
        // The node's index along the revolved axis is 1 in the source block and is replaced by the
        // layer; the other two carry over.
        IVector3D at = node;
        AxisComponent(at, revolved) = layer;
        const qint64 index = ((at.k - 1) * out.j + at.j - 1) * out.i + at.i - 1;
        for (int c = 0; c < 3; ++c) {
            if (doublePrecision)
                m_revolvedDouble[c][index] = AxisComponent(point, c);
            else
                m_revolvedFloat[c][index] = static_cast<float>(AxisComponent(point, c));
        }
    };
    for (qint64 k = 1; k <= n.k; ++k)
        for (qint64 j = 1; j <= n.j; ++j)
            for (qint64 i = 1; i <= n.i; ++i) {
                const IVector3D node{i, j, k};
                const DVector3D p = GetNodeAt(i, j, k);
                // Only angles inside the first quarter are computed by a general rotation; quarter
                // turns carry each to the other three. With 8 steps m is 2, so t = 1 is 45 degrees
                // in layer 2, and its turns fill layers 4, 6 and 8.
                for (qint64 t = 1; t < m; ++t) {
                    DVector3D r = RotatePointAboutAxis(t * (M_PI / 2.0) / m, axis, p);
                    store(node, t + 1, r);
                    for (qint64 q = 1; q <= 3; ++q) {
                        r = RotateQuarterTurn(axis, r);
                        store(node, t + 1 + q * m, r);
                    }
                }
                // The original point and its quarter turns fill the layers the loop above leaves
                // out: with 8 steps these are 1, 3, 5, 7 and 9, the last after a full turn.
                DVector3D r = p;
                store(node, 1, r);
                for (qint64 q = 1; q <= 4; ++q) {
                    r = RotateQuarterTurn(axis, r);
                    store(node, 1 + q * m, r);
                }
            }
    return true;
}

float *CGrid::GetRevolvedFloatArray(int coordinate)
{
    // Null also when the last Revolve used the other precision. The grid keeps ownership, and the
    // pointer ends with the next Revolve that replaces the arrays.
    return coordinate >= 0 && coordinate < 3 ? m_revolvedFloat[coordinate].get() : nullptr;
}

double *CGrid::GetRevolvedDoubleArray(int coordinate)
{
    return coordinate >= 0 && coordinate < 3 ? m_revolvedDouble[coordinate].get() : nullptr;
}

void CGrid::ReleaseRevolvedArrays()
{
    for (int c = 0; c < 3; ++c) {
        m_revolvedFloat[c].reset();
        m_revolvedDouble[c].reset();
    }
}

// Gives one unit normal for each quadrant around the node in the index plane across the axis: up
// to four inside the layer, one at its corner, none for an invalid node or axis.
std::vector<DVector3D> CGrid::GetNodeNormal(const IVector3D &node, int axis)
{
    std::vector<DVector3D> normals;
    if (axis < 0 || axis > 2 || !IsNodeValid(node.i, node.j, node.k))
        return normals;
    const DVector3D p = GetNodeAt(node.i, node.j, node.k);
    const int b = (axis + 1) % 3;
    const int c = (axis + 2) % 3;
    IVector3D offsets[5];
    AxisComponent(offsets[0], b) = 1;
    // Each offset is the one before after a quarter turn: for axis 2 they are (1, 0), (0, 1), (-1,
    // 0), (0, -1) and (1, 0) again, so that the fourth quadrant closes the ring.
    for (int s = 1; s < 5; ++s) {
        AxisComponent(offsets[s], b) = -AxisComponent(offsets[s - 1], c);
        AxisComponent(offsets[s], c) = AxisComponent(offsets[s - 1], b);
    }
    for (int s = 1; s <= 4; ++s) {
        const IVector3D previous = node + offsets[s - 1];
        const IVector3D next = node + offsets[s];
        if (!IsNodeValid(previous.i, previous.j, previous.k) || !IsNodeValid(next.i, next.j, next.k))
            continue;
        // The order next cross previous sets the side: on a grid whose i, j and k follow x, y and
        // z, axis 2 gives normals along -z.
        const DVector3D n = (GetNodeAtIJK(next) - p).Cross(GetNodeAtIJK(previous) - p);
        // Coinciding or collinear neighbours span no area and have no direction to normalise.
        if (n.Length() > 0.0)
            normals.push_back(n.Normalized());
    }
    return normals;
}

void CGrid::ResetFaceCache()
{
    m_faceCache.Reset();
}

// Building comes before reading, here and in the accessors below. The reference leads into the
// cache, so it should not be kept across ResetFaceCache.
const std::vector<DVector3D> &CGrid::GetFaceCurve(int face, int part)
{
    BuildFaceCache(face, part);
    return m_faceCache.Entry(face, part).curve;
}

const std::vector<DVector3D> &CGrid::GetFaceEdgeNormals(int face, int part)
{
    BuildFaceCache(face, part);
    return m_faceCache.Entry(face, part).normals;
}

const std::vector<DVector3D> &CGrid::GetFaceInwardVectors(int face, int part)
{
    BuildFaceCache(face, part);
    return m_faceCache.Entry(face, part).inward;
}

DVector3D CGrid::GetFaceBoxMin(int face, int part)
{
    BuildFaceCache(face, part);
    return m_faceCache.Entry(face, part).boxMin;
}

DVector3D CGrid::GetFaceBoxMax(int face, int part)
{
    BuildFaceCache(face, part);
    return m_faceCache.Entry(face, part).boxMax;
}

bool CGrid::FaceBoxOverlaps(int face, int part, const DVector3D &boxMin, const DVector3D &boxMax)
{
    // Tested before the build, so a face and part that name no edge answer false without touching
    // the cache.
    if (!CGridFaceCache::IsEdge(face, part))
        return false;
    BuildFaceCache(face, part);
    return CGridFaceCache::BoxOverlaps(m_faceCache.Entry(face, part), boxMin, boxMax);
}

bool CGrid::MatchFace(int face, int part, IGrid *other, int otherFace, int otherPart)
{
    if (!other)
        return false;
    return CGridFaceCache::Match(*this, face, part, *other, otherFace, otherPart, AngleLimitPreference());
}

void CGrid::BuildFaceCache(int face, int part)
{
    m_faceCache.Build(*this, face, part);
}

qint64 CGrid::FindPolylineNode(const DVector3D &point, const std::vector<DVector3D> &polyline)
{
    return CGridFaceCache::FindPolylineNode(point, polyline);
}

qint64 CGrid::CutWithPlane(const DVector4D &plane, SGridCutOutput &out, const IVector3D &wholeLo, const IVector3D &lo,
                           const IVector3D &hi, IGrid *coordinateGrid)
{
    // This grid supplies the coordinates itself when no other grid is passed for them.
    CStructuredPlaneCut cut(*this, coordinateGrid ? *coordinateGrid : *this, plane, wholeLo, out);
    return cut.Cut(lo, hi);
}

void CGrid::TriangulateCutPoints(const DVector3D *points, qint64 first, qint64 count, const DVector4D &plane,
                                 TUnsetVector<IVector3D> &triangles, CCutPolygons &polygons)
{
    CStructuredPlaneCut::Triangulate(points, first, count, plane, triangles, polygons);
}

void CGrid::BuildSpatialTree()
{
    if (m_pSpatialTree.load())
        return;
    QMutexLocker lock(&m_treeMutex);
    // Tested again under the lock, as another thread may have built the tree while this one waited
    // for it.
    if (m_pSpatialTree.load())
        return;
    auto *root = new GridBoxTreeNode;
    GridBoxTreeNode::Build(root, *this, GetIndexMin(), GetIndexMax());
    // Published only once complete, so a thread that skips the lock never meets a half-built tree.
    m_pSpatialTree.store(root);
}

GridBoxTreeNode *CGrid::GetSpatialTree()
{
    return m_pSpatialTree.load();
}

// Narrows the search to the tree's leaves for the point, then tests their cells one by one.
// BuildSpatialTree has to come first, since the tree is only read here. The first cell that holds
// the point wins, and (-1, -1, -1) means none did.
IVector3D CGrid::FindContainingCell(const DVector3D &point)
{
    std::vector<const GridBoxTreeNode *> leaves;
    GridBoxTreeNode::CollectLeaves(m_pSpatialTree.load(), point, leaves);
    for (const GridBoxTreeNode *leaf : leaves) {
        const IVector3D lo = leaf->indexMin;
        const IVector3D hi = leaf->indexMax;
        // The upper node index bounds the cells from outside: nodes 1 to 5 give cells 1 to 4. The
        // max still visits one cell on an axis where both ends are equal.
        for (qint64 i = lo.i; i < std::max(hi.i, lo.i + 1); ++i)
            for (qint64 j = lo.j; j < std::max(hi.j, lo.j + 1); ++j)
                for (qint64 k = lo.k; k < std::max(hi.k, lo.k + 1); ++k)
                    if (LocatePointInCell(point, i, j, k))
                        return IVector3D{i, j, k};
    }
    return IVector3D{-1, -1, -1};
}

bool CGrid::LocatePointInCell(const DVector3D &point, qint64 i, qint64 j, qint64 k)
{
    DVector3D corners[8];
    // The bits of c choose the corner, lowest for i, then j, then k: c = 5 is (i + 1, j, k + 1).
    for (int c = 0; c < 8; ++c)
        corners[c] = GetNodeAt(i + (c & 1), j + ((c >> 1) & 1), k + ((c >> 2) & 1));
    return TrilinearCellContains(corners, point);
}

// Empties the ranges, so the next GetAxisRange that may compute scans the nodes again.
void CGrid::ResetAxisRanges()
{
    for (GridRange &range : m_axisRange)
        range = GridRange{kBig, -kBig};
}
