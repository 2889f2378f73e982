/*
 * Keeps a list of world points, makes their box and pick vertices, and draws them as GL points or
 * as spheres. The setters replace m_Points and invalidate; Prepare then remakes the box and the
 * picks, while Draw fills the GL buffers or the display list. Both stages go by m_bGeometryValid,
 * which Draw sets once its own part is done, so after a change Prepare has to run before Draw.
 * Loading from a record or from JSON ends in ReplacePoints, which also tells the selectable
 * registry.
 */
#include "view/drawables/points/CPointCloudDrawable.h"

#include "core/items/ISelectableRegistry.h"
#include "core/preferences/CPreferences.h"
#include "foundation/pack/CByteArrayReadStream.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/streamlines/SphereGlyphs.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QDataStream>
#include <QJsonArray>
#include <QOpenGLFunctions_2_0>

#include <cmath>

namespace
{
const QString kXyzList = QStringLiteral("xyzList");

CSurfaceShaderProgram *SurfaceProgram()
{
    return FindSurfaceProgram(ShaderId::Surface);
}

// Zero and negative sizes fall back to the preference: 3 gives 3, while 0 and -1 both give the
// preference's size.
double PointSizeOf(double size)
{
    return size > 0.0 ? size : double(CPreferences::Instance().Cached.PointSize);
}
} // namespace

CPointCloudDrawable::CPointCloudDrawable(const QVector<DVector3D> &points, qint64 simulationId, qint64 viewId,
                                         qint64 itemId)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId), m_pModel(std::make_unique<CSurfaceRawModel>()),
      m_Points(points)
{
    InvalidateAll();
}

CPointCloudDrawable::~CPointCloudDrawable() = default;

// The loop stops at the shorter of the two lists, so points without a mask entry are dropped:
// three points with the mask {1, 0} leave only the first.
void CPointCloudDrawable::SetMaskedPoints(const QVector<DVector3D> &points, const QVector<quint8> &mask)
{
    QVector<DVector3D> kept;
    for (int i = 0; i < points.size() && i < mask.size(); ++i) {
        if (mask[i] != 0)
            kept << points[i];
    }
    m_Points = kept;
    InvalidateAll();
}

// The assignment is skipped when both lists already share their data, but the geometry is
// invalidated in either case.
void CPointCloudDrawable::SetPoints(const QVector<DVector3D> &points)
{
    if (!m_Points.isSharedWith(points))
        m_Points = points;
    InvalidateAll();
}

bool CPointCloudDrawable::NeedsPrepare() const
{
    // Spheres are drawn from the points each time, without the vertex array.
    return (!m_bSpheres && m_pModel->NeedsVertexArray()) || !m_bGeometryValid;
}

void CPointCloudDrawable::Prepare()
{
    // A missing vertex array invalidates everything, so that the box and picks are remade here and
    // the buffers are filled again in Draw.
    if (!m_bSpheres && m_pModel->NeedsVertexArray())
        InvalidateAll();
    if (!m_bGeometryValid)
        BuildGeometry();
}

void CPointCloudDrawable::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    // One zero per point, since the flags are uploaded as a vertex attribute beside the positions
    // and must match them in number.
    m_OutlineFlags.fill(0.0f, m_Points.size());
    for (const DVector3D &point : qAsConst(m_Points))
        ExtendBoundingBox(point);
    FinishBuildBounds(transform);
    ResetPickAssembly();
    // The pick id carries the index into m_Points, which ties a picked vertex to its point.
    for (int i = 0; i < m_Points.size(); ++i)
        AddPickVertex(m_Points[i], IVector3D::Set(i, 0, 0), 0, transform, false);
}

