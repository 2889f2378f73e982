// How the time-history filter finds candidates on its selectable, locates a
// point among them, samples a value there and follows moving geometry.
#include "analysis/sampling/CTimeHistoryDataFilter.h"

#include "core/items/ISelectable.h"
#include "core/simulation/CSimulationManager.h"
#include "data/grid/IGrid.h"
#include "data/managers/CGridManager.h"
#include "data/managers/CSolutionManager.h"
#include "data/memory/TDisposeHandle.h"
#include "data/solution/CSolution.h"
#include "data/solution/CSolutionCGNS.h"
#include "data/solution/CUnstructredSolution.h"
#include "foundation/geometry/ElementaryGeometry.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "view/drawables/CCoordinateSurfaceDrawable.h"
#include "view/drawables/CUnsBCDrawable.h"
#include "view/drawables/points/CPointCloudDrawable.h"
#include "view/drawables/surface/CSurfaceDrawable.h"

#include <QtMath>

#include <algorithm>
#include <cfloat>
#include <utility>

namespace
{
// SampleValue answers with this marker for an unknown point, a variable id of zero or less, or a
// solution it cannot obtain.
constexpr double kNoValue = double(CDataProperty::NoValue);

// Null goes straight through: dynamic_cast of a null pointer gives null, so callers may pass the
// result of a failed lookup and test only the intersector.
const CPlaneIntersector *IntersectorOf(const ISelectable *selectable)
{
    const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(selectable);
    return surface ? surface->GetIntersector() : nullptr;
}

// The first match in drawable order wins. A null selectable, or one without a surface drawable,
// gives nullptr.
CSurfaceDrawable *FirstSurfaceDrawable(const ISelectable *selectable)
{
    if (selectable)
        for (IDrawable *drawable : selectable->GetDrawables(false))
            if (auto *surface = dynamic_cast<CSurfaceDrawable *>(drawable))
                return surface;
    return nullptr;
}

// Both callers put the result in a TDisposeHandle, which releases the solution when it goes out of
// scope. A new caller has to do the same.
ISolution *FetchSolution(qint64 variableId, qint64 simulationId, qint64 itemId, double time)
{
    return CSolutionManager::Instance().GetSolution(variableId, simulationId, itemId, time,
                                                    CSolutionManager::WholeWindowMin(),
                                                    CSolutionManager::WholeWindowMax());
}
} // namespace

// The filter keeps only the serial and looks the selectable up on every call, so callers must be
// ready for null and should not hold on to the pointer.
const ISelectable *CTimeHistoryDataFilter::Selectable() const
{
    return CSelectableManager::Instance()->FindSelectable(-1, -1, m_nSelectableSerial);
}

// Turns a flat position on the face into grid indices, with the first free axis running fastest.
// With the constant axis 2, the free axes are 0 and 1; if both start at 1 and axis 0 ends at 5, nu
// is 5 and position 7 gives 1 + 7 % 5 = 3 on axis 0 and 1 + 7 / 5 = 2 on axis 1.
// EnumerateSurfaceCandidates numbers its positions the same way, so the two must change together.
IVector3D CTimeHistoryDataFilter::FaceNodeIJK(qint64 facePosition) const
{
    const int a1 = (m_nConstAxis + 1) % 3;
    const int a2 = (m_nConstAxis + 2) % 3;
    // At least 1, because nu is the divisor below.
    const qint64 nu = qMax<qint64>(1, m_FaceEnd.At(a1) - m_FaceStart.At(a1) + 1);
    IVector3D ijk;
    ijk.At(m_nConstAxis) = m_nConstIndex;
    ijk.At(a1) = m_FaceStart.At(a1) + facePosition % nu;
    ijk.At(a2) = m_FaceStart.At(a2) + facePosition / nu;
    return ijk;
}

