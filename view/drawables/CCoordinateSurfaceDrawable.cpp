/*
 * Turns the plane cut held by an IPlaneCutSource into vertex, index and pick data for a surface or
 * for vector glyphs. Subjects are walked in index order and those with serial -1 are skipped; the
 * vertex numbering depends on the walks agreeing about that. A build starts with BeginBuildBounds,
 * fills the arrays, closes the box with FinishBuildBounds and then adds picks. The picks carry
 * subject, point and serial, with which DescribePick later finds the point in the cut again and
 * computes its value.
 */
#include "view/drawables/CCoordinateSurfaceDrawable.h"

#include "core/preferences/CPreferences.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/GlyphWriter.h"
#include "view/drawables/IPlaneCutSource.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/pick/CGLPoint.h"

#include <QOpenGLFunctions_2_0>

#include <cfloat>

CCoordinateSurfaceDrawable::CCoordinateSurfaceDrawable(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CSectionSurfaceDrawable(simulationId, viewId, itemId)
{
    // Line width is state of the GL context, so this call works only when one is current.
    // SetLineWidth is therefore repeated in BeginPrepare and BuildGeometry.
    SetLineWidth();
}

CCoordinateSurfaceDrawable::~CCoordinateSurfaceDrawable() = default;

void CCoordinateSurfaceDrawable::SetLineWidth() const
{
    if (QOpenGLFunctions_2_0 *gl = CurrentGl())
        gl->glLineWidth(float(GetLineThickness()));
}

// A drawable without a source also answers true, which keeps the count from being asked of a null
// pointer.
bool CCoordinateSurfaceDrawable::MustPrepareWhenHidden() const
{
    return !m_pSource || m_pSource->CountStaleSubjects() > 0;
}

// Without a source the line width is left alone as well.
bool CCoordinateSurfaceDrawable::BeginPrepare()
{
    if (!m_pSource)
        return false;
    SetLineWidth();
    return true;
}

// Needs a source; the pointer is not tested here.
void CCoordinateSurfaceDrawable::UpdateSource()
{
    m_pSource->IntersectAllSubjects();
}

void CCoordinateSurfaceDrawable::ClearGeometry()
{
    CSectionSurfaceDrawable::ClearGeometry();
    // The triangle indices are declared in this class, so the base cannot clear them. Left behind,
    // they would refer to positions that are gone.
    m_TriangleIndices.clear();
}

// Falls back to +z, so the normals keep unit length when there is no plane to ask.
DVector3D CCoordinateSurfaceDrawable::UnitNormal() const
{
    return m_pSource ? m_pSource->GetPlaneNormal().Normalized() : DVector3D::Set(0.0, 0.0, 1.0);
}

// Location 1 is asked for display on nodes and 2 otherwise. The result -1 stands for no hole
// variable, whether holes are switched off or none was found.
qint64 CCoordinateSurfaceDrawable::HoleVariable() const
{
    if (!GetShowHoles())
        return -1;
    const IVariable *hole = CVariableManager::Instance()->FindBlankingVariable(m_nSimulationId,
                                                                               GetDisplayOnNodes() ? 1 : 2);
    return hole ? hole->GetId() : -1;
}

CCutSubjectSolutions CCoordinateSurfaceDrawable::SolutionsOf(qint64 variableId) const
{
    return CCutSubjectSolutions(m_pSource, variableId, m_nSimulationId, m_dTimeCode);
}

// Appends in subject order, then in point order. BuildGeometry numbers its vertices by adding up
// cut.points.size() over the same subjects, so a change of the order or of the skip rule must be
// made in both places.
void CCoordinateSurfaceDrawable::CollectEdgePoints(bool forGlyphs, QVector<SEdgePoint> &points) const
{
    if (!m_pSource)
        return;
    for (int subject = 0; subject < m_pSource->GetCutCount(); ++subject) {
        if (m_pSource->GetCutSerial(subject) == -1)
            continue;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        if (forGlyphs) {
            for (qint64 sample : cut.uniquePoints)
                points.append(CutPoint(subject, cut, sample));
        } else {
            for (qint64 p = 0; p < qint64(cut.points.size()); ++p)
                points.append(CutPoint(subject, cut, p));
        }
    }
}

// Needs a source. The corners point into the arrays of the cut, so a visitor must not keep them
// longer than the cut lives.
void CCoordinateSurfaceDrawable::ForEachTriangle(const TriangleVisitor &visit) const
{
    for (int subject = 0; subject < m_pSource->GetCutCount(); ++subject) {
        if (m_pSource->GetCutSerial(subject) == -1)
            continue;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        for (const IVector3D &triangle : cut.triangles) {
            const SEdgePoint corners[3] = {CutPoint(subject, cut, triangle.i), CutPoint(subject, cut, triangle.j),
                                           CutPoint(subject, cut, triangle.k)};
            visit(corners);
        }
    }
}

// The arrays of a cut run in parallel, one entry per point, and the index is not range checked.
// Addresses are taken from the cut passed in, which must be the stored one and not a temporary
// copy.
CCoordinateSurfaceDrawable::SEdgePoint CCoordinateSurfaceDrawable::CutPoint(int subject, const SGridCutOutput &cut,
                                                                            qint64 point)
{
    const size_t p = size_t(point);
    return SEdgePoint{subject, point, &cut.points[p], &cut.firstNodes[p], &cut.secondNodes[p], cut.weights[p]};
}

// The serial lets DescribePick tell a pick made on an earlier cut from one on the present cut,
// even if the point index still exists.
IVector3D CCoordinateSurfaceDrawable::PointId(const SEdgePoint &point) const
{
    return IVector3D::Set(point.subject, point.index, m_pSource->GetCutSerial(point.subject));
}

// The level is left out, so contour lines crossing the same triangle share the id of its first
// corner.
IVector3D CCoordinateSurfaceDrawable::ContourSegmentId(const SEdgePoint &firstCorner, int level) const
{
    (void)level;
    return PointId(firstCorner);
}

void CCoordinateSurfaceDrawable::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    SetLineWidth();
    if (!m_pSource) {
        ClearGeometry();
        return;
    }
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const QVector<SEdgePoint> &points = EdgePoints(false);
    // A polygon of n corners has n edges and needs 2n indices, so a quad adds 8. This counting
    // pass must skip the same subjects as the filling pass below, which writes by position into
    // arrays sized here.
    qint64 lines = 0;
    qint64 triangles = 0;
    for (int subject = 0; subject < m_pSource->GetCutCount(); ++subject) {
        if (m_pSource->GetCutSerial(subject) == -1)
            continue;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        for (const SCutPolygon polygon : cut.polygons)
            lines += 2 * qint64(polygon.size());
        triangles += qint64(cut.triangles.size());
    }
    // Zero tells AccumulateBounds that a line index is the vertex number itself and not part of a
    // glyph.
    m_nPointCopyCount = 0;
    m_Positions.resize(points.size());
    m_Normals.fill(UnitNormal(), points.size());
    m_OutlineFlags.fill(0.0f, points.size());
    m_LineIndices.resize(int(lines));
    m_TriangleIndices.resize(int(3 * triangles));
    for (int p = 0; p < points.size(); ++p)
        m_Positions[p] = *points[p].position;
    const SPointMarks &marks = MarkPoints(points, holes);
    int line = 0;
    int corner = 0;
    // Point indices start at 0 in each subject. With 10 points in the first subject, point 2 of
    // the second becomes vertex 12.
    quint32 base = 0;
    for (int subject = 0; subject < m_pSource->GetCutCount(); ++subject) {
        if (m_pSource->GetCutSerial(subject) == -1)
            continue;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        for (const SCutPolygon polygon : cut.polygons) {
            const size_t n = polygon.size();
            for (size_t e = 0; e < n; ++e) {
                m_LineIndices[line++] = base + quint32(polygon[e]);
                // The modulo closes the polygon: in a quad, edge 3 runs from corner 3 to corner 0.
                m_LineIndices[line++] = base + quint32(polygon[(e + 1) % n]);
            }
        }
        for (const IVector3D &triangle : cut.triangles) {
            m_TriangleIndices[corner++] = base + quint32(triangle.i);
            m_TriangleIndices[corner++] = base + quint32(triangle.j);
            m_TriangleIndices[corner++] = base + quint32(triangle.k);
        }
        base += quint32(cut.points.size());
    }
    FinishBuildBounds(transform);
    // Picks come last because FinishBuildBounds clears the pick tree.
    AddSurfacePicks(transform, marks, &m_TriangleIndices);
}

