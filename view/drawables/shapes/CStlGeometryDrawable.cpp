/*
 * Shows the triangle mesh of an STL item through the drawing code of the phantom base class, as
 * one part with an M by 1 grid. BuildGeometry copies the item's triangles and edges into that part
 * instead of computing points, and adds the bounds and pick data; the base class decides when to
 * build and draws the result. Edges are stored as separate index pairs and not as a strip, which
 * is why the line lists and the line primitive are replaced here.
 */
#include "view/drawables/shapes/CStlGeometryDrawable.h"

#include "core/preferences/CPreferences.h"
#include "core/simulation/CSimulationManager.h"
#include "core/simulation/ISimulation.h"
#include "io/stl/CStlGeometryItem.h"
#include "io/stl/StlMeshArrays.h"
#include "view/drawables/DrawableGl.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/ShaderIds.h"

#include <QOpenGLFunctions_2_0>

#include <limits>

namespace
{
// An even limit, 2147483646, so that a batch does not end between the two vertices of an edge.
constexpr qint64 kEdgeBatch = std::numeric_limits<qint32>::max() - 1;
} // namespace

CStlGeometryDrawable::CStlGeometryDrawable(qint64 simulationId, qint64 viewId, qint64 itemId)
    : CPhantomDrawable(simulationId, viewId, itemId, 1)
{
}

void CStlGeometryDrawable::BuildGeometry()
{
    const STransformMatrix transform = BeginBuildBounds();
    // Clearing comes before the early returns, so an item that is gone, of another type or without
    // triangles leaves no old mesh to draw.
    ClearParts();
    // An item whose mesh went away leaves nothing to pick either.
    GetPickTree()->Clear();
    const ISimulation *simulation = CSimulationManager::Instance()->FindSimulation(m_nSimulationId);
    const auto *item = simulation ? dynamic_cast<const CStlGeometryItem *>(simulation->FindItem(m_nItemId, -1))
                                  : nullptr;
    if (!item || m_Parts.empty() || item->GetMesh().Indices.isEmpty())
        return;
    const StlMesh &stl = item->GetMesh();
    // Two index spaces are in use from here: CornerIds and EdgePairs refer to arrays.Positions and
    // feed the drawing, while stl.Indices and the edge list refer to stl.Vertices and feed the
    // picking. They must not be mixed.
    const StlTriangleArrays arrays = BuildStlTriangleArrays(stl);
    if (arrays.Positions.isEmpty())
        return;
    SFlatMesh &mesh = m_Parts.front().mesh;
    mesh.positions = arrays.Positions;
    mesh.normals = arrays.Normals;
    mesh.outlineFlags.fill(0.0f, arrays.Positions.size());
    for (qint32 id : arrays.CornerIds)
        mesh.triangles << quint32(id);
    for (qint32 id : arrays.EdgePairs)
        mesh.lines << quint32(id);
    mesh.outline = mesh.lines;

    for (const DVector3D &vertex : stl.Vertices)
        ExtendBoundingBox(vertex);
    // The box is transformed once all vertices are in and before the pick tree takes it, since the
    // pick vertices are added with the same transform.
    TransformBounds(transform, m_BoxMin, m_BoxMax);
    GetPickTree()->SetBox(m_BoxMin, m_BoxMax);
    const IVector3D ids = IVector3D::Set(1, 1, 1);
    ResetPickAssembly();
    for (const DVector3D &vertex : stl.Vertices)
        AddPickVertex(vertex, ids, GL_POINTS, transform, false);
    if (GetDrawWireframe() || GetDrawOutlines()) {
        for (const StlEdge &edge : BuildStlEdgeList(stl)) {
            ResetPickAssembly();
            AddPickVertex(stl.Vertices.at(int(edge.first)), ids, GL_LINES, transform, false);
            AddPickVertex(stl.Vertices.at(int(edge.second)), ids, GL_LINES, transform, false);
        }
    }
    if (GetDrawShaded()) {
        ResetPickAssembly();
        for (qint32 corner : stl.Indices)
            AddPickVertex(stl.Vertices.at(corner), ids, GL_TRIANGLES, transform, false);
    }
}