// The first drawable of a known kind decides how the filter works, and those after it are ignored.
// The mode flags set here steer LocatePoint, SampleValue, RefreshCandidates and RelocatePoints.
void CTimeHistoryDataFilter::GatherCandidates()
{
    m_CandidateTriangles.clear();
    m_TriangleCells.clear();
    // The cell list belongs to the triangles just dropped, so the next call of
    // CandidateTriangleCells has to fetch it again.
    m_bTriangleCellsAsked = false;
    const ISelectable *selectable = Selectable();
    if (!selectable)
        return;
    for (IDrawable *drawable : selectable->GetDrawables(false)) {
        if (dynamic_cast<CCoordinateSurfaceDrawable *>(drawable)) {
            // No candidates are collected for a coordinate surface: LocatePoint searches the
            // points of the intersector's cuts directly.
            m_bCoordinateSurfaceMode = true;
            return;
        }
        if (auto *boundary = dynamic_cast<CUnsBCDrawable *>(drawable)) {
            // CandidateTriangleCells passes the same -DBL_MAX when it asks for the cells, since it
            // pairs them with these triangles by index.
            boundary->GetBoundaryTriangles(m_CandidatePoints, m_CandidateNodeIds, m_CandidateTriangles, -DBL_MAX);
            return;
        }
        if (auto *surface = dynamic_cast<CSurfaceDrawable *>(drawable)) {
            m_bStructuredSurfaceMode = true;
            // Range and constant axis must be stored before the enumeration, which reads them both
            // itself and through FaceNodeIJK.
            m_FaceStart = surface->GetRangeStart();
            m_FaceEnd = surface->GetRangeEnd();
            m_nConstAxis = surface->GetConstAxis();
            m_nConstIndex = surface->GetConstIndices().At(m_nConstAxis);
            TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(SimulationId, SourceItemId, -1, -1.0));
            EnumerateSurfaceCandidates(*surface, grid.Get());
            return;
        }
        if (auto *cloud = dynamic_cast<CPointCloudDrawable *>(drawable)) {
            cloud->Prepare();
            m_CandidatePoints = cloud->GetPoints();
            // A cloud point is its own node: the identity mapping lets SampleValue and
            // RefreshCandidates treat clouds like any other list of node ids.
            m_CandidateNodeIds.resize(m_CandidatePoints.size());
            for (int i = 0; i < m_CandidateNodeIds.size(); ++i)
                m_CandidateNodeIds[i] = i;
            return;
        }
    }
}

// Rebuilds the candidates of a structured face from the given grid. The ids stored are face
// positions, not grid node numbers, and they differ from the candidate index once an invalid node
// has been skipped: if position 3 is invalid, candidate 3 carries position 4. Without a grid the
// lists stay empty.
void CTimeHistoryDataFilter::EnumerateSurfaceCandidates(CSurfaceDrawable &surface, IGrid *grid)
{
    m_CandidatePoints.clear();
    m_CandidateNodeIds.clear();
    surface.Prepare();
    if (!grid)
        return;
    const int a1 = (m_nConstAxis + 1) % 3;
    const int a2 = (m_nConstAxis + 2) % 3;
    const qint64 nu = m_FaceEnd.At(a1) - m_FaceStart.At(a1) + 1;
    const qint64 nv = m_FaceEnd.At(a2) - m_FaceStart.At(a2) + 1;
    for (qint64 v = 0; v < nv; ++v)
        for (qint64 u = 0; u < nu; ++u) {
            const IVector3D ijk = FaceNodeIJK(v * nu + u);
            if (!grid->IsNodeValid(ijk.i, ijk.j, ijk.k))
                continue;
            bool valid = false;
            // Surface points are addressed from 1, face positions from 0, hence the added ones.
            m_CandidatePoints.append(surface.GetSurfacePoint(u + 1, v + 1, valid, grid, 0.0));
            m_CandidateNodeIds.append(v * nu + u);
        }
}

