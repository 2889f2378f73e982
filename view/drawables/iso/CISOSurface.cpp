/*
 * Turns the triangles that the source extracted for each grid subject into the position, normal
 * and edge arrays that are drawn, bounded and picked. CollectEdgePoints walks the results in
 * subject order, BuildGeometry copies the points out, and PointId later lets DescribePick find the
 * vertex again from a pick. The iso settings can change by two paths: the setters only invalidate
 * the drawable, while ApplyIsoSettings, which the loading methods use, also marks the source's
 * subjects stale. The source may be null until it is set, and the results stay in its hands
 * throughout.
 */
#include "view/drawables/iso/CISOSurface.h"

#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "data/managers/CSolutionManager.h"
#include "data/variables/CVariableManager.h"
#include "data/variables/IVariable.h"
#include "foundation/geometry/ElementaryGeometry.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "view/drawables/CutSubjectSolutions.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/iso/IIsoSurfaceSource.h"
#include "view/drawables/iso/IsoResultSize.h"
#include "view/drawables/pick/CGLPoint.h"

#include <QDataStream>
#include <QJsonValue>

#include <cfloat>

namespace
{
// Both JSON methods share these keys, so changing the text makes display settings saved earlier
// lose their iso variable and value.
const QString kIsoVariable = QStringLiteral("isoVariable");
const QString kIsoValue = QStringLiteral("isoValue");
} // namespace

