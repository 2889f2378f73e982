/*
 * Builds meshes from grids of points that a derived shape computes, and draws them through display
 * lists or raw models, as the preference says. Prepare does the processor side: when the time
 * changed or the geometry is invalid, it fills the parts' meshes, the bounding box and the pick
 * data. Draw does the graphics side: while m_bGeometryValid is still false it compiles the lists
 * or uploads the buffers from those meshes, then sets the flag. After an invalidation Prepare must
 * therefore run before Draw, or Draw turns stale meshes into lists.
 */
#include "view/drawables/shapes/CPhantomDrawable.h"

#include "core/items/CItem.h"
#include "core/preferences/CPreferences.h"
#include "core/preferences/PreferenceKeys.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/surface/SurfaceIndexLists.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

#include <algorithm>
#include <cmath>
#include <limits>

namespace
{
bool UseDisplayLists()
{
    return CPreferences::Instance().Cached.UseDisplayLists;
}

CShaderProgram *ProgramOf(const CDrawable &drawable)
{
    return CShaderManager::Instance()->FindProgram(drawable.GetShaderProgramId());
}

bool IsZero(const DVector3D &v)
{
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

// The normal at row r, column c of an M x N grid: the two triangle normals of
// the quad at or before the point, each standing in for the other when zero.
DVector3D GridNormal(const QVector<DVector3D> &p, qint64 m, qint64 n, qint64 r, qint64 c)
{
    // Points of the last row or column have no quad after them and use the one before: with m = 5,
    // r = 4 gives r0 = 3 and r1 = 4. Both m and n must be at least 2, else r0 or c0 becomes -1;
    // BuildPart checks that before it calls.
    const qint64 r0 = std::min(r, m - 2);
    const qint64 c0 = std::min(c, n - 2);
    const qint64 r1 = r0 + 1;
    const qint64 c1 = c0 + 1;
    const auto at = [&](qint64 row, qint64 column) { return p.at(int(row * n + column)); };
    // n1 is taken at corner (r0, c0) and n2 at the opposite corner (r1, c1). There both edges run
    // backwards and the two signs cancel: with rows along x and columns along y, n1 is x cross y =
    // +z and n2 is -x cross -y = +z, so the normals of a flat quad add up.
    DVector3D n1 = (at(r1, c0) - at(r0, c0)).Normalized().Cross((at(r0, c1) - at(r0, c0)).Normalized());
    DVector3D n2 = (at(r0, c1) - at(r1, c1)).Normalized().Cross((at(r1, c0) - at(r1, c1)).Normalized());
    if (IsZero(n1))
        n1 = n2;
    if (IsZero(n2))
        n2 = n1;
    return (n1 + n2).Normalized();
}

// One begin/end per batch of at most 2^31 - 1 vertices.
template <typename Emit>
void EmitBatches(QOpenGLFunctions_2_0 *gl, GLenum mode, qint64 count, qint64 batch, Emit vertex)
{
    for (qint64 start = 0; start < count; start += batch) {
        gl->glBegin(mode);
        for (qint64 i = start; i < std::min(count, start + batch); ++i)
            vertex(i);
        gl->glEnd();
    }
}

constexpr qint64 kBatch = std::numeric_limits<qint32>::max();
} // namespace

qint64 PhantomDetail()
{
    return CPreferences::Instance().Get(PreferenceKey::PhantomDetail);
}

CPhantomDrawable::CPhantomDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, qint64 partCount)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId)
{
    SetPartCount(partCount);
    m_nDisplayType = 0;
    SetDisplayType(1);
    InvalidateAll();
}

CPhantomDrawable::~CPhantomDrawable() = default;

void CPhantomDrawable::SetPartCount(qint64 count)
{
    m_nPartCount = std::max<qint64>(count, 0);
    m_Parts.resize(size_t(m_nPartCount));
    // Parts that survive the resize keep their model and mesh, and shrinking destroys the surplus
    // models. After this loop no part has a null model, which the rest of the class relies on when
    // it dereferences without a check.
    for (SPart &part : m_Parts) {
        if (!part.model)
            part.model = std::make_unique<CSurfaceRawModel>();
    }
    InvalidateAll();
}

