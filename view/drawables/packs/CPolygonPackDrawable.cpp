/*
 * Flattens a list of polygons into one mesh, feeds the same vertices to the pick primitives, and
 * draws the mesh in constant colours. Prepare comes first: it drops stale data when the simulation
 * time changes and refills m_Mesh; Draw then uploads that mesh if m_bGeometryValid is still false,
 * and renders it. BuildGeometry also fills m_VertexPolygons, the map from mesh vertex to polygon
 * that leads from a picked node to its label.
 */
#include "view/drawables/packs/CPolygonPackDrawable.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "view/drawables/DrawableGl.h"
#include "view/drawables/DrawableUniforms.h"
#include "view/drawables/WorldDrawableHelpers.h"
#include "view/drawables/pick/CGLLine.h"
#include "view/drawables/pick/CGLPoint.h"
#include "view/drawables/pick/CGLTriangle.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

#include <algorithm>
#include <cmath>

namespace
{
// The first three vertices alone set the direction, and their winding sets its sign: (0,0,0),
// (1,0,0), (1,1,0) gives (0,0,1).
DVector3D PolygonNormal(const QVector<DVector3D> &polygon)
{
    if (polygon.size() < 3)
        return DVector3D::Set(0.0, 0.0, 1.0);
    return (polygon[1] - polygon[0]).Cross(polygon[2] - polygon[0]).Normalized();
}
} // namespace

CPolygonPackDrawable::CPolygonPackDrawable(const QVector<QVector<DVector3D>> &polygons,
                                           const QVector<QVector<qint64>> &triangles, const QStringList &labels,
                                           qint64 simulationId, qint64 viewId, qint64 itemId)
    : CFlatMeshDrawable(simulationId, viewId, itemId, GL_DYNAMIC_DRAW), m_Polygons(polygons),
      m_TriangleLists(triangles), m_Labels(labels)
{
}

CPolygonPackDrawable::~CPolygonPackDrawable() = default;

// Tests the same conditions that Prepare acts on; a condition added to only one of the two leaves
// a rebuild unrequested or undone.
bool CPolygonPackDrawable::NeedsPrepare() const
{
    const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    return TimeCodeDiffers(time) || !m_bGeometryValid ||
           (!CPreferences::Instance().Cached.UseDisplayLists && m_pModel->NeedsVertexArray());
}

void CPolygonPackDrawable::Prepare()
{
    const double time = CSimulationManager::Instance()->GetSimulationTime(m_nViewId, m_nSimulationId, false);
    if (TimeCodeDiffers(time)) {
        InvalidateAll();
        m_dTimeCode = time;
    }
    if (!CPreferences::Instance().Cached.UseDisplayLists && m_pModel->NeedsVertexArray())
        InvalidateAll();
    // The flag is not set here, because Draw reads it again to decide whether the rebuilt mesh
    // still has to be uploaded.
    if (!m_bGeometryValid)
        BuildGeometry();
}

void CPolygonPackDrawable::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    m_Mesh.Clear();
    m_VertexPolygons.clear();
    quint32 offset = 0;
    for (int p = 0; p < m_Polygons.size(); ++p) {
        const QVector<DVector3D> &polygon = m_Polygons[p];
        const int count = polygon.size();
        // The modulo closes the outline: after a polygon of 4 vertices, one of 3 starts at offset
        // 4 and its last edge runs from 6 back to 4.
        for (int j = 0; j < count; ++j)
            m_Mesh.lines << offset + quint32(j) << offset + quint32((j + 1) % count);
        if (p < m_TriangleLists.size()) {
            const QVector<qint64> &list = m_TriangleLists[p];
            // An incomplete triple at the end of the list is ignored.
            for (int t = 0; t + 2 < list.size(); t += 3) {
                // Entries are checked while still signed and local; after the cast and offset a
                // bad one could land on another polygon's vertex or past the mesh.
                const bool inside = std::all_of(list.begin() + t, list.begin() + t + 3,
                                                [count](qint64 entry) { return entry >= 0 && entry < count; });
                if (!inside)
                    continue;
                for (int j = 0; j < 3; ++j)
                    m_Mesh.triangles << offset + quint32(list[t + j]);
            }
        }
        const DVector3D normal = PolygonNormal(polygon);
        for (const DVector3D &vertex : polygon) {
            // Polygons share no mesh vertices, even at equal positions, so each vertex has one
            // normal and one owner in m_VertexPolygons.
            m_Mesh.positions << vertex;
            m_Mesh.normals << normal;
            m_VertexPolygons << p;
            ExtendBoundingBox(vertex);
        }
        offset += quint32(count);
    }
    m_Mesh.outlineFlags.fill(0.0f, m_Mesh.positions.size());
    FinishBuildBounds(transform);
    ResetPickAssembly();
    // Nodes carry their vertex number as index, whereas the lines and triangles below carry the
    // polygon number; PickedPolygon depends on this difference.
    for (int v = 0; v < m_Mesh.positions.size(); ++v)
        AddPickVertex(m_Mesh.positions[v], IVector3D::Set(v, 0, 0), GL_POINTS, transform, false);
    ResetPickAssembly();
    for (quint32 v : qAsConst(m_Mesh.lines))
        AddPickVertex(m_Mesh.positions[int(v)], IVector3D::Set(m_VertexPolygons[int(v)], 0, 0), GL_LINES, transform,
                      false);
    if (GetDrawShaded()) {
        ResetPickAssembly();
        for (quint32 v : qAsConst(m_Mesh.triangles))
            AddPickVertex(m_Mesh.positions[int(v)], IVector3D::Set(m_VertexPolygons[int(v)], 0, 0), GL_TRIANGLES,
                          transform, false);
    }
}