// Picks the nearest candidates and weights them by inverse distance, normalised to a sum of 1.
// Distances 1 and 3 give raw weights 1 and 1/3, which become 0.75 and 0.25. The neighbours
// returned are indices into m_CandidatePoints, not node ids; both lists are empty when there are
// no candidates.
void CTimeHistoryDataFilter::FindNearestCandidates(const DVector3D &point, QVector<qint64> &neighbours,
                                                   QVector<double> &weights) const
{
    neighbours.clear();
    weights.clear();
    if (m_CandidatePoints.isEmpty())
        return;
    std::vector<std::pair<double, qint64>> distances;
    distances.reserve(size_t(m_CandidatePoints.size()));
    for (int i = 0; i < m_CandidatePoints.size(); ++i) {
        const DVector3D &c = m_CandidatePoints.at(i);
        const double dx = c.x - point.x;
        const double dy = c.y - point.y;
        const double dz = c.z - point.z;
        distances.emplace_back(dx * dx + dy * dy + dz * dz, i);
    }
    const size_t k = size_t(qMin<qint64>(m_nNeighbourCount, m_CandidatePoints.size()));
    // Only the first k entries need to be in order. Pairs compare by distance and then by index,
    // so the lower index wins a tie.
    std::partial_sort(distances.begin(), distances.begin() + std::ptrdiff_t(k), distances.end());
    // The distances are squared, so this threshold means a distance below 1e-6. Such a hit takes
    // the whole weight, which also keeps the division below away from zero.
    if (distances.front().first < 1e-12) {
        neighbours.append(distances.front().second);
        weights.append(1.0);
        return;
    }
    double sum = 0.0;
    for (size_t i = 0; i < k; ++i) {
        const double weight = 1.0 / std::sqrt(distances[i].first);
        neighbours.append(distances[i].second);
        weights.append(weight);
        sum += weight;
    }
    if (sum > 0.0)
        for (double &weight : weights)
            weight /= sum;
}

// Returns the triangle's number, not its offset in the index list: a best match at offset 9 gives
// 3. The result is -1 when there is no usable triangle, and the earlier triangle wins a tie.
qint64 CTimeHistoryDataFilter::NearestCandidateTriangle(const DVector3D &point) const
{
    const int points = m_CandidatePoints.size();
    qint64 nearest = -1;
    double best = DBL_MAX;
    for (int t = 0; t + 2 < m_CandidateTriangles.size(); t += 3) {
        const quint32 a = m_CandidateTriangles[t];
        const quint32 b = m_CandidateTriangles[t + 1];
        const quint32 c = m_CandidateTriangles[t + 2];
        // Triangles that refer to points outside the candidate list are skipped before any point
        // is read.
        if (a >= quint32(points) || b >= quint32(points) || c >= quint32(points))
            continue;
        double w[3];
        const double distance = NearestPointOnTriangle(point, m_CandidatePoints[int(a)], m_CandidatePoints[int(b)],
                                                       m_CandidatePoints[int(c)], w);
        if (distance < best) {
            best = distance;
            nearest = t / 3;
        }
    }
    return nearest;
}

// Fetches the cell behind each candidate triangle on first use and keeps the list. The separate
// flag records that the question was asked, so an empty answer is not requested again for every
// sample.
const std::vector<qint64> &CTimeHistoryDataFilter::CandidateTriangleCells() const
{
    if (m_bTriangleCellsAsked)
        return m_TriangleCells;
    m_bTriangleCellsAsked = true;
    if (const ISelectable *selectable = Selectable())
        for (IDrawable *drawable : selectable->GetDrawables(false))
            if (auto *boundary = dynamic_cast<CUnsBCDrawable *>(drawable)) {
                m_TriangleCells = boundary->GetBoundaryTriangleCells(-DBL_MAX);
                break;
            }
    // Cells are looked up by triangle number, so the list is usable only with exactly one cell per
    // triangle: 12 indices need 4 cells. On a mismatch it is emptied and SampleValue blends node
    // values instead.
    if (qint64(m_TriangleCells.size()) * 3 != qint64(m_CandidateTriangles.size()))
        m_TriangleCells.clear();
    return m_TriangleCells;
}

