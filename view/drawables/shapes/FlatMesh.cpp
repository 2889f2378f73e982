/*
 * Turns the staging arrays of an SFlatMesh into GPU buffers or into display lists, and works out
 * which passes a draw shows. The two output paths read the same arrays but do not depend on each
 * other. The three list compilers share BeginList, which opens a list and sets its starting
 * attributes; each then emits its primitives and closes the list itself.
 */
#include "view/drawables/shapes/FlatMesh.h"

#include "view/drawables/CDrawable.h"
#include "view/drawables/DrawableGl.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

namespace
{
// Starts a list with the shared generic attributes; null without a context.
QOpenGLFunctions_2_0 *BeginList(const SFlatMesh &mesh, qint32 &id)
{
    // Set before the checks, so that a caller can hand back id as it is after an early return.
    id = -1;
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    // No list has been opened at this point, so callers that get null return without calling
    // glEndList.
    if (!gl || mesh.positions.isEmpty())
        return nullptr;
    id = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(id), GL_COMPILE);
    // Recorded into the list, so each replay starts from these values whatever was drawn before.
    gl->glVertexAttrib1f(ShaderAttribute::IsOutline, 0.0f);
    gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    return gl;
}
} // namespace

void SFlatMesh::Clear()
{
    positions.clear();
    normals.clear();
    outlineFlags.clear();
    lines.clear();
    triangles.clear();
    outline.clear();
}

SFlatPasses SFlatPasses::Of(const CDrawable &drawable, bool overlay)
{
    SFlatPasses passes;
    passes.nodes = drawable.GetDrawNodes() || drawable.GetNodeVisible();
    // With only shading on, the normal pass gives faces and no lines, while the overlay pass gives
    // lines and no faces.
    passes.lines = (overlay && drawable.GetDrawShaded()) || drawable.GetDrawWireframe() || drawable.GetDrawOutlines();
    passes.faces = drawable.GetDrawShaded() && !overlay;
    return passes;
}

void UploadFlatMesh(CSurfaceRawModel &model, const SFlatMesh &mesh, GLenum usage)
{
    // An empty mesh only clears the flag; the buffers and counts of an earlier upload stay as they
    // were.
    model.m_bHasData = !mesh.positions.isEmpty();
    if (!model.m_bHasData)
        return;
    const qint64 count = mesh.positions.size();
    // The stride of 24 bytes is three 8-byte doubles. One count serves all three attributes, so
    // normals and outlineFlags must hold at least as many entries as positions.
    model.SetAttributeBuffer(ShaderAttribute::Position, 3, 24, count, mesh.positions.constData(), GL_DOUBLE, usage);
    model.SetAttributeBuffer(ShaderAttribute::Normal, 3, 24, count, mesh.normals.constData(), GL_DOUBLE, usage);
    model.SetAttributeBuffer(ShaderAttribute::IsOutline, 1, 4, count, mesh.outlineFlags.constData(), GL_FLOAT,
                             usage);
    model.SetIndexBuffer(mesh.lines, CSurfaceRawModel::kWireframeSlot);
    model.m_nWireframeCount = mesh.lines.size();
    model.SetIndexBuffer(mesh.triangles, CSurfaceRawModel::kTriangleSlot);
    model.m_nTriangleCount = mesh.triangles.size();
    model.SetIndexBuffer(mesh.outline, CSurfaceRawModel::kOutlineSlot);
    model.m_nOutlineCount = mesh.outline.size();
    model.m_nVertexCount = count;
}

qint32 CompileFlatNodesList(CDrawable &drawable, const SFlatMesh &mesh)
{
    qint32 id = -1;
    QOpenGLFunctions_2_0 *gl = BeginList(mesh, id);
    if (!gl)
        return id;
    gl->glBegin(GL_POINTS);
    for (const DVector3D &point : mesh.positions)
        drawable.EmitVertex(point);
    gl->glEnd();
    gl->glEndList();
    return id;
}

qint32 CompileFlatLinesList(CDrawable &drawable, const SFlatMesh &mesh)
{
    qint32 id = -1;
    QOpenGLFunctions_2_0 *gl = BeginList(mesh, id);
    if (!gl)
        return id;
    gl->glBegin(GL_LINES);
    for (quint32 index : mesh.lines) {
        if (int(index) < mesh.positions.size())
            drawable.EmitVertex(mesh.positions.at(int(index)));
    }
    gl->glEnd();
    gl->glEndList();
    return id;
}

qint32 CompileFlatFacesList(CDrawable &drawable, const SFlatMesh &mesh)
{
    qint32 id = -1;
    QOpenGLFunctions_2_0 *gl = BeginList(mesh, id);
    if (!gl)
        return id;
    gl->glBegin(GL_TRIANGLES);
    for (quint32 index : mesh.triangles) {
        if (int(index) >= mesh.positions.size())
            continue;
        // The normal has to be current before the vertex is emitted, because a vertex takes the
        // attribute values set at that moment.
        SetVertexAttribute3(gl, ShaderAttribute::Normal, mesh.normals.at(int(index)));
        drawable.EmitVertex(mesh.positions.at(int(index)));
    }
    gl->glEnd();
    gl->glEndList();
    return id;
}
