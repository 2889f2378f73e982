/*
 * Draws many equal spheres by one of two paths: small sets replay a compiled unit mesh under a
 * model matrix per sphere, while large sets, or any set without the surface program, are expanded
 * on the CPU into world-space arrays. Both paths read the same two cached meshes. DrawSpheres
 * clears the shared report, picks the path, and that path then fills the report. Display lists are
 * kept per context share group and forgotten when the group is destroyed.
 */
#include "view/drawables/streamlines/SphereGlyphs.h"

#include "view/drawables/DrawableGl.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/CSurfaceShaderProgram.h"
#include "view/shaders/ShaderIds.h"

#include <QHash>
#include <QOpenGLContext>
#include <QOpenGLFunctions_2_0>

#include <cmath>

namespace
{
// Latitude runs from -90 to 90 degrees along y, longitude around it. Each ring repeats its first
// vertex at the end, so the fine mesh has 17 × 25 = 425 vertices and 16 × 24 × 6 = 2304 indices.
SSphereMesh BuildMesh(int stacks, int slices)
{
    SSphereMesh mesh;
    mesh.stacks = stacks;
    mesh.slices = slices;
    for (int i = 0; i <= stacks; ++i) {
        const double phi = (double(i) / stacks - 0.5) * M_PI;
        for (int j = 0; j <= slices; ++j) {
            const double lambda = j * 2.0 * M_PI / slices;
            const float p[3] = {float(std::cos(phi) * std::cos(lambda)), float(std::sin(phi)),
                                float(std::cos(phi) * std::sin(lambda))};
            mesh.vertices << p[0] << p[1] << p[2] << p[0] << p[1] << p[2];
        }
    }
    // The row stride is slices + 1 because of the repeated vertex: in the coarse mesh v(1, 0) is
    // 13.
    const auto v = [slices](int i, int j) { return quint32(i * (slices + 1) + j); };
    for (int i = 0; i < stacks; ++i) {
        for (int j = 0; j < slices; ++j)
            mesh.indices << v(i, j) << v(i + 1, j) << v(i + 1, j + 1) << v(i, j) << v(i + 1, j + 1) << v(i, j + 1);
    }
    return mesh;
}

// The compiled mesh lists of each share group: lists are shared within one.
struct SSphereLists
{
    GLuint ids[2] = {0, 0};
};
QHash<QOpenGLContextGroup *, SSphereLists> &ListsByGroup()
{
    static QHash<QOpenGLContextGroup *, SSphereLists> lists;
    return lists;
}

// Needs a current context, whose share group is the key. The list is compiled on the first request
// and only looked up afterwards.
GLuint MeshList(QOpenGLFunctions_2_0 *gl, bool fine)
{
    QOpenGLContextGroup *group = QOpenGLContext::currentContext()->shareGroup();
    auto &all = ListsByGroup();
    // Connected once per group, before the lookup below inserts its entry. Without the removal, a
    // later group allocated at the same address would find ids that no longer exist.
    if (!all.contains(group))
        QObject::connect(group, &QObject::destroyed, [group] { ListsByGroup().remove(group); });
    // The reference stays valid down to the assignment because nothing inserts into the hash in
    // between.
    GLuint &id = all[group].ids[fine ? 0 : 1];
    if (id != 0)
        return id;
    const SSphereMesh &mesh = GetSphereMesh(fine);
    id = gl->glGenLists(1);
    gl->glNewList(id, GL_COMPILE);
    gl->glBegin(GL_TRIANGLES);
    for (quint32 index : mesh.indices) {
        const float *vertex = mesh.vertices.constData() + 6 * index;
        // The normal has to precede glVertex3f, which emits the vertex with the attributes current
        // at that moment. The list never sets the value attribute, so the one set before
        // glCallList holds for the whole sphere.
        gl->glVertexAttrib3f(ShaderAttribute::Normal, vertex[3], vertex[4], vertex[5]);
        gl->glVertex3f(vertex[0], vertex[1], vertex[2]);
    }
    gl->glEnd();
    gl->glEndList();
    return id;
}

SSphereDrawReport g_LastDraw;

void DrawListed(QOpenGLFunctions_2_0 *gl, CSurfaceShaderProgram *program, const QVector<DVector3D> &points,
                const float *values, double radius, bool fine)
{
    const GLuint list = MeshList(gl, fine);
    // Each sphere overwrites the program's model matrix, so it is kept here and put back after the
    // loop. A matrix with NaN in its first element is replaced by the identity, which is then also
    // what gets restored.
    QMatrix4x4 saved = program->GetModelMatrix();
    if (std::isnan(saved(0, 0)))
        saved = QMatrix4x4();
    for (int i = 0; i < points.size(); ++i) {
        QMatrix4x4 model = saved;
        // Translation comes before scaling in the product, so a vertex is scaled first and the
        // centre is not: with radius 2 and centre x = 10, the vertex at x = 1 lands at 12.
        model.translate(float(points[i].x), float(points[i].y), float(points[i].z));
        model.scale(float(radius));
        program->SetModelMatrix(model);
        if (values)
            gl->glVertexAttrib1f(ShaderAttribute::Value, values[i]);
        gl->glCallList(list);
        ++g_LastDraw.listCalls;
    }
    program->SetModelMatrix(saved);
}

void DrawBatched(QOpenGLFunctions_2_0 *gl, const QVector<DVector3D> &points, const float *values, double radius,
                 bool fine)
{
    // Static so that the storage is reused from one call to the next; this makes the function
    // unfit for concurrent calls.
    static QVector<float> vertices;
    static QVector<quint32> indices;
    static QVector<float> vertexValues;
    const SSphereMesh &mesh = GetSphereMesh(fine);
    const int meshVertices = mesh.VertexCount();
    // With no buffer bound, the pointers given below are read as client memory and not as buffer
    // offsets.
    gl->glBindBuffer(GL_ARRAY_BUFFER, 0);
    gl->glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    gl->glEnableVertexAttribArray(ShaderAttribute::Position);
    gl->glEnableVertexAttribArray(ShaderAttribute::Normal);
    if (values)
        gl->glEnableVertexAttribArray(ShaderAttribute::Value);
    int first = 0;
    for (int size : SphereBatches(points.size())) {
        vertices.resize(size * meshVertices * 6);
        indices.resize(size * mesh.indices.size());
        vertexValues.resize(values ? size * meshVertices : 0);
        float *v = vertices.data();
        quint32 *x = indices.data();
        for (int s = 0; s < size; ++s) {
            const DVector3D &centre = points[first + s];
            for (int m = 0; m < meshVertices; ++m) {
                const float *source = mesh.vertices.constData() + 6 * m;
                *v++ = float(radius * source[0] + centre.x);
                *v++ = float(radius * source[1] + centre.y);
                *v++ = float(radius * source[2] + centre.z);
                *v++ = source[3];
                *v++ = source[4];
                *v++ = source[5];
                // The sphere's single value is repeated for each of its vertices, as the array is
                // read per vertex.
                if (values)
                    vertexValues[s * meshVertices + m] = values[first + s];
            }
            // Indices are shifted past the vertices of the earlier spheres in the batch: the third
            // fine sphere starts at 850.
            for (quint32 index : mesh.indices)
                *x++ = index + quint32(s * meshVertices);
        }
        // The stride of 24 bytes is six floats, and the normal starts three floats in. The
        // pointers are set again for each batch because resizing may have moved the storage.
        gl->glVertexAttribPointer(ShaderAttribute::Position, 3, GL_FLOAT, GL_FALSE, 24, vertices.constData());
        gl->glVertexAttribPointer(ShaderAttribute::Normal, 3, GL_FLOAT, GL_FALSE, 24, vertices.constData() + 3);
        if (values)
            gl->glVertexAttribPointer(ShaderAttribute::Value, 1, GL_FLOAT, GL_FALSE, 4, vertexValues.constData());
        gl->glDrawElements(GL_TRIANGLES, indices.size(), GL_UNSIGNED_INT, indices.constData());
        g_LastDraw.batches << size;
        first += size;
    }
    gl->glDisableVertexAttribArray(ShaderAttribute::Position);
    gl->glDisableVertexAttribArray(ShaderAttribute::Normal);
    if (values)
        gl->glDisableVertexAttribArray(ShaderAttribute::Value);
}
} // namespace

