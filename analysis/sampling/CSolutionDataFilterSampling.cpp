// The two sampling passes of CSolutionDataFilter: a line located on a source
// surface, and the crossing of a BC surface with a coordinate surface's plane.
#include "analysis/sampling/CSolutionDataFilter.h"

#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "data/gradients/ParallelChunks.h"
#include "foundation/geometry/ElementaryGeometry.h"
#include "selection/CSelectableManager.h"
#include "selection/cuts/CPlaneIntersector.h"
#include "selection/selectables/CCoordinateSurfaceSelectable.h"
#include "view/drawables/CCoordinateSurfaceDrawable.h"
#include "view/drawables/CUnsBCDrawable.h"
#include "view/drawables/points/CPointCloudDrawable.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <numeric>

namespace
{
double Dot(const DVector3D &a, const DVector3D &b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

// Skips the square root, so limits compared with it are squares too: 1e-8 stands for a distance of
// 1e-4.
double SquaredDistance(const DVector3D &a, const DVector3D &b)
{
    const DVector3D d = a - b;
    return Dot(d, d);
}

} // namespace

// Reads Type afresh, so a change of mode takes effect here. A type other than 0 or 1 only loses
// its arc lengths. Passing false tells SampleIntersection that the count was not edited, so
// m_bLimit keeps its value.
void CSolutionDataFilter::Resample()
{
    m_nType = GetPropertyInt("Type", 0);
    m_ArcLengths.clear();
    if (m_nType == 0)
        SampleLine();
    else if (m_nType == 1)
        SampleIntersection(false);
}

// Yields a single time when bound to the current time or when the simulation is not found.
// Otherwise both index limits are included: 3 to 5 gives three times, and FinishSampling then
// makes three sets of samples. A minimum above the maximum leaves the list empty.
void CSolutionDataFilter::BuildTimeList()
{
    m_Times.clear();
    CSimulationManager *simulations = CSimulationManager::Instance();
    const ISimulation *simulation = simulations->FindSimulation(SimulationId);
    if (GetPropertyBool("BindToCurrentTime", true) || !simulation) {
        m_Times.append(simulations->GetSimulationTime(ViewId, SimulationId, false));
        return;
    }
    const qint64 last = GetPropertyInt("TimeIndexMax", simulation->GetTimeCount());
    for (qint64 p = GetPropertyInt("TimeIndexMin", 1); p <= last; ++p)
        m_Times.append(simulation->GetTimeAt(double(p)));
}

// The intersection pass uses this because it needs no line source. SampleLine calls ClearResults
// alone, so that an unchanged source and its tree survive.
void CSolutionDataFilter::ClearSamples()
{
    ClearResults();
    ClearLineSource();
}

void CSolutionDataFilter::ClearResults()
{
    m_ArcLengths.clear();
    m_Positions.clear();
    m_LineIndex.clear();
    m_Hits.clear();
    m_NodeWeights.clear();
    m_Exact.clear();
    m_Polyline.clear();
}

// The triangles, their tree, the groups and the key describe one source and must be dropped
// together. The cell list is indexed by these triangles, so it goes too and may be asked for
// again.
void CSolutionDataFilter::ClearLineSource()
{
    m_SourcePoints.clear();
    m_SourceNodes.clear();
    m_Triangles.clear();
    m_TriangleTree.Clear();
    m_TreeTriangles.clear();
    m_GroupStarts.clear();
    m_dTieDistance = 0.0;
    m_bCoordinateSource = false;
    m_SourceKey = SSourceKey();
    m_TriangleCells.clear();
    m_bTriangleCellsAsked = false;
}

// Identifies the source by its first recognised drawable. Only a boundary patch fills the key; a
// point cloud or coordinate surface returns it with no patch, and GatherLineSource stores no key
// without one. The stamp and time are included because the patch's geometry is fetched for that
// time.
CSolutionDataFilter::SSourceKey CSolutionDataFilter::LineSourceKey(const ISelectable *source)
{
    SSourceKey key;
    for (IDrawable *drawable : source->GetDrawables(false)) {
        if (dynamic_cast<CPointCloudDrawable *>(drawable) || dynamic_cast<CCoordinateSurfaceDrawable *>(drawable))
            return key;
        if (const auto *patch = dynamic_cast<const CUnsBCDrawable *>(drawable)) {
            key.serial = source->GetSerial();
            key.patch = patch;
            key.stamp = patch->GetGeometryStamp();
            key.time =
                CSimulationManager::Instance()->GetSimulationTime(patch->GetViewId(), patch->GetSimulationId(), false);
            return key;
        }
    }
    return key;
}

// Fills the source points, nodes and triangles from the first drawable that yields points, then
// builds the search tree. When the key matches the stored one, everything gathered before is kept,
// which spares the rebuild on each resample.
void CSolutionDataFilter::GatherLineSource(const ISelectable *source)
{
    const SSourceKey key = LineSourceKey(source);
    if (key.Matches(m_SourceKey))
        return;
    ClearLineSource();
    for (IDrawable *drawable : source->GetDrawables(false)) {
        if (auto *cloud = dynamic_cast<CPointCloudDrawable *>(drawable)) {
            cloud->Prepare();
            m_SourcePoints = cloud->GetPoints();
        } else if (auto *patch = dynamic_cast<CUnsBCDrawable *>(drawable)) {
            QVector<quint32> corners;
            // The keyed patch is read at the time recorded in the key, so that key and geometry
            // describe the same state.
            const double time = patch == key.patch ? key.time : -DBL_MAX;
            if (patch->GetBoundaryTriangles(m_SourcePoints, m_SourceNodes, corners, time)) {
                // The corners come as a flat list, three per triangle. The trailing -1 says that
                // the triangle belongs to no cut; those of a coordinate surface carry their cut's
                // index instead.
                m_Triangles.resize(corners.size() / 3);
                STriangle *triangles = m_Triangles.data();
                const quint32 *c = corners.constData();
                for (int t = 0; t < m_Triangles.size(); ++t, c += 3)
                    triangles[t] = {{qint32(c[0]), qint32(c[1]), qint32(c[2])}, -1};
            }
        } else if (dynamic_cast<CCoordinateSurfaceDrawable *>(drawable)) {
            // Set before the intersector is looked up, so a surface that gives no triangles is
            // still known as a coordinate surface and SampleLine can report it.
            m_bCoordinateSource = true;
            const auto *surface = dynamic_cast<const CCoordinateSurfaceSelectable *>(source);
            if (CPlaneIntersector *intersector = surface ? surface->GetIntersector() : nullptr) {
                intersector->IntersectAllSubjects();
                for (int j = 0; j < intersector->GetCutCount(); ++j) {
                    const SGridCutOutput &cut = intersector->GetCut(j);
                    // Triangle corners count from the start of their own cut, but all cuts share
                    // one point list. If the first cut added 40 points, triangle (0, 1, 2) of the
                    // second is stored as (40, 41, 42).
                    const qint64 offset = m_SourcePoints.size();
                    const qint64 count = qMin(cut.pointCount, qint64(cut.points.size()));
                    for (qint64 p = 0; p < count; ++p)
                        m_SourcePoints.append(cut.points[size_t(p)]);
                    for (const IVector3D &triangle : cut.triangles)
                        m_Triangles.append({{qint32(triangle.i + offset), qint32(triangle.j + offset),
                                             qint32(triangle.k + offset)},
                                            j});
                }
            }
        }
        // Corner indexes refer to this one drawable's points, so gathering stops at the first that
        // has some.
        if (!m_SourcePoints.isEmpty())
            break;
    }
    // Without exactly one node per point, each point's own index serves as its node number.
    if (m_SourceNodes.size() != m_SourcePoints.size()) {
        m_SourceNodes.clear();
        for (int i = 0; i < m_SourcePoints.size(); ++i)
            m_SourceNodes.append(i);
    }
    if (m_bCoordinateSource && m_Triangles.isEmpty())
        return;
    BuildTriangleTree();
    // Stored last, once the tree matches the triangles. Sources without a patch or triangles get
    // no key and are gathered again on every pass.
    if (key.patch && !m_Triangles.isEmpty())
        m_SourceKey = key;
}

// Places NumSamples points evenly between the two picked points and locates each on the source.
// Each early return leaves a status text through SetUnavailable; only a complete pass reaches
// FinishSampling.
void CSolutionDataFilter::SampleLine()
{
    const ISelectable *source = CSelectableManager::Instance()->FindSelectable(-1, -1, RelatedSerial);
    if (!source || RelatedSerial == -1) {
        SetUnavailable("The original line sampling surface is unavailable. Drag a surface into the plot to select "
                       "new points.");
        return;
    }
    UpdateSourceName();
    m_ArcLengths.clear();
    if (!m_bPoint1Set || !m_bPoint2Set) {
        SetUnavailable("Select both endpoints to plot a line.");
        return;
    }
    m_nRequested = GetPropertyInt("NumSamples", 100);
    // An intersection narrows the count's range; the line gets the whole range back.
    GetProperty("NumSamples").SetPoint("Range", QPoint(2, 10000),
                                       QPoint(int(CDataProperty::NoValue), int(CDataProperty::NoValue)));
    BuildTimeList();
    // Must not clear the source as well, or GatherLineSource could never reuse it.
    ClearResults();
    GatherLineSource(source);
    if (m_bCoordinateSource && m_Triangles.isEmpty()) {
        SetUnavailable("Plot is not valid: the coordinate surface has no triangles to sample. Update the surface or "
                       "select new points.");
        return;
    }
    const qint64 count = qMax<qint64>(0, m_nRequested);
    // LocateSample writes its results by sample index, so these lists need their full size before
    // the loop.
    m_Hits.assign(size_t(count), SHit());
    m_NodeWeights = QVector<QVector<QPair<qint64, double>>>(int(count));
    m_Exact = QVector<bool>(int(count), false);
    qint64 previous = -1;
    for (qint64 k = 0; k < count; ++k) {
        // Runs from 0 at the first point to 1 at the second: five samples get 0, 0.25, 0.5, 0.75
        // and 1. A single sample sits on the first point, which avoids dividing by zero.
        const double f = count < 2 ? 0.0 : double(k) / double(count - 1);
        const DVector3D x = m_Point1 * (1.0 - f) + m_Point2 * f;
        m_Positions.append(x);
        m_LineIndex.append(k);
        // LocateSample has already set the status text, so the pass just ends without publishing
        // samples.
        if (!LocateSample(int(k), x, previous))
            return;
    }
    FinishSampling(true);
}

// Prepares chunks of triangles in parallel, then joins them in chunk order, so m_TreeTriangles
// stays in ascending triangle order. Group g of the tree covers the entries from m_GroupStarts[g]
// up to, but not including, m_GroupStarts[g + 1].
void CSolutionDataFilter::BuildTriangleTree()
{
    using SBox = CTriangleBoxTree::SBox;
    // An inside-out box: its union with a real box is that box, so it can start a running union.
    const SBox none{DVector3D{DBL_MAX, DBL_MAX, DBL_MAX}, DVector3D{-DBL_MAX, -DBL_MAX, -DBL_MAX}};
    // The triangles of a chunk with an area, and their runs with one first corner (a face's fan, one entry of
    // the tree each) with the runs' boxes.
    struct SPart
    {
        std::vector<qint32> triangles;
        std::vector<qint32> starts;
        std::vector<SBox> boxes;
        SBox all;
    };
    const STriangle *triangles = m_Triangles.constData();
    const DVector3D *corners = m_SourcePoints.constData();
    const int points = m_SourcePoints.size();
    const std::vector<std::pair<qint64, qint64>> chunks = SplitForAllCores(m_Triangles.size(), 65536);
    std::vector<SPart> parts(chunks.size());
    // Each task writes only to its own part and reads the shared arrays, so no lock is needed.
    RunIndexed(chunks.size(), [&](size_t chunk) {
        SPart &part = parts[chunk];
        part.all = none;
        const size_t size = size_t(chunks[chunk].second - chunks[chunk].first);
        part.triangles.reserve(size);
        part.starts.reserve(size);
        part.boxes.reserve(size);
        for (qint64 i = chunks[chunk].first; i < chunks[chunk].second; ++i) {
            const STriangle &t = triangles[i];
            if (std::any_of(std::begin(t.corner), std::end(t.corner),
                            [points](qint32 c) { return c < 0 || c >= points; }))
                continue;
            const DVector3D &a = corners[t.corner[0]];
            const DVector3D &b = corners[t.corner[1]];
            const DVector3D &c = corners[t.corner[2]];
            double w[3];
            // Called only for the weights, with the triangle's own corner as the point. Three zero
            // weights mark a triangle without area, which is left out of the tree.
            PointInTriangle(a, a, b, c, w);
            if (w[0] == 0.0 && w[1] == 0.0 && w[2] == 0.0)
                continue;
            const SBox box{
                DVector3D{std::min({a.x, b.x, c.x}), std::min({a.y, b.y, c.y}), std::min({a.z, b.z, c.z})},
                DVector3D{std::max({a.x, b.x, c.x}), std::max({a.y, b.y, c.y}), std::max({a.z, b.z, c.z})}};
            // Joins a triangle to the run only if it directly follows the last kept one and shares
            // its first corner. Triangles (7,8,9), (7,9,10) and (7,10,11) become one entry. A
            // skipped triangle or a chunk border starts a new run.
            const bool fan = !part.triangles.empty() && part.triangles.back() == i - 1
                && triangles[i - 1].corner[0] == t.corner[0];
            if (fan) {
                part.boxes.back() = CTriangleBoxTree::Union(part.boxes.back(), box);
            } else {
                part.starts.push_back(qint32(part.triangles.size()));
                part.boxes.push_back(box);
            }
            part.triangles.push_back(qint32(i));
            part.all = CTriangleBoxTree::Union(part.all, box);
        }
    });
    size_t entries = 0;
    size_t kept = 0;
    for (const SPart &part : parts) {
        entries += part.boxes.size();
        kept += part.triangles.size();
    }
    m_TreeTriangles.clear();
    m_TreeTriangles.reserve(kept);
    m_GroupStarts.clear();
    m_GroupStarts.reserve(entries + 1);
    std::vector<SBox> boxes;
    boxes.reserve(entries);
    SBox all = none;
    for (SPart &part : parts) {
        // Starts were counted within the chunk. If earlier chunks kept 500 triangles, a start of
        // 12 becomes 512.
        const qint32 offset = qint32(m_TreeTriangles.size());
        for (qint32 start : part.starts)
            m_GroupStarts.push_back(offset + start);
        m_TreeTriangles.insert(m_TreeTriangles.end(), part.triangles.begin(), part.triangles.end());
        boxes.insert(boxes.end(), part.boxes.begin(), part.boxes.end());
        all = CTriangleBoxTree::Union(all, part.all);
        // Frees the chunk's lists as soon as they are copied, which keeps peak memory down on
        // large surfaces.
        part = SPart();
    }
    // The closing entry gives the last group an end, so readers can use g + 1 for every group.
    m_GroupStarts.push_back(qint32(m_TreeTriangles.size()));
    // Scales with the model: a box diagonal of 10 gives 1e-11. With no triangles the box is still
    // inside out, so zero is used instead.
    m_dTieDistance = m_TreeTriangles.empty() ? 0.0 : (all.maximum - all.minimum).Length() * 1e-12;
    // Entry numbers equal group numbers, which is what the search callback in LocateSample relies
    // on.
    std::vector<qint64> groups(entries);
    std::iota(groups.begin(), groups.end(), 0);
    m_TriangleTree.Build(groups, boxes, RunIndexed);
}

// Returns the three corner nodes of the sample's triangle with their weights. The list is empty
// for a sample without a triangle and for a coordinate surface, whose points come from cuts.
// FinishSampling repeats m_Hits per time, so indexes of later times work too.
QVector<QPair<qint64, double>> CSolutionDataFilter::SampleTriangleNodes(int sample) const
{
    if (sample < 0 || size_t(sample) >= m_Hits.size() || m_bCoordinateSource)
        return {};
    const SHit &hit = m_Hits[size_t(sample)];
    if (!hit.found || hit.triangle < 0 || hit.triangle >= m_Triangles.size())
        return {};
    QVector<QPair<qint64, double>> nodes;
    for (int c = 0; c < 3; ++c)
        nodes.append({m_SourceNodes.value(int(m_Triangles.at(int(hit.triangle)).corner[c]), -1), hit.weight[c]});
    return nodes;
}

// Fetches the cell list on first use and keeps it. The asked flag is set before the attempt, so a
// failed one is not repeated until ClearLineSource resets it.
const std::vector<qint64> &CSolutionDataFilter::TriangleCells() const
{
    if (m_bTriangleCellsAsked)
        return m_TriangleCells;
    // A non-empty polyline means the last pass was an intersection, so the triangles are those of
    // the BC patch.
    if (!m_Polyline.isEmpty()) {
        m_bTriangleCellsAsked = true;
        if (const ISelectable *bc = CSelectableManager::Instance()->FindSelectable(-1, -1, m_nBC))
            for (IDrawable *drawable : bc->GetDrawables(false))
                if (auto *patch = dynamic_cast<CUnsBCDrawable *>(drawable)) {
                    m_TriangleCells = patch->GetBoundaryTriangleCells(-DBL_MAX);
                    break;
                }
        // The list is indexed by triangle number. A count other than that of the sampled triangles
        // means the numbers no longer correspond, so the list is dropped.
        if (qint64(m_TriangleCells.size()) != m_nCrossedTriangles)
            m_TriangleCells.clear();
        return m_TriangleCells;
    }
    if (!m_SourceKey.patch)
        return m_TriangleCells;
    m_bTriangleCellsAsked = true;
    const ISelectable *source = CSelectableManager::Instance()->FindSelectable(-1, -1, RelatedSerial);
    // Confirms that the source still has the same patch and geometry before the stored patch
    // pointer is used. The time is not compared, because the cells are requested for the stored
    // time.
    const SSourceKey now = source ? LineSourceKey(source) : SSourceKey();
    if (now.serial != m_SourceKey.serial || now.patch != m_SourceKey.patch || now.stamp != m_SourceKey.stamp)
        return m_TriangleCells;
    m_TriangleCells = m_SourceKey.patch->GetBoundaryTriangleCells(m_SourceKey.time);
    if (m_TriangleCells.size() != size_t(m_Triangles.size()))
        m_TriangleCells.clear();
    return m_TriangleCells;
}

// Ties one sample to the source: first the previous sample's triangle, then the nearest triangle
// in the tree, and for a source without usable triangles a blend of nearby points. Returns false
// only when a coordinate surface no longer carries the sample, with the status already set.
bool CSolutionDataFilter::LocateSample(int sample, const DVector3D &x, qint64 &previous)
{
    const int points = m_SourcePoints.size();
    auto valid = [points](const STriangle &t) {
        return t.corner[0] >= 0 && t.corner[1] >= 0 && t.corner[2] >= 0 && t.corner[0] < points
            && t.corner[1] < points && t.corner[2] < points;
    };
    auto corner = [this](const STriangle &t, int c) { return m_SourcePoints.at(int(t.corner[c])); };
    SHit hit;
    auto make = [](qint64 triangle, const double w[3]) {
        SHit made;
        made.triangle = triangle;
        for (int c = 0; c < 3; ++c)
            made.weight[c] = w[c];
        made.found = true;
        return made;
    };
    if (!m_Triangles.isEmpty()) {
        double w[3];
        // Neighbouring samples often share a triangle, so testing the last one first can save a
        // tree search.
        if (previous >= 0 && valid(m_Triangles.at(int(previous)))) {
            const STriangle &t = m_Triangles.at(int(previous));
            if (PointInTriangle(x, corner(t, 0), corner(t, 1), corner(t, 2), w))
                hit = make(previous, w);
        }
        // The nearest triangle; within the tie distance one that holds x's
        // projection, then the first, as a scan in index order would pick.
        double chosen = 0.0;
        bool inside = false;
        const double tie = m_dTieDistance;
        if (!hit.found)
            m_TriangleTree.Search(x, DBL_MAX, [&](qint64 group) {
                // The group is only a box around a fan, so each of its triangles is measured. The
                // weights in w come from PointInTriangle when it holds the point, otherwise from
                // NearestPointOnTriangle.
                for (qint32 k = m_GroupStarts[size_t(group)]; k < m_GroupStarts[size_t(group) + 1]; ++k) {
                    const qint64 i = m_TreeTriangles[size_t(k)];
                    const STriangle &t = m_Triangles.at(int(i));
                    const DVector3D a = corner(t, 0);
                    const DVector3D b = corner(t, 1);
                    const DVector3D c = corner(t, 2);
                    const bool holds = PointInTriangle(x, a, b, c, w);
                    const double root = std::sqrt(holds ? SquaredDistance(x, a * w[0] + b * w[1] + c * w[2])
                                                        : NearestPointOnTriangle(x, a, b, c, w));
                    // If triangles 12 and 40 share an edge and both hold x at distance 0, 12 wins
                    // whichever is visited first. If only 40 holds it, 40 wins despite its higher
                    // index.
                    const bool better = !hit.found || root < chosen - tie
                        || (root <= chosen + tie && (holds != inside ? holds : i < hit.triangle));
                    if (better) {
                        chosen = root;
                        inside = holds;
                        hit = make(i, w);
                    }
                }
                // The bound is squared, and includes the tie distance so that groups which could
                // still tie are visited too.
                return (chosen + tie) * (chosen + tie);
            });
    }
    if (m_bCoordinateSource) {
        bool onSurface = hit.found;
        if (hit.found) {
            const STriangle &t = m_Triangles.at(int(hit.triangle));
            const DVector3D q = corner(t, 0) * hit.weight[0] + corner(t, 1) * hit.weight[1]
                + corner(t, 2) * hit.weight[2];
            // The limit grows with the line but has a fixed part for short ones: a length of 2
            // allows 2e-8 + 1e-5, about 1.002e-5.
            onSurface = (x - q).Length() <= (m_Point2 - m_Point1).Length() * 1e-8 + 1e-5;
        }
        if (!onSurface) {
            SetUnavailable("Plot is not valid: sample points are no longer on the coordinate surface. Select new "
                           "points.");
            return false;
        }
    }
    if (hit.found) {
        m_Hits[size_t(sample)] = hit;
        previous = hit.triangle;
        return true;
    }
    // Without points the sample keeps an empty result, and the pass goes on.
    if (points == 0)
        return true;
    QVector<QPair<double, qint64>> distances;
    distances.reserve(points);
    for (int i = 0; i < points; ++i)
        distances.append({SquaredDistance(x, m_SourcePoints.at(i)), i});
    const int nearest = qMin(4, points);
    // Only the four nearest need to be in order. The pairs compare by distance, then by index, so
    // equal distances favour the lower index.
    std::partial_sort(distances.begin(), distances.begin() + nearest, distances.end());
    QVector<QPair<qint64, double>> &weights = m_NodeWeights[sample];
    double sum = 0.0;
    for (int i = 0; i < nearest; ++i) {
        // The value is squared, so this means closer than 1e-6. That point alone then supplies the
        // sample, which also keeps the inverse distance below from dividing by zero.
        if (distances.at(i).first < 1e-12) {
            weights = {{distances.at(i).second, 1.0}};
            m_Exact[sample] = true;
            return true;
        }
        const double weight = 1.0 / std::sqrt(distances.at(i).first);
        weights.append({distances.at(i).second, weight});
        sum += weight;
    }
    // Makes the weights add up to 1. Distances 1, 2, 4 and 4 give 1, 0.5, 0.25 and 0.25, which
    // become 0.5, 0.25, 0.125 and 0.125.
    if (sum > 0.0)
        for (auto &entry : weights)
            entry.second /= sum;
    return true;
}

// Cuts each boundary triangle with the plane, chains the pieces into m_Polyline, thins that if a
// limit is set, and publishes its points as samples. A missing source, missing geometry or an
// empty crossing ends the pass with a status text.
void CSolutionDataFilter::SampleIntersection(bool countEdited)
{
    // A call made while a pass is running returns at once. The guard resets the flag on every way
    // out, including the early returns.
    if (m_bSampling)
        return;
    m_bSampling = true;
    struct SGuard
    {
        bool &flag;
        ~SGuard() { flag = false; }
    } guard{m_bSampling};
    // Compares with the native count of the previous pass, so it must come before m_nNative is
    // replaced. With 80 native points, asking for 30 turns the limit on and asking for 80 turns it
    // off.
    if (countEdited)
        m_bLimit = GetPropertyInt("NumSamples", 100) < m_nNative;
    ClearSamples();
    if (m_nBC == -1 || m_nCoord == -1) {
        SetUnavailable(!m_PendingBC.record.isEmpty() || !m_PendingCoord.record.isEmpty()
                           ? QString("Plot source is unavailable. Waiting for it to be restored, or select another "
                                     "source.")
                           : QString("Select both a BC surface and a coordinate surface to plot their intersection."));
        return;
    }
    CSelectableManager *manager = CSelectableManager::Instance();
    const auto *surface =
        dynamic_cast<const CCoordinateSurfaceSelectable *>(manager->FindSelectable(-1, -1, m_nCoord));
    if (!surface) {
        SetUnavailable("The selected coordinate surface is unavailable.");
        return;
    }
    if (!surface->GetIntersector()) {
        SetUnavailable("The selected coordinate surface has no plane.");
        return;
    }
    const DVector3D normal = surface->GetIntersector()->GetNormal().Normalized();
    const double value = surface->GetIntersector()->GetValue();
    const ISelectable *bc = manager->FindSelectable(-1, -1, m_nBC);
    if (!bc) {
        SetUnavailable("The selected BC surface is unavailable.");
        return;
    }
    UpdateSourceName();
    QVector<DVector3D> points;
    QVector<qint64> nodes;
    QVector<quint32> corners;
    for (IDrawable *drawable : bc->GetDrawables(false))
        if (auto *patch = dynamic_cast<CUnsBCDrawable *>(drawable)) {
            patch->GetBoundaryTriangles(points, nodes, corners, -DBL_MAX);
            break;
        }
    if (points.isEmpty() || corners.size() < 3) {
        SetUnavailable("The selected BC surface has no surface geometry.");
        return;
    }
    // Signed distance of each point from the plane; the normal has been normalised for this. The
    // sign tells the side.
    QVector<double> distance;
    distance.reserve(points.size());
    for (const DVector3D &point : qAsConst(points))
        distance.append(Dot(normal, point) - value);
    auto node = [&nodes](qint64 index) { return nodes.isEmpty() ? index : nodes.value(int(index), index); };
    QVector<QPair<SCrossing, SCrossing>> segments;
    for (int t = 0; t + 2 < corners.size(); t += 3) {
        const qint64 c[3] = {corners.at(t), corners.at(t + 1), corners.at(t + 2)};
        if (c[0] >= points.size() || c[1] >= points.size() || c[2] >= points.size())
            continue;
        QVector<SCrossing> found;
        for (int e = 0; e < 3; ++e) {
            const qint64 u = c[e];
            const qint64 v = c[(e + 1) % 3];
            const double du = distance.at(int(u));
            const double dv = distance.at(int(v));
            // Requires the ends to lie strictly on opposite sides; a corner exactly on the plane
            // is left to the branch below.
            if (du != 0.0 && dv != 0.0 && (du < 0.0) != (dv < 0.0)) {
                // The fraction of the way from u to v: distances -1 and 3 give -1 / -4 = 0.25.
                const double w = du / (du - dv);
                found.append({points.at(int(u)) * (1.0 - w) + points.at(int(v)) * w, node(u), node(v), w, 0.0, t / 3});
            } else if (std::abs(du) < 1e-12) {
                // Only the edge's starting corner is tested, so each corner of the triangle is
                // considered once. Naming the same node twice with weight 0 stands for the corner
                // itself.
                found.append({points.at(int(u)), node(u), node(u), 0.0, 0.0, t / 3});
            }
        }
        // Two crossings make a segment. A triangle that touches the plane with one corner gives
        // one, and a triangle lying in the plane gives three; both are skipped.
        if (found.size() != 2)
            continue;
        // An edge in the plane comes from both triangles that share it; once is enough, or the chain
        // would turn back along it and stop.
        const auto same = [&found](const QPair<SCrossing, SCrossing> &segment) {
            // Compared in both directions, since the neighbouring triangle may run along the
            // shared edge the other way.
            const double a = SquaredDistance(segment.first.point, found.at(0).point);
            const double b = SquaredDistance(segment.second.point, found.at(1).point);
            const double c = SquaredDistance(segment.first.point, found.at(1).point);
            const double d = SquaredDistance(segment.second.point, found.at(0).point);
            return (a < 1e-8 && b < 1e-8) || (c < 1e-8 && d < 1e-8);
        };
        if (std::none_of(segments.cbegin(), segments.cend(), same))
            segments.append({found.at(0), found.at(1)});
    }
    if (segments.isEmpty()) {
        SetUnavailable("No intersection found between the selected BC surface and coordinate surface.");
        return;
    }
    // TriangleCells later checks its list against this count.
    m_nCrossedTriangles = corners.size() / 3;
    ChainSegments(segments);
    BuildTimeList();
    // The full count must be taken before LimitPolyline shortens the line. It also sets the upper
    // end of the allowed range, which never falls below 2.
    m_nNative = m_Polyline.size();
    GetProperty("NumSamples").SetPoint("Range", QPoint(2, int(qMax<qint64>(2, m_nNative < 3 ? 2 : m_nNative))),
                                       QPoint(int(CDataProperty::NoValue), int(CDataProperty::NoValue)));
    LimitPolyline();
    for (int i = 0; i < m_Polyline.size(); ++i) {
        m_Positions.append(m_Polyline.at(i).point);
        m_LineIndex.append(i);
    }
    FinishSampling(false);
}

// Starts with the first segment, so the list must not be empty, and adds one segment per round, at
// the tail if possible and otherwise at the head. It stops when nothing fits; segments that do not
// connect to this chain stay out of m_Polyline.
void CSolutionDataFilter::ChainSegments(const QVector<QPair<SCrossing, SCrossing>> &segments)
{
    QVector<bool> visited(segments.size(), false);
    m_Polyline = {segments.first().first, segments.first().second};
    visited[0] = true;
    const double tolerance = 1e-8;
    for (;;) {
        bool extended = false;
        for (int s = 0; s < segments.size() && !extended; ++s) {
            if (visited.at(s))
                continue;
            const DVector3D &tail = m_Polyline.last().point;
            if (SquaredDistance(segments.at(s).first.point, tail) < tolerance) {
                m_Polyline.append(segments.at(s).second);
            } else if (SquaredDistance(segments.at(s).second.point, tail) < tolerance) {
                m_Polyline.append(segments.at(s).first);
            } else {
                continue;
            }
            // A point's triangle is the one crossed between it and the next point, so the old tail
            // takes over the new segment's triangle. A point added at the head already carries the
            // right one.
            m_Polyline[m_Polyline.size() - 2].triangle = m_Polyline.last().triangle;
            visited[s] = true;
            extended = true;
        }
        for (int s = 0; s < segments.size() && !extended; ++s) {
            if (visited.at(s))
                continue;
            const DVector3D &head = m_Polyline.first().point;
            if (SquaredDistance(segments.at(s).first.point, head) < tolerance) {
                m_Polyline.prepend(segments.at(s).second);
            } else if (SquaredDistance(segments.at(s).second.point, head) < tolerance) {
                m_Polyline.prepend(segments.at(s).first);
            } else {
                continue;
            }
            visited[s] = true;
            extended = true;
        }
        if (!extended)
            break;
    }
    // Measured after chaining, because points added at the head move the start. Steps of 2 and 3
    // give arcs 0, 2 and 5.
    for (int i = 0; i < m_Polyline.size(); ++i)
        m_Polyline[i].arc =
            i == 0 ? 0.0 : m_Polyline.at(i - 1).arc + (m_Polyline.at(i).point - m_Polyline.at(i - 1).point).Length();
}

// Writes the count in use back to NumSamples, with m_bUpdating set during the write. The flag's
// earlier value is restored, not simply false, so that an update already under way keeps its mark.
void CSolutionDataFilter::LimitPolyline()
{
    const qint64 n = m_Polyline.size();
    const bool wasUpdating = m_bUpdating;
    m_bUpdating = true;
    if (!m_bLimit) {
        m_nRequested = n;
        SetPropertyInt("NumSamples", n);
        m_bUpdating = wasUpdating;
        return;
    }
    // Keeps the count between 2 and n where n allows it, so that the division by limit - 1 below
    // holds.
    const qint64 limit = qMax<qint64>(2, qMin(n, GetPropertyInt("NumSamples", n)));
    m_nRequested = limit;
    SetPropertyInt("NumSamples", limit);
    m_bUpdating = wasUpdating;
    const double total = m_Polyline.last().arc;
    if (limit >= n || n < 2 || total < 1e-12)
        return;
    QVector<SCrossing> resampled;
    for (qint64 j = 0; j < limit; ++j) {
        // Even steps along the arc: a total of 10 with a limit of 5 gives 0, 2.5, 5, 7.5 and 10.
        const double v = double(j) * total / double(limit - 1);
        // Starting from the last point covers a value that rounding has pushed just past the final
        // arc.
        int end = int(n) - 1;
        for (int k = 1; k < n; ++k)
            if (v <= m_Polyline.at(k).arc) {
                end = k;
                break;
            }
        const SCrossing &a = m_Polyline.at(end - 1);
        const SCrossing &b = m_Polyline.at(end);
        const double span = b.arc - a.arc;
        const double f = span > 1e-15 ? (v - a.arc) / span : 0.0;
        // Two different node pairs cannot be blended, so the nodes come from the nearer end while
        // the position is interpolated. Between arcs 2 and 6, v = 3 gives f = 0.25: the nodes of
        // a, a quarter of the way to b. The triangle is always a's, as it covers this stretch.
        SCrossing point = f < 0.5 ? a : b;
        point.point = a.point * (1.0 - f) + b.point * f;
        point.triangle = a.triangle;
        point.arc = v;
        resampled.append(point);
    }
    m_Polyline = resampled;
    m_nRequested = m_Polyline.size();
}

// Shared last step of both passes. It repeats the samples for each time, resets the flags, then
// updates the status and the view. BuildTimeList must have run before it.
void CSolutionDataFilter::FinishSampling(bool line)
{
    RememberReferences();
    ClearSampleStatus();
    // Taken before the copying, so it stays the size of one set. With 100 points and three times,
    // sample 230 is point 30 of the third time.
    m_nPointsPerTime = m_Positions.size();
    // The loop appends to the members themselves, so it needs copies of the first set; otherwise
    // each round would double what is there.
    const QVector<DVector3D> positions = m_Positions;
    const QVector<qint64> indexes = m_LineIndex;
    const std::vector<SHit> hits = m_Hits;
    const QVector<QVector<QPair<qint64, double>>> weights = m_NodeWeights;
    const QVector<bool> exact = m_Exact;
    // The existing samples serve the first time, so copying begins with the second. An empty time
    // list still leaves one set.
    for (int copy = 1; copy < m_Times.size(); ++copy) {
        m_Positions += positions;
        m_LineIndex += indexes;
        if (line) {
            m_Hits.insert(m_Hits.end(), hits.begin(), hits.end());
            m_NodeWeights += weights;
            m_Exact += exact;
        }
    }
    SampleCount = m_Positions.size();
    // Indexes now refer to new samples, so earlier visibility, selection and ids cannot carry
    // over.
    VisibleFlags = QVector<bool>(int(SampleCount), true);
    SelectedFlags = QVector<bool>(int(SampleCount), false);
    SampleIds.clear();
    KeptSamples.clear();
    // Both types count the samples they made, thinned and copied per time.
    SetPropertyInt("TotalSamples", SampleCount);
    UpdateSampleStatus(-1, true);
    UpdateViewDisplay();
    // Emitted last, so that listeners find the samples, flags and display already up to date.
    emit SignalSampleDataChanged(FilterId);
}
