#include "view/drawables/iso/CISOSurface.h"

#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/geometry/ElementaryGeometry.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/iso/IIsoSurfaceSource.h"
#include "view/drawables/iso/IsoResultSize.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/models/CSurfaceRawModel.h"

#include <QDataStream>
#include <QJsonValue>

#include <cfloat>
#include <cmath>

namespace
{
const QString kIsoVariable = QStringLiteral("isoVariable");
const QString kIsoValue = QStringLiteral("isoValue");

bool DisplayListMode()
{
    return CPreferences::Instance().Cached.UseDisplayLists;
}

bool TimeCodesDiffer(double stored, double now)
{
    return std::isnan(stored) || std::isnan(now) || stored != now;
}
} // namespace

CISOSurface::CISOSurface(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CDrawable(2, simulationId, viewId, itemId), m_pSurfaceModel(std::make_unique<CSurfaceRawModel>()),
      m_pContourModel(std::make_unique<CSurfaceRawModel>()), m_pVectorModel(std::make_unique<CSurfaceRawModel>())
{
    InvalidateAll();
    m_AllowedDisplayTypes << 4 << 6;
    SetDisplayType(2);
    SetShadeColor(QColor(255, 0, 255));
    m_Colormap.preset = qint32(CPreferences::Instance().Cached.DefaultColormap);
}

CISOSurface::~CISOSurface() = default;

void CISOSurface::SetIsoVariable(qint64 variableId)
{
    m_nIsoVariable = variableId;
    InvalidateAll();
}

void CISOSurface::SetIsoValue(double value)
{
    m_dIsoValue = value;
    InvalidateAll();
}

bool CISOSurface::SurfacePassActive() const
{
    return GetDrawWireframe() || GetDrawShaded() || GetDrawOutlines() || GetDrawNodes();
}

bool CISOSurface::VertexArraysMissing() const
{
    if (DisplayListMode())
        return false;
    return (SurfacePassActive() && m_pSurfaceModel->NeedsVertexArray()) ||
           (VectorsActive() && m_pVectorModel->NeedsVertexArray()) ||
           (ContoursActive() && m_pContourModel->NeedsVertexArray());
}

bool CISOSurface::MustPrepareWhenHidden() const
{
    return m_pSource && m_pSource->CountStaleSubjects() > 0;
}

bool CISOSurface::NeedsPrepare() const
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

void CISOSurface::Prepare()
{
    const double now = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (TimeCodesDiffer(m_dTimeCode, now) || MustPrepareWhenHidden() || VertexArraysMissing()) {
        InvalidateAll();
        m_dTimeCode = now;
        if (m_pSource)
            m_pSource->UpdateStaleSubjects();
    }
    if (SurfacePassActive()) {
        if (!m_bGeometryValid)
            BuildGeometry();
        if (!m_bScalarsValid)
            BuildScalars(1);
        if (!m_bThresholdValid)
            BuildThresholds(1);
    }
    if (VectorsActive()) {
        if (!m_bGeometryValid)
            BuildVectorGeometry();
        if (!m_bScalarsValid)
            BuildScalars(5);
        if (!m_bThresholdValid)
            BuildThresholds(5);
        if (!m_bVectorsValid)
            BuildVectorValues(5);
    }
    if (ContoursActive() && !m_bColorsValid)
        BuildContours();
}

void CISOSurface::ClearGeometry()
{
    m_Positions.clear();
    m_LineIndices.clear();
    m_nPointCopyCount = 0;
}

std::vector<qint64> CISOSurface::SubjectItems() const
{
    std::vector<qint64> items;
    for (int s = 0; m_pSource && s < m_pSource->GetGridSubjectCount(); ++s)
        items.push_back(m_pSource->GetGridSubjectItem(s));
    return items;
}

qint64 CISOSurface::TotalVertices() const
{
    qint64 total = 0;
    for (int s = 0; m_pSource && s < m_pSource->GetGridSubjectCount(); ++s) {
        if (m_pSource->GetGridSubjectItem(s) != -1)
            total += IsoTriangleVertices(m_pSource->GetSubjectResult(s));
    }
    return total;
}

double CISOSurface::ColormapTop() const
{
    return m_Colormap.EffectiveRange().second;
}

qint64 CISOSurface::HoleVariable() const
{
    if (!GetShowHoles())
        return -1;
    const IVariable *iso = CVariableManager::Instance()->FindVariable(m_nIsoVariable);
    const IVariable *hole =
        CVariableManager::Instance()->FindBlankingVariable(m_nSimulationId, iso ? iso->GetDataLocation() : 1);
    return hole ? hole->GetId() : -1;
}

CCutSubjectSolutions CISOSurface::SolutionsOf(qint64 variableId) const
{
    return CCutSubjectSolutions(SubjectItems(), variableId, m_nSimulationId, m_dTimeCode);
}

void CISOSurface::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    if (!m_pSource) {
        ClearGeometry();
        return;
    }
    m_nPointCopyCount = 0;
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const int n = int(TotalVertices());
    m_Positions.resize(n);
    m_Normals.fill(DVector3D(), n);
    m_OutlineFlags.fill(0.0f, n);
    m_LineIndices.resize(2 * n);
    QVector<IVector3D> ids(n);
    QVector<bool> holeFlags(n);
    int o = 0;
    for (int s = 0; s < m_pSource->GetGridSubjectCount(); ++s) {
        const qint64 item = m_pSource->GetGridSubjectItem(s);
        if (item == -1)
            continue;
        const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(s);
        const int c = int(IsoTriangleVertices(result));
        for (int j = 0; j < c; ++j) {
            const int g = o + j;
            m_Positions[g] = result.vertices[size_t(j)];
            holeFlags[g] = holes.IsHole(s, result.firstNodes[size_t(j)], result.secondNodes[size_t(j)]);
            ids[g] = IVector3D::Set(s, j, item);
            if (!holeFlags[g])
                ExtendBoundingBox(m_Positions[g]);
        }
        for (int k = o; k < o + c; k += 3) {
            DVector3D normal;
            TriangleNormal(m_Positions[k], m_Positions[k + 1], m_Positions[k + 2], normal);
            m_Normals[k] = m_Normals[k + 1] = m_Normals[k + 2] = normal;
            const quint32 edges[6] = {quint32(k), quint32(k + 1), quint32(k + 1), quint32(k + 2), quint32(k + 2),
                                      quint32(k)};
            for (int e = 0; e < 6; ++e)
                m_LineIndices[2 * k + e] = edges[e];
        }
        o += c;
    }
    FinishBuildBounds(transform);
    ResetPickAssembly();
    for (int p = 0; p < n; ++p)
        AddPickVertex(m_Positions[p], ids[p], 0, transform, holeFlags[p]);
    if (GetDrawWireframe() || GetDrawOutlines()) {
        ResetPickAssembly();
        for (quint32 e : m_LineIndices)
            AddPickVertex(m_Positions[e], ids[int(e)], 1, transform, holeFlags[int(e)]);
    }
    if (GetDrawShaded()) {
        ResetPickAssembly();
        for (int p = 0; p < n; ++p)
            AddPickVertex(m_Positions[p], ids[p], 4, transform, holeFlags[p]);
    }
}