QPair<qint32, qint32> CPhantomDrawable::GetGridSize(qint64 part) const
{
    return qMakePair(qint32(GetPointsPerRing(part)), qint32(GetRingCount(part)));
}

void CPhantomDrawable::GetPartPoint(DVector3D &point, qint64 m, qint64 n, qint64 part) const
{
    // BuildGeometry reuses one point across its loops, so the reset keeps a shape that writes
    // nothing from repeating the previous point.
    point = DVector3D();
    ComputePartPoint(point, m, n, part);
}

GLenum CPhantomDrawable::GetLinePrimitive() const
{
    return GL_LINE_STRIP;
}

STransformMatrix CPhantomDrawable::GetModelTransform() const
{
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const CItem *item = simulation ? simulation->FindItem(m_nItemId, -1) : nullptr;
    return item ? STransformMatrix::FromMatrix(item->GetTransform()) : STransformMatrix();
}

void CPhantomDrawable::ClearParts()
{
    for (SPart &part : m_Parts)
        part.mesh.Clear();
}

double CPhantomDrawable::CurrentTime() const
{
    return CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
}

bool CPhantomDrawable::TimeCodeDiffers() const
{
    const double time = CurrentTime();
    // A NaN on either side counts as a change, so while the time is NaN each Prepare invalidates
    // again.
    return std::isnan(time) || std::isnan(m_dTimeCode) || time != m_dTimeCode;
}

bool CPhantomDrawable::AnyModelNeedsVertexArray() const
{
    return std::any_of(m_Parts.begin(), m_Parts.end(),
                       [](const SPart &part) { return part.model->NeedsVertexArray(); });
}

bool CPhantomDrawable::NeedsPrepare() const
{
    // Drawing by display lists does not touch the raw models, so a missing vertex array matters
    // only when the models are drawn. Prepare tests the same conditions; the two must stay in
    // step, or a drawable reports work that Prepare then skips.
    if (!UseDisplayLists() && AnyModelNeedsVertexArray())
        return true;
    return TimeCodeDiffers() || !m_bGeometryValid;
}

void CPhantomDrawable::Prepare()
{
    if (TimeCodeDiffers() || (!UseDisplayLists() && AnyModelNeedsVertexArray())) {
        InvalidateAll();
        m_dTimeCode = CurrentTime();
    }
    // The build leaves the flag false: DrawDisplayLists or DrawRawModels sets it once the new
    // meshes have reached the graphics side. A second Prepare before that draw builds again.
    if (!m_bGeometryValid)
        BuildGeometry();
}

void CPhantomDrawable::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    // The first pass only grows the bounding box, which has to cover the whole body before
    // BuildPart adds the first pick vertex. It also takes interior points when outlines will show
    // just the border.
    for (qint64 part = 0; part < m_nPartCount; ++part) {
        if (!HasPart(part))
            continue;
        const qint64 m = GetPointsPerRing(part);
        const qint64 n = GetRingCount(part);
        DVector3D point;
        for (qint64 i = 1; i <= m; ++i) {
            for (qint64 j = 1; j <= n; ++j) {
                GetPartPoint(point, i, j, part);
                ExtendBoundingBox(point);
            }
        }
    }
    FinishBuildBounds(transform);
    // Absent parts are passed on too, because BuildPart empties their mesh; otherwise a part that
    // HasPart no longer reports would stay in the display lists.
    for (qint64 part = 0; part < m_nPartCount; ++part)
        BuildPart(m_Parts[size_t(part)], part, transform);
}

