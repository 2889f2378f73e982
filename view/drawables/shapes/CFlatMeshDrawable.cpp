/*
 * Draws a mesh either from an uploaded raw model or through compiled lists for nodes, lines and
 * faces. The mesh must be filled before any of these steps. UploadGeometry marks the geometry
 * valid itself, while the list methods leave the flags to their caller.
 */
#include "view/drawables/shapes/CFlatMeshDrawable.h"

#include "view/drawables/DrawableGl.h"
#include "view/models/CSurfaceRawModel.h"
#include "view/shaders/CShaderManager.h"
#include "view/shaders/ShaderIds.h"

#include <cmath>

CFlatMeshDrawable::CFlatMeshDrawable(qint64 simulationId, qint64 viewId, qint64 itemId, GLenum usage)
    : CDrawable(ShaderId::Surface, simulationId, viewId, itemId), m_pModel(std::make_unique<CSurfaceRawModel>()),
      m_nUsage(usage)
{
    InvalidateAll();
}

// Defined here because destroying the unique_ptr needs the complete CSurfaceRawModel.
CFlatMeshDrawable::~CFlatMeshDrawable() = default;

bool CFlatMeshDrawable::TimeCodeDiffers(double time) const
{
    // A NaN on either side counts as different, even when both are NaN.
    return std::isnan(time) || std::isnan(m_dTimeCode) || time != m_dTimeCode;
}

void CFlatMeshDrawable::UploadGeometry()
{
    UploadFlatMesh(*m_pModel, m_Mesh, m_nUsage);
    m_bGeometryValid = true;
}

void CFlatMeshDrawable::CompileNodesList()
{
    // Without a program the slot keeps its former value.
    if (CShaderManager::Instance()->FindProgram(GetShaderProgramId()))
        m_DisplayLists[NodesList] = CompileFlatNodesList(*this, m_Mesh);
}

void CFlatMeshDrawable::CompileWireframeList()
{
    // Shading alone also calls for the lines, as in the section surfaces' lists.
    if (CShaderManager::Instance()->FindProgram(GetShaderProgramId()) &&
        (GetDrawShaded() || GetDrawWireframe() || GetDrawOutlines()))
        m_DisplayLists[WireframeList] = CompileFlatLinesList(*this, m_Mesh);
}

void CFlatMeshDrawable::CompileShadedList()
{
    if (CShaderManager::Instance()->FindProgram(GetShaderProgramId()) && GetDrawShaded())
        m_DisplayLists[ShadedList] = CompileFlatFacesList(*this, m_Mesh);
}

// The caller chooses the passes and must have uploaded the mesh. Each pass sets its own uniforms
// just before drawing, since lines and faces need different ones; lines and faces with a zero
// count are skipped.
void CFlatMeshDrawable::DrawFlatModel(CShaderProgram *program, const SFlatPasses &passes)
{
    m_pModel->Bind();
    if (passes.nodes) {
        SetLineUniforms(program, m_WireframeColor);
        m_pModel->DrawPoints(CSurfaceRawModel::kWireframeSlot);
    }
    if (passes.lines && m_pModel->m_nWireframeCount > 0) {
        SetLineUniforms(program, m_WireframeColor);
        m_pModel->DrawWireframe(GL_LINES);
    }
    if (passes.faces && m_pModel->m_nTriangleCount > 0) {
        SetShadedUniforms(program, m_dAlphaValue, m_ShadeColor);
        m_pModel->DrawTriangles();
    }
    m_pModel->Release();
}