void CPointCloudDrawable::ApplyDrawUniforms()
{
    CSurfaceShaderProgram *program = SurfaceProgram();
    auto *gl = CurrentGl();
    if (!program || !gl)
        return;
    using U = CSurfaceShaderProgram;
    const bool selected = HasSelectedPart(false);
    const bool highlighted = HasHighlightedPart(false);
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    // A selected or highlighted cloud turns opaque unless m_bKeepAlpha is set: with an alpha of
    // 0.3 it is drawn at 1.0 when selected, and at 0.3 when the flag is on.
    program->SetFloat(U::AlphaValue, m_bKeepAlpha || !(selected || highlighted) ? float(m_dAlphaValue) : 1.0f);
    gl->glPointSize(float(PointSizeOf(m_dPointSize) * CPreferences::Instance().RenderScale()));
    DisableColormapUniform(program);
    DisableThresholdUniform(program);
    // The points are already in world coordinates, so the model matrix is the identity and the
    // view's normal matrix serves unchanged.
    program->SetModelMatrix(QMatrix4x4());
    program->SetNormalMatrix(program->GetViewNormalMatrix());
}

void CPointCloudDrawable::Draw(bool)
{
    CSurfaceShaderProgram *program = SurfaceProgram();
    auto *gl = CurrentGl();
    if (!program || !gl || !program->bind())
        return;
    ApplyDrawUniforms();
    program->SetConstColor(m_WireframeColor);
    if (m_bSpheres) {
        SetEnableLight(program, 2);
        DisableColormapUniform(program);
        // Dividing by the horizontal projection scale cancels zooming: at a scale of 2 the radius
        // is 0.0075, at 0.5 it is 0.03, and both project to 0.015 times m_dSphereScale. A scale of
        // almost zero is replaced by a factor of 1 to avoid the division.
        const double p00 = std::fabs(double(program->GetProjectionMatrix()(0, 0)));
        const double radius = 0.015 * m_dSphereScale * (p00 > 1e-12 ? 1.0 / p00 : 1.0);
        DrawSpheres(m_Points, nullptr, radius, true);
        // Nothing was uploaded or compiled for the spheres; the second flag records this, so that
        // a later switch to points does not take the geometry as ready.
        m_bGeometryValid = true;
        m_bValidAsSpheres = true;
        return;
    }
    if (m_bValidAsSpheres) {
        m_bValidAsSpheres = false;
        m_bGeometryValid = false;
    }
    program->SetFloat(CSurfaceShaderProgram::EnableLight, 0.0f);
    // Set again after the virtual ApplyDrawUniforms, so a positive size of the drawable's own
    // holds whatever an override has set.
    if (m_dPointSize > 0.0)
        gl->glPointSize(float(CPreferences::Instance().RenderScale() * m_dPointSize));
    if (!CPreferences::Instance().Cached.UseDisplayLists) {
        // A newly created vertex array holds no buffers yet, so the points have to be uploaded
        // again.
        if (m_pModel->CreateVertexArray())
            m_bGeometryValid = false;
        if (!m_bGeometryValid) {
            // An empty list only clears this flag; the old buffers may stay, because the draw
            // below is skipped.
            m_pModel->m_bHasData = !m_Points.isEmpty();
            if (!m_Points.isEmpty()) {
                // The stride of 24 bytes is three doubles of 8 bytes, the layout of one DVector3D,
                // so the list is uploaded as it lies in memory.
                m_pModel->SetAttributeBuffer(ShaderAttribute::Position, 3, 24, m_Points.size(), m_Points.constData(),
                                             GL_DOUBLE, GL_STATIC_DRAW);
                if (!m_OutlineFlags.isEmpty())
                    m_pModel->SetAttributeBuffer(ShaderAttribute::IsOutline, 1, 4, m_OutlineFlags.size(),
                                                 m_OutlineFlags.constData(), GL_FLOAT, GL_STATIC_DRAW);
                m_pModel->m_nVertexCount = m_Points.size();
            }
            m_bGeometryValid = true;
        }
        if (m_pModel->m_bHasData) {
            m_pModel->Bind();
            m_pModel->DrawArrays(GL_POINTS);
            m_pModel->Release();
        }
        return;
    }
    if (!m_bGeometryValid) {
        ++m_nChangeCounter;
        ReleaseDisplayLists();
        if (!m_Points.isEmpty()) {
            m_DisplayLists[NodesList] = qint32(gl->glGenLists(1));
            gl->glNewList(GLuint(m_DisplayLists[NodesList]), GL_COMPILE);
            // Compiled into the list ahead of the points, so each call of the list sets the flag
            // to 0 and no value left by another drawable is used.
            gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
            gl->glBegin(GL_POINTS);
            for (const DVector3D &point : qAsConst(m_Points))
                EmitVertex(point);
            gl->glEnd();
            gl->glEndList();
        }
        m_bGeometryValid = true;
    }
    // The entry is -1 when there is no list to call, as for a cloud without points.
    if (m_DisplayLists[NodesList] != -1)
        gl->glCallList(GLuint(m_DisplayLists[NodesList]));
}

void CPointCloudDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    ExtendByMappedPoints(minimum, maximum, matrix * GetModelTransform().matrix.ToQMatrix4x4(), m_Points);
}

void CPointCloudDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index,
                                       QString &variable, double &value, QString &valueText) const
{
    DescribeWorldPick(primitive, position, index, variable, value, valueText);
}

QByteArray CPointCloudDrawable::SaveDisplaySettings() const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // The base record is written as a length-prefixed byte array, so the loader can split it off
    // without knowing its layout. Each point then takes 24 bytes: two points add 4 + 48 bytes.
    out << CDrawable::SaveDisplaySettings() << quint32(m_Points.size());
    for (const DVector3D &point : m_Points)
        out << point.x << point.y << point.z;
    return bytes;
}

// The registry is told only if the drawable has a selectable; the invalidation makes the next
// Prepare and Draw work from the new list.
void CPointCloudDrawable::ReplacePoints(const QVector<DVector3D> &points)
{
    m_Points = points;
    if (m_pSelectable)
        ISelectableRegistry::Instance()->UpdateSelectable(m_pSelectable);
    InvalidateAll();
}

bool CPointCloudDrawable::LoadDisplaySettings(const QByteArray &record, double version)
{
    CByteArrayReadStream inReader(record);
    QDataStream &in = inReader.Stream();
    QByteArray base;
    quint32 count = 0;
    in >> base >> count;
    if (in.status() != QDataStream::Ok)
        return false;
    // The count is checked against the bytes left before the list is allocated, so a damaged count
    // cannot ask for huge memory: with 60 bytes left, 60 / 24 gives 2 and a count of 3 is refused.
    const qint64 left = in.device()->bytesAvailable();
    if (qint64(count) > left / 24)
        return false;
    QVector<DVector3D> points(static_cast<int>(count));
    for (DVector3D &point : points)
        in >> point.x >> point.y >> point.z;
    // The base settings are applied only after all points have been read, and the points are
    // replaced only after the base has accepted its part.
    if (in.status() != QDataStream::Ok || !CDrawable::LoadDisplaySettings(base, version))
        return false;
    ReplacePoints(points);
    return true;
}

QJsonObject CPointCloudDrawable::DisplaySettingsToJson() const
{
    QJsonObject object = CDrawable::DisplaySettingsToJson();
    QJsonArray list;
    for (const DVector3D &point : m_Points)
        list.append(QJsonArray{point.x, point.y, point.z});
    object.insert(kXyzList, list);
    return object;
}

bool CPointCloudDrawable::DisplaySettingsFromJson(const QJsonObject &object, double version)
{
    if (!CDrawable::DisplaySettingsFromJson(object, version))
        return false;
    QVector<DVector3D> points;
    // A missing list reads as an empty array and leaves the cloud without points. An entry with
    // fewer than three numbers becomes a default point instead of being skipped, so later points
    // keep their indices.
    for (const QJsonValue &entry : object.value(kXyzList).toArray()) {
        const QJsonArray xyz = entry.toArray();
        points << (xyz.size() >= 3 ? DVector3D{xyz[0].toDouble(), xyz[1].toDouble(), xyz[2].toDouble()}
                                   : DVector3D{});
    }
    ReplacePoints(points);
    return true;
}