void CPhantomDrawable::BuildPart(SPart &part, qint64 index, const STransformMatrix &transform)
{
    SFlatMesh &mesh = part.mesh;
    mesh.Clear();
    if (!HasPart(index))
        return;
    const qint64 m = GetPointsPerRing(index);
    const qint64 n = GetRingCount(index);
    if (m < 1 || n < 1)
        return;
    const bool outlines = GetDrawOutlines();
    mesh.positions.resize(int(m * n));
    mesh.outlineFlags.resize(int(m * n));
    for (qint64 i = 1; i <= m; ++i) {
        for (qint64 j = 1; j <= n; ++j) {
            const bool border = i == 1 || i == m || j == 1 || j == n;
            // On a grid of m = 4 by n = 3, point (2, 3) lands at 1 * 3 + 2 = 5 and is border since
            // j == n; the only interior points are (2, 2) and (3, 2), at 4 and 7.
            const int at = int((i - 1) * n + (j - 1));
            mesh.outlineFlags[at] = border ? 1.0f : 0.0f;
            if (outlines && !border)
                continue;
            GetPartPoint(mesh.positions[at], i, j, index);
        }
    }
    mesh.normals.fill(DVector3D::Set(0, 0, 1), int(m * n));
    // A grid one point wide has no quad to take a normal from and keeps (0, 0, 1), the value the
    // point and line lists also use.
    if (GetDrawShaded() && m > 1 && n > 1) {
        for (qint64 r = 0; r < m; ++r)
            for (qint64 c = 0; c < n; ++c)
                mesh.normals[int(r * n + c)] = GridNormal(mesh.positions, m, n, r, c);
    }
    BuildSurfaceTriangles(m, n, mesh.triangles);
    BuildSurfaceWireframeStrip(m, n, mesh.lines);
    BuildSurfaceOutlineLoop(m, n, mesh.outline);

    const IVector3D ids = IVector3D::Set(1, 1, 1);
    ResetPickAssembly();
    if (outlines) {
        for (int k = mesh.outline.size() - 1; k >= 0; --k)
            AddPickVertex(mesh.positions.at(int(mesh.outline.at(k))), ids, GL_POINTS, transform, false);
    } else {
        for (const DVector3D &p : qAsConst(mesh.positions))
            AddPickVertex(p, ids, GL_POINTS, transform, false);
    }
    // The pick lines follow the display mode: the outline loop when outlines are drawn, else the
    // wireframe strip. The reset before each kind starts a new primitive, so a strip does not join
    // on to vertices of the kind before.
    if (GetDrawWireframe() || outlines) {
        ResetPickAssembly();
        for (quint32 k : outlines ? mesh.outline : mesh.lines)
            AddPickVertex(mesh.positions.at(int(k)), ids, GL_LINE_STRIP, transform, false);
    }
    if (GetDrawShaded()) {
        ResetPickAssembly();
        for (quint32 k : qAsConst(mesh.triangles))
            AddPickVertex(mesh.positions.at(int(k)), ids, GL_TRIANGLES, transform, false);
    }
}

void CPhantomDrawable::UploadBuffers()
{
    for (SPart &part : m_Parts)
        UploadFlatMesh(*part.model, part.mesh, GL_STATIC_DRAW);
}

void CPhantomDrawable::CompileNodesList()
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!gl || !ProgramOf(*this))
        return;
    m_DisplayLists[NodesList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[NodesList]), GL_COMPILE);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    for (const SPart &part : m_Parts) {
        const QVector<DVector3D> &p = part.mesh.positions;
        EmitBatches(gl, GL_POINTS, p.size(), kBatch, [&](qint64 i) { EmitVertex(p.at(int(i))); });
    }
    gl->glEndList();
}

void CPhantomDrawable::CompileOutlineList()
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!gl || !ProgramOf(*this) || !GetDrawOutlines())
        return;
    m_DisplayLists[OutlineList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[OutlineList]), GL_COMPILE);
    gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 1.0f);
    for (const SPart &part : m_Parts) {
        const SFlatMesh &mesh = part.mesh;
        EmitBatches(gl, GL_LINE_STRIP, mesh.outline.size(), kBatch,
                    [&](qint64 i) { EmitVertex(mesh.positions.at(int(mesh.outline.at(int(i))))); });
    }
    gl->glEndList();
}