void CPolygonPackDrawable::ApplyDrawUniforms(CShaderProgram *program)
{
    const bool selected = HasSelectedPart(false);
    const bool highlighted = HasHighlightedPart(false);
    SetSelectedUniform(program, selected);
    SetHighlightedUniform(program, highlighted);
    // A selected or highlighted pack is drawn opaque, whatever its own alpha value.
    if (auto *surface = AsSurfaceProgram(program))
        surface->SetFloat(CSurfaceShaderProgram::AlphaValue, selected || highlighted ? 1.0f : float(m_dAlphaValue));
    if (auto *gl = CurrentGl())
        gl->glPointSize(float(double(CPreferences::Instance().Cached.PointSize) *
                              CPreferences::Instance().RenderScale()));
    // A program keeps its uniform values between draws, so colormap and threshold are switched off
    // explicitly rather than assumed to be off.
    DisableColormapUniform(program);
    DisableThresholdUniform(program);
    SetModelMatrixUniform(program, m_ModelMatrix);
    SetNormalMatrixUniform(program, DrawableNormalMatrix(program, m_ModelMatrix), false);
}

void CPolygonPackDrawable::Draw(bool overlay)
{
    CShaderProgram *program = CShaderManager::Instance()->FindProgram(GetShaderProgramId());
    // The context is tested before bind(), which needs a current one.
    if (!program || !QOpenGLContext::currentContext() || !program->bind())
        return;
    ApplyDrawUniforms(program);
    m_pModel->CreateVertexArray();
    if (!m_bGeometryValid)
        UploadGeometry();
    if (!m_pModel->m_bHasData)
        return;
    DrawFlatModel(program, SFlatPasses::Of(*this, overlay));
}

void CPolygonPackDrawable::AccumulateBounds(DVector3D &minimum, DVector3D &maximum, const QMatrix4x4 &matrix) const
{
    // The model transform is applied to the points first, then the caller's matrix. The positions
    // come from m_Mesh, so they are those of the last BuildGeometry.
    ExtendByMappedPoints(minimum, maximum, matrix * GetModelTransform().matrix.ToQMatrix4x4(), m_Mesh.positions);
}

qint64 CPolygonPackDrawable::PickedPolygon(const CGLItem *primitive) const
{
    if (const auto *point = dynamic_cast<const CGLPoint *>(primitive)) {
        const qint64 vertex = point->m_Index.i;
        return vertex >= 0 && vertex < m_VertexPolygons.size() ? m_VertexPolygons[int(vertex)] : -1;
    }
    if (const auto *line = dynamic_cast<const CGLLine *>(primitive))
        return line->m_Indices[0].i;
    // The first corner is enough, since all corners of a triangle belong to the same polygon. A
    // null primitive fails every cast and ends in -1.
    if (const auto *triangle = dynamic_cast<const CGLTriangle *>(primitive))
        return triangle->m_Indices[0].i;
    return -1;
}

void CPolygonPackDrawable::DescribePick(const CGLItem *primitive, DVector3D &position, IVector3D &, QString &variable,
                                        double &value, QString &valueText) const
{
    position = PickedPosition(primitive, position);
    const qint64 polygon = PickedPolygon(primitive);
    // There may be fewer labels than polygons; a polygon without one, or no polygon at all, yields
    // an empty text.
    valueText = polygon >= 0 && polygon < m_Labels.size() ? m_Labels[int(polygon)] : QString();
    variable.clear();
    value = 0.0;
}