// Needs a current context and an open display list; both callers check the first and open the
// second.
void CStlGeometryDrawable::EmitEdgeLines(bool outline)
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    for (const SPart &part : m_Parts) {
        const SFlatMesh &mesh = part.mesh;
        const QVector<quint32> &pairs = outline ? mesh.outline : mesh.lines;
        // A last index without a partner is dropped: 7 entries give 6.
        const qint64 count = pairs.size() - pairs.size() % 2;
        for (qint64 start = 0; start < count; start += kEdgeBatch) {
            gl->glBegin(GL_LINES);
            for (qint64 i = start; i < std::min(count, start + kEdgeBatch); ++i) {
                const int k = int(pairs.at(int(i)));
                gl->glVertexAttrib1f(ShaderAttribute::IsOutline, mesh.outlineFlags.at(k));
                EmitVertex(mesh.positions.at(k));
            }
            gl->glEnd();
        }
    }
}

void CStlGeometryDrawable::CompileOutlineList()
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!gl || !CShaderManager::Instance()->FindProgram(GetShaderProgramId()) || !GetDrawOutlines())
        return;
    m_DisplayLists[OutlineList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[OutlineList]), GL_COMPILE);
    gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    EmitEdgeLines(true);
    gl->glEndList();
}

void CStlGeometryDrawable::CompileWireframeList()
{
    QOpenGLFunctions_2_0 *gl = CurrentGl();
    if (!gl || !CShaderManager::Instance()->FindProgram(GetShaderProgramId()) ||
        !(GetDrawShaded() || GetDrawWireframe()))
        return;
    m_DisplayLists[WireframeList] = qint32(gl->glGenLists(1));
    gl->glNewList(GLuint(m_DisplayLists[WireframeList]), GL_COMPILE);
    gl->glVertexAttrib3f(ShaderAttribute::Normal, 0.0f, 0.0f, 1.0f);
    EmitEdgeLines(false);
    gl->glEndList();
}

GLenum CStlGeometryDrawable::GetLinePrimitive() const
{
    // Drawn as a strip, the pairs would be joined by lines between unrelated edges.
    return GL_LINES;
}

void CStlGeometryDrawable::Draw(bool overlay)
{
    const CPreferences &preferences = CPreferences::Instance();
    if (!(GetDrawOutlines() && preferences.Cached.UseOutlineColor)) {
        CPhantomDrawable::Draw(overlay);
        return;
    }
    // The base class draws nodes and lines in m_WireframeColor, so the outline colour is lent to
    // it for this draw. The old colour is put back, or a later draw in another mode would use the
    // outline colour.
    const QColor wireframe = m_WireframeColor;
    m_WireframeColor = preferences.Cached.OutlineColor;
    CPhantomDrawable::Draw(overlay);
    m_WireframeColor = wireframe;
}

qint64 CStlGeometryDrawable::GetPointsPerRing(qint64 part) const
{
    // With N = 1 the base class's storage index (m - 1) * N + (n - 1) becomes m - 1, the one
    // ComputePartPoint reads.
    return part == 0 && !m_Parts.empty() ? m_Parts.front().mesh.positions.size() : 0;
}

qint64 CStlGeometryDrawable::GetRingCount(qint64) const
{
    return 1;
}

bool CStlGeometryDrawable::HasPart(qint64 part) const
{
    return part == 0;
}

void CStlGeometryDrawable::ComputePartPoint(DVector3D &point, qint64 m, qint64, qint64 part) const
{
    if (part == 0 && m >= 1 && m <= GetPointsPerRing(0))
        point = m_Parts.front().mesh.positions.at(int(m - 1));
    else
        point = DVector3D();
}