void CCoordinateSurfaceDrawable::BuildVectorGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    if (!m_pSource) {
        ClearGeometry();
        return;
    }
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const QVector<SEdgePoint> &samples = EdgePoints(true);
    // With display lists a glyph takes one stored vertex, otherwise kVerticesPerGlyph of them. The
    // count is kept in m_nPointCopyCount, from which AccumulateBounds finds a glyph's first
    // vertex.
    const qint64 copies = CPreferences::Instance().Cached.UseDisplayLists ? 1 : GlyphWriter::kVerticesPerGlyph;
    const int glyphs = samples.size();
    m_nPointCopyCount = copies;
    m_Positions.resize(int(copies * glyphs));
    m_GlyphCoordinates.resize(int(copies * glyphs));
    if (glyphs == 0) {
        ClearGeometry();
        return;
    }
    m_Normals.fill(UnitNormal(), int(copies * glyphs));
    m_OutlineFlags.fill(0.0f, int(copies * glyphs));
    m_LineIndices.resize(int(GlyphWriter::kLinesPerGlyph * glyphs));
    GlyphWriter writer(m_Positions, m_GlyphCoordinates, m_LineIndices, copies);
    for (int g = 0; g < glyphs; ++g)
        writer.WriteNode(g, *samples[g].position, -1.0, double(g));
    const SPointMarks &marks = MarkPoints(samples, holes);
    FinishBuildBounds(transform);
    AddGlyphPicks(transform, marks, copies);
}