// Works out once where a point sits, so that SampleValue and RelocatePoints can reuse it for other
// times. On a coordinate surface the result is a cut, a point in it and the grid edge that point
// came from; otherwise it is a set of weighted neighbours plus the nearest triangle.
SPointLocation CTimeHistoryDataFilter::LocatePoint(const DVector3D &point) const
{
    SPointLocation location;
    if (m_bCoordinateSurfaceMode) {
        const CPlaneIntersector *intersector = IntersectorOf(Selectable());
        if (!intersector || intersector->GetCutCount() < 1)
            return location;
        double best = DBL_MAX;
        for (int c = 0; c < intersector->GetCutCount(); ++c) {
            const SGridCutOutput &cut = intersector->GetCut(c);
            for (qint64 p = 0; p < cut.pointCount && p < qint64(cut.points.size()); ++p) {
                const DVector3D &q = cut.points[size_t(p)];
                const double d = (q.x - point.x) * (q.x - point.x) + (q.y - point.y) * (q.y - point.y)
                    + (q.z - point.z) * (q.z - point.z);
                if (d < best) {
                    best = d;
                    location.cutIndex = c;
                    location.cutPointIndex = p;
                }
            }
        }
        if (location.cutIndex >= 0) {
            const SGridCutOutput &cut = intersector->GetCut(int(location.cutIndex));
            const size_t p = size_t(location.cutPointIndex);
            // The edge is filled in only when all three arrays reach this point; otherwise the
            // edge fields keep their initial values.
            if (p < cut.firstNodes.size() && p < cut.secondNodes.size() && p < cut.weights.size()) {
                location.edgeStart = cut.firstNodes[p];
                location.edgeEnd = cut.secondNodes[p];
                location.edgeWeight = cut.weights[p];
            }
        }
        return location;
    }
    FindNearestCandidates(point, location.neighbours, location.weights);
    location.triangle = NearestCandidateTriangle(point);
    // One node carries the whole weight. That holds for a direct hit and also for a lone candidate
    // at any distance, whose weight normalises to 1.
    location.exact = location.neighbours.size() == 1 && location.weights.first() == 1.0;
    // On a structured face, neighbours change here from candidate indices to face positions, the
    // form FaceNodeIJK expects. In the other case they stay candidate indices, and readers go
    // through m_CandidateNodeIds.
    if (m_bStructuredSurfaceMode)
        for (qint64 &neighbour : location.neighbours)
            neighbour = m_CandidateNodeIds.value(int(neighbour), -1);
    return location;
}

double CTimeHistoryDataFilter::SampleValue(int point, qint64 variableId, double time) const
{
    if (point < 0 || point >= m_Locations.size() || variableId <= 0)
        return kNoValue;
    const SPointLocation &location = m_Locations.at(point);
    if (m_bCoordinateSurfaceMode) {
        const CPlaneIntersector *intersector = IntersectorOf(Selectable());
        if (!intersector || location.cutIndex < 0 || location.cutPointIndex < 0
            || location.cutIndex >= intersector->GetCutCount())
            return kNoValue;
        // The edge nodes belong to the item that was cut, not to the coordinate surface, so the
        // solution is fetched for the item behind the cut's serial.
        const qint64 serial = intersector->GetCutSerial(int(location.cutIndex));
        const ISelectable *subject =
            serial < 0 ? nullptr : CSelectableManager::Instance()->FindSelectable(ViewId, SimulationId, serial);
        if (!subject || subject->GetItemId() < 0)
            return kNoValue;
        TDisposeHandle<ISolution> solution(FetchSolution(variableId, SimulationId, subject->GetItemId(), time));
        double start = 0.0;
        double end = 0.0;
        if (auto *unstructured = dynamic_cast<CUnstructredSolution *>(solution.Get())) {
            // Unstructured nodes have a single number, carried in the i component.
            start = unstructured->GetValue(location.edgeStart.i);
            end = unstructured->GetValue(location.edgeEnd.i);
        } else if (auto *structured = dynamic_cast<CSolution *>(solution.Get())) {
            start = structured->GetValueAtIJK2(location.edgeStart);
            end = structured->GetValueAtIJK2(location.edgeEnd);
        } else {
            return kNoValue;
        }
        // The weight belongs to the start node: with a weight of 0.25, a start of 10 and an end of
        // 20, the result is 2.5 + 15 = 17.5.
        return location.edgeWeight * start + (1.0 - location.edgeWeight) * end;
    }
    if (location.neighbours.isEmpty())
        return kNoValue;
    TDisposeHandle<ISolution> solution(FetchSolution(variableId, SimulationId, SourceItemId, time));
    if (!solution)
        return kNoValue;
    if (m_bStructuredSurfaceMode) {
        auto *structured = dynamic_cast<CSolution *>(solution.Get());
        if (!structured)
            return kNoValue;
        if (location.exact)
            return structured->GetValueAtIJK2(FaceNodeIJK(location.neighbours.first()));
        double sum = 0.0;
        for (int n = 0; n < location.neighbours.size(); ++n)
            sum += location.weights.at(n) * structured->GetValueAtIJK2(FaceNodeIJK(location.neighbours.at(n)));
        return sum;
    }
    // A cell-centred field of the file gives the value of the cell whose face the point lies on.
    if (location.triangle >= 0 && CSolutionCGNS::IsCellField(solution.Get())) {
        const std::vector<qint64> &cells = CandidateTriangleCells();
        double value = 0.0;
        // If the cell is unknown or FaceValue fails, control falls through to the node values
        // below.
        if (size_t(location.triangle) < cells.size() && cells[size_t(location.triangle)] >= 0
            && CSolutionCGNS::FaceValue(solution.Get(), cells[size_t(location.triangle)], value))
            return value;
    }
    const qint64 first = m_CandidateNodeIds.value(int(location.neighbours.first()), -1);
    if (location.exact && first >= 0)
        return solution->GetValue(first);
    double sum = 0.0;
    for (int n = 0; n < location.neighbours.size(); ++n) {
        const qint64 node = m_CandidateNodeIds.value(int(location.neighbours.at(n)), -1);
        if (node >= 0)
            sum += location.weights.at(n) * solution->GetValue(node);
    }
    return sum;
}

