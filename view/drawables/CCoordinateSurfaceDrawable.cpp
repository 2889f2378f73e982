#include "view/drawables/CCoordinateSurfaceDrawable.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/IPlaneCutSource.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/models/CSurfaceRawModel.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

#include <cfloat>
#include <cmath>

namespace
{
bool DisplayListMode()
{
    return CPreferences::Instance().Cached.UseDisplayLists;
}

bool TimeCodesDiffer(double stored, double now)
{
    return std::isnan(stored) || std::isnan(now) || stored != now;
}
} // namespace

CCoordinateSurfaceDrawable::CCoordinateSurfaceDrawable(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CDrawable(2, simulationId, viewId, itemId), m_pSurfaceModel(std::make_unique<CSurfaceRawModel>()),
      m_pContourModel(std::make_unique<CSurfaceRawModel>()), m_pVectorModel(std::make_unique<CSurfaceRawModel>())
{
    InvalidateAll();
    m_AllowedDisplayTypes << 4 << 6;
    SetLineWidth();
}

CCoordinateSurfaceDrawable::~CCoordinateSurfaceDrawable() = default;

void CCoordinateSurfaceDrawable::SetLineWidth() const
{
    if (QOpenGLFunctions_2_0 *gl = CurrentGl())
        gl->glLineWidth(float(GetLineThickness()));
}

bool CCoordinateSurfaceDrawable::SurfacePassActive() const
{
    return GetDrawWireframe() || GetDrawShaded() || GetDrawOutlines() || GetDrawNodes();
}

bool CCoordinateSurfaceDrawable::VertexArraysMissing() const
{
    if (DisplayListMode())
        return false;
    return (SurfacePassActive() && m_pSurfaceModel->NeedsVertexArray()) ||
           (VectorsActive() && m_pVectorModel->NeedsVertexArray()) ||
           (ContoursActive() && m_pContourModel->NeedsVertexArray());
}

bool CCoordinateSurfaceDrawable::MustPrepareWhenHidden() const
{
    return !m_pSource || m_pSource->CountStaleSubjects() > 0;
}

bool CCoordinateSurfaceDrawable::NeedsPrepare() const
{
    const double now = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (TimeCodesDiffer(m_dTimeCode, now) || VertexArraysMissing() || MustPrepareWhenHidden())
        return true;
    if (SurfacePassActive())
        return !(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid);
    if (VectorsActive())
        return !(m_bGeometryValid && m_bScalarsValid && m_bThresholdValid && m_bVectorsValid);
    return ContoursActive() && !m_bColorsValid;
}

void CCoordinateSurfaceDrawable::Prepare()
{
    const double now = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (!m_pSource)
        return;
    SetLineWidth();
    if (TimeCodesDiffer(m_dTimeCode, now) || m_pSource->CountStaleSubjects() > 0 || VertexArraysMissing()) {
        InvalidateAll();
        m_dTimeCode = now;
        m_pSource->IntersectAllSubjects();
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

void CCoordinateSurfaceDrawable::ClearGeometry()
{
    m_Positions.clear();
    m_LineIndices.clear();
    m_TriangleIndices.clear();
    m_nPointCopyCount = 0;
}

DVector3D CCoordinateSurfaceDrawable::UnitNormal() const
{
    return m_pSource ? m_pSource->GetPlaneNormal().Normalized() : DVector3D::Set(0.0, 0.0, 1.0);
}

double CCoordinateSurfaceDrawable::ColormapTop() const
{
    return m_Colormap.EffectiveRange().second;
}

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

QVector<CCoordinateSurfaceDrawable::SCutPoint> CCoordinateSurfaceDrawable::WalkPoints(bool atSamples) const
{
    QVector<SCutPoint> points;
    if (!m_pSource)
        return points;
    for (int subject = 0; subject < m_pSource->GetCutCount(); ++subject) {
        if (m_pSource->GetCutSerial(subject) == -1)
            continue;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        if (atSamples) {
            for (qint64 sample : cut.uniquePoints)
                points.append(SCutPoint{subject, sample});
        } else {
            for (qint64 p = 0; p < qint64(cut.points.size()); ++p)
                points.append(SCutPoint{subject, p});
        }
    }
    return points;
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
    qint64 points = 0;
    qint64 lines = 0;
    qint64 triangles = 0;
    for (int subject = 0; subject < m_pSource->GetCutCount(); ++subject) {
        if (m_pSource->GetCutSerial(subject) == -1)
            continue;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        points += qint64(cut.points.size());
        for (const SCutPolygon polygon : cut.polygons)
            lines += 2 * qint64(polygon.size());
        triangles += qint64(cut.triangles.size());
    }
    m_nPointCopyCount = 0;
    m_Positions.resize(int(points));
    m_Normals.fill(UnitNormal(), int(points));
    m_OutlineFlags.fill(0.0f, int(points));
    m_LineIndices.resize(int(lines));
    m_TriangleIndices.resize(int(3 * triangles));
    QVector<IVector3D> ids(static_cast<int>(points));
    QVector<bool> holeFlags(static_cast<int>(points));
    int line = 0;
    int corner = 0;
    quint32 base = 0;
    for (int subject = 0; subject < m_pSource->GetCutCount(); ++subject) {
        const qint64 serial = m_pSource->GetCutSerial(subject);
        if (serial == -1)
            continue;
        const SGridCutOutput &cut = m_pSource->GetCut(subject);
        for (size_t k = 0; k < cut.points.size(); ++k) {
            const int at = int(base + k);
            m_Positions[at] = cut.points[k];
            holeFlags[at] = holes.IsHole(subject, cut.firstNodes[k], cut.secondNodes[k]);
            ids[at] = IVector3D::Set(subject, qint64(k), serial);
            if (!holeFlags[at])
                ExtendBoundingBox(cut.points[k]);
        }
        for (const SCutPolygon polygon : cut.polygons) {
            const size_t n = polygon.size();
            for (size_t e = 0; e < n; ++e) {
                m_LineIndices[line++] = base + quint32(polygon[e]);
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
    ResetPickAssembly();
    for (int p = 0; p < m_Positions.size(); ++p)
        AddPickVertex(m_Positions[p], ids[p], 0, transform, holeFlags[p]);
    const auto addGroup = [&](const QVector<quint32> &indices, unsigned type) {
        ResetPickAssembly();
        for (quint32 e : indices)
            AddPickVertex(m_Positions[int(e)], ids[int(e)], type, transform, holeFlags[int(e)]);
    };
    if (GetDrawWireframe() || GetDrawOutlines())
        addGroup(m_LineIndices, 1);
    if (GetDrawShaded())
        addGroup(m_TriangleIndices, 4);
}

void CCoordinateSurfaceDrawable::BuildScalars(qint64 copies, bool atSamples)
{
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    if (!m_pSource)
        return;
    if (DisplayListMode())
        copies = 1;
    const CCutSubjectSolutions scalars = SolutionsOf(GetActiveScalarVariable());
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const QVector<SCutPoint> points = WalkPoints(atSamples);
    const double top = ColormapTop();
    m_Values.resize(int(copies * points.size()));
    for (int e = 0; e < points.size(); ++e) {
        const SGridCutOutput &cut = m_pSource->GetCut(points[e].subject);
        const size_t p = size_t(points[e].point);
        const double v = scalars.Value(points[e].subject, cut.firstNodes[p], cut.secondNodes[p], cut.weights[p], top);
        for (qint64 c = 0; c < copies; ++c)
            m_Values[int(e * copies + c)] = float(v);
        if (holes.IsHole(points[e].subject, cut.firstNodes[p], cut.secondNodes[p]) || v == DBL_MAX)
            continue;
        if (v < m_dMinValue) {
            m_dMinValue = v;
            m_MinPoint = cut.points[p];
        }
        if (v > m_dMaxValue) {
            m_dMaxValue = v;
            m_MaxPoint = cut.points[p];
        }
    }
    m_Colormap.localMin = m_dMinValue;
    m_Colormap.localMax = m_dMaxValue;
    if (m_Colormap.bindToLocal && m_dMinValue != DBL_MAX)
        m_Colormap.SetRange(m_dMinValue, m_dMaxValue);
}

void CCoordinateSurfaceDrawable::BuildThresholds(qint64 copies, bool atSamples)
{
    if (!m_pSource)
        return;
    if (DisplayListMode())
        copies = 1;
    CCutSubjectSolutions channels[3];
    if (GetThresholdEnable())
        channels[0] = SolutionsOf(m_nThresholdVariable);
    channels[2] = SolutionsOf(HoleVariable());
    const QVector<SCutPoint> points = WalkPoints(atSamples);
    const double top = ColormapTop();
    m_Thresholds.resize(int(copies * points.size()));
    for (int e = 0; e < points.size(); ++e) {
        const SGridCutOutput &cut = m_pSource->GetCut(points[e].subject);
        const size_t p = size_t(points[e].point);
        double components[3];
        for (int c = 0; c < 3; ++c)
            components[c] = double(float(
                channels[c].Value(points[e].subject, cut.firstNodes[p], cut.secondNodes[p], cut.weights[p], top)));
        for (qint64 c = 0; c < copies; ++c)
            m_Thresholds[int(e * copies + c)] = DVector3D::Set(components[0], components[1], components[2]);
    }
}

void CCoordinateSurfaceDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum,
                                                  const QMatrix4x4 &matrix) const
{
    if (m_Positions.isEmpty())
        return;
    const QMatrix4x4 m = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    const bool skipHoles = GetShowHoles() && m_Thresholds.size() >= m_Positions.size();
    for (quint32 e : m_LineIndices) {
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
    variable.clear();
    valueText.clear();
    value = DBL_MAX;
    const auto *point = dynamic_cast<const CGLPoint *>(primitive);
    if (!point)
        return;
    position = point->m_Position;
    const qint64 subject = point->m_Index.i;
    if (!m_pSource || subject < 0 || subject >= m_pSource->GetCutCount() ||
        m_pSource->GetCutSerial(int(subject)) != point->m_Index.k)
        return;
    if (!UsesScalarColors() && !ContoursActive() && GetScalarVariable() == -1)
        return;
    if (const IVariable *found = CVariableManager::Instance()->FindVariable(GetScalarVariable()))
        variable = found->GetName();
    if (ContoursActive()) {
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