CISOSurface::CISOSurface(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CSectionSurfaceDrawable(simulationId, viewId, itemId)
{
    SetDisplayType(2);
    SetShadeColor(QColor(255, 0, 255));
    m_Colormap.preset = qint32(CPreferences::Instance().Cached.DefaultColormap);
}

CISOSurface::~CISOSurface() = default;

void CISOSurface::SetIsoVariable(qint64 variableId)
{
    m_nIsoVariable = variableId;
    // A variable chosen here replaces a name kept from a display file, which GetIsoName would
    // otherwise report again as soon as the id is -1.
    m_KeptIsoName.clear();
    InvalidateAll();
}

// The kept name counts only while the id is -1. An id whose variable can no longer be found gives
// an empty name, not the kept one.
QString CISOSurface::GetIsoName() const
{
    if (m_nIsoVariable == -1)
        return m_KeptIsoName;
    const IVariable *variable = CVariableManager::Instance()->FindVariable(m_nIsoVariable);
    return variable ? variable->GetName() : QString();
}

QString CISOSurface::GetUnshownIsoName() const
{
    const bool given = m_nIsoVariable != -1 &&
                       CSolutionManager::Instance().GivesValues(m_nIsoVariable, m_nSimulationId, m_nItemId);
    return given ? QString() : GetIsoName();
}

// A name that is not found stores -1 as the iso variable and keeps the name, so a later call can
// try again and the JSON settings still carry it. The iso value is passed on unchanged, so only a
// different id marks the subjects stale.
void CISOSurface::RestoreIsoVariable(const QString &name)
{
    CVariableManager *variables = CVariableManager::Instance();
    if (name.isEmpty() || variables->FindVariable(m_nIsoVariable))
        return;
    const qint64 id = variables->FindByNameAtAnyLocation(m_nSimulationId, name);
    ApplyIsoSettings(id, m_dIsoValue);
    m_KeptIsoName = id == -1 ? name : QString();
}

void CISOSurface::SetIsoValue(double value)
{
    m_dIsoValue = value;
    InvalidateAll();
}

// Stale subjects are extracted through UpdateSource, so a hidden surface still has to be prepared
// while the source counts one or more.
bool CISOSurface::MustPrepareWhenHidden() const
{
    return m_pSource && m_pSource->CountStaleSubjects() > 0;
}

void CISOSurface::UpdateSource()
{
    if (m_pSource)
        m_pSource->UpdateStaleSubjects();
}

void CISOSurface::Draw(bool overlay)
{
    if (!overlay)
        CSectionSurfaceDrawable::Draw(false);
}

// Emptied subjects stay in the list as -1. Dropping them would shift the later entries, and
// solutions are looked up by subject index.
std::vector<qint64> CISOSurface::SubjectItems() const
{
    std::vector<qint64> items;
    for (int s = 0; m_pSource && s < m_pSource->GetGridSubjectCount(); ++s)
        items.push_back(m_pSource->GetGridSubjectItem(s));
    return items;
}

// Without an iso variable the hole variable is looked up at location 1. The result is -1 when
// holes are not shown or no such variable exists.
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

// Appends whole triangles only, so entries k to k + 2 form one triangle for every k divisible by
// 3, across subject borders too. Both geometry builders rely on that. Emptied subjects add
// nothing.
void CISOSurface::CollectEdgePoints(bool forGlyphs, QVector<SEdgePoint> &points) const
{
    (void)forGlyphs;
    for (int s = 0; m_pSource && s < m_pSource->GetGridSubjectCount(); ++s) {
        if (m_pSource->GetGridSubjectItem(s) == -1)
            continue;
        const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(s);
        const qint64 c = IsoTriangleVertices(result);
        for (qint64 j = 0; j < c; ++j)
            points.append(VertexPoint(s, result, j));
    }
}

// Visits the same triangles as CollectEdgePoints without building the list. The source must be
// set, and the corner array lives only for the duration of the visit call.
void CISOSurface::ForEachTriangle(const TriangleVisitor &visit) const
{
    for (int s = 0; s < m_pSource->GetGridSubjectCount(); ++s) {
        if (m_pSource->GetGridSubjectItem(s) == -1)
            continue;
        const SIsoSurfaceResult &result = m_pSource->GetSubjectResult(s);
        const qint64 c = IsoTriangleVertices(result);
        for (qint64 first = 0; first < c; first += 3) {
            const SEdgePoint corners[3] = {VertexPoint(s, result, first), VertexPoint(s, result, first + 1),
                                           VertexPoint(s, result, first + 2)};
            visit(corners);
        }
    }
}

// The point refers to the position and the edge nodes inside the source's result, so it must not
// be used after that result is extracted again or cleared. Only the weight is copied.
CISOSurface::SEdgePoint CISOSurface::VertexPoint(int subject, const SIsoSurfaceResult &result, qint64 vertex)
{
    const size_t v = size_t(vertex);
    return SEdgePoint{subject, vertex, &result.vertices[v], &result.firstNodes[v], &result.secondNodes[v],
                      result.weights[v]};
}

// The item id goes along with the subject index so that DescribePick can tell when the index has
// come to mean another item.
IVector3D CISOSurface::PointId(const SEdgePoint &point) const
{
    return IVector3D::Set(point.subject, point.index, m_pSource->GetGridSubjectItem(point.subject));
}

IVector3D CISOSurface::ContourSegmentId(const SEdgePoint &firstCorner, int level) const
{
    return IVector3D::Set(m_pSource->GetGridSubjectItem(firstCorner.subject), firstCorner.index, level);
}

// Vertices are not shared between triangles, so each corner can take the flat normal of its own
// triangle. Two triangles give 6 positions and 12 line indices; the second one, k = 3, writes
// entries 6 to 11 as 3, 4, 4, 5, 5, 3.
void CISOSurface::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    if (!m_pSource) {
        ClearGeometry();
        return;
    }
    // Zero marks the line indices as plain vertex numbers; AccumulateBounds would otherwise read
    // them as glyph indices.
    m_nPointCopyCount = 0;
    const CCutSubjectSolutions holes = SolutionsOf(HoleVariable());
    const QVector<SEdgePoint> &points = EdgePoints(false);
    const int n = points.size();
    m_Positions.resize(n);
    m_Normals.fill(DVector3D(), n);
    m_OutlineFlags.fill(0.0f, n);
    m_LineIndices.resize(2 * n);
    for (int g = 0; g < n; ++g)
        m_Positions[g] = *points[g].position;
    const SPointMarks &marks = MarkPoints(points, holes);
    // Each subject holds whole triangles, so they run on over the array.
    for (int k = 0; k + 2 < n; k += 3) {
        DVector3D normal;
        TriangleNormal(m_Positions[k], m_Positions[k + 1], m_Positions[k + 2], normal);
        m_Normals[k] = m_Normals[k + 1] = m_Normals[k + 2] = normal;
        const quint32 edges[6] = {quint32(k), quint32(k + 1), quint32(k + 1), quint32(k + 2), quint32(k + 2),
                                  quint32(k)};
        for (int e = 0; e < 6; ++e)
            m_LineIndices[2 * k + e] = edges[e];
    }
    FinishBuildBounds(transform);
    AddSurfacePicks(transform, marks, nullptr);
}

// A range equal to that of fresh settings counts as not read. Once set, the flag stays set.
void CISOSurface::NoteReadRange()
{
    // A surface saved before any data range was taken has the first range.
    const SColormapSettings first;
    m_bRangeRead = m_bRangeRead || m_Colormap.rangeMin != first.rangeMin || m_Colormap.rangeMax != first.rangeMax;
}

void CISOSurface::StoreLocalRange()
{
    // An empty build or a single constant value fails this test and leaves the earlier ranges as
    // they are.
    if (m_dMinValue < m_dMaxValue) {
        const bool taken = m_Colormap.localMin != DBL_MAX;
        // Has to be decided before the local range is overwritten below. With a last data range of
        // 0 to 10 and a colour range of 0 to 10, new data of 2 to 8 moves both; with a colour
        // range of 0 to 5 only the local range moves.
        const bool follows = taken ? m_Colormap.rangeMin == m_Colormap.localMin &&
                                         m_Colormap.rangeMax == m_Colormap.localMax
                                   : !m_bRangeRead;
        m_Colormap.localMin = m_dMinValue;
        m_Colormap.localMax = m_dMaxValue;
        if (follows)
            m_Colormap.SetRange(m_dMinValue, m_dMaxValue);
    }
}

