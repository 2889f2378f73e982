/*
 * Builds the vertex data and pick entries of a cut through a simulation for the surface, vector
 * and contour passes. NeedsPrepare and Prepare compare the stored time with the simulation time; a
 * difference invalidates everything and updates the source before the active passes are rebuilt.
 * The value builders walk the same list from EdgePoints in the same order, so entry n of each
 * array belongs to the same vertex. Contours are made apart from this, triangle by triangle, with
 * positions and values of their own.
 */
#include "view/drawables/sections/CSectionSurfaceDrawable.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/TriangleContour.h"
#include "view/models/CSurfaceRawModel.h"

#include <cfloat>
#include <cmath>

namespace
{
bool DisplayListMode()
{
    return CPreferences::Instance().Cached.UseDisplayLists;
}

// NaN on either side counts as a difference, so a drawable without a known time is brought up to
// date instead of being taken as current.
bool TimeCodesDiffer(double stored, double now)
{
    return std::isnan(stored) || std::isnan(now) || stored != now;
}
} // namespace

CSectionSurfaceDrawable::CSectionSurfaceDrawable(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CDrawable(2, simulationId, viewId, itemId), m_pSurfaceModel(std::make_unique<CSurfaceRawModel>()),
      m_pContourModel(std::make_unique<CSurfaceRawModel>()), m_pVectorModel(std::make_unique<CSurfaceRawModel>())
{
    InvalidateAll();
    m_AllowedDisplayTypes << 4 << 6;
}

CSectionSurfaceDrawable::~CSectionSurfaceDrawable() = default;

bool CSectionSurfaceDrawable::SurfacePassActive() const
{
    return GetDrawWireframe() || GetDrawShaded() || GetDrawOutlines() || GetDrawNodes();
}

// Only the models of active passes are asked, so a pass that is switched off does not cause a
// rebuild. Display lists need no vertex arrays.
bool CSectionSurfaceDrawable::VertexArraysMissing() const
{
    if (DisplayListMode())
        return false;
    return (SurfacePassActive() && m_pSurfaceModel->NeedsVertexArray()) ||
           (VectorsActive() && m_pVectorModel->NeedsVertexArray()) ||
           (ContoursActive() && m_pContourModel->NeedsVertexArray());
}

bool CSectionSurfaceDrawable::NeedsPrepare() const
{
    const double now = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (TimeCodesDiffer(m_dTimeCode, now) || VertexArraysMissing() || MustPrepareWhenHidden())
        return true;
    if (SurfacePassActive())
        return !(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid);
    if (VectorsActive())
        return !(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && m_bVectorsValid);
    // One flag is enough here, because BuildContours makes positions, values and picks in a single
    // run.
    return ContoursActive() && !m_bColorsValid;
}

void CSectionSurfaceDrawable::Prepare()
{
    const double now = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (!BeginPrepare())
        return;
    if (TimeCodesDiffer(m_dTimeCode, now) || MustPrepareWhenHidden() || VertexArraysMissing()) {
        // Invalidation comes first, so the checks below see each part as stale and rebuild it from
        // the updated source. Storing the time keeps the next call from repeating this while the
        // time stands still.
        InvalidateAll();
        m_dTimeCode = now;
        UpdateSource();
    }
    if (SurfacePassActive()) {
        if (!m_bGeometryValid)
            BuildGeometry();
        if (!m_bScalarsValid)
            BuildScalars(1, false);
        if (!m_bThresholdValid)
            BuildThresholds(1, false);
    }
    if (VectorsActive()) {
        // The calls with 5 and true lay out five vertices for each glyph. Scalars, thresholds and
        // vectors must use the same count, or their entries would no longer match the glyph's
        // vertices.
        if (!m_bGeometryValid)
            BuildVectorGeometry();
        if (!m_bScalarsValid)
            BuildScalars(5, true);
        if (!m_bThresholdValid)
            BuildThresholds(5, true);
        if (!m_bVectorsValid)
            BuildVectorValues(5, true);
    }
    if (ContoursActive() && !m_bColorsValid)
        BuildContours();
}

// The line indices refer to entries of m_Positions, so both are cleared together.
void CSectionSurfaceDrawable::ClearGeometry()
{
    m_Positions.clear();
    m_LineIndices.clear();
    m_nPointCopyCount = 0;
}

double CSectionSurfaceDrawable::ColormapTop() const
{
    return m_Colormap.EffectiveRange().second;
}

// Writes each point's value to a run of copies entries: with 5 copies, point 2 fills entries 10 to
// 14. The minimum and maximum are found on the way; without a source they keep their inverted
// start values and no local range is stored.
void CSectionSurfaceDrawable::BuildScalars(qint64 copies, bool forGlyphs)
{
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    if (!HasSource())
        return;
    // With display lists one entry per point is kept, whatever count the caller asked for.
    if (DisplayListMode())
        copies = 1;
    const CCutSubjectSolutions scalars = SolutionsOf(GetActiveScalarVariable());
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const QVector<SEdgePoint> &points = EdgePoints(forGlyphs);
    const double top = ColormapTop();
    m_Values.resize(int(copies * points.size()));
    for (int e = 0; e < points.size(); ++e) {
        const SEdgePoint &point = points[e];
        const double v = scalars.Value(point.subject, *point.first, *point.second, point.weight, top);
        for (qint64 c = 0; c < copies; ++c)
            m_Values[int(e * copies + c)] = float(v);
        // The value is already stored, so the array stays aligned with the points; DBL_MAX and
        // holes are only kept out of the range. Values 3, 7 in a hole, and 5 give a range of 3 to
        // 5.
        if (v == DBL_MAX || holes.IsHole(point.subject, *point.first, *point.second))
            continue;
        // The strict comparison keeps the first of several equal points as the place of the
        // minimum; the maximum below works alike.
        if (v < m_dMinValue) {
            m_dMinValue = v;
            m_MinPoint = *point.position;
        }
        if (v > m_dMaxValue) {
            m_dMaxValue = v;
            m_MaxPoint = *point.position;
        }
    }
    StoreLocalRange();
}

void CSectionSurfaceDrawable::BuildThresholds(qint64 copies, bool forGlyphs)
{
    if (!HasSource())
        return;
    if (DisplayListMode())
        copies = 1;
    // The first component holds the threshold variable, if thresholds are enabled, and the third
    // the hole variable. The second has no variable assigned and goes through the same lookup with
    // a default-constructed entry.
    CCutSubjectSolutions channels[3];
    if (GetThresholdEnable())
        channels[0] = SolutionsOf(m_nThresholdVariable);
    channels[2] = SolutionsOf(HoleVariable());
    const QVector<SEdgePoint> &points = EdgePoints(forGlyphs);
    const double top = ColormapTop();
    const bool single = ThresholdsInSinglePrecision();
    m_Thresholds.resize(int(copies * points.size()));
    for (int e = 0; e < points.size(); ++e) {
        const SEdgePoint &point = points[e];
        double components[3];
        for (int c = 0; c < 3; ++c) {
            const double v = channels[c].Value(point.subject, *point.first, *point.second, point.weight, top);
            // A round trip through float gives the value its single-precision rounding, for
            // instance 0.1 becomes about 0.1000000015, so that it compares as a float would.
            components[c] = single ? double(float(v)) : v;
        }
        for (qint64 c = 0; c < copies; ++c)
            m_Thresholds[int(e * copies + c)] = DVector3D::Set(components[0], components[1], components[2]);
    }
}

// Uses the same order and the same run of copies per point as BuildScalars, so a glyph's vertices
// all carry the vector of its point.
void CSectionSurfaceDrawable::BuildVectorValues(qint64 copies, bool forGlyphs)
{
    if (!HasSource())
        return;
    if (DisplayListMode())
        copies = 1;
    const CCutSubjectSolutions vectors = SolutionsOf(GetVectorVariable());
    const QVector<SEdgePoint> &points = EdgePoints(forGlyphs);
    m_Vectors.resize(int(copies * points.size()));
    for (int e = 0; e < points.size(); ++e) {
        const SEdgePoint &point = points[e];
        const DVector3D v = vectors.Vector(point.subject, *point.first, *point.second, point.weight);
        for (qint64 c = 0; c < copies; ++c)
            m_Vectors[int(e * copies + c)] = v;
    }
}

void CSectionSurfaceDrawable::BuildContours()
{
    const STransformMatrix transform = BeginBuildBounds();
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    m_nPointCopyCount = 0;
    m_Positions.clear();
    m_Values.clear();
    if (!HasSource())
        return;
    const qint64 scalarId = GetActiveScalarVariable();
    const CCutSubjectSolutions scalars = SolutionsOf(scalarId);
    const IVariable *scalar = CVariableManager::Instance()->FindVariable(scalarId);
    // The hole variable is looked up for the data location of the active scalar, or for location 1
    // if there is no scalar. The id -1 stands for no hole variable.
    const IVariable *hole =
        CVariableManager::Instance()->FindBlankingVariable(m_nSimulationId, scalar ? scalar->GetDataLocation() : 1);
    const CCutSubjectSolutions holes = SolutionsOf(hole ? hole->GetId() : -1);

    const qint64 n = GetContourCount();
    const std::pair<double, double> range = GetColormapRange();
    const QVector<double> levels = TriangleContour::Levels(n, range);
    const double top = ColormapTop();
    QVector<IVector3D> segmentIds;
    const auto contourTriangle = [&](const SEdgePoint (&corners)[3]) {
        DVector3D x[3];
        double value[3];
        bool anyHole = false;
        for (int k = 0; k < 3; ++k) {
            const SEdgePoint &corner = corners[k];
            x[k] = *corner.position;
            value[k] = scalars.Value(corner.subject, *corner.first, *corner.second, corner.weight, top);
            anyHole = anyHole || holes.IsHole(corner.subject, *corner.first, *corner.second);
        }
        // One corner in a hole drops the whole triangle, so no contour line runs into the blanked
        // region and its values do not reach the range.
        if (anyHole)
            return;
        const auto segment = [&](int level, const DVector3D &from, const DVector3D &to) {
            // Both ends take the value of the level itself, not an interpolated one, so a line has
            // one colour. Each pair of vertices gets one entry in segmentIds.
            for (const DVector3D &end : {from, to}) {
                m_Positions.append(end);
                m_Values.append(float(levels[level]));
                ExtendBoundingBox(end);
            }
            segmentIds.append(ContourSegmentId(corners[0], level));
        };
        TriangleContour::Contour(x, value, levels, {m_dMinValue, m_MinPoint, m_dMaxValue, m_MaxPoint}, segment);
    };
    // Without levels the walk over the triangles is left out; the arrays stay empty and the steps
    // below add nothing.
    if (!levels.isEmpty())
        ForEachTriangle(contourTriangle);
    m_OutlineFlags.fill(0.0f, m_Positions.size());
    m_Normals.fill(ContourNormal(), m_Positions.size());
    FinishBuildBounds(transform);
    ResetPickAssembly();
    for (int v = 0; v < m_Positions.size(); ++v) {
        // Two vertices share a segment, hence v / 2: vertices 6 and 7 both use segment 3. Each end
        // is entered twice, as part of a pickable line and as a single point carrying the level's
        // value.
        AddPickVertex(m_Positions[v], segmentIds[v / 2], 1, transform, false);
        AddPickPoint(m_Positions[v], segmentIds[v / 2], transform, double(m_Values[v]), false);
    }
}

// Returns a reference to one shared member list that the next call overwrites, so a caller must
// finish with it before asking for another.
const QVector<CSectionSurfaceDrawable::SEdgePoint> &CSectionSurfaceDrawable::EdgePoints(bool forGlyphs)
{
    // clear() keeps the list's storage.
    m_EdgePoints.clear();
    CollectEdgePoints(forGlyphs, m_EdgePoints);
    return m_EdgePoints;
}

// Fills parallel lists of ids and hole flags, one entry per point, in a member that the next call
// reuses. Points in holes do not widen the box, so this has to run while the bounds are being
// built, before FinishBuildBounds.
const CSectionSurfaceDrawable::SPointMarks &CSectionSurfaceDrawable::MarkPoints(const QVector<SEdgePoint> &points,
                                                                                const CCutSubjectSolutions &holes)
{
    SPointMarks &marks = m_PointMarks;
    marks.ids.resize(points.size());
    marks.holes.resize(points.size());
    for (int g = 0; g < points.size(); ++g) {
        const SEdgePoint &point = points[g];
        marks.holes[g] = holes.IsHole(point.subject, *point.first, *point.second);
        marks.ids[g] = PointId(point);
        if (!marks.holes[g])
            ExtendBoundingBox(*point.position);
    }
    return marks;
}

// Expects marks with one entry per position. Points are entered with type 0, lines with 1 and
// triangles with 4, and the assembly is reset before each kind so that vertices of one are not
// joined to those of the next.
void CSectionSurfaceDrawable::AddSurfacePicks(const STransformMatrix &transform, const SPointMarks &marks,
                                              const QVector<quint32> *triangles)
{
    ResetPickAssembly();
    for (int p = 0; p < m_Positions.size(); ++p)
        AddPickVertex(m_Positions[p], marks.ids[p], 0, transform, marks.holes[p]);
    if (GetDrawWireframe() || GetDrawOutlines()) {
        ResetPickAssembly();
        for (quint32 e : m_LineIndices)
            AddPickVertex(m_Positions[int(e)], marks.ids[int(e)], 1, transform, marks.holes[int(e)]);
    }
    if (!GetDrawShaded())
        return;
    ResetPickAssembly();
    // With an index list, positions can be shared: 0, 1, 2, 0, 2, 3 makes two triangles from four
    // positions. Without one, the positions themselves are taken in order, three to a triangle.
    if (triangles) {
        for (quint32 e : *triangles)
            AddPickVertex(m_Positions[int(e)], marks.ids[int(e)], 4, transform, marks.holes[int(e)]);
    } else {
        for (int p = 0; p < m_Positions.size(); ++p)
            AddPickVertex(m_Positions[p], marks.ids[p], 4, transform, marks.holes[p]);
    }
}

// Each glyph gets one pick point, at the first of its vertices: with 5 copies, glyph 3 reads
// position 15. The count must be the one with which m_Positions was laid out.
void CSectionSurfaceDrawable::AddGlyphPicks(const STransformMatrix &transform, const SPointMarks &marks,
                                            qint64 copies)
{
    ResetPickAssembly();
    for (int g = 0; g < marks.ids.size(); ++g)
        AddPickPoint(m_Positions[int(g * copies)], marks.ids[g], transform, 999999.0, marks.holes[g]);
}