void CISOSurface::BuildScalars(qint64 copies)
{
    m_dMinValue = DBL_MAX;
    m_dMaxValue = -DBL_MAX;
    if (!m_pSource)
        return;
    if (DisplayListMode())
        copies = 1;
    const CCutSubjectSolutions scalars = SolutionsOf(GetActiveScalarVariable());
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const double top = ColormapTop();
    m_Values.resize(int(copies * TotalVertices()));
    int g = 0;
    for (int s = 0; s < m_pSource->GetGridSubjectCount(); ++s) {
        if (m_pSource->GetGridSubjectItem(s) == -1)
            continue;
        const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(s);
        const qint64 c = IsoTriangleVertices(result);
        for (size_t j = 0; j < size_t(c); ++j, ++g) {
            const double v =
                scalars.Value(s, result.firstNodes[j], result.secondNodes[j], result.weights[j], top);
            for (qint64 k = 0; k < copies; ++k)
                m_Values[int(g * copies + k)] = float(v);
            if (v == DBL_MAX || holes.IsHole(s, result.firstNodes[j], result.secondNodes[j]))
                continue;
            if (v < m_dMinValue) {
                m_dMinValue = v;
                m_MinPoint = result.vertices[j];
            }
            if (v > m_dMaxValue) {
                m_dMaxValue = v;
                m_MaxPoint = result.vertices[j];
            }
        }
    }
    if (m_dMinValue < m_dMaxValue) {
        m_Colormap.localMin = m_dMinValue;
        m_Colormap.localMax = m_dMaxValue;
        m_Colormap.SetRange(m_dMinValue, m_dMaxValue);
    }
}

void CISOSurface::BuildThresholds(qint64 copies)
{
    if (!m_pSource)
        return;
    if (DisplayListMode())
        copies = 1;
    CCutSubjectSolutions channels[3];
    if (GetThresholdEnable())
        channels[0] = SolutionsOf(m_nThresholdVariable);
    channels[2] = SolutionsOf(HoleVariable());
    const double top = ColormapTop();
    m_Thresholds.resize(int(copies * TotalVertices()));
    int g = 0;
    for (int s = 0; s < m_pSource->GetGridSubjectCount(); ++s) {
        if (m_pSource->GetGridSubjectItem(s) == -1)
            continue;
        const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(s);
        const qint64 c = IsoTriangleVertices(result);
        for (size_t j = 0; j < size_t(c); ++j, ++g) {
            double components[3];
            for (int channel = 0; channel < 3; ++channel)
                components[channel] =
                    channels[channel].Value(s, result.firstNodes[j], result.secondNodes[j], result.weights[j], top);
            for (qint64 k = 0; k < copies; ++k)
                m_Thresholds[int(g * copies + k)] = DVector3D::Set(components[0], components[1], components[2]);
        }
    }
}