void CPhantomDrawable::CompileWireframeList()
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    // Shaded mode needs this list too, since an overlay draws the wireframe on top of the faces.
    if (!gl || !ProgramOf(*this) || !(GetDrawWireframe() || GetDrawShaded()))
        return;
    m_DisplayLists[WireframeList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[WireframeList]), GL_COMPILE);
    gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    for (const SPart &part : m_Parts) {
        const SFlatMesh &mesh = part.mesh;
        EmitBatches(gl, GL_LINE_STRIP, mesh.lines.size(), kBatch, [&](qint64 i) {
            const int k = int(mesh.lines.at(int(i)));
            // A vertex takes the attribute values current when it is emitted, so the flag has to
            // be set before EmitVertex. It is set per vertex because the strip passes through both
            // border and interior points.
            gl->glVertexAttrib1f(ShaderAttribute::IsOutline, mesh.outlineFlags.at(k));
            EmitVertex(mesh.positions.at(k));
        });
    }
    gl->glEndList();
}

void CPhantomDrawable::CompileShadedList()
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!gl || !ProgramOf(*this) || !GetDrawShaded())
        return;
    m_DisplayLists[ShadedList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[ShadedList]), GL_COMPILE);
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    for (const SPart &part : m_Parts) {
        const SFlatMesh &mesh = part.mesh;
        // The batch is rounded down to a multiple of 3 so that no triangle is split between two
        // begin/end pairs: 2147483647 % 3 is 1, which gives 2147483646.
        EmitBatches(gl, GL_TRIANGLES, mesh.triangles.size(), kBatch - kBatch % 3, [&](qint64 i) {
            const int k = int(mesh.triangles.at(int(i)));
            const DVector3D &normal = mesh.normals.at(k);
            gl->glVertexAttrib3f(ShaderAttribute::Normal, float(normal.x), float(normal.y), float(normal.z));
            EmitVertex(mesh.positions.at(k));
        });
    }
    gl->glEndList();
}

void CPhantomDrawable::ApplyDrawUniforms(CShaderProgram *program, bool &selected, bool &highlighted)
{
    // Both flags go back to the caller because DrawRawModels has to set them again after each
    // shaded pass. A selected or highlighted body is drawn opaque: an alpha of 0.3 becomes 1.
    selected = HasSelectedPart(true);
    highlighted = HasHighlightedPart(true);
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    if (auto *surface = AsSurfaceProgram(program)) {
        surface->SetFloat(CSurfaceShaderProgram::HighlightOutlineOnly, 0.0f);
        surface->SetFloat(CSurfaceShaderProgram::AlphaValue, selected || highlighted ? 1.0f : float(m_dAlphaValue));
    }
    if (QOpenGLFunctions_2_0 *gl = CurrentGl())
        gl->glPointSize(float(double(CPreferences::Instance().Cached.PointSize) *
                              CPreferences::Instance().RenderScale()));
    DisableColormapUniform(program);
    DisableThresholdUniform(program);
    SetModelMatrixUniform(program, m_ModelMatrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, m_ModelMatrix), false);
}

void CPhantomDrawable::Draw(bool overlay)
{
    CShaderProgram *program = ProgramOf(*this);
    // The program must be bound before its uniforms are set. Leaving here keeps m_bGeometryValid
    // as it is, so a draw without a program or context leaves the compile or upload to the next
    // one.
    if (!program || !CurrentGl() || !program->bind())
        return;
    bool selected = false;
    bool highlighted = false;
    ApplyDrawUniforms(program, selected, highlighted);
    const SFlatPasses passes = SFlatPasses::Of(*this, overlay);
    const bool lists = UseDisplayLists();
    if (lists)
        DrawDisplayLists(program, passes);
    else
        DrawRawModels(program, passes, overlay, selected, highlighted);
    if (BeginPreview(program)) {
        if (lists)
            DrawDisplayLists(program, passes);
        else
            DrawRawModels(program, passes, overlay, selected, highlighted);
        EndPreview(program);
    }
}