void CISOSurface::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    if (m_Positions.isEmpty())
        return;
    // The model transform applies to a point first, then the caller's matrix.
    const QMatrix4x4 m = matrix * GetModelTransform().matrix.ToQMatrix4x4();
    // The size check keeps the loop from reading thresholds that do not reach all the positions.
    const bool skipHoles = GetShowHoles() && m_Thresholds.size() >= m_Positions.size();
    // The contour pass leaves no line indices of its own: its box is that of
    // every segment end.
    const bool contours = ContoursActive() && !SurfacePassActive() && !VectorsActive();
    const int count = contours ? m_Positions.size() : m_LineIndices.size();
    for (int n = 0; n < count; ++n) {
        const quint32 e = contours ? quint32(n) : m_LineIndices[n];
        // For glyphs, e / 5 is the glyph number, and the copy count times that is the glyph's
        // first array vertex: e = 12 belongs to glyph 2, which is vertex 2 with one copy and
        // vertex 10 with five.
        const int v = m_nPointCopyCount < 1 ? int(e) : int(m_nPointCopyCount * (e / 5));
        if (v >= m_Positions.size() || (!contours && skipHoles && m_Thresholds[v].z == 0.0))
            continue;
        ExtendByMappedPoint(minimum, maximum, m, m_Positions[v]);
    }
}

// Leaves every output alone for a primitive that is not a point. When the point no longer matches
// the source's subjects, only the position is set.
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
    // These are the parts PointId stored: subject, vertex within the subject, and item id in k.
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
    // Only the picked subject keeps its item, so the other subjects are not sampled, yet the list
    // is still indexed by subject number.
    std::vector<qint64> items(size_t(m_pSource->GetGridSubjectCount()), -1);
    items[size_t(a)] = item;
    const CCutSubjectSolutions scalars(items, GetActiveScalarVariable(), m_nSimulationId, m_dTimeCode);
    // The value is taken along the grid edge the vertex lies on. A weight of 0.25 with 10 at the
    // first node and 20 at the second means 0.25 * 10 + 0.75 * 20 = 17.5.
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
    // LoadDisplaySettings reads these three parts in the same order. A missing variable is written
    // as a null array, which the stream gives back as null and the load turns into -1. A kept name
    // is not part of this record.
    out << CDrawable::SaveDisplaySettings() << (iso ? iso->GetSignature() : QByteArray()) << m_dIsoValue;
    return bytes;
}

// Extraction is repeated only when the variable or value differs, while the drawable's own arrays
// are invalidated in any case. The registry is told after the members are set and the subjects
// marked, so whoever reads the surface then sees the new state.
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
    // The stream is checked first, so a record cut short changes nothing in the drawable.
    if (in.status() != QDataStream::Ok || !CDrawable::LoadDisplaySettings(base, version))
        return false;
    // Has to follow the base load, so that the comparison sees the colour range from the record.
    NoteReadRange();
    ApplyIsoSettings(signature.isNull() ? -1 : CVariableManager::Instance()->FindBySignature(signature), value);
    m_KeptIsoName.clear();
    return true;
}

QJsonObject CISOSurface::DisplaySettingsToJson() const
{
    QJsonObject object = CDrawable::DisplaySettingsToJson();
    const IVariable *iso = CVariableManager::Instance()->FindVariable(m_nIsoVariable);
    // The variable is stored by name here, not by signature. Writing the kept name lets an
    // unresolved variable survive a load and a save.
    object.insert(kIsoVariable, iso ? iso->GetName() : m_KeptIsoName);
    object.insert(kIsoValue, m_dIsoValue);
    return object;
}

bool CISOSurface::DisplaySettingsFromJson(const QJsonObject &object, double version)
{
    if (!CDrawable::DisplaySettingsFromJson(object, version))
        return false;
    // Without a range in the object, the colour range is still the surface's own and must not
    // count as read.
    if (object.value("colormapRange").isArray())
        NoteReadRange();
    const QString name = object.value(kIsoVariable).toString();
    const qint64 variableId = CVariableManager::Instance()->FindByNameAtAnyLocation(m_nSimulationId, name);
    const QJsonValue value = object.value(kIsoValue);
    // A missing or non-numeric value keeps the present iso value, whereas a missing or unknown
    // name leaves the surface without a variable.
    ApplyIsoSettings(variableId, value.isDouble() ? value.toDouble() : m_dIsoValue);
    m_KeptIsoName = variableId == -1 ? name : QString();
    return true;
}