const SSphereMesh &GetSphereMesh(bool fine)
{
    // The first call builds both meshes, whichever one it asks for.
    static const SSphereMesh fineMesh = BuildMesh(16, 24);
    static const SSphereMesh coarseMesh = BuildMesh(6, 12);
    return fine ? fineMesh : coarseMesh;
}

QVector<int> SphereBatches(int count)
{
    // 10000 spheres give 4096, 4096 and 1808; a count of zero or less gives no batch.
    QVector<int> batches;
    for (int left = count; left > 0; left -= kSphereListLimit)
        batches << std::min(left, kSphereListLimit);
    return batches;
}

const SSphereDrawReport &LastSphereDraw()
{
    return g_LastDraw;
}

void DrawSpheres(const QVector<DVector3D> &points, const float *values, double radius, bool fine)
{
    // Cleared before the early return, so a call that draws nothing reports nothing.
    g_LastDraw = SSphereDrawReport();
    auto *gl = CurrentGl();
    if (points.isEmpty() || !gl)
        return;
    auto *program = FindSurfaceProgram(ShaderId::Surface);
    // The list path needs the program to set its matrices. 4096 spheres still take it; 4097 go to
    // batches of 4096 and 1.
    if (points.size() <= kSphereListLimit && program)
        DrawListed(gl, program, points, values, radius, fine);
    else
        DrawBatched(gl, points, values, radius, fine);
}