void CPhantomDrawable::DrawDisplayLists(CShaderProgram *program, const SFlatPasses &passes)
{
    // The old lists are released first, because each compile function overwrites its id with a new
    // one. The outline, wireframe and shaded functions skip their list when the display mode does
    // not need it, so a mode that is off at this point has no list until the geometry is
    // invalidated again.
    if (!m_bGeometryValid) {
        ++m_nChangeCounter;
        ReleaseDisplayLists();
        CompileNodesList();
        CompileOutlineList();
        CompileWireframeList();
        CompileShadedList();
        m_bGeometryValid = true;
    }
    if (passes.nodes) {
        SetLineUniforms(program, m_WireframeColor);
        CallDisplayList(CurrentGl(), m_DisplayLists[NodesList]);
    }
    if (passes.lines) {
        SetLineUniforms(program, m_WireframeColor);
        CallDisplayList(CurrentGl(), m_DisplayLists[GetDrawOutlines() ? OutlineList : WireframeList]);
    }
    if (passes.faces) {
        SetShadedUniforms(program, m_dAlphaValue, m_ShadeColor);
        CallDisplayList(CurrentGl(), m_DisplayLists[ShadedList]);
    }
}

void CPhantomDrawable::DrawRawModels(CShaderProgram *program, const SFlatPasses &passes, bool overlay,
                                     bool selected, bool highlighted)
{
    for (SPart &part : m_Parts)
        part.model->CreateVertexArray();
    if (!m_bGeometryValid) {
        ++m_nChangeCounter;
        UploadBuffers();
        m_bGeometryValid = true;
    }
    const bool outlines = GetDrawOutlines();
    for (qint64 index = 0; index < m_nPartCount; ++index) {
        CSurfaceRawModel &model = *m_Parts[size_t(index)].model;
        if (!HasPart(index) || !model.m_bHasData)
            continue;
        model.Bind();
        if (passes.nodes) {
            SetLineUniforms(program, m_WireframeColor);
            model.DrawPoints(outlines ? CSurfaceRawModel::kOutlineSlot : CSurfaceRawModel::kWireframeSlot);
        }
        if (outlines && model.m_nOutlineCount > 0) {
            SetLineUniforms(program, m_WireframeColor);
            model.DrawOutline(GetLinePrimitive());
        }
        if (((overlay && GetDrawShaded()) || GetDrawWireframe()) && model.m_nWireframeCount > 0) {
            SetLineUniforms(program, m_WireframeColor);
            model.DrawWireframe(GetLinePrimitive());
        }
        if (passes.faces && model.m_nTriangleCount > 0) {
            SetShadedUniforms(program, m_dAlphaValue, m_ShadeColor);
            model.DrawTriangles();
            // Puts back the values from ApplyDrawUniforms, so the next part's nodes and lines do
            // not inherit what the shaded pass set.
            SetHighlightedUniform(program, highlighted);
            SetSelectedUniform(program, selected);
            if (auto *surface = AsSurfaceProgram(program))
                surface->SetFloat(CSurfaceShaderProgram::AlphaValue,
                                  selected || highlighted ? 1.0f : float(m_dAlphaValue));
        }
        model.Release();
    }
}

void CPhantomDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    const QMatrix4x4 m = matrix * m_ModelMatrix;
    const bool outlines = GetDrawOutlines();
    // The points are reached through the index lists and not by walking positions, because in
    // outline mode the interior slots were not computed and would distort the bounds. Points
    // listed twice do no harm to a minimum or maximum. The bounds passed in are extended, not
    // reset.
    for (const SPart &part : m_Parts) {
        for (quint32 k : outlines ? part.mesh.outline : part.mesh.lines)
            ExtendByMappedPoint(minimum, maximum, m, part.mesh.positions.at(int(k)));
    }
}

void CPhantomDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &index,
                                    QString &variable, double &value, QString &valueText) const
{
    DescribeWorldPick(primitive, position, index, variable, value, valueText);
}