void CCoordinateSurfaceDrawable::StoreLocalRange()
{
    m_Colormap.localMin = m_dMinValue;
    m_Colormap.localMax = m_dMaxValue;
    // A minimum still at DBL_MAX means that no value was met; the range in use is then kept
    // instead of being replaced by an inverted one.
    if (m_Colormap.bindToLocal && m_dMinValue != DBL_MAX)
        m_Colormap.SetRange(m_dMinValue, m_dMaxValue);
}

void CCoordinateSurfaceDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum,
                                                  const QMatrix4x4 &matrix) const
{
    if (m_Positions.isEmpty())
        return;
    // Positions are stored untransformed, so the model matrix has to be applied here.
    const QMatrix4x4 m = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    // Holes are tested only if there is a threshold entry for each position, which keeps
    // m_Thresholds[v] in range.
    const bool skipHoles = GetShowHoles() && m_Thresholds.size() >= m_Positions.size();
    for (quint32 e : m_LineIndices) {
        // Glyph indices run five to a glyph. Index 13 belongs to glyph 2, whose first vertex is 10
        // with five copies and 2 with one.
        const int v = m_nPointCopyCount < 1 ? int(e) : int(m_nPointCopyCount * (e / 5));
        if (v >= m_Positions.size() || (skipHoles && m_Thresholds[v].z == 0.0))
            continue;
        ExtendByMappedPoint(minimum, maximum, m, m_Positions[v]);
    }
}

void CCoordinateSurfaceDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index,
                                              QString &variable, double &value, QString &valueText) const
{
    (void)index;
    const CGLPoint *point = BeginPointPick(primitive, position, variable, value, valueText);
    if (!point)
        return;
    const qint64 subject = point->m_Index.i;
    // A serial that differs from the subject's present one belongs to an older cut, where the same
    // index may mean another point. The outputs then stay as BeginPointPick left them.
    if (!m_pSource || subject < 0 || subject >= m_pSource->GetCutCount() ||
        m_pSource->GetCutSerial(int(subject)) != point->m_Index.k)
        return;
    if (!UsesScalarColors() && !ContoursActive() && GetScalarVariable() == -1)
        return;
    if (const IVariable *found = CVariableManager::Instance()->FindVariable(GetScalarVariable()))
        variable = found->GetName();
    if (ContoursActive()) {
        // A contour pick already carries its level, so nothing is looked up in the cut.
        value = point->m_dValue;
        return;
    }
    const SGridCutOutput &cut = m_pSource->GetCut(int(subject));
    const qint64 b = point->m_Index.j;
    if (b < 0 || b >= qint64(cut.points.size()))
        return;
    const CCutSubjectSolutions scalars = SolutionsOf(GetActiveScalarVariable());
    value = scalars.Value(int(subject), cut.firstNodes[size_t(b)], cut.secondNodes[size_t(b)], cut.weights[size_t(b)],
                          DBL_MAX);
}