// Brings the candidates to the grid of the current simulation time. Coordinate surfaces have none
// to update, and without a grid the old positions stay.
void CTimeHistoryDataFilter::RefreshCandidates()
{
    if (m_bCoordinateSurfaceMode)
        return;
    const double time = CSimulationManager::Instance()->GetSimulationTime(ViewId, SimulationId, false);
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(SimulationId, SourceItemId, -1, time));
    if (!grid)
        return;
    if (m_bStructuredSurfaceMode) {
        // The list is rebuilt and candidate indices may shift, because node validity is tested
        // anew. Stored locations survive this since they hold face positions.
        if (CSurfaceDrawable *surface = FirstSurfaceDrawable(Selectable()))
            EnumerateSurfaceCandidates(*surface, grid.Get());
        return;
    }
    // Positions are overwritten in place, so the candidate indices held in m_Locations and
    // m_CandidateTriangles remain valid.
    for (int i = 0; i < m_CandidatePoints.size(); ++i) {
        const qint64 node = m_CandidateNodeIds.value(i, -1);
        if (node >= 0)
            grid->GetNodeInto(node, m_CandidatePoints[i]);
    }
}

// Moves the picked points along with the geometry by applying their stored weights to the current
// node positions. It reads the grid itself and so does not depend on RefreshCandidates having run
// first.
void CTimeHistoryDataFilter::RelocatePoints()
{
    if (m_Points.isEmpty())
        return;
    if (m_bCoordinateSurfaceMode) {
        const CPlaneIntersector *intersector = IntersectorOf(Selectable());
        if (!intersector)
            return;
        for (int p = 0; p < m_Points.size() && p < m_Locations.size(); ++p) {
            const SPointLocation &location = m_Locations.at(p);
            if (location.cutIndex < 0 || location.cutPointIndex < 0 || location.cutIndex >= intersector->GetCutCount())
                continue;
            const SGridCutOutput &cut = intersector->GetCut(int(location.cutIndex));
            // The cut may now hold fewer points than when the location was found; a point whose
            // index is out of range keeps its last position.
            if (location.cutPointIndex < cut.pointCount && location.cutPointIndex < qint64(cut.points.size()))
                m_Points[p] = cut.points[size_t(location.cutPointIndex)];
        }
        UpdatePointMarkers();
        return;
    }
    const double time = CSimulationManager::Instance()->GetSimulationTime(ViewId, SimulationId, false);
    TDisposeHandle<IGrid> grid(CGridManager::Instance().getGrid(SimulationId, SourceItemId, -1, time));
    if (!grid)
        return;
    for (int p = 0; p < m_Points.size() && p < m_Locations.size(); ++p) {
        const SPointLocation &location = m_Locations.at(p);
        if (location.neighbours.isEmpty())
            continue;
        // Same blend as for values: weights 0.75 and 0.25 on nodes at x = 0 and x = 4 put the
        // point at x = 1.
        DVector3D sum;
        for (int n = 0; n < location.neighbours.size(); ++n) {
            DVector3D node;
            if (m_bStructuredSurfaceMode) {
                grid->GetNodeAtIJKInto(FaceNodeIJK(location.neighbours.at(n)), node);
            } else {
                const qint64 id = m_CandidateNodeIds.value(int(location.neighbours.at(n)), -1);
                if (id < 0)
                    continue;
                grid->GetNodeInto(id, node);
            }
            sum += node * location.weights.at(n);
        }
        m_Points[p] = sum;
    }
    UpdatePointMarkers();
}