void CISOSurface::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    if (m_Positions.isEmpty())
        return;
    const QMatrix4x4 m = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    const bool skipHoles = GetShowHoles() && m_Thresholds.size() >= m_Positions.size();
    // The contour pass leaves no line indices of its own: its box is that of
    // every segment end.
    const bool contours = ContoursActive() && !SurfacePassActive() && !VectorsActive();
    const int count = contours ? m_Positions.size() : m_LineIndices.size();
    for (int n = 0; n < count; ++n) {
        const quint32 e = contours ? quint32(n) : m_LineIndices[n];
        const int v = m_nPointCopyCount < 1 ? int(e) : int(m_nPointCopyCount * (e / 5));
        if (v >= m_Positions.size() || (!contours && skipHoles && m_Thresholds[v].z == 0.0))
            continue;
        ExtendByMappedPoint(minimum, maximum, m, m_Positions[v]);
    }
}

void CISOSurface::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &, QString &variable,
                               double &value, QString &valueText) const
{
    const auto *point = dynamic_cast<const CGLPoint *>(primitive);
    if (!point)
        return;
    position = point->m_Position;
    if (ContoursActive() && !SurfacePassActive() && !VectorsActive()) {
        // A contour point carries its level.
        const IVariable *found = CVariableManager::Instance()->FindVariable(GetScalarVariable());
        variable = found ? found->GetName() : QString();
        value = point->m_dValue;
        valueText.clear();
        return;
    }
    const qint64 a = point->m_Index.i;
    const qint64 b = point->m_Index.j;
    const qint64 item = m_pSource && a >= 0 && a < m_pSource->GetGridSubjectCount()
                            ? m_pSource->GetGridSubjectItem(int(a))
                            : -1;
    if (!m_pSource || item == -1 || item != point->m_Index.k)
        return;
    const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(int(a));
    if (b < 0 || b >= IsoTriangleVertices(result))
        return;
    std::vector<qint64> items(size_t(m_pSource->GetGridSubjectCount()), -1);
    items[size_t(a)] = item;
    const CCutSubjectSolutions scalars(items, GetActiveScalarVariable(), m_nSimulationId, m_dTimeCode);
    value = scalars.Has(int(a)) ? scalars.Value(int(a), result.firstNodes[size_t(b)], result.secondNodes[size_t(b)],
                                                result.weights[size_t(b)], ColormapTop())
                                : DBL_MAX;
    variable.clear();
    valueText.clear();
    if (UsesScalarColors()) {
        if (const IVariable *found = CVariableManager::Instance()->FindVariable(GetScalarVariable()))
            variable = found->GetName();
    }
}

QByteArray CISOSurface::SaveDisplaySettings() const
{
    const IVariable *iso = CVariableManager::Instance()->FindVariable(m_nIsoVariable);
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << CDrawable::SaveDisplaySettings() << (iso ? iso->GetSignature() : QByteArray()) << m_dIsoValue;
    return bytes;
}

void CISOSurface::ApplyIsoSettings(qint64 variableId, double value)
{
    const bool changed = variableId != m_nIsoVariable || value != m_dIsoValue;
    m_nIsoVariable = variableId;
    m_dIsoValue = value;
    if (changed && m_pSource)
        m_pSource->MarkAllSubjectsStale();
    if (m_pSelectable)
        ISelectableRegistry::Instance()->UpdateSelectable(m_pSelectable);
    InvalidateAll();
}

bool CISOSurface::LoadDisplaySettings(const QByteArray &record, double version)
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    QByteArray signature;
    double value = 0.0;
    in >> base >> signature >> value;
    if (in.status() != QDataStream::Ok || !CDrawable::LoadDisplaySettings(base, version))
        return false;
    ApplyIsoSettings(signature.isNull() ? -1 : CVariableManager::Instance()->FindBySignature(signature), value);
    return true;
}

QJsonObject CISOSurface::DisplaySettingsToJson() const
{
    QJsonObject object = CDrawable::DisplaySettingsToJson();
    const IVariable *iso = CVariableManager::Instance()->FindVariable(m_nIsoVariable);
    object.insert(kIsoVariable, iso ? iso->GetName() : QString());
    object.insert(kIsoValue, m_dIsoValue);
    return object;
}

bool CISOSurface::DisplaySettingsFromJson(const QJsonObject &object, double version)
{
    if (!CDrawable::DisplaySettingsFromJson(object, version))
        return false;
    qint64 variableId = -1;
    const QString name = object.value(kIsoVariable).toString();
    for (qint32 location = 0; location <= 2 && !name.isEmpty() && variableId == -1; ++location)
        variableId = CVariableManager::Instance()->FindByName(m_nSimulationId, name, location);
    const QJsonValue value = object.value(kIsoValue);
    ApplyIsoSettings(variableId, value.isDouble() ? value.toDouble() : m_dIsoValue);
    return true;
}
